// What a frame's command handling should do with the chat buffer: a small table of the commands, apart from the
// plug-in's own code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qwfuzz {

inline constexpr std::string_view kReplyPrefix = "QuarrywatchMod | ";

struct Switches {
  bool reports = true;
  bool monsterState = true;

  friend bool operator==(const Switches&, const Switches&) = default;
};

struct CommandOutcome {
  std::optional<std::string> reply;
  std::string bufferAfter;
};

// The reply and the buffer after one frame, given the whole chat buffer before it; applies the command's effect
// to the switches.
CommandOutcome expectCommand(const std::string& buffer, Switches& switches);

}  // namespace qwfuzz
