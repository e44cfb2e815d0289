// Display names: identifier from the host's path record, translated through the configured names.
#include "monster_names.h"

#include "names_and_phrases/path_text.h"

namespace quarrywatch {

void MonsterNameTable::append(MonsterNameEntry entry) {
  // try_emplace leaves an Id's first index untouched, so with "a" at entries 0 and 3 lookups keep
  // returning entry 0; the size is read before push_back, when it equals the new entry's position.
  firstEntryOfId_.try_emplace(entry.Id, entries_.size());
  entries_.push_back(std::move(entry));
  // Every change renews the stamp, so a caller holding an older generation() value can tell its
  // names may be stale.
  generation_.renew();
}

void MonsterNameTable::clear() {
  entries_.clear();
  firstEntryOfId_.clear();
  generation_.renew();
}

// The map's transparent std::less<> lets a string_view be looked up without building a
// std::string.
const std::string* MonsterNameTable::findName(std::string_view id) const {
  auto found = firstEntryOfId_.find(id);
  return found == firstEntryOfId_.end() ? nullptr : &entries_[found->second].Name;
}

IdentifierResult identifierOfPath(std::string_view path) {
  // Position 0 is never taken as the separator, so a leading backslash alone yields nothing.
  std::size_t separator = path.find_last_of('\\');
  // For "\x" the separator is at 0, so ok is false; "a\b" yields "b".
  if (separator == std::string_view::npos || separator == 0) return {false, {}};
  return {true, path.substr(separator + 1)};
}

std::string_view displayNameOfPath(const MonsterNameTable& names, std::string_view path) {
  IdentifierResult result = identifierOfPath(path);
  if (!result.ok) return kNameError;
  const std::string* name = names.findName(result.identifier);
  // An identifier with no configured entry is shown as itself.
  return name ? std::string_view(*name) : result.identifier;
}

std::string monsterDisplayName(const MonsterNameTable& names, host::Address address, bool isPathObject) {
  if (address == 0) return std::string(kNameError);
  // A zero record, whether passed in or returned by pathRecord, gives "em_error" on the next line.
  host::Address record = isPathObject ? address : host::pathRecord(address);
  if (record == 0) return std::string(kNameError);
  PathText path(record);
  return std::string(displayNameOfPath(names, path.text()));
}

}  // namespace quarrywatch
