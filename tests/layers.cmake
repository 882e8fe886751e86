# The include check that the build runs for every layer refuses what it
# should; the build itself shows that it passes the tree.
add_test(NAME LayerCheck.RefusesIncludesFromAboveAndForbiddenLibraries
         COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layer_check
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layer_test.cmake)
set_tests_properties(LayerCheck.RefusesIncludesFromAboveAndForbiddenLibraries PROPERTIES TIMEOUT 120)
