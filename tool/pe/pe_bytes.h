// A PE file's bytes and sections, read only within their bounds: the pieces the image reader and the resource
// reader share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qwtool {

// A byte of the file, and how many bytes from it on belong to the same section (or the headers).
struct PePlace {
  std::uint64_t offset;
  std::uint64_t available;
};

// Little-endian reads that answer nothing (or 0) past the end, whatever the offset.
class PeBytes {
 public:
  explicit PeBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::size_t size() const { return bytes_.size(); }

  std::optional<std::uint64_t> unsignedAt(std::uint64_t offset, unsigned width) const;
  // Callers check has() first; past the end these answer 0.
  std::uint16_t u16(std::uint64_t offset) const;
  std::uint32_t u32(std::uint64_t offset) const;

  // A NUL-terminated name of at most 4096 bytes, ending within the place's section.
  std::optional<std::string_view> nameIn(PePlace place) const;

 private:
  std::span<const unsigned char> bytes_;
};

struct PeSection {
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

struct PeLayout {
  std::vector<PeSection> sections;  // in address order, none overlapping the next
  std::uint64_t headersSize = 0;

  // Where an address of the loaded image sits in the file, when its section holds count bytes from there.
  std::optional<PePlace> placeOf(std::uint64_t rva, std::uint64_t count) const;
};

}  // namespace qwtool
