// The game's folder as the loader and the plug-in see it: the program, loader.dll, and where each file sits.
#include "doctor/game_folder_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/paths.h"
#include "doctor/dll_check.h"
#include "doctor/folder_entries.h"
#include "doctor/our_builds.h"
#include "doctor/players_zip_files.h"
#include "doctor/sample_languages.h"
#include "doctor/windows_names.h"
#include "names_and_phrases/config_files.h"
#include "names_and_phrases/plugin_contract.h"
#include "names_and_phrases/regular_file.h"

namespace qwtool {
namespace {

namespace fs = std::filesystem;

// Deep enough for a zip unpacked into a folder of its own inside the plug-ins folder, and for a library folder
// above the game's (library, steamapps, common, the game, nativePC, plugins).
constexpr int kSearchDepth = 5;

// Where the plug-in reads its files, relative to the game's folder, and their names: the plug-in's own.
const fs::path& pluginsRelative() {
  static const fs::path folder = pathFromUtf8(quarrywatch::kPluginsFolder);
  return folder;
}
const std::string& configName() {
  static const std::string name(quarrywatch::kConfigFileName);
  return name;
}
const std::string& languageName() {
  static const std::string name(quarrywatch::kLanguageFileName);
  return name;
}

std::optional<std::size_t> childOfKind(const FolderModel& model, std::optional<std::size_t> folder,
                                       std::string_view name, EntryKind kind) {
  if (!folder) return std::nullopt;
  const auto entry = model.child(*folder, name);
  return entry && model.at(*entry).kind == kind ? entry : std::nullopt;
}

// The plug-ins folder, when the model holds it, and where the plug-in's files belong relative to the game's folder,
// each existing folder under its name on disk. Each name is matched whatever its case; a link among them that leads
// to a folder read under another path stands for that folder.
struct PluginsPlace {
  std::optional<std::size_t> folder;
  fs::path destination;
};

PluginsPlace pluginsPlaceOf(const FolderModel& model) {
  PluginsPlace place{FolderModel::root(), {}};
  for (const fs::path& part : pluginsRelative()) {
    place.folder = childOfKind(model, place.folder, fileNameOf(part), EntryKind::Folder);
    if (place.folder) place.folder = model.resolved(*place.folder);
    place.destination = place.folder ? model.relative(*place.folder) : place.destination / part;
  }
  return place;
}

// How a finding on two copies of the plug-in in the plug-ins folder begins.
std::string twoCopies(const fs::path& pluginsFolder, const std::string& one, const std::string& other) {
  return wholePath(pluginsFolder) + " holds two copies of the plug-in, " + one + " and " + other +
         ", which would hook the same places in the game twice: ";
}

// How findings name the folder an entry sits in.
std::string folderShown(const FolderModel& model, std::size_t entry) {
  const std::size_t folder = model.at(entry).parent;
  if (folder == FolderModel::root()) return "the game's folder itself";
  return displayPath(model.relative(folder));
}

// A copy of the plug-in: our build by its version resource, or a file under the plug-in's name that is none.
struct Copy {
  std::size_t entry;
  PeFile file;
  OurBuild build = OurBuild::NotOurs;
  std::string version;
  // Of the bytes as read, within the DLL reader's bound; none when they were not read.
  std::optional<std::uint64_t> digest;
  std::size_t size = 0;
};

// Whether the two copies hold the same bytes, known from the one reading of each.
bool identical(const Copy& a, const Copy& b) {
  return a.digest && b.digest && a.size == b.size && *a.digest == *b.digest;
}

int rankOf(OurBuild build) {
  if (build == OurBuild::PlayersPlugin) return 2;
  return build == OurBuild::WineTestsPlugin ? 1 : 0;
}

// Whether a is the copy to keep rather than b: the players' build before the build for tests under Wine, then the
// higher version, then the one in place, then path order.
bool better(const FolderModel& model, const Copy& a, const Copy& b, std::optional<std::size_t> installed) {
  if (rankOf(a.build) != rankOf(b.build)) return rankOf(a.build) > rankOf(b.build);
  if (newerVersion(a.version, b.version)) return true;
  if (newerVersion(b.version, a.version)) return false;
  if ((a.entry == installed) != (b.entry == installed)) return a.entry == installed;
  return model.at(a.entry).path < model.at(b.entry).path;
}

std::string described(const Copy& copy) {
  switch (copy.build) {
    case OurBuild::PlayersPlugin:
      return "Quarrywatch " + copy.version;
    case OurBuild::WineTestsPlugin:
      return "Quarrywatch " + copy.version + " built for tests under Wine";
    default:
      if (!copy.file.reading.image) return "no DLL that doctor can read (" + copy.file.reading.problem + ")";
      return "a " + std::string(kPluginDllName) + " that is no build of Quarrywatch";
  }
}

Copy readCopy(const FolderModel& model, std::size_t entry) {
  Copy copy{entry, readPeFile(model.at(entry).path), OurBuild::NotOurs, "", std::nullopt, 0};
  if (copy.file.bytes) {
    copy.digest = bytesDigest(*copy.file.bytes);
    copy.size = copy.file.bytes->size();
  }
  if (copy.file.reading.image) {
    copy.build = ourBuild(*copy.file.reading.image);
    copy.version = ourVersion(*copy.file.reading.image);
  }
  return copy;
}

bool isOurs(const Copy& copy) { return rankOf(copy.build) > 0; }

// Whether the two files hold the same bytes; nothing when either cannot be read.
std::optional<bool> sameBytes(const fs::path& a, const fs::path& b) {
  const auto first = quarrywatch::readRegularFile(a);
  const auto second = quarrywatch::readRegularFile(b);
  if (!first || !second) return std::nullopt;
  return *first == *second;
}

bool isKeyPrefix(const std::string& folder, const std::string& path) {
  return path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

// The moves of the files of folder that the destination lacks, the DLL first, then the highest folder that the
// moves leave empty, never the destination nor a folder above it.
std::vector<PlanStep> folderMoves(const FolderModel& model, std::size_t dll, std::optional<std::size_t> plugins,
                                  const fs::path& destination, const std::string& replaced,
                                  std::set<std::size_t>& moved) {
  std::vector<PlanStep> steps{{StepKind::Move, dll, destination, replaced}};
  moved.insert(dll);
  const std::size_t folder = model.at(dll).parent;
  std::vector<std::string_view> names(playersZipFiles().begin() + 1, playersZipFiles().end());
  names.push_back(languageName());
  for (std::string_view name : names) {
    const auto file = childOfKind(model, folder, name, EntryKind::File);
    if (!file || (plugins && model.child(*plugins, name))) continue;
    steps.push_back({StepKind::Move, *file, destination, ""});
    moved.insert(*file);
  }
  const std::string destinationKey = foldedPath(destination);
  std::optional<std::size_t> emptied;
  for (std::size_t at = folder; at != FolderModel::root(); at = model.at(at).parent) {
    if (isKeyPrefix(foldedPath(model.relative(at)), destinationKey) || !model.at(at).listed) break;
    const auto& children = model.at(at).children;
    const bool empty = std::all_of(children.begin(), children.end(),
                                   [&](std::size_t child) { return moved.count(child) != 0 || child == emptied; });
    if (!empty) break;
    emptied = at;
  }
  if (emptied) steps.push_back({StepKind::DeleteFolder, *emptied, {}, ""});
  return steps;
}

// The DLLs of the plug-ins folder but the plug-in's own name: ours, and the others' names.
std::vector<Copy> readPluginsFolderDlls(const FolderModel& model, std::optional<std::size_t> plugins,
                                        GameFolderFiles& files) {
  std::vector<Copy> copies;
  if (!plugins) return copies;
  for (std::size_t entry : model.at(*plugins).children) {
    const std::string name = foldedName(model.at(entry).name);
    if (!name.ends_with(".dll") || name == foldedName(kPluginDllName) || model.at(entry).kind != EntryKind::File) {
      continue;
    }
    Copy copy = readCopy(model, entry);
    if (isOurs(copy)) {
      copies.push_back(std::move(copy));
    } else {
      files.otherPlugins.add(model.at(entry).name);
    }
  }
  return copies;
}

}  // namespace

FolderModel readGameFolder(const fs::path& gameFolder) { return FolderModel::read(gameFolder, kSearchDepth); }

std::string shownPath(const fs::path& gameFolder, const fs::path& file) {
  const fs::path relative = file.lexically_relative(gameFolder);
  return displayPath(relative.empty() ? file : relative);
}

Programs programsIn(const fs::path& folder) {
  Programs programs;
  forEachEntry(folder, [&](const fs::path& entry) {
    const std::string name = fileNameOf(entry);
    if (!foldedName(name).ends_with(".exe")) return;
    auto headers = readPeFileHeaders(entry);
    if (!headers || headers->machine != kMachineAmd64 || headers->isDll) return;
    ++programs.count;
    if (programs.first.empty() || name < programs.first) programs.first = name;
  });
  return programs;
}

std::vector<fs::path> gameFoldersBelow(const FolderModel& model, const Programs& programs) {
  if (programs.count > 0 || model.child(FolderModel::root(), "loader.dll")) return {};
  std::set<fs::path> games;
  for (std::size_t loader : model.filesNamed("loader.dll")) games.insert(model.at(model.at(loader).parent).path);
  for (std::size_t dll : model.filesNamed(kPluginDllName)) {
    const std::size_t plugins = model.at(dll).parent;
    const std::size_t native = model.at(plugins).parent;
    const std::size_t game = model.at(native).parent;
    if (plugins == FolderModel::root() || native == FolderModel::root() || game == FolderModel::root()) continue;
    if (!sameName(model.at(plugins).name, "plugins") || !sameName(model.at(native).name, "nativePC")) continue;
    if (programsIn(model.at(game).path).count > 0) games.insert(model.at(game).path);
  }
  games.erase(model.at(FolderModel::root()).path);
  return {games.begin(), games.end()};
}

std::optional<PeFile> checkGameAndLoader(const fs::path& gameFolder, const FolderModel& model, const Programs& programs,
                                         DoctorReport& report) {
  const std::string shownFolder = displayPath(gameFolder);
  if (programs.count == 0) {
    report.add(Severity::Error, shownFolder +
                                    " holds no 64-bit Windows program, so it is not the game's folder: give the "
                                    "folder that holds the game's .exe (in Steam: the game's Properties, "
                                    "Installed Files, Browse)");
  } else {
    std::string more = programs.count > 1 ? " and " + std::to_string(programs.count - 1) + " more" : "";
    report.ok(shownFolder + " holds a 64-bit Windows program, " + programs.first + more +
              ": it looks like the game's folder");
  }

  const auto entry = childOfKind(model, FolderModel::root(), "loader.dll", EntryKind::File);
  if (!entry) {
    report.add(Severity::Error, "there is no loader.dll in " + shownFolder +
                                    ": install the game's plug-in loader first; its loader.dll goes beside the "
                                    "game's program");
    return std::nullopt;
  }
  const fs::path& loader = model.at(*entry).path;
  PeFile file = readPeFile(loader);
  const std::optional<PeImage>& image = file.reading.image;
  if (!image || image->machine != kMachineAmd64 || !image->isDll) {
    const std::string why = !file.reading.problem.empty() ? file.reading.problem : "it is no 64-bit DLL";
    report.add(Severity::Error, shownPath(gameFolder, loader) + " is not a 64-bit Windows DLL (" + why +
                                    "): install the game's plug-in loader again");
    return std::nullopt;
  }
  if (ourBuild(*image) == OurBuild::SimulatorLoader) {
    report.add(Severity::Error, shownPath(gameFolder, loader) +
                                    " is the Quarrywatch simulator's stand-in loader, not the game's plug-in "
                                    "loader, and would stop the game from starting: install the game's plug-in "
                                    "loader over it");
    return std::nullopt;
  }
  report.ok("the plug-in loader, " + shownPath(gameFolder, loader) + ", is there");
  return file;
}

GameFolderFiles checkPluginPlace(const fs::path& gameFolder, const FolderModel& model, DoctorReport& report,
                                 std::vector<PlannedFinding>& planned) {
  GameFolderFiles files;
  const PluginsPlace place = pluginsPlaceOf(model);
  const std::optional<std::size_t> plugins = place.folder;
  if (plugins) {
    files.pluginsFolder = model.at(*plugins).path;
    if (const auto config = model.child(*plugins, configName())) files.configFile = model.at(*config).path;
    if (const auto language = model.child(*plugins, languageName())) files.languageFile = model.at(*language).path;
  }
  const fs::path& destination = place.destination;
  const std::string wholeDestination = wholePath(gameFolder / destination);
  files.replaceable = destination / fs::path(kPluginDllName);
  const auto installedEntry = childOfKind(model, plugins, kPluginDllName, EntryKind::File);

  std::optional<Copy> installed;
  if (installedEntry) installed = readCopy(model, *installedEntry);
  std::vector<Copy> inFolder = readPluginsFolderDlls(model, plugins, files);
  std::vector<Copy> elsewhere;
  for (std::size_t entry : model.filesNamed(kPluginDllName)) {
    if (plugins && model.at(entry).parent == *plugins) continue;
    if (installed && sameEntry(model.at(entry).path, model.at(installed->entry).path)) continue;
    elsewhere.push_back(readCopy(model, entry));
  }

  // The copy to keep, among all.
  const Copy* installedCopy = installed ? &*installed : nullptr;
  const Copy* best = installedCopy;
  for (const std::vector<Copy>* group : {&inFolder, &elsewhere}) {
    for (const Copy& copy : *group) {
      if (!best || better(model, copy, *best, installedEntry)) best = &copy;
    }
  }
  // Only our own DLL in place is ever written over, and only by a better one of ours.
  const bool replaceable = installed && isOurs(*installed);
  std::set<std::size_t> moved;
  const std::string chooseByHand =
      "compare the two, and keep the one you want under the name " + std::string(kPluginDllName);
  auto plan = [&](Severity severity, std::string text, std::vector<PlanStep> steps, std::string instead,
                  std::string after = "") {
    report.add(severity, std::move(text));
    planned.push_back({report.findings.size() - 1, std::move(steps), std::move(instead), std::move(after)});
  };

  if (installed) {
    report.ok(shownPath(gameFolder, model.at(installed->entry).path) + " is where the loader looks for it");
    files.pluginPath = model.at(installed->entry).path;
    files.plugin = installed->file;
  }
  if (best && best != installedCopy && !(installed && !replaceable)) {
    const fs::path& bestPath = model.at(best->entry).path;
    const std::string replaced = installed ? described(*installed) : "";
    files.aims.push_back({best->entry, files.replaceable});
    if (plugins && model.at(best->entry).parent == *plugins) {
      moved.insert(best->entry);
      std::vector<PlanStep> steps{{StepKind::Rename, best->entry, fs::path(kPluginDllName), replaced}};
      if (installed) {
        plan(Severity::Error,
             twoCopies(*files.pluginsFolder, model.at(installed->entry).name, model.at(best->entry).name) + "keep " +
                 model.at(best->entry).name + ", " + described(*best) + ": ",
             std::move(steps), chooseByHand);
      } else {
        plan(Severity::Warning,
             shownPath(gameFolder, bestPath) + " is the plug-in under another name: ", std::move(steps),
             "rename it " + std::string(kPluginDllName) + " by hand",
             ", so that an update replaces it instead of adding a second copy");
      }
    } else {
      std::vector<PlanStep> steps = folderMoves(model, best->entry, plugins, destination, replaced, moved);
      const std::string instead =
          "compare its files with those of the same names in " + wholeDestination + ", and keep the ones you want";
      if (installed) {
        plan(Severity::Warning,
             shownPath(gameFolder, bestPath) + " is " + described(*best) + ", where the loader does not look, " +
                 "and the loader reads " + shownPath(gameFolder, model.at(installed->entry).path) + ", " +
                 described(*installed) + ": ",
             std::move(steps), instead);
      } else {
        plan(Severity::Error,
             std::string(kPluginDllName) + " sits in " + folderShown(model, best->entry) +
                 ", where the loader does not look: ",
             std::move(steps), instead);
      }
    }
    if (!installed) {
      files.pluginPath = bestPath;
      files.plugin = best->file;
    }
  }
  if (best && installed && !replaceable && best != installedCopy && plugins &&
      model.at(best->entry).parent == *plugins) {
    // A DLL in place that is no build of ours is never written over: the player chooses.
    report.add(
        Severity::Error,
        twoCopies(*files.pluginsFolder, model.at(installed->entry).name, model.at(best->entry).name) + chooseByHand);
    moved.insert(best->entry);
  }
  for (const Copy& copy : inFolder) {
    if (&copy == best) continue;
    // Every copy in the plug-ins folder is a candidate, so the kept one exists and ends under the plug-in's name.
    const std::string name = model.at(copy.entry).name;
    const std::string kept(kPluginDllName);
    plan(Severity::Error, twoCopies(*files.pluginsFolder, kept, name) + "keep " + kept + ", " + described(*best) + ": ",
         {{StepKind::Rename, copy.entry, pathFromUtf8(name + ".bak"), ""}},
         "move " + wholePath(model.at(copy.entry).path) + " out of the plug-ins folder by hand",
         ", so that the loader does not load it");
    moved.insert(copy.entry);
  }
  for (const Copy& copy : elsewhere) {
    if (&copy == best && moved.count(copy.entry) != 0) continue;
    // Byte for byte the DLL the loader reads and keeps reading: nothing to choose between them.
    const bool same = best == installedCopy && installed && identical(copy, *installed);
    report.add(Severity::Note,
               shownPath(gameFolder, model.at(copy.entry).path) + " is " + described(copy) +
                   (same ? ", byte for byte the " + shownPath(gameFolder, model.at(installed->entry).path) +
                               " that the loader reads"
                         : "") +
                   ", a copy that the loader never reads: keep it if you want it");
  }
  if (!best) {
    if (auto special = plugins ? model.child(*plugins, kPluginDllName) : std::nullopt;
        special && model.at(*special).kind == EntryKind::Special) {
      report.add(Severity::Error, shownPath(gameFolder, model.at(*special).path) +
                                      " is no regular file but a FIFO, a device or a socket, which the loader "
                                      "cannot load: " +
                                      kTakeThePlayersZip);
    } else {
      report.add(Severity::Error, "there is no " + std::string(kPluginDllName) + " in " +
                                      shownPath(gameFolder, gameFolder / destination) +
                                      ": unpack the players' zip, Quarrywatch-<version>-win64.zip, into the "
                                      "game's folder");
    }
  }

  // The player's own files found elsewhere: moved in when none is in place, else named beside the one in place.
  for (const std::string& name : {configName(), languageName()}) {
    std::optional<fs::path> inPlace;
    if (const auto right = childOfKind(model, plugins, name, EntryKind::File)) inPlace = model.at(*right).path;
    for (const PlannedFinding& finding : planned) {
      for (const PlanStep& step : finding.steps) {
        if (step.kind == StepKind::Move && sameName(model.at(step.entry).name, name)) {
          inPlace = model.at(step.entry).path;
        }
      }
    }
    for (std::size_t entry : model.filesNamed(name)) {
      if (moved.count(entry) != 0 || (plugins && model.at(entry).parent == *plugins)) continue;
      const fs::path& path = model.at(entry).path;
      if (!inPlace) {
        files.aims.push_back({entry, destination / pathFromUtf8(name)});
        plan(Severity::Warning, shownPath(gameFolder, path) + " sits where the plug-in does not read it: ",
             {{StepKind::Move, entry, destination, ""}},
             "compare it with " + wholePath(gameFolder / destination / pathFromUtf8(name)) +
                 ", and keep the one you want where the plug-in reads it");
        moved.insert(entry);
        inPlace = path;
        continue;
      }
      const std::string readName = wholePath(gameFolder / destination / inPlace->filename());
      const std::optional<bool> same = sameBytes(path, *inPlace);
      if (!same) {
        report.add(Severity::Warning, wholePath(path) + " or " + readName +
                                          " cannot be read, so doctor cannot tell whether they differ: compare "
                                          "them, and keep the one you want where the plug-in reads it");
      } else if (*same) {
        report.add(Severity::Note,
                   shownPath(gameFolder, path) + " is a copy of " + readName + ", which the plug-in reads");
      } else {
        report.add(Severity::Warning, wholePath(path) + " differs from " + readName +
                                          ", which the plug-in reads: compare them, and keep the one you want "
                                          "where the plug-in reads it");
      }
    }
  }
  return files;
}

void checkMisnamedFiles(const fs::path& gameFolder, const FolderModel& model, DoctorReport& report) {
  const std::optional<std::size_t> plugins = pluginsPlaceOf(model).folder;
  // A folder under the name of a file the plug-in reads: nothing is read, whatever the folder holds.
  for (const std::string& name : {configName(), languageName()}) {
    if (const auto folder = childOfKind(model, plugins, name, EntryKind::Folder)) {
      report.add(Severity::Warning, shownPath(gameFolder, model.at(*folder).path) +
                                        " is a folder, where the plug-in reads a file of that name: give the "
                                        "folder another name, then put the file " +
                                        name + " in its place");
    }
  }
  if (!plugins || childOfKind(model, plugins, languageName(), EntryKind::File)) return;
  // The English sample with a second extension that Windows' Explorer hides: the name it should have. check
  // already names the two files the plug-in reads with an extra extension; the English sample is doctor's own.
  const std::string sample = foldedName(std::string(languageSamplePrefix()) + "en.json.");
  for (std::size_t entry : model.at(*plugins).children) {
    if (foldedName(model.at(entry).name).rfind(sample, 0) != 0 || model.at(entry).kind != EntryKind::File) continue;
    report.add(Severity::Warning, shownPath(gameFolder, model.at(entry).path) +
                                      " has a second extension, so the plug-in does not read it: rename it " +
                                      languageName() +
                                      " (Windows hides the last extension; Explorer shows it with View, "
                                      "File name extensions)");
    break;
  }
  // Each sample of the players' zip in the plug-ins folder, named in its own language.
  const std::string samplePrefix = foldedName(std::string(languageSamplePrefix()));
  for (std::string_view name : playersZipFiles()) {
    const std::string folded = foldedName(name);
    if (folded.rfind(samplePrefix, 0) != 0) continue;
    const auto found = childOfKind(model, plugins, name, EntryKind::File);
    if (!found) continue;
    report.add(Severity::Note, "the " + sampleLanguageName(name) + " phrases, " +
                                   shownPath(gameFolder, model.at(*found).path) + ", are used only under the name " +
                                   languageName() +
                                   ": the chat shows the built-in Chinese phrases until you rename the file");
  }
}

void listOtherPlugins(const fs::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  if (!files.pluginsFolder || files.otherPlugins.empty()) return;
  report.add(Severity::Note, "other plug-ins in " + shownPath(gameFolder, *files.pluginsFolder) + ": " +
                                 files.otherPlugins.text() +
                                 "; they may hook the same places in the game: if the loader's log shows "
                                 "\"Quarrywatch : Hook failed\", move them out one at a time to find which one");
}

}  // namespace qwtool
