// The invariants of a frame, each a function of what was seen before and after it.
#include "frame_check.h"

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "chat_lines.h"
#include "game_names.h"
#include "plugin_state.h"
#include "utf8.h"
#include "violation.h"

namespace qwfuzz {
namespace {

// A monster as the checks see it after the frame: a line is matched against the lines built from
// its name and readings.
struct Candidate {
  std::string name;  // from the text of its path record
  const qwsim::SimMonster* monster;
  bool announceable;  // placed, and its path record field set
};

// The values are ordered, so a line whose kind is lower than the previous line's kind breaks the
// order; Reply is only the starting value.
enum class LineKind { Reply = 0, NewMonster = 1, Report = 2 };

std::vector<Candidate> candidatesOf(const std::vector<qwsim::MonsterHandle>& monsters) {
  std::vector<Candidate> candidates;
  for (const qwsim::MonsterHandle& handle : monsters) {
    const qwsim::SimMonster& monster = handle.objects();
    const float* at = monster.object.position;
    // A monster counts as unplaced only when all three coordinates compare equal to zero, which
    // -0.0 also does.
    const bool placed = !(at[0] == 0.0f && at[1] == 0.0f && at[2] == 0.0f);
    candidates.push_back({displayNameOf(monster), &monster, placed && monster.object.pathRecord != 0});
  }
  return candidates;
}

std::string lineDetail(const std::string& line) { return "line: \"" + escaped(line) + "\""; }

// The float argument is compared by its bits, so only an exact -1.0 passes; a NaN or another value
// fails.
void checkArguments(const qwsim::ChatMessage& message, const qwsim::HostSim& sim) {
  if (message.chatObject != sim.chatOutputObjectAddress() ||
      std::bit_cast<std::uint32_t>(message.floatArgument) != std::bit_cast<std::uint32_t>(-1.0f) ||
      message.intArgument != -1 || message.boolArgument) {
    violation("chat-print arguments", lineDetail(message.text));
  }
}

// A host name that is not UTF-8 is shown as the host gave it; everything around it must be UTF-8. The name is
// taken out only where it stands as styled text, since its bytes may also occur inside a phrase's characters.
void checkUtf8(const std::string& line, const std::vector<Candidate>& candidates) {
  // A valid line passes straight away; the candidates are only consulted for lines that are not
  // valid UTF-8.
  if (isValidUtf8(line)) return;
  for (const Candidate& candidate : candidates) {
    // Only a non-empty name that is not itself UTF-8 can account for the invalid bytes.
    if (candidate.name.empty() || isValidUtf8(candidate.name)) continue;
    constexpr std::string_view kBefore = "_DEFAULT>";
    const std::string styledName = std::string(kBefore) + candidate.name + "< / STYL > ";
    std::string rest = line;
    for (std::size_t at = rest.find(styledName); at != std::string::npos; at = rest.find(styledName, at)) {
      // Only the name bytes are erased and the markup is kept; the search goes on from the same
      // place in the now shorter text.
      rest.erase(at + kBefore.size(), candidate.name.size());
    }
    // Each candidate's name is taken out on its own; if removing any single name leaves valid
    // UTF-8, the line passes.
    if (isValidUtf8(rest)) return;
  }
  violation("UTF-8", lineDetail(line));
}

void checkName(std::string_view name, const std::string& line) {
  if (name.starts_with("em") || name.starts_with("gm")) violation("em/gm name", lineDetail(line));
}

// How many health lines each name got in the frame, for the threshold check.
using HealthLines = std::map<std::string, int>;

// Only an announceable candidate can match, and the first one whose built line equals the text is
// used, so several monsters with the same name are all fine.
void checkNewMonsterLine(const std::string& line, const std::vector<Candidate>& candidates) {
  for (const Candidate& candidate : candidates) {
    if (candidate.announceable && line == newMonsterLine(candidate.name)) {
      checkName(candidate.name, line);
      return;
    }
  }
  violation("line shape", "no placed monster has this new-monster line; " + lineDetail(line));
}

void checkReportLine(const std::string& line, const std::vector<Candidate>& candidates, const Switches& switches,
                     HealthLines& healthLines) {
  for (const Candidate& candidate : candidates) {
    const qwsim::HealthManager& health = candidate.monster->health;
    // healthLine gives nullopt when no threshold could let a line through, and nullopt never
    // equals a line, so such a monster is skipped here.
    if (healthLine(candidate.name, health.maxHealth, health.currentHealth) == line) {
      checkName(candidate.name, line);
      if (!switches.reports) violation("switches", "a health line while reports are off; " + lineDetail(line));
      // Counts are kept by name, so health lines of two monsters with the same name add up in one
      // entry.
      ++healthLines[candidate.name];
      return;
    }
  }
  // Status lines are tried only once no health line has matched, so a text that both could give
  // counts as a health line.
  for (const Candidate& candidate : candidates) {
    for (const std::string& status : statusLines(candidate.name, *candidate.monster)) {
      if (status != line) continue;
      checkName(candidate.name, line);
      if (!switches.reports || !switches.monsterState) {
        violation("switches", "a status line while reports or status lines are off; " + lineDetail(line));
      }
      return;
    }
  }
  violation("line shape", "no monster's readings give this line; " + lineDetail(line));
}

// The frame's lines are the messages from firstMessage on; the returned counts feed
// checkThresholds.
HealthLines checkLines(const qwsim::HostSim& sim, std::size_t firstMessage, const CommandOutcome& command,
                       const Switches& switches, const std::vector<Candidate>& candidates) {
  const std::vector<qwsim::ChatMessage>& messages = sim.chatMessages();
  HealthLines healthLines;
  // Starting at Reply lets the frame's first non-reply line be of either kind.
  LineKind previous = LineKind::Reply;
  for (std::size_t i = firstMessage; i < messages.size(); ++i) {
    const std::string& line = messages[i].text;
    checkArguments(messages[i], sim);
    checkUtf8(line, candidates);
    // Only the first line of the frame can stand as the reply, and only when the command table
    // gives one; it is exempt from the order and shape checks.
    if (i == firstMessage && command.reply) {
      if (line != *command.reply) {
        violation("command reply", "expected \"" + escaped(*command.reply) + "\"; " + lineDetail(line));
      }
      continue;
    }
    // Any line not starting with the new-monster phrase is treated as a report, so a stray reply
    // is also checked for its shape as a report.
    const LineKind kind = line.starts_with(kNewMonsterPhrase) ? LineKind::NewMonster : LineKind::Report;
    if (line.starts_with(kReplyPrefix)) violation("command reply", "a reply nobody asked for; " + lineDetail(line));
    // A report followed by a new-monster line (2 then 1) breaks the order.
    if (kind < previous) violation("line order", lineDetail(line));
    previous = kind;
    if (kind == LineKind::NewMonster) {
      checkNewMonsterLine(line, candidates);
    } else {
      checkReportLine(line, candidates, switches, healthLines);
    }
  }
  // An expected reply with no message at all in the frame is a fault as well.
  if (command.reply && messages.size() == firstMessage) {
    violation("command reply", "no reply; expected \"" + escaped(*command.reply) + "\"");
  }
  return healthLines;
}

void checkChatInput(const std::string& before, const std::string& after, const CommandOutcome& command) {
  // Only positions present in both buffers are listed; a difference in length shows up with no
  // positions listed.
  if (after == command.bufferAfter) return;
  std::string changed;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] != after[i]) changed += " " + std::to_string(i);
  }
  // c_str() shows the buffer only up to its first NUL.
  violation("chat input", "bytes changed at:" + changed + "; buffer before: \"" + escaped(before.c_str()) + "\"" +
                              (command.reply ? " (a command)" : " (no command)"));
}

// Lowered by exactly one step (0.1 as a float) per health line. A new entry starts at 0.9 when a monster is
// registered, or at 0.0 when a health report names a monster under a name nothing was registered with.
void checkThresholds(const PluginView& before, const PluginView& after, const HealthLines& healthLines) {
  // After a stage change every entry is checked as a new one, and entries may disappear.
  const bool sameStage = before.lastStageId == after.lastStageId;
  // The step is applied by repeated float subtraction and compared by bits, so the rounding of
  // each step counts: two lines from 0.9f must give exactly (0.9f - 0.1f) - 0.1f.
  const auto stepped = [](float start, int steps) {
    for (int i = 0; i < steps; ++i) start = start - 0.1f;
    return std::bit_cast<std::uint32_t>(start);
  };
  for (const auto& [name, threshold] : after.healthThresholds) {
    auto lines = healthLines.find(name);
    const int steps = lines == healthLines.end() ? 0 : lines->second;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(threshold);
    auto earlier = before.healthThresholds.find(name);
    // A name that was known in the same stage must reach exactly its earlier value lowered by its
    // health lines in this frame.
    if (sameStage && earlier != before.healthThresholds.end()) {
      if (bits != stepped(earlier->second, steps)) {
        violation("health threshold", "\"" + escaped(name) + "\" went from " + std::to_string(earlier->second) +
                                          " to " + std::to_string(threshold) + " with " + std::to_string(steps) +
                                          " health lines");
      }
    } else if (bits != stepped(0.9f, steps) && bits != stepped(0.0f, steps)) {
      // A new entry must be 0.9 or 0.0 lowered by its health lines: one line gives 0.9f - 0.1f or
      // 0.0f - 0.1f.
      violation("health threshold", "new \"" + escaped(name) + "\" is " + std::to_string(threshold) + " after " +
                                        std::to_string(steps) + " health lines");
    }
  }
  // Within a stage, every threshold that existed before the frame must still exist after it.
  if (!sameStage) return;
  for (const auto& [name, threshold] : before.healthThresholds) {
    if (!after.healthThresholds.contains(name)) {
      violation("health threshold", "\"" + escaped(name) + "\" vanished within a stage");
    }
  }
}

}  // namespace

// The state before the frame is captured first, then the expected command outcome, then the frame
// runs, and all checks follow.
void runCheckedFrame(qwsim::HostSim& sim, Switches& switches, const std::vector<qwsim::MonsterHandle>& monsters) {
  const std::size_t firstMessage = sim.chatMessages().size();
  const std::string bufferBefore = sim.chatInputBuffer();
  const PluginView pluginBefore = viewPlugin();
  // The command's effect is applied to switches before the frame, so report lines of this same
  // frame are judged by the switches after the command.
  const CommandOutcome command = expectCommand(bufferBefore, switches);

  sim.runFrame();

  // Candidates are built after the frame, so lines are matched against the readings the frame left
  // behind.
  const std::vector<Candidate> candidates = candidatesOf(monsters);
  const HealthLines healthLines = checkLines(sim, firstMessage, command, switches, candidates);
  checkChatInput(bufferBefore, sim.chatInputBuffer(), command);
  if (!sim.faults().empty()) violation("host code", sim.faults().front());
  const PluginView pluginAfter = viewPlugin();
  // The model's switches, already updated by this frame's command, must equal the plug-in's own.
  if (pluginAfter.switches != switches) violation("switches", "the plug-in's switches differ from the commands'");
  checkThresholds(pluginBefore, pluginAfter, healthLines);
}

}  // namespace qwfuzz
