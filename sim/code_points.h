// The game's four code points: jump stubs at fixed addresses whose destination a hook engine may rewrite.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qwsim {

enum class CodePoint { MonsterCreate, FrameUpdate, ScanTrigger, ChatPrint };

inline constexpr std::array<CodePoint, 4> kCodePoints = {CodePoint::MonsterCreate, CodePoint::FrameUpdate,
                                                         CodePoint::ScanTrigger, CodePoint::ChatPrint};

// `FF 25 00 00 00 00` (jmp through the next 8 bytes), then the 64-bit little-endian destination.
inline constexpr std::size_t kStubSize = 14;
inline constexpr std::size_t kStubDestinationOffset = 6;

std::uint64_t codePointAddress(CodePoint point);
const char* codePointName(CodePoint point);
// The simulator's own code the stub leads to when nothing has hooked it.
std::uint64_t ownDestination(CodePoint point);

// Writes a whole stub leading to `destination`; the page is read+execute again afterwards.
void writeStub(CodePoint point, std::uint64_t destination);
std::uint64_t stubDestination(CodePoint point);
// Whether the stub's first six bytes are still the indirect jump.
bool stubIsJump(CodePoint point);

}  // namespace qwsim
