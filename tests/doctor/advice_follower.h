// doctor's advice carried out word for word on a game folder, as a player would, with every file's bytes kept
// before and after: the harness that proves on disk what doctor proves on its model.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tool_process.h"

namespace qwtest {

// Every regular file below the folder: its path relative to the folder, then its bytes.
using FileDigests = std::map<std::string, std::string>;
FileDigests digestsBelow(const std::filesystem::path& folder);

// What following the advice came to.
struct FollowedAdvice {
  std::vector<std::string> faults;    // steps the words did not allow, or that would lose a file; empty when none
  std::vector<std::string> replaced;  // the bytes of each file a step wrote over, as the words said it would
  bool followed = false;              // whether any step was carried out
};

// Carries out each step of the lines as written: moves (making the folders they say are missing), renames and
// deletions of empty folders. Names are matched as Windows matches them; a step onto an existing name fails unless
// its words say what it replaces, and a folder to delete must hold no file.
FollowedAdvice followAdvice(const std::vector<std::string>& lines);

// The advice lines of a report: those that ask for a move or a rename.
std::vector<std::string> adviceLines(const std::vector<std::string>& lines);

// doctor run and its advice followed until it exits 0, gives no advice, or repeats advice it gave: each round's
// output, and the faults found.
struct Rounds {
  std::vector<ToolResult> results;
  std::vector<std::string> faults;
};
Rounds followUntilDone(const std::function<ToolResult()>& doctor, const std::filesystem::path& folder);

// Whether doctor ends asking the player to compare named files by hand.
bool asksToCompare(const std::string& out);

}  // namespace qwtest
