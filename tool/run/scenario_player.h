// Playing a scenario's frames in the simulated game around the real plug-in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/host_sim.h"
#include "loader_control.h"
#include "run/scenario.h"

namespace qwtool {

struct PlayerSetup {
  std::filesystem::path pluginPath;
  std::filesystem::path loaderPath;             // Windows: the stand-in loader.dll (empty: the one beside the tool)
  std::filesystem::path gameDirectory;          // the game's working directory, with nativePC/plugins below it
  std::optional<qwsim::CodeLayout> codeLayout;  // the simulator's default when absent
};

// Called as the replay goes, so what happened before a crash of the plug-in has been shown.
struct ReplayListener {
  std::function<void(bool started, const std::vector<qwsim::LoaderLogLine>& log)> loaded;
  // Only for frames in which the plug-in printed something.
  std::function<void(int frame, const std::vector<std::string>& messages)> chat;
};

// Loads the plug-in and, if it starts, plays every frame. Returns Load's result.
// Throws std::runtime_error (and the simulator's other errors) when the game cannot be set up.
bool playScenario(const Scenario& scenario, const PlayerSetup& setup, const ReplayListener& listener);

}  // namespace qwtool
