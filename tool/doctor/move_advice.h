// Advice that is safe to follow word for word when the players' files sit where the loader does not look: it moves
// only the zip's own files, names each move's source and destination whole, never replaces a file, and asks to
// delete only a folder the moves leave empty.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace qwtool {

// The files the players' zip puts into nativePC/plugins.
inline constexpr std::array<const char*, 14> kZipFiles{
    "Quarrywatch.dll",
    "Quarrywatch.json",
    "QuarrywatchLanguage.de.json",
    "QuarrywatchLanguage.en.json",
    "QuarrywatchLanguage.es.json",
    "QuarrywatchLanguage.fr.json",
    "QuarrywatchLanguage.ja.json",
    "QuarrywatchLanguage.ko.json",
    "QuarrywatchLanguage.pt-BR.json",
    "QuarrywatchLanguage.ru.json",
    "QuarrywatchLanguage.zh-TW.json",
    "MinHook-LICENSE.txt",
    "Quarrywatch-LICENSE.txt",
    "Quarrywatch-CHANGELOG.txt",
};

// A path as advice names it: whole, from the root.
std::string wholePath(const std::filesystem::path& path);

// "move F1, F2 into DESTINATION[, making the folders that are missing][, then delete the now empty folder F]": the
// zip's files in folder that destination lacks, and the highest folder below the game's that the moves leave empty
// (never the destination nor a folder above it).
std::string moveAdvice(const std::filesystem::path& gameFolder, const std::filesystem::path& folder,
                       const std::filesystem::path& destination);

}  // namespace qwtool
