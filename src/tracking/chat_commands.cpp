// Chat commands: matched on the whole typed line, answered in the chat, then the line is defused.
#include "chat_commands.h"

#include <string>
#include <string_view>

#include "chat/chat_print.h"
#include "host/host_interface.h"
#include "tracking/tracking_tables.h"

namespace quarrywatch {
namespace {

constexpr std::string_view kCommandPrefix = "QWATCH";
constexpr std::string_view kReplyPrefix = "QuarrywatchMod | ";

constexpr std::string_view kInfoReply = "版本:1.1  DLL:Merrow";
constexpr std::string_view kReportsOffReply = "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>";
constexpr std::string_view kReportsOnReply = "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>";
constexpr std::string_view kStatusOffReply = "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>";
constexpr std::string_view kStatusOnReply = "状态显示<STYL MOJI_GREEN_DEFAULT>启用</STYL>";

// The reply's tail for a command, applying its effect; empty for prefixed text that is no command.
std::string_view runCommand(std::string_view text) {
  if (text == "QWATCH:INFO") return kInfoReply;
  if (text == "QWATCH:OFF") {
    reportsEnabled = 0;
    return kReportsOffReply;
  }
  if (text == "QWATCH:ON") {
    reportsEnabled = 1;
    return kReportsOnReply;
  }
  if (text == "QWATCH:MONSTERSTATE") {
    bool wasEnabled = monsterStateEnabled != 0;
    monsterStateEnabled = wasEnabled ? 0 : 1;
    return wasEnabled ? kStatusOffReply : kStatusOnReply;
  }
  return {};
}

}  // namespace

void HandleChatCommand() {
  std::string text = host::chatInputText();
  if (text.size() <= kCommandPrefix.size() || !text.starts_with(kCommandPrefix)) return;
  std::string reply(kReplyPrefix);
  reply.append(runCommand(text));
  ChatPrint(std::move(reply));
  // "QWATCMD..." no longer carries the prefix, so the line is not taken again next frame.
  host::overwriteChatInputText(4, "CMD");
}

}  // namespace quarrywatch
