// Options in the "--name value" and "--name=value" forms; each command takes only the options that mean something to
// it.
#include "arguments.h"

namespace qwtool {
namespace {

// value is empty for the bare "--name" form.
struct Option {
  std::string_view name;
  std::optional<std::string_view> value;  // from "--name=value"
};

// Splits at the first '=' only, so "--plugin=a=b" gives the name "--plugin" and the value "a=b".
// "--raw=" gives a present but empty value, which is later rejected as taking no value.
Option splitOption(std::string_view argument) {
  std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// The four options that need a value. --raw is a flag.
bool takesValue(std::string_view name) {
  return name == "--color" || name == "--plugins" || name == "--plugin" || name == "--language";
}

// --language is accepted by every command that reaches option parsing, while the others belong to
// run alone. Help returns before any option is read.
bool allowed(Command command, std::string_view name) {
  if (name == "--language") return true;
  return command == Command::Run && (name == "--color" || name == "--raw" || name == "--plugins" || name == "--plugin");
}

// Only names that passed allowed and takesValue arrive here, so whatever reaches the last branches
// is --color. An empty value, as from "--color=", falls through to the error.
std::optional<std::string> applyOption(CommandLine& line, std::string_view name, std::string_view value) {
  if (name == "--raw") {
    line.raw = true;
  } else if (name == "--plugins") {
    line.pluginsDirectory = value;
  } else if (name == "--plugin") {
    line.pluginPath = value;
  } else if (name == "--language") {
    line.languageFile = value;
  } else if (value == "auto") {
    line.colour = ColourMode::Auto;
  } else if (value == "always") {
    line.colour = ColourMode::Always;
  } else if (value == "never") {
    line.colour = ColourMode::Never;
  } else {
    return "--color takes auto, always or never, not \"" + std::string(value) + "\"";
  }
  return std::nullopt;
}

}  // namespace

// Starting from a copy of defaults keeps the bundled folder and built plug-in path unless an
// option overrides them.
ParsedArguments parseArguments(const std::vector<std::string_view>& arguments, const CommandLine& defaults) {
  CommandLine line = defaults;
  if (arguments.empty()) return {std::nullopt, "no command given"};
  std::string_view command = arguments[0];
  // Help is recognised only as the first argument, and everything after it is ignored.
  if (command == "--help" || command == "-h" || command == "help") {
    line.command = Command::Help;
    return {line, ""};
  }
  if (command == "run") {
    line.command = Command::Run;
  } else if (command == "check") {
    line.command = Command::Check;
  } else {
    return {std::nullopt, "unknown command \"" + std::string(command) + "\""};
  }
  std::vector<std::string_view> operands;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Only a "--" prefix marks an option, so "-x" or "-" counts as an operand.
    if (optionsEnded || !argument.starts_with("--")) {
      operands.push_back(argument);
      continue;
    }
    // After "--", everything is an operand, even "--raw".
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    Option option = splitOption(argument);
    // Checked before looking for a value, so an unknown option fails even when its value is
    // missing.
    if (!allowed(line.command, option.name)) {
      return {std::nullopt, "unknown option " + std::string(option.name) + " for " + std::string(command)};
    }
    if (takesValue(option.name) && !option.value) {
      // For run s.json --plugin, i + 1 equals 3, so this fails. The next argument is taken as the
      // value even if it starts with "--": --plugin --raw sets the plug-in path to "--raw".
      if (i + 1 == arguments.size()) return {std::nullopt, std::string(option.name) + " needs a value"};
      option.value = arguments[++i];
    }
    if (!takesValue(option.name) && option.value) {
      return {std::nullopt, std::string(option.name) + " takes no value"};
    }
    // value_or("") lets the flag --raw pass through the same call.
    if (auto error = applyOption(line, option.name, option.value.value_or(""))) return {std::nullopt, *error};
  }
  // Exactly one operand is required, so both zero and two fail.
  if (operands.size() != 1) {
    return {std::nullopt, std::string(command) + (line.command == Command::Run ? " needs one scenario file"
                                                                               : " needs one plug-in folder")};
  }
  line.target = operands[0];
  return {line, ""};
}

std::string usageText() {
  return "usage: quarrywatch-sim run SCENARIO [--color auto|always|never] [--raw] [--plugins DIR] [--plugin PATH]\n"
         "                           [--language FILE]\n"
         "       quarrywatch-sim check DIR [--language FILE]\n"
         "\n"
         "run    replays SCENARIO (JSON) in the simulated game through the real plug-in and prints, frame by frame,\n"
         "       the chat the player would see. --plugins DIR takes Quarrywatch.json and QuarrywatchLanguage.json "
         "from\n"
         "       DIR (default: the bundled examples); --language FILE uses FILE as the language file; --raw prints\n"
         "       each message's exact bytes; --plugin PATH loads another build of the plug-in.\n"
         "       Exit status: 0 played, 3 the plug-in refused to start, 2 bad scenario or arguments, 1 the game\n"
         "       could not be set up.\n"
         "check  reads DIR's Quarrywatch.json and QuarrywatchLanguage.json (or FILE) as the plug-in does and reports\n"
         "       on them. Exit status: 0 clean, 1 warnings, 2 the plug-in would refuse to start (or bad arguments).\n";
}

}  // namespace qwtool
