// check --fix: each plug-in file that the plug-in refuses is written again beside it with every obvious mend made,
// never over the author's own file, and the copies are then checked as the plug-in would read them.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace qwtool {

// Where a file's mended copy goes: Quarrywatch.json -> Quarrywatch.fixed.json, beside it.
std::filesystem::path mendedCopyPath(const std::filesystem::path& file);

// Writes the mended copies of the configuration and of the language file (folder's own unless given), lists each
// mend at the author's line and column, the guesses named as such, then prints what check finds when the copies
// stand in for the files. Returns that check's exit status, kExitInternalFailure when a copy cannot be written, or
// nothing when there was nothing to mend.
std::optional<int> writeMendedCopies(const std::filesystem::path& folder,
                                     const std::optional<std::filesystem::path>& languageFile, std::ostream& out,
                                     std::ostream& err);

}  // namespace qwtool
