# Fails when a script of the tree is not valid JavaScript (node --check parses it, runs nothing):
#   cmake -DSCRIPT=<file> -P cmake/check_script_syntax.cmake
# Without node on the machine it says so and the test counts as skipped.
find_program(NODE NAMES node nodejs)
if(NOT NODE)
  message("node is not on this machine: the script's syntax is not checked")
  return()
endif()
execute_process(COMMAND ${NODE} --check ${SCRIPT} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} is not valid JavaScript:\n${output}")
endif()
