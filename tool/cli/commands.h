// The commands of quarrywatch-sim, each answering with the tool's exit status.
#pragma once

#include <ostream>

#include "cli/arguments.h"
#include "cli/exit_statuses.h"

namespace qwtool {

// Replays the scenario: the loader's view of Load, then each frame's chat; with an HTML file, the page as well.
int runScenario(const CommandLine& line, std::ostream& out, std::ostream& err);

// Reports on a plug-in folder: 0 clean, 1 warnings, 2 the plug-in would refuse to start.
int checkFolder(const CommandLine& line, std::ostream& out, std::ostream& err);

// Reports on a game folder's installation of the plug-in: 0 nothing stops it, 1 warnings, 2 something stops it.
int doctorFolder(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace qwtool
