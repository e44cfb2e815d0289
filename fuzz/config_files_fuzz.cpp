// Any bytes as a configuration file, a language file and a path text: the text yields a document or a fault at a
// place inside it, the readers may only ever raise the JSON library's own type errors, and a path yields an
// identifier or nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "names_and_phrases/config_files.h"

namespace {

void readAsFiles(const std::string& bytes) {
  // As start-up reads the files: the first value only, nesting bounded, every fault told in words at a place.
  quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(bytes);
  if (!reading.document) {
    if (!reading.fault || reading.fault->offset > bytes.size() || reading.fault->what.empty()) __builtin_trap();
    if (quarrywatch::placedFault(bytes, *reading.fault).empty()) __builtin_trap();
    return;
  }
  if (reading.fault) __builtin_trap();
  nlohmann::json& document = *reading.document;
  std::string phrasesFault = quarrywatch::languagePhrasesFault(document);
  if (phrasesFault.empty()) __builtin_trap();
  try {
    quarrywatch::MonsterNameTable table;
    std::size_t before = table.entries().size();
    try {
      quarrywatch::readMonsterNames(document, table);
    } catch (const nlohmann::json::type_error&) {
      if (quarrywatch::monsterNamesFault(document, table.entries().size() - before).empty()) __builtin_trap();
      throw;
    }
    for (const quarrywatch::MonsterNameEntry& entry : table.entries()) {
      if (table.findName(entry.Id) == nullptr) __builtin_trap();
    }
  } catch (const nlohmann::json::type_error&) {
  }
  try {
    quarrywatch::LanguagePhrases phrases;
    quarrywatch::readLanguagePhrases(document, phrases);
  } catch (const nlohmann::json::type_error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  readAsFiles(bytes);
  quarrywatch::IdentifierResult result = quarrywatch::identifierOfPath(bytes);
  if (result.ok && result.identifier.size() >= bytes.size()) __builtin_trap();
  return 0;
}
