# Runs the lock check on a folder that holds locks: it must fail and print exactly the findings in EXPECTED, so each
# refused header and type is named (a pattern dropped from the check drops its line).
#   cmake -DSOURCES=<folder> -DEXPECTED=<file> -P expect_lock_findings.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCES=${SOURCES} -P ${CMAKE_CURRENT_LIST_DIR}/check_no_locks.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ "${EXPECTED}" expected)
# The fatal error names the check by a path that depends on the working folder, and its line, which moves with any
# edit of the check.
string(REGEX REPLACE "CMake Error at [^\n]*check_no_locks.cmake:[0-9]+ \\(message\\)"
       "CMake Error at check_no_locks.cmake:N (message)" err "${err}")
string(APPEND expected "CMake Error at check_no_locks.cmake:N (message):\n  lock found\n\n\n")
if(status EQUAL 0 OR NOT out STREQUAL "" OR NOT err STREQUAL expected)
  # Unwrapped, so the two texts can be compared line by line (a fatal error's text is reflowed).
  message(NOTICE "exit status ${status}; the lock check printed:\n${out}${err}--- expected:\n${expected}---")
  message(FATAL_ERROR "the lock check's findings differ")
endif()
message(STATUS "the lock check named every lock")
