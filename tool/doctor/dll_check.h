// Whether Quarrywatch.dll is a build the game's loader can load: a 64-bit DLL exporting Load by its MSVC name, whose
// imports the game's loader.dll and Windows provide.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "doctor/doctor_report.h"

namespace qwtool {

// dll and loader as they are on disk; shown is how the findings name the DLL. No loader (missing or not a DLL
// doctor can read, already reported) skips the comparison with its exports.
void checkPluginDll(const std::filesystem::path& dll, const std::string& shown,
                    const std::optional<std::filesystem::path>& loader, DoctorReport& report);

}  // namespace qwtool
