# SPDX-License-Identifier: MIT
# Tests of the Win32 backend, run under Wine like every test of this build.

# Programs the tests start: a program that records its arguments, and a
# second copy that tries the folder lock.
add_executable(echo_arguments WIN32 ${CMAKE_CURRENT_LIST_DIR}/tools/echo_arguments.cpp)
target_link_options(echo_arguments PRIVATE -municode -mwindows)
target_link_libraries(echo_arguments PRIVATE shell32)
add_executable(full_screen_window WIN32 ${CMAKE_CURRENT_LIST_DIR}/tools/full_screen_window.cpp)
target_link_options(full_screen_window PRIVATE -municode -mwindows)
add_executable(change_display WIN32 ${CMAKE_CURRENT_LIST_DIR}/tools/change_display.cpp)
target_link_options(change_display PRIVATE -municode -mwindows)
target_link_libraries(change_display PRIVATE shell32 user32)
add_executable(hold_folder_lock WIN32 ${CMAKE_CURRENT_LIST_DIR}/tools/hold_folder_lock.cpp)
target_link_options(hold_folder_lock PRIVATE -municode -mwindows)
target_link_libraries(hold_folder_lock PRIVATE mendle_win32)
target_compile_definitions(hold_folder_lock PRIVATE UNICODE _UNICODE)
# A screen reader's view of windows in another process.
add_executable(accessible_tree WIN32 ${CMAKE_CURRENT_LIST_DIR}/tools/accessible_tree.cpp)
target_link_options(accessible_tree PRIVATE -municode -mwindows)
target_link_libraries(accessible_tree PRIVATE oleacc oleaut32 ole32 shell32 user32)

file(GLOB MENDLE_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(mendle_win32_tests ${MENDLE_WIN32_TESTS} ${CMAKE_CURRENT_LIST_DIR}/child_process.cpp)
target_include_directories(mendle_win32_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(mendle_win32_tests PRIVATE mendle_win32 mendle_fake GTest::gtest_main
                      GTest::gmock mendle_warnings version oleacc oleaut32)
target_compile_definitions(
  mendle_win32_tests
  PRIVATE MENDLE_APP_DIR="${MENDLE_TARGET_ROOT}${MENDLE_APP_DIR}"
          MENDLE_ECHO_ARGUMENTS="${MENDLE_TARGET_ROOT}$<TARGET_FILE:echo_arguments>"
          MENDLE_HOLD_FOLDER_LOCK="${MENDLE_TARGET_ROOT}$<TARGET_FILE:hold_folder_lock>"
          MENDLE_ACCESSIBLE_TREE="${MENDLE_TARGET_ROOT}$<TARGET_FILE:accessible_tree>"
          MENDLE_FULL_SCREEN_WINDOW="${MENDLE_TARGET_ROOT}$<TARGET_FILE:full_screen_window>"
          MENDLE_COLOUR_FACE="${MENDLE_TARGET_ROOT}${MENDLE_COLOUR_FACE}"
          MENDLE_TEST_VERSION="${PROJECT_VERSION}")
# The version tests read the program's resources.
add_dependencies(mendle_win32_tests noroi_wav echo_arguments hold_folder_lock change_display
                 accessible_tree full_screen_window mendle-launch colour_face)
# The backend's windows need an X display: one Xvfb serves all these tests,
# in a Wine prefix of their own, so that the Wine desktop they share never
# belongs to another display. They take turns on it: a window of one test
# must not take the focus or a click meant for another's.
set(MENDLE_WINE_DISPLAY_STATE ${CMAKE_BINARY_DIR}/wine-display)
set(MENDLE_WINE_DISPLAY_PREFIX ${MENDLE_WINE_DISPLAY_STATE}/prefix)
add_test(NAME win32.display.start
         COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-display.sh start ${MENDLE_WINE_DISPLAY_STATE}
                 ${MENDLE_WINE_DISPLAY_PREFIX})
add_test(NAME win32.display.stop
         COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-display.sh stop ${MENDLE_WINE_DISPLAY_STATE}
                 ${MENDLE_WINE_DISPLAY_PREFIX})
set_tests_properties(win32.display.start PROPERTIES FIXTURES_SETUP wine_display)
set_tests_properties(win32.display.stop PROPERTIES FIXTURES_CLEANUP wine_display)
gtest_discover_tests(
  mendle_win32_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE ${MENDLE_DISCOVERY_MODE}
  PROPERTIES FIXTURES_REQUIRED wine_display RESOURCE_LOCK wine_display
             ENVIRONMENT MENDLE_WINE_SESSION=${MENDLE_WINE_DISPLAY_STATE})

# End-to-end: the Windows program under Wine on Xvfb with openbox, driven by
# the same harness and steps as the Linux program. Every run of a case has
# the Wine prefix of these tests to itself (the harness ends its Wine
# processes with each X server), so they take turns.
set(MENDLE_WINDOWS_E2E_CASES test_windows_program test_shared_names test_windows_installer
                              test_every_script test_missing_targets test_full_screen
                              test_tabs_stacking test_screen_change test_english
                              test_windows_accessibility)
foreach(case ${MENDLE_WINDOWS_E2E_CASES})
  add_test(NAME e2e.windows.${case}
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/e2e/${case}.py)
  set_tests_properties(
    e2e.windows.${case}
    PROPERTIES TIMEOUT 300 LABELS e2e RESOURCE_LOCK wine_e2e
               ENVIRONMENT
               "MENDLE_E2E_PLATFORM=windows;MENDLE_APP_DIR=${MENDLE_APP_DIR};MENDLE_BUILD_DIR=${CMAKE_BINARY_DIR};MENDLE_WINE_RUN=${CMAKE_BINARY_DIR}/wine-run;MENDLE_E2E_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-e2e;MENDLE_E2E_TOOLS_DIR=${CMAKE_BINARY_DIR}/host-tools;MENDLE_ECHO_ARGUMENTS=$<TARGET_FILE:echo_arguments>;MENDLE_FULL_SCREEN_WINDOW=$<TARGET_FILE:full_screen_window>;MENDLE_CHANGE_DISPLAY=$<TARGET_FILE:change_display>;MENDLE_ACCESSIBLE_TREE=$<TARGET_FILE:accessible_tree>")
endforeach()
