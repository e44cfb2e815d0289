// The monitor on a fresh session: the scan flag it is pointed at, and names read through fixed buffers.
#include "tracking/monitor.h"

#include "game_memory.h"

namespace quarrywatch {
namespace {

class Monitor : public InTheGame {
 protected:
  void SetUp() override {
    session.names.append({"em001_00", "Alpha"});
    sim.setStageId(1);
    MonitorFrame(session);
  }

  qwsim::MonsterHandle spawn(const std::string& path) {
    qwsim::MonsterHandle monster = sim.createMonster(path);  // no hook: the test puts it in the registry itself
    state.monsterRegistry.push_back(monster.address());
    monster.setPosition(1.0f, 1.0f, 1.0f);
    monster.setHealth(100.0f, 100.0f);
    return monster;
  }

  Lines scanFrame() {
    scanFlag = 1;
    MonitorFrame(session);
    EXPECT_EQ(scanFlag, 0);
    return newChat();
  }
};

const std::string kNew = "发现新的怪物出现:";

std::string announced(const std::string& name) { return kNew + " <STYL MOJI_ORANGE_DEFAULT>" + name + "< / STYL > "; }

TEST_F(Monitor, ScansOnlyWhenTheFlagItPointsAtIsRaised) {
  spawn("enemy\\em001_00");
  MonitorFrame(session);
  EXPECT_EQ(newChat(), Lines{});
  EXPECT_EQ(scanFrame(), Lines{announced("Alpha")});

  // Without a flag to read, no scan is ever pending.
  spawn("enemy\\qa_other");
  state.scanPending = nullptr;
  MonitorFrame(session);
  EXPECT_EQ(newChat(), Lines{});
  EXPECT_EQ(state.monsterRegistry.size(), 1u);
}

TEST_F(Monitor, NamesAPathOfEveryLengthAlikeAroundTheFixedBuffer) {
  for (std::size_t length : {PathText::kCapacity - 2, PathText::kCapacity - 1, PathText::kCapacity,
                             PathText::kCapacity + 1, std::size_t{500}}) {
    SCOPED_TRACE(length);
    std::string identifier = "qa" + std::to_string(length) + "_";
    std::string path = std::string(length - identifier.size() - 1, 'd') + "\\" + identifier;
    ASSERT_EQ(path.size(), length);
    qwsim::MonsterHandle monster = spawn(path);
    monster.setCurrentHealth(50.0f);
    Lines lines = scanFrame();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), announced(identifier));
    // Renamed in place: the reports follow the new bytes at once.
    monster.setIdentifierPath(path.substr(0, path.size() - identifier.size()) + "em001_00");
    monster.setStatus(qwsim::MonsterManager::Sleep, {.buildup = 1.0f, .buildupLimit = 2.0f});
    Lines renamed = scanFrame();
    ASSERT_FALSE(renamed.empty());
    EXPECT_EQ(renamed.back(), " <STYL MOJI_BLUE_DEFAULT>Alpha< / STYL > 睡眠(1/2)");
    sim.setStageId(static_cast<std::int32_t>(length) + 10);  // the sleep build-up of Alpha starts again
    MonitorFrame(session);
  }
}

TEST_F(Monitor, ANameTableThatChangesRenamesTheReportsOfUnchangedPaths) {
  qwsim::MonsterHandle monster = spawn("enemy\\qa_plain");
  EXPECT_EQ(scanFrame(), Lines{announced("qa_plain")});
  session.names.append({"qa_plain", "Plain"});
  monster.setStatus(qwsim::MonsterManager::Sleep, {.buildup = 1.0f, .buildupLimit = 2.0f});
  EXPECT_EQ(scanFrame(), Lines{" <STYL MOJI_BLUE_DEFAULT>Plain< / STYL > 睡眠(1/2)"});
}

}  // namespace
}  // namespace quarrywatch
