// Display names: the identifier after the last backslash, translated by the first configured entry.
#include "names_and_phrases/monster_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quarrywatch {
namespace {

// A path record as the host lays it out: the identifier path's text begins 12 bytes in.
class PathRecord {
 public:
  explicit PathRecord(const std::string& path) : bytes_(12 + path.size() + 1, 0xAB) {
    std::memcpy(bytes_.data() + 12, path.c_str(), path.size() + 1);
  }
  host::Address address() const { return reinterpret_cast<host::Address>(bytes_.data()); }

 private:
  std::vector<unsigned char> bytes_;
};

// Just enough of a monster object to hold the path record's address at 0x2A0.
class MonsterObject {
 public:
  explicit MonsterObject(host::Address record) : bytes_(0x2A8, 0) { std::memcpy(bytes_.data() + 0x2A0, &record, 8); }
  host::Address address() const { return reinterpret_cast<host::Address>(bytes_.data()); }

 private:
  std::vector<unsigned char> bytes_;
};

class DisplayNames : public ::testing::Test {
 protected:
  void configure(std::initializer_list<MonsterNameEntry> entries) {
    for (const MonsterNameEntry& entry : entries) names.append(entry);
  }
  std::string displayName(host::Address address, bool isPathObject) const {
    return monsterDisplayName(names, address, isPathObject);
  }

  MonsterNameTable names;
};

TEST_F(DisplayNames, TranslateTheLastComponentOrKeepIt) {
  configure({{"em001_00", "Rathian"}, {"em002_00", "Rathalos"}, {"", "Nameless"}, {"em001_00", "Never shown"}});
  struct Case {
    std::string path;
    std::string name;
  };
  for (const Case& c : {
           Case{"enemy\\em\\em001_00", "Rathian"}, Case{"enemy\\em002_00", "Rathalos"},
           Case{"enemy\\em099_00", "em099_00"},         // not configured: the identifier itself
           Case{"enemy/em\\x/em001_00", "x/em001_00"},  // the forward slash separates nothing
           Case{"enemy\\", "Nameless"},                 // ends in a backslash: the empty identifier
           Case{"a\\b", "b"},                           // backslash in position 1 counts
           Case{"em001_00", "em_error"},                // no backslash at all
           Case{"\\em001_00", "em_error"},              // the only backslash is in position 0
           Case{"\\", "em_error"}, Case{"", "em_error"}, Case{"enemy\\EM001_00", "EM001_00"},  // no case folding
       }) {
    PathRecord record(c.path);
    EXPECT_EQ(displayName(record.address(), true), c.name) << c.path;
    MonsterObject monster(record.address());
    EXPECT_EQ(displayName(monster.address(), false), c.name) << c.path;
  }
}

TEST_F(DisplayNames, EmptyIdentifierWithoutAnEmptyIdIsTheEmptyString) {
  PathRecord record("enemy\\");
  EXPECT_EQ(displayName(record.address(), true), "");
}

TEST_F(DisplayNames, NullAddressesGiveTheErrorName) {
  EXPECT_EQ(displayName(0, true), "em_error");
  EXPECT_EQ(displayName(0, false), "em_error");
  MonsterObject withoutRecord(0);
  EXPECT_EQ(displayName(withoutRecord.address(), false), "em_error");
}

TEST_F(DisplayNames, FirstEntryStaysFirstAcrossARepeatedRead) {
  configure({{"a", "First"}});
  configure({{"a", "Second"}, {"b", "B"}});
  PathRecord a("x\\a");
  PathRecord b("x\\b");
  EXPECT_EQ(displayName(a.address(), true), "First");
  EXPECT_EQ(displayName(b.address(), true), "B");
  EXPECT_EQ(names.entries().size(), 3u);
}

// Names worked out from the table are kept while its generation stays; every change must show in it.
TEST(MonsterNameTableGeneration, ChangesWithEveryAppendClearAndAssignment) {
  MonsterNameTable table;
  std::vector<std::uint64_t> seen{table.generation()};
  table.append({"a", "A"});
  seen.push_back(table.generation());
  MonsterNameTable copy = table;
  seen.push_back(copy.generation());
  table.clear();
  seen.push_back(table.generation());
  table = copy;  // the same entries as before the clear, but another state of this table
  seen.push_back(table.generation());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  }
  EXPECT_EQ(table.generation(), table.generation());
}

TEST(UnreportedNames, AreThoseBeginningWithEmOrGm) {
  for (const char* name : {"em_error", "em", "gm001", "emx"}) EXPECT_TRUE(isUnreportedName(name)) << name;
  for (const char* name : {"e", "g", "", "Em01", "GM01", "mem", "xem"}) EXPECT_FALSE(isUnreportedName(name)) << name;
}

}  // namespace
}  // namespace quarrywatch
