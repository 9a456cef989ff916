# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, run
# under user-mode emulation (qemu-user-static):
#   cmake --workflow --preset aarch64
# Everything links statically, as the programs do, so that the emulator needs
# no target libraries or loader. Libraries the tests use (GMP, libvterm) are
# looked for among the target's own only; tests that need them are left out
# when they are missing.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's package files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/aarch64-linux-gnu/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Static position-independent executables, as the programs are linked by GCC
# (platform/CMakeLists.txt); -static together with -static-pie would give
# executables that crash at start.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static-pie)

# CTest runs the tests through the emulator, and the test harness starts the
# programs through it: binfmt_misc need not be set up.
find_program(SARNIC_AARCH64_EMULATOR qemu-aarch64-static)
if(SARNIC_AARCH64_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SARNIC_AARCH64_EMULATOR})
endif()
