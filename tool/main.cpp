// quarrywatch-sim: replays hunts through the real plug-in, checks plug-in folders and game folders.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/paths.h"
#include "cli/terminal.h"

// Runs the tool: the standard streams are set to binary before anything is written, the arguments
// become UTF-8, and the bundled plug-in, loader and plug-ins folder found from the build's default
// paths become the parser's defaults. When parsing yields no command line, the parser's own
// output, errors and exit status are passed through unchanged. Otherwise the command picks the
// run, check or doctor routine, and each writes to the standard streams and returns the exit
// status. A standard exception escaping them flushes what was printed, warns that it is no
// verdict, and exits with kExitInternalFailure, as does a command outside the three.
int main(int argc, char** argv) {
  // The same bytes on every system, so the tool's output can be compared across them.
  qwtool::useBinaryStandardStreams();
  std::vector<std::string> arguments = qwtool::utf8Arguments(argc, argv);
  const qwtool::BundledFiles bundled =
      qwtool::bundledFiles({qwtool::pathFromUtf8(QW_DEFAULT_PLUGIN), qwtool::pathFromUtf8(QW_DEFAULT_LOADER),
                            qwtool::pathFromUtf8(QW_DEFAULT_PLUGINS_DIR)});
  qwtool::CommandLine defaults;
  defaults.pluginsDirectory = bundled.pluginsDirectory;
  defaults.pluginPath = bundled.pluginPath;
  defaults.loaderPath = bundled.loaderPath;
  qwtool::ParsedArguments parsed = qwtool::parseArguments(arguments, defaults, QW_VERSION);
  if (!parsed.commandLine) {
    std::cout << parsed.out;
    std::cerr << parsed.err;
    return parsed.exitStatus;
  }
  try {
    switch (parsed.commandLine->command) {
      case qwtool::Command::Run:
        return qwtool::runScenario(*parsed.commandLine, std::cout, std::cerr);
      case qwtool::Command::Check:
        return qwtool::checkFolder(*parsed.commandLine, std::cout, std::cerr);
      case qwtool::Command::Doctor:
        return qwtool::doctorFolder(*parsed.commandLine, std::cout, std::cerr);
    }
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "quarrywatch-sim: internal failure: out of memory; what was printed is no verdict\n";
    return qwtool::kExitInternalFailure;
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "quarrywatch-sim: internal failure: " << error.what() << "; what was printed is no verdict\n";
    return qwtool::kExitInternalFailure;
  }
  return qwtool::kExitInternalFailure;
}
