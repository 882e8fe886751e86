# Checks the includes of one layer folder; run by the build (see Layers.cmake):
#   cmake -DROOT=<tree> -DFOLDER=<folder> -DALLOWED=<folders> [-DFORBIDDEN=<regex>]
#         -P check_layer.cmake
# Every file of ROOT/FOLDER may include, of this tree's headers, only those of
# FOLDER and of the comma-separated ALLOWED folders; no include path, of this
# tree or not, may match FORBIDDEN. Each offending include is listed as
# file:line, and the script then fails.

string(REPLACE "," ";" allowed "${ALLOWED}")
set(include_line "(^|\n)[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*[\">]")

file(GLOB files ${ROOT}/${FOLDER}/*.cc ${ROOT}/${FOLDER}/*.h)
set(refused "")
foreach(file ${files})
  file(READ ${file} text)
  string(REGEX MATCHALL "${include_line}" includes "${text}")
  foreach(directive ${includes})
    string(REGEX REPLACE "^\n" "" directive "${directive}")
    string(REGEX REPLACE ".*[\"<]([^\">]*)[\">]$" "\\1" header "${directive}")

    set(reason "")
    if(directive MATCHES "\"" AND EXISTS ${ROOT}/${header})
      set(reason "a header of a layer that ${FOLDER}/ does not use")
      foreach(folder ${allowed})
        string(FIND "${header}" "${folder}/" at)
        if(at EQUAL 0)
          set(reason "")
        endif()
      endforeach()
    endif()
    if(FORBIDDEN AND header MATCHES "${FORBIDDEN}")
      set(reason "a library that ${FOLDER}/ must do without")
    endif()

    if(reason)
      string(FIND "${text}" "${directive}" offset)
      string(SUBSTRING "${text}" 0 ${offset} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line)
      math(EXPR line "${line} + 1")
      file(RELATIVE_PATH name ${ROOT} ${file})
      string(APPEND refused "${name}:${line}: includes ${header}, ${reason}\n")
    endif()
  endforeach()
endforeach()

if(refused)
  list(JOIN allowed ", " uses)
  message(FATAL_ERROR "Includes across the layers:\n${refused}"
                      "${FOLDER}/ may include headers of this tree only from ${uses}.")
endif()
