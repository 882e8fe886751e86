# The layers of the tree: each library folder may use only the layers below
# it, and the build holds it to that.
#
# tarvok_layer(<target> [USES <layers>...] [WITHOUT <Boost|Qt>...])
#
# Declares <target>, built from the files of the current folder, as a layer
# that uses the layers named after USES (targets declared earlier with
# tarvok_layer) and, through them, what those use. It links them, and adds a
# build step that fails the build when a file of the folder includes a header
# of this tree from any other folder; so a wrong include is refused even when
# the header needs nothing from the linker. WITHOUT names libraries that the
# layer may neither include nor link, checked once every target is known.
# For example: tarvok_layer(engine USES filter support platform WITHOUT Boost Qt).

set(TARVOK_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer.cmake)

# What WITHOUT refuses of each library: its include paths and its link targets.
set(TARVOK_WITHOUT_Boost_INCLUDES "^boost/")
set(TARVOK_WITHOUT_Boost_LINKS "^Boost::")
set(TARVOK_WITHOUT_Qt_INCLUDES "^Q")
set(TARVOK_WITHOUT_Qt_LINKS "^Qt[0-9]*::")

function(tarvok_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES;WITHOUT")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY TARVOK_LAYER_FOLDER_${target} ${folder})

  # The layers below this one: those it names and, in turn, theirs.
  set(below ${LAYER_USES})
  foreach(layer ${LAYER_USES})
    get_property(known GLOBAL PROPERTY TARVOK_LAYER_FOLDER_${layer} SET)
    if(NOT known)
      message(FATAL_ERROR "tarvok_layer(${target}): ${layer} is not a layer declared before it")
    endif()
    get_property(theirs GLOBAL PROPERTY TARVOK_LAYER_BELOW_${layer})
    list(APPEND below ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set_property(GLOBAL PROPERTY TARVOK_LAYER_BELOW_${target} ${below})

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE ${LAYER_USES})
  else()
    target_link_libraries(${target} PUBLIC ${LAYER_USES})
  endif()

  set(allowed_folders ${folder})
  foreach(layer ${below})
    get_property(layer_folder GLOBAL PROPERTY TARVOK_LAYER_FOLDER_${layer})
    list(APPEND allowed_folders ${layer_folder})
  endforeach()
  set(forbidden_includes "")
  set(forbidden_links "")
  foreach(library ${LAYER_WITHOUT})
    if(NOT DEFINED TARVOK_WITHOUT_${library}_INCLUDES)
      message(FATAL_ERROR "tarvok_layer(${target}): WITHOUT knows Boost and Qt, not ${library}")
    endif()
    list(APPEND forbidden_includes ${TARVOK_WITHOUT_${library}_INCLUDES})
    list(APPEND forbidden_links ${TARVOK_WITHOUT_${library}_LINKS})
  endforeach()
  # The lists travel as one word each on the command line.
  list(JOIN allowed_folders "," allowed_text)
  list(JOIN forbidden_includes "|" forbidden_text)

  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
            -DALLOWED=${allowed_text} -DFORBIDDEN=${forbidden_text} -P ${TARVOK_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${TARVOK_LAYER_CHECK}
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})

  if(forbidden_links)
    list(JOIN forbidden_links "|" links_text)
    # A deferred call reads its arguments when it runs: put the values in now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL
                   tarvok_check_links [[${target}]] [[${target}]] [[${links_text}]])")
  endif()
endfunction()

# Fails the configuration when <target>, or any target it links to directly
# or through others, links a library that matches <pattern>. <layer> names the
# layer whose rule it is, for the message.
function(tarvok_check_links layer target pattern)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link ${links} ${interface_links})
    # A static library passes its private links on as $<LINK_ONLY:...>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link MATCHES "${pattern}")
      message(FATAL_ERROR "${layer} must not link ${link} (through ${target})")
    endif()
    if(TARGET ${link})
      tarvok_check_links(${layer} ${link} "${pattern}")
    endif()
  endforeach()
endfunction()
