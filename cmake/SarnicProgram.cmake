# sarnic_program(<name> PARTS <source>... LIBRARIES <library>...)
#
# Declares one of the four programs: a library of its parts (everything but
# its main, so that its tests link the same code), the program itself built
# from main.cpp and linked as every program is, its installation into bin
# with its manual page (<name>.1 in its folder) into share/man/man1, and,
# when testing, the tests in its folder's tests/.
function(sarnic_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PARTS;LIBRARIES")
  add_library(${name}_parts STATIC ${arg_PARTS})
  target_include_directories(${name}_parts PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name}_parts PUBLIC ${arg_LIBRARIES})

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_parts sarnic_program_link)
  # The browser build installs pages instead (web/).
  if(NOT EMSCRIPTEN)
    install(TARGETS ${name} RUNTIME DESTINATION bin)
    install(FILES ${name}.1 DESTINATION share/man/man1)
  endif()

  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endfunction()
