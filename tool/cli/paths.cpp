// Paths between the tool's UTF-8 text and the system's own form.
#if defined(_WIN32)
#include "windows_api.h"
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

#include "cli/paths.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {

// The bytes are copied into a u8string so that the path reads them as UTF-8, not in the system's
// narrow code page.
std::filesystem::path pathFromUtf8(std::string_view text) { return std::u8string(text.begin(), text.end()); }

// make_preferred works on a copy, so the caller's path keeps its separators; on POSIX systems it
// changes nothing.
std::string displayPath(const std::filesystem::path& path) {
  std::filesystem::path shown = path;
  shown.make_preferred();
  std::u8string text = shown.u8string();
  return {text.begin(), text.end()};
}

#if defined(_WIN32)

namespace {

// Called with a length of -1, so the first call returns the size including the terminating NUL; 1
// means an empty text and 0 a failed conversion, and both give "".
std::string utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();  // the NUL
  return bytes;
}

// When the name fills the whole buffer it may have been cut short, so the buffer doubles (260,
// then 520 wide characters, and so on) until it fits; a length of 0 is a failure and gives an
// empty path.
std::filesystem::path programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

// When the wide command line cannot be split or splits into a different count than argc, the
// narrow argv is used as it stands.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

// The unpacked layout is used only when the simulator's plug-in is a regular file beside the
// program; the error_code keeps is_regular_file from throwing, and any failure falls back to the
// built files.
BundledFiles bundledFiles(const BundledFiles& built) {
  const std::filesystem::path folder = programFolder();
  const std::filesystem::path simulator = folder / L"simulator";
  std::error_code error;
  const std::filesystem::path plugin = simulator / quarrywatch::kPluginFileName;
  if (folder.empty() || !std::filesystem::is_regular_file(plugin, error)) return built;
  return {plugin, simulator / L"loader.dll", folder / L"examples" / L"plugins"};
}

#else

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

BundledFiles bundledFiles(const BundledFiles& built) { return built; }

#endif

}  // namespace qwtool
