// Paths as the tool takes them in and shows them: UTF-8 text on every system, the system's own separators.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

// The path named by UTF-8 text (on Windows, whatever the code page).
std::filesystem::path pathFromUtf8(std::string_view text);

// The path in UTF-8 as the user would type it here: on Windows with backslashes only, so a folder typed with
// forward slashes and a file name added to it read as one path.
std::string displayPath(const std::filesystem::path& path);

// The program's arguments after its name, in UTF-8 (on Windows read again from the wide command line, since argv
// holds only what the code page can spell).
std::vector<std::string> utf8Arguments(int argc, char** argv);

// What the tool uses of its own: the plug-in copy it loads, the stand-in loader beside it (Windows) and the
// plug-in folder of the bundled examples.
struct BundledFiles {
  std::filesystem::path pluginPath;
  std::filesystem::path loaderPath;
  std::filesystem::path pluginsDirectory;
};

// Unpacked from the tools zip (Windows): the simulator's plug-in and loader in the simulator folder beside the
// program, the examples in the examples folder, wherever the zip went. Otherwise the build's own files.
BundledFiles bundledFiles(const BundledFiles& built);

}  // namespace qwtool
