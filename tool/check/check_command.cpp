// `check`: the report on a plug-in folder, and its exit status.
#include <filesystem>
#include <string>
#include <system_error>

#include "check/check_report.h"
#include "check/mended_copies.h"
#include "cli/commands.h"
#include "cli/paths.h"
#include "names_and_phrases/plugin_contract.h"

namespace qwtool {
namespace {

// check takes the folder that holds the two files; a file given instead is most often a language file to try.
std::string fileHint(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(target, error)) return "";
  std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::string folderHint = "give the folder that holds it, \"" + displayPath(folder) + "\"";
  if (target.filename() == quarrywatch::kConfigFileName) return ": " + folderHint;
  return ": to check it as a language file, add --language \"" + displayPath(target) +
         "\" after a plug-in folder; or " + folderHint;
}

}  // namespace

int checkFolder(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(line.target)) {
    err << "quarrywatch-sim: " << displayPath(line.target) << " is not a folder" << fileHint(line.target) << "\n";
    return kExitBadInput;
  }
  // A language file named on the command line is meant to be there; a folder's own may be absent.
  if (line.languageFile && !std::filesystem::is_regular_file(*line.languageFile)) {
    err << "quarrywatch-sim: " << displayPath(*line.languageFile) << " is not a file\n";
    return kExitBadInput;
  }
  CheckReport report = checkPluginFolder(line.target, line.languageFile);
  out << formatCheckReport(report);
  if (line.fix) {
    if (std::optional<int> status = writeMendedCopies(line.target, line.languageFile, out, err)) return *status;
  }
  return report.exitStatus();
}

}  // namespace qwtool
