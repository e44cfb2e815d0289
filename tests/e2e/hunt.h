// A loaded plug-in in the simulated game, with helpers to play frames and read the chat it printed.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_layout_under_test.h"
#include "expected_markup.h"
#include "game/host_sim.h"
#include "test_folders.h"

namespace qwtest {

inline constexpr std::string_view kHuntConfig = R"({"MonsterName":[
  {"Id":"em001_00","Name":"Alpha"},
  {"Id":"em002_00","Name":"Alp"},
  {"Id":"em003_00","Name":"Beta"},
  {"Id":"em004_00","Name":"gmHidden"},
  {"Id":"em005_00","Name":"Z"},
  {"Id":"em006_00","Name":"Alpha"}
]})";

// A health line: the name, the phrase, the percentage and a bar of `pairs` block pairs in the band's colour.
inline std::string healthLine(std::string_view name, std::string_view colour, std::string_view percent, int pairs,
                              std::string_view phrase = "当前血量为") {
  std::string bar = "\n";
  for (int i = 0; i < pairs; ++i) bar += "▇▇";
  return styled(name, "ORANGE") + std::string(phrase) + styled(percent, colour) + styled(bar, colour);
}

// The simulated game in the folder, loading the plug-in under test on the code layout under test.
inline qwsim::HostSimOptions gameOptions(const GameFolder& folder) {
  qwsim::HostSimOptions options;
  options.workingDirectory = folder.root();
  options.pluginPath = QW_PLUGIN_PATH;
  options.codeLayout = codeLayoutUnderTest();
  return options;
}

class Hunt : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.writeConfig(kHuntConfig);
    sim.emplace(options());
    ASSERT_TRUE(sim->load());
    sim->setStageId(1);
    sim->runFrame();  // the first stage is taken in before any monster exists
  }

  // The game's code read its globals right, however the hook engine relocated it.
  void TearDown() override {
    if (sim) {
      EXPECT_TRUE(sim->faults().empty()) << sim->faults().front();
    }
  }

  qwsim::HostSimOptions options() const { return gameOptions(folder); }

  // A monster created and placed in the stage, healthy and calm.
  qwsim::MonsterHandle spawn(std::string_view identifier, float maxHealth = 1000.0f) {
    qwsim::MonsterHandle monster = sim->createMonster("enemy\\em\\" + std::string(identifier));
    monster.setPosition(1.0f, 2.0f, 3.0f);
    monster.setHealth(maxHealth, maxHealth);
    return monster;
  }

  // One frame in which the game passed the scan-trigger point: the chat lines the plug-in printed in it.
  std::vector<std::string> scanFrame() {
    sim->passScanTrigger();
    return frame();
  }

  std::vector<std::string> frame() {
    std::size_t before = sim->chatMessages().size();
    sim->runFrame();
    std::vector<std::string> lines;
    for (std::size_t i = before; i < sim->chatMessages().size(); ++i) lines.push_back(sim->chatMessages()[i].text);
    return lines;
  }

  GameFolder folder;
  std::optional<qwsim::HostSim> sim;
};

using Lines = std::vector<std::string>;

}  // namespace qwtest
