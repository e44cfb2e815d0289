// The scan-trigger path on its own: the game code after the point sees exactly the registers the driver loaded,
// changed only by the point's own instruction.
#include <gtest/gtest.h>

#include <set>

#include "memory/fixed_memory.h"
#include "scan_expectations.h"
#include "sim_fixture.h"

namespace qwsim {
namespace {

class ScanPathLayout : public test::EachLayout {};

TEST(ScanPath, LoadedValuesAreDistinctAndSetFlagsBothWays) {
  const RegisterSnapshot values = scanPassValues();
  std::set<std::uint64_t> gprs;
  for (std::size_t i = 0; i < kGprCount; ++i) {
    if (i != Rsp) gprs.insert(values.gpr[i]);
  }
  EXPECT_EQ(gprs.size(), kGprCount - 1);
  std::set<std::uint8_t> bytes;
  for (const auto& lane : values.xmm) bytes.insert(lane.begin(), lane.end());
  EXPECT_EQ(bytes.size(), 256u);
  // Some testable flags set and some clear, so a flag flipped either way shows.
  EXPECT_NE(values.flags & kTestableFlags, 0u);
  EXPECT_NE(values.flags & kTestableFlags, kTestableFlags);
}

TEST_P(ScanPathLayout, CodeAfterThePointSeesEveryRegisterAsLoadedSaveThePointsOwnLoad) {
  HostSim sim(test::optionsWith(GetParam()));
  test::expectOnlyThePointsOwnEffect(sim.passScanTrigger());
}

// The expectation itself: only rsp (and in the compiled layout rax) differ from the registers before the point.
TEST_P(ScanPathLayout, ThePointChangesRaxOnlyInTheCompiledLayout) {
  HostSim sim(test::optionsWith(GetParam()));
  const ScanPass pass = sim.passScanTrigger();
  for (std::size_t i = 0; i < kGprCount; ++i) {
    if (i == Rsp) {
      EXPECT_EQ(pass.expected.gpr[i], pass.before.gpr[i] - 8);
    } else if (i == Rax && GetParam() == CodeLayout::Compiled) {
      EXPECT_EQ(pass.expected.gpr[i], sim.chatInputObjectAddress());
      EXPECT_NE(pass.expected.gpr[i], pass.before.gpr[i]);
    } else {
      EXPECT_EQ(pass.expected.gpr[i], pass.before.gpr[i]) << kGprNames[i];
    }
  }
  EXPECT_EQ(pass.expected.flags, pass.before.flags);
  EXPECT_EQ(pass.expected.xmm, pass.before.xmm);
}

INSTANTIATE_TEST_SUITE_P(ScanPath, ScanPathLayout, ::testing::Values(CodeLayout::Stubs, CodeLayout::Compiled),
                         test::layoutTestName);

}  // namespace
}  // namespace qwsim
