# Writes the demo hunt's chat, as `quarrywatch-sim run --raw` prints it, over the reviewed copy the tool's tests
# compare with. Run it only on purpose, through its target (see README.md beside it), and review the diff.
#   cmake -DTOOL=<quarrywatch-sim> -DSCENARIO=<demo-hunt.json> -DEXPECTED=<demo-hunt.raw> -P update_demo_hunt_chat.cmake
execute_process(COMMAND ${TOOL} run ${SCENARIO} --raw OUTPUT_FILE ${EXPECTED}.new RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE ${EXPECTED}.new)
  message(FATAL_ERROR "the demo hunt did not play (exit status ${status}); ${EXPECTED} is left as it was:\n${err}")
endif()
file(RENAME ${EXPECTED}.new ${EXPECTED})
message(STATUS "wrote ${EXPECTED}: review it with git diff before committing it")
