// Walking the resource directory to the version resource, and the version resource's blocks to its strings: each
// step within the bytes its section holds, each loop bounded by the resource's size.
#include "pe/version_resource.h"

#include <string>
#include <utility>

namespace qwtool {
namespace {

constexpr std::uint32_t kVersionType = 16;  // RT_VERSION
// In an entry's offset this bit marks a subdirectory rather than a data entry; a name with it set
// is never taken as the type id.
constexpr std::uint32_t kSubdirectory = 0x80000000;
constexpr std::uint64_t kDirectorySize = 16;
constexpr std::uint64_t kEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
// Caps the version resource's declared size. The next three limits bound key and value lengths in
// UTF-16 characters and the number of strings, and breaking any of them drops the whole resource.
constexpr std::uint64_t kMaxVersionSize = 64 * 1024;
constexpr std::size_t kMaxKeyLength = 64;
constexpr std::size_t kMaxValueLength = 1024;
constexpr std::size_t kMaxStrings = 64;

struct Entry {
  std::uint32_t name;
  std::uint32_t offset;
};

// The first entry of the directory at offset (from the resource root) whose name passes wanted.
template <typename Wanted>
std::optional<Entry> entryOf(const PeBytes& bytes, const PeLayout& layout, std::uint32_t root, std::uint32_t offset,
                             Wanted wanted) {
  // Directory offsets count from the resource root, not from the image.
  auto at = layout.placeOf(std::uint64_t{root} + offset, kDirectorySize);
  if (!at) return std::nullopt;
  // Named entries and id entries are counted together, and all of them must fit after the 16-byte
  // header in the directory's section, which bounds the loop at 131070 entries.
  const std::uint64_t count = std::uint64_t{bytes.u16(at->offset + 12)} + bytes.u16(at->offset + 14);
  if (at->available < kDirectorySize + count * kEntrySize) return std::nullopt;
  for (std::uint64_t index = 0; index < count; ++index) {
    const std::uint64_t entryAt = at->offset + kDirectorySize + index * kEntrySize;
    const Entry entry{bytes.u32(entryAt), bytes.u32(entryAt + 4)};
    if (wanted(entry.name)) return entry;
  }
  return std::nullopt;
}

// Encodes one code point: 0xe9 becomes c3 a9, and 0x1f600 takes the four-byte branch.
void appendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xc0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xe0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    text += static_cast<char>(0xf0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    text += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// The version resource's bytes: blocks of a length, a value length, a type, a UTF-16 key and 4-byte alignment.
class VersionBlocks {
 public:
  // base_ is the resource's first byte; alignment counts from it, not from the start of the file.
  VersionBlocks(const PeBytes& bytes, PePlace place) : bytes_(bytes), base_(place.offset) {}

  struct Block {
    std::uint64_t end;
    std::uint16_t valueLength;
    std::string key;
    std::uint64_t valueAt;
  };

  // The block at offset, which must end by end.
  std::optional<Block> at(std::uint64_t offset, std::uint64_t end) const {
    if (offset + 6 > end) return std::nullopt;
    const std::uint16_t length = bytes_.u16(offset);
    // A length below the 6-byte header is rejected, so each block moves the walk on by at least 6
    // bytes, and a block must fit inside its parent.
    if (length < 6 || offset + length > end) return std::nullopt;
    Block block{offset + length, bytes_.u16(offset + 2), "", 0};
    std::uint64_t next = offset + 6;
    if (!text(next, block.end, kMaxKeyLength, block.key)) return std::nullopt;
    // The value starts at the first 4-aligned offset past the key's NUL.
    block.valueAt = aligned(next);
    return block;
  }

  // Reads UTF-16 up to its NUL (or end), at most limit characters; next is then past the NUL.
  bool text(std::uint64_t& next, std::uint64_t end, std::size_t limit, std::string& out) const {
    for (std::size_t count = 0; next + 2 <= end; ++count) {
      std::uint32_t unit = bytes_.u16(next);
      next += 2;
      if (unit == 0) return true;
      // A surrogate pair counts as one character against the limit.
      if (count == limit) return false;
      // A high surrogate followed by a low one joins them, so d83d de00 gives 0x1f600. A surrogate
      // left unpaired is written as U+FFFD.
      if (unit >= 0xd800 && unit < 0xdc00 && next + 2 <= end) {
        const std::uint32_t low = bytes_.u16(next);
        if (low >= 0xdc00 && low < 0xe000) {
          next += 2;
          unit = 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
        }
      }
      appendUtf8(out, unit >= 0xd800 && unit < 0xe000 ? 0xfffd : unit);
    }
    return next >= end;  // a value may end with its block instead of a NUL
  }

  // Example: base 0x1000 and offset 0x1005 give 0x1008.
  std::uint64_t aligned(std::uint64_t offset) const { return base_ + ((offset - base_ + 3) & ~std::uint64_t{3}); }

 private:
  const PeBytes& bytes_;
  std::uint64_t base_;
};

// Calls visit with each child block from offset to end; false when one breaks a bound.
template <typename Visit>
bool forEachChild(const VersionBlocks& blocks, std::uint64_t offset, std::uint64_t end, Visit visit) {
  // When fewer than 6 bytes are left, as with alignment padding, the walk ends without error.
  for (std::uint64_t at = blocks.aligned(offset); at + 6 <= end;) {
    auto child = blocks.at(at, end);
    if (!child) return false;
    if (!visit(*child)) return false;
    at = blocks.aligned(child->end);
  }
  return true;
}

std::optional<PeVersionStrings> stringsOf(const PeBytes& bytes, PePlace place) {
  const VersionBlocks blocks(bytes, place);
  const std::uint64_t end = place.offset + place.available;
  auto root = blocks.at(place.offset, end);
  if (!root || root->key != "VS_VERSION_INFO") return std::nullopt;
  PeVersionStrings version;
  bool tableRead = false;
  // Walks the root's children after its fixed value and descends only into StringFileInfo. It
  // reads only the first table there, though later tables are still checked as blocks, and it
  // takes each string block's key as the name and its text as the value.
  const bool whole = forEachChild(blocks, root->valueAt + root->valueLength, root->end, [&](const auto& info) {
    if (info.key != "StringFileInfo") return true;
    return forEachChild(blocks, info.valueAt, info.end, [&](const auto& table) {
      if (tableRead) return true;
      tableRead = true;
      return forEachChild(blocks, table.valueAt, table.end, [&](const auto& string) {
        if (version.strings.size() == kMaxStrings) return false;
        std::string value;
        std::uint64_t next = string.valueAt;
        // A zero value length stores an empty value without reading anything.
        if (string.valueLength > 0 && !blocks.text(next, string.end, kMaxValueLength, value)) return false;
        version.strings.emplace_back(string.key, std::move(value));
        return true;
      });
    });
  });
  // Any broken bound discards every string already gathered.
  if (!whole) return std::nullopt;
  return version;
}

}  // namespace

std::optional<PeVersionStrings> readVersionStrings(const PeBytes& bytes, const PeLayout& layout,
                                                   std::uint32_t directoryRva) {
  // Three levels lead to the data: type 16, then the first name entry, then the first language
  // entry. The first two must be subdirectories, and the language entry must not be one.
  auto type = entryOf(bytes, layout, directoryRva, 0,
                      [](std::uint32_t name) { return (name & kSubdirectory) == 0 && name == kVersionType; });
  if (!type || (type->offset & kSubdirectory) == 0) return std::nullopt;
  auto any = [](std::uint32_t) { return true; };
  auto name = entryOf(bytes, layout, directoryRva, type->offset & ~kSubdirectory, any);
  if (!name || (name->offset & kSubdirectory) == 0) return std::nullopt;
  auto language = entryOf(bytes, layout, directoryRva, name->offset & ~kSubdirectory, any);
  if (!language || (language->offset & kSubdirectory) != 0) return std::nullopt;
  // The data entry sits at its offset from the root and holds the data's image address at +0 and
  // its size at +4; all of those size bytes must lie in one section.
  auto dataEntry = layout.placeOf(std::uint64_t{directoryRva} + language->offset, kDataEntrySize);
  if (!dataEntry) return std::nullopt;
  const std::uint32_t size = bytes.u32(dataEntry->offset + 4);
  if (size > kMaxVersionSize) return std::nullopt;
  auto data = layout.placeOf(bytes.u32(dataEntry->offset), size);
  if (!data) return std::nullopt;
  return stringsOf(bytes, PePlace{data->offset, size});
}

}  // namespace qwtool
