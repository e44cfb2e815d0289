// Looking into a game folder as Windows does: names match whatever their case, and no listing runs long.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

// The name with ASCII letters lowered, as Windows compares file names.
std::string foldedName(std::string_view name);

// The file name of a path in UTF-8.
std::string fileNameOf(const std::filesystem::path& path);

// The entry of the folder with that name, whatever its case; nothing when the folder has none or cannot be read.
std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name);

// The folder's entries, sorted by name, at most a few thousand; empty when it cannot be read.
std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder);

// Files of that name (whatever its case) below the folder, at most depth folders down, in name order; the search
// visits a bounded number of entries, so a huge folder tree costs little.
std::vector<std::filesystem::path> filesNamedBelow(const std::filesystem::path& folder, std::string_view name,
                                                   int depth);

bool isFile(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

}  // namespace qwtool
