# Feeds levelcheck broken copies of the shipped level files and expects each
# fault to be reported with its file and cell. Run by ctest:
#   cmake -DLEVELCHECK=... -DASSETS=<build>/assets -DWORK=<dir> -P BrokenCopyTest.cmake
set(FILE room_TL_rb_1_dressed.xml)
# case name | text to replace | replacement | expected message
set(CASES
  "door|tile_door|-|room_LT_rb_bonus_stage_dressed.xml: cell \\(0,11\\): the entrance needs a tile_door here"
  "exit|exit|-|room_TL_rb_1_dressed.xml: 0 exits"
  "missing|unused|unused|room_start_dressed.xml: missing")
foreach(case ${CASES})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 3 expected)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(COPY ${ASSETS}/levels DESTINATION ${WORK}/${name})
  if(name STREQUAL "door")
    set(target ${WORK}/${name}/levels/room_LT_rb_bonus_stage_dressed.xml)
  else()
    set(target ${WORK}/${name}/levels/${FILE})
  endif()
  if(name STREQUAL "missing")
    file(REMOVE ${WORK}/${name}/levels/room_start_dressed.xml)
  else()
    list(GET parts 1 from)
    list(GET parts 2 to)
    file(READ ${target} text)
    string(REPLACE "${from}" "${to}" text "${text}")
    file(WRITE ${target} "${text}")
  endif()
  execute_process(COMMAND ${LEVELCHECK} ${WORK}/${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "case ${name}: levelcheck passed a broken copy")
  endif()
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "case ${name}: expected '${expected}' in:\n${out}")
  endif()
  message(STATUS "case ${name}: reported as expected")
endforeach()
