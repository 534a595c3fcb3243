# The browser build's own targets (included from src/ after the core, the art and the drawing libraries).

# The number texts and prices of the game, printed the same way by both builds and compared in a test.
add_executable(quorvane-number-table ${PROJECT_SOURCE_DIR}/tools/quorvane-number-table/main.cpp)
target_link_libraries(quorvane-number-table PRIVATE quorvane_core)
target_link_options(quorvane-number-table PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)

# The desktop build's program to compare with (make test builds the ci preset first).
set(QUORVANE_DESKTOP_BIN_DIR ${PROJECT_SOURCE_DIR}/build-ci/bin CACHE PATH
    "The desktop build's programs that the browser build's are compared with")
add_test(NAME web_number_texts_match_desktop
         COMMAND ${CMAKE_COMMAND} -DNAME=number-texts
                 "-DFIRST=${QUORVANE_DESKTOP_BIN_DIR}/quorvane-number-table"
                 "-DSECOND=${QUORVANE_NODE};$<TARGET_FILE:quorvane-number-table>"
                 -P ${PROJECT_SOURCE_DIR}/tests/web/CompareOutputs.cmake)
set_tests_properties(web_number_texts_match_desktop PROPERTIES LABELS web)
