// The scan-trigger stub the plug-in writes for itself: where it lies, and what running it does.
#include "plugin/scan_stub.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "host/host_abi.h"
#include "platform/platform.h"

namespace quarrywatch {
namespace {

std::uint64_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

QW_HOST_CALL std::uint64_t hostCodeAfterThePoint(std::uint64_t value) { return value * 3 + 1; }

TEST(ScanStub, CodeIsOnAReadExecutePageAndItsDataOnTheReadWritePageAfterIt) {
  const ScanStub* stub = scanStub();
  ASSERT_NE(stub, nullptr);
  EXPECT_EQ(scanStub(), stub) << "a second Load must find the same stub";
  constexpr std::uint64_t kPage = qwsim::platform::kPageSize;
  const std::uint64_t codePage = addressOf(stub->code) & ~(kPage - 1);
  EXPECT_EQ(qwsim::platform::pageAccess(codePage), "r-xp");
  for (const void* data : {static_cast<const void*>(stub->flag), static_cast<const void*>(stub->trampolineSlot)}) {
    EXPECT_EQ(addressOf(data) & ~(kPage - 1), codePage + kPage);
    EXPECT_EQ(qwsim::platform::pageAccess(addressOf(data)), "rw-p");
  }
}

// Run on its own, the stub raises the flag and goes on through the slot, arguments and result untouched.
TEST(ScanStub, RaisesTheFlagAndJumpsOnThroughTheTrampolineSlot) {
  const ScanStub* stub = scanStub();
  ASSERT_NE(stub, nullptr);
  *stub->flag = 0;
  *stub->trampolineSlot = reinterpret_cast<void*>(&hostCodeAfterThePoint);
  using HostFunction = std::uint64_t(QW_HOST_CALL*)(std::uint64_t);
  const auto passThePoint = reinterpret_cast<HostFunction>(stub->code);
  EXPECT_EQ(passThePoint(41), 124u);
  EXPECT_EQ(*stub->flag, 1u);
  EXPECT_EQ(passThePoint(0), 1u);
  EXPECT_EQ(*stub->flag, 1u);
  *stub->flag = 0;
  *stub->trampolineSlot = nullptr;
}

}  // namespace
}  // namespace quarrywatch
