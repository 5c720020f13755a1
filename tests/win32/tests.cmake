# Tests of the Win32 backend, run under Wine like every test of this build.
file(GLOB_RECURSE MENDLE_WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
if(MENDLE_WIN32_TESTS)
  add_executable(mendle_win32_tests ${MENDLE_WIN32_TESTS})
  target_link_libraries(mendle_win32_tests PRIVATE mendle_win32 mendle_fake GTest::gtest_main
                        GTest::gmock mendle_warnings)
  target_compile_definitions(mendle_win32_tests PRIVATE
                             MENDLE_APP_DIR="${MENDLE_TARGET_ROOT}${MENDLE_APP_DIR}")
  add_dependencies(mendle_win32_tests noroi_wav)
  gtest_discover_tests(mendle_win32_tests DISCOVERY_TIMEOUT 60
                       DISCOVERY_MODE ${MENDLE_DISCOVERY_MODE})
endif()
