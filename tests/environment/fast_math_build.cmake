# Configures and builds the four programs alone in BINARY, from SOURCE, with
# the compiler COMPILER and the flags FLAGS (a build's own with -ffast-math
# added), then fails when a program holds the start file's routine that sets
# flush-to-zero (set_fast_math, of crtfastmath.o).
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
                        -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS=${FLAGS}" -DSARNIC_WERROR=${WERROR}
                        -DBUILD_TESTING=OFF
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --parallel 4 --target sarnic1 sarnic2 sarnic3 sarnic4
                COMMAND_ERROR_IS_FATAL ANY)
foreach(n 1 2 3 4)
  execute_process(COMMAND ${NM} ${BINARY}/sarnic${n}/sarnic${n} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  if(symbols MATCHES "set_fast_math")
    message(FATAL_ERROR "sarnic${n} built with ${FLAGS} sets flush-to-zero at its start (crtfastmath.o is linked)")
  endif()
endforeach()
message(STATUS "The programs built with ${FLAGS} link no start file that sets flush-to-zero")
