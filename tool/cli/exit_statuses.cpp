// The table of exit statuses and the sentence made from it.
#include "cli/exit_statuses.h"

namespace qwtool {
namespace {

// The meaning of kExitInternalFailure, shared by all three commands' tables.
constexpr std::string_view kToolFailed =
    "the tool itself failed (out of memory, say), and what it printed is no verdict";

}  // namespace

// The tables are function-local statics, built on the first call and kept for the program's life,
// so the references handed out stay valid; check's list uses semicolons because several of its
// meanings hold commas.
const ExitStatusList& exitStatuses(Command command) {
  static const ExitStatusList run{{{kExitDone, "played"},
                                   {kExitRefused, "the plug-in refused to start"},
                                   {kExitBadInput, "a malformed scenario or a mistake on the command line"},
                                   {kExitSetupFailed, "the simulated game could not be set up"},
                                   {kExitInternalFailure, kToolFailed}},
                                  ", "};
  static const ExitStatusList check{
      {{kExitDone, "nothing to report"},
       {kExitWarnings,
        "the plug-in would start, with warnings (entries, members or phrases never used, traps the player would see) "
        "or with a language file none of whose phrases is used"},
       {kExitStops, "the plug-in would refuse to start (or a mistake on the command line)"},
       {kExitInternalFailure, kToolFailed}},
      "; "};
  static const ExitStatusList doctor{{{kExitDone, "nothing stops the plug-in"},
                                      {kExitWarnings, "warnings or errors the plug-in starts with"},
                                      {kExitStops, "something stops it (or a mistake on the command line)"},
                                      {kExitInternalFailure, kToolFailed}},
                                     ", "};
  switch (command) {
    case Command::Check:
      return check;
    case Command::Doctor:
      return doctor;
    // Run breaks out to the return below, which hands back run's table.
    case Command::Run:
      break;
  }
  return run;
}

// For doctor, for example: "Exit status: 0 nothing stops the plug-in, 1 warnings or errors the
// plug-in starts with, 2 ..., 4 ...", with the separator between entries and a full stop at the
// end.
std::string exitStatusSentence(Command command) {
  const ExitStatusList& list = exitStatuses(command);
  std::string sentence = "Exit status: ";
  for (std::size_t i = 0; i < list.statuses.size(); ++i) {
    if (i > 0) sentence += list.separator;
    sentence += std::to_string(list.statuses[i].status) + " " + std::string(list.statuses[i].meaning);
  }
  return sentence + ".";
}

}  // namespace qwtool
