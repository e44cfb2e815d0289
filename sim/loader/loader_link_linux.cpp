// The stand-in loader on Linux: linked into the program, its exports resolved from the process by the plug-in.
#include "loader_link.h"

namespace qwsim {

const LoaderControls& loaderControls(const std::filesystem::path&) { return *qwLoaderControls(); }

}  // namespace qwsim
