// Health lines as the chat receives them: tenths, colour bands, the cut percentage, the bar, and the catch-up.
#include <cmath>
#include <limits>

#include "hunt.h"

namespace qwtest {
namespace {

class HealthHunt : public Hunt {
 protected:
  // Alpha, tracked and announced, at full health.
  qwsim::MonsterHandle tracked(float maxHealth = 1000.0f) {
    qwsim::MonsterHandle monster = spawn("em001_00", maxHealth);
    EXPECT_EQ(scanFrame().size(), 1u);
    return monster;
  }
};

TEST_F(HealthHunt, FirstLineShowsBandPercentageAndBar) {
  struct Case {
    float max, current;
    const char* colour;
    const char* percent;
    int pairs;
  };
  std::int32_t stage = 100;
  for (const Case& c : {
           Case{10000, 4321, "YELLOW", "43.2%", 4},
           Case{10000, 8500, "GREEN", "85.0%", 8},
           Case{1000, 600, "GREEN", "60.0%", 6},
           Case{1000, 400, "YELLOW", "40.0%", 4},
           Case{1000, 200, "ORANGE", "20.0%", 2},
           Case{1000, 100, "RED", "10.0%", 1},
           Case{3, 2, "GREEN", "66.6%", 6},
           Case{10000, 999, "DARKRED", "9.99%", 1},
           Case{10000, 543, "DARKRED", "5.43%", 1},
           Case{1000, 5, "DARKRED", "0.50%", 1},
           Case{1000, 899, "GREEN", "89.9%", 8},
           Case{100, 19, "RED", "19.0%", 1},
       }) {
    SCOPED_TRACE(c.percent);
    qwsim::MonsterHandle alpha = tracked(c.max);
    alpha.setCurrentHealth(c.current);
    EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", c.colour, c.percent, c.pairs)}));
    sim->setStageId(++stage);  // a new stage for the next case
    frame();
  }
}

// Each band's lower boundary keeps the band; the float just below it takes the band under it.
TEST_F(HealthHunt, EachColourBandHoldsItsBoundaryAndLosesTheFloatBelowIt) {
  struct Case {
    float current;
    const char* colour;
    const char* percent;
    int pairs;
  };
  std::int32_t stage = 100;
  for (const Case& c : {
           Case{600.0f, "GREEN", "60.0%", 6},
           Case{std::nextafter(600.0f, 0.0f), "YELLOW", "59.9%", 5},
           Case{400.0f, "YELLOW", "40.0%", 4},
           Case{std::nextafter(400.0f, 0.0f), "ORANGE", "39.9%", 3},
           Case{200.0f, "ORANGE", "20.0%", 2},
           Case{std::nextafter(200.0f, 0.0f), "RED", "19.9%", 1},
           Case{100.0f, "RED", "10.0%", 1},
           Case{std::nextafter(100.0f, 0.0f), "DARKRED", "9.99%", 1},
       }) {
    SCOPED_TRACE(c.current);
    qwsim::MonsterHandle alpha = tracked(1000.0f);
    alpha.setCurrentHealth(c.current);
    EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", c.colour, c.percent, c.pairs)}));
    sim->setStageId(++stage);
    frame();
  }
}

// The thresholds go down by a float tenth from 0.9: a ratio equal to one says nothing, the float below it says a line.
// With a maximum of one the ratio is the reading itself.
TEST_F(HealthHunt, EachTenthsThresholdHoldsItsOwnRatioAndGivesWayJustBelowIt) {
  struct Case {
    float threshold;
    const char* colour;
    const char* percent;
    int pairs;
  };
  qwsim::MonsterHandle alpha = tracked(1.0f);
  for (const Case& c : {
           Case{0.899999976f, "GREEN", "89.9%", 8},
           Case{0.799999952f, "GREEN", "79.9%", 7},
           Case{0.699999928f, "GREEN", "69.9%", 6},
           Case{0.599999905f, "YELLOW", "59.9%", 5},
           Case{0.499999911f, "YELLOW", "49.9%", 4},
           Case{0.399999917f, "ORANGE", "39.9%", 3},
           Case{0.299999923f, "ORANGE", "29.9%", 2},
           Case{0.199999928f, "RED", "19.9%", 1},
           Case{0.099999927f, "DARKRED", "9.99%", 1},
       }) {
    SCOPED_TRACE(c.threshold);
    alpha.setCurrentHealth(c.threshold);
    EXPECT_EQ(scanFrame(), Lines{});
    alpha.setCurrentHealth(std::nextafter(c.threshold, 0.0f));
    EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", c.colour, c.percent, c.pairs)}));
  }
}

TEST_F(HealthHunt, OneLinePerTenthWithThresholdsJustBelowEachTenth) {
  qwsim::MonsterHandle alpha = tracked();
  alpha.setCurrentHealth(850.0f);
  EXPECT_EQ(scanFrame().size(), 1u);
  alpha.setCurrentHealth(800.0f);  // the threshold is now 0.79999995, so exactly 0.8 is not below it
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setCurrentHealth(799.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "GREEN", "79.9%", 7)}));
  alpha.setCurrentHealth(900.0f);  // healing gives nothing
  EXPECT_EQ(scanFrame(), Lines{});
}

TEST_F(HealthHunt, CatchesUpOneLinePerScanAfterAFallAcrossSeveralTenths) {
  qwsim::MonsterHandle alpha = tracked();
  alpha.setCurrentHealth(550.0f);
  for (int scan = 0; scan < 4; ++scan) EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "YELLOW", "55.0%", 5)}));
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setCurrentHealth(499.0f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "YELLOW", "49.9%", 4)}));
}

TEST_F(HealthHunt, ZeroHealthSaysNothingAndNegativeHealthRepeatsUntilTheThresholdPassesIt) {
  qwsim::MonsterHandle alpha = tracked(100.0f);
  alpha.setCurrentHealth(0.0f);
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setCurrentHealth(-0.0f);
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.setCurrentHealth(-5.0f);
  for (int scan = 0; scan < 10; ++scan) EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "DARKRED", "-5.0%", 1)}));
  EXPECT_EQ(scanFrame(), Lines{});
}

TEST_F(HealthHunt, ReadingsThatGiveNoRatioSayNothingAndMoveNoThreshold) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  qwsim::MonsterHandle alpha = tracked();
  struct Case {
    float max, current;
  };
  for (const Case& c : {Case{0, 0}, Case{0, 500}, Case{1000, kNaN}, Case{kNaN, 500}, Case{1000, -kInf},
                        Case{1e-45f, -1e30f}, Case{kInf, kInf}}) {
    alpha.setHealth(c.max, c.current);
    EXPECT_EQ(scanFrame(), Lines{}) << c.max << " " << c.current;
  }
  alpha.detachManager(qwsim::MonsterManager::Health);
  EXPECT_EQ(scanFrame(), Lines{});
  alpha.attachManager(qwsim::MonsterManager::Health);
  alpha.setHealth(1000.0f, 850.0f);  // still the first threshold
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "GREEN", "85.0%", 8)}));
}

// The percentage overflows to minus infinity and the bar's tenths leave the integer range: defined text still.
TEST_F(HealthHunt, HugeNegativeRatiosStillPrintDefinedText) {
  qwsim::MonsterHandle alpha = tracked(1.0f);
  alpha.setCurrentHealth(-3e38f);
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "DARKRED", "-inf%", 1)}));
}

TEST_F(HealthHunt, ReportsOffMovesNoThresholdAndCatchesUpWhenOn) {
  qwsim::MonsterHandle alpha = tracked();
  sim->typeChat("QWATCH:OFF");
  alpha.setCurrentHealth(750.0f);
  EXPECT_EQ(scanFrame().size(), 1u);  // the command's reply only
  EXPECT_EQ(scanFrame(), Lines{});
  sim->typeChat("QWATCH:ON");
  Lines lines = scanFrame();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], healthLine("Alpha", "GREEN", "75.0%", 7));
  EXPECT_EQ(scanFrame(), (Lines{healthLine("Alpha", "GREEN", "75.0%", 7)}));
  EXPECT_EQ(scanFrame(), Lines{});
}

}  // namespace
}  // namespace qwtest
