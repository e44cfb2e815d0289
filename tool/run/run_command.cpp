// `run`: check the scenario, set up a game folder with the plug-in's files, replay, print as it goes; with --html,
// write the chat page once the replay is over.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "chat/chat_page.h"
#include "check/check_report.h"
#include "cli/commands.h"
#include "cli/paths.h"
#include "cli/terminal.h"
#include "game_folder/game_folder.h"
#include "names_and_phrases/plugin_contract.h"
#include "names_and_phrases/regular_file.h"
#include "run/replay_output.h"
#include "run/scenario_player.h"
#include "run/scenario_reader.h"

namespace qwtool {
namespace {

bool wantColour(ColourMode mode) {
  return coloursWanted(mode, mode == ColourMode::Auto && standardOutputIsTerminal(), std::getenv("NO_COLOR"));
}

// The files the plug-in would find in the game's plugins folder, taken by the plug-in's names and put where the
// simulated game keeps them (so a run cross-checks the two); the one given by --language wins. Only regular
// files are copied: the plug-in finds no file where a folder, a FIFO or a device stands, and check names them.
void fillGameFolder(const qwsim::GameFolder& folder, const CommandLine& line) {
  std::filesystem::path config = line.pluginsDirectory / quarrywatch::kConfigFileName;
  if (quarrywatch::fileKind(config) == quarrywatch::FileKind::kRegular) {
    folder.copyPluginFile(config, qwsim::kConfigFileName);
  }
  std::filesystem::path language = line.languageFile.value_or(line.pluginsDirectory / quarrywatch::kLanguageFileName);
  if (quarrywatch::fileKind(language) == quarrywatch::FileKind::kRegular) {
    folder.copyPluginFile(language, qwsim::kLanguageFileName);
  }
}

// What the page is called: the hunt, and the language file when one was chosen.
std::string pageTitle(const CommandLine& line) {
  std::string title = displayPath(line.target.filename());
  if (line.languageFile) title += " with " + displayPath(line.languageFile->filename());
  return title;
}

std::string withoutLineEnd(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// What check finds in the files given on the command line: the folder's two (its language file unless --language
// names one), or the language file alone. The bundled files, chosen by no one, are not reported on.
std::vector<std::string> chosenFilesFindings(const CommandLine& line) {
  std::vector<std::string> lines;
  if (line.pluginsChosen) lines = configurationFindings(line.pluginsDirectory / quarrywatch::kConfigFileName);
  if (line.pluginsChosen || line.languageFile) {
    std::vector<std::string> language =
        languageFindings(line.languageFile.value_or(line.pluginsDirectory / quarrywatch::kLanguageFileName));
    lines.insert(lines.end(), language.begin(), language.end());
  }
  return lines;
}

// Refuses what cannot work before anything runs: exit status 2 and the reason, or nothing.
std::optional<std::string> unusableInput(const CommandLine& line) {
  if (!std::filesystem::is_directory(line.pluginsDirectory)) {
    return displayPath(line.pluginsDirectory) + " is not a folder";
  }
  if (line.languageFile && !std::filesystem::is_regular_file(*line.languageFile)) {
    return displayPath(*line.languageFile) + " is not a file";
  }
  return std::nullopt;
}

}  // namespace

int runScenario(const CommandLine& line, std::ostream& out, std::ostream& err) {
  ScenarioReading reading = readScenarioFile(line.target);
  for (const Finding& problem : reading.problems) err << describeProblem(line.target, problem) << "\n";
  if (!reading.scenario) return kExitBadInput;
  if (auto problem = unusableInput(line)) {
    err << "quarrywatch-sim: " << *problem << "\n";
    return kExitBadInput;
  }
  // Opened now, so a page that cannot be written stops the run before it starts.
  std::ofstream htmlFile;
  if (line.htmlFile) {
    htmlFile.open(*line.htmlFile, std::ios::binary | std::ios::trunc);
    if (!htmlFile) {
      err << "quarrywatch-sim: cannot write " << displayPath(*line.htmlFile) << "\n";
      return kExitBadInput;
    }
  }
  ReplayStyle style{line.raw, !line.raw && wantColour(line.colour)};
  const Scenario& scenario = *reading.scenario;
  ChatPage page{pageTitle(line), {}, {}};
  // Whoever brings their own files hears first what check finds in them, in the terminal and on the page.
  page.findings = chosenFilesFindings(line);
  if (line.pluginsChosen) page.findingsHeading = "Plug-in files";
  for (const std::string& finding : page.findings) out << finding << "\n";
  ReplayListener listener{
      [&](bool started, const std::vector<qwsim::LoaderLogLine>& log) {
        page.logLines.push_back(withoutLineEnd(loadResultText(started)));
        out << loadResultText(started);
        for (const qwsim::LoaderLogLine& logLine : log) {
          page.logLines.push_back(withoutLineEnd(loaderLineText(logLine, scenario.minLogLevel)));
          out << loaderLineText(logLine, scenario.minLogLevel);
        }
        out.flush();
      },
      [&](int frame, const std::vector<std::string>& messages) {
        page.frames.push_back({frame, messages});
        out << frameText(frame, messages, style) << std::flush;
      },
  };
  try {
    qwsim::GameFolder folder;
    fillGameFolder(folder, line);
    bool started = playScenario(scenario, {line.pluginPath, line.loaderPath, folder.root(), line.codeLayout}, listener);
    if (line.htmlFile && !(htmlFile << chatPageHtml(page) << std::flush)) {
      err << "quarrywatch-sim: cannot write " << displayPath(*line.htmlFile) << "\n";
      return kExitSetupFailed;
    }
    return started ? kExitDone : kExitRefused;
  } catch (const std::bad_alloc&) {
    throw;  // the tool's own failure, not the game's setup: main says so with a status of its own
  } catch (const std::exception& error) {
    out.flush();
    err << "quarrywatch-sim: " << error.what() << "\n";
    return kExitSetupFailed;
  }
}

}  // namespace qwtool
