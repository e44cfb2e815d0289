// The simulated game the frame benchmarks play: a configuration of a chosen size, the plug-in, and frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game/host_sim.h"
#include "game_folder/game_folder.h"

namespace qwbench {

class BenchGame {
 public:
  // A game folder whose configuration names `configuredNames` identifiers (see identifier()), and the game.
  explicit BenchGame(int configuredNames);

  qwsim::HostSim& sim() { return sim_; }
  // Loads the plug-in and takes in the first stage.
  bool start();

  // The identifier of the i-th configured name; its display name is "Monster i".
  static std::string identifier(int i);
  // A monster of the i-th configured identifier, placed, at full health, with every status at rest.
  qwsim::MonsterHandle spawn(int i);

  // One frame, and one in which the game passed the scan-trigger point. The host's record of its own calls is
  // emptied now and then, within storage reserved up front, so it allocates nothing while frames are measured.
  void frame();
  void scanFrame();
  // Empties the host's record of its calls now (freeing the message copies it holds), or only when it is
  // nearly full.
  void emptyHostRecord();
  void trimHostRecord();
  // Chat messages the host has been handed so far (each is one allocation of the host's, when it copies the text).
  std::uint64_t chatMessagesSeen() const { return chatMessagesBefore_ + sim_.chatMessages().size(); }

 private:
  // Written before the game starts, so Load finds it.
  struct ConfiguredFolder : qwsim::GameFolder {
    explicit ConfiguredFolder(int configuredNames);
  };

  ConfiguredFolder folder_;
  qwsim::HostSim sim_;
  std::uint64_t chatMessagesBefore_ = 0;
};

struct TwoTimes {
  double first;
  double second;
};

// The least time per call of each of two functions, over short batches of each in turn: on a shared machine some
// batches run undisturbed, and taking turns lets both meet the same machine. between() runs outside the timing.
template <class First, class Second, class Between>
TwoTimes leastNanosecondsPerCall(First first, Second second, Between between, int rounds = 61, int calls = 4000) {
  TwoTimes least{0.0, 0.0};
  auto time = [&](auto fn) {
    between();
    auto begin = std::chrono::steady_clock::now();
    for (int call = 0; call < calls; ++call) fn();
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - begin;
    return took.count() / calls;
  };
  for (int round = 0; round < rounds; ++round) {
    double a = time(first);
    double b = time(second);
    if (round == 0 || a < least.first) least.first = a;
    if (round == 0 || b < least.second) least.second = b;
  }
  return least;
}

}  // namespace qwbench
