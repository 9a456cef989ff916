# How the programs are linked (the interface target sarnic_program_link):
# statically, so that a start loads and relocates no shared library (the C
# and C++ libraries and the mathematics library are most of a short run's
# start-up). GCC links static position-independent executables where the
# target's C library has their start file (rcrt1.o), plain static ones
# elsewhere. A linker may take -static-pie and still make a program that
# loads shared libraries, so each option is tried on a small C++ program and
# the program is read: the option is taken only when it has no program
# interpreter (INTERP) and needs no shared library (NEEDED). When neither
# option gives such a program, configuring fails with the reason. A compiler
# that does not build position-independent code by default (not GCC) links
# the C++ runtime in only. Not with the sanitizers, whose runtimes expect
# the shared libraries. The browser build links its own way (web/).
#
# A cross build by GCC links every executable, the tests too, the same way,
# so that the emulator needs no target libraries; -static together with
# -static-pie would give executables that crash at start, so the one choice
# serves all.

# Sets <result> to what is wrong with the program linked with <option>
# ("does not link", "has INTERP and NEEDED", ...), or to nothing when the
# program is static.
function(sarnic_static_link_check option result)
  set(dir ${CMAKE_BINARY_DIR}/CMakeFiles/static-link-check${option})
  file(WRITE ${dir}/check.cpp
       "#include <cmath>\n#include <iostream>\n#include <string>\n"
       "int main(int argc, char**) { std::cout << std::string(1, 'e') << std::exp(argc) << '\\n'; }\n")
  try_compile(linked ${dir}/build SOURCES ${dir}/check.cpp LINK_OPTIONS ${option}
              COPY_FILE ${dir}/check COPY_FILE_ERROR copy_error OUTPUT_VARIABLE output)
  if(NOT linked OR copy_error)
    set(${result} "does not link" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_READELF} --program-headers --dynamic --wide ${dir}/check
                  OUTPUT_VARIABLE headers RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CMAKE_READELF} cannot read ${dir}/check, which the static link check made")
  endif()
  set(loads "")
  if(headers MATCHES "[ \t]INTERP[ \t]")
    list(APPEND loads INTERP)
  endif()
  if(headers MATCHES "\\(NEEDED\\)")
    list(APPEND loads NEEDED)
  endif()
  if(loads)
    list(JOIN loads " and " loads)
    set(loads "has ${loads}")
  endif()
  set(${result} "${loads}" PARENT_SCOPE)
endfunction()

set(SARNIC_STATIC_LINK "")
if(NOT SARNIC_SANITIZE AND NOT SARNIC_FUZZ AND NOT EMSCRIPTEN)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    if(NOT CMAKE_READELF)
      message(FATAL_ERROR "No readelf found (binutils), which the static link check reads its program with")
    endif()
    if(NOT DEFINED CACHE{SARNIC_STATIC_LINK_OPTION})
      set(reasons "")
      foreach(option -static-pie -static)
        message(CHECK_START "Linking a static program with ${option}")
        sarnic_static_link_check(${option} loads)
        if(loads STREQUAL "")
          message(CHECK_PASS "yes")
          set(SARNIC_STATIC_LINK_OPTION ${option} CACHE INTERNAL "The option that links the programs statically")
          break()
        endif()
        message(CHECK_FAIL "no: the program ${loads}")
        list(APPEND reasons "with ${option} the program ${loads}")
      endforeach()
      if(NOT DEFINED CACHE{SARNIC_STATIC_LINK_OPTION})
        list(JOIN reasons ", " reasons)
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} links no static program: ${reasons}")
      endif()
    endif()
    set(SARNIC_STATIC_LINK ${SARNIC_STATIC_LINK_OPTION})
  else()
    set(SARNIC_STATIC_LINK -static-libstdc++ -static-libgcc)
  endif()
endif()
add_library(sarnic_program_link INTERFACE)
target_link_options(sarnic_program_link INTERFACE ${SARNIC_STATIC_LINK})
if(CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(${SARNIC_STATIC_LINK})
endif()
