# Runs one golden script through the shipped game and compares what it prints (its read lines and the
# closing summary) with the script's expected file; with -DUPDATE=ON it writes that file instead.
#   cmake -DGAME=path/to/boardwright -DSCRIPT=name.script -DEXPECTED=name.expected [-DUPDATE=ON] -P RunGolden.cmake
# The script's first "# flags:" line gives the game's flags; the run is always headless.
foreach(required GAME SCRIPT EXPECTED)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "RunGolden.cmake needs -D${required}=...")
    endif()
endforeach()

file(STRINGS "${SCRIPT}" header REGEX "^# flags:" LIMIT_COUNT 1)
string(REGEX REPLACE "^# flags:[ ]*" "" flags "${header}")
separate_arguments(flags UNIX_COMMAND "${flags}")

execute_process(
    COMMAND "${GAME}" --headless ${flags} --script "${SCRIPT}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE log
    RESULT_VARIABLE code
    TIMEOUT 150)
if(NOT code STREQUAL "0")
    message(FATAL_ERROR "${SCRIPT} ended with ${code}:\n${output}\n--- log ---\n${log}")
endif()
# The summary's frame count is left out: an answer from the backend can land a frame earlier when it
# comes back within the frame that asked, so the count may differ by a frame or two between runs.
string(REGEX REPLACE "\"frames\":[0-9]+," "" output "${output}")

if(UPDATE)
    file(WRITE "${EXPECTED}" "${output}")
    return()
endif()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "${EXPECTED} is missing; scripts/update-golden.sh writes it")
endif()
file(READ "${EXPECTED}" expected)
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "${SCRIPT} printed something else than ${EXPECTED}.\n"
                        "--- expected ---\n${expected}--- printed ---\n${output}"
                        "(scripts/update-golden.sh rewrites the expected files after an intended change)")
endif()
