# Runs COMMAND with the ;-separated ARGS and passes when it fails with MESSAGE (a regex) on stderr.
execute_process(COMMAND ${COMMAND} ${ARGS} RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
if(result EQUAL 0)
    message(FATAL_ERROR "succeeded, but should have failed with: ${MESSAGE}")
endif()
if(NOT error MATCHES "${MESSAGE}")
    message(FATAL_ERROR "failed with\n${error}\nnot with: ${MESSAGE}")
endif()
