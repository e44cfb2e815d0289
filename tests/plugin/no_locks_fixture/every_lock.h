// A source the lock check must refuse: one line for each header and type it refuses, each to be named.
#include <condition_variable>
#include <mutex>
#include <shared_mutex>

struct EveryLock {
  std::mutex plain;
  std::recursive_mutex recursive;
  std::timed_mutex timed;
  std::recursive_timed_mutex recursiveTimed;
  std::shared_mutex shared;
  std::shared_timed_mutex sharedTimed;
  std::condition_variable condition;
  std::condition_variable_any anyCondition;
};
