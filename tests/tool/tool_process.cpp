// Starting the tool through the system's command processor, its output sent to files read back afterwards.
#include "tool_process.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace qwtest {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

std::string quoteArgument(const std::string& argument) {
#if defined(_WIN32)
  return "\"" + argument + "\"";
#else
  std::string quoted = "'";
  for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

int exitStatus(int systemResult) {
#if defined(_WIN32)
  return systemResult;
#else
  return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
#endif
}

}  // namespace

ToolResult runTool(const std::vector<std::string>& arguments) {
  std::random_device random;
  std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("quarrywatch-tool-" + std::to_string(random()));
  std::filesystem::path out = base.string() + ".out";
  std::filesystem::path err = base.string() + ".err";
  std::string command = quoteArgument(QW_TOOL_PATH);
  for (const std::string& argument : arguments) command += " " + quoteArgument(argument);
  command += " >" + quoteArgument(out.string()) + " 2>" + quoteArgument(err.string());
#if defined(_WIN32)
  command = "\"" + command + "\"";  // cmd /c drops the outer quotes of a line that starts with one
#endif
  int result = std::system(command.c_str());
  ToolResult tool{exitStatus(result), readAll(out), readAll(err)};
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
  std::filesystem::remove(err, ignored);
  return tool;
}

}  // namespace qwtest
