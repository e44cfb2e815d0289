// Reading a PE file from disk, within a size no plug-in comes near.
#include "pe/pe_file.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace qwtool {
namespace {

constexpr std::uintmax_t kMaxDllSize = 256u << 20;
constexpr std::size_t kHeadersRead = 4096;

std::optional<std::vector<unsigned char>> readStart(const std::filesystem::path& file, std::size_t count) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<unsigned char> bytes(count);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  if (stream.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  return bytes;
}

}  // namespace

PeFile readPeFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return {{}, "cannot be read: " + error.message()};
  if (size > kMaxDllSize) {
    return {{}, "is " + std::to_string(size >> 20) + " MiB, far larger than any plug-in: take it again"};
  }
  auto bytes = readStart(file, static_cast<std::size_t>(size));
  if (!bytes || bytes->size() != size)
    return {{}, "cannot be read: close the programs that may hold it, then try again"};
  return {readPeImage(*bytes), ""};
}

std::optional<PeImage> readPeFileHeaders(const std::filesystem::path& file) {
  auto bytes = readStart(file, kHeadersRead);
  return bytes ? readPeHeaders(*bytes) : std::nullopt;
}

}  // namespace qwtool
