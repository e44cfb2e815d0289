// The real plug-in in the simulated game: start-up, the three hooks, and the game's calls passing through them. The
// game's code is laid out as the layout under test says; "hooked" means that calling a point reaches the plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "code_layout_under_test.h"
#include "scan_expectations.h"
#include "sim_fixture.h"
#include "test_folders.h"

namespace qwsim {
namespace {

constexpr const char* kConfig = R"({"MonsterName":[{"Id":"em001_00","Name":"Rathian"}]})";

HostSimOptions optionsFor(const qwtest::GameFolder& folder) {
  HostSimOptions options;
  options.workingDirectory = folder.root();
  options.pluginPath = QW_PLUGIN_PATH;
  options.codeLayout = qwtest::codeLayoutUnderTest();
  return options;
}

// The chat lines a frame printed.
std::size_t linesOfAFrame(HostSim& sim) {
  const std::size_t before = sim.chatMessages().size();
  sim.runFrame();
  return sim.chatMessages().size() - before;
}

// Whether the frame detour runs: a typed command gets its reply.
bool frameReachesThePlugin(HostSim& sim) {
  sim.typeChat("QWATCH:INFO");
  return linesOfAFrame(sim) == 1;
}

class PluginRun : public ::testing::Test {
 protected:
  void SetUp() override { folder.writeConfig(kConfig); }

  qwtest::GameFolder folder;
};

TEST_F(PluginRun, LoadHooksCreationFrameAndScanTriggerButNotChatPrint) {
  const std::filesystem::path callerDirectory = std::filesystem::current_path();
  HostSim sim(optionsFor(folder));
  ASSERT_TRUE(sim.load());
  EXPECT_TRUE(sim.pluginOpen());
  EXPECT_TRUE(sim.logLines().empty());
  EXPECT_EQ(std::filesystem::current_path(), callerDirectory);

  EXPECT_TRUE(frameReachesThePlugin(sim));
  // A placed monster is announced only after a frame in which the game passed the scan-trigger point, and only
  // because the creation detour recorded it.
  sim.createMonster("em\\em001\\00\\mod\\em001_00").setPosition(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(linesOfAFrame(sim), 0u);
  sim.passScanTrigger();
  EXPECT_EQ(linesOfAFrame(sim), 1u);  // the announcement
  EXPECT_TRUE(sim.codePointIntact(CodePoint::ChatPrint));
  EXPECT_TRUE(sim.faults().empty()) << sim.faults().front();
}

TEST_F(PluginRun, WrongBuildIsRefusedWithOneLineAtLevelThreeAndNoHook) {
  for (const char* build : {"410015", "4100140", "41001", "410014 ", ""}) {
    SCOPED_TRACE(build);
    HostSimOptions options = optionsFor(folder);
    options.gameVersion = build;
    HostSim sim(options);
    EXPECT_FALSE(sim.load());
    EXPECT_EQ(sim.logLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Wrong version"}}));
    EXPECT_FALSE(sim.pluginOpen());
    for (CodePoint point : kCodePoints) EXPECT_TRUE(sim.codePointIntact(point)) << codePointName(point);
    EXPECT_FALSE(frameReachesThePlugin(sim));
  }
  EXPECT_FALSE(platform::isLibraryLoaded(QW_PLUGIN_PATH));
}

TEST_F(PluginRun, ConfigurationIsLookedForBelowTheGameDirectoryNotTheCallers) {
  const qwtest::GameFolder emptyGame;
  // The caller's directory has a configuration; the game's does not.
  const qwtest::WorkingDirectory caller(folder.root());
  HostSim sim(optionsFor(emptyGame));
  EXPECT_FALSE(sim.load());
  EXPECT_EQ(sim.logLines(), (std::vector<LoaderLogLine>{{3, "Quarrywatch : Config file not found"}}));
  EXPECT_EQ(std::filesystem::current_path(), folder.root());
}

TEST_F(PluginRun, CreationDetourHandsArgumentsAndResultThroughUnchanged) {
  HostSim sim(optionsFor(folder));
  ASSERT_TRUE(sim.load());
  const std::vector<CreateCall> calls = {
      {0x10, 0, 0}, {0xFFFFFFFFFFFFFFF8u, -1, -2}, {0x7FFF12345678u, -2147483647 - 1, 2147483647}};
  for (const CreateCall& call : calls) {
    EXPECT_EQ(sim.callMonsterCreate(call.monster, call.second, call.third),
              monsterCreateResult(call.monster, call.second, call.third));
  }
  EXPECT_EQ(sim.createCalls(), calls);
  MonsterHandle monster = sim.createMonster("em\\em001\\00\\mod\\em001_00", 3, 4);
  EXPECT_EQ(monster.creationResult(), monsterCreateResult(monster.address(), 3, 4));
  EXPECT_EQ(sim.createCalls().back(), (CreateCall{monster.address(), 3, 4}));
  EXPECT_TRUE(sim.faults().empty()) << sim.faults().front();
}

TEST_F(PluginRun, FrameDetourHandsArgumentsAndResultThroughUnchanged) {
  HostSim sim(optionsFor(folder));
  ASSERT_TRUE(sim.load());
  const std::vector<FrameCall> calls = {{0, 0}, {0xABCDEF0123456789u, -1}, {1, 2147483647}};
  for (const FrameCall& call : calls) {
    EXPECT_EQ(sim.runFrame(call.address, call.value), frameUpdateResult(call.address, call.value));
  }
  EXPECT_EQ(sim.frameCalls(), calls);
  EXPECT_TRUE(sim.faults().empty()) << sim.faults().front();
}

TEST_F(PluginRun, ScanTriggerDetourChangesNoRegisterFlagOrVectorLane) {
  HostSim sim(optionsFor(folder));
  ASSERT_TRUE(sim.load());
  sim.createMonster("em\\em001\\00\\mod\\em001_00").setPosition(1.0f, 2.0f, 3.0f);
  sim.runFrame();
  ASSERT_TRUE(sim.chatMessages().empty()) << "the monitor looked at monsters without a scan";

  test::expectOnlyThePointsOwnEffect(sim.passScanTrigger());
  // Passing again while the scan is still pending changes nothing either.
  test::expectOnlyThePointsOwnEffect(sim.passScanTrigger());
  // The detour did run on the way: the next frame scans and announces the placed monster.
  sim.runFrame();
  EXPECT_FALSE(sim.chatMessages().empty());
}

TEST_F(PluginRun, ChatLinesOfAFrameReachTheGameBeforeThatFramesOwnCode) {
  HostSim sim(optionsFor(folder));
  ASSERT_TRUE(sim.load());
  sim.typeChat("QWATCH:INFO");
  sim.runFrame();
  ASSERT_EQ(sim.events(), (std::vector<HostEvent>{{HostEventKind::ChatMessage, 0}, {HostEventKind::HostFrame, 0}}));
  const ChatMessage& reply = sim.chatMessages().front();
  EXPECT_EQ(reply.chatObject, sim.chatOutputObjectAddress());
  EXPECT_EQ(reply.floatArgument, -1.0f);
  EXPECT_EQ(reply.intArgument, -1);
  EXPECT_FALSE(reply.boolArgument);
}

TEST_F(PluginRun, NextSimulatorLoadsAFreshCopyOfThePlugin) {
  {
    HostSim first(optionsFor(folder));
    ASSERT_TRUE(first.load());
    EXPECT_TRUE(platform::isLibraryLoaded(QW_PLUGIN_PATH));
    first.createMonster("em\\em001\\00\\mod\\em001_00");
    first.runFrame();
  }
  EXPECT_FALSE(platform::isLibraryLoaded(QW_PLUGIN_PATH));

  HostSim second(optionsFor(folder));
  for (CodePoint point : kCodePoints) EXPECT_TRUE(second.codePointIntact(point)) << codePointName(point);
  EXPECT_FALSE(frameReachesThePlugin(second));
  ASSERT_TRUE(second.load());
  EXPECT_TRUE(frameReachesThePlugin(second));
  EXPECT_EQ(second.runFrame(5, 6), frameUpdateResult(5, 6));
  EXPECT_EQ(second.frameCalls().back(), (FrameCall{5, 6}));
  test::expectOnlyThePointsOwnEffect(second.passScanTrigger());
  EXPECT_TRUE(second.faults().empty()) << second.faults().front();
}

}  // namespace
}  // namespace qwsim
