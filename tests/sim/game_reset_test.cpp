// A plug-in linked into the program, and the game starting over around it between runs (as the fuzzers use them).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "sim_fixture.h"

namespace qwsim {
namespace {

int linkedLoadCalls = 0;
std::filesystem::path linkedLoadDirectory;

bool linkedLoad() {
  ++linkedLoadCalls;
  linkedLoadDirectory = std::filesystem::current_path();
  return linkedLoadCalls != 2;
}

TEST(LinkedPlugin, LoadIsCalledDirectlyInTheGameDirectoryEachTime) {
  linkedLoadCalls = 0;
  const std::filesystem::path gameDirectory = std::filesystem::temp_directory_path();
  HostSimOptions options;
  options.workingDirectory = gameDirectory;
  options.linkedLoad = &linkedLoad;
  HostSim sim(options);
  EXPECT_TRUE(sim.load());
  EXPECT_FALSE(sim.load());
  EXPECT_TRUE(sim.load());
  EXPECT_EQ(linkedLoadCalls, 3);
  // The same folder, however it is spelt: Windows may give the temporary folder under its short 8.3 name. MSVC's
  // library tells that from the file system; where a library does not see two spellings of a folder as one,
  // their canonical forms are still equal.
  EXPECT_TRUE(std::filesystem::equivalent(linkedLoadDirectory, gameDirectory) ||
              std::filesystem::canonical(linkedLoadDirectory) == std::filesystem::canonical(gameDirectory))
      << linkedLoadDirectory << " is not " << gameDirectory;
  EXPECT_FALSE(sim.pluginOpen());  // nothing was opened
}

TEST(GameReset, DropsMonstersStageChatLineAndRecordsButKeepsTheGamesPages) {
  HostSim sim(HostSimOptions{});
  MonsterHandle monster = sim.createMonster("enemy\\em\\em001_00");
  monster.setPosition(1.0f, 2.0f, 3.0f);
  sim.setStageId(7);
  sim.typeChat("QWATCH:INFO");
  sim.runFrame();
  sim.callChatPrint(sim.chatOutputObjectAddress(), "line", -1.0f, -1, false);
  const std::uint64_t stageOwner = sim.stageOwnerAddress();

  sim.resetGame();
  EXPECT_TRUE(sim.createCalls().empty());
  EXPECT_TRUE(sim.frameCalls().empty());
  EXPECT_TRUE(sim.chatMessages().empty());
  EXPECT_TRUE(sim.events().empty());
  EXPECT_EQ(sim.chatInputBuffer(), std::string(kChatInputCapacity, '\0'));
  EXPECT_EQ(test::readAt<std::int32_t>(stageOwner, 0x10A98), 0);
  EXPECT_EQ(sim.stageOwnerAddress(), stageOwner);
  sim.runFrame();
  EXPECT_EQ(sim.frameCalls().size(), 1u);
}

TEST(GameReset, ChatInputBufferShowsTheBytesAfterTheText) {
  HostSim sim(HostSimOptions{});
  sim.typeChat(std::string("QWATCH:ON\0rest", 14));
  EXPECT_EQ(sim.chatInputText(), "QWATCH:ON");
  const std::string buffer = sim.chatInputBuffer();
  ASSERT_EQ(buffer.size(), kChatInputCapacity);
  EXPECT_EQ(buffer.substr(0, 15), std::string("QWATCH:ON\0rest\0", 15));
}

}  // namespace
}  // namespace qwsim
