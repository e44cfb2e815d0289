// The game's four code points: where they sit, what they are called, and the code laid around one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace qwsim {

enum class CodePoint { MonsterCreate, FrameUpdate, ScanTrigger, ChatPrint };

inline constexpr std::array<CodePoint, 4> kCodePoints = {CodePoint::MonsterCreate, CodePoint::FrameUpdate,
                                                         CodePoint::ScanTrigger, CodePoint::ChatPrint};

std::uint64_t codePointAddress(CodePoint point);
const char* codePointName(CodePoint point);

// Machine code laid around a point: `start` is where `bytes` begin, at or before the point.
struct LaidCode {
  std::uint64_t start;
  std::vector<std::uint8_t> bytes;
};

}  // namespace qwsim
