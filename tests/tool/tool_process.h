// Running the built quarrywatch-sim as a separate process, as a user would, and collecting what it printed.
#pragma once

#include <string>
#include <vector>

namespace qwtest {

struct ToolResult {
  int status;
  std::string out;
  std::string err;
};

// Runs the tool with these arguments (no shell quoting needed for plain paths and words).
ToolResult runTool(const std::vector<std::string>& arguments);

}  // namespace qwtest
