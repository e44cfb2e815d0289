// Reading Quarrywatch.dll's export and import tables, and comparing them with the game's loader.dll.
#include "doctor/dll_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/runtime_imports.h"
#include "pe/pe_file.h"

namespace qwtool {
namespace {

constexpr const char* kMsvcLoad = "?Load@@YA_NXZ";
constexpr const char* kGnuLoad = "_Z4Loadv";
constexpr const char* kTakeThePlayersZip =
    "take Quarrywatch.dll again from the players' zip, Quarrywatch-<version>-win64.zip on the release page";

// The loader's names as the players' DLL imports them, and as a person knows them.
// The GNU forms are those of the MinGW test build and its stand-in loader.
constexpr std::array<std::pair<const char*, const char*>, 8> kLoaderNames{{
    {"?GameVersion@loader@@3QEBDEB", "loader::GameVersion"},
    {"?MinLogLevel@loader@@3W4LogLevel@1@A", "loader::MinLogLevel"},
    {"??0LOG@loader@@QEAA@W4LogLevel@1@@Z", "loader::LOG::LOG"},
    {"??1LOG@loader@@QEAA@XZ", "loader::LOG::~LOG"},
    {"_ZN6loader11GameVersionE", "loader::GameVersion"},
    {"_ZN6loader11MinLogLevelE", "loader::MinLogLevel"},
    {"_ZN6loader3LOGC1ENS_8LogLevelE", "loader::LOG::LOG"},
    {"_ZN6loader3LOGD1Ev", "loader::LOG::~LOG"},
}};

std::string describedName(const std::string& name) {
  for (const auto& [decorated, plain] : kLoaderNames) {
    if (name == decorated) return std::string(plain) + " (" + name + ")";
  }
  return name;
}

bool isGnuName(const std::string& name) { return name.rfind("_Z", 0) == 0; }

bool exports(const PeImage& image, const char* name) {
  return std::find(image.exports.begin(), image.exports.end(), name) != image.exports.end();
}

const char* machineName(std::uint16_t machine) {
  if (machine == kMachineI386) return "32-bit Windows";
  if (machine == kMachineArm64) return "Windows on ARM";
  return "another kind of processor";
}

// The DLL as a 64-bit DLL with Load; false when nothing more can be read from it.
bool checkKind(const PeFile& file, const std::string& shown, DoctorReport& report) {
  if (!file.reading.image) {
    if (!file.readProblem.empty()) {
      report.add(DoctorLevel::Error, shown + " " + file.readProblem);
    } else if (file.reading.notPe) {
      report.add(DoctorLevel::Error,
                 shown + " is not a Windows DLL at all (" + file.reading.problem + "): " + kTakeThePlayersZip);
    } else {
      report.add(DoctorLevel::Error, shown + " is damaged (" + file.reading.problem + "): " + kTakeThePlayersZip);
    }
    return false;
  }
  const PeImage& image = *file.reading.image;
  if (image.machine != kMachineAmd64 || !image.is64Bit) {
    report.add(DoctorLevel::Error, shown + " is built for " + machineName(image.machine) +
                                       ", and the game is a 64-bit program: " + kTakeThePlayersZip);
    return false;
  }
  if (!image.isDll) {
    report.add(DoctorLevel::Error, shown + " is a program, not a DLL: " + kTakeThePlayersZip);
    return false;
  }
  report.add(DoctorLevel::Ok, shown + " is a 64-bit Windows DLL");
  if (exports(image, kMsvcLoad)) {
    report.add(DoctorLevel::Ok, shown + " exports Load by its Microsoft Visual C++ name, " + kMsvcLoad);
  } else if (exports(image, kGnuLoad)) {
    report.add(DoctorLevel::Error, shown + " exports Load by its GNU name, " + kGnuLoad +
                                       ": it is a MinGW build, made for tests under Wine, which the game's loader "
                                       "cannot start; " +
                                       kTakeThePlayersZip);
  } else {
    report.add(DoctorLevel::Error,
               shown + " does not export Load (" + kMsvcLoad + "), so no loader can start it: " + kTakeThePlayersZip);
  }
  return true;
}

void checkLoaderImports(const PeImage& image, const std::string& shown, const std::optional<PeImage>& loader,
                        DoctorReport& report) {
  std::vector<std::string> names;
  std::size_t byNumber = 0;
  for (const PeImport& import : image.imports) {
    if (foldedName(import.dll) != "loader.dll") continue;
    names.insert(names.end(), import.names.begin(), import.names.end());
    byNumber += import.ordinals.size();
  }
  if (names.empty() && byNumber == 0) {
    report.add(DoctorLevel::Error,
               shown + " imports nothing from loader.dll, so it is no build of Quarrywatch: " + kTakeThePlayersZip);
    return;
  }
  const auto gnu = std::find_if(names.begin(), names.end(), isGnuName);
  if (gnu != names.end()) {
    report.add(DoctorLevel::Error, shown + " imports the loader's names in their GNU form (" + *gnu +
                                       "...): it is a MinGW build, made for tests under Wine, whose names the game's "
                                       "loader.dll, built with Microsoft Visual C++, does not export; " +
                                       kTakeThePlayersZip);
    // Only a stand-in loader of the same compiler has any of them; against it the names are worth comparing.
    const bool gnuLoader =
        loader && std::any_of(names.begin(), names.end(), [&](const std::string& name) {
          return std::find(loader->exports.begin(), loader->exports.end(), name) != loader->exports.end();
        });
    if (!gnuLoader) return;
  }
  if (byNumber > 0) {
    report.add(DoctorLevel::Error, shown +
                                       " imports from loader.dll by number instead of by name, which no build "
                                       "of Quarrywatch does: " +
                                       kTakeThePlayersZip);
  }
  if (!loader) return;
  std::size_t missing = 0;
  for (const std::string& name : names) {
    if (std::find(loader->exports.begin(), loader->exports.end(), name) != loader->exports.end()) continue;
    ++missing;
    report.add(DoctorLevel::Error, "the game's loader.dll lacks " + describedName(name) + ", which " + shown +
                                       " needs: install the version of the plug-in loader made for this game build, "
                                       "as its release page says");
  }
  if (missing == 0 && byNumber == 0) {
    report.add(DoctorLevel::Ok, "the game's loader.dll exports all " + std::to_string(names.size()) + " names that " +
                                    shown + " imports from it");
  }
}

void checkOtherImports(const PeImage& image, const std::string& shown, DoctorReport& report) {
  std::vector<std::string> fine;
  for (const PeImport& import : image.imports) {
    const std::string& dll = import.dll;
    if (foldedName(dll) == "loader.dll") continue;
    switch (importKind(dll)) {
      case ImportKind::Windows:
      case ImportKind::VcRuntime:
      case ImportKind::Ucrt:
        fine.push_back(dll);
        break;
      case ImportKind::NewerVcRuntime:
        report.add(DoctorLevel::Warning,
                   shown + " imports " + dll + ", which needs " + runtimeNeededFor(dll) +
                       ": install the latest Visual C++ Redistributable for Visual Studio 2015-2022 (x64) from "
                       "Microsoft, or " +
                       kTakeThePlayersZip + ", which needs only the 2015 runtime");
        break;
      case ImportKind::DebugRuntime:
        report.add(DoctorLevel::Error, shown + " imports " + dll +
                                           ", part of Visual Studio's debug runtime, which players do not have: it "
                                           "is a debug build; " +
                                           kTakeThePlayersZip);
        break;
      case ImportKind::MingwRuntime:
        report.add(DoctorLevel::Error, shown + " imports " + dll +
                                           ", a MinGW library that Windows does not have: it is a MinGW build; " +
                                           kTakeThePlayersZip);
        break;
      case ImportKind::Other:
        report.add(DoctorLevel::Warning, shown + " imports " + dll +
                                             ", which is neither part of Windows nor of the Visual C++ runtime and "
                                             "may be missing: " +
                                             kTakeThePlayersZip);
        break;
    }
  }
  if (fine.empty()) return;
  std::string list;
  for (const std::string& dll : fine) list += (list.empty() ? "" : ", ") + dll;
  report.add(DoctorLevel::Ok,
             shown + "'s other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: " + list);
}

// On Windows: the runtime DLLs the plug-in imports are in the system folder.
void checkInstalledRuntime(const PeImage& image, const std::string& shown, DoctorReport& report) {
  const std::optional<std::filesystem::path> system = windowsSystemFolder();
  if (!system) return;
  std::vector<std::string> dlls;
  for (const PeImport& import : image.imports) dlls.push_back(import.dll);
  const std::vector<std::string> needed = systemRuntimeNeeded(dlls);
  if (needed.empty()) return;
  std::vector<std::string> missing;
  for (const std::string& dll : needed) {
    if (!entryNamed(*system, dll)) missing.push_back(dll);
  }
  std::string list;
  for (const std::string& dll : missing.empty() ? needed : missing) list += (list.empty() ? "" : ", ") + dll;
  if (missing.empty()) {
    report.add(DoctorLevel::Ok,
               "the Visual C++ runtime that " + shown + " needs is installed: " + list + " in " + displayPath(*system));
    return;
  }
  report.add(DoctorLevel::Error, list + (missing.size() == 1 ? " is" : " are") + " missing from " +
                                     displayPath(*system) + ", and " + shown +
                                     " cannot load without: install the Visual C++ 2015-2022 runtime, any version, "
                                     "x64 (Microsoft's \"Visual C++ Redistributable\" download page)");
}

}  // namespace

void checkPluginDll(const std::filesystem::path& dll, const std::string& shown,
                    const std::optional<std::filesystem::path>& loader, DoctorReport& report) {
  const PeFile file = readPeFile(dll);
  if (!checkKind(file, shown, report)) return;
  std::optional<PeImage> loaderImage;
  if (loader) loaderImage = readPeFile(*loader).reading.image;
  const PeImage& image = *file.reading.image;
  checkLoaderImports(image, shown, loaderImage, report);
  checkOtherImports(image, shown, report);
  checkInstalledRuntime(image, shown, report);
}

}  // namespace qwtool
