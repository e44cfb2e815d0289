// `run`: check the scenario, set up a game folder with the plug-in's files, replay, print as it goes.
#include <exception>
#include <filesystem>

#include "commands.h"
#include "game_folder.h"
#include "replay_output.h"
#include "scenario_player.h"
#include "scenario_reader.h"
#include "terminal.h"

namespace qwtool {
namespace {

bool wantColour(ColourMode mode) {
  return mode == ColourMode::Always || (mode == ColourMode::Auto && standardOutputIsTerminal());
}

// The files the plug-in would find in the game's plugins folder; the one given by --language wins.
void fillGameFolder(const qwsim::GameFolder& folder, const CommandLine& line) {
  std::filesystem::path config = line.pluginsDirectory / qwsim::kConfigFileName;
  if (std::filesystem::exists(config)) folder.copyPluginFile(config, qwsim::kConfigFileName);
  std::filesystem::path language = line.languageFile.value_or(line.pluginsDirectory / qwsim::kLanguageFileName);
  if (std::filesystem::exists(language)) folder.copyPluginFile(language, qwsim::kLanguageFileName);
}

}  // namespace

int runScenario(const CommandLine& line, std::ostream& out, std::ostream& err) {
  ScenarioReading reading = readScenarioFile(line.target);
  if (!reading.scenario) {
    for (const ScenarioProblem& problem : reading.problems) err << describeProblem(line.target, problem) << "\n";
    return kExitBadInput;
  }
  if (!std::filesystem::is_directory(line.pluginsDirectory)) {
    err << "quarrywatch-sim: " << line.pluginsDirectory.string() << " is not a folder\n";
    return kExitBadInput;
  }
  if (line.languageFile && !std::filesystem::is_regular_file(*line.languageFile)) {
    err << "quarrywatch-sim: " << line.languageFile->string() << " is not a file\n";
    return kExitBadInput;
  }
  ReplayStyle style{line.raw, !line.raw && wantColour(line.colour)};
  // The same bytes on every system, so a replay's output can be compared across them.
  useBinaryStandardOutput();
  const Scenario& scenario = *reading.scenario;
  ReplayListener listener{
      [&](bool started, const std::vector<qwsim::LoaderLogLine>& log) {
        out << loadResultText(started);
        for (const qwsim::LoaderLogLine& logLine : log) out << loaderLineText(logLine, scenario.minLogLevel);
        out.flush();
      },
      [&](int frame, const std::vector<std::string>& messages) {
        out << frameText(frame, messages, style) << std::flush;
      },
  };
  try {
    qwsim::GameFolder folder;
    fillGameFolder(folder, line);
    bool started = playScenario(scenario, {line.pluginPath, folder.root()}, listener);
    return started ? kExitDone : kExitRefused;
  } catch (const std::exception& error) {
    out.flush();
    err << "quarrywatch-sim: " << error.what() << "\n";
    return kExitSetupFailed;
  }
}

}  // namespace qwtool
