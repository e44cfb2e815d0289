// Running the built quarrywatch-sim as a separate process, as a user would, and collecting what it printed.
#pragma once

#include <filesystem>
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

// A path as the tool's arguments and messages write it: UTF-8 on every system.
std::string pathText(const std::filesystem::path& path);

// The whole file as bytes; empty when it cannot be read.
std::string readAll(const std::filesystem::path& file);

}  // namespace qwtest
