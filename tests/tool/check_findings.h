// What `quarrywatch-sim check` says of some files, as the lines that `run` must print before the chat.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tool_process.h"

namespace qwtest {

// The lines of check's report (run with these arguments) that begin with one of the prefixes: a finding names its
// file first, the verdict does not. Each line keeps its line end.
inline std::string checkFindings(const std::vector<std::string>& checkArguments,
                                 const std::vector<std::string>& prefixes) {
  std::istringstream report(runTool(checkArguments).out);
  std::string lines;
  for (std::string line; std::getline(report, line);) {
    for (const std::string& prefix : prefixes) {
      if (!line.starts_with(prefix)) continue;
      lines += line + "\n";
      break;
    }
  }
  return lines;
}

}  // namespace qwtest
