// Commands decided from the first 20 bytes of the typed line and whether a NUL comes among them.
#include "tracking/chat_commands.h"

#include "game_memory.h"

namespace quarrywatch {
namespace {

const std::string kPrefix = "QuarrywatchMod | ";

using ChatCommands = InTheGame;

TEST_F(ChatCommands, AreDecidedFromTheFirstTwentyBytes) {
  struct Case {
    std::string typed;
    const char* reply;  // null: no reply and the line is left alone
    int reportsEnabled;
  };
  const std::string longest = "QWATCH:MONSTERSTATE";  // 19 bytes
  for (const Case& c : {
           Case{"QWATCH:INFO", "版本:1.1  DLL:Merrow", 1},
           Case{"QWATCH:OFF", "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>", 0},
           Case{"QWATCH:ON", "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>", 1},
           Case{longest, "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>", 1},
           Case{"QWATCH:ONXXXXXXXXXX", "", 1},                 // 19 bytes, no command
           Case{longest + "S", "", 1},                         // 20 bytes: no NUL among the first 20
           Case{longest + "SS", "", 1},                        // 21 bytes
           Case{"QWATCH:OFF" + std::string(300, ' '), "", 1},  // a command's bytes first, then far more
           Case{"QWATCH:", "", 1},                             // the prefix and one more byte
           Case{"QWATCH", nullptr, 1},                         // the prefix only
           Case{"QWATC", nullptr, 1},
           Case{"", nullptr, 1},
           Case{"qWATCH:OFF", nullptr, 1},
           Case{std::string(40, 'Q'), nullptr, 1},
       }) {
    SCOPED_TRACE(c.typed);
    sim.typeChat(c.typed);
    HandleChatCommand(state);
    EXPECT_EQ(newChat(), c.reply ? Lines{kPrefix + c.reply} : Lines{});
    std::string expectedBuffer = c.typed;
    if (c.reply) expectedBuffer.replace(4, 3, "CMD");
    EXPECT_EQ(sim.chatInputText(), expectedBuffer);
    EXPECT_EQ(state.reportsEnabled, c.reportsEnabled);
    HandleChatCommand(state);  // the handled line is never taken again
    EXPECT_EQ(newChat(), Lines{});
  }
  EXPECT_EQ(state.monsterStateEnabled, 0);
}

}  // namespace
}  // namespace quarrywatch
