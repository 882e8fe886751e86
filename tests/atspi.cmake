# The window as a screen reader meets it, over AT-SPI from another process:
# no showing element without a name, the lists, menu items, spin buttons and
# the table named as they should be, in English and German. The test starts
# its own session bus, AT-SPI bus and Xvfb display. Skipped (77) only where
# the AT-SPI bus cannot start. pyatspi belongs to the system's Python.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME Accessibility.WindowOverAtSpi
         COMMAND ${SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/atspi/walk-window
                 $<TARGET_FILE:tarvok> ${PROJECT_SOURCE_DIR}/gui/translations/tarvok_de.ts)
# Xvfb displays are numbered by whoever starts one first; the tests that start
# them take turns.
set_tests_properties(Accessibility.WindowOverAtSpi PROPERTIES
                     TIMEOUT 300 SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb)
