// Chat commands typed into the game's chat: replies, switches, and the handled line defused in the host's buffer.
#include "hunt.h"

namespace qwtest {
namespace {

// The text every reply begins with, before the reply itself.
const std::string kPrefix = "QuarrywatchMod | ";

TEST_F(Hunt, CommandsReplyOnceAndDefuseTheTypedLine) {
  // A typed line, the reply expected after the prefix, and the text left in the host's chat input
  // buffer once the frame has handled it.
  struct Case {
    const char* typed;
    const char* reply;  // null: no reply
    const char* bufferAfter;
  };
  for (const Case& c : {
           // The cases share one game and run in order, so OFF twice, then ON, acts on the state
           // left by the cases before it; each line that begins with the seven bytes "QWATCH:" or
           // "QWATCHX" has those seven replaced by "QWATCMD", and the rest of the line is kept.
           Case{"QWATCH:INFO", "版本:1.1  DLL:Merrow", "QWATCMDINFO"},
           Case{"QWATCH:OFF", "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>", "QWATCMDOFF"},
           Case{"QWATCH:OFF", "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>", "QWATCMDOFF"},
           Case{"QWATCH:ON", "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>", "QWATCMDON"},
           Case{"QWATCH:on", "", "QWATCMDon"},
           Case{"QWATCH:ON ", "", "QWATCMDON "},
           Case{"QWATCHX", "", "QWATCMD"},
           Case{"QWATCH", nullptr, "QWATCH"},
           Case{"qwatch:INFO", nullptr, "qwatch:INFO"},
           Case{"hello there, QWATCH:INFO and a much longer line", nullptr,
                "hello there, QWATCH:INFO and a much longer line"},
       }) {
    SCOPED_TRACE(c.typed);
    sim->typeChat(c.typed);
    Lines expected;
    // An empty reply still prints a line holding only the prefix; a null reply prints nothing.
    if (c.reply) expected.push_back(kPrefix + c.reply);
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(sim->chatInputText(), c.bufferAfter);
    // A second frame with no new typing prints nothing, so the defused buffer is not read as the
    // command again.
    EXPECT_EQ(frame(), Lines{});  // the same line is never taken twice
  }
}

TEST_F(Hunt, MonsterStateTogglesAndAnswersWithTheStateItSwitchesTo) {
  // Each command flips the state and answers with the state it switched to, so three commands
  // leave it switched off.
  const Lines replies = {"Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>", "状态显示<STYL MOJI_GREEN_DEFAULT>启用</STYL>",
                         "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>"};
  for (const std::string& reply : replies) {
    sim->typeChat("QWATCH:MONSTERSTATE");
    EXPECT_EQ(frame(), (Lines{kPrefix + reply}));
  }
  // Left off: status lines are composed but not shown.
  qwsim::MonsterHandle alpha = spawn("em001_00");
  // A sleep build-up of 7 of 10 is set, yet the scan shows only the announcement.
  alpha.setStatus(qwsim::MonsterManager::Sleep, {.buildup = 7.0f, .buildupLimit = 10.0f});
  EXPECT_EQ(scanFrame(), (Lines{"发现新的怪物出现:" + styled("Alpha", "ORANGE")}));
}

TEST_F(Hunt, RepliesComeBeforeTheFramesHostCode) {
  sim->typeChat("QWATCH:INFO");
  std::size_t firstEvent = sim->events().size();
  frame();
  // The frame must add exactly two events: the reply's chat message first, then the frame's own
  // host code.
  ASSERT_EQ(sim->events().size(), firstEvent + 2);
  EXPECT_EQ(sim->events()[firstEvent].kind, qwsim::HostEventKind::ChatMessage);
  EXPECT_EQ(sim->events()[firstEvent + 1].kind, qwsim::HostEventKind::HostFrame);
}

TEST_F(Hunt, ChatPrintGetsTheChatObjectAndFixedArguments) {
  sim->typeChat("QWATCH:INFO");
  frame();
  ASSERT_FALSE(sim->chatMessages().empty());
  const qwsim::ChatMessage& message = sim->chatMessages().back();
  // The reply goes to the host's chat output object with the fixed arguments -1.0, -1 and false.
  EXPECT_EQ(message.chatObject, sim->chatOutputObjectAddress());
  EXPECT_EQ(message.floatArgument, -1.0f);
  EXPECT_EQ(message.intArgument, -1);
  EXPECT_FALSE(message.boolArgument);
}

}  // namespace
}  // namespace qwtest
