// The command line read into what each command does: options, defaults, help, the version and mistakes.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/terminal.h"

namespace qwtool {
namespace {

CommandLine defaults() {
  CommandLine line;
  line.pluginsDirectory = "bundled/plugins";
  line.pluginPath = "built/libQuarrywatch.so";
  return line;
}

CommandLine parsed(const std::vector<std::string>& arguments) {
  ParsedArguments result = parseArguments(arguments, defaults(), "9.8.7");
  EXPECT_TRUE(result.commandLine) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  return result.commandLine.value_or(CommandLine{});
}

TEST(Arguments, RunWithoutOptionsKeepsTheDefaults) {
  CommandLine line = parsed({"run", "hunt.json"});
  EXPECT_EQ(line.command, Command::Run);
  EXPECT_EQ(line.target, "hunt.json");
  EXPECT_EQ(line.pluginsDirectory, "bundled/plugins");
  EXPECT_FALSE(line.pluginsChosen);
  EXPECT_EQ(line.pluginPath, "built/libQuarrywatch.so");
  EXPECT_FALSE(line.languageFile);
  EXPECT_FALSE(line.htmlFile);
  EXPECT_FALSE(line.codeLayout);
  EXPECT_EQ(line.colour, ColourMode::Auto);
  EXPECT_FALSE(line.raw);
}

TEST(Arguments, RunTakesEveryOptionInBothForms) {
  CommandLine line = parsed({"run", "--color=never", "--raw", "--plugins", "mine", "--plugin=other.so", "--language",
                             "fr.json", "--html", "chat.html", "--code-layout", "compiled", "hunt.json"});
  EXPECT_EQ(line.target, "hunt.json");
  EXPECT_EQ(line.colour, ColourMode::Never);
  EXPECT_TRUE(line.raw);
  EXPECT_EQ(line.pluginsDirectory, "mine");
  EXPECT_TRUE(line.pluginsChosen);
  EXPECT_EQ(line.pluginPath, "other.so");
  EXPECT_EQ(line.languageFile, "fr.json");
  EXPECT_EQ(line.htmlFile, "chat.html");
  EXPECT_EQ(line.codeLayout, qwsim::CodeLayout::Compiled);
}

TEST(Arguments, NamedValuesMapToTheirSettings) {
  const std::pair<std::string, ColourMode> colours[] = {
      {"auto", ColourMode::Auto}, {"always", ColourMode::Always}, {"never", ColourMode::Never}};
  for (const auto& [name, mode] : colours) EXPECT_EQ(parsed({"run", "h.json", "--color", name}).colour, mode) << name;
  const std::pair<std::string, qwsim::CodeLayout> layouts[] = {{"stubs", qwsim::CodeLayout::Stubs},
                                                               {"compiled", qwsim::CodeLayout::Compiled}};
  for (const auto& [name, layout] : layouts) {
    EXPECT_EQ(parsed({"run", "h.json", "--code-layout", name}).codeLayout, layout) << name;
  }
}

TEST(Arguments, AnOperandAfterTheEndOfOptionsMayLookLikeAnOption) {
  EXPECT_EQ(parsed({"run", "--", "--raw"}).target, "--raw");
  CommandLine check = parsed({"check", "--language", "en.json", "folder"});
  EXPECT_EQ(check.command, Command::Check);
  EXPECT_EQ(check.target, "folder");
  EXPECT_EQ(check.languageFile, "en.json");
}

// The helps as printed, whole: the options, their defaults and the exit statuses are what users go by.
constexpr std::string_view kToolHelp =
    R"(Replays hunts through the real Quarrywatch plug-in in a simulated game, and checks plug-in folders and game folders.
Usage: quarrywatch-sim [OPTIONS] [SUBCOMMAND]

Options:
  -h,--help                   Print this help message and exit
  --version                   Display program version information and exit

Subcommands:
  run                         Replay a hunt through the real plug-in and show the chat the player would see
  check                       Report on a plug-in folder's two files as the plug-in reads them
  doctor                      Find out why the plug-in does nothing: look over the game's folder

)";

constexpr std::string_view kRunHelp = R"(Replay a hunt through the real plug-in and show the chat the player would see
Usage: quarrywatch-sim run [OPTIONS] SCENARIO

Positionals:
  SCENARIO REQUIRED           The hunt to replay, a JSON file

Options:
  -h,--help                   Print this help message and exit
  --color WHEN:{auto,always,never}=auto
                              Colour the chat: auto (when printing to a terminal), always or never
  --raw                       Print each message's exact bytes, markup included
  --html FILE                 Also write the chat as one self-contained web page to FILE
  --plugins DIR               Take the plug-in's two JSON files from DIR, and first print what check finds in them (default: the bundled examples)
  --language FILE             Use FILE as the language file, and first print what check finds in it
  --plugin PATH               Load this build of the plug-in (default: the one built with the tool)
  --code-layout LAYOUT:{stubs,compiled}
                              The game's code points: jump stubs, or compiled code as an optimising compiler lays it out (default: stubs)

Translators: the eleven phrases go around the names in the reports; the replies to the chat commands
(QWATCH:INFO and the others) are built in and cannot be translated, and MonsterDeath is read but never
shown.
Exit status: 0 played, 3 the plug-in refused to start, 2 a malformed scenario or a mistake on the
command line, 1 the simulated game could not be set up.
)";

constexpr std::string_view kCheckHelp = R"(Report on a plug-in folder's two files as the plug-in reads them
Usage: quarrywatch-sim check [OPTIONS] DIR

Positionals:
  DIR REQUIRED                The plug-in folder, holding Quarrywatch.json and QuarrywatchLanguage.json

Options:
  -h,--help                   Print this help message and exit
  --language FILE             Check FILE as the language file instead of the folder's

Every mistake is reported in one run, in line order, as FILE:LINE:COLUMN: warning: ... or error: ...
Exit status: 0 nothing to report; 1 the plug-in would start, with warnings (entries, members or phrases
never used, traps the player would see) or with a language file none of whose phrases is used; 2 the
plug-in would refuse to start (or a mistake on the command line).
)";

struct PrintedCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string_view out;  // the whole standard output
};

TEST(Arguments, HelpAndVersionArePrintedWithStatusZero) {
  const PrintedCase cases[] = {
      {"version", {"--version"}, "quarrywatch-sim (Quarrywatch) 9.8.7\n"},
      {"the tool's help", {"--help"}, kToolHelp},
      {"run's help", {"run", "--help"}, kRunHelp},
      {"run's help after its operand", {"run", "hunt.json", "-h"}, kRunHelp},
      {"check's help", {"check", "--help"}, kCheckHelp},
  };
  for (const PrintedCase& c : cases) {
    ParsedArguments result = parseArguments(c.arguments, defaults(), "9.8.7");
    EXPECT_FALSE(result.commandLine) << c.what;
    EXPECT_EQ(result.exitStatus, 0) << c.what;
    EXPECT_EQ(result.err, "") << c.what;
    EXPECT_EQ(result.out, c.out) << c.what;
  }
}

// The first word of each option's line in a help, in order.
std::vector<std::string> optionNames(const std::string& help) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at < help.size()) {
    std::size_t end = help.find('\n', at);
    if (end == std::string::npos) end = help.size();
    std::string line = help.substr(at, end - at);
    if (line.starts_with("  -")) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    at = end + 1;
  }
  return names;
}

TEST(Arguments, EachCommandsHelpListsItsOwnOptionsOnly) {
  EXPECT_EQ(optionNames(parseArguments({"run", "--help"}, defaults(), "1").out),
            (std::vector<std::string>{"-h,--help", "--color", "--raw", "--html", "--plugins", "--language", "--plugin",
                                      "--code-layout"}));
  EXPECT_EQ(optionNames(parseArguments({"check", "--help"}, defaults(), "1").out),
            (std::vector<std::string>{"-h,--help", "--language"}));
}

// --color auto follows the terminal and the NO_COLOR convention; always and never are what they say.
TEST(Colours, AutoHonoursNoColorAndTheTerminal) {
  struct Case {
    ColourMode mode;
    bool terminal;
    const char* noColour;
    bool wanted;
  };
  for (const Case& c : {Case{ColourMode::Auto, true, nullptr, true}, Case{ColourMode::Auto, false, nullptr, false},
                        Case{ColourMode::Auto, true, "1", false}, Case{ColourMode::Auto, true, "", true},
                        Case{ColourMode::Always, true, "1", true}, Case{ColourMode::Always, false, nullptr, true},
                        Case{ColourMode::Never, true, nullptr, false}}) {
    SCOPED_TRACE(std::string(c.noColour ? c.noColour : "(unset)") + (c.terminal ? " terminal" : " pipe"));
    EXPECT_EQ(coloursWanted(c.mode, c.terminal, c.noColour), c.wanted);
  }
}

}  // namespace
}  // namespace qwtool
