// The exit statuses of quarrywatch-sim, shared by the command line and the commands.
#pragma once

namespace qwtool {

inline constexpr int kExitDone = 0;
inline constexpr int kExitSetupFailed = 1;  // run: the simulated game could not be set up
inline constexpr int kExitBadInput = 2;     // a malformed scenario, a mistake on the command line
inline constexpr int kExitRefused = 3;      // run: Load returned false
// The tool itself failed (out of memory, say): nothing it printed is a verdict, whatever the command.
inline constexpr int kExitInternalFailure = 4;

}  // namespace qwtool
