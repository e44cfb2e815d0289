// The scan-trigger path on its own: the game code after the point sees exactly the registers the driver loaded.
#include <gtest/gtest.h>

#include <set>

#include "scan_expectations.h"
#include "sim_fixture.h"

namespace qwsim {
namespace {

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

TEST(ScanPath, CodeAfterThePointSeesEveryRegisterAsLoaded) {
  HostSim sim(HostSimOptions{});
  const ScanPass pass = sim.passScanTrigger();
  test::expectEveryRegisterKept(pass);
}

}  // namespace
}  // namespace qwsim
