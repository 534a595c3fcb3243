# Writes OUT, a header defining QUORVANE_COMMIT: COMMIT when given, else the short commit of the git
# checkout in SOURCE_DIR, else "unknown". The file is rewritten only when the text changes, so a build on
# the same commit compiles nothing again.
if(COMMIT)
    set(commit "${COMMIT}")
else()
    execute_process(COMMAND git rev-parse --short=12 HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT commit MATCHES "^[0-9a-f]+$")
        set(commit "unknown")
    endif()
endif()
# Only characters that are safe inside a C string literal.
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "_" commit "${commit}")
set(text "// Made by the build: the commit the game was built from.\n#define QUORVANE_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
else()
    set(old "")
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
