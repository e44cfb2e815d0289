// Laying out a PE file: headers, one section table entry, and the section with the import and export tables.
#include "pe_builder.h"

#include <algorithm>
#include <array>
#include <map>

namespace qwtest {
namespace {

// The headers fill the first 0x200 bytes of the file, so the one section's raw data starts there;
// in memory it starts at 0x1000. SizeOfHeaders and PointerToRawData are both set from this value.
constexpr std::uint32_t kHeadersSize = 0x200;
constexpr std::uint32_t kSectionRva = 0x1000;

// Writes little-endian into bytes that already exist, so the caller must have sized the string
// first. putU32 keeps only the low four bytes of its 64-bit argument.
void putU16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}
void putU32(std::string& bytes, std::size_t at, std::uint64_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}
void putU64(std::string& bytes, std::size_t at, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// The section's bytes, growing; offsets in it are addresses less kSectionRva.
struct Section {
  std::string bytes;

  // Returns the address where the new zeroed bytes start, then pads the section to an even length
  // so the next item starts 2-byte aligned. For example, on an empty section reserve(5) returns
  // 0x1000 and leaves 6 bytes.
  std::uint32_t reserve(std::size_t count) {
    const auto rva = static_cast<std::uint32_t>(kSectionRva + bytes.size());
    bytes.append(count, '\0');
    if (bytes.size() % 2 != 0) bytes.push_back('\0');
    return rva;
  }
  // Reserves one byte more than the text, so the overwrite leaves a zero terminator after it.
  std::uint32_t text(const std::string& value) {
    const std::uint32_t rva = reserve(value.size() + 1);
    bytes.replace(rva - kSectionRva, value.size(), value);
    return rva;
  }
  // Turns an address into an offset in bytes; valid only for addresses this section handed out,
  // which are at least kSectionRva.
  std::size_t at(std::uint32_t rva) const { return rva - kSectionRva; }
};

// Reserves one 20-byte descriptor per DLL plus a zeroed one that ends the list. Each DLL then gets
// a thunk array with one extra zero slot; a thunk is 8 bytes wide for PE32+ and 4 for PE32. The
// same thunk address goes at descriptor offset 0 and offset 16, and the DLL name goes at offset
// 12. Returns the address of the descriptor list.
std::uint32_t layImports(Section& section, const std::vector<ImportedNames>& imports, bool pe32Plus) {
  const std::uint32_t descriptors = section.reserve((imports.size() + 1) * 20);
  const unsigned thunkSize = pe32Plus ? 8 : 4;
  for (std::size_t index = 0; index < imports.size(); ++index) {
    const ImportedNames& import = imports[index];
    const std::size_t count = import.names.size() + import.ordinals.size();
    const std::uint32_t thunks = section.reserve((count + 1) * thunkSize);
    std::size_t slot = 0;
    auto putThunk = [&](std::uint64_t value) {
      const std::size_t at = section.at(thunks) + slot++ * thunkSize;
      if (pe32Plus) {
        putU64(section.bytes, at, value);
      } else {
        putU32(section.bytes, at, value);
      }
    };
    // A name imported again points at the same hint and name, as in a file made to be small.
    std::map<std::string, std::uint32_t> laid;
    for (const std::string& name : import.names) {
      // A hint/name entry is a zero 2-byte hint followed by the name and its terminator.
      // try_emplace lays each distinct name only once per DLL.
      auto [at, added] = laid.try_emplace(name, 0);
      if (added) at->second = section.text(std::string(2, '\0') + name);
      putThunk(at->second);
    }
    // The top bit of a thunk marks an import by ordinal, with the ordinal in the low 16 bits. For
    // PE32, an ordinal of 5 gives 0x80000005.
    const std::uint64_t ordinalFlag = pe32Plus ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 31);
    for (std::uint16_t ordinal : import.ordinals) putThunk(ordinalFlag | ordinal);
    const std::uint32_t name = section.text(import.dll);
    const std::size_t descriptor = section.at(descriptors) + index * 20;
    putU32(section.bytes, descriptor, thunks);
    putU32(section.bytes, descriptor + 12, name);
    putU32(section.bytes, descriptor + 16, thunks);
  }
  return descriptors;
}

// Lays out the 40-byte export directory and then three parallel tables of equal length: function
// addresses, name addresses and 2-byte ordinals. Every function address is kSectionRva, and entry
// i's ordinal is i, so each name maps to its own slot.
std::uint32_t layExports(Section& section, const std::vector<std::string>& names) {
  const std::uint32_t directory = section.reserve(40);
  const std::uint32_t functions = section.reserve(names.size() * 4);
  const std::uint32_t nameTable = section.reserve(names.size() * 4);
  const std::uint32_t ordinals = section.reserve(names.size() * 2);
  std::vector<std::string> sorted = names;  // the loader looks names up by binary search
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t index = 0; index < sorted.size(); ++index) {
    putU32(section.bytes, section.at(functions) + index * 4, kSectionRva);
    putU32(section.bytes, section.at(nameTable) + index * 4, section.text(sorted[index]));
    putU16(section.bytes, section.at(ordinals) + index * 2, static_cast<std::uint32_t>(index));
  }
  const std::size_t at = section.at(directory);
  // Directory fields in order: the name address at +12, the ordinal base 1 at +16, the function
  // and name counts at +20 and +24, then the addresses of the three tables.
  putU32(section.bytes, at + 12, section.text("fixture.dll"));
  putU32(section.bytes, at + 16, 1);
  putU32(section.bytes, at + 20, sorted.size());
  putU32(section.bytes, at + 24, sorted.size());
  putU32(section.bytes, at + 28, functions);
  putU32(section.bytes, at + 32, nameTable);
  putU32(section.bytes, at + 36, ordinals);
  return directory;
}

// Widens each byte by adding a zero high byte, so only single-byte characters come out right, and
// appends a 2-byte terminator. "ab" becomes 6 bytes.
std::string utf16(const std::string& text) {
  std::string bytes;
  for (char c : text) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes + std::string(2, '\0');
}

void padTo4(std::string& bytes) {
  while (bytes.size() % 4 != 0) bytes.push_back('\0');
}

// A block of the version resource: length, value length, type, key, value, children, each 4-byte aligned.
std::string versionBlock(const std::string& key, const std::string& value, std::uint32_t valueLength, bool text,
                         const std::vector<std::string>& children) {
  // Leaves six zero bytes for the length, value length and type, and fills them in once the
  // children are appended. The length therefore covers the whole block, but not any padding after
  // the last child.
  std::string block(6, '\0');
  block += utf16(key);
  padTo4(block);
  block += value;
  for (const std::string& child : children) {
    padTo4(block);
    block += child;
  }
  putU16(block, 0, static_cast<std::uint32_t>(block.size()));
  putU16(block, 2, valueLength);
  putU16(block, 4, text ? 1 : 0);
  return block;
}

// Each string's value length counts UTF-16 units including the terminator; "1.0" gives 4. The
// strings nest as a table inside StringFileInfo, inside the root block. The root's 52-byte fixed
// part holds only the signature and structure version, and everything else in it is zero.
std::string versionInfo(const std::vector<std::pair<std::string, std::string>>& strings) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : strings) {
    entries.push_back(versionBlock(key, utf16(value), static_cast<std::uint32_t>(value.size() + 1), true, {}));
  }
  const std::string table = versionBlock("040904b0", "", 0, true, entries);
  const std::string stringInfo = versionBlock("StringFileInfo", "", 0, true, {table});
  std::string fixed(52, '\0');
  putU32(fixed, 0, 0xfeef04bd);
  putU32(fixed, 4, 0x10000);
  return versionBlock("VS_VERSION_INFO", fixed, 52, false, {stringInfo});
}

// The resource directory: version, 1, English, then the data entry and the version resource itself.
std::uint32_t layResources(Section& section, const std::vector<std::pair<std::string, std::string>>& strings) {
  // reserve keeps the length even, so two more bytes bring it to a multiple of 4.
  if (section.bytes.size() % 4 != 0) section.reserve(2);
  // Three directories, each a 16-byte header plus one 8-byte entry, followed by the 16-byte data
  // entry.
  const std::uint32_t root = section.reserve(3 * 24 + 16);
  const std::uint32_t dataEntry = root + 3 * 24;
  const std::string info = versionInfo(strings);
  const std::uint32_t data = section.reserve(info.size());
  section.bytes.replace(section.at(data), info.size(), info);
  const std::array<std::uint32_t, 3> ids{16, 1, 0x409};
  // Each level holds one ID entry, with the entry count at +14. Its target offset is relative to
  // the root. With the high bit set, the target is the next directory (24 for level 0, 48 for
  // level 1). Level 2 has no high bit and points at the data entry, 72.
  for (std::size_t level = 0; level < ids.size(); ++level) {
    const std::size_t at = section.at(root) + level * 24;
    putU16(section.bytes, at + 14, 1);
    putU32(section.bytes, at + 16, ids[level]);
    const std::uint32_t next =
        level + 1 < ids.size() ? (0x80000000u | static_cast<std::uint32_t>((level + 1) * 24)) : dataEntry - root;
    putU32(section.bytes, at + 20, next);
  }
  // The data entry holds the address and size of the version resource.
  putU32(section.bytes, section.at(dataEntry), data);
  putU32(section.bytes, section.at(dataEntry) + 4, info.size());
  return root;
}

}  // namespace

// The three tables are laid in order in one section, and each directory's size is the growth of
// the section while it was laid. A table that is empty gets no bytes and a zero directory. The raw
// size is rounded up to 0x200, so 0x2a4 bytes become 0x400.
std::string buildPe(const PeBlueprint& blueprint) {
  Section section;
  const std::uint32_t imports =
      blueprint.imports.empty() ? 0 : layImports(section, blueprint.imports, blueprint.pe32Plus);
  const std::uint32_t importsEnd = static_cast<std::uint32_t>(kSectionRva + section.bytes.size());
  const std::uint32_t exports = blueprint.exports.empty() ? 0 : layExports(section, blueprint.exports);
  const std::uint32_t exportsEnd = static_cast<std::uint32_t>(kSectionRva + section.bytes.size());
  const std::uint32_t resources = blueprint.version.empty() ? 0 : layResources(section, blueprint.version);
  const std::uint32_t resourcesEnd = static_cast<std::uint32_t>(kSectionRva + section.bytes.size());
  const std::size_t rawSize = (section.bytes.size() + 0x1ff) / 0x200 * 0x200;
  section.bytes.resize(rawSize, '\0');

  std::string file(kHeadersSize, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  // e_lfanew points at 0x40, where the PE signature sits; the COFF header follows at 0x44.
  putU32(file, 0x3c, 0x40);
  file.replace(0x40, 4, std::string("PE\0\0", 4));
  const std::size_t coff = 0x44;
  const std::uint32_t optionalSize = blueprint.pe32Plus ? 240 : 224;
  putU16(file, coff, blueprint.machine);
  putU16(file, coff + 2, 1);
  putU16(file, coff + 16, optionalSize);
  // Sets the fixed characteristic bits 0x0022, and adds the DLL bit 0x2000 unless the blueprint is
  // a program.
  putU16(file, coff + 18, 0x0022 | (blueprint.dll ? 0x2000 : 0));
  const std::size_t optional = coff + 20;
  putU16(file, optional, blueprint.pe32Plus ? 0x20b : 0x10b);
  putU32(file, optional + 60, kHeadersSize);
  // The offset of NumberOfRvaAndSizes, which differs between PE32+ and PE32. The export, import
  // and resource directories follow at 8-byte steps.
  const std::size_t count = optional + (blueprint.pe32Plus ? 108 : 92);
  putU32(file, count, 16);
  if (exports != 0) {
    putU32(file, count + 4, exports);
    putU32(file, count + 8, exportsEnd - exports);
  }
  if (imports != 0) {
    putU32(file, count + 12, imports);
    putU32(file, count + 16, importsEnd - imports);
  }
  if (resources != 0) {
    putU32(file, count + 20, resources);
    putU32(file, count + 24, resourcesEnd - resources);
  }
  // The section header follows the optional header directly. Its virtual size is the padded size,
  // because the section was resized before this point.
  const std::size_t header = optional + optionalSize;
  file.replace(header, 6, ".rdata");
  putU32(file, header + 8, section.bytes.size());
  putU32(file, header + 12, kSectionRva);
  putU32(file, header + 16, rawSize);
  putU32(file, header + 20, kHeadersSize);
  return file + section.bytes;
}

// The exact strings imported by msvcPluginBlueprint and exported by msvcLoaderBlueprint, so
// leftOut must match one of them character for character.
const std::vector<std::string> kMsvcLoaderNames{"?GameVersion@loader@@3QEBDEB", "?MinLogLevel@loader@@3W4LogLevel@1@A",
                                                "??0LOG@loader@@QEAA@W4LogLevel@1@@Z", "??1LOG@loader@@QEAA@XZ"};
const std::vector<std::string> kGnuLoaderNames{"_ZN6loader11GameVersionE", "_ZN6loader11MinLogLevelE",
                                               "_ZN6loader3LOGC1ENS_8LogLevelE", "_ZN6loader3LOGD1Ev"};

// The pairs become String blocks in the order given, with the build text under its own key.
std::vector<std::pair<std::string, std::string>> ourVersionStrings(const std::string& build,
                                                                   const std::string& version) {
  return {{"CompanyName", "Quarrywatch developers"},
          {"FileDescription", "Quarrywatch"},
          {"FileVersion", version},
          {"LegalCopyright", "Quarrywatch developers"},
          {"ProductName", "Quarrywatch"},
          {"ProductVersion", version},
          {"QuarrywatchBuild", build}};
}

PeBlueprint msvcPluginBlueprint() {
  PeBlueprint blueprint;
  blueprint.exports = {kMsvcLoad};
  blueprint.version = ourVersionStrings("players-plugin");
  blueprint.imports = {{"loader.dll", kMsvcLoaderNames, {}}, {"KERNEL32.dll", {"VirtualAlloc", "VirtualProtect"}, {}}};
  return blueprint;
}

PeBlueprint gnuPluginBlueprint() {
  PeBlueprint blueprint;
  blueprint.exports = {kGnuLoad};
  blueprint.imports = {
      {"loader.dll", kGnuLoaderNames, {}}, {"KERNEL32.dll", {"VirtualAlloc"}, {}}, {"msvcrt.dll", {"malloc"}, {}}};
  return blueprint;
}

// Exports every MSVC loader name except one equal to leftOut. If leftOut matches none of them, all
// four are exported. The result has no imports and no version resource.
PeBlueprint msvcLoaderBlueprint(const std::string& leftOut) {
  PeBlueprint blueprint;
  for (const std::string& name : kMsvcLoaderNames) {
    if (name != leftOut) blueprint.exports.push_back(name);
  }
  return blueprint;
}

// Without the DLL bit, this file stands for a program that imports only one loader name.
PeBlueprint gameProgramBlueprint() {
  PeBlueprint blueprint;
  blueprint.dll = false;
  blueprint.imports = {{"loader.dll", {"?GameVersion@loader@@3QEBDEB"}, {}}, {"KERNEL32.dll", {"ExitProcess"}, {}}};
  return blueprint;
}

}  // namespace qwtest
