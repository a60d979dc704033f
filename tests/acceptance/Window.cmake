# The window under Xvfb (skipped, saying so, where xvfb-run is missing). Included from this folder's
# CMakeLists.txt, after acceptance_test is defined.
find_package(ZLIB REQUIRED)
add_executable(png_probe "${CMAKE_CURRENT_LIST_DIR}/PngProbe.cpp")
target_link_libraries(png_probe PRIVATE ZLIB::ZLIB)
add_test(NAME acceptance.window_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/WindowScreenshotTest.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/window_screenshot")
set_tests_properties(acceptance.window_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
add_test(NAME acceptance.menu_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/MenuScreenshot.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/menu_screenshot")
set_tests_properties(acceptance.menu_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
add_test(NAME acceptance.test_level_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/TestLevelScreenshot.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/test_level_screenshot")
set_tests_properties(acceptance.test_level_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
acceptance_test(window_keys WindowKeys.sh)
add_test(NAME acceptance.test_level_shot_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/TestLevelShotScreenshot.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/test_level_shot_screenshot")
set_tests_properties(acceptance.test_level_shot_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
add_test(NAME acceptance.play_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/PlayScreenshot.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/play_screenshot")
set_tests_properties(acceptance.play_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
add_test(NAME acceptance.play_round_screenshot
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/PlayRoundScreenshot.sh" "$<TARGET_FILE:game>"
                 "$<TARGET_FILE:png_probe>" "${CMAKE_CURRENT_BINARY_DIR}/play_round_screenshot")
set_tests_properties(acceptance.play_round_screenshot PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
