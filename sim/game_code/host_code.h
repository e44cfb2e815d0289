// The simulator's own game code behind the code points, and the record of how it was called.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host_abi.h"

namespace qwsim {

struct CreateCall {
  std::uint64_t monster;
  std::int32_t second;
  std::int32_t third;

  friend bool operator==(const CreateCall&, const CreateCall&) = default;
};

struct FrameCall {
  std::uint64_t address;
  std::int32_t value;

  friend bool operator==(const FrameCall&, const FrameCall&) = default;
};

// One call of the chat-print function: the message's bytes and the four other arguments as received.
struct ChatMessage {
  std::uint64_t chatObject;
  std::string text;
  float floatArgument;
  std::int32_t intArgument;
  bool boolArgument;
};

enum class HostEventKind { ChatMessage, HostFrame };

// One entry of the ordered event log; `index` points into the chat messages or the frame calls.
struct HostEvent {
  HostEventKind kind;
  std::size_t index;

  friend bool operator==(const HostEvent&, const HostEvent&) = default;
};

struct HostRecord {
  std::vector<CreateCall> createCalls;
  std::vector<FrameCall> frameCalls;
  std::vector<ChatMessage> chatMessages;
  std::vector<HostEvent> events;
  // What the game's compiled code read wrongly, one line each (a relocated instruction that missed its global).
  std::vector<std::string> faults;
};

// Process-wide, like the code points that fill it.
HostRecord& hostRecord();

// What the game's functions return: derived from every argument, so a changed argument or result shows.
std::uint64_t monsterCreateResult(std::uint64_t monster, std::int32_t second, std::int32_t third);
std::uint64_t frameUpdateResult(std::uint64_t address, std::int32_t value);

QW_HOST_CALL std::uint64_t hostMonsterCreateCode(std::uint64_t monster, std::int32_t second, std::int32_t third);
QW_HOST_CALL std::uint64_t hostFrameUpdateCode(std::uint64_t address, std::int32_t value);
// Behind the compiled layout's function starts: the same, after checking the global the compiled code read on
// the way (its RIP-relative load) against what the game keeps there.
QW_HOST_CALL std::uint64_t hostMonsterCreateCheckedCode(std::uint64_t monster, std::int32_t second, std::int32_t third,
                                                        std::uint64_t globalRead);
QW_HOST_CALL std::uint64_t hostFrameUpdateCheckedCode(std::uint64_t address, std::int32_t value,
                                                      std::uint64_t globalRead);
QW_HOST_CALL void hostChatPrintCode(std::uint64_t chatObject, const char* text, float floatArgument,
                                    std::int32_t intArgument, bool boolArgument);

}  // namespace qwsim
