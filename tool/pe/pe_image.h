// What a Windows executable or DLL says of itself: its machine, whether it is a DLL, what it imports and exports.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qwtool {

inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kMachineI386 = 0x014c;
inline constexpr std::uint16_t kMachineArm64 = 0xaa64;

// The names (or, without a name, the ordinals) imported from one DLL, in the file's order.
struct PeImport {
  std::string dll;
  std::vector<std::string> names;
  std::vector<std::uint16_t> ordinals;
};

struct PeImage {
  std::uint16_t machine = 0;
  bool isDll = false;
  bool is64Bit = false;  // a PE32+ optional header
  std::vector<PeImport> imports;
  std::vector<std::string> exports;  // exported names; exports by ordinal alone have none
};

// Either the image, or why the bytes are not one a Windows loader would take, in a few plain words
// ("it ends inside its section table"). notPe tells a file that does not even begin as a Windows program.
struct PeReading {
  std::optional<PeImage> image;
  bool notPe = false;
  std::string problem;
};

// The first headers alone: enough to tell a 64-bit program from a DLL, from the start of a file of any size.
// Nothing when the bytes do not begin as a Windows program.
std::optional<PeImage> readPeHeaders(std::span<const unsigned char> bytes);

// Reads the headers, the import directory and the export directory's names. Every offset and count is checked
// against the bytes given, and every loop is bounded, so no file, however truncated or hostile, can make it read
// out of bounds or run long.
PeReading readPeImage(std::span<const unsigned char> bytes);

}  // namespace qwtool
