// The check that passing the scan-trigger point changed no register, flag or vector lane.
#pragma once

#include <gtest/gtest.h>

#include "host_sim.h"

namespace qwsim::test {

// The registers arrive after the point exactly as they were just before it; only rsp is 8 lower, by the call
// that reached the point.
inline void expectEveryRegisterKept(const ScanPass& pass) {
  for (std::size_t i = 0; i < kGprCount; ++i) {
    if (i == Rsp) continue;
    EXPECT_EQ(pass.before.gpr[i], pass.loaded.gpr[i]) << kGprNames[i] << " was not loaded";
    EXPECT_EQ(pass.after.gpr[i], pass.before.gpr[i]) << kGprNames[i] << " changed";
  }
  EXPECT_EQ(pass.after.gpr[Rsp], pass.before.gpr[Rsp] - 8) << "the stack pointer moved";
  EXPECT_EQ(pass.before.flags & kTestableFlags, pass.loaded.flags & kTestableFlags) << "flags were not loaded";
  EXPECT_EQ(pass.after.flags, pass.before.flags) << "flags changed";
  for (std::size_t lane = 0; lane < pass.before.xmm.size(); ++lane) {
    EXPECT_EQ(pass.before.xmm[lane], pass.loaded.xmm[lane]) << "xmm" << lane << " was not loaded";
    EXPECT_EQ(pass.after.xmm[lane], pass.before.xmm[lane]) << "xmm" << lane << " changed";
  }
}

}  // namespace qwsim::test
