// Status lines as the chat receives them: build-ups on strictly higher readings, timers at new even whole numbers.
#include <cmath>
#include <limits>

#include "hunt.h"

namespace qwtest {
namespace {

using qwsim::MonsterManager;
using qwsim::StatusFields;

// One status effect as the chat is expected to show it: the manager its readings are written to,
// the colour its lines style the name in, and the phrases before a build-up figure and before a
// recovery timer.
struct Effect {
  MonsterManager manager;
  const char* colour;
  const char* buildupPhrase;  // null for the traps
  const char* recoveryPhrase;
};

constexpr Effect kStun{qwsim::managerOfEffect("stun"), "ORANGE", "眩晕", "眩晕恢复"};
constexpr Effect kParalysis{qwsim::managerOfEffect("paralysis"), "YELLOW", "麻痹", "麻痹恢复"};
constexpr Effect kSleep{qwsim::managerOfEffect("sleep"), "BLUE", "睡眠", "睡眠恢复"};
constexpr Effect kPitfall{qwsim::managerOfEffect("pitfall"), "GREEN", nullptr, "落穴恢复"};
constexpr Effect kShock{qwsim::managerOfEffect("shock"), "YELLOW", nullptr, "麻痹陷阱恢复"};
// The order of this array is the order a monster's lines are expected in; stun, paralysis and
// sleep give up to two lines each and the two traps one, eight in all.
const Effect kEffects[] = {kStun, kParalysis, kSleep, kPitfall, kShock};

// For example statusLine("Alpha", "ORANGE", "眩晕", "45/100") is the styled name followed by
// 眩晕(45/100).
std::string statusLine(std::string_view name, std::string_view colour, std::string_view phrase,
                       std::string_view figures) {
  return styled(name, colour) + std::string(phrase) + "(" + std::string(figures) + ")";
}

class StatusHunt : public Hunt {
 protected:
  // A monster named after its identifier (nothing configured for it), tracked and announced.
  qwsim::MonsterHandle tracked(const std::string& identifier) {
    // The one scan frame must give exactly the announcement, so later scans of this monster hold
    // only its status lines.
    qwsim::MonsterHandle monster = spawn(identifier);
    EXPECT_EQ(scanFrame().size(), 1u);
    return monster;
  }
};

TEST_F(StatusHunt, LinesCarryTheNameInTheEffectsColourAndTheWholeFigures) {
  // Not tracked first, so one frame holds the announcement and the status lines; em001_00 is
  // announced as Alpha, and 45.7 shows as 45 and the timer 4.3 as 4.
  qwsim::MonsterHandle alpha = spawn("em001_00");
  alpha.setStatus(MonsterManager::Dizziness, {.buildup = 45.7f, .buildupLimit = 100.0f});
  alpha.setStatus(MonsterManager::Sleep, {.effectTimerLimit = 30.0f, .effectTimer = 4.3f});
  sim->passScanTrigger();
  EXPECT_EQ(frame(),
            (Lines{"发现新的怪物出现:" + styled("Alpha", "ORANGE"), statusLine("Alpha", "ORANGE", "眩晕", "45/100"),
                   statusLine("Alpha", "BLUE", "睡眠恢复", "4/30")}));
}

TEST_F(StatusHunt, AllEightLinesOfOneMonsterComeInTheFixedOrder) {
  qwsim::MonsterHandle alpha = tracked("qa_all");
  for (const Effect& effect : kEffects) {
    // Build-up 12.5 of 300 and timer 2.5 of 60 on every effect: the whole figures 12 and 2 (2 is
    // even) print for each effect that has the line.
    alpha.setStatus(effect.manager,
                    {.effectTimerLimit = 60.0f, .buildup = 12.5f, .buildupLimit = 300.0f, .effectTimer = 2.5f});
  }
  // A second monster placed in the same frame, to show where its announcement and its status line
  // fall.
  spawn("qa_next").setStatus(MonsterManager::Dizziness, {.buildup = 1.0f, .buildupLimit = 2.0f});
  Lines lines = scanFrame();
  Lines expected;
  for (const Effect& effect : kEffects) {
    if (effect.buildupPhrase) expected.push_back(statusLine("qa_all", effect.colour, effect.buildupPhrase, "12/300"));
    expected.push_back(statusLine("qa_all", effect.colour, effect.recoveryPhrase, "2/60"));
  }
  expected.push_back(statusLine("qa_next", "ORANGE", "眩晕", "1/2"));
  // One more than the status lines: qa_next's announcement comes first in the frame, before
  // qa_all's eight lines, and its own status line comes last.
  ASSERT_EQ(lines.size(), expected.size() + 1);
  EXPECT_EQ(lines[0], "发现新的怪物出现:" + styled("qa_next", "ORANGE"));
  EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), expected);
}

// One reading per scan; the figures each scan showed ("" for no line).
struct Sequence {
  // Label for the trace of a failing case.
  const char* what;
  bool buildup;  // false: the effect's timer
  std::vector<float> readings;
  std::vector<std::string> shown;
};

TEST_F(StatusHunt, BuildUpsAndTimersFollowTheirRules) {
  // Traced rules: a build-up prints when its reading is strictly above the highest one shown, so
  // 10.6 after 10.2 prints, but 50 after 50 does not; zero or below resets it. A timer prints when
  // its whole part is even, not zero, and above the last shown, so 8.9 prints 8 and 4.0 after it
  // does not; a run down to 0.0 lets 2.0 print again.
  const Sequence sequences[] = {
      {"floats compared, not whole numbers", true, {10.2f, 10.6f}, {"10", "10"}},
      {"a falling build-up waits for a higher one", true, {50, 30, 40, 45, 50, 51}, {"50", "", "", "", "", "51"}},
      {"zero resets the build-up", true, {50, 0, 5}, {"50", "", "5"}},
      {"a negative reading resets too", true, {50, -1, 0.5f}, {"50", "", "0"}},
      {"a build-up's figure is cut, not rounded", true, {std::nextafter(50.0f, 0.0f), 50.0f}, {"49", "50"}},
      {"a timer just below an even whole number is still the odd one below",
       false,
       {std::nextafter(2.0f, 0.0f), 2.0f, std::nextafter(4.0f, 0.0f), 4.0f},
       {"", "2", "", "4"}},
      {"timers at each new even whole number",
       false,
       {0.5f, 1.9f, 2.1f, 3.0f, 4.0f, 4.9f, 6.2f},
       {"", "", "2", "", "4", "", "6"}},
      {"odd whole numbers are skipped", false, {3.9f, 5.1f, 6.0f}, {"", "", "6"}},
      {"a timer running down from ten",
       false,
       {10.0f, 9.5f, 8.2f, 6.0f, 2.0f, 0.0f, 2.0f},
       {"10", "", "", "", "", "", "2"}},
      {"a timer running down from nine and a half", false, {9.5f, 8.9f, 7.5f, 4.0f}, {"", "8", "", ""}},
  };
  int monster = 0;
  for (const Effect& effect : kEffects) {
    for (const Sequence& sequence : sequences) {
      // Traps have no build-up phrase, so build-up sequences run only on stun, paralysis and
      // sleep.
      if (sequence.buildup && !effect.buildupPhrase) continue;
      SCOPED_TRACE(std::string(effect.recoveryPhrase) + ": " + sequence.what);
      // A new monster for each effect and sequence, so every sequence starts with no readings
      // remembered.
      std::string name = "qa" + std::to_string(++monster);
      qwsim::MonsterHandle handle = tracked(name);
      for (std::size_t i = 0; i < sequence.readings.size(); ++i) {
        float reading = sequence.readings[i];
        StatusFields fields{.effectTimerLimit = 40.0f, .buildupLimit = 150.0f};
        (sequence.buildup ? fields.buildup : fields.effectTimer) = reading;
        handle.setStatus(effect.manager, fields);
        Lines expected;
        // An empty shown string means the scan must give no line at all.
        if (!sequence.shown[i].empty()) {
          expected.push_back(sequence.buildup
                                 ? statusLine(name, effect.colour, effect.buildupPhrase, sequence.shown[i] + "/150")
                                 : statusLine(name, effect.colour, effect.recoveryPhrase, sequence.shown[i] + "/40"));
        }
        EXPECT_EQ(scanFrame(), expected) << "reading " << reading;
      }
    }
  }
}

TEST_F(StatusHunt, HiddenStatusLinesStillMoveTheEntries) {
  qwsim::MonsterHandle alpha = tracked("qa_hidden");
  sim->typeChat("QWATCH:MONSTERSTATE");
  // The frame that hides status lines still reads this build-up of 30 and timer of 4.
  alpha.setStatus(MonsterManager::Dizziness, {.buildup = 30.0f, .buildupLimit = 100.0f, .effectTimer = 4.0f});
  EXPECT_EQ(scanFrame(), (Lines{"QuarrywatchMod | Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>"}));
  sim->typeChat("QWATCH:MONSTERSTATE");
  EXPECT_EQ(scanFrame(), (Lines{"QuarrywatchMod | 状态显示<STYL MOJI_GREEN_DEFAULT>启用</STYL>"}));
  // 31 beats the 30 read while hidden, so it prints; the timer's 4 was read too, so 4.5 prints
  // nothing.
  alpha.setStatus(MonsterManager::Dizziness, {.buildup = 31.0f, .buildupLimit = 100.0f, .effectTimer = 4.5f});
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_hidden", "ORANGE", "眩晕", "31/100")}));
}

TEST_F(StatusHunt, ReportsOffInTheSameFrameSuppressesThatFramesStatusLines) {
  qwsim::MonsterHandle alpha = tracked("qa_off");
  alpha.setStatus(MonsterManager::Sleep, {.buildup = 30.0f, .buildupLimit = 100.0f});
  sim->typeChat("QWATCH:OFF");
  EXPECT_EQ(scanFrame(), (Lines{"QuarrywatchMod | Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>"}));
  // While off, a scan prints nothing at all.
  EXPECT_EQ(scanFrame(), Lines{});
  sim->typeChat("QWATCH:ON");
  // The 30 prints after ON, so the frames while off read nothing, unlike frames with status lines
  // hidden.
  EXPECT_EQ(scanFrame(), (Lines{"QuarrywatchMod | Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>",
                                statusLine("qa_off", "BLUE", "睡眠", "30/100")}));
}

TEST_F(StatusHunt, TimerEntriesOutliveAStageAndBuildUpsDoNot) {
  qwsim::MonsterHandle alpha = tracked("qa_stage");
  alpha.setStatus(MonsterManager::Dizziness,
                  {.effectTimerLimit = 20, .buildup = 50, .buildupLimit = 100, .effectTimer = 6.5f});
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_stage", "ORANGE", "眩晕", "50/100"),
                                statusLine("qa_stage", "ORANGE", "眩晕恢复", "6/20")}));
  // A new stage, then the game creates the monster again, which announces it a second time.
  sim->setStageId(2);
  frame();
  sim->callMonsterCreate(alpha.address(), 0, 0);
  alpha.setStatus(MonsterManager::Dizziness,
                  {.effectTimerLimit = 20, .buildup = 5, .buildupLimit = 100, .effectTimer = 7.5f});
  // A build-up of 5 prints although 50 was shown before the stage, and the timer's 7 is odd, so
  // only the build-up line appears.
  EXPECT_EQ(scanFrame(), (Lines{"发现新的怪物出现:" + styled("qa_stage", "ORANGE"),
                                statusLine("qa_stage", "ORANGE", "眩晕", "5/100")}));
  alpha.setStatus(MonsterManager::Dizziness,
                  {.effectTimerLimit = 20, .buildup = 5, .buildupLimit = 100, .effectTimer = 8.1f});
  // 8 is the next even whole number above the 6 shown before the stage.
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_stage", "ORANGE", "眩晕恢复", "8/20")}));
}

TEST_F(StatusHunt, ReadingsOutsideTheIntegerRangeAreClampedAndNaNDoesNothing) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  qwsim::MonsterHandle alpha = tracked("qa_range");
  alpha.setStatus(MonsterManager::Paralysis,
                  {.effectTimerLimit = -1e20f, .buildup = 3e38f, .buildupLimit = 1e10f, .effectTimer = 5e9f});
  // The timer's whole number clamps to 2147483647, which is odd: no recovery line.
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_range", "YELLOW", "麻痹", "2147483647/2147483647")}));

  // NaN neither resets nor prints: the next line still needs a build-up above 3e38.
  alpha.setStatus(MonsterManager::Paralysis, {.buildup = kNaN, .effectTimer = kNaN});
  EXPECT_EQ(scanFrame(), Lines{});
  // Below the 3e38 still remembered, so no line, although both readings clamp to the same whole
  // number.
  alpha.setStatus(MonsterManager::Paralysis, {.buildup = 1e38f, .buildupLimit = 1.0f});
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setStatus(MonsterManager::Paralysis,
                  {.buildup = std::numeric_limits<float>::infinity(), .buildupLimit = 1.0f, .effectTimer = 2.0f});
  // Infinity is above 3e38, so the clamped figure prints; the timer limit, not set in this call,
  // prints as 0.
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_range", "YELLOW", "麻痹", "2147483647/1"),
                                statusLine("qa_range", "YELLOW", "麻痹恢复", "2/0")}));
}

TEST_F(StatusHunt, AMissingManagerSkipsOnlyItsEffect) {
  qwsim::MonsterHandle alpha = tracked("qa_missing");
  // Each detached manager prints nothing, and the sleep manager still reports.
  alpha.detachManager(MonsterManager::Dizziness);
  alpha.detachManager(MonsterManager::Traphole);
  alpha.setStatus(MonsterManager::Sleep, {.buildup = 7.0f, .buildupLimit = 10.0f});
  EXPECT_EQ(scanFrame(), (Lines{statusLine("qa_missing", "BLUE", "睡眠", "7/10")}));
}

TEST_F(StatusHunt, NamesBeginningWithEmOrGmGetNoStatusLinesButCapitalsDo) {
  spawn("EM1").setStatus(MonsterManager::Sleep, {.buildup = 7.0f, .buildupLimit = 10.0f});
  spawn("em004_00").setStatus(MonsterManager::Sleep, {.buildup = 7.0f, .buildupLimit = 10.0f});  // "gmHidden"
  // Nothing comes from em004_00 in this frame, and EM1 still gets its status line, as the test
  // name states for capitals.
  EXPECT_EQ(scanFrame(),
            (Lines{"发现新的怪物出现:" + styled("EM1", "ORANGE"), statusLine("EM1", "BLUE", "睡眠", "7/10")}));
}

}  // namespace
}  // namespace qwtest
