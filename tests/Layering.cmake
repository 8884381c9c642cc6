# Keeps the include arrows of src/, tools/, tests/ and bench/ running one way,
# as docs/architecture.md states them:
#  - the folders of its "Folders" block, lowest first: a file includes only
#    from its own folder and the ones listed before it, unless the row of
#    its "Exceptions to the folder order" table names that include;
#  - a header of src/engine/detail/ is included only by the engine's own
#    .cpp files (and by the other detail headers);
#  - a public engine header includes no SDL2, Box2D, SQLite or pugixml
#    header and names none of their types.
# Fails naming every include against these, and every exception that no
# longer matches one.
#   cmake -DSOURCE=<source tree> -P Layering.cmake

cmake_minimum_required(VERSION 3.25)
set(doc ${SOURCE}/docs/architecture.md)
set(detail src/engine/detail/)
file(STRINGS ${doc} lines)

# The layers: the first word of each line of the Folders block; a
# placeholder such as "<dir>/" stands for every folder there.
set(layers "")
set(section "")
set(in_block FALSE)
set(exceptions "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#+ (.*)$")
    set(section "${CMAKE_MATCH_1}")
  elseif(section STREQUAL "Folders" AND line MATCHES "^```")
    if(in_block)
      set(section "")  # only the first block
      set(in_block FALSE)
    else()
      set(in_block TRUE)
    endif()
  elseif(in_block AND line MATCHES "^([^ <]+)")
    list(APPEND layers "${CMAKE_MATCH_1}")
  elseif(section STREQUAL "Exceptions to the folder order"
         AND line MATCHES "^\\| `([^`]+)` \\| `([^`]+)` \\| *([^ |][^|]*)\\|")
    list(APPEND exceptions "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
  endif()
endforeach()
list(LENGTH layers layer_count)
if(layer_count LESS 2 OR NOT "src/engine/" IN_LIST layers)
  message(FATAL_ERROR "${doc}: no folder order in its Folders block (found: ${layers})")
endif()

# Index in `layers` of the longest entry that starts `path`; -1 for none.
function(layer_of path out)
  set(best -1)
  set(best_length 0)
  set(i 0)
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL layer AND length GREATER best_length)
      set(best ${i})
      set(best_length ${length})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# Where an include resolves, as the compilers see it: beside the including
# file first, then under the include roots. Empty for a system header.
function(resolve file include out)
  get_filename_component(dir ${file} DIRECTORY)
  foreach(root ${dir} src tests tools)
    if(EXISTS ${SOURCE}/${root}/${include})
      file(RELATIVE_PATH found ${SOURCE} ${SOURCE}/${root}/${include})
      set(${out} ${found} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE}
  ${SOURCE}/src/*.cpp ${SOURCE}/src/*.hpp ${SOURCE}/tools/*.cpp ${SOURCE}/tools/*.hpp
  ${SOURCE}/tests/*.cpp ${SOURCE}/tests/*.hpp ${SOURCE}/bench/*.cpp ${SOURCE}/bench/*.hpp
  ${SOURCE}/server/*.cpp ${SOURCE}/server/*.hpp)
set(faults "")
set(used_exceptions "")
set(edges 0)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  layer_of(${file} from)
  if(from EQUAL -1)
    list(APPEND faults "${file} is in none of the folders")
    continue()
  endif()
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" include "${line}")
    resolve(${file} ${include} target)
    layer_of("${target}" to)
    if(to EQUAL -1)
      continue()
    endif()
    math(EXPR edges "${edges} + 1")
    if(target MATCHES "^${detail}" AND NOT file MATCHES "^${detail}"
       AND NOT (file MATCHES "^src/engine/" AND file MATCHES "\\.cpp$"))
      list(APPEND faults "${file} includes ${include}: only the engine's .cpp files include its detail headers")
    endif()
    if(to GREATER from)
      if("${file}>${include}" IN_LIST exceptions)
        list(APPEND used_exceptions "${file}>${include}")
      else()
        list(GET layers ${from} lower)
        list(GET layers ${to} upper)
        list(APPEND faults "${file} includes ${include}: ${upper} sits above ${lower}")
      endif()
    endif()
  endforeach()
endforeach()

foreach(exception IN LISTS exceptions)
  if(NOT exception IN_LIST used_exceptions)
    string(REPLACE ">" " includes " shown "${exception}")
    list(APPEND faults "exception no longer needed: ${shown}; take its row out of ${doc}")
  endif()
endforeach()

# The libraries stay behind the engine's own types: one fault per header.
file(GLOB public_headers RELATIVE ${SOURCE} ${SOURCE}/src/engine/*.hpp)
set(library_header "#[ \t]*include[ \t]*<(SDL[^>]*|box2d/[^>]*|sqlite3\\.h|pugixml\\.hpp)>")
set(library_type "(^|[^A-Za-z0-9_])((SDL_|Mix_|b2[A-Z]|sqlite3|pugi::)[A-Za-z0-9_]*)")
foreach(header IN LISTS public_headers)
  file(STRINGS ${SOURCE}/${header} code)
  foreach(line IN LISTS code)
    string(REGEX REPLACE "//.*$" "" line "${line}")
    if(line MATCHES "${library_header}")
      list(APPEND faults "${header} includes <${CMAKE_MATCH_1}>, a library's header")
      break()
    elseif(line MATCHES "${library_type}")
      list(APPEND faults "${header} names ${CMAKE_MATCH_2}, a library's type")
      break()
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "${count} includes against the folder order of ${doc}:\n  ${shown}")
endif()
message(STATUS "${edges} includes between the folders, all in their order")
