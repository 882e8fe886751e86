# Runs the build's include check on a small tree of two layers, low and high
# above it: high may include low's headers, low may include neither high's
# nor a library it must do without.
#   cmake -DCHECK=<check_layer.cmake> -DWORK=<scratch folder> -P check_layer_test.cmake

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/low/low.h "#pragma once\n")
file(WRITE ${WORK}/high/high.h "#pragma once\n")
file(WRITE ${WORK}/high/high.cc "#include \"high/high.h\"\n#include \"low/low.h\"\n#include <vector>\n")
file(WRITE ${WORK}/low/low.cc
     "// includes from above\n#include \"low/low.h\"\n#include \"high/high.h\"\n  #  include <boost/format.hpp>\n")

# Runs the check of `folder`; fails this test unless it succeeds exactly when
# `expect_success` and prints each of the texts after it.
function(expect folder allowed expect_success)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DFOLDER=${folder} -DALLOWED=${allowed}
                          -DFORBIDDEN=^boost/ -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if((result EQUAL 0) AND NOT expect_success OR NOT (result EQUAL 0) AND expect_success)
    message(FATAL_ERROR "check of ${folder}/ ended with ${result}:\n${output}")
  endif()
  foreach(text ${ARGN})
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "check of ${folder}/ does not say '${text}':\n${output}")
    endif()
  endforeach()
endfunction()

expect(high "high,low" TRUE)
expect(low "low" FALSE "low/low.cc:3: includes high/high.h" "low/low.cc:4: includes boost/format.hpp")
file(REMOVE_RECURSE ${WORK})
