// The mended copy of a file is the slip finder's text with every mend made, as bytes; its report is check's own.
#include "check/mended_copies.h"

#include <fstream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check/plugin_json_file.h"
#include "cli/exit_statuses.h"
#include "cli/file_location.h"
#include "cli/paths.h"
#include "names_and_phrases/plugin_contract.h"
#include "names_and_phrases/regular_file.h"

namespace qwtool {
namespace {

// copy is set only when a mended copy was written; failed marks a path or write error, which
// writeMendedCopies puts before everything else.
struct CopyResult {
  std::optional<std::filesystem::path> copy;  // written
  bool failed = false;
};

// One file: nothing when the plug-in takes it or no slip of it has a mend.
CopyResult writeMendedCopy(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // slips() is set only when the reader refused the text with a syntax fault, so a file it parses
  // returns here with nothing to do.
  PluginJsonFile read(file);
  if (!read.slips()) return {};
  const SlipReading& slips = *read.slips();
  std::size_t mends = 0;
  std::size_t guesses = 0;
  // mends counts faults with at least one mend, not the mends themselves; guesses counts the
  // guessed ones among those, so it never exceeds mends.
  for (const SyntaxFault& fault : slips.faults) {
    mends += fault.mends.empty() ? 0 : 1;
    guesses += !fault.mends.empty() && fault.guess ? 1 : 0;
  }
  // Listed as check names them: past 10 of a kind, one line counts them.
  std::vector<std::string> lines;
  // The lines are gathered first but printed only after the copy is written, so a failed write
  // prints no mend list.
  for (const SyntaxFault& fault : shownFaults(slips.faults)) {
    // Offsets are mapped into the author's text, so line and column match what the author sees in
    // their editor.
    std::string place = locationText(file, read.placeInAuthorsText(fault.offset)) + ": ";
    if (fault.kind == SlipKind::Unmended) {
      lines.push_back(place + "not mended: " + fault.message);
    } else {
      lines.push_back(place + (fault.guess ? "mended by a guess, read it again: " : "mended: ") + fault.message);
    }
  }
  const std::filesystem::path copy = mendedCopyPath(file);
  // Faults that are all unmended still end here, and nothing is written.
  if (mends == 0) {
    out << displayPath(file) << ": no slip of it has a mend that can be made for you; nothing written\n";
    return {};
  }
  const quarrywatch::FileKind kind = quarrywatch::fileKind(copy);
  // A missing copy or an existing regular file is overwritten; a folder or special file at that
  // name is reported instead.
  if (kind != quarrywatch::FileKind::kNone && kind != quarrywatch::FileKind::kRegular) {
    err << "quarrywatch-sim: " << displayPath(copy) << " is not a file; move it away and check again with --fix\n";
    return {std::nullopt, true};
  }
  std::ofstream stream(copy, std::ios::binary | std::ios::trunc);
  // Raw bytes in binary mode, so line ends and encoding stay as the slip finder produced them.
  stream.write(slips.mended.text().data(), static_cast<std::streamsize>(slips.mended.text().size()));
  stream.close();
  // Tested after close, so a failure to flush the bytes counts as well.
  if (!stream) {
    err << "quarrywatch-sim: cannot write " << displayPath(copy) << "\n";
    return {std::nullopt, true};
  }
  for (const std::string& line : lines) out << line << "\n";
  out << "wrote " << displayPath(copy) << ": " << mends << (mends == 1 ? " slip" : " slips") << " mended";
  if (guesses > 0) out << ", " << guesses << (guesses == 1 ? " of them by a guess" : " of them by guesses");
  const std::u8string name = file.filename().u8string();
  out << "; your " << std::string(name.begin(), name.end())
      << " is as it was, and the plug-in reads the copy once it bears that name\n";
  return {copy, false};
}

}  // namespace

// The extension stays last: stem "Quarrywatch" plus ".fixed" plus ".json". A name without an
// extension just gets ".fixed".
std::filesystem::path mendedCopyPath(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  return copy.replace_filename(file.stem().u8string() + u8".fixed" + file.extension().u8string());
}

std::optional<int> writeMendedCopies(const std::filesystem::path& folder,
                                     const std::optional<std::filesystem::path>& languageFile, std::ostream& out,
                                     std::ostream& err) {
  const std::filesystem::path configuration = folder / quarrywatch::kConfigFileName;
  const std::filesystem::path language = languageFile.value_or(folder / quarrywatch::kLanguageFileName);
  // Both files are tried even if the first fails, so each prints its own lines.
  CopyResult configurationCopy = writeMendedCopy(configuration, out, err);
  CopyResult languageCopy = writeMendedCopy(language, out, err);
  if (configurationCopy.failed || languageCopy.failed) return kExitInternalFailure;
  // Neither file had anything written, so no re-check runs.
  if (!configurationCopy.copy && !languageCopy.copy) return std::nullopt;
  out << "What check finds with the mended copies in their place:\n";
  // Only written copies stand in; otherwise the language file falls back to languageFile, where
  // nullopt means the folder's own.
  CheckReport report = checkPluginFolder(folder, languageCopy.copy ? languageCopy.copy : languageFile,
                                         configurationCopy.copy);
  out << formatCheckReport(report);
  // The status is the re-check's, so copies that still hold faults still fail.
  return report.exitStatus();
}

}  // namespace qwtool
