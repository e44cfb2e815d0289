// Chat commands: matched on the whole typed line, answered in the chat, then the line is defused.
#include "chat_commands.h"

#include <array>
#include <string>
#include <string_view>

#include "chat/chat_print.h"
#include "host/host_interface.h"

namespace quarrywatch {
namespace {

constexpr std::string_view kReplyPrefix = "QuarrywatchMod | ";

constexpr std::string_view kInfoReply = "版本:1.1  DLL:Merrow";
constexpr std::string_view kReportsOffReply = "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>";
constexpr std::string_view kReportsOnReply = "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>";
constexpr std::string_view kStatusOffReply = "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>";
constexpr std::string_view kStatusOnReply = "状态显示<STYL MOJI_GREEN_DEFAULT>启用</STYL>";

// The longest command has 19 bytes: its first 20 bytes, NUL included, tell whether a text is one. A text with
// no NUL among them is longer than every command, which is all that matters about the rest.
constexpr std::size_t kCommandBytes = 20;
static_assert(std::string_view("QWATCH:MONSTERSTATE").size() + 1 == kCommandBytes);

// The reply's tail for a command, applying its effect; empty for prefixed text that is no command.
std::string_view runCommand(std::string_view text, TrackingState& state) {
  if (text == "QWATCH:INFO") return kInfoReply;
  if (text == "QWATCH:OFF") {
    state.reportsEnabled = 0;
    return kReportsOffReply;
  }
  if (text == "QWATCH:ON") {
    state.reportsEnabled = 1;
    return kReportsOnReply;
  }
  if (text == "QWATCH:MONSTERSTATE") {
    bool wasEnabled = state.monsterStateEnabled != 0;
    state.monsterStateEnabled = wasEnabled ? 0 : 1;
    return wasEnabled ? kStatusOffReply : kStatusOnReply;
  }
  return {};
}

bool isPrefixedText(std::string_view head) {
  return head.size() > kCommandPrefix.size() && head.starts_with(kCommandPrefix);
}

}  // namespace

void HandleChatCommand(TrackingState& state) {
  std::array<char, kCommandBytes> head;
  std::size_t size = host::readChatInputText(head);
  if (!isPrefixedText(std::string_view(head.data(), size))) return;
  // Twenty bytes without a NUL are longer than every command and match none.
  std::string_view tail = runCommand(std::string_view(head.data(), size), state);

  std::string reply;
  reply.reserve(kReplyPrefix.size() + tail.size());
  reply.append(kReplyPrefix).append(tail);
  ChatPrint(std::move(reply));
  // "QWATCMD..." no longer carries the prefix, so the line is not taken again next frame.
  host::overwriteChatInputText(4, "CMD");
}

}  // namespace quarrywatch
