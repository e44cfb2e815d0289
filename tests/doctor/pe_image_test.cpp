// The reader of Windows DLLs: what it reads from a well-formed file, and that no cut or twisted file gets past it.
#include "pe/pe_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "pe_builder.h"

namespace qwtest {
namespace {

using qwtool::PeImport;
using qwtool::PeReading;

// The image's names view the bytes read: every reading's bytes are kept for the program's run.
PeReading read(const std::string& bytes) {
  // A std::deque keeps every element where it is when more are added, so the views an earlier
  // reading holds into its bytes stay valid after later calls; the copies are never freed, which
  // lets a test keep a reading for as long as it likes.
  static std::deque<std::string> kept;
  const std::string& held = kept.emplace_back(bytes);
  return qwtool::readPeImage(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(held.data()), held.size()));
}

// Where buildPe puts things in a PE32+ file.
constexpr std::size_t kLfanew = 0x3c;
// The standard PE layout puts the PE signature at 0x40, so the COFF header's section count sits at
// 0x40 + 6; the data directories below follow from a 24-byte signature-plus-COFF header and the
// PE32+ optional header's 112 bytes before them, 8 bytes each.
constexpr std::size_t kSectionCount = 0x46;
constexpr std::size_t kExportDirectory = 0xc8;
constexpr std::size_t kImportDirectory = 0xd0;
constexpr std::size_t kResourceDirectory = 0xd8;
// The first section header follows the 240-byte PE32+ optional header (0x58 + 0xf0); a second
// header, when a test adds one, goes 40 bytes after it.
constexpr std::size_t kSectionHeader = 0x148;
// The first import descriptor opens the first section's raw bytes, since buildPe maps that section
// at address 0x1000 and file offset 0x200, which is why the tests turn an address into an offset
// by subtracting 0x1000 and adding 0x200.
constexpr std::size_t kFirstDescriptor = 0x200;

// Writes value little-endian over four bytes already in the string; it never grows the string, so
// at + 4 must not pass its size.
void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
// Reads four bytes little-endian, starting from the highest byte so each shift makes room for the
// next lower one: the bytes 78 56 34 12 give 0x12345678.
std::uint32_t u32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The imported DLLs' names in the order the reader found them, so a test can compare the whole
// import list at once.
std::vector<std::string> dllNames(const std::vector<PeImport>& imports) {
  std::vector<std::string> names;
  for (const PeImport& import : imports) names.emplace_back(import.dll);
  return names;
}

// Copies the views into strings so that they compare with EXPECT_EQ against a
// std::vector<std::string>.
std::vector<std::string> strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(PeImage, ReadsTheHeadersImportsAndExportsOfADll) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  // A DLL imported by ordinals alone, with no names, checks that ordinal entries are kept apart
  // from named ones.
  blueprint.imports.push_back({"WS2_32.dll", {}, {23, 115}});
  const PeReading reading = read(buildPe(blueprint));
  ASSERT_TRUE(reading.image) << reading.problem;
  EXPECT_EQ(reading.image->machine, qwtool::kMachineAmd64);
  EXPECT_TRUE(reading.image->isDll);
  EXPECT_TRUE(reading.image->is64Bit);
  EXPECT_EQ(strings(reading.image->exports), std::vector<std::string>{kMsvcLoad});
  // The imports keep the blueprint's order: the plugin's two DLLs first, then the one added above.
  EXPECT_EQ(dllNames(reading.image->imports), (std::vector<std::string>{"loader.dll", "KERNEL32.dll", "WS2_32.dll"}));
  EXPECT_EQ(strings(reading.image->imports[0].names), kMsvcLoaderNames);
  EXPECT_EQ(strings(reading.image->imports[1].names), (std::vector<std::string>{"VirtualAlloc", "VirtualProtect"}));
  EXPECT_EQ(reading.image->imports[2].ordinals, (std::vector<std::uint16_t>{23, 115}));
}

TEST(PeImage, ReadsA32BitProgramWithItsShorterEntries) {
  PeBlueprint blueprint = gameProgramBlueprint();
  // The 32-bit machine and the 32-bit optional header go together, so the reader must take 4-byte
  // thunk entries in place of PE32+'s 8-byte ones.
  blueprint.machine = qwtool::kMachineI386;
  blueprint.pe32Plus = false;
  // One DLL imported both by name and by ordinal, so a single thunk list mixes the two kinds of
  // entry.
  blueprint.imports.push_back({"USER32.dll", {"MessageBoxW"}, {7}});
  const PeReading reading = read(buildPe(blueprint));
  ASSERT_TRUE(reading.image) << reading.problem;
  EXPECT_EQ(reading.image->machine, qwtool::kMachineI386);
  EXPECT_FALSE(reading.image->isDll);
  EXPECT_FALSE(reading.image->is64Bit);
  EXPECT_EQ(dllNames(reading.image->imports), (std::vector<std::string>{"loader.dll", "KERNEL32.dll", "USER32.dll"}));
  EXPECT_EQ(strings(reading.image->imports[2].names), std::vector<std::string>{"MessageBoxW"});
  EXPECT_EQ(reading.image->imports[2].ordinals, std::vector<std::uint16_t>{7});
}

TEST(PeImage, ADllCutShortAnywhereIsRefusedWithAReason) {
  const std::string whole = buildPe(msvcPluginBlueprint());
  ASSERT_TRUE(read(whole).image);
  // Every prefix from the empty string up to one byte short of the whole file must be refused,
  // each with a reason rather than an empty problem.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    const PeReading reading = read(whole.substr(0, size));
    EXPECT_FALSE(reading.image) << size << " bytes";
    EXPECT_FALSE(reading.problem.empty()) << size << " bytes";
  }
}

TEST(PeImage, ReadsTheVersionResourcesStrings) {
  const PeReading reading = read(buildPe(msvcPluginBlueprint()));
  ASSERT_TRUE(reading.image) << reading.problem;
  ASSERT_TRUE(reading.image->version);
  EXPECT_EQ(reading.image->version->strings, ourVersionStrings("players-plugin"));
  EXPECT_EQ(reading.image->version->value("QuarrywatchBuild"), "players-plugin");
  EXPECT_EQ(reading.image->version->value("Comments"), "");
}

// The version strings with one UTF-16 unit, or a pair of them, changed in place.
std::string versionDescribedAs(const std::string& units) {
  // A single version string, so the only "Quarrywatch" written is the FileDescription value.
  PeBlueprint blueprint = msvcPluginBlueprint();
  blueprint.version = {{"FileDescription", "Quarrywatch"}};
  std::string bytes = buildPe(blueprint);
  // "Quar" in UTF-16LE: four 2-byte units, hence the explicit length of 8 that keeps the embedded
  // zero bytes.
  const std::string key = std::string("Q\0u\0a\0r\0", 8);
  // The last occurrence is taken; when none is found the EXPECT_NE fails the test and the bytes
  // are returned unchanged.
  const std::size_t at = bytes.rfind(key);
  EXPECT_NE(at, std::string::npos);
  // at + 2 skips the unit of "Q", so two bytes replace the "u" and four bytes replace "ua"; the
  // string's length never changes.
  if (at != std::string::npos) bytes.replace(at + 2, units.size(), units);
  return bytes;
}

TEST(PeImage, ReadsNonAsciiVersionStringsAsUtf8) {
  struct Case {
    const char* what;
    std::string units;  // UTF-16LE, written over "ua" of "Quarrywatch"
    std::string expected;
  };
  // Cases with one 2-byte unit keep "arrywatch" after the replaced "u", while the surrogate pair
  // takes both "ua" and leaves "rrywatch"; a surrogate without its partner is expected as the
  // three bytes EF BF BD, U+FFFD in UTF-8.
  const std::vector<Case> cases{
      {"a two-byte character", std::string("\xe4\0", 2),
       "Q\xc3\xa4"
       "arrywatch"},
      {"a three-byte character", std::string("\xac\x20", 2),
       "Q\xe2\x82\xac"
       "arrywatch"},
      {"a surrogate pair, one four-byte character", std::string("\x3d\xd8\x00\xde", 4), "Q\xf0\x9f\x98\x80rrywatch"},
      {"a high surrogate alone", std::string("\x3d\xd8", 2),
       "Q\xef\xbf\xbd"
       "arrywatch"},
      {"a low surrogate alone", std::string("\x00\xde", 2),
       "Q\xef\xbf\xbd"
       "arrywatch"},
  };
  for (const Case& c : cases) {
    const PeReading reading = read(versionDescribedAs(c.units));
    // A failed reading stops this case, since the value below would dereference an absent version.
    ASSERT_TRUE(reading.image && reading.image->version) << c.what << ": " << reading.problem;
    EXPECT_EQ(reading.image->version->value("FileDescription"), c.expected) << c.what;
  }
}

// Some linkers and packers give a section more raw bytes than the room before the next section's address. A name in
// the later section is read from that section's own bytes, never from the earlier section's overlong tail.
TEST(PeImage, ReadsANameFromItsOwnSectionWhenTheSectionBeforeRunsLong) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  blueprint.imports.push_back({"WS2_32.dll", {}, {23}});
  std::string bytes = buildPe(blueprint);
  // The first section's bytes, padded so that the second section's address is page-aligned after it.
  const std::size_t firstRaw = u32At(bytes, kSectionHeader + 20);
  // Rounds the section's bytes up to a whole page: were 0x600 bytes left after firstRaw, firstSize
  // would be 0x1000, and the second section would begin at firstRva + 0x1000.
  const std::size_t firstSize = (bytes.size() - firstRaw + 0xfff) / 0x1000 * 0x1000;
  bytes.resize(firstRaw + firstSize, '\0');
  const std::uint32_t firstRva = u32At(bytes, kSectionHeader + 12);
  const std::uint32_t secondRva = firstRva + static_cast<std::uint32_t>(firstSize);
  const std::size_t decoyAt = bytes.size();
  std::string block(0x200, '\0');
  // The decoy sits right after the padded first section, at the file offset the first section's
  // overlong tail would map to secondRva; 10 bytes take "decoy.dll" with its NUL.
  bytes += block.replace(0, 10, "decoy.dll", 10);
  const std::size_t secondRaw = bytes.size();
  block.assign(0x200, '\0');
  // The second section's own bytes, starting with the real name and its NUL in 11 bytes.
  bytes += block.replace(0, 11, "WS2_32.dll", 11);
  ASSERT_EQ(decoyAt, firstRaw + firstSize);

  // The first section's raw size (+16) now takes in the decoy block, so secondRva falls inside
  // both sections' raw bytes: read through the first one it gives "decoy.dll".
  putU32(bytes, kSectionHeader + 16, static_cast<std::uint32_t>(firstSize + 0x200));  // runs over the decoy
  const std::size_t second = kSectionHeader + 40;
  // Fills the second section header: its name, a memory size of 0x200 (+8), its address (+12), its
  // raw size (+16) and its file offset (+20).
  bytes.replace(second, 8, ".second", 8);
  putU32(bytes, second + 8, 0x200);
  putU32(bytes, second + 12, secondRva);
  putU32(bytes, second + 16, 0x200);
  putU32(bytes, second + 20, static_cast<std::uint32_t>(secondRaw));
  // One byte is enough because the count was 1 and its high byte stays zero.
  bytes[kSectionCount] = 2;
  // The import directory's address turned into a file offset through the first section's address
  // and raw offset.
  const std::size_t descriptors = u32At(bytes, kImportDirectory) - firstRva + firstRaw;
  // The third descriptor, 20 bytes each, gets the second section's address as its DLL name (+12),
  // so only a reader that picks the second section finds "WS2_32.dll".
  putU32(bytes, descriptors + 2 * 20 + 12, secondRva);

  const PeReading reading = read(bytes);
  ASSERT_TRUE(reading.image) << reading.problem;
  EXPECT_EQ(dllNames(reading.image->imports), (std::vector<std::string>{"loader.dll", "KERNEL32.dll", "WS2_32.dll"}));
}

// A blueprint of the players' DLL with one bound of the reader met or passed by one.
struct Bound {
  const char* what;
  // A plain function pointer: the capture-less lambdas in the instantiation convert to it.
  PeBlueprint (*blueprint)();
  std::string problem;  // empty: the image reads
};

// gtest prints a parameter with this PrintTo when a case fails, so the failure shows the case's
// description rather than raw bytes.
void PrintTo(const Bound& bound, std::ostream* out) { *out << bound.what; }

std::string nameOf(std::size_t length) { return std::string(length, 'n'); }

// Distinct names "f0", "f1", … so no two imported names are equal.
std::vector<std::string> namesCounted(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("f" + std::to_string(i));
  return names;
}

// The players' DLL imports 6 names and exports 1: these many more bring it to count.
PeBlueprint withNamesInAll(std::size_t count) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  // With the plugin's 6 imported names and 1 export, 65,536 in all needs 65,529 more here; a count
  // under 7 would wrap around.
  blueprint.imports.push_back({"many.dll", namesCounted(count - 7), {}});
  return blueprint;
}

PeBlueprint withImportedDlls(std::size_t count) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  // Starts from the DLLs the blueprint already imports so the total is count: for 1,024 the added
  // names begin at "d2.dll" when two are there. Each added DLL imports nothing.
  for (std::size_t i = blueprint.imports.size(); i < count; ++i) {
    blueprint.imports.push_back({"d" + std::to_string(i) + ".dll", {}, {}});
  }
  return blueprint;
}

class PeImageBound : public ::testing::TestWithParam<Bound> {};

TEST_P(PeImageBound, IsReadAtTheBoundAndRefusedPastIt) {
  // The blueprint is built only here, by calling the case's function, rather than when the cases
  // are listed.
  const PeReading reading = read(buildPe(GetParam().blueprint()));
  if (GetParam().problem.empty()) {
    EXPECT_TRUE(reading.image) << reading.problem;
  } else {
    EXPECT_FALSE(reading.image);
    // The reason must match word for word; an empty problem marks a case that has to read.
    EXPECT_EQ(reading.problem, GetParam().problem);
  }
}

INSTANTIATE_TEST_SUITE_P(Bounds, PeImageBound,
                         ::testing::Values(Bound{"an imported name of 4,096 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   // KERNEL32.dll's names gain one 4,096 bytes long:
                                                   // the longest a name may be and still be read.
                                                   b.imports[1].names.push_back(nameOf(4096));
                                                   return b;
                                                 },
                                                 ""},
                                           Bound{"an imported name of 4,097 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   // One byte over the bound; the reader refuses it
                                                   // with the same reason it gives for a name lying
                                                   // outside the file.
                                                   b.imports[1].names.push_back(nameOf(4097));
                                                   return b;
                                                 },
                                                 "a name imported from KERNEL32.dll lies outside the file"},
                                           Bound{"a DLL name of 4,096 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   // A DLL name of 4,096 bytes, given one imported name
                                                   // "f" so its descriptor has names to read.
                                                   b.imports.push_back({nameOf(4096), {"f"}, {}});
                                                   return b;
                                                 },
                                                 ""},
                                           Bound{"a DLL name of 4,097 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   b.imports.push_back({nameOf(4097), {"f"}, {}});
                                                   return b;
                                                 },
                                                 "a DLL name in its import table lies outside the file"},
                                           Bound{"an exported name of 4,096 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   // The export list gains a name at the bound; the
                                                   // 4,097-byte case below gets the message used for an
                                                   // export name outside the file.
                                                   b.exports.push_back(nameOf(4096));
                                                   return b;
                                                 },
                                                 ""},
                                           Bound{"an exported name of 4,097 bytes",
                                                 [] {
                                                   PeBlueprint b = msvcPluginBlueprint();
                                                   b.exports.push_back(nameOf(4097));
                                                   return b;
                                                 },
                                                 "an exported name lies outside the file"},
                                           Bound{"1,024 imported DLLs", [] { return withImportedDlls(1024); }, ""},
                                           Bound{"1,025 imported DLLs", [] { return withImportedDlls(1025); },
                                                 "its import table names more DLLs than any program has"},
                                           Bound{"65,536 names imported and exported",
                                                 [] { return withNamesInAll(65536); }, ""},
                                           Bound{"65,537 names imported and exported, the last one imported",
                                                 [] { return withNamesInAll(65537); },
                                                 "its import table names more functions than any program has"},
                                           Bound{"65,537 names imported and exported, the last one exported",
                                                 [] {
                                                   // 65,536 names in all, then one more export, so the
                                                   // count passes the bound in the export table rather
                                                   // than the imports.
                                                   PeBlueprint b = withNamesInAll(65536);
                                                   b.exports.push_back("another");
                                                   return b;
                                                 },
                                                 "its export table names more functions than any program has"}));

// A version resource's strings with one bound of the reader met or passed by one.
struct VersionBound {
  const char* what;
  std::vector<std::pair<std::string, std::string>> strings;
  // true: the strings read back unchanged; false: the version resource is left out.
  bool read;
};

void PrintTo(const VersionBound& bound, std::ostream* out) { *out << bound.what; }

std::vector<std::pair<std::string, std::string>> stringsCounted(std::size_t count) {
  std::vector<std::pair<std::string, std::string>> strings;
  // Keys "Key0", "Key1", … so the keys are all distinct, each with the same value.
  for (std::size_t i = 0; i < count; ++i) strings.emplace_back("Key" + std::to_string(i), "value");
  return strings;
}

class PeImageVersionBound : public ::testing::TestWithParam<VersionBound> {};

// Past a bound the version resource is left out, and the rest of the image still reads.
TEST_P(PeImageVersionBound, IsReadAtTheBoundAndLeftOutPastIt) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  // The case's strings replace the plugin's own version strings.
  blueprint.version = GetParam().strings;
  const PeReading reading = read(buildPe(blueprint));
  ASSERT_TRUE(reading.image) << reading.problem;
  if (GetParam().read) {
    ASSERT_TRUE(reading.image->version);
    EXPECT_EQ(reading.image->version->strings, GetParam().strings);
  } else {
    // Leaving out the version must not cost the rest of the image: the exports are still checked
    // below.
    EXPECT_FALSE(reading.image->version);
  }
  EXPECT_EQ(strings(reading.image->exports), std::vector<std::string>{kMsvcLoad});
}

// Each bound is checked at its limit and at one past it: 64 strings, a 64-character key and a
// 1,024-character value read; one more of any is left out.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PeImageVersionBound,
    ::testing::Values(VersionBound{"64 strings", stringsCounted(64), true},
                      VersionBound{"65 strings", stringsCounted(65), false},
                      VersionBound{"a key of 64 characters", {{std::string(64, 'K'), "value"}}, true},
                      VersionBound{"a key of 65 characters", {{std::string(65, 'K'), "value"}}, false},
                      VersionBound{"a value of 1,024 characters", {{"Comments", std::string(1024, 'v')}}, true},
                      VersionBound{"a value of 1,025 characters", {{"Comments", std::string(1025, 'v')}}, false}));

std::size_t versionDataAt(const std::string& bytes) {
  // The resource directory's address turned into a file offset; in buildPe's layout the data entry
  // of the version resource lies 72 bytes into that directory, where its address is read and
  // turned into an offset the same way.
  const std::size_t root = u32At(bytes, kResourceDirectory) - 0x1000 + 0x200;
  return u32At(bytes, root + 72) - 0x1000 + 0x200;
}

struct ResourceTwist {
  const char* what;
  void (*change)(std::string& bytes);
};

void PrintTo(const ResourceTwist& twist, std::ostream* out) { *out << twist.what; }

class PeImageResourceTwisted : public ::testing::TestWithParam<ResourceTwist> {};

// The version resource tells; one that breaks a bound is left out, and the rest of the image still reads.
TEST_P(PeImageResourceTwisted, IsLeftOutAndTheImageStillReads) {
  // Each twist changes one field of a well-formed plugin, whose version resource would otherwise
  // read.
  std::string bytes = buildPe(msvcPluginBlueprint());
  GetParam().change(bytes);
  const PeReading reading = read(bytes);
  ASSERT_TRUE(reading.image) << reading.problem;
  // A bad resource only drops the version; the image itself must still be returned.
  EXPECT_FALSE(reading.image->version);
  EXPECT_EQ(strings(reading.image->exports), std::vector<std::string>{kMsvcLoad});
}

INSTANTIATE_TEST_SUITE_P(
    Resources, PeImageResourceTwisted,
    ::testing::Values(ResourceTwist{"resource directory outside the file",
                                    [](std::string& b) { putU32(b, kResourceDirectory, 0x7fff0000); }},
                      ResourceTwist{"65,535 directory entries in a small section",
                                    [](std::string& b) {
                                      const std::size_t root = u32At(b, kResourceDirectory) - 0x1000 + 0x200;
                                      // The bytes at +14 and +15 of a resource directory hold its
                                      // count of ID entries; 0xffff entries of 8 bytes each cannot
                                      // fit in the section.
                                      b[root + 14] = '\xff';
                                      b[root + 15] = '\xff';
                                    }},
                      ResourceTwist{"data entry larger than any version resource",
                                    [](std::string& b) {
                                      const std::size_t root = u32At(b, kResourceDirectory) - 0x1000 + 0x200;
                                      // The data entry's size sits 4 bytes after its address;
                                      // 0x10001 is one byte more than 64 KiB.
                                      putU32(b, root + 72 + 4, 0x10001);
                                    }},
                      ResourceTwist{"block longer than the resource",
                                    [](std::string& b) {
                                      const std::size_t at = versionDataAt(b);
                                      // The block's first two bytes are its length, here set to
                                      // 0x7fff, far past the resource's end.
                                      b[at] = '\xff';
                                      b[at + 1] = '\x7f';
                                    }},
                      ResourceTwist{"block shorter than its own header",
                                    [](std::string& b) {
                                      const std::size_t at = versionDataAt(b);
                                      // A length of 4 leaves no room for the 6 bytes of length,
                                      // value length and type that come before the key.
                                      b[at] = 4;
                                      b[at + 1] = 0;
                                    }},
                      ResourceTwist{"key that is not VS_VERSION_INFO",
                                    [](std::string& b) { b[versionDataAt(b) + 6] = 'X'; }},
                      ResourceTwist{"key without its end", [](std::string& b) {
                                      // Offsets 36 to 144 cover the units after the key's 15
                                      // characters up to the 70th, so its terminating NUL is
                                      // overwritten and the key runs past 64 characters; only each
                                      // unit's low byte is written.
                                      const std::size_t at = versionDataAt(b);
                                      // Past the 64 characters a key may have, within the block: "VS_VERSION_INFO" runs
                                      // on.
                                      for (std::size_t i = 6 + 15 * 2; i < 6 + 70 * 2; i += 2) b[at + i] = 'A';
                                    }}));

struct Twist {
  const char* what;
  void (*change)(std::string& bytes);
  // true when the reader must mark the file as not a PE at all rather than a broken one.
  bool notPe;
  std::string problem;
};

void PrintTo(const Twist& twist, std::ostream* out) { *out << twist.what; }

class PeImageTwisted : public ::testing::TestWithParam<Twist> {};

TEST_P(PeImageTwisted, IsRefusedWithItsReason) {
  std::string bytes = buildPe(msvcPluginBlueprint());
  GetParam().change(bytes);
  const PeReading reading = read(bytes);
  EXPECT_FALSE(reading.image);
  // Only the first two twists expect the NotPe fault; every other one is a PE that fails later.
  EXPECT_EQ(reading.fault == qwtool::PeFault::NotPe, GetParam().notPe);
  EXPECT_EQ(reading.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PeImageTwisted,
    ::testing::Values(
        Twist{"text", [](std::string& b) { b = "This is not a DLL.\n"; }, true,
              "it does not begin as a Windows program"},
        Twist{"no PE signature", [](std::string& b) { b[0x40] = 'X'; }, true, "it does not begin as a Windows program"},
        Twist{"PE header past the end", [](std::string& b) { putU32(b, kLfanew, 0xfffffff0); }, false,
              "it ends before its PE header"},
        Twist{"section table past the end", [](std::string& b) { putU32(b, kSectionCount, 0xffff); }, false,
              "it ends inside its section table"},
        Twist{"section data past the end", [](std::string& b) { putU32(b, kSectionHeader + 16, 0x7fffffff); }, false,
              "it is cut short: its sections run past the end of the file"},
        Twist{"import table outside the file", [](std::string& b) { putU32(b, kImportDirectory, 0x7fff0000); }, false,
              "its import table lies outside the file"},
        Twist{"DLL name outside the file", [](std::string& b) { putU32(b, kFirstDescriptor + 12, 0x7fff0000); }, false,
              "a DLL name in its import table lies outside the file"},
        Twist{"names list outside the file",
              [](std::string& b) {
                // Both thunk lists of loader.dll's descriptor, the name list at +0 and the address
                // list at +16, are moved out of the file.
                putU32(b, kFirstDescriptor, 0x7fff0000);
                putU32(b, kFirstDescriptor + 16, 0x7fff0000);
              },
              false, "the names imported from loader.dll lie outside the file"},
        Twist{"imported name without an end",
              [](std::string& b) {
                // The first name is moved into the section's last bytes, which run to the end without a NUL.
                const std::size_t thunks = u32At(b, kFirstDescriptor) - 0x1000 + 0x200;
                // The file's last four bytes become 'A', so no NUL follows them.
                for (std::size_t at = b.size() - 4; at < b.size(); ++at) b[at] = 'A';
                // Points the first name entry 2 bytes before those 'A's, past the 2-byte hint
                // before every name, so the name runs to the file's end; only the low half of the
                // thunk is written.
                putU32(b, thunks, static_cast<std::uint32_t>(b.size() - 4 - 2 - 0x200 + 0x1000));
              },
              false, "a name imported from loader.dll lies outside the file"},
        Twist{"endless import table",
              [](std::string& b) {
                // Thousands of descriptors, each naming loader.dll with no names: the section grows to hold them.
                const std::uint32_t name = u32At(b, kFirstDescriptor + 12);
                // An address reading as zero, so every added descriptor has an empty name list.
                const std::uint32_t noNames = 0x1000 + 2 * 20;  // the end of the two descriptors' table
                const std::size_t sea = b.size();
                // 5,000 descriptors, well past the 1,024-DLL bound, with no all-zero descriptor
                // after them: the bound must stop the reading before the section ends.
                for (int i = 0; i < 5000; ++i) {
                  std::string descriptor(20, '\0');
                  putU32(descriptor, 0, noNames);
                  putU32(descriptor, 12, name);
                  putU32(descriptor, 16, noNames);
                  b += descriptor;
                }
                // The section's memory size (+8) and raw size (+16) grow to take in the new
                // descriptors, and the import directory moves to where they begin.
                putU32(b, kSectionHeader + 8, static_cast<std::uint32_t>(b.size() - 0x200));
                putU32(b, kSectionHeader + 16, static_cast<std::uint32_t>(b.size() - 0x200));
                putU32(b, kImportDirectory, static_cast<std::uint32_t>(sea - 0x200 + 0x1000));
              },
              false, "its import table names more DLLs than any program has"},
        Twist{"import descriptor ending past its section",
              [](std::string& b) {
                // The section's bytes end 10 bytes into the descriptor; the file's bytes after it are not the
                // section's.
                putU32(b, kImportDirectory, static_cast<std::uint32_t>(0x1000 + (b.size() - 0x200) - 10));
                // Bytes added after the section and not counted in its raw size, so the file is
                // long enough but the section is not.
                b += std::string(0x200, '\0');
              },
              false, "its import table lies outside the file"},
        Twist{"DLL name running to its section's end",
              [](std::string& b) {
                // As before, four 'A's end the section, and the first DLL name points at them.
                for (std::size_t at = b.size() - 4; at < b.size(); ++at) b[at] = 'A';
                putU32(b, kFirstDescriptor + 12, static_cast<std::uint32_t>(0x1000 + (b.size() - 0x200) - 4));
                // Padding outside the section, so the name would find a NUL only by reading past
                // the section's own bytes.
                b += std::string(0x200, '\0');
              },
              false, "a DLL name in its import table lies outside the file"},
        Twist{"exported names' list outside the file",
              [](std::string& b) { putU32(b, u32At(b, kExportDirectory) - 0x1000 + 0x200 + 32, 0x7fff0000); }, false,
              "its exported names' list lies outside the file"},
        Twist{"exported name outside the file",
              [](std::string& b) {
                // Finds the names' list in the file and points its first entry, the first exported
                // name, out of the file.
                const std::size_t names = u32At(b, u32At(b, kExportDirectory) - 0x1000 + 0x200 + 32) - 0x1000 + 0x200;
                putU32(b, names, 0x7fff0000);
              },
              false, "an exported name lies outside the file"},
        Twist{"export table outside the file", [](std::string& b) { putU32(b, kExportDirectory, 0x7fff0000); }, false,
              "its export table lies outside the file"},
        Twist{"four billion exported names",
              [](std::string& b) { putU32(b, u32At(b, kExportDirectory) - 0x1000 + 0x200 + 24, 0xffffffff); }, false,
              "its export table names more functions than any program has"}));

}  // namespace
}  // namespace qwtest
