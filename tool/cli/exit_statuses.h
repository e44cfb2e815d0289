// The exit statuses of quarrywatch-sim with their meanings, command by command: the one table the commands return
// from and every help text and read-me line that lists them is made from (or compared with, by a test).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace qwtool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitSetupFailed = 1;  // run: the simulated game could not be set up
inline constexpr int kExitWarnings = 1;     // check, doctor: the plug-in would start, with something to look at
inline constexpr int kExitBadInput = 2;     // a malformed scenario, a mistake on the command line
inline constexpr int kExitStops = 2;        // check, doctor: something stops the plug-in
inline constexpr int kExitRefused = 3;      // run: Load returned false
// The tool itself failed (out of memory, say): nothing it printed is a verdict, whatever the command.
inline constexpr int kExitInternalFailure = 4;

struct ExitStatusMeaning {
  int status;
  std::string_view meaning;
};

// A command's statuses in the order its help lists them, and what stands between two of them (meanings that hold
// commas are parted by semicolons).
struct ExitStatusList {
  std::vector<ExitStatusMeaning> statuses;
  std::string_view separator;
};

const ExitStatusList& exitStatuses(Command command);

// "Exit status: 0 ..., 1 ...": the sentence that lists a command's statuses, as the helps and read-mes show it.
std::string exitStatusSentence(Command command);

}  // namespace qwtool
