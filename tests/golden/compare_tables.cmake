# Makes the answer tables afresh into SCRATCH and fails unless each equals
# the committed one in TABLES.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${MAKER} ${SCRATCH} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "sarnic_golden_tables failed: ${made}")
endif()
foreach(n 1 2 3 4)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${TABLES}/sarnic${n}.txt ${SCRATCH}/sarnic${n}.txt
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "tests/golden/answers/sarnic${n}.txt is not what sarnic_golden_tables makes")
  endif()
endforeach()
