// The table of configured monster names and the display name (and key) of a monster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "host/host_interface.h"

namespace quarrywatch {

struct MonsterNameEntry {
  std::string Id;
  std::string Name;
};

// A number unique to one state of the object that holds it: renewed on every change, and a copy gets a new one.
class ChangeStamp {
 public:
  ChangeStamp() : value_(next()) {}
  ChangeStamp(const ChangeStamp&) : value_(next()) {}
  ChangeStamp& operator=(const ChangeStamp&) {
    value_ = next();
    return *this;
  }
  void renew() { value_ = next(); }
  std::uint64_t value() const { return value_; }

 private:
  static std::uint64_t next() {
    static std::uint64_t stamps = 0;
    return ++stamps;
  }
  std::uint64_t value_;
};

// Entries in file order. Lookups find the first entry of an Id; the index of first entries is kept
// in step with every append so a lookup need not walk the whole table.
class MonsterNameTable {
 public:
  void append(MonsterNameEntry entry);
  void clear();
  const std::deque<MonsterNameEntry>& entries() const { return entries_; }
  // The Name of the first entry whose Id equals id, or null.
  const std::string* findName(std::string_view id) const;
  // Changes whenever the table does (assignment included), so a name worked out earlier can tell it may be stale.
  std::uint64_t generation() const { return generation_.value(); }

 private:
  std::deque<MonsterNameEntry> entries_;
  std::map<std::string, std::size_t, std::less<>> firstEntryOfId_;
  ChangeStamp generation_;
};

inline constexpr std::string_view kNameError = "em_error";

// The identifier of a path text: what follows its last backslash at position 1 or later.
// Empty result with ok false when the text yields none.
struct IdentifierResult {
  bool ok;
  std::string_view identifier;
};
IdentifierResult identifierOfPath(std::string_view path);

// The display name of an identifier path text, without a copy: a view of the configured name, of the
// identifier inside path, or of "em_error". Valid while the table and path's bytes stay as they are.
std::string_view displayNameOfPath(const MonsterNameTable& names, std::string_view path);

// The configured name of the monster's identifier, the identifier itself, or "em_error".
// address is the path record itself when isPathObject is true, else the monster object.
std::string monsterDisplayName(const MonsterNameTable& names, host::Address address, bool isPathObject);

}  // namespace quarrywatch

namespace quarrywatch {

// Names whose first two bytes are "em" or "gm" (untranslated host identifiers, "em_error") are never reported.
inline bool isUnreportedName(std::string_view name) { return name.starts_with("em") || name.starts_with("gm"); }

}  // namespace quarrywatch
