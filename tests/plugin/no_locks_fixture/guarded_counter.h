// A source the lock check must refuse.
#include <mutex>

struct GuardedCounter {
  std::mutex guard;
  int count = 0;
};
