// The simulator's game functions: they record their arguments and answer with values derived from them.
#include "game_code/host_code.h"

#include <sstream>

#include "game_code/compiled_code.h"
#include "memory/fixed_memory.h"

namespace qwsim {

// A function-local static, so the record is made on first use and shared by every caller in the
// process; nothing here clears it.
HostRecord& hostRecord() {
  static HostRecord record;
  return record;
}

namespace {

// Goes through uint32_t so that a negative value fills only the low 32 bits instead of being
// sign-extended: -1 becomes 0xFFFFFFFF, not all ones.
std::uint64_t asBits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

std::string hex(std::uint64_t value) {
  std::ostringstream text;
  text << "0x" << std::hex << value;
  return text.str();
}

// Compares the value the compiled code passed on with what the global at
// kFunctionStartLoadedGlobal holds right now; a mismatch only adds a fault line, and the caller
// still goes on with the call.
void checkGlobalRead(const char* function, std::uint64_t globalRead) {
  const std::uint64_t held = readFixedU64(kFunctionStartLoadedGlobal);
  if (globalRead == held) return;
  hostRecord().faults.push_back(std::string(function) + " read " + hex(globalRead) + " from the global at " +
                                hex(kFunctionStartLoadedGlobal) + ", which holds " + hex(held));
}

}  // namespace

// Each argument lands in its own place, with second in the upper 32 bits and third in the lower:
// for monster 0, second 1 and third 2 the result is 0x100000002 ^ 0xC0FFEE0000000001 =
// 0xC0FFEE0100000003.
std::uint64_t monsterCreateResult(std::uint64_t monster, std::int32_t second, std::int32_t third) {
  return (monster * 0x9E3779B97F4A7C15u) ^ (asBits(second) << 32) ^ asBits(third) ^ 0xC0FFEE0000000001u;
}

// The value is shifted by 17, so its 32 bits cover bits 17 to 48 and overlap the multiplied
// address rather than replace it.
std::uint64_t frameUpdateResult(std::uint64_t address, std::int32_t value) {
  return (address * 0xBF58476D1CE4E5B9u) ^ (asBits(value) << 17) ^ 0xF4A3E00000000002u;
}

QW_HOST_CALL std::uint64_t hostMonsterCreateCode(std::uint64_t monster, std::int32_t second, std::int32_t third) {
  hostRecord().createCalls.push_back({monster, second, third});
  return monsterCreateResult(monster, second, third);
}

QW_HOST_CALL std::uint64_t hostFrameUpdateCode(std::uint64_t address, std::int32_t value) {
  HostRecord& record = hostRecord();
  // The index is the frame list's size before the push, so it names the entry appended next; the
  // events thus interleave frame calls and chat messages in call order, while create calls get no
  // event.
  record.events.push_back({HostEventKind::HostFrame, record.frameCalls.size()});
  record.frameCalls.push_back({address, value});
  return frameUpdateResult(address, value);
}

QW_HOST_CALL std::uint64_t hostMonsterCreateCheckedCode(std::uint64_t monster, std::int32_t second, std::int32_t third,
                                                        std::uint64_t globalRead) {
  // The check comes first, so a wrong read is recorded even though the call then proceeds exactly
  // like an unchecked one.
  checkGlobalRead("hostMonsterCreate", globalRead);
  return hostMonsterCreateCode(monster, second, third);
}

QW_HOST_CALL std::uint64_t hostFrameUpdateCheckedCode(std::uint64_t address, std::int32_t value,
                                                      std::uint64_t globalRead) {
  checkGlobalRead("hostFrameUpdate", globalRead);
  return hostFrameUpdateCode(address, value);
}

QW_HOST_CALL void hostChatPrintCode(std::uint64_t chatObject, const char* text, float floatArgument,
                                    std::int32_t intArgument, bool boolArgument) {
  HostRecord& record = hostRecord();
  record.events.push_back({HostEventKind::ChatMessage, record.chatMessages.size()});
  // The text is copied into a std::string up to its terminating NUL, so the caller's buffer need
  // not outlive the call.
  record.chatMessages.push_back({chatObject, text, floatArgument, intArgument, boolArgument});
}

}  // namespace qwsim
