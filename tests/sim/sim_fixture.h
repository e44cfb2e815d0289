// What the simulator's tests share: simulators in either layout of the game's code, and raw reads of game memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "game/host_sim.h"

namespace qwsim::test {

// Reads a field the way the plug-in would: from a raw address plus the game's offset.
template <class T>
T readAt(std::uint64_t address, std::uint64_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address + offset)), sizeof value);
  return value;
}

inline HostSimOptions optionsWith(CodeLayout layout) {
  HostSimOptions options;
  options.codeLayout = layout;
  return options;
}

// The simulator's own behaviour holds in both layouts, whichever engine the build has.
class EachLayout : public ::testing::TestWithParam<CodeLayout> {};

inline std::string layoutTestName(const ::testing::TestParamInfo<CodeLayout>& info) {
  return info.param == CodeLayout::Stubs ? "Stubs" : "Compiled";
}

}  // namespace qwsim::test
