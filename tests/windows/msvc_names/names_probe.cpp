// Uses every loader export and defines Load through the plug-in's own headers, so that Clang's MSVC target writes
// the names the players' DLL imports and exports.
#include "host/loader.h"
#include "plugin/load.h"

bool Load() {
  loader::LOG line(loader::ERR);
  line << 1;
  return loader::GameVersion != nullptr && loader::MinLogLevel == loader::INFO;
}
