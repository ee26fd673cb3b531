# Every test has a time limit (ctest's TIMEOUT), so that a hang, a generator that redraws forever or a
# batch that deadlocks, fails within a minute or two and names its test, instead of waiting ctest's
# default of 1,500 s. A limit is given in seconds of the plain build and is a few times the test's
# time in the slowest pass; the sanitizer builds run some five to ten times slower, and under Wine
# every test is a Windows process of its own, whose start alone can take seconds on a busy machine.
if(TIEFENSANG_TSAN)
  # ThreadSanitizer watches every access to memory: the long generator runs take ten times as long.
  set(tiefensang_time_scale_default 10)
elseif(TIEFENSANG_SANITIZE)
  set(tiefensang_time_scale_default 3)
elseif(CMAKE_CROSSCOMPILING)
  set(tiefensang_time_scale_default 3)
else()
  set(tiefensang_time_scale_default 1)
endif()
set(TIEFENSANG_TEST_TIME_SCALE ${tiefensang_time_scale_default} CACHE STRING
    "What the tests' time limits are multiplied by in this build (a slower build or machine)")

# The limit of an ordinary test, in seconds of the plain build: the slowest takes about one second.
set(TIEFENSANG_TEST_TIMEOUT 20)

# tiefensang_test_timeout(OUT SECONDS): the limit of a test that takes up to SECONDS / 20 s in the plain
# build, for this build.
function(tiefensang_test_timeout out seconds)
  math(EXPR scaled "${seconds} * ${TIEFENSANG_TEST_TIME_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# tiefensang_discover_tests(TARGET [TIMEOUT SECONDS] [PROPERTIES ...]): every GoogleTest case of the
# program as a ctest test with its time limit.
function(tiefensang_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "PROPERTIES")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${TIEFENSANG_TEST_TIMEOUT})
  endif()
  tiefensang_test_timeout(limit ${arg_TIMEOUT})
  # Listing the cases runs the program once at build time; under Wine its start may be slow as well.
  tiefensang_test_timeout(discovery 60)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${discovery} PROPERTIES TIMEOUT ${limit} ${arg_PROPERTIES})
endfunction()

# tiefensang_add_test(NAME name [TIMEOUT SECONDS] COMMAND ...): add_test with its time limit.
function(tiefensang_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT" "COMMAND")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT ${TIEFENSANG_TEST_TIMEOUT})
  endif()
  tiefensang_test_timeout(limit ${arg_TIMEOUT})
  add_test(NAME ${arg_NAME} COMMAND ${arg_COMMAND})
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${limit})
endfunction()
