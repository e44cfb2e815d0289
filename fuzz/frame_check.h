// One frame of the game, checked against every invariant afterwards. A broken one aborts with its name:
//   chat-print arguments  every line goes to the chat output object with -1.0, -1 and false;
//   UTF-8                 every line is valid UTF-8 (a host name that is not stays the host's matter);
//   command reply         the frame's first line is the reply the command table gives, and only then;
//   line shape            every other line is a new-monster, health or status line of a created monster;
//   em/gm name            no line names a monster whose name begins with em or gm;
//   switches              no report line while reports are off, no status line while status lines are off,
//                         and the plug-in's switches are the ones the commands set;
//   line order            the reply, then new-monster lines, then reports;
//   chat input            the chat buffer changed at bytes 4-6 only, to CMD, and only when a reply came;
//   health threshold      within a stage a threshold only falls, by one step per health line;
//   host code             the game's own code behind the hooks read what it would have read without them.
#pragma once

#include <vector>

#include "command_model.h"
#include "game/host_sim.h"

namespace qwfuzz {

// Runs one frame. `switches` follows the commands typed so far; `monsters` are all the game created.
void runCheckedFrame(qwsim::HostSim& sim, Switches& switches, const std::vector<qwsim::MonsterHandle>& monsters);

}  // namespace qwfuzz
