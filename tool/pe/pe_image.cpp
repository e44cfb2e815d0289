// A small bounded reader of the PE format: headers, sections, the import directory, the export names and the
// version resource's strings.
#include "pe/pe_image.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "pe/pe_bytes.h"
#include "pe/version_resource.h"

namespace qwtool {
namespace {

// Bounds that no real plug-in comes near and that keep a hostile file's work small.
constexpr std::size_t kMaxNameLength = 4096;
// Checked only after the terminator test, so exactly 1024 DLLs are read and a 1025th fails the
// reading.
constexpr std::size_t kMaxImportedDlls = 1024;
// One budget is passed by reference through readImports, then readExports; each import entry, by
// name or by ordinal, costs one, and the export count is charged in one step.
constexpr std::size_t kMaxNames = 65536;  // imported and exported names together

constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::size_t kExportDirectorySize = 40;
constexpr std::uint16_t kFileIsDll = 0x2000;
constexpr std::uint16_t kPe32Magic = 0x10b;
constexpr std::uint16_t kPe32PlusMagic = 0x20b;
constexpr std::uint32_t kExportDirectory = 0;
constexpr std::uint32_t kImportDirectory = 1;
constexpr std::uint32_t kResourceDirectory = 2;

PeReading failed(std::string problem, PeFault fault = PeFault::Damaged) {
  return {std::nullopt, fault, std::move(problem)};
}

}  // namespace

// Builds the value from its highest byte down, so the bytes 01 02 read as 0x0201. has() compares
// count with size - offset, so a huge offset cannot wrap.
std::optional<std::uint64_t> PeBytes::unsignedAt(std::uint64_t offset, unsigned width) const {
  if (!has(offset, width)) return std::nullopt;
  std::uint64_t value = 0;
  for (unsigned i = width; i > 0; --i) value = (value << 8) | bytes_[static_cast<std::size_t>(offset) + i - 1];
  return value;
}

std::uint16_t PeBytes::u16(std::uint64_t offset) const {
  return static_cast<std::uint16_t>(unsignedAt(offset, 2).value_or(0));
}

std::uint32_t PeBytes::u32(std::uint64_t offset) const {
  return static_cast<std::uint32_t>(unsignedAt(offset, 4).value_or(0));
}

// Scans at most 4097 bytes, or up to the section's end if that comes sooner, and the whole window
// must lie in the file. A 4096-byte name is found with its NUL; 4097 bytes without one give
// nothing.
std::optional<std::string_view> PeBytes::nameIn(PePlace place) const {
  const std::uint64_t end = std::min<std::uint64_t>(place.available, kMaxNameLength + 1);
  if (!has(place.offset, end)) return std::nullopt;
  const auto* start = bytes_.data() + static_cast<std::size_t>(place.offset);
  for (std::size_t at = 0; at < end; ++at) {
    if (start[at] == 0) return std::string_view(reinterpret_cast<const char*>(start), at);
  }
  return std::nullopt;
}

// Header addresses map to the same file offset; others go to their section's raw bytes. Example: a
// section at 0x1000 with rawOffset 0x400 and rawSize 0x200 maps 0x1050 to 0x450 with 0x1b0 bytes
// left, so count 0x1b1 gives nothing.
std::optional<PePlace> PeLayout::placeOf(std::uint64_t rva, std::uint64_t count) const {
  std::optional<PePlace> place;
  if (rva < headersSize) {
    place = PePlace{rva, headersSize - rva};
  } else {
    // The last section that starts at or before the address: sections are sorted and never overlap.
    auto after = std::upper_bound(sections.begin(), sections.end(), rva,
                                  [](std::uint64_t address, const PeSection& s) { return address < s.virtualAddress; });
    if (after != sections.begin()) {
      const PeSection& section = *(after - 1);
      const std::uint64_t into = rva - section.virtualAddress;
      // Addresses past the raw bytes have no file bytes and give nothing.
      if (into < section.rawSize) place = PePlace{std::uint64_t{section.rawOffset} + into, section.rawSize - into};
    }
  }
  if (!place || place->available < count) return std::nullopt;
  return place;
}

namespace {

// Fills the imports; an empty answer when all went well, else the problem.
std::string readImports(const PeBytes& bytes, const PeLayout& layout, std::uint32_t directoryRva, bool is64Bit,
                        std::size_t& namesLeft, std::vector<PeImport>& imports) {
  const unsigned thunkSize = is64Bit ? 8 : 4;
  // The top bit of either entry width marks an import by ordinal.
  const std::uint64_t ordinalFlag = is64Bit ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 31);
  for (std::size_t index = 0;; ++index) {
    auto at = layout.placeOf(std::uint64_t{directoryRva} + index * kImportDescriptorSize, kImportDescriptorSize);
    if (!at) return "its import table lies outside the file";
    const std::uint32_t lookupRva = bytes.u32(at->offset);
    const std::uint32_t nameRva = bytes.u32(at->offset + 12);
    const std::uint32_t addressRva = bytes.u32(at->offset + 16);
    // Only a descriptor whose name and address are both zero ends the table; an empty string means
    // success.
    if (nameRva == 0 && addressRva == 0) return "";
    if (index == kMaxImportedDlls) return "its import table names more DLLs than any program has";
    auto nameAt = layout.placeOf(nameRva, 1);
    auto name = nameAt ? bytes.nameIn(*nameAt) : std::nullopt;
    if (!name) return "a DLL name in its import table lies outside the file";
    PeImport import{*name, {}, {}};
    const std::uint32_t thunksRva = lookupRva != 0 ? lookupRva : addressRva;
    for (std::uint64_t thunk = 0;; ++thunk) {
      if (namesLeft == 0) return "its import table names more functions than any program has";
      auto thunkAt = layout.placeOf(std::uint64_t{thunksRva} + thunk * thunkSize, thunkSize);
      auto entry = thunkAt ? bytes.unsignedAt(thunkAt->offset, thunkSize) : std::nullopt;
      if (!entry) return "the names imported from " + std::string(import.dll) + " lie outside the file";
      // A zero entry ends this DLL's list and costs no budget.
      if (*entry == 0) break;
      --namesLeft;
      if ((*entry & ordinalFlag) != 0) {
        import.ordinals.push_back(static_cast<std::uint16_t>(*entry & 0xffff));
        continue;
      }
      // The name follows a two-byte hint.
      auto hintAt = layout.placeOf((*entry & 0x7fffffff) + std::uint64_t{2}, 1);
      auto imported = hintAt ? bytes.nameIn(*hintAt) : std::nullopt;
      if (!imported) return "a name imported from " + std::string(import.dll) + " lies outside the file";
      import.names.push_back(*imported);
    }
    imports.push_back(std::move(import));
  }
}

// Reads the name count at +24 and the name list's address at +32; each list entry is the 4-byte
// address of a NUL-terminated name.
std::string readExports(const PeBytes& bytes, const PeLayout& layout, std::uint32_t directoryRva,
                        std::size_t& namesLeft, std::vector<std::string_view>& exports) {
  auto at = layout.placeOf(directoryRva, kExportDirectorySize);
  if (!at) return "its export table lies outside the file";
  const std::uint32_t nameCount = bytes.u32(at->offset + 24);
  const std::uint32_t namesRva = bytes.u32(at->offset + 32);
  // The count is charged before the loop, so a huge count fails without being walked.
  if (nameCount > namesLeft) return "its export table names more functions than any program has";
  namesLeft -= nameCount;
  for (std::uint64_t index = 0; index < nameCount; ++index) {
    auto entryAt = layout.placeOf(std::uint64_t{namesRva} + index * 4, 4);
    if (!entryAt) return "its exported names' list lies outside the file";
    auto nameAt = layout.placeOf(bytes.u32(entryAt->offset), 1);
    auto name = nameAt ? bytes.nameIn(*nameAt) : std::nullopt;
    if (!name) return "an exported name lies outside the file";
    exports.push_back(*name);
  }
  return "";
}

bool beginsAsProgram(const PeBytes& bytes, std::span<const unsigned char> data) {
  return bytes.size() >= 2 && data[0] == 'M' && data[1] == 'Z';
}

}  // namespace

// Needs only a prefix, such as the first 4096 bytes, and checks the signature, the COFF header and
// the magic word alone. Any magic but PE32+ reads as 32-bit, and the image's lists stay empty.
std::optional<PeImage> readPeHeaders(std::span<const unsigned char> data) {
  const PeBytes bytes(data);
  if (!beginsAsProgram(bytes, data)) return std::nullopt;
  auto peAt = bytes.unsignedAt(0x3c, 4);
  auto signature = peAt ? bytes.unsignedAt(*peAt, 4) : std::nullopt;
  if (!signature || *signature != 0x00004550) return std::nullopt;
  const std::uint64_t coffAt = *peAt + 4;
  // The extra 2 bytes hold the magic word.
  if (!bytes.has(coffAt, kCoffHeaderSize + 2)) return std::nullopt;
  PeImage image;
  image.machine = bytes.u16(coffAt);
  image.isDll = (bytes.u16(coffAt + 18) & kFileIsDll) != 0;
  image.is64Bit = bytes.u16(coffAt + kCoffHeaderSize) == kPe32PlusMagic;
  return image;
}

// Checks follow the file's order, and the first broken bound returns its problem. Imports are read
// before exports, so they spend the shared name budget first.
PeReading readPeImage(std::span<const unsigned char> data) {
  const PeBytes bytes(data);
  if (!beginsAsProgram(bytes, data)) return failed("it does not begin as a Windows program", PeFault::NotPe);
  if (!bytes.has(0x3c, 4)) return failed("it ends inside its first header");
  const std::uint32_t peAt = bytes.u32(0x3c);
  if (!bytes.has(peAt, 4)) return failed("it ends before its PE header");
  if (bytes.u32(peAt) != 0x00004550) return failed("it does not begin as a Windows program", PeFault::NotPe);

  const std::uint64_t coffAt = std::uint64_t{peAt} + 4;
  if (!bytes.has(coffAt, kCoffHeaderSize)) return failed("it ends inside its PE header");
  PeImage image;
  image.machine = bytes.u16(coffAt);
  const std::uint16_t sectionCount = bytes.u16(coffAt + 2);
  const std::uint16_t optionalSize = bytes.u16(coffAt + 16);
  image.isDll = (bytes.u16(coffAt + 18) & kFileIsDll) != 0;

  const std::uint64_t optionalAt = coffAt + kCoffHeaderSize;
  if (!bytes.has(optionalAt, optionalSize)) return failed("it ends inside its optional header");
  const std::uint16_t magic = optionalSize >= 2 ? bytes.u16(optionalAt) : 0;
  if (magic != kPe32Magic && magic != kPe32PlusMagic) return failed("its optional header is not one");
  image.is64Bit = magic == kPe32PlusMagic;
  // Where the count of data directories and the directories themselves sit in each kind of optional header.
  const std::uint64_t countOffset = image.is64Bit ? 108 : 92;
  // The count field must lie inside the header: at least 96 bytes for PE32 and 112 for PE32+.
  if (optionalSize < countOffset + 4) return failed("its optional header is too short");
  PeLayout layout;
  // Clamped to the file's size, so placeOf never maps a header address past the bytes.
  layout.headersSize = std::min<std::uint64_t>(bytes.u32(optionalAt + 60), bytes.size());
  const std::uint32_t directoryCount = std::min<std::uint32_t>(bytes.u32(optionalAt + countOffset), 16);
  // Entries beyond the count (at most 16) or past the header's end read as (0, 0), which is taken
  // as absent. For example, the PE32 import entry sits at optionalAt + 104 and needs an
  // optionalSize of at least 112.
  auto directory = [&](std::uint32_t index) -> std::pair<std::uint32_t, std::uint32_t> {
    const std::uint64_t at = optionalAt + countOffset + 4 + std::uint64_t{index} * 8;
    if (index >= directoryCount || at + 8 > optionalAt + optionalSize) return {0, 0};
    return {bytes.u32(at), bytes.u32(at + 4)};
  };

  const std::uint64_t sectionsAt = optionalAt + optionalSize;
  // There are at most 65535 entries of 40 bytes, so the product cannot overflow.
  if (!bytes.has(sectionsAt, std::uint64_t{sectionCount} * kSectionHeaderSize)) {
    return failed("it ends inside its section table");
  }
  for (std::uint64_t index = 0; index < sectionCount; ++index) {
    const std::uint64_t at = sectionsAt + index * kSectionHeaderSize;
    PeSection section{bytes.u32(at + 12), bytes.u32(at + 8), bytes.u32(at + 16), bytes.u32(at + 20)};
    // A file cut short loses its last sections first.
    if (section.rawSize != 0 && !bytes.has(section.rawOffset, section.rawSize)) {
      return failed("it is cut short: its sections run past the end of the file");
    }
    layout.sections.push_back(section);
  }
  // In address order, each section's bytes ending where the next one begins, so that one lookup finds an address's
  // section however many there are.
  std::stable_sort(layout.sections.begin(), layout.sections.end(),
                   [](const PeSection& a, const PeSection& b) { return a.virtualAddress < b.virtualAddress; });
  // Each raw size is cut to the gap before the next section: VA 0x1000 with rawSize 0x3000,
  // followed by VA 0x2000, keeps 0x1000. Of sections that share an address, all but the last get
  // 0, and that last one is the one upper_bound finds.
  for (std::size_t index = 0; index + 1 < layout.sections.size(); ++index) {
    PeSection& section = layout.sections[index];
    const std::uint64_t room = layout.sections[index + 1].virtualAddress - std::uint64_t{section.virtualAddress};
    if (section.rawSize > room) section.rawSize = static_cast<std::uint32_t>(room);
  }

  std::size_t namesLeft = kMaxNames;
  // A directory counts only when its address and its size are both nonzero.
  if (auto [rva, size] = directory(kImportDirectory); rva != 0 && size != 0) {
    std::string problem = readImports(bytes, layout, rva, image.is64Bit, namesLeft, image.imports);
    if (!problem.empty()) return failed(problem);
  }
  if (auto [rva, size] = directory(kExportDirectory); rva != 0 && size != 0) {
    std::string problem = readExports(bytes, layout, rva, namesLeft, image.exports);
    if (!problem.empty()) return failed(problem);
  }
  if (auto [rva, size] = directory(kResourceDirectory); rva != 0 && size != 0) {
    image.version = readVersionStrings(bytes, layout, rva);
  }
  return {std::move(image), PeFault::None, ""};
}

// The first match in table order wins, and a key with an empty value answers the same as a missing
// key.
std::string PeVersionStrings::value(std::string_view key) const {
  for (const auto& [name, text] : strings) {
    if (name == key) return text;
  }
  return "";
}

}  // namespace qwtool
