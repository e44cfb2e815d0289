// The command line of quarrywatch-sim: what each command was asked to do, or what to print instead.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/host_sim.h"

namespace qwtool {

enum class ColourMode { Auto, Always, Never };
enum class Command { Run, Check, Doctor };

struct CommandLine {
  Command command = Command::Run;
  std::filesystem::path target;  // the scenario of run, the folder of check, the game's folder of doctor
  std::filesystem::path pluginsDirectory;
  bool pluginsChosen = false;  // run: --plugins named the folder, so what check finds in its files comes first
  std::optional<std::filesystem::path> languageFile;
  std::filesystem::path pluginPath;
  std::filesystem::path loaderPath;  // Windows: the simulator's stand-in loader.dll (empty: the one beside the tool)
  ColourMode colour = ColourMode::Auto;
  bool raw = false;
  bool fix = false;                               // check: write the mended copies of refused files beside them
  std::optional<std::filesystem::path> htmlFile;  // run: the chat preview page to write
  std::optional<qwsim::CodeLayout> codeLayout;    // run: the simulator's default when absent
};

// Either a command to carry out, or text to print and the exit status to end with: help and the version on
// standard output (status 0), a mistake in one line plus a pointer to --help on standard error (status 2).
struct ParsedArguments {
  std::optional<CommandLine> commandLine;
  int exitStatus = 0;
  std::string out;
  std::string err;
};

// arguments without the program name; defaults gives the bundled plug-in folder and the built plug-in; version is
// the one --version shows.
ParsedArguments parseArguments(const std::vector<std::string>& arguments, const CommandLine& defaults,
                               const std::string& version);

}  // namespace qwtool
