# sarnic_test(<name> <source>...
#             [LIBRARIES <library>...]
#             [PROGRAMS <program>...]
#             [DEFINITIONS <definition>...]
#             [NEEDS <GMP|VTERM>...]
#             [OWN_PCH])
#
# Declares a GoogleTest executable run by CTest: its sources, the libraries it
# links besides the project's options and the shared test main, and, for each
# program it starts, a build dependency and a definition of the program's path
# (sarnic1 gives SARNIC1_PATH="<path of the built sarnic1>"). Its tests are
# listed by running it once it is linked; under load or a sanitizer that run
# may be slow, so the listing waits up to a minute.
#
# NEEDS names the test libraries (cmake/TestLibraries.cmake) the target
# uses: it is linked with them (the tests of a target that needs VTERM get
# the label "terminal"), and where one is missing for the machine
# built for (a cross build) the target is left out with a message saying so.
#
# With SARNIC_TEST_PCH on, the GoogleTest header is compiled once, by
# sarnic_test_pch, and every test unit starts from that compiled header
# instead of parsing the framework again. The compiled header is only valid
# for units compiled with the same options: a test target given options of
# its own (another optimisation level, other code generation flags) takes
# OWN_PCH and compiles its own copy.
option(SARNIC_TEST_PCH "Precompile the GoogleTest header for the test targets" ON)

# GCC loses, for code it reads from a precompiled header, the mark that keeps
# the standard library's own warnings quiet; at -O3 its false alarms about
# std::string's inlined copies would then stop the build.
function(sarnic_test_pch_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()

if(SARNIC_TEST_PCH)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/sarnic_test_pch.cpp
       CONTENT "// The unit that compiles the test targets' shared GoogleTest header.\n")
  add_library(sarnic_test_pch OBJECT ${PROJECT_BINARY_DIR}/sarnic_test_pch.cpp)
  target_link_libraries(sarnic_test_pch PRIVATE sarnic_options GTest::gtest_main)
  target_precompile_headers(sarnic_test_pch PRIVATE <gtest/gtest.h>)
  sarnic_test_pch_options(sarnic_test_pch)
endif()

function(sarnic_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_PCH" "" "LIBRARIES;PROGRAMS;DEFINITIONS;NEEDS")
  if(NOT arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "sarnic_test(${name}): no sources")
  endif()
  foreach(library IN LISTS arg_NEEDS)
    if(NOT DEFINED SARNIC_TESTS_HAVE_${library})
      message(FATAL_ERROR "sarnic_test(${name}): NEEDS names ${library}, which is none of GMP and VTERM")
    endif()
    if(NOT SARNIC_TESTS_HAVE_${library})
      message(STATUS "${name} left out: no ${library} for ${CMAKE_SYSTEM_PROCESSOR}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} sarnic_options GTest::gtest_main)
  if("GMP" IN_LIST arg_NEEDS)
    target_include_directories(${name} PRIVATE ${GMP_INCLUDE_DIR})
    target_link_libraries(${name} PRIVATE ${GMP_LIBRARY})
  endif()
  if("VTERM" IN_LIST arg_NEEDS)
    target_link_libraries(${name} PRIVATE PkgConfig::VTERM)
  endif()
  foreach(program IN LISTS arg_PROGRAMS)
    string(TOUPPER ${program} upper)
    target_compile_definitions(${name} PRIVATE ${upper}_PATH="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(SARNIC_TEST_PCH)
    if(arg_OWN_PCH)
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
    else()
      target_precompile_headers(${name} REUSE_FROM sarnic_test_pch)
    endif()
    sarnic_test_pch_options(${name})
  endif()
  # Tests that drive a pseudo-terminal carry the label "terminal", so that a
  # build without one (the Debian package's) can leave them out.
  if("VTERM" IN_LIST arg_NEEDS)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS terminal)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
