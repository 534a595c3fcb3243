# The web game's tests in a real browser (Debian's Chromium, driven by playwright-core from
# tests/browser/node_modules, which scripts/install-deps installs from the lock file): each test file runs
# against this build's page, served by the desktop build's leaderboard service, and may take at most
# its own time. Only the test build has them: they read the game through its test hook.
set(browser_tests ${PROJECT_SOURCE_DIR}/tests/browser)
file(GLOB browser_test_files CONFIGURE_DEPENDS ${browser_tests}/*.test.mjs)
foreach(file ${browser_test_files})
  get_filename_component(name ${file} NAME_WE)
  string(REPLACE "-" "_" name ${name})
  add_test(NAME web_browser_${name}
           COMMAND ${QUORVANE_NODE} --test --test-reporter=tap --test-timeout=150000 ${file}
           WORKING_DIRECTORY ${browser_tests})
  set_tests_properties(web_browser_${name} PROPERTIES
    LABELS "web;browser" TIMEOUT 240 RESOURCE_LOCK chromium
    ENVIRONMENT "QUORVANE_WEB_ROOT=${QUORVANE_WEB_DIR};QUORVANE_DESKTOP_BIN_DIR=${QUORVANE_DESKTOP_BIN_DIR};QUORVANE_WEB_SCREENSHOT=${CMAKE_BINARY_DIR}/web-screenshot.png")
endforeach()
