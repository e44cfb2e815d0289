// A small bounded reader of the PE format: headers, sections, the import directory and the export names.
#include "pe/pe_image.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace qwtool {
namespace {

// Bounds that no real plug-in comes near and that keep a hostile file's work small.
constexpr std::size_t kMaxNameLength = 4096;
constexpr std::size_t kMaxImportedDlls = 1024;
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

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

// Little-endian reads that answer nothing past the end, whatever the offset.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::size_t size() const { return bytes_.size(); }

  std::optional<std::uint64_t> unsignedAt(std::uint64_t offset, unsigned width) const {
    if (!has(offset, width)) return std::nullopt;
    std::uint64_t value = 0;
    for (unsigned i = width; i > 0; --i) value = (value << 8) | bytes_[static_cast<std::size_t>(offset) + i - 1];
    return value;
  }
  std::optional<std::uint16_t> u16(std::uint64_t offset) const {
    auto value = unsignedAt(offset, 2);
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
  }
  std::optional<std::uint32_t> u32(std::uint64_t offset) const {
    auto value = unsignedAt(offset, 4);
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
  }

  // A NUL-terminated name of at most kMaxNameLength bytes.
  std::optional<std::string> nameAt(std::uint64_t offset) const {
    if (!has(offset, 1)) return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::size_t end = std::min(bytes_.size(), start + kMaxNameLength + 1);
    for (std::size_t at = start; at < end; ++at) {
      if (bytes_[at] == 0) return std::string(reinterpret_cast<const char*>(bytes_.data() + start), at - start);
    }
    return std::nullopt;
  }

 private:
  std::span<const unsigned char> bytes_;
};

struct Layout {
  std::vector<Section> sections;
  std::uint32_t headersSize = 0;

  // The file offset of an address in the loaded image, when the file holds that byte.
  std::optional<std::uint64_t> offsetOf(std::uint64_t rva) const {
    if (rva < headersSize) return rva;
    for (const Section& section : sections) {
      if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
        return std::uint64_t{section.rawOffset} + (rva - section.virtualAddress);
      }
    }
    return std::nullopt;
  }
};

PeReading failed(std::string problem, bool notPe = false) { return {std::nullopt, notPe, std::move(problem)}; }

// Fills the imports; an empty answer when all went well, else the problem.
std::string readImports(const Bytes& bytes, const Layout& layout, std::uint32_t directoryRva, bool is64Bit,
                        std::size_t& namesLeft, std::vector<PeImport>& imports) {
  const unsigned thunkSize = is64Bit ? 8 : 4;
  const std::uint64_t ordinalFlag = is64Bit ? (std::uint64_t{1} << 63) : (std::uint64_t{1} << 31);
  for (std::size_t index = 0;; ++index) {
    if (index == kMaxImportedDlls) return "its import table names more DLLs than any program has";
    auto at = layout.offsetOf(std::uint64_t{directoryRva} + index * kImportDescriptorSize);
    if (!at || !bytes.has(*at, kImportDescriptorSize)) return "its import table lies outside the file";
    const std::uint32_t lookupRva = *bytes.u32(*at);
    const std::uint32_t nameRva = *bytes.u32(*at + 12);
    const std::uint32_t addressRva = *bytes.u32(*at + 16);
    if (nameRva == 0 && addressRva == 0) return "";
    auto nameAt = layout.offsetOf(nameRva);
    auto name = nameAt ? bytes.nameAt(*nameAt) : std::nullopt;
    if (!name) return "a DLL name in its import table lies outside the file";
    PeImport import{*name, {}, {}};
    const std::uint32_t thunksRva = lookupRva != 0 ? lookupRva : addressRva;
    for (std::uint64_t thunk = 0;; ++thunk) {
      if (namesLeft == 0) return "its import table names more functions than any program has";
      auto thunkAt = layout.offsetOf(std::uint64_t{thunksRva} + thunk * thunkSize);
      auto entry = thunkAt ? bytes.unsignedAt(*thunkAt, thunkSize) : std::nullopt;
      if (!entry) return "the names imported from " + import.dll + " lie outside the file";
      if (*entry == 0) break;
      --namesLeft;
      if ((*entry & ordinalFlag) != 0) {
        import.ordinals.push_back(static_cast<std::uint16_t>(*entry & 0xffff));
        continue;
      }
      // The name follows a two-byte hint.
      auto hintAt = layout.offsetOf((*entry & 0x7fffffff) + std::uint64_t{2});
      auto imported = hintAt ? bytes.nameAt(*hintAt) : std::nullopt;
      if (!imported) return "a name imported from " + import.dll + " lies outside the file";
      import.names.push_back(std::move(*imported));
    }
    imports.push_back(std::move(import));
  }
}

std::string readExports(const Bytes& bytes, const Layout& layout, std::uint32_t directoryRva, std::size_t& namesLeft,
                        std::vector<std::string>& exports) {
  auto at = layout.offsetOf(directoryRva);
  if (!at || !bytes.has(*at, kExportDirectorySize)) return "its export table lies outside the file";
  const std::uint32_t nameCount = *bytes.u32(*at + 24);
  const std::uint32_t namesRva = *bytes.u32(*at + 32);
  if (nameCount > namesLeft) return "its export table names more functions than any program has";
  namesLeft -= nameCount;
  for (std::uint64_t index = 0; index < nameCount; ++index) {
    auto entryAt = layout.offsetOf(std::uint64_t{namesRva} + index * 4);
    auto nameRva = entryAt ? bytes.u32(*entryAt) : std::nullopt;
    auto nameAt = nameRva ? layout.offsetOf(*nameRva) : std::nullopt;
    auto name = nameAt ? bytes.nameAt(*nameAt) : std::nullopt;
    if (!name) return "an exported name lies outside the file";
    exports.push_back(std::move(*name));
  }
  return "";
}

}  // namespace

std::optional<PeImage> readPeHeaders(std::span<const unsigned char> data) {
  const Bytes bytes(data);
  if (bytes.size() < 2 || data[0] != 'M' || data[1] != 'Z') return std::nullopt;
  auto peAt = bytes.u32(0x3c);
  auto signature = peAt ? bytes.u32(*peAt) : std::nullopt;
  if (!signature || *signature != 0x00004550) return std::nullopt;
  const std::uint64_t coffAt = std::uint64_t{*peAt} + 4;
  auto magic = bytes.u16(coffAt + kCoffHeaderSize);
  if (!magic) return std::nullopt;
  PeImage image;
  image.machine = *bytes.u16(coffAt);
  image.isDll = (*bytes.u16(coffAt + 18) & kFileIsDll) != 0;
  image.is64Bit = *magic == kPe32PlusMagic;
  return image;
}

PeReading readPeImage(std::span<const unsigned char> data) {
  const Bytes bytes(data);
  if (bytes.size() < 2 || data[0] != 'M' || data[1] != 'Z')
    return failed("it does not begin as a Windows program", true);
  auto peAt = bytes.u32(0x3c);
  if (!peAt) return failed("it ends inside its first header");
  auto signature = bytes.u32(*peAt);
  if (!signature) return failed("it ends before its PE header");
  if (*signature != 0x00004550) return failed("it does not begin as a Windows program", true);

  const std::uint64_t coffAt = std::uint64_t{*peAt} + 4;
  if (!bytes.has(coffAt, kCoffHeaderSize)) return failed("it ends inside its PE header");
  PeImage image;
  image.machine = *bytes.u16(coffAt);
  const std::uint16_t sectionCount = *bytes.u16(coffAt + 2);
  const std::uint16_t optionalSize = *bytes.u16(coffAt + 16);
  image.isDll = (*bytes.u16(coffAt + 18) & kFileIsDll) != 0;

  const std::uint64_t optionalAt = coffAt + kCoffHeaderSize;
  if (!bytes.has(optionalAt, optionalSize)) return failed("it ends inside its optional header");
  auto magic = optionalSize >= 2 ? bytes.u16(optionalAt) : std::nullopt;
  if (!magic || (*magic != kPe32Magic && *magic != kPe32PlusMagic)) return failed("its optional header is not one");
  image.is64Bit = *magic == kPe32PlusMagic;
  // Where the count of data directories and the directories themselves sit in each kind of optional header.
  const std::uint64_t countOffset = image.is64Bit ? 108 : 92;
  if (optionalSize < countOffset + 4) return failed("its optional header is too short");
  Layout layout;
  layout.headersSize = *bytes.u32(optionalAt + 60);
  const std::uint32_t directoryCount = std::min<std::uint32_t>(*bytes.u32(optionalAt + countOffset), 16);
  auto directory = [&](std::uint32_t index) -> std::pair<std::uint32_t, std::uint32_t> {
    const std::uint64_t at = optionalAt + countOffset + 4 + std::uint64_t{index} * 8;
    if (index >= directoryCount || at + 8 > optionalAt + optionalSize) return {0, 0};
    return {*bytes.u32(at), *bytes.u32(at + 4)};
  };

  const std::uint64_t sectionsAt = optionalAt + optionalSize;
  if (!bytes.has(sectionsAt, std::uint64_t{sectionCount} * kSectionHeaderSize)) {
    return failed("it ends inside its section table");
  }
  for (std::uint64_t index = 0; index < sectionCount; ++index) {
    const std::uint64_t at = sectionsAt + index * kSectionHeaderSize;
    Section section{*bytes.u32(at + 12), *bytes.u32(at + 8), *bytes.u32(at + 16), *bytes.u32(at + 20)};
    // A file cut short loses its last sections first.
    if (section.rawSize != 0 && !bytes.has(section.rawOffset, section.rawSize)) {
      return failed("it is cut short: its sections run past the end of the file");
    }
    layout.sections.push_back(section);
  }

  std::size_t namesLeft = kMaxNames;
  if (auto [rva, size] = directory(kImportDirectory); rva != 0 && size != 0) {
    std::string problem = readImports(bytes, layout, rva, image.is64Bit, namesLeft, image.imports);
    if (!problem.empty()) return failed(problem);
  }
  if (auto [rva, size] = directory(kExportDirectory); rva != 0 && size != 0) {
    std::string problem = readExports(bytes, layout, rva, namesLeft, image.exports);
    if (!problem.empty()) return failed(problem);
  }
  return {std::move(image), false, ""};
}

}  // namespace qwtool
