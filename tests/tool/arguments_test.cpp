// The command line read into what each command does: options, defaults, help, the version and mistakes.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/terminal.h"
#include "help_texts.h"

namespace qwtool {
namespace {

// These starting values differ from anything a test passes, so a test can tell a kept default from
// a value that was chosen.
CommandLine defaults() {
  CommandLine line;
  line.pluginsDirectory = "bundled/plugins";
  line.pluginPath = "built/libQuarrywatch.so";
  return line;
}

// Parses a command line that must succeed: a commandLine is present and nothing goes to out or
// err. On failure the expectations fail and an empty CommandLine is returned, so the calling test
// can still run its own checks. Only --version uses the version string.
CommandLine parsed(const std::vector<std::string>& arguments) {
  ParsedArguments result = parseArguments(arguments, defaults(), "9.8.7");
  EXPECT_TRUE(result.commandLine) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  return result.commandLine.value_or(CommandLine{});
}

// Every optional field stays unset and the colour stays Auto; pluginsChosen is false even though
// pluginsDirectory holds the default, so a directory the user names can be told from the bundled
// one.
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

// Mixes the separate and the "=" forms of options and puts the operand last, so options written
// before the operand are read.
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

// Each word that --color and --code-layout accept is given after the operand, so options there are
// read as well.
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

// "--" ends the options, so "--raw" becomes the target and not the raw flag; the check command
// takes --language in the same way as run.
TEST(Arguments, AnOperandAfterTheEndOfOptionsMayLookLikeAnOption) {
  EXPECT_EQ(parsed({"run", "--", "--raw"}).target, "--raw");
  CommandLine check = parsed({"check", "--language", "en.json", "folder"});
  EXPECT_EQ(check.command, Command::Check);
  EXPECT_EQ(check.target, "folder");
  EXPECT_EQ(check.languageFile, "en.json");
  EXPECT_FALSE(check.fix);
  EXPECT_TRUE(parsed({"check", "--fix", "folder"}).fix);
}

// out is compared whole, so an extra line or a missing final newline fails the case.
struct PrintedCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string_view out;  // the whole standard output
};

// Help and version give no commandLine; the caller prints out and exits with exitStatus. "-h"
// after run's operand still gives run's help and not the tool's.
TEST(Arguments, HelpAndVersionArePrintedWithStatusZero) {
  const PrintedCase cases[] = {
      {"version", {"--version"}, "quarrywatch-sim (Quarrywatch) 9.8.7\n"},
      {"the tool's help", {"--help"}, qwtest::kToolHelp},
      {"run's help", {"run", "--help"}, qwtest::kRunHelp},
      {"run's help after its operand", {"run", "hunt.json", "-h"}, qwtest::kRunHelp},
      {"check's help", {"check", "--help"}, qwtest::kCheckHelp},
      {"doctor's help", {"doctor", "--help"}, qwtest::kDoctorHelp},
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
    // Keeps lines that start with two spaces and a dash, from column 2 up to the next space: "
    // -h,--help ..." gives "-h,--help".
    if (line.starts_with("  -")) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    // Steps past the newline; after a last line with no newline, at becomes size + 1 and the loop
    // ends.
    at = end + 1;
  }
  return names;
}

// The names are compared in order, so a help that drops, adds or reorders an option fails.
TEST(Arguments, EachCommandsHelpListsItsOwnOptionsOnly) {
  EXPECT_EQ(optionNames(parseArguments({"run", "--help"}, defaults(), "1").out),
            (std::vector<std::string>{"-h,--help", "--color", "--raw", "--html", "--plugins", "--language", "--plugin",
                                      "--code-layout"}));
  EXPECT_EQ(optionNames(parseArguments({"check", "--help"}, defaults(), "1").out),
            (std::vector<std::string>{"-h,--help", "--language", "--fix"}));
}

// --color auto follows the terminal and the NO_COLOR convention; always and never are what they say.
TEST(Colours, AutoHonoursNoColorAndTheTerminal) {
  struct Case {
    ColourMode mode;
    bool terminal;
    const char* noColour;
    bool wanted;
  };
  // An empty NO_COLOR counts as unset and leaves colours on, while any other value such as "1"
  // turns Auto off; Always ignores both the terminal and NO_COLOR, and Never colours nothing.
  for (const Case& c : {Case{ColourMode::Auto, true, nullptr, true}, Case{ColourMode::Auto, false, nullptr, false},
                        Case{ColourMode::Auto, true, "1", false}, Case{ColourMode::Auto, true, "", true},
                        Case{ColourMode::Always, true, "1", true}, Case{ColourMode::Always, false, nullptr, true},
                        Case{ColourMode::Never, true, nullptr, false}}) {
    // The cases have no names, so the trace labels each failure by its NO_COLOR value and whether
    // output goes to a terminal or a pipe.
    SCOPED_TRACE(std::string(c.noColour ? c.noColour : "(unset)") + (c.terminal ? " terminal" : " pipe"));
    EXPECT_EQ(coloursWanted(c.mode, c.terminal, c.noColour), c.wanted);
  }
}

}  // namespace
}  // namespace qwtool
