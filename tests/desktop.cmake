# The window natively on Wayland, under a headless compositor: start,
# generate, copy, a dialog, quit. Skipped (77) only where weston cannot start.
add_test(NAME Wayland.WindowRunsUnderWeston
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland/run-under-weston
                 $<TARGET_FILE:window_test_drive>)
set_tests_properties(Wayland.WindowRunsUnderWeston PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
# Under the sanitizers without the leak check: Qt's Wayland plugin keeps the
# clipboard's data and the connection's proxies (libwayland-client) until
# the process ends, and the data's allocation stack ends in our copy
# command, so no suppression could name the system library alone. The same
# window code runs with the leak check offscreen in gui_tests.
if(TARVOK_SANITIZE)
  set_tests_properties(Wayland.WindowRunsUnderWeston PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The AppStream metadata as software centres read it.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME AppStream.MetainfoIsValid
         COMMAND ${APPSTREAMCLI} validate --no-net --strict ${TARVOK_METAINFO})
set_tests_properties(AppStream.MetainfoIsValid PROPERTIES TIMEOUT 60)

# The window's preset tests run tarvok-cli on the presets they save.
add_dependencies(gui_tests tarvok-cli)
