// Looking into a folder as Windows does: names match whatever their case, and a name is looked up without listing
// the folder where it can be.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "doctor/windows_names.h"

namespace qwtool {

// The file name of a path in UTF-8.
std::string fileNameOf(const std::filesystem::path& path);

// The entry of the folder with that name, whatever its case; nothing when the folder has none or cannot be read.
// Every entry is looked at when the name is not there as written, however many the folder holds.
std::optional<std::filesystem::path> entryNamed(const std::filesystem::path& folder, std::string_view name);

// Calls visit with each entry of the folder, in the system's order, all of them.
void forEachEntry(const std::filesystem::path& folder, const std::function<void(const std::filesystem::path&)>& visit);

bool isFile(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

}  // namespace qwtool
