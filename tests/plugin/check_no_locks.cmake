# The plug-in runs on the game's thread alone and takes no lock. It must stay so: from toolset 14.40 on, MSVC gives
# std::mutex a constexpr constructor that crashes on the older Visual C++ runtimes players may have, and
# std::recursive_timed_mutex, std::shared_mutex and std::condition_variable reach the same runtime parts.
#   cmake -DSOURCES=<folder> -P check_no_locks.cmake
get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCES}")
  message(FATAL_ERROR "no such folder: ${SOURCES}")
endif()
file(GLOB_RECURSE files "${SOURCES}/*.h" "${SOURCES}/*.cpp")
set(found "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "std::(mutex|recursive_mutex|timed_mutex|recursive_timed_mutex|shared_mutex|shared_timed_mutex|condition_variable)|#include <(mutex|shared_mutex|condition_variable)>")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name "${SOURCES}" "${file}")
    string(STRIP "${line}" line)
    string(APPEND found "${name}: ${line}\n")
  endforeach()
endforeach()
if(found)
  # One line a finding, unwrapped (a fatal error's text is reflowed).
  message(NOTICE "The plug-in must take no lock: older Visual C++ runtimes crash on them. Found:\n${found}")
  message(FATAL_ERROR "lock found")
endif()
list(LENGTH files count)
message(STATUS "no lock in ${count} files")
