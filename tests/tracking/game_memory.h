// The simulated game's memory at the build's addresses, for calling the plug-in's per-frame code in this process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/host_sim.h"
#include "tracking/plugin_session.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

// A fresh session over a fresh game, with a scan flag of the test's own.
class InTheGame : public ::testing::Test {
 protected:
  InTheGame() { state.scanPending = &scanFlag; }

  // The chat lines printed since the last call.
  std::vector<std::string> newChat() {
    std::vector<std::string> lines;
    for (; seen < sim.chatMessages().size(); ++seen) lines.push_back(sim.chatMessages()[seen].text);
    return lines;
  }

  qwsim::HostSim sim{qwsim::HostSimOptions{}};
  PluginSession session;
  TrackingState& state = session.tracking;
  std::uint8_t scanFlag = 0;
  std::size_t seen = 0;
};

using Lines = std::vector<std::string>;

}  // namespace quarrywatch
