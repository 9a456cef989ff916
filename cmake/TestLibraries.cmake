# The libraries the tests build on, found for the machine the build is for.
#
# GoogleTest: the installed package in a native build; in a cross build it is
# compiled from its sources (libgtest-dev ships them in /usr/src/googletest)
# with the project's compiler, since the installed one is for the host.
#
# GMP (the exact oracle of the sixreal and program tests) and libvterm (the
# terminal harness) are required in a native build. A cross build looks for
# them among the target's libraries and, when they are missing, leaves out
# the tests that need them: SARNIC_TESTS_HAVE_GMP and SARNIC_TESTS_HAVE_VTERM
# say which are there.
if(CMAKE_CROSSCOMPILING)
  set(SARNIC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, compiled in a cross build")
  if(NOT EXISTS ${SARNIC_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${SARNIC_GOOGLETEST_SOURCE} (libgtest-dev installs them)")
  endif()
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  # Its own targets include GTest::gtest and GTest::gtest_main, as the package's.
  add_subdirectory(${SARNIC_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own code's warnings are not this project's to fix.
  target_compile_options(gtest PRIVATE -w)
  target_compile_options(gtest_main PRIVATE -w)
  # Its result streaming's host lookup, which no test uses, goes to a stub
  # instead of the C library's (tests/support/no_result_stream.cpp).
  target_sources(gtest PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/no_result_stream.cpp)
  target_link_options(gtest INTERFACE LINKER:--wrap=getaddrinfo)
  set(required "")
else()
  find_package(GTest REQUIRED)
  set(required REQUIRED)
endif()
include(GoogleTest)

find_path(GMP_INCLUDE_DIR gmp.h ${required})
find_library(GMP_LIBRARY gmp ${required})
if(GMP_INCLUDE_DIR AND GMP_LIBRARY)
  set(SARNIC_TESTS_HAVE_GMP ON)
else()
  set(SARNIC_TESTS_HAVE_GMP OFF)
  message(STATUS "No GMP for ${CMAKE_SYSTEM_PROCESSOR}: the sixreal, sweep, engine-rules and "
                 "floating-environment tests, which check against its exact numbers, are left out")
endif()

find_package(PkgConfig ${required})
if(PkgConfig_FOUND)
  pkg_check_modules(VTERM ${required} IMPORTED_TARGET vterm)
endif()
if(VTERM_FOUND)
  set(SARNIC_TESTS_HAVE_VTERM ON)
else()
  set(SARNIC_TESTS_HAVE_VTERM OFF)
  message(STATUS "No libvterm for ${CMAKE_SYSTEM_PROCESSOR}: the terminal harness and every test on a "
                 "pseudo-terminal are left out; the pipe tests still run")
endif()
