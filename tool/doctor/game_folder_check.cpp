// The game's folder as the loader and the plug-in see it: the program, loader.dll, and where each file sits.
#include "doctor/game_folder_check.h"

#include <algorithm>
#include <array>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/move_advice.h"
#include "doctor/our_builds.h"
#include "names_and_phrases/regular_file.h"

namespace qwtool {
namespace {

// Deep enough for a zip unpacked into a folder of its own inside the plug-ins folder, and for a library folder
// above the game's (library, steamapps, common, the game, nativePC, plugins).
constexpr int kSearchDepth = 5;

constexpr const char* kPluginFile = "Quarrywatch.dll";
constexpr const char* kConfigFile = "Quarrywatch.json";
constexpr const char* kLanguageFile = "QuarrywatchLanguage.json";
constexpr const char* kEnglishFile = "QuarrywatchLanguage.en.json";

bool endsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::optional<std::filesystem::path> folderNamed(const std::optional<std::filesystem::path>& folder,
                                                 std::string_view name) {
  if (!folder) return std::nullopt;
  auto entry = entryNamed(*folder, name);
  return entry && isFolder(*entry) ? entry : std::nullopt;
}

std::optional<std::filesystem::path> fileNamed(const std::optional<std::filesystem::path>& folder,
                                               std::string_view name) {
  if (!folder) return std::nullopt;
  auto entry = entryNamed(*folder, name);
  return entry && isFile(*entry) ? entry : std::nullopt;
}

bool samePath(const std::filesystem::path& a, const std::optional<std::filesystem::path>& b) {
  return b && a.lexically_normal() == b->lexically_normal();
}

// Where the plug-in's files belong, whether or not the folders are there yet.
std::filesystem::path pluginsDestination(const std::filesystem::path& gameFolder, const GameFolderFiles& files) {
  return files.pluginsFolder ? *files.pluginsFolder : gameFolder / "nativePC" / "plugins";
}

// A copy of the plug-in under another name in the plug-ins folder.
struct Copy {
  std::filesystem::path path;
  PeFile file;
};

std::filesystem::file_time_type modified(const std::filesystem::path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  return error ? std::filesystem::file_time_type::min() : time;
}

// Whether a is newer than b: by the version its resource names, then by the time it was written.
bool newerCopy(const std::filesystem::path& a, const PeFile& aFile, const std::filesystem::path& b,
               const PeFile& bFile) {
  const std::string aVersion = aFile.reading.image ? ourVersion(*aFile.reading.image) : "";
  const std::string bVersion = bFile.reading.image ? ourVersion(*bFile.reading.image) : "";
  if (newerVersion(aVersion, bVersion)) return true;
  if (newerVersion(bVersion, aVersion)) return false;
  return modified(a) > modified(b);
}

// Reads each DLL of the plug-ins folder but Quarrywatch.dll once: ours under other names, and the others' names.
std::vector<Copy> readOtherDlls(GameFolderFiles& files) {
  std::vector<Copy> copies;
  if (!files.pluginsFolder) return copies;
  forEachEntry(*files.pluginsFolder, [&](const std::filesystem::path& entry) {
    const std::string name = foldedName(fileNameOf(entry));
    if (!endsWith(name, ".dll") || name == foldedName(kPluginFile) || !isFile(entry)) return;
    PeFile file = readPeFile(entry);
    const OurBuild build = file.reading.image ? ourBuild(*file.reading.image) : OurBuild::NotOurs;
    if (build == OurBuild::PlayersPlugin || build == OurBuild::WineTestsPlugin) {
      copies.push_back({entry, std::move(file)});
    } else {
      files.otherPlugins.add(fileNameOf(entry));
    }
  });
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.path < b.path; });
  return copies;
}

void reportTwoCopies(const std::filesystem::path& kept, const PeFile& keptFile, const Copy& copy,
                     DoctorReport& report) {
  const std::string keptName = fileNameOf(kept);
  const std::string copyName = fileNameOf(copy.path);
  const std::string folder = wholePath(kept.parent_path());
  std::string advice;
  if (newerCopy(copy.path, copy.file, kept, keptFile)) {
    advice = "keep the newer one, " + copyName + ": delete " + wholePath(kept) + ", then rename " +
             wholePath(copy.path) + " to " + keptName;
  } else {
    advice = "keep the newer one, " + keptName + ", and delete " + wholePath(copy.path);
  }
  report.add(DoctorLevel::Error, folder + " holds two copies of the plug-in, " + keptName + " and " + copyName +
                                     ", which would hook the same places in the game twice: " + advice);
}

// How findings name the folder a file sits in.
std::string folderShown(const std::filesystem::path& gameFolder, const std::filesystem::path& file) {
  const std::filesystem::path relative = file.parent_path().lexically_relative(gameFolder);
  if (relative == ".") return "the game's folder itself";
  return displayPath(relative.empty() ? file.parent_path() : relative);
}

}  // namespace

std::string shownPath(const std::filesystem::path& gameFolder, const std::filesystem::path& file) {
  const std::filesystem::path relative = file.lexically_relative(gameFolder);
  return displayPath(relative.empty() ? file : relative);
}

FilesBelow findFilesBelow(const std::filesystem::path& gameFolder) {
  auto found =
      filesNamedBelow(gameFolder, {kPluginFile, kConfigFile, kLanguageFile, kEnglishFile, "loader.dll"}, kSearchDepth);
  return {std::move(found[0]), std::move(found[1]), std::move(found[2]), std::move(found[3]), std::move(found[4])};
}

Programs programsIn(const std::filesystem::path& folder) {
  Programs programs;
  forEachEntry(folder, [&](const std::filesystem::path& entry) {
    const std::string name = fileNameOf(entry);
    if (!endsWith(foldedName(name), ".exe")) return;
    auto headers = readPeFileHeaders(entry);
    if (!headers || headers->machine != kMachineAmd64 || headers->isDll) return;
    ++programs.count;
    if (programs.first.empty() || name < programs.first) programs.first = name;
  });
  return programs;
}

std::vector<std::filesystem::path> gameFoldersBelow(const std::filesystem::path& folder, const Programs& programs,
                                                    const FilesBelow& below) {
  if (programs.count > 0 || entryNamed(folder, "loader.dll")) return {};
  std::set<std::filesystem::path> games;
  for (const std::filesystem::path& loader : below.loaders) games.insert(loader.parent_path());
  for (const std::filesystem::path& dll : below.dlls) {
    const std::filesystem::path plugins = dll.parent_path();
    const std::filesystem::path game = plugins.parent_path().parent_path();
    if (foldedName(fileNameOf(plugins)) != "plugins" || foldedName(fileNameOf(plugins.parent_path())) != "nativepc") {
      continue;
    }
    if (game != folder && programsIn(game).count > 0) games.insert(game);
  }
  games.erase(folder);
  return {games.begin(), games.end()};
}

std::optional<PeFile> checkGameAndLoader(const std::filesystem::path& gameFolder, const Programs& programs,
                                         DoctorReport& report) {
  const std::string shownFolder = displayPath(gameFolder);
  if (programs.count == 0) {
    report.add(DoctorLevel::Error, shownFolder +
                                       " holds no 64-bit Windows program, so it is not the game's folder: give the "
                                       "folder that holds the game's .exe (in Steam: the game's Properties, "
                                       "Installed Files, Browse)");
  } else {
    std::string more = programs.count > 1 ? " and " + std::to_string(programs.count - 1) + " more" : "";
    report.add(DoctorLevel::Ok, shownFolder + " holds a 64-bit Windows program, " + programs.first + more +
                                    ": it looks like the game's folder");
  }

  auto loader = fileNamed(gameFolder, "loader.dll");
  if (!loader) {
    report.add(DoctorLevel::Error, "there is no loader.dll in " + shownFolder +
                                       ": install the game's plug-in loader first; its loader.dll goes beside the "
                                       "game's program");
    return std::nullopt;
  }
  PeFile file = readPeFile(*loader);
  const std::optional<PeImage>& image = file.reading.image;
  if (!image || image->machine != kMachineAmd64 || !image->isDll) {
    const std::string why = !file.reading.problem.empty() ? file.reading.problem : "it is no 64-bit DLL";
    report.add(DoctorLevel::Error, shownPath(gameFolder, *loader) + " is not a 64-bit Windows DLL (" + why +
                                       "): install the game's plug-in loader again");
    return std::nullopt;
  }
  if (ourBuild(*image) == OurBuild::SimulatorLoader) {
    report.add(DoctorLevel::Error, shownPath(gameFolder, *loader) +
                                       " is the Quarrywatch simulator's stand-in loader, not the game's plug-in "
                                       "loader, and would stop the game from starting: install the game's plug-in "
                                       "loader over it");
    return std::nullopt;
  }
  report.add(DoctorLevel::Ok, "the plug-in loader, " + shownPath(gameFolder, *loader) + ", is there");
  return file;
}

GameFolderFiles checkPluginPlace(const std::filesystem::path& gameFolder, const FilesBelow& below,
                                 DoctorReport& report) {
  GameFolderFiles files;
  files.pluginsFolder = folderNamed(folderNamed(gameFolder, "nativePC"), "plugins");
  const auto expected = fileNamed(files.pluginsFolder, kPluginFile);
  std::vector<Copy> copies = readOtherDlls(files);
  std::vector<std::filesystem::path> strays;
  for (const std::filesystem::path& found : below.dlls) {
    if (!samePath(found, expected) && !samePath(found.parent_path(), files.pluginsFolder)) strays.push_back(found);
  }
  if (expected) {
    report.add(DoctorLevel::Ok, shownPath(gameFolder, *expected) + " is where the loader looks for it");
    files.pluginPath = expected;
    files.plugin = readPeFile(*expected);
    for (const Copy& copy : copies) reportTwoCopies(*expected, *files.plugin, copy, report);
    for (const std::filesystem::path& stray : strays) {
      report.add(DoctorLevel::Warning, "another Quarrywatch.dll sits in " + folderShown(gameFolder, stray) +
                                           ", where the loader does not look: delete " + wholePath(stray) +
                                           ", so that no update goes there by mistake");
    }
  } else if (!copies.empty()) {
    auto newest = copies.begin();
    for (auto it = copies.begin(); it != copies.end(); ++it) {
      if (newerCopy(it->path, it->file, newest->path, newest->file)) newest = it;
    }
    report.add(DoctorLevel::Warning, shownPath(gameFolder, newest->path) +
                                         " is the plug-in under another name: rename " + wholePath(newest->path) +
                                         " to " + kPluginFile +
                                         ", so that an update replaces it instead of adding a second copy");
    for (auto it = copies.begin(); it != copies.end(); ++it) {
      if (it != newest) reportTwoCopies(newest->path, newest->file, *it, report);
    }
    files.pluginPath = newest->path;
    files.plugin = std::move(newest->file);
  } else if (!strays.empty()) {
    const std::filesystem::path& stray = strays.front();
    const std::filesystem::path folder = stray.parent_path();
    report.add(DoctorLevel::Error, "Quarrywatch.dll sits in " + folderShown(gameFolder, stray) +
                                       ", where the loader does not look: " +
                                       moveAdvice(gameFolder, folder, pluginsDestination(gameFolder, files)));
    for (auto it = strays.begin() + 1; it != strays.end(); ++it) {
      report.add(DoctorLevel::Note, "another Quarrywatch.dll sits in " + folderShown(gameFolder, *it) +
                                        ", where the loader does not look");
    }
    files.movedFrom = folder;
    files.pluginPath = stray;
    files.plugin = readPeFile(stray);
  } else if (auto special = entryNamed(pluginsDestination(gameFolder, files), kPluginFile);
             special && quarrywatch::fileKind(*special) == quarrywatch::FileKind::kSpecial) {
    report.add(DoctorLevel::Error, shownPath(gameFolder, *special) +
                                       " is no regular file but a FIFO, a device or a socket, which the loader "
                                       "cannot load: take Quarrywatch.dll again from the players' zip, "
                                       "Quarrywatch-<version>-win64.zip on the release page");
  } else {
    report.add(DoctorLevel::Error, "there is no Quarrywatch.dll in " +
                                       shownPath(gameFolder, pluginsDestination(gameFolder, files)) +
                                       ": unpack the players' zip, Quarrywatch-<version>-win64.zip, into the game's "
                                       "folder");
  }
  return files;
}

void checkMisnamedFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, const FilesBelow& below,
                        DoctorReport& report) {
  const auto language = fileNamed(files.pluginsFolder, kLanguageFile);
  if (files.pluginsFolder && !language) {
    // The English sample with a second extension that Windows' Explorer hides: the name it should have. check
    // already names the two files the plug-in reads with an extra extension; the English sample is doctor's own.
    const std::string sample = foldedName(std::string(kEnglishFile) + ".");
    std::vector<std::filesystem::path> found;
    forEachEntry(*files.pluginsFolder, [&](const std::filesystem::path& entry) {
      if (foldedName(fileNameOf(entry)).rfind(sample, 0) == 0 && isFile(entry)) found.push_back(entry);
    });
    std::sort(found.begin(), found.end());
    if (!found.empty()) {
      report.add(DoctorLevel::Warning, shownPath(gameFolder, found.front()) +
                                           " has a second extension, so the plug-in does not read it: rename it " +
                                           kLanguageFile +
                                           " (Windows hides the last extension; Explorer shows it with View, "
                                           "File name extensions)");
    }
    auto english = fileNamed(files.pluginsFolder, kEnglishFile);
    if (english) {
      report.add(DoctorLevel::Note, "the English phrases, " + shownPath(gameFolder, *english) +
                                        ", are used only under the name " + kLanguageFile +
                                        ": the chat shows the built-in Chinese phrases until you rename the file");
    }
  }
  const std::array<std::pair<const char*, const std::vector<std::filesystem::path>*>, 3> kinds{
      {{kConfigFile, &below.configs}, {kLanguageFile, &below.languages}, {kEnglishFile, &below.englishSamples}}};
  const std::filesystem::path destination = pluginsDestination(gameFolder, files);
  for (const auto& [name, found] : kinds) {
    const auto right = fileNamed(files.pluginsFolder, name);
    for (const std::filesystem::path& file : *found) {
      if (samePath(file, right)) continue;
      // The move of the plug-in's DLL already takes the zip's files beside it along.
      if (samePath(file.parent_path(), files.movedFrom) && name != std::string_view(kLanguageFile)) continue;
      // Harmless beside a right one (a backup, say); the likely mistake when the right one is missing.
      report.add(right ? DoctorLevel::Note : DoctorLevel::Warning,
                 shownPath(gameFolder, file) + " sits where the plug-in does not read it: " +
                     (right ? "the plug-in reads " + shownPath(gameFolder, *right) + " instead"
                            : "move " + wholePath(file) + " into " + wholePath(destination)));
    }
  }
}

void listOtherPlugins(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  if (!files.pluginsFolder || files.otherPlugins.empty()) return;
  report.add(DoctorLevel::Note, "other plug-ins in " + shownPath(gameFolder, *files.pluginsFolder) + ": " +
                                    files.otherPlugins.text() +
                                    "; they may hook the same places in the game: if the loader's log shows "
                                    "\"Quarrywatch : Hook failed\", move them out one at a time to find which one");
}

}  // namespace qwtool
