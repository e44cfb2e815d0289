# Included by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every entry of the zips takes one time, the
# SOURCE_DATE_EPOCH of the environment when it is set, else the time of the sources' last commit, else 2026-12-12
# 00:00 UTC (sources without git's history). cpack orders the entries by path itself.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(qwZipTime 1797033600)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CPACK_QW_SOURCE_DIR}
      OUTPUT_VARIABLE qwCommitTime OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE qwGitStatus)
    if(qwGitStatus EQUAL 0 AND qwCommitTime MATCHES "^[0-9]+$")
      set(qwZipTime ${qwCommitTime})
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${qwZipTime})
endif()
# A zip entry's time is written in local time: UTC everywhere, so the bytes do not depend on the machine's zone.
set(ENV{TZ} UTC0)
