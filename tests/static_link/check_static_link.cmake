# Configures tests/static_link/project in fresh folders under WORK, through
# WRAPPER in front of COMPILER, once for each row: the options the wrapper
# leaves out, and the option the check must take, or the one line it must
# stop with.
set(cases
  "|-static-pie"
  "-static-pie|-static"
  "-static-pie -static|FAIL: links no static program: with -static-pie the program has INTERP and NEEDED, with -static the program has INTERP and NEEDED")
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REGEX REPLACE "\\|.*" "" leave_out "${case}")
  string(REGEX REPLACE ".*\\|" "" expected "${case}")
  file(REMOVE_RECURSE ${WORK}/${n})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SARNIC_REAL_COMPILER=${COMPILER} "SARNIC_LEAVE_OUT=${leave_out}"
                          ${CMAKE_COMMAND} -S ${SOURCE}/tests/static_link/project -B ${WORK}/${n} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${WRAPPER} -DSARNIC_SOURCE=${SOURCE}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE messages)
  if(expected MATCHES "^FAIL: (.*)")
    set(reason "${CMAKE_MATCH_1}")
    # CMake wraps an error message's one sentence to its terminal's width.
    string(REGEX REPLACE "[ \n]+" " " text "${messages}")
    string(FIND "${text}" "${WRAPPER} ${reason} Call Stack" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(FATAL_ERROR "leaving out '${leave_out}': expected a failed configure with the line '... ${reason}', got status ${status} and:\n${messages}")
    endif()
  elseif(NOT status EQUAL 0 OR NOT messages MATCHES "static link option: ${expected}\n")
    message(FATAL_ERROR "leaving out '${leave_out}': expected the option ${expected}, got status ${status} and:\n${messages}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
