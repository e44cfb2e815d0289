// How the simulator reaches the stand-in loader's controls.
#pragma once

#include <filesystem>

#include "loader_control.h"

namespace qwsim {

// Linux: the loader linked into the program (the path is not used).
// Windows: loader.dll at that path (empty: the one beside the program), opened at the first call and kept for the
// life of the process, so the plug-in's import of loader.dll resolves to it. A program that imports nothing named
// like the game's loader can then keep the stand-in in a folder of its own. The first loader opened serves every
// later call. Throws std::runtime_error when the library cannot be opened or is not the stand-in loader.
const LoaderControls& loaderControls(const std::filesystem::path& loaderDll);

}  // namespace qwsim
