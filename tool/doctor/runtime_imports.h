// Which DLLs a plug-in may import besides the game's loader: Windows' own and the Visual C++ 2015 runtime.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

enum class ImportKind {
  Windows,         // part of every Windows: kernel32.dll, api-ms-win-core-*, ...
  VcRuntime,       // msvcp140.dll, vcruntime140.dll: the Visual C++ 2015-2022 runtime, any version
  Ucrt,            // ucrtbase.dll or an api-ms-win-crt-* set: the Universal C Runtime
  NewerVcRuntime,  // a part of the Visual C++ runtime that the 2015 runtime lacks
  DebugRuntime,    // Visual Studio's debug runtime, which only developers have
  MingwRuntime,    // MinGW's own libraries
  Other,
};

ImportKind importKind(std::string_view dll);

// For a NewerVcRuntime DLL, the first runtime that has it: "the Visual C++ 2019 runtime or later".
std::string runtimeNeededFor(std::string_view dll);

// The runtime DLLs of Windows' system folder that these imports need ("msvcp140.dll", "vcruntime140.dll",
// "ucrtbase.dll"), each once, in that order.
std::vector<std::string> systemRuntimeNeeded(const std::vector<std::string>& importedDlls);

// Windows' system folder (on other systems nothing: there is no Visual C++ runtime to look for).
std::optional<std::filesystem::path> windowsSystemFolder();

}  // namespace qwtool
