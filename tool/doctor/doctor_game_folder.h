// All that `doctor` looks at in a game folder, in the order it reports it.
#pragma once

#include <filesystem>

#include "doctor/doctor_report.h"

namespace qwtool {

// Looks over the game's folder: the program and loader.dll, where the plug-in's files sit, the DLL's build, its
// imports against loader.dll, what check says of the two files, misnamed files and other plug-ins. A folder above
// the game's gets the game folders below it instead.
DoctorReport doctorGameFolder(const std::filesystem::path& given);

}  // namespace qwtool
