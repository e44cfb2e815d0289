// What the hook engine's tests share: jump stubs laid in test pages, host-like functions, the fixture.
#pragma once

#include <MinHook.h>
#include <gtest/gtest.h>
#include <xbyak/xbyak.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "test_pages.h"

// Failure messages name the status.
inline void PrintTo(MH_STATUS status, std::ostream* out) { *out << MH_StatusToString(status); }

namespace qw::test {

inline constexpr std::size_t kStubSize = 14;
inline constexpr std::size_t kDestinationOffset = 6;

using IntFunction = int (*)(int);

inline std::uint64_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

inline void* codeAddress(IntFunction function) { return reinterpret_cast<void*>(function); }

inline IntFunction asFunction(const void* code) {
  return reinterpret_cast<IntFunction>(reinterpret_cast<std::uintptr_t>(code));
}

// The bytes Xbyak writes for `write`, at most 64 of them, into a buffer that is only read.
inline std::vector<unsigned char> assembled(const std::function<void(Xbyak::CodeGenerator&)>& write) {
  std::array<std::uint8_t, 64> buffer{};
  Xbyak::CodeGenerator code(buffer.size(), buffer.data());
  write(code);
  return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(code.getSize())};
}

inline std::vector<unsigned char> stubBytes(std::uint64_t destination) {
  return assembled([destination](Xbyak::CodeGenerator& code) {
    code.jmp(code.qword[code.rip]);
    code.dq(destination);
  });
}

// Writes a stub jumping to `destination` at `at` (writable memory); returns the stub's address.
inline void* placeStub(unsigned char* at, std::uint64_t destination) {
  const auto bytes = stubBytes(destination);
  std::memcpy(at, bytes.data(), bytes.size());
  return at;
}

inline void* placeStub(unsigned char* at, IntFunction destination) {
  return placeStub(at, addressOf(codeAddress(destination)));
}

inline std::uint64_t stubDestination(const void* stub) {
  std::uint64_t destination = 0;
  std::memcpy(&destination, static_cast<const unsigned char*>(stub) + kDestinationOffset, sizeof destination);
  return destination;
}

inline std::vector<unsigned char> snapshot(const TestPages& pages) {
  return {pages.bytes(), pages.bytes() + pages.size()};
}

// Names each instance of a table-driven test after its case's `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& instance) const {
    return instance.param.name;
  }
};

// Every test starts with an initialised engine and leaves it reset: MH_Uninitialize switches off and forgets
// every hook, as MinHook's does.
class HookEngineTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(MH_Initialize(), MH_OK); }
  void TearDown() override { EXPECT_EQ(MH_Uninitialize(), MH_OK); }
};

}  // namespace qw::test
