// Case-blind looks into folders.
#include "doctor/folder_entries.h"

#include <system_error>

#include "names_and_phrases/regular_file.h"

namespace qwtool {

std::string fileNameOf(const std::filesystem::path& path) {
  // u8string gives UTF-8 whatever the platform's own path encoding, copied byte for byte into a
  // plain string.
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

void forEachEntry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::path&)>& visit) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // increment with an error code ends the loop on a failed read instead of throwing; entries
  // visited before the failure stay visited.
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) visit(it->path());
}

std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path asWritten = folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
  std::error_code error;
  // symlink_status does not follow links, so a dangling link written so still counts as there. A
  // failure to ask falls through to the listing.
  if (std::filesystem::symlink_status(asWritten, error).type() != std::filesystem::file_type::not_found && !error) {
    return asWritten;
  }
  // Another case: the first in name order, so the answer does not depend on the listing's order.
  const std::string folded = foldedName(name);
  std::optional<std::filesystem::path> found;
  forEachEntry(folder, [&](const std::filesystem::path& entry) {
    // Keeps the smallest path among matches: for "loader.dll", "LOADER.DLL" wins over
    // "Loader.dll", as 'O' sorts before 'o'.
    if (foldedName(fileNameOf(entry)) == folded && (!found || entry < *found)) found = entry;
  });
  return found;
}

bool isFile(const std::filesystem::path& path) {
  return quarrywatch::fileKind(path) == quarrywatch::FileKind::kRegular;
}

bool isFolder(const std::filesystem::path& path) {
  return quarrywatch::fileKind(path) == quarrywatch::FileKind::kFolder;
}

}  // namespace qwtool
