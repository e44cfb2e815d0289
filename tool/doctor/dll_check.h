// Whether Quarrywatch.dll is a build the game's loader can load: a 64-bit DLL exporting Load by its MSVC name, whose
// imports the game's loader.dll and Windows provide, and which is not the build for tests under Wine.
#pragma once

#include <optional>
#include <string>

#include "doctor/doctor_report.h"
#include "pe/pe_file.h"

namespace qwtool {

// What to do about a plug-in file the loader cannot use.
inline constexpr const char* kTakeThePlayersZip =
    "take Quarrywatch.dll again from the players' zip, Quarrywatch-<version>-win64.zip on the release page";

// dll and loader as read from disk; shown is how the findings name the DLL. No loader (missing, not a DLL doctor
// can read, or the simulator's: already reported) skips the comparison with its exports.
void checkPluginDll(const PeFile& dll, const std::string& shown, const std::optional<PeFile>& loader,
                    DoctorReport& report);

}  // namespace qwtool
