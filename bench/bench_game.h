// The simulated game the frame benchmarks play: a configuration of a chosen size, the plug-in, and frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "game_folder.h"
#include "host_sim.h"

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
  // Chat messages the host has been handed so far (each is one allocation of the host's, when it copies the text).
  std::uint64_t chatMessagesSeen() const { return chatMessagesBefore_ + sim_.chatMessages().size(); }

 private:
  // Written before the game starts, so Load finds it.
  struct ConfiguredFolder : qwsim::GameFolder {
    explicit ConfiguredFolder(int configuredNames);
  };

  void trimHostRecord();

  ConfiguredFolder folder_;
  qwsim::HostSim sim_;
  std::uint64_t chatMessagesBefore_ = 0;
};

// The least time per call of fn over several batches: on a shared machine the least disturbed measure.
template <class Fn>
double leastNanosecondsPerCall(Fn fn, int batches = 9, int calls = 100000) {
  double least = 0.0;
  for (int batch = 0; batch < batches; ++batch) {
    auto begin = std::chrono::steady_clock::now();
    for (int call = 0; call < calls; ++call) fn();
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - begin;
    double perCall = took.count() / calls;
    if (batch == 0 || perCall < least) least = perCall;
  }
  return least;
}

}  // namespace qwbench
