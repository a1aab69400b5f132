# Runs PROGRAM with ARGS (a list) and fails unless it exits with EXPECTED and explains itself on stderr
# (matching the regular expression MESSAGE when given).
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE errors)
if(NOT code EQUAL EXPECTED)
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: exit code ${code}, expected ${EXPECTED}")
endif()
if(NOT errors MATCHES "roostel: ")
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: no message on stderr")
endif()
if(DEFINED MESSAGE AND NOT errors MATCHES "${MESSAGE}")
  message(FATAL_ERROR "${PROGRAM} ${ARGS}: stderr does not match '${MESSAGE}': ${errors}")
endif()
