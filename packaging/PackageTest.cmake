# Builds the Debian package into WORK and checks what a package manager would
# see: dependencies read from the linked libraries, and the game's files and
# nothing of the build (tools, tests, libraries).
#   cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<dir> -P PackageTest.cmake

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB debs ${WORK}/quorvex_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one quorvex_*.deb in ${WORK}, found: ${debs}")
endif()

function(field name result)
  execute_process(COMMAND dpkg-deb --field ${debs} ${name} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

field(Package package)
field(Section section)
if(NOT package STREQUAL "quorvex" OR NOT section STREQUAL "games")
  message(FATAL_ERROR "package '${package}' in section '${section}'")
endif()

# One runtime package for each library the game's program links or opens.
field(Depends depends)
foreach(library libc6 libstdc\\+\\+6 libsdl2-2\\.0-0 libsdl2-mixer-2\\.0-0 libbox2d[0-9]
        libpugixml[0-9] libsqlite3-0 libcurl4)
  if(NOT depends MATCHES "(^|, )${library}")
    message(FATAL_ERROR "Depends lacks ${library}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
set(allowed "^\\./usr/(bin/quorvex|share/(quorvex|applications|metainfo|icons/hicolor|man/man6)/)")
foreach(f ${files})
  string(STRIP "${f}" f)
  if(NOT f MATCHES "${allowed}")
    message(FATAL_ERROR "the package holds ${f}, which is no part of the installed game")
  endif()
endforeach()
foreach(needed ./usr/bin/quorvex ./usr/share/quorvex/art/actors.atlas
        ./usr/share/quorvex/levels/room_start_dressed.xml
        ./usr/share/applications/com.zandovo.quorvex.desktop
        ./usr/share/metainfo/com.zandovo.quorvex.metainfo.xml
        ./usr/share/icons/hicolor/scalable/apps/com.zandovo.quorvex.svg
        ./usr/share/man/man6/quorvex.6.gz)
  if(NOT listing MATCHES " ${needed}\n")
    message(FATAL_ERROR "the package lacks ${needed}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
