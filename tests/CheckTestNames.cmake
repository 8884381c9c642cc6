# Fails naming every ctest name that `ctest -R` cannot use: a parameterised
# case named by its index, or carrying the bytes of its parameter, instead of
# a name of its own.
#   cmake -DCTEST=ctest -DBUILD=dir -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} -N
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest -N failed:\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(unnamed "")
foreach(line ${lines})
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(name MATCHES "object <|GetParam\\(\\)|/[0-9]+$")
      list(APPEND unnamed "${name}")
    endif()
  endif()
endforeach()
if(unnamed)
  list(LENGTH unnamed count)
  list(JOIN unnamed "\n  " shown)
  message(FATAL_ERROR "${count} test cases have no readable name:\n  ${shown}")
endif()
