// Installing the hooks in this process: without memory for the scan stub nothing is hooked, and the log says why.
#include "plugin/hook_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "code_layout_under_test.h"
#include "game/host_sim.h"
#include "loader_control.h"

namespace quarrywatch {
namespace {

TEST(HookTable, WithoutMemoryForTheScanStubNoHookIsMadeAndTheLogSaysWhy) {
  qwsim::HostSimOptions options;
  options.codeLayout = qwtest::codeLayoutUnderTest();
  qwsim::HostSim game(options);

  SessionHooks hooks;
  EXPECT_FALSE(installHooks(nullptr, hooks));
  EXPECT_EQ(qwsim::loaderLogLines(),
            (std::vector<qwsim::LoaderLogLine>{
                {3, "Quarrywatch : Hook failed: ScanTriggerDetour got no memory for its code"}}));
  for (qwsim::CodePoint point : qwsim::kCodePoints) {
    EXPECT_TRUE(game.codePointIntact(point)) << qwsim::codePointName(point);
  }
  EXPECT_EQ(game.runFrame(1, 2), qwsim::frameUpdateResult(1, 2));
  EXPECT_FALSE(hooks.monsterCreate.hasTrampoline());
  EXPECT_FALSE(hooks.frameUpdate.hasTrampoline());
}

}  // namespace
}  // namespace quarrywatch
