// The check of a pass of the scan-trigger point: no register, flag or vector lane changed beyond what the point's
// own instruction does, and that instruction did its work.
#pragma once

#include <gtest/gtest.h>

#include "game/host_sim.h"

namespace qwsim::test {

// The registers were loaded as asked, and the code after the point finds exactly what the simulator expects: those
// before it, with rsp 8 lower (the call that reached the point) and, in the compiled layout, rax holding the global
// that the point's RIP-relative load reads.
inline void expectOnlyThePointsOwnEffect(const ScanPass& pass) {
  for (std::size_t i = 0; i < kGprCount; ++i) {
    if (i != Rsp) {
      EXPECT_EQ(pass.before.gpr[i], pass.loaded.gpr[i]) << kGprNames[i] << " was not loaded";
    }
    EXPECT_EQ(pass.after.gpr[i], pass.expected.gpr[i]) << kGprNames[i] << " is not as expected";
  }
  EXPECT_EQ(pass.before.flags & kTestableFlags, pass.loaded.flags & kTestableFlags) << "flags were not loaded";
  EXPECT_EQ(pass.after.flags, pass.expected.flags) << "flags changed";
  for (std::size_t lane = 0; lane < pass.before.xmm.size(); ++lane) {
    EXPECT_EQ(pass.before.xmm[lane], pass.loaded.xmm[lane]) << "xmm" << lane << " was not loaded";
    EXPECT_EQ(pass.after.xmm[lane], pass.expected.xmm[lane]) << "xmm" << lane << " changed";
  }
}

}  // namespace qwsim::test
