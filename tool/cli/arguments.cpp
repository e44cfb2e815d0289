// The command line, described to CLI11: each command with its own options and help.
#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "cli/exit_statuses.h"
#include "cli/paths.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {
namespace {

// The tool's name heads the version text and every mistake line, and CLI11 also takes it as the
// program name in the help.
constexpr const char* kToolName = "quarrywatch-sim";

// Listed in the order the help shows them.
const std::vector<std::pair<std::string, ColourMode>> kColourModes{
    {"auto", ColourMode::Auto}, {"always", ColourMode::Always}, {"never", ColourMode::Never}};
// The names the --code-layout option accepts; the option's check lets only these first elements
// through, and valueNamed turns the chosen name into its layout afterwards.
const std::vector<std::pair<std::string, qwsim::CodeLayout>> kCodeLayouts{{"stubs", qwsim::CodeLayout::Stubs},
                                                                          {"compiled", qwsim::CodeLayout::Compiled}};

// Finds the value paired with name; name must be one of the listed names, since the found iterator
// is dereferenced without a check against the end.
template <class Value>
Value valueNamed(const std::vector<std::pair<std::string, Value>>& names, const std::string& name) {
  auto found = std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == name; });
  return found->second;  // the option's check has let only these names through
}

// The reverse look-up, used to put a default value's name into a help text; an unlisted value
// gives the empty string.
template <class Value>
std::string nameOf(const std::vector<std::pair<std::string, Value>>& names, Value value) {
  auto found = std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.second == value; });
  return found == names.end() ? "" : found->first;
}

// Text broken into lines of at most kHelpWidth characters between words, as the helps' paragraphs are.
constexpr std::size_t kHelpWidth = 104;
// Joins the words greedily with single spaces and starts a new line before a word that would push
// the line past kHelpWidth; a word longer than that still gets a line of its own, since a break is
// only made after something is on the line.
std::string helpLines(std::string_view text) {
  std::string lines;
  std::size_t lineStart = 0;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find(' ', from);
    if (end == std::string_view::npos) end = text.size();
    // Measured in bytes since the last newline, so a letter of several UTF-8 bytes counts as
    // several.
    std::size_t lineLength = lines.size() - lineStart;
    // For example, a line already 100 bytes long and a 4-byte word: 100 + 1 + 4 = 105 > 104, so
    // the word starts the next line.
    if (lineLength > 0 && lineLength + 1 + (end - from) > kHelpWidth) {
      lines += '\n';
      lineStart = lines.size();
    } else if (lineLength > 0) {
      lines += ' ';
    }
    lines += text.substr(from, end - from);
    // Steps over the space; after the last word end is the text's size, so from passes it and the
    // loop ends.
    from = end + 1;
  }
  return lines;
}

// The values the options write into while CLI11 parses; turned into a CommandLine afterwards.
struct OptionValues {
  // The positional operand of whichever command is parsed: SCENARIO, DIR or GAMEDIR.
  std::string target;
  std::string pluginsDirectory;
  std::string pluginPath;
  std::string languageFile;
  std::string htmlFile;
  // Starts as "auto", so valueNamed always finds a name even when --color is not given, and
  // capture_default_str shows it in the help.
  std::string colour = "auto";
  // Left empty unless --code-layout is given, and only read then.
  std::string codeLayout;
  bool raw = false;
  bool fix = false;
};

// Registers run's options on the subcommand, each bound to a field of values.
void describeRun(CLI::App& run, OptionValues& values) {
  run.add_option("SCENARIO", values.target, "The hunt to replay, a JSON file")->required()->type_name("");
  run.add_option("--color", values.colour, "Colour the chat: auto (when printing to a terminal), always or never")
      ->check(CLI::IsMember(kColourModes))
      ->type_name("WHEN")
      ->capture_default_str();
  run.add_flag("--raw", values.raw, "Print each message's exact bytes, markup included");
  run.add_option("--html", values.htmlFile, "Also write the chat as one self-contained web page to FILE")
      ->type_name("FILE");
  run.add_option("--plugins", values.pluginsDirectory,
                 "Take the plug-in's two JSON files from DIR, and first print what check finds in them (default: "
                 "the bundled examples)")
      ->type_name("DIR");
  run.add_option("--language", values.languageFile,
                 "Use FILE as the language file, and first print what check finds in it")
      ->type_name("FILE");
  run.add_option("--plugin", values.pluginPath, "Load this build of the plug-in (default: the one built with the tool)")
      ->type_name("PATH");
  // The default shown in the help is read from a default-built HostSimOptions, so it follows the
  // simulator's own default.
  run.add_option("--code-layout", values.codeLayout,
                 "The game's code points: jump stubs, or compiled code as an optimising compiler lays it out "
                 "(default: " +
                     nameOf(kCodeLayouts, qwsim::HostSimOptions{}.codeLayout) + ")")
      ->check(CLI::IsMember(kCodeLayouts))
      ->type_name("LAYOUT");
  run.footer(
      "Translators: the eleven phrases go around the names in the reports; the replies to the chat commands\n"
      "(QWATCH:INFO and the others) are built in and cannot be translated, and MonsterDeath is read but never\n"
      "shown.\n" +
      helpLines(exitStatusSentence(Command::Run)));
}

// Registers check's operand and options; the folder's expected file names come from the plug-in's
// contract.
void describeCheck(CLI::App& check, OptionValues& values) {
  check
      .add_option("DIR", values.target,
                  "The plug-in folder, holding " + std::string(quarrywatch::kConfigFileName) + " and " +
                      std::string(quarrywatch::kLanguageFileName))
      ->required()
      ->type_name("");
  check.add_option("--language", values.languageFile, "Check FILE as the language file instead of the folder's")
      ->type_name("FILE");
  check.add_flag("--fix", values.fix,
                 "Write each refused file's mended copy beside it, as NAME.fixed.json, and check the copies");
  check.footer(
      "Every mistake is reported in one run, in line order, as FILE:LINE:COLUMN: warning: ... or error: ...\n" +
      helpLines(exitStatusSentence(Command::Check)));
}

// Registers doctor's single operand.
void describeDoctor(CLI::App& doctor, OptionValues& values) {
  doctor.add_option("GAMEDIR", values.target, "The game's folder, holding the game's program and loader.dll")
      ->required()
      ->type_name("");
  doctor.footer(
      "One finding a line, each with what to do: the game's folder and its plug-in loader, where Quarrywatch.dll\n"
      "sits, whether the loader can load it, what check says of its two files, misnamed files, other plug-ins.\n" +
      helpLines(exitStatusSentence(Command::Doctor)));
}

// Starts from defaults and overrides only what was actually given, so the bundled plug-in folder
// and the built plug-in stay unless their options were used.
CommandLine commandLineOf(Command command, const CLI::App& parsed, const OptionValues& values,
                          const CommandLine& defaults) {
  // get_option_no_throw returns null for an option the parsed subcommand does not have, such as
  // "--plugins" under check, so given is false there instead of throwing.
  auto given = [&](const std::string& name) {
    const CLI::Option* option = parsed.get_option_no_throw(name);
    return option != nullptr && option->count() > 0;
  };
  CommandLine line = defaults;
  line.command = command;
  line.target = pathFromUtf8(values.target);
  if (given("--plugins")) {
    line.pluginsDirectory = pathFromUtf8(values.pluginsDirectory);
    // Only an explicit --plugins makes run print check's findings first.
    line.pluginsChosen = true;
  }
  if (given("--plugin")) line.pluginPath = pathFromUtf8(values.pluginPath);
  if (given("--language")) line.languageFile = pathFromUtf8(values.languageFile);
  if (given("--html")) line.htmlFile = pathFromUtf8(values.htmlFile);
  if (given("--code-layout")) line.codeLayout = valueNamed(kCodeLayouts, values.codeLayout);
  // Always set, since values.colour holds "auto" or a name the option's check accepted.
  line.colour = valueNamed(kColourModes, values.colour);
  line.raw = values.raw;
  line.fix = values.fix;
  return line;
}

// Every command-line mistake ends with kExitBadInput and an error text that points to --help.
ParsedArguments mistake(const std::string& what) {
  return {std::nullopt, kExitBadInput, "",
          std::string(kToolName) + ": " + what + "\nRun with --help for more information.\n"};
}

}  // namespace

// Builds the whole parser, runs it, and turns CLI11's outcomes into a ParsedArguments: help and
// version as output with kExitDone, parse errors as a mistake, and otherwise the chosen command's
// CommandLine.
ParsedArguments parseArguments(const std::vector<std::string>& arguments, const CommandLine& defaults,
                               const std::string& version) {
  CLI::App app(
      "Replays hunts through the real Quarrywatch plug-in in a simulated game, and checks plug-in folders and game "
      "folders.",
      kToolName);
  app.set_version_flag("--version", std::string(kToolName) + " (Quarrywatch) " + version);
  // No more than one command; none is allowed so that --help and --version work on their own, and
  // a missing command is reported after parsing instead.
  app.require_subcommand(0, 1);
  // A path that begins with a slash is an operand on every system, never an option in the Windows manner.
  app.allow_windows_style_options(false);
  // Must outlive the parse, since every option writes into it.
  OptionValues values;
  CLI::App* run =
      app.add_subcommand("run", "Replay a hunt through the real plug-in and show the chat the player would see");
  describeRun(*run, values);
  CLI::App* check = app.add_subcommand("check", "Report on a plug-in folder's two files as the plug-in reads them");
  describeCheck(*check, values);
  CLI::App* doctor = app.add_subcommand("doctor", "Find out why the plug-in does nothing: look over the game's folder");
  describeDoctor(*doctor, values);

  try {
    // CLI11 takes a vector of arguments last first.
    app.parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, kExitDone, app.help(), ""};  // the help of the command named, if one was
  } catch (const CLI::CallForVersion& versionText) {
    return {std::nullopt, kExitDone, std::string(versionText.what()) + "\n", ""};
  } catch (const CLI::ParseError& error) {
    return mistake(error.what());
  }
  // parsed() is true only for the subcommand named on the command line, so at most one of these
  // three returns.
  if (run->parsed()) return {commandLineOf(Command::Run, *run, values, defaults), kExitDone, "", ""};
  if (check->parsed()) return {commandLineOf(Command::Check, *check, values, defaults), kExitDone, "", ""};
  if (doctor->parsed()) return {commandLineOf(Command::Doctor, *doctor, values, defaults), kExitDone, "", ""};
  // Reached when parsing succeeded but no command was named.
  return mistake("A command is required: run, check or doctor");
}

}  // namespace qwtool
