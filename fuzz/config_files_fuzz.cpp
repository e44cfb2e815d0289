// Any bytes as a configuration file, a language file and a path text: the readers may only ever raise the JSON
// library's own errors, and a path yields an identifier or nothing.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "names_and_phrases/config_files.h"

namespace {

void readAsFiles(const std::string& bytes) {
  // Stream extraction, as start-up reads the files: the first value only. Malformed text is a parse error; a
  // number too large for a double is out of range. Start-up catches both as the library's exceptions.
  std::istringstream stream(bytes);
  nlohmann::json document;
  try {
    stream >> document;
  } catch (const nlohmann::json::parse_error&) {
    return;
  } catch (const nlohmann::json::out_of_range&) {
    return;
  }
  try {
    quarrywatch::MonsterNameTable table;
    quarrywatch::readMonsterNames(document, table);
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
