// The DLL names a plug-in built with Microsoft Visual C++ for the 2015 runtime may import, and what the others mean.
#include "doctor/runtime_imports.h"

#include <algorithm>
#include <array>
#include <utility>

#include "doctor/folder_entries.h"

#if defined(_WIN32)
#include "windows_api.h"
#endif

namespace qwtool {
namespace {

// Matched by exact folded name; other Windows API sets are matched by prefix in importKind.
constexpr std::array kWindowsDlls = {"kernel32.dll", "kernelbase.dll", "ntdll.dll",    "user32.dll",   "gdi32.dll",
                                     "advapi32.dll", "shell32.dll",    "shlwapi.dll",  "ole32.dll",    "oleaut32.dll",
                                     "ws2_32.dll",   "psapi.dll",      "version.dll",  "bcrypt.dll",   "crypt32.dll",
                                     "dbghelp.dll",  "winmm.dll",      "msvcrt.dll",   "comctl32.dll", "comdlg32.dll",
                                     "secur32.dll",  "setupapi.dll",   "imm32.dll",    "rpcrt4.dll",   "userenv.dll",
                                     "dwmapi.dll",   "uxtheme.dll",    "iphlpapi.dll", "winhttp.dll",  "wininet.dll"};

// The satellite DLLs of the Visual C++ runtime, with the first Visual Studio whose runtime has them.
constexpr std::array<std::pair<const char*, const char*>, 5> kNewerRuntimeDlls{{
    {"msvcp140_1.dll", "2017"},
    {"msvcp140_2.dll", "2017"},
    {"vcruntime140_1.dll", "2019"},
    {"msvcp140_atomic_wait.dll", "2019"},
    {"msvcp140_codecvt_ids.dll", "2019"},
}};

// The debug satellites named msvcp140d_* are matched by prefix in importKind.
constexpr std::array kDebugRuntimeDlls = {"msvcp140d.dll", "vcruntime140d.dll", "vcruntime140_1d.dll", "ucrtbased.dll"};
constexpr std::array kMingwDlls = {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll",
                                   "libgcc_s_dw2-1.dll"};

// The name is compared as given, so only a folded name matches these lowercase entries.
template <std::size_t N>
bool listed(const std::array<const char*, N>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const char* listedName) { return name == listedName; });
}

// rfind starting at 0 can only match at position 0, so this is true just when text begins with
// prefix.
bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

ImportKind importKind(std::string_view dll) {
  // Folded first, so "MSVCP140.DLL" and "msvcp140.dll" are one kind.
  const std::string name = foldedName(dll);
  if (name == "msvcp140.dll" || name == "vcruntime140.dll") return ImportKind::VcRuntime;
  // Tested before the broader "api-ms-win-" prefix below, so every api-ms-win-crt-* set counts as
  // Ucrt, not Windows.
  if (name == "ucrtbase.dll" || startsWith(name, "api-ms-win-crt-")) return ImportKind::Ucrt;
  for (const auto& [newer, since] : kNewerRuntimeDlls) {
    if (name == newer) return ImportKind::NewerVcRuntime;
  }
  if (listed(kDebugRuntimeDlls, name) || (startsWith(name, "msvcp140d_"))) return ImportKind::DebugRuntime;
  if (listed(kMingwDlls, name)) return ImportKind::MingwRuntime;
  if (listed(kWindowsDlls, name) || startsWith(name, "api-ms-win-") || startsWith(name, "ext-ms-win-")) {
    return ImportKind::Windows;
  }
  return ImportKind::Other;
}

std::string runtimeNeededFor(std::string_view dll) {
  const std::string name = foldedName(dll);
  for (const auto& [newer, since] : kNewerRuntimeDlls) {
    if (name == newer) return std::string("the Visual C++ ") + since + " runtime or later";
  }
  // Any name not in kNewerRuntimeDlls gets this general phrase.
  return "a newer Visual C++ runtime";
}

// Each name is pushed at most once, in fixed order, whatever the order or repeats of the imports:
// {"api-ms-win-crt-runtime-l1-1-0.dll", "MSVCP140.dll"} gives {"msvcp140.dll", "ucrtbase.dll"}.
std::vector<std::string> systemRuntimeNeeded(const std::vector<std::string>& importedDlls) {
  auto imports = [&](auto matches) {
    return std::any_of(importedDlls.begin(), importedDlls.end(),
                       [&](const std::string& dll) { return matches(foldedName(dll)); });
  };
  std::vector<std::string> needed;
  if (imports([](const std::string& name) { return name == "msvcp140.dll"; })) needed.push_back("msvcp140.dll");
  if (imports([](const std::string& name) { return name == "vcruntime140.dll"; })) {
    needed.push_back("vcruntime140.dll");
  }
  if (imports([](const std::string& name) { return importKind(name) == ImportKind::Ucrt; })) {
    needed.push_back("ucrtbase.dll");
  }
  return needed;
}

std::optional<std::filesystem::path> windowsSystemFolder() {
#if defined(_WIN32)
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // 0 means failure, and a length of MAX_PATH or more means the buffer was too small; both give
  // nothing.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::filesystem::path(std::wstring(folder, length));
#else
  return std::nullopt;
#endif
}

}  // namespace qwtool
