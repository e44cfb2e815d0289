// The stand-in loader on Windows: loader.dll opened at run time, never imported.
#include "windows_api.h"

#include <stdexcept>
#include <string>

#include "loader_link.h"

namespace qwsim {

namespace {

std::string utf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace

const LoaderControls& loaderControls(const std::filesystem::path& loaderDll) {
  static const LoaderControls* controls = nullptr;
  if (controls != nullptr) return *controls;
  // A full path is opened as given, its own folder searched first for what it imports; a bare name the usual way.
  HMODULE library = loaderDll.empty() ? LoadLibraryW(L"loader.dll")
                                      : LoadLibraryExW(std::filesystem::absolute(loaderDll).c_str(), nullptr,
                                                       LOAD_WITH_ALTERED_SEARCH_PATH);
  const std::string name = loaderDll.empty() ? std::string("loader.dll") : utf8(loaderDll);
  if (library == nullptr) {
    throw std::runtime_error("cannot open the simulator's loader " + name + ": error " +
                             std::to_string(GetLastError()));
  }
  using ControlsFunction = const LoaderControls* (*)();
  auto find =
      reinterpret_cast<ControlsFunction>(reinterpret_cast<void*>(GetProcAddress(library, kLoaderControlsExport)));
  if (find == nullptr) {
    FreeLibrary(library);
    throw std::runtime_error(name + " is not the simulator's stand-in loader");
  }
  // Kept open: the plug-in imports it, and its controls are used until the program ends.
  controls = find();
  return *controls;
}

}  // namespace qwsim
