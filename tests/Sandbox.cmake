# Every test runs with HOME, XDG_DATA_HOME and TMPDIR in a sandbox inside the
# build tree, so a test that writes where it should not cannot reach anyone's
# own files. ctest empties the sandbox before the first test and, after the
# last, fails the run naming whatever a test left behind in it.
set(QUORVEX_TEST_SANDBOX ${CMAKE_BINARY_DIR}/test-sandbox)
set(QUORVEX_TEST_ENVIRONMENT
  HOME=${QUORVEX_TEST_SANDBOX}/home
  XDG_DATA_HOME=${QUORVEX_TEST_SANDBOX}/data
  TMPDIR=${QUORVEX_TEST_SANDBOX}/tmp)

foreach(step prepare check)
  add_test(NAME test_sandbox_${step}
    COMMAND ${CMAKE_COMMAND} -DSANDBOX=${QUORVEX_TEST_SANDBOX} -DSTEP=${step}
            -P ${CMAKE_CURRENT_LIST_DIR}/SandboxStep.cmake)
endforeach()
set_tests_properties(test_sandbox_prepare PROPERTIES FIXTURES_SETUP test_sandbox)
set_tests_properties(test_sandbox_check PROPERTIES FIXTURES_CLEANUP test_sandbox)

# Puts the tests of the calling directory in the sandbox: the plain tests
# named after TESTS, and those discovered in the GoogleTest binaries named
# after GTEST_TARGETS. Discovered tests exist only when ctest runs, so they
# get their properties from a file ctest reads after their lists.
function(quorvex_sandbox_tests)
  cmake_parse_arguments(arg "" "" "TESTS;GTEST_TARGETS" ${ARGN})
  set(properties ENVIRONMENT "${QUORVEX_TEST_ENVIRONMENT}" FIXTURES_REQUIRED test_sandbox)
  if(arg_TESTS)
    set_tests_properties(${arg_TESTS} PROPERTIES ${properties})
  endif()
  set(script "")
  foreach(target ${arg_GTEST_TARGETS})
    string(APPEND script
      "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
      "    ENVIRONMENT [==[${QUORVEX_TEST_ENVIRONMENT}]==] FIXTURES_REQUIRED test_sandbox)\n"
      "endif()\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/sandbox_tests.cmake)
  file(WRITE ${file} "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
