// Reading Quarrywatch.dll's export and import tables, and comparing them with the game's loader.dll.
#include "doctor/dll_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/listed_names.h"
#include "doctor/our_builds.h"
#include "doctor/runtime_imports.h"

namespace qwtool {
namespace {

// The two export names checkKind looks for to tell how Load was built; only the first is one the
// game's loader calls.
constexpr const char* kMsvcLoad = "?Load@@YA_NXZ";
constexpr const char* kGnuLoad = "_Z4Loadv";

// The loader's names as the players' DLL imports them, and as a person knows them.
constexpr std::array<std::pair<const char*, const char*>, 4> kLoaderNames{{
    {"?GameVersion@loader@@3QEBDEB", "loader::GameVersion"},
    {"?MinLogLevel@loader@@3W4LogLevel@1@A", "loader::MinLogLevel"},
    {"??0LOG@loader@@QEAA@W4LogLevel@1@@Z", "loader::LOG::LOG"},
    {"??1LOG@loader@@QEAA@XZ", "loader::LOG::~LOG"},
}};

std::string describedName(std::string_view name) {
  for (const auto& [decorated, plain] : kLoaderNames) {
    if (name == decorated) return std::string(plain) + " (" + std::string(name) + ")";
  }
  return std::string(name);
}

// rfind from position 0 can only match at the start, so this is a starts-with test.
bool isGnuName(std::string_view name) { return name.rfind("_Z", 0) == 0; }

bool exports(const PeImage& image, std::string_view name) {
  return std::find(image.exports.begin(), image.exports.end(), name) != image.exports.end();
}

// Names the 32-bit and ARM64 machine kinds; every other value gets the general words.
const char* machineName(std::uint16_t machine) {
  if (machine == kMachineI386) return "32-bit Windows";
  if (machine == kMachineArm64) return "Windows on ARM";
  return "another kind of processor";
}

// The DLL's words for a file that is no DLL it can read.
void reportUnreadable(const PeReading& reading, const std::string& shown, DoctorReport& report) {
  // Each kind of fault gives a single error with the reader's own problem text; Damaged and None
  // share the wording.
  switch (reading.fault) {
    case PeFault::NotPe:
      report.add(Severity::Error,
                 shown + " is not a Windows DLL at all (" + reading.problem + "): " + kTakeThePlayersZip);
      return;
    case PeFault::NotRead:
      report.add(Severity::Error, shown + " cannot be read as a DLL (" + reading.problem + "): " + kTakeThePlayersZip);
      return;
    case PeFault::Damaged:
    case PeFault::None:
      report.add(Severity::Error, shown + " is damaged (" + reading.problem + "): " + kTakeThePlayersZip);
      return;
  }
}

// What the DLL's version resource says: the plug-in's version, or the build for tests that is not for the game.
std::string buildWords(const PeImage& image, const std::string& shown, DoctorReport& report) {
  // Gives the suffix for checkKind's success line; only the players' build names its version
  // there, while the Wine test build adds an error to report and gives no suffix.
  const std::string version = ourVersion(image);
  switch (ourBuild(image)) {
    case OurBuild::PlayersPlugin:
      return ", Quarrywatch " + version;
    case OurBuild::WineTestsPlugin:
      report.add(Severity::Error, shown + " is Quarrywatch " + version +
                                      " built for tests under Wine, with stand-in runtime parts, not for the "
                                      "game: " +
                                      kTakeThePlayersZip);
      return "";
    case OurBuild::SimulatorLoader:
    case OurBuild::Tool:
    case OurBuild::NotOurs:
      return "";
  }
  return "";
}

// The DLL as a 64-bit DLL with Load; false when nothing more can be read from it.
bool checkKind(const PeReading& reading, const std::string& shown, DoctorReport& report) {
  // Without an image nothing more can be read, so the caller stops after the unreadable-file
  // error.
  if (!reading.image) {
    reportUnreadable(reading, shown, report);
    return false;
  }
  const PeImage& image = *reading.image;
  if (image.machine != kMachineAmd64 || !image.is64Bit) {
    report.add(Severity::Error, shown + " is built for " + machineName(image.machine) +
                                    ", and the game is a 64-bit program: " + kTakeThePlayersZip);
    return false;
  }
  if (!image.isDll) {
    report.add(Severity::Error, shown + " is a program, not a DLL: " + kTakeThePlayersZip);
    return false;
  }
  // The build's findings are gathered apart and appended after the success line, so the Wine-build
  // error follows the line that says what the DLL is.
  DoctorReport build;
  const std::string words = buildWords(image, shown, build);
  report.ok(shown + " is a 64-bit Windows DLL" + words);
  report.findings.insert(report.findings.end(), build.findings.begin(), build.findings.end());
  // All three outcomes of the Load search return true, so the import checks still run for a DLL
  // whose Load is missing or GNU-named.
  if (exports(image, kMsvcLoad)) {
    report.ok(shown + " exports Load by its Microsoft Visual C++ name, " + kMsvcLoad);
  } else if (exports(image, kGnuLoad)) {
    report.add(Severity::Error, shown + " exports Load by its GNU name, " + kGnuLoad +
                                    ": it is built with GNU names, which the game's loader does not call; " +
                                    kTakeThePlayersZip);
  } else {
    report.add(Severity::Error,
               shown + " does not export Load (" + kMsvcLoad + "), so no loader can start it: " + kTakeThePlayersZip);
  }
  return true;
}

// At most this many names the loader lacks get a line of their own.
constexpr std::size_t kMaxLackedNamesShown = 10;

// Gathers every name and counts every ordinal imported from any entry whose folded name is
// "loader.dll", then stops at the first sure fault: nothing imported, or GNU-form names; imports
// by number are reported but the name check goes on.
void checkLoaderImports(const PeImage& image, const std::string& shown, const std::optional<PeFile>& loader,
                        DoctorReport& report) {
  std::vector<std::string_view> names;
  std::size_t byNumber = 0;
  for (const PeImport& import : image.imports) {
    if (foldedName(import.dll) != "loader.dll") continue;
    names.insert(names.end(), import.names.begin(), import.names.end());
    byNumber += import.ordinals.size();
  }
  if (names.empty() && byNumber == 0) {
    report.add(Severity::Error,
               shown + " imports nothing from loader.dll, so it is no build of Quarrywatch: " + kTakeThePlayersZip);
    return;
  }
  // Only the first GNU-form name is quoted, followed by "...".
  const auto gnu = std::find_if(names.begin(), names.end(), isGnuName);
  if (gnu != names.end()) {
    report.add(Severity::Error, shown + " imports the loader's names in their GNU form (" + std::string(*gnu) +
                                    "...): it is built with GNU names, which the game's loader does not export; " +
                                    kTakeThePlayersZip);
    return;
  }
  if (byNumber > 0) {
    report.add(Severity::Error, shown +
                                    " imports from loader.dll by number instead of by name, which no build "
                                    "of Quarrywatch does: " +
                                    kTakeThePlayersZip);
  }
  // Without the game's loader there is nothing to compare against, so only the import table's own
  // faults are reported.
  if (!loader) return;
  // One look-up a name: the loader's exports in a hash set, each name lacked reported once.
  const std::vector<std::string_view>& exported = loader->reading.image->exports;
  const std::unordered_set<std::string_view> loaderExports(exported.begin(), exported.end());
  std::unordered_set<std::string_view> lacked;
  std::size_t missing = 0;
  for (std::string_view name : names) {
    // Skips names the loader exports and any lacked name already counted, so missing counts
    // distinct lacked names.
    if (loaderExports.count(name) != 0 || !lacked.insert(name).second) continue;
    // Names past the first ten are only counted: with 13 lacked names, ten get a line each and the
    // summary below says "3 more names".
    if (++missing > kMaxLackedNamesShown) continue;
    report.add(Severity::Error, "the game's loader.dll lacks " + describedName(name) + ", which " + shown +
                                    " needs: install the version of the plug-in loader made for this game build, "
                                    "as its release page says");
  }
  if (missing > kMaxLackedNamesShown) {
    const std::size_t more = missing - kMaxLackedNamesShown;
    report.add(Severity::Error, "the game's loader.dll lacks " + std::to_string(more) +
                                    (more == 1 ? " more name" : " more names") + " that " + shown +
                                    " needs: install the version of the plug-in loader made for this game build, "
                                    "as its release page says");
  }
  // The success line needs both no lacked name and no import by number; its count is of the names
  // as gathered.
  if (missing == 0 && byNumber == 0) {
    report.ok("the game's loader.dll exports all " + std::to_string(names.size()) + " names that " + shown +
              " imports from it");
  }
}

// At most this many other imported DLLs are named, each list and the lines of DLLs that may be missing alike.
constexpr std::size_t kMaxImportsShown = NameList::kMaxNamesShown;

// Sorts each non-loader import by kind: Windows and Visual C++ runtime DLLs go into one success
// line, every other kind gets a warning or error of its own, up to kMaxImportsShown lines, and the
// rest are folded into one line.
void checkOtherImports(const PeImage& image, const std::string& shown, DoctorReport& report) {
  std::vector<std::string> fine;
  std::size_t moreFine = 0;
  std::size_t faulty = 0;
  Severity moreSeverity = Severity::Warning;
  // Beyond the shown lines, a hidden finding only counts, and raises the summary line to an error
  // when it is one.
  auto add = [&](Severity severity, std::string text) {
    if (++faulty <= kMaxImportsShown) {
      report.add(severity, std::move(text));
    } else if (severity == Severity::Error) {
      moreSeverity = severity;
    }
  };
  for (const PeImport& import : image.imports) {
    const std::string dll(import.dll);
    if (foldedName(dll) == "loader.dll") continue;
    switch (importKind(dll)) {
      case ImportKind::Windows:
      case ImportKind::VcRuntime:
      case ImportKind::Ucrt:
        // Past kMaxImportsShown, fine DLLs are only counted, for the "and K more" tail.
        if (fine.size() < kMaxImportsShown) {
          fine.push_back(dll);
        } else {
          ++moreFine;
        }
        break;
      case ImportKind::NewerVcRuntime:
        add(Severity::Warning, shown + " imports " + dll + ", which needs " + runtimeNeededFor(dll) +
                                   ": install the latest Visual C++ Redistributable for Visual Studio 2015-2022 "
                                   "(x64) from Microsoft, or " +
                                   kTakeThePlayersZip + ", which needs only the 2015 runtime");
        break;
      case ImportKind::DebugRuntime:
        add(Severity::Error, shown + " imports " + dll +
                                 ", part of Visual Studio's debug runtime, which players do not have: it is a debug "
                                 "build; " +
                                 kTakeThePlayersZip);
        break;
      case ImportKind::MingwRuntime:
        add(Severity::Error, shown + " imports " + dll +
                                 ", a MinGW library that Windows does not have: it is a MinGW build; " +
                                 kTakeThePlayersZip);
        break;
      case ImportKind::Other:
        add(Severity::Warning, shown + " imports " + dll +
                                   ", which is neither part of Windows nor of the Visual C++ runtime and may be "
                                   "missing: " +
                                   kTakeThePlayersZip);
        break;
    }
  }
  // With two faulty imports more than kMaxImportsShown, for example, the last two become one line
  // saying "2 more DLLs", as a warning unless either was an error.
  if (faulty > kMaxImportsShown) {
    const std::size_t more = faulty - kMaxImportsShown;
    report.add(moreSeverity, shown + " imports " + std::to_string(more) + (more == 1 ? " more DLL" : " more DLLs") +
                                 " that Windows or the Visual C++ 2015-2022 runtime may lack: " + kTakeThePlayersZip);
  }
  // No success line when every other import was a fault, or when there are none.
  if (fine.empty()) return;
  report.ok(shown + "'s other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: " +
            joinedNames(fine) + (moreFine > 0 ? " and " + std::to_string(moreFine) + " more" : ""));
}

// On Windows: the runtime DLLs the plug-in imports are in the system folder.
void checkInstalledRuntime(const PeImage& image, const std::string& shown, DoctorReport& report) {
  const std::optional<std::filesystem::path> system = windowsSystemFolder();
  // No system folder, no check.
  if (!system) return;
  std::vector<std::string> dlls;
  for (const PeImport& import : image.imports) dlls.emplace_back(import.dll);
  // All imported DLLs, loader.dll included, are handed over, and nothing is reported when none of
  // them needs an installed runtime.
  const std::vector<std::string> needed = systemRuntimeNeeded(dlls);
  if (needed.empty()) return;
  std::vector<std::string> missing;
  for (const std::string& dll : needed) {
    if (!entryNamed(*system, dll)) missing.push_back(dll);
  }
  // The line names the missing DLLs when any are missing, and otherwise every needed one.
  const std::string list = joinedNames(missing.empty() ? needed : missing);
  if (missing.empty()) {
    report.ok("the Visual C++ runtime that " + shown + " needs is installed: " + list + " in " + displayPath(*system));
    return;
  }
  report.add(Severity::Error, list + (missing.size() == 1 ? " is" : " are") + " missing from " + displayPath(*system) +
                                  ", and " + shown +
                                  " cannot load without: install the Visual C++ 2015-2022 runtime, any version, "
                                  "x64 (Microsoft's \"Visual C++ Redistributable\" download page)");
}

}  // namespace

// The kind check comes first: the later checks run only when it returned true, and then
// reading.image is known to be set.
void checkPluginDll(const PeFile& dll, const std::string& shown, const std::optional<PeFile>& loader,
                    DoctorReport& report) {
  if (!checkKind(dll.reading, shown, report)) return;
  const PeImage& image = *dll.reading.image;
  checkLoaderImports(image, shown, loader, report);
  checkOtherImports(image, shown, report);
  checkInstalledRuntime(image, shown, report);
}

}  // namespace qwtool
