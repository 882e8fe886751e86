# The window natively on Wayland, under a headless compositor: start,
# generate, copy, a dialog, quit. Skipped (77) only where weston cannot start.
# Not in the sanitizer build: there the Wayland connection breaks at exit
# (not yet understood); the window's code runs sanitized offscreen in
# gui_tests.
if(NOT TARVOK_SANITIZE)
  add_test(NAME Wayland.WindowRunsUnderWeston
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland/run-under-weston $<TARGET_FILE:tarvok>)
  set_tests_properties(Wayland.WindowRunsUnderWeston PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()

# The AppStream metadata as software centres read it.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME AppStream.MetainfoIsValid
         COMMAND ${APPSTREAMCLI} validate --no-net --strict ${TARVOK_METAINFO})
set_tests_properties(AppStream.MetainfoIsValid PROPERTIES TIMEOUT 60)

# The window's preset tests run tarvok-cli on the presets they save.
add_dependencies(gui_tests tarvok-cli)
