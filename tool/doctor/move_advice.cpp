// Which of the players' files to move where, and which folder is then empty: decided from what each folder holds.
#include "doctor/move_advice.h"

#include <optional>
#include <set>
#include <vector>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/listed_names.h"

namespace qwtool {
namespace {

std::filesystem::path whole(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

// Whether path is folder or lies below it.
bool within(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Whether the folder holds nothing but the moved files and the one child folder that the moves leave empty.
bool emptyAfterMoves(const std::filesystem::path& folder, const std::set<std::filesystem::path>& moved,
                     const std::optional<std::filesystem::path>& emptyChild) {
  bool empty = true;
  forEachEntry(folder, [&](const std::filesystem::path& entry) {
    const std::filesystem::path normal = entry.lexically_normal();
    if (moved.count(normal) == 0 && normal != emptyChild) empty = false;
  });
  return empty;
}

}  // namespace

std::string wholePath(const std::filesystem::path& path) { return displayPath(whole(path)); }

std::string moveAdvice(const std::filesystem::path& gameFolder, const std::filesystem::path& folder,
                       const std::filesystem::path& destination) {
  const std::filesystem::path game = whole(gameFolder);
  const std::filesystem::path from = whole(folder);
  const std::filesystem::path to = whole(destination);
  std::set<std::filesystem::path> moved;
  std::vector<std::string> sources;
  for (const char* name : kZipFiles) {
    const auto file = entryNamed(from, name);
    // A file of that name in the destination is never replaced: it may be the player's own.
    if (!file || !isFile(*file) || entryNamed(to, name)) continue;
    moved.insert(file->lexically_normal());
    sources.push_back(displayPath(*file));
  }
  if (sources.empty()) {
    return "compare its files with those of the same names in " + displayPath(to) + ", and keep the ones you want";
  }
  std::string advice = "move " + joinedNames(sources) + " into " + displayPath(to);
  if (!isFolder(to)) advice += ", making the folders that are missing";
  std::optional<std::filesystem::path> emptied;
  for (std::filesystem::path at = from; within(at, game) && at != game && !within(to, at); at = at.parent_path()) {
    if (!emptyAfterMoves(at, moved, emptied)) break;
    emptied = at;
  }
  if (emptied) advice += ", then delete the now empty folder " + displayPath(*emptied);
  return advice;
}

}  // namespace qwtool
