# The window natively on Wayland, under a headless compositor: start,
# generate, copy, a dialog, quit. Skipped (77) only where weston cannot start.
add_test(NAME Wayland.WindowRunsUnderWeston
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland/run-under-weston
                 $<TARGET_FILE:window_test_drive>)
set_tests_properties(Wayland.WindowRunsUnderWeston PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77
                     RESOURCE_LOCK xvfb)
# Under the sanitizers with the leak check, less what the system's Wayland
# libraries keep until the process ends (wayland/leaks.supp). Their frames
# are found by the slow unwinder only: those libraries keep no frame pointers.
if(TARVOK_SANITIZE)
  set_tests_properties(Wayland.WindowRunsUnderWeston PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/wayland/leaks.supp:print_suppressions=0:fast_unwind_on_malloc=0")
endif()

# The AppStream metadata as software centres read it.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME AppStream.MetainfoIsValid
         COMMAND ${APPSTREAMCLI} validate --no-net --strict ${TARVOK_METAINFO})
set_tests_properties(AppStream.MetainfoIsValid PROPERTIES TIMEOUT 60)

# The window's preset tests run tarvok-cli on the presets they save.
add_dependencies(gui_tests tarvok-cli)
