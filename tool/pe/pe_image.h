// What a Windows executable or DLL says of itself: its machine, whether it is a DLL, what it imports and exports,
// and the strings of its version resource.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qwtool {

inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kMachineI386 = 0x014c;
inline constexpr std::uint16_t kMachineArm64 = 0xaa64;

// The names (or, without a name, the ordinals) imported from one DLL, in the file's order. The names view the
// bytes read, so a name repeated a thousand times costs no copy.
struct PeImport {
  std::string_view dll;
  std::vector<std::string_view> names;
  std::vector<std::uint16_t> ordinals;
};

// The strings of a version resource's first string table ("ProductName", "FileVersion", ...), in UTF-8.
struct PeVersionStrings {
  std::vector<std::pair<std::string, std::string>> strings;

  // The value under that key; empty when there is none.
  std::string value(std::string_view key) const;
};

struct PeImage {
  std::uint16_t machine = 0;
  bool isDll = false;
  bool is64Bit = false;  // a PE32+ optional header
  std::vector<PeImport> imports;
  std::vector<std::string_view> exports;  // exported names; exports by ordinal alone have none
  std::optional<PeVersionStrings> version;
};

enum class PeFault {
  None,
  NotRead,  // the file could not be read at all
  NotPe,    // it does not even begin as a Windows program
  Damaged,  // it begins as one, but a header or table breaks a bound
};

// Either the image, or why the bytes are not one a Windows loader would take, in a few plain words
// ("it ends inside its section table"), with the kind of fault.
struct PeReading {
  std::optional<PeImage> image;
  PeFault fault = PeFault::None;
  std::string problem;
};

// The first headers alone: enough to tell a 64-bit program from a DLL, from the start of a file of any size.
// Nothing when the bytes do not begin as a Windows program.
std::optional<PeImage> readPeHeaders(std::span<const unsigned char> bytes);

// Reads the headers, the import directory, the export directory's names and the version resource's strings. Every
// offset and count is checked against the section that holds it, and every loop is bounded, so no file, however
// truncated or hostile, can make it read out of bounds or run long; a table that breaks a bound is the reading's
// problem. A version resource that breaks one is only left out: it tells, it does not stop. The image's names view
// bytes: keep them while the image is used.
PeReading readPeImage(std::span<const unsigned char> bytes);

}  // namespace qwtool
