// The command table: typed text, the switch state it applies in, the reply's tail and the effect.
#include "command_model.h"

#include <array>

namespace qwfuzz {
namespace {

// What a matched command does to the switches; None leaves them as they are.
enum class Effect { None, ReportsOff, ReportsOn, MonsterStateOff, MonsterStateOn };
// Which monsterState a row applies in; the two MONSTERSTATE rows share their typed text, so the
// current state picks one and that row flips it.
enum class When { Always, MonsterStateOn, MonsterStateOff };

struct Command {
  std::string_view typed;
  When when;
  std::string_view replyTail;
  Effect effect;
};

// The loop below takes the first row that matches both the text and the state, so the row order
// decides which reply is given.
constexpr std::array<Command, 5> kCommands{{
    {"QWATCH:INFO", When::Always, "版本:1.1  DLL:Merrow", Effect::None},
    {"QWATCH:OFF", When::Always, "Mod <STYL MOJI_RED_DEFAULT>关闭</STYL>", Effect::ReportsOff},
    {"QWATCH:ON", When::Always, "Mod <STYL MOJI_GREEN_DEFAULT>启用</STYL>", Effect::ReportsOn},
    {"QWATCH:MONSTERSTATE", When::MonsterStateOn, "Mod <STYL MOJI_RED_DEFAULT>禁用</STYL>", Effect::MonsterStateOff},
    {"QWATCH:MONSTERSTATE", When::MonsterStateOff, "状态显示<STYL MOJI_GREEN_DEFAULT>启用</STYL>",
     Effect::MonsterStateOn},
}};

// Always rows match in any state; a MonsterStateOn row matches only while monsterState is true, a
// MonsterStateOff row only while it is false.
bool applies(When when, const Switches& switches) {
  return when == When::Always || (when == When::MonsterStateOn) == switches.monsterState;
}

void apply(Effect effect, Switches& switches) {
  switch (effect) {
    case Effect::None:
      break;
    case Effect::ReportsOff:
      switches.reports = false;
      break;
    case Effect::ReportsOn:
      switches.reports = true;
      break;
    case Effect::MonsterStateOff:
      switches.monsterState = false;
      break;
    case Effect::MonsterStateOn:
      switches.monsterState = true;
      break;
  }
}

}  // namespace

CommandOutcome expectCommand(const std::string& buffer, Switches& switches) {
  // Only the text before the first NUL is matched; any bytes after it stay as they are in
  // bufferAfter.
  const std::string_view text(buffer.c_str());  // the host's text ends at the first NUL
  CommandOutcome outcome{std::nullopt, buffer};
  // Exactly "QWATCH" (six characters) gets no reply and an unchanged buffer; a longer text always
  // reaches the replace of positions 4 to 6.
  if (text.size() <= 6 || !text.starts_with("QWATCH")) return outcome;
  std::string reply(kReplyPrefix);
  for (const Command& command : kCommands) {
    // Text that starts with QWATCH but matches no row still gets a reply, just kReplyPrefix, and
    // the switches stay the same.
    if (command.typed == text && applies(command.when, switches)) {
      reply += command.replyTail;
      apply(command.effect, switches);
      break;
    }
  }
  outcome.reply = reply;
  // Positions 4 to 6 of the whole buffer become CMD: "QWATCH:ON" turns into "QWATCMDON".
  outcome.bufferAfter.replace(4, 3, "CMD");
  return outcome;
}

}  // namespace qwfuzz
