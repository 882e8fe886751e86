# The tool tests link the code of mossel and run its program, so it must be
# built first.
if(TARGET tool_tests AND TARGET mossel)
  target_link_libraries(tool_tests PRIVATE mossel_lib)
  add_dependencies(tool_tests mossel)
endif()
