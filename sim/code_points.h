// The game's four code points at their fixed addresses, laid out as jump stubs or as compiled code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qwsim {

enum class CodePoint { MonsterCreate, FrameUpdate, ScanTrigger, ChatPrint };

inline constexpr std::array<CodePoint, 4> kCodePoints = {CodePoint::MonsterCreate, CodePoint::FrameUpdate,
                                                         CodePoint::ScanTrigger, CodePoint::ChatPrint};

// How the game's code points are laid out: 14-byte jump stubs, or compiled code as an optimising x64 compiler
// lays a function (register saves, stack adjustment, RIP-relative operands in the bytes a hook overwrites).
enum class CodeLayout { Stubs, Compiled };

// The game's own code is compiled code, which only MinHook (the Windows builds' engine) hooks; the Linux builds'
// engine hooks jump stubs.
#if defined(_WIN32)
inline constexpr CodeLayout kDefaultCodeLayout = CodeLayout::Compiled;
#else
inline constexpr CodeLayout kDefaultCodeLayout = CodeLayout::Stubs;
#endif

const char* codeLayoutName(CodeLayout layout);

// A jump stub: jmp [rip+0] through the 64-bit destination that follows it.
inline constexpr std::size_t kStubSize = 14;
inline constexpr std::size_t kStubDestinationOffset = 6;

std::uint64_t codePointAddress(CodePoint point);
const char* codePointName(CodePoint point);
// The simulator's own game function that the code at the point leads to.
std::uint64_t ownDestination(CodePoint point, CodeLayout layout);

// The code the layout puts around a point: `start` is where `bytes` begin, at or before the point.
struct LaidCode {
  std::uint64_t start;
  std::vector<std::uint8_t> bytes;
};
LaidCode laidCode(CodePoint point, CodeLayout layout);

// Fills the point's page with traps and lays the layout's code there; the page is read+execute afterwards.
void layCodePoint(CodePoint point, CodeLayout layout);
// Whether the bytes around the point are still exactly those the layout laid there.
bool codePointIntact(CodePoint point, CodeLayout layout);

// Jump stubs only: writes a whole stub leading to `destination` (the page is read+execute again afterwards), and
// reads a stub's destination back.
void writeStub(CodePoint point, std::uint64_t destination);
std::uint64_t stubDestination(CodePoint point);

}  // namespace qwsim
