// Looking into a game folder as Windows does: names match whatever their case, a name is looked up without listing
// the folder where it can be, and no search below a folder runs long.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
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
// Every entry is looked at when the name is not there as written, however many the folder holds.
std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name);

// Calls visit with each entry of the folder, in the system's order, all of them.
void forEachEntry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::path&)>& visit);

// At most this many entries are looked at below a folder in one search.
inline constexpr std::size_t kMaxEntriesSearched = 20000;

// Files with any of these names (whatever their case) below the folder, at most depth folders down: for each name,
// the files in name order. Folders are visited in name order; one whose entries would take the search past
// kMaxEntriesSearched is skipped with all below it, so a huge folder tree costs little and the answer does not
// depend on the system's listing order.
std::vector<std::vector<std::filesystem::path>> filesNamedBelow(const std::filesystem::path& folder,
                                                                const std::vector<std::string>& names, int depth);

bool isFile(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

}  // namespace qwtool
