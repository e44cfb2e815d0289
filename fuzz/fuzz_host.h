// The simulated game with the plug-in linked in: loaded once per process, made fresh for every input.
#pragma once

#include "game/host_sim.h"
#include "game_folder/game_folder.h"

namespace qwfuzz {

class FuzzHost {
 public:
  // The first call makes the game folder and the simulator and runs Load; a refusal aborts.
  static FuzzHost& instance();

  // A fresh plug-in state first (it must forget the monsters), then a fresh game. Called before and after each
  // input, so that everything an input allocated is freed by its end (libFuzzer looks for leaks otherwise).
  void startOver();

  qwsim::HostSim& sim() { return sim_; }

 private:
  FuzzHost();

  qwsim::GameFolder folder_;
  qwsim::HostSim sim_;
};

}  // namespace qwfuzz
