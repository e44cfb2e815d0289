// The commands of quarrywatch-sim, each answering with the tool's exit status.
#pragma once

#include <ostream>

#include "cli/arguments.h"
#include "cli/exit_statuses.h"

namespace qwtool {

// Replays the scenario: the loader's view of Load, then each frame's chat; with an HTML file, the page as well.
int runScenario(const CommandLine& line, std::ostream& out, std::ostream& err);

// Reports on a plug-in folder; exitStatuses(Command::Check) says what the status means.
int checkFolder(const CommandLine& line, std::ostream& out, std::ostream& err);

// Reports on a game folder's installation of the plug-in; exitStatuses(Command::Doctor) says what the status means.
int doctorFolder(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace qwtool
