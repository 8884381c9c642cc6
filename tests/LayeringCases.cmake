# Runs Layering.cmake on small source trees with one fault each and expects
# it to name the fault, and to pass the trees that keep the arrows.
#   cmake -DLAYERING=<Layering.cmake> -DWORK=<scratch dir> -P LayeringCases.cmake
cmake_minimum_required(VERSION 3.25)

set(order "## Folders\n\n```\nsrc/engine/    bottom\nsrc/game/      above it\ntests/<dir>/   on top\n```\n")
set(table "### Exceptions to the folder order\n\n| File | Includes | Why |\n|---|---|---|\n")
set(row_upward "| `src/engine/Base.cpp` | `game/Top.hpp` | a reason |\n")

# case ~ file ~ line added to it ~ exception rows ~ what the report says (nothing: it passes)
set(cases
  "clean~~~~"
  "upward~src/engine/Base.cpp~#include \"game/Top.hpp\"~~src/engine/Base.cpp includes game/Top.hpp: src/game/ sits above src/engine/"
  "test_below_src~src/game/Top.cpp~#include \"x/Check.hpp\"~~src/game/Top.cpp includes x/Check.hpp: tests/ sits above src/game/"
  "excepted~src/engine/Base.cpp~#include \"game/Top.hpp\"~${row_upward}~"
  "stale_exception~~~${row_upward}~exception no longer needed: src/engine/Base.cpp includes game/Top.hpp"
  "detail_outside~src/game/Top.cpp~#include \"engine/detail/Hidden.hpp\"~~src/game/Top.cpp includes engine/detail/Hidden.hpp: only the engine's .cpp files"
  "detail_in_public~src/engine/Base.hpp~#include \"engine/detail/Hidden.hpp\"~~src/engine/Base.hpp includes engine/detail/Hidden.hpp: only the engine's .cpp files"
  "library_header~src/engine/Base.hpp~#include <box2d/box2d.h>~~src/engine/Base.hpp includes <box2d/box2d.h>, a library's header"
  "library_type~src/engine/Base.hpp~SDL_Window* window() const~~src/engine/Base.hpp names SDL_Window, a library's type"
  "library_in_comment~src/engine/Base.hpp~// SDL_VIDEODRIVER picks the driver~~"
  "no_order~docs/architecture.md~~~no folder order")

foreach(case IN LISTS cases)
  string(REPLACE "~" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 line)
  list(GET parts 3 rows)
  list(GET parts 4 expected)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/docs/architecture.md "# The tree\n\n${order}\n${table}${rows}")
  file(WRITE ${tree}/src/engine/Base.hpp "#pragma once\n")
  file(WRITE ${tree}/src/engine/Base.cpp "#include \"engine/Base.hpp\"\n#include \"engine/detail/Hidden.hpp\"\n")
  file(WRITE ${tree}/src/engine/detail/Hidden.hpp "#pragma once\n#include \"engine/Base.hpp\"\n")
  file(WRITE ${tree}/src/game/Top.hpp "#pragma once\n#include \"engine/Base.hpp\"\n")
  file(WRITE ${tree}/src/game/Top.cpp "#include \"Top.hpp\"\n")
  file(WRITE ${tree}/tests/x/Check.hpp "#pragma once\n")
  file(WRITE ${tree}/tests/x/CheckTest.cpp "#include \"Check.hpp\"\n#include \"game/Top.hpp\"\n")
  if(name STREQUAL "no_order")
    file(WRITE ${tree}/${file} "# The tree\n\nNo folders here.\n")
  elseif(file)
    file(APPEND ${tree}/${file} "${line}\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${tree} -P ${LAYERING}
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${tree})
  string(REGEX REPLACE "[ \n]+" " " report "${out}${err}")
  if(expected STREQUAL "")
    if(failed)
      message(FATAL_ERROR "case ${name}: a tree that keeps the arrows failed:\n${out}${err}")
    endif()
  else()
    if(NOT failed)
      message(FATAL_ERROR "case ${name}: passed, expected '${expected}'")
    endif()
    string(FIND "${report}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "case ${name}: expected '${expected}' in:\n${out}${err}")
    endif()
  endif()
  message(STATUS "case ${name}: as expected")
endforeach()
file(REMOVE_RECURSE ${WORK})
