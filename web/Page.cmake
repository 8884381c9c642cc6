# The page: the game as a WebAssembly module in web/shell.html, with the
# generated resources packed beside it, plus its manifest and icon.
set(QUORVEX_WEB_ASSETS "" CACHE PATH "The resources a desktop build generated (its assets folder)")
if(NOT EXISTS ${QUORVEX_WEB_ASSETS}/levels)
  message(FATAL_ERROR "No generated resources in '${QUORVEX_WEB_ASSETS}': run scripts/web.sh")
endif()
set(QUORVEX_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${QUORVEX_SITE_DIR})

target_sources(quorvex_engine PRIVATE src/engine/web/BrowserLoop.cpp src/engine/web/BrowserFiles.cpp)
# The high-score client posts through the browser's fetch in place of libcurl.
get_target_property(game_sources quorvex_game SOURCES)
list(REMOVE_ITEM game_sources ${CMAKE_SOURCE_DIR}/src/services/FormPoster.cpp
  ${CMAKE_SOURCE_DIR}/src/services/CurlLibrary.cpp)
list(APPEND game_sources ${CMAKE_SOURCE_DIR}/src/services/web/FetchFormPoster.cpp)
set_target_properties(quorvex_game PROPERTIES SOURCES "${game_sources}")
set_target_properties(quorvex PROPERTIES OUTPUT_NAME index SUFFIX .html
                                         RUNTIME_OUTPUT_DIRECTORY ${QUORVEX_SITE_DIR})
target_link_options(quorvex PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js
  # A self-built SDL asks the runtime for these; in a file, as a build tool
  # would take the dollar signs for its own.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/runtime-functions.json
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${QUORVEX_WEB_ASSETS}@/assets")
set_property(TARGET quorvex APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)

set(QUORVEX_WEB_ICONS "" CACHE PATH "The icon theme folder (hicolor) a desktop build drew")
configure_file(web/manifest.webmanifest ${QUORVEX_SITE_DIR}/manifest.webmanifest COPYONLY)
# The page's icons are the pictures the desktop build drew for its menu.
foreach(size 256 512)
  configure_file(${QUORVEX_WEB_ICONS}/${size}x${size}/apps/${QUORVEX_APP_ID}.png
                 ${QUORVEX_SITE_DIR}/icon-${size}.png COPYONLY)
endforeach()

# Whom the page's high-score client talks to is the host's choice: a file
# beside the page (a host may edit it after the build), read before the game
# starts. Empty: the game's own default.
set(QUORVEX_WEB_SCORES_URL "" CACHE STRING "The high-score server of the page (http or https URL)")
if(QUORVEX_WEB_SCORES_URL AND
   NOT QUORVEX_WEB_SCORES_URL MATCHES "^https?://[A-Za-z0-9._~:/?#@!&'()*+,;=%-]+$")
  message(FATAL_ERROR "QUORVEX_WEB_SCORES_URL needs an http or https URL, not '${QUORVEX_WEB_SCORES_URL}'")
endif()
file(CONFIGURE OUTPUT ${QUORVEX_SITE_DIR}/config.json
     CONTENT "{ \"scoresUrl\": \"@QUORVEX_WEB_SCORES_URL@\" }\n" @ONLY)
