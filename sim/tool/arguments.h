// The command line of quarrywatch-sim.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

enum class ColourMode { Auto, Always, Never };
enum class Command { Run, Check, Help };

struct CommandLine {
  Command command = Command::Help;
  std::filesystem::path target;  // the scenario of run, the folder of check
  std::filesystem::path pluginsDirectory;
  std::optional<std::filesystem::path> languageFile;
  std::filesystem::path pluginPath;
  ColourMode colour = ColourMode::Auto;
  bool raw = false;
};

struct ParsedArguments {
  std::optional<CommandLine> commandLine;
  std::string error;  // when there is no command line
};

// arguments without the program name; defaults gives the bundled plug-in folder and the built plug-in.
ParsedArguments parseArguments(const std::vector<std::string_view>& arguments, const CommandLine& defaults);

std::string usageText();

}  // namespace qwtool
