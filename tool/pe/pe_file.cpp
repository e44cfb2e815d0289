// Reading a PE file from disk, within a size no plug-in comes near, and only when it is a regular file.
#include "pe/pe_file.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "names_and_phrases/regular_file.h"

namespace qwtool {
namespace {

constexpr std::uintmax_t kMaxDllSize = 256u << 20;
constexpr std::size_t kHeadersRead = 4096;

PeFile notRead(std::string problem) { return {nullptr, {std::nullopt, PeFault::NotRead, std::move(problem)}}; }

std::span<const unsigned char> spanOf(const std::string& bytes) {
  return {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
}

}  // namespace

PeFile readPeFile(const std::filesystem::path& file) {
  if (quarrywatch::fileKind(file) != quarrywatch::FileKind::kRegular) {
    return notRead("it is no regular file");
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return notRead("it cannot be read: " + error.message());
  if (size > kMaxDllSize) return notRead("it is " + std::to_string(size >> 20) + " MiB, far larger than any plug-in");
  auto bytes = quarrywatch::readRegularFile(file);
  if (!bytes) return notRead("it cannot be read: another program may hold it");
  auto shared = std::make_shared<const std::string>(std::move(*bytes));
  PeReading reading = readPeImage(spanOf(*shared));
  return {std::move(shared), std::move(reading)};
}

std::optional<PeImage> readPeFileHeaders(const std::filesystem::path& file) {
  // Opening a FIFO would wait for a writer that may never come.
  if (quarrywatch::fileKind(file) != quarrywatch::FileKind::kRegular) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<unsigned char> bytes(kHeadersRead);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (stream.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  return readPeHeaders(bytes);
}

}  // namespace qwtool
