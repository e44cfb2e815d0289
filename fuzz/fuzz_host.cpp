// Making the fuzzers' game once and starting it over.
#include "fuzz_host.h"

#include "game_names.h"
#include "plugin/load.h"
#include "plugin_state.h"
#include "violation.h"

namespace qwfuzz {
namespace {

// Writes the configuration file into the folder before the options point the game's working
// directory at it.
qwsim::HostSimOptions optionsIn(const qwsim::GameFolder& folder) {
  folder.writeConfig(configurationFile());
  qwsim::HostSimOptions options;
  options.workingDirectory = folder.root();
  options.linkedLoad = &Load;
  return options;
}

}  // namespace

FuzzHost& FuzzHost::instance() {
  // A single host for the whole process, built on the first call and reused by every input.
  static FuzzHost host;
  return host;
}

FuzzHost::FuzzHost() : sim_(optionsIn(folder_)) {
  if (!sim_.load()) violation("start-up", "Load refused the fuzzers' game");
  // Runs only after Load has accepted the game.
  keepLoadedData();
}

// The plug-in's state is reset first, then the game's.
void FuzzHost::startOver() {
  startPluginAfresh();
  sim_.resetGame();
}

}  // namespace qwfuzz
