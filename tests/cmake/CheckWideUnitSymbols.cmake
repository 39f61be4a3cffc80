# Fails when an AVX2 unit's object (OBJECT) defines an external symbol other than its entry point
# (ENTRY)
execute_process(COMMAND nm --defined-only --extern-only -C "${OBJECT}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)

if(NOT result EQUAL 0 OR symbols STREQUAL "")
    message(FATAL_ERROR "Could not read the symbols of '${OBJECT}'")
endif()

string(REGEX REPLACE "[^\n]* ${ENTRY}\\([^\n]*\n?" "" others "${symbols}")
string(REGEX REPLACE "[^\n]* DW\\.ref\\.__gxx_personality_v0\n?" "" others "${others}")

if(NOT others STREQUAL "")
    message(FATAL_ERROR "The AVX2 unit defines symbols that other units could link to:\n${others}")
endif()
