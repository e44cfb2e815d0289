// Start-up: build check, configuration, language file, hooks. Each refusal is one log line and false.
#include "load.h"

#include <cstddef>
#include <exception>
#include <string>

#include "host/host_interface.h"
#include "host/loader.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/plugin_contract.h"
#include "plugin/hook_table.h"
#include "plugin/scan_stub.h"
#include "plugin_log.h"
#include "tracking/plugin_session.h"

namespace quarrywatch {
namespace {

bool buildMatches() { return std::string(loader::GameVersion) == host::kSupportedBuild; }

// The configuration is required: missing or invalid, the plug-in does not start.
bool readConfiguration(MonsterNameTable& names) {
  JsonFile file = readJsonFile(pluginsFolderPath(kConfigFileName));
  if (!file.opened) {
    logError(log_lines::kConfigNotFound);
    return false;
  }
  if (!file.document) {
    logError(log_lines::configInvalid(placedFault(file.text, *file.fault)));
    return false;
  }
  std::size_t entriesBefore = names.entries().size();
  try {
    readMonsterNames(*file.document, names);
    return true;
  } catch (const nlohmann::json::exception&) {
    // The entries before the faulty one stay taken; the document is looked at again only to name it.
    std::size_t taken = names.entries().size() - entriesBefore;
    logError(log_lines::configInvalid(monsterNamesFault(*file.document, taken)));
    return false;
  }
}

// The language file is optional: missing, the built-in phrases stay; invalid, those read before the error stay.
void readLanguage(LanguagePhrases& phrases) {
  JsonFile file = readJsonFile(pluginsFolderPath(kLanguageFileName));
  if (!file.opened) return;
  if (!file.document) {
    logError(log_lines::languageNotJson(placedFault(file.text, *file.fault)));
    return;
  }
  // Named before reading: the reader's lookups add the keys it misses to the document.
  std::string fault = languagePhrasesFault(*file.document);
  try {
    readLanguagePhrases(*file.document, phrases);
  } catch (const nlohmann::json::exception&) {
    logError(log_lines::languageInvalid(fault));
  }
}

bool start(PluginSession& current) {
  if (!buildMatches()) {
    logError(log_lines::kWrongVersion);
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
    quarrywatch::logError(quarrywatch::log_lines::startupFailed(error.what()));
    return false;
  }
}
