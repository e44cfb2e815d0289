// Case-blind looks into folders, and a bounded search below one.
#include "doctor/folder_entries.h"

#include <algorithm>
#include <system_error>

#include "names_and_phrases/regular_file.h"

namespace qwtool {
namespace {

struct Search {
  std::vector<std::string> folded;  // the names looked for
  std::vector<std::vector<std::filesystem::path>> found;
  std::size_t budget = kMaxEntriesSearched;
};

// The folder's entries in name order; nothing when there are more than limit.
std::optional<std::vector<std::filesystem::path>> entriesWithin(const std::filesystem::path& folder,
                                                                std::size_t limit) {
  std::vector<std::filesystem::path> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (entries.size() == limit) return std::nullopt;
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

void searchBelow(const std::filesystem::path& folder, int depth, Search& search) {
  auto entries = entriesWithin(folder, search.budget);
  if (!entries) return;
  search.budget -= entries->size();
  for (const std::filesystem::path& entry : *entries) {
    const std::string name = foldedName(fileNameOf(entry));
    for (std::size_t index = 0; index < search.folded.size(); ++index) {
      if (name == search.folded[index] && isFile(entry)) search.found[index].push_back(entry);
    }
    // Links are not followed, so a loop of them cannot keep the search going.
    std::error_code error;
    if (depth > 0 && isFolder(entry) && !std::filesystem::is_symlink(entry, error)) {
      searchBelow(entry, depth - 1, search);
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

void forEachEntry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::path&)>& visit) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) visit(it->path());
}

std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path asWritten = folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
  std::error_code error;
  if (std::filesystem::symlink_status(asWritten, error).type() != std::filesystem::file_type::not_found && !error) {
    return asWritten;
  }
  // Another case: the first in name order, so the answer does not depend on the listing's order.
  const std::string folded = foldedName(name);
  std::optional<std::filesystem::path> found;
  forEachEntry(folder, [&](const std::filesystem::path& entry) {
    if (foldedName(fileNameOf(entry)) == folded && (!found || entry < *found)) found = entry;
  });
  return found;
}

std::vector<std::vector<std::filesystem::path>> filesNamedBelow(const std::filesystem::path& folder,
                                                                const std::vector<std::string>& names, int depth) {
  Search search;
  for (const std::string& name : names) search.folded.push_back(foldedName(name));
  search.found.resize(names.size());
  searchBelow(folder, depth, search);
  for (auto& files : search.found) std::sort(files.begin(), files.end());
  return search.found;
}

bool isFile(const std::filesystem::path& path) {
  return quarrywatch::fileKind(path) == quarrywatch::FileKind::kRegular;
}

bool isFolder(const std::filesystem::path& path) {
  return quarrywatch::fileKind(path) == quarrywatch::FileKind::kFolder;
}

}  // namespace qwtool
