// Case-blind, bounded looks into folders.
#include "doctor/folder_entries.h"

#include <algorithm>
#include <system_error>

namespace qwtool {
namespace {

constexpr std::size_t kMaxEntriesPerFolder = 4096;
constexpr std::size_t kMaxEntriesSearched = 20000;

void searchBelow(const std::filesystem::path& folder, const std::string& folded, int depth, std::size_t& budget,
                 std::vector<std::filesystem::path>& found) {
  for (const std::filesystem::path& entry : folderEntries(folder)) {
    if (budget == 0) return;
    --budget;
    if (isFile(entry) && foldedName(fileNameOf(entry)) == folded) found.push_back(entry);
    // Links are not followed, so a loop of them cannot keep the search going.
    std::error_code error;
    if (depth > 0 && isFolder(entry) && !std::filesystem::is_symlink(entry, error)) {
      searchBelow(entry, folded, depth - 1, budget, found);
    }
  }
}

}  // namespace

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string fileNameOf(const std::filesystem::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator() && entries.size() < kMaxEntriesPerFolder;
       it.increment(error)) {
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name) {
  const std::string folded = foldedName(name);
  for (const std::filesystem::path& entry : folderEntries(folder)) {
    if (foldedName(fileNameOf(entry)) == folded) return entry;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> filesNamedBelow(const std::filesystem::path& folder, std::string_view name,
                                                   int depth) {
  std::vector<std::filesystem::path> found;
  std::size_t budget = kMaxEntriesSearched;
  searchBelow(folder, foldedName(name), depth, budget, found);
  return found;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool isFolder(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace qwtool
