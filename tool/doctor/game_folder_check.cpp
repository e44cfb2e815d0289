// The game's folder as the loader and the plug-in see it: the program, loader.dll, and where each file sits.
#include "doctor/game_folder_check.h"

#include <array>
#include <set>
#include <vector>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "pe/pe_file.h"

namespace qwtool {
namespace {

// Deep enough for a zip unpacked into a folder of its own inside the plug-ins folder.
constexpr int kSearchDepth = 5;

constexpr const char* kPluginFile = "Quarrywatch.dll";
constexpr const char* kConfigFile = "Quarrywatch.json";
constexpr const char* kLanguageFile = "QuarrywatchLanguage.json";
constexpr const char* kEnglishFile = "QuarrywatchLanguage.en.json";

std::string pluginsShown() { return displayPath(std::filesystem::path("nativePC") / "plugins"); }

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

// What to do with a Quarrywatch.dll found at rel (folded components) instead of nativePC/plugins.
std::string moveHint(const std::vector<std::string>& parts, const std::vector<std::string>& shownParts) {
  const std::string into = "move it into " + pluginsShown() + " beside the game's program";
  if (parts.size() == 1) return into + " (the players' zip, unpacked into the game's folder, puts it there)";
  if (parts[0] == "plugins") {
    return "its plugins folder belongs inside nativePC: move the plugins folder into nativePC beside the game's "
           "program";
  }
  for (std::size_t at = 1; at + 2 < parts.size(); ++at) {
    if (parts[at] == "nativepc" && parts[at + 1] == "plugins") {
      std::filesystem::path own;
      for (std::size_t i = 0; i < at; ++i) own /= pathFromUtf8(shownParts[i]);
      return "the players' zip was unpacked into a folder of its own, " + displayPath(own) +
             ": move the nativePC folder inside it into the game's folder, merging it with the one there, then "
             "delete " +
             displayPath(own);
    }
  }
  return into;
}

std::vector<std::string> partsOf(const std::filesystem::path& relative, bool folded) {
  std::vector<std::string> parts;
  for (const std::filesystem::path& part : relative) {
    parts.push_back(folded ? foldedName(fileNameOf(part)) : fileNameOf(part));
  }
  return parts;
}

}  // namespace

std::string shownPath(const std::filesystem::path& gameFolder, const std::filesystem::path& file) {
  const std::filesystem::path relative = file.lexically_relative(gameFolder);
  return displayPath(relative.empty() ? file : relative);
}

std::optional<std::filesystem::path> checkGameAndLoader(const std::filesystem::path& gameFolder, DoctorReport& report) {
  std::vector<std::string> programs;
  for (const std::filesystem::path& entry : folderEntries(gameFolder)) {
    if (!isFile(entry) || !endsWith(foldedName(fileNameOf(entry)), ".exe")) continue;
    auto headers = readPeFileHeaders(entry);
    if (headers && headers->machine == kMachineAmd64 && !headers->isDll) programs.push_back(fileNameOf(entry));
  }
  const std::string shownFolder = displayPath(gameFolder);
  if (programs.empty()) {
    report.add(DoctorLevel::Error, shownFolder +
                                       " holds no 64-bit Windows program, so it is not the game's folder: give the "
                                       "folder that holds the game's .exe (in Steam: the game's Properties, "
                                       "Installed Files, Browse)");
  } else {
    std::string more = programs.size() > 1 ? " and " + std::to_string(programs.size() - 1) + " more" : "";
    report.add(DoctorLevel::Ok, shownFolder + " holds a 64-bit Windows program, " + programs.front() + more +
                                    ": it looks like the game's folder");
  }

  auto loader = fileNamed(gameFolder, "loader.dll");
  if (!loader) {
    report.add(DoctorLevel::Error, "there is no loader.dll in " + shownFolder +
                                       ": install the game's plug-in loader first; its loader.dll goes beside the "
                                       "game's program");
    return std::nullopt;
  }
  const PeFile file = readPeFile(*loader);
  const std::optional<PeImage>& image = file.reading.image;
  if (!image || image->machine != kMachineAmd64 || !image->isDll) {
    const std::string why = !file.readProblem.empty()       ? file.readProblem
                            : !file.reading.problem.empty() ? file.reading.problem
                                                            : "it is no 64-bit DLL";
    report.add(DoctorLevel::Error, shownPath(gameFolder, *loader) + " is not a 64-bit Windows DLL (" + why +
                                       "): install the game's plug-in loader again");
    return std::nullopt;
  }
  report.add(DoctorLevel::Ok, "the plug-in loader, " + shownPath(gameFolder, *loader) + ", is there");
  return loader;
}

GameFolderFiles checkPluginPlace(const std::filesystem::path& gameFolder, DoctorReport& report) {
  GameFolderFiles files;
  files.pluginsFolder = folderNamed(folderNamed(gameFolder, "nativePC"), "plugins");
  const auto expected = fileNamed(files.pluginsFolder, kPluginFile);
  std::vector<std::filesystem::path> strays;
  for (const std::filesystem::path& found : filesNamedBelow(gameFolder, kPluginFile, kSearchDepth)) {
    if (!samePath(found, expected)) strays.push_back(found);
  }
  if (expected) {
    report.add(DoctorLevel::Ok, shownPath(gameFolder, *expected) + " is where the loader looks for it");
    for (const std::filesystem::path& stray : strays) {
      report.add(DoctorLevel::Warning, "another Quarrywatch.dll sits in " + shownPath(gameFolder, stray) +
                                           ", where the loader does not look: delete it, so that no update goes "
                                           "there by mistake");
    }
  } else if (!strays.empty()) {
    for (const std::filesystem::path& stray : strays) {
      const std::filesystem::path relative = stray.lexically_relative(gameFolder);
      report.add(DoctorLevel::Error, "Quarrywatch.dll sits in " + shownPath(gameFolder, stray) +
                                         ", where the loader does not look: " +
                                         moveHint(partsOf(relative, true), partsOf(relative, false)));
    }
  } else {
    report.add(DoctorLevel::Error, "there is no Quarrywatch.dll in " + pluginsShown() +
                                       ": unpack the players' zip, Quarrywatch-<version>-win64.zip, into the game's "
                                       "folder");
  }
  files.pluginDll = expected ? expected : (strays.empty() ? std::nullopt : std::optional(strays.front()));
  return files;
}

void checkMisnamedFiles(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  // A name the plug-in reads, with a second extension that Windows' Explorer hides: the name it should have. check
  // already names the two files the plug-in reads with an extra extension; the English sample is doctor's own.
  constexpr std::array<std::pair<const char*, const char*>, 1> kMeant{{{kEnglishFile, kLanguageFile}}};
  if (files.pluginsFolder) {
    for (const std::filesystem::path& entry : folderEntries(*files.pluginsFolder)) {
      const std::string name = foldedName(fileNameOf(entry));
      for (const auto& [base, meant] : kMeant) {
        if (!isFile(entry) || name.rfind(foldedName(base) + ".", 0) != 0) continue;
        report.add(DoctorLevel::Warning, shownPath(gameFolder, entry) +
                                             " has a second extension, so the plug-in does not read it: rename it " +
                                             meant +
                                             " (Windows hides the last extension; Explorer shows it with View, "
                                             "File name extensions)");
      }
    }
    auto english = fileNamed(files.pluginsFolder, kEnglishFile);
    if (english && !fileNamed(files.pluginsFolder, kLanguageFile)) {
      report.add(DoctorLevel::Note, "the English phrases, " + shownPath(gameFolder, *english) +
                                        ", are used only under the name " + kLanguageFile +
                                        ": the chat shows the built-in Chinese phrases until you rename the file");
    }
  }
  for (const char* name : {kConfigFile, kLanguageFile, kEnglishFile}) {
    const auto right = fileNamed(files.pluginsFolder, name);
    for (const std::filesystem::path& found : filesNamedBelow(gameFolder, name, kSearchDepth)) {
      if (samePath(found, right)) continue;
      // Harmless beside a right one (a backup, say); the likely mistake when the right one is missing.
      report.add(right ? DoctorLevel::Note : DoctorLevel::Warning,
                 shownPath(gameFolder, found) + " sits where the plug-in does not read it: " +
                     (right ? "the plug-in reads " + shownPath(gameFolder, *right) + " instead"
                            : "move it into " + pluginsShown()));
    }
  }
}

void listOtherPlugins(const std::filesystem::path& gameFolder, const GameFolderFiles& files, DoctorReport& report) {
  if (!files.pluginsFolder) return;
  std::string others;
  for (const std::filesystem::path& entry : folderEntries(*files.pluginsFolder)) {
    const std::string name = foldedName(fileNameOf(entry));
    if (!isFile(entry) || !endsWith(name, ".dll") || name == foldedName(kPluginFile)) continue;
    others += (others.empty() ? "" : ", ") + fileNameOf(entry);
  }
  if (others.empty()) return;
  report.add(DoctorLevel::Note, "other plug-ins in " + shownPath(gameFolder, *files.pluginsFolder) + ": " + others +
                                    "; they may hook the same places in the game: if the loader's log shows "
                                    "\"Quarrywatch : Hook failed\", move them out one at a time to find which one");
}

}  // namespace qwtool
