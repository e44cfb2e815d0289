// Start-up: build check, configuration, language file, hooks. Each refusal is one log line and false.
#include "load.h"

#include <exception>
#include <string>

#include "host/host_interface.h"
#include "host/loader.h"
#include "names_and_phrases/config_files.h"
#include "plugin/hook_table.h"
#include "plugin/scan_stub.h"
#include "plugin_log.h"
#include "tracking/plugin_session.h"

namespace quarrywatch {
namespace {

bool buildMatches() { return std::string(loader::GameVersion) == host::kSupportedBuild; }

// The configuration is required: missing or invalid, the plug-in does not start.
bool readConfiguration(MonsterNameTable& names) {
  try {
    std::optional<nlohmann::json> document = readJsonFile(kConfigPath);
    if (!document) {
      logError("Config file not found");
      return false;
    }
    readMonsterNames(*document, names);
    return true;
  } catch (const nlohmann::json::exception& error) {
    logError(std::string("Config file invalid: ") + error.what());
    return false;
  }
}

// The language file is optional: missing, the built-in phrases stay; invalid, those read before the error stay.
void readLanguage(LanguagePhrases& phrases) {
  try {
    std::optional<nlohmann::json> document = readJsonFile(kLanguagePath);
    if (document) readLanguagePhrases(*document, phrases);
  } catch (const nlohmann::json::exception& error) {
    logError(std::string("Language file invalid: ") + error.what());
  }
}

bool start(PluginSession& current) {
  if (!buildMatches()) {
    logError("Wrong version");
    return false;
  }
  if (!readConfiguration(current.names)) return false;
  readLanguage(current.phrases);
  // The monitor reads and lowers the flag the scan-trigger detour raises; a second Load finds the same stub.
  const ScanStub* stub = scanStub();
  if (stub != nullptr) current.tracking.scanPending = stub->flag;
  return installHooks(stub, current.hooks);
}

}  // namespace
}  // namespace quarrywatch

bool Load() {
  // Nothing may unwind into the loader: running out of memory here means the plug-in does not start.
  try {
    return quarrywatch::start(quarrywatch::session());
  } catch (const std::exception& error) {
    quarrywatch::logError(std::string("Start-up failed: ") + error.what());
    return false;
  }
}
