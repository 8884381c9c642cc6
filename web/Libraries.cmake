# The browser build links the libraries web/libraries.sh built for it, as
# the same targets the desktop build finds on the system.
set(QUORVEX_WEB_PREFIX "" CACHE PATH "Where web/libraries.sh installed the libraries")
if(NOT EXISTS ${QUORVEX_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "No libraries for the browser in '${QUORVEX_WEB_PREFIX}': run scripts/web.sh")
endif()

function(quorvex_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM ARGN PREPEND ${QUORVEX_WEB_PREFIX}/lib/)
  target_link_libraries(${target} INTERFACE ${ARGN})
  target_include_directories(${target} INTERFACE ${QUORVEX_WEB_PREFIX}/include
                                                 ${QUORVEX_WEB_PREFIX}/include/SDL2)
endfunction()

quorvex_web_library(PkgConfig::SDL2 libSDL2_mixer.a libSDL2.a)
quorvex_web_library(PkgConfig::VORBISFILE libvorbisfile.a libvorbis.a libogg.a)
quorvex_web_library(box2d::box2d libbox2d.a)
quorvex_web_library(pugixml::pugixml libpugixml.a)
quorvex_web_library(SQLite::SQLite3 libsqlite3.a)
# The high-score client speaks through the browser's fetch there.
add_library(CURL::libcurl INTERFACE IMPORTED)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The emscripten linker's tools look for their node modules in Debian's folder,
# which this machine's node does not search by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# See the header: what the browser's C++ library lacks.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibraryGaps.hpp>")
