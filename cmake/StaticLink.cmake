# How the programs are linked (the interface target sarnic_program_link):
# statically, so that a start loads and relocates no shared library (the C
# and C++ libraries and the mathematics library are most of a short run's
# start-up). GCC links static position-independent executables where the
# target's C library has their start file (rcrt1.o), plain static ones
# elsewhere: the linker is asked, not the architecture's name. A compiler
# that does not build position-independent code by default (not GCC) links
# the C++ runtime in only. Not with the sanitizers, whose runtimes expect
# the shared libraries. The browser build links its own way (web/).
#
# A cross build by GCC links every executable, the tests too, the same way,
# so that the emulator needs no target libraries; -static together with
# -static-pie would give executables that crash at start, so the one choice
# serves all.
include(CheckLinkerFlag)
set(SARNIC_STATIC_LINK "")
if(NOT SARNIC_SANITIZE AND NOT SARNIC_FUZZ AND NOT EMSCRIPTEN)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    check_linker_flag(CXX -static-pie SARNIC_LINKS_STATIC_PIE)
    if(SARNIC_LINKS_STATIC_PIE)
      set(SARNIC_STATIC_LINK -static-pie)
    else()
      set(SARNIC_STATIC_LINK -static)
    endif()
  else()
    set(SARNIC_STATIC_LINK -static-libstdc++ -static-libgcc)
  endif()
endif()
add_library(sarnic_program_link INTERFACE)
target_link_options(sarnic_program_link INTERFACE ${SARNIC_STATIC_LINK})
if(CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(${SARNIC_STATIC_LINK})
endif()
