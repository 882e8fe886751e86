# The hardening flags Debian builds its packages with (dpkg-buildflags with
# hardening=+all), for every program and for the PAM module that runs
# inside set-user-id programs: a stack protector, fortified libc calls,
# format strings checked, relocations read-only and bound at start.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# The sanitizers check those calls themselves, and fortifying needs an
# optimised build.
if(NOT TARVOK_SANITIZE AND NOT TARVOK_FUZZ)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

# tarvok_shared_object_libraries(<target>): builds every static library of
# this tree that <target>, a shared object, links (directly or through
# others) as position-independent code, with its symbols hidden, so that
# they can go into the shared object and nothing of theirs is exported.
function(tarvok_shared_object_libraries target)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link ${links} ${interface_links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(NOT TARGET ${link})
      continue()
    endif()
    get_target_property(imported ${link} IMPORTED)
    get_target_property(type ${link} TYPE)
    if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    set_target_properties(${link} PROPERTIES POSITION_INDEPENDENT_CODE ON
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    tarvok_shared_object_libraries(${link})
  endforeach()
endfunction()
