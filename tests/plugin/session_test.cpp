// A new session put in place of the loaded plug-in's: the hooks still lead to the host's code, and the detours and
// a later Load work on the new session. The plug-in is linked into this program, so it makes one game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "code_layout_under_test.h"
#include "game/host_sim.h"
#include "plugin/load.h"
#include "test_folders.h"
#include "tracking/plugin_session.h"

namespace quarrywatch {
namespace {

TEST(PluginSession, ANewSessionTakesOverTheHooksAndIsTheOneLoadAndTheDetoursUse) {
  qwtest::GameFolder folder;
  folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})");
  qwsim::HostSimOptions options;
  options.workingDirectory = folder.root();
  options.codeLayout = qwtest::codeLayoutUnderTest();
  options.linkedLoad = &Load;
  qwsim::HostSim game(options);
  ASSERT_TRUE(game.load());
  game.setStageId(1);

  replaceSession(std::make_unique<PluginSession>());
  EXPECT_TRUE(session().hooks.monsterCreate.hasTrampoline());
  EXPECT_TRUE(session().hooks.frameUpdate.hasTrampoline());
  // The detours reach the host's own code and record into the new session, which takes in the stage first.
  EXPECT_EQ(game.runFrame(3, 4), qwsim::frameUpdateResult(3, 4));
  EXPECT_EQ(session().tracking.lastStageId, 1);
  qwsim::MonsterHandle monster = game.createMonster("enemy\\em001_00", 5, -6);
  EXPECT_EQ(monster.creationResult(), qwsim::monsterCreateResult(monster.address(), 5, -6));
  EXPECT_EQ(session().tracking.monsterRegistry, std::vector<host::Address>{monster.address()});
  game.typeChat("QWATCH:OFF");
  EXPECT_EQ(game.runFrame(7, 8), qwsim::frameUpdateResult(7, 8));
  EXPECT_EQ(session().tracking.reportsEnabled, 0);
  ASSERT_EQ(game.chatMessages().size(), 1u);

  // Load again: the names go into the new session, the scan flag is pointed at again, and the hooks stay.
  ASSERT_TRUE(game.load());
  EXPECT_EQ(session().names.entries().size(), 1u);
  monster.setPosition(1.0f, 2.0f, 3.0f);
  game.passScanTrigger();
  EXPECT_EQ(game.runFrame(9, 10), qwsim::frameUpdateResult(9, 10));
  ASSERT_EQ(game.chatMessages().size(), 2u);
  EXPECT_EQ(game.chatMessages()[1].text, "发现新的怪物出现: <STYL MOJI_ORANGE_DEFAULT>Alpha< / STYL > ");
  EXPECT_TRUE(game.faults().empty());
}

}  // namespace
}  // namespace quarrywatch
