# cmake -DRUN="emulator;tool;args..." -DEXIT_CODE=n -DLAST_LINE=regex -P check_tool_run.cmake
# Runs the tool and checks its exit code and the last line of its error output.
execute_process(COMMAND ${RUN} RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET)
string(STRIP "${errors}" errors)
string(REGEX REPLACE "\r" "" errors "${errors}")
string(REGEX REPLACE ".*\n" "" lastLine "${errors}")
if(NOT code EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}; errors:\n${errors}")
endif()
if(NOT lastLine MATCHES "${LAST_LINE}")
  message(FATAL_ERROR "last error line \"${lastLine}\" does not match \"${LAST_LINE}\"")
endif()
