# Cross build for Linux with one of Debian's cross compilers (g++-<triple>),
# run under user-mode emulation (qemu-user-static). The preset names the
# target by two cache variables:
#   SARNIC_CROSS_TRIPLE     the compiler's prefix, e.g. s390x-linux-gnu
#   SARNIC_CROSS_EMULATOR   the emulator, e.g. qemu-s390x-static
# and the processor is the triple's first word:
#   cmake --workflow --preset s390x
# Everything links statically, as the programs do (cmake/StaticLink.cmake),
# so that the emulator needs no target libraries or loader. Libraries the
# tests use (GMP, libvterm) are looked for among the target's own only;
# tests that need them are left out when they are missing.
if(NOT SARNIC_CROSS_TRIPLE OR NOT SARNIC_CROSS_EMULATOR)
  message(FATAL_ERROR "A cross build names SARNIC_CROSS_TRIPLE and SARNIC_CROSS_EMULATOR (see CMakePresets.json)")
endif()
# The checks CMake compiles read this file again, and need the two too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SARNIC_CROSS_TRIPLE SARNIC_CROSS_EMULATOR)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${SARNIC_CROSS_TRIPLE}")

set(CMAKE_C_COMPILER ${SARNIC_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SARNIC_CROSS_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${SARNIC_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's package files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${SARNIC_CROSS_TRIPLE}/pkgconfig:/usr/${SARNIC_CROSS_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# CTest runs the tests through the emulator, and the test harness starts the
# programs through it: binfmt_misc need not be set up.
find_program(SARNIC_CROSS_EMULATOR_PATH ${SARNIC_CROSS_EMULATOR})
if(SARNIC_CROSS_EMULATOR_PATH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SARNIC_CROSS_EMULATOR_PATH})
endif()
