// Traps both plug-in files share.
#include "check/file_traps.h"

#include <algorithm>
#include <system_error>

#include "cli/paths.h"
#include "json/json_checker.h"

namespace qwtool {

// An unreadable folder gives no findings rather than an error. wanted is the exact file name plus
// a dot, so for Quarrywatch.json a sibling "Quarrywatch.json.txt" qualifies.
std::vector<Finding> misnamedCopies(const std::filesystem::path& path, std::string_view what) {
  std::vector<Finding> findings;
  std::error_code error;
  std::filesystem::directory_iterator entries(path.parent_path(), error);
  if (error) return findings;
  const std::u8string wanted = path.filename().u8string() + u8".";
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::u8string name = entry.path().filename().u8string();
    // Skips the file itself and other names not starting with wanted, a name that is only wanted
    // (ending in the bare dot), and folders or other non-regular entries; an error from
    // is_regular_file also skips the entry.
    if (!name.starts_with(wanted) || name.size() == wanted.size() || !entry.is_regular_file(error)) continue;
    // Starts one byte before the end of wanted so the dot is kept: "Quarrywatch.json.txt" gives
    // ".txt".
    std::u8string extra = name.substr(wanted.size() - 1);
    findings.push_back({FindingKind::Trap,
                        Severity::Warning,
                        entry.path(),
                        std::nullopt,
                        "would be the " + std::string(what) + " but for its extra extension \"" +
                            std::string(extra.begin(), extra.end()) +
                            "\" (Windows hides known extensions); rename it to " + displayPath(path.filename()),
                        {}});
  }
  // Directory order is unspecified, so sorting by path gives the same output from run to run.
  std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.file < b.file; });
  return findings;
}

void reportRepeatedMembers(const PluginJsonFile& file, CheckReport& report) {
  // Without positions there is no parsed text in which to find repeated members.
  if (!file.positions()) return;
  const JsonPositions& positions = *file.positions();
  for (const RepeatedMember& repeated : positions.repeatedMembers()) {
    // A throwaway Note finding at the earlier name's offset is built only to read its line number.
    std::string earlier =
        " (also on line " +
        std::to_string(file.atOffset(FindingKind::Rule, Severity::Note, repeated.earlierName, "").place->line) + ")";
    report.findings.push_back(file.atOffset(FindingKind::RepeatedMember, Severity::Warning, repeated.name,
                                            quotedName(repeated.key) + " is given twice in one object" + earlier +
                                                "; the plug-in keeps this one, the last, and never reads the one "
                                                "before"));
  }
}

void sortFindings(std::vector<Finding>& findings, std::size_t from) {
  auto place = [](const Finding& finding) {
    return finding.place ? std::pair{finding.place->line, finding.place->column}
                         : std::pair{std::size_t{0}, std::size_t{0}};
  };
  std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(from), findings.end(),
                   [&](const Finding& a, const Finding& b) { return place(a) < place(b); });
}

}  // namespace qwtool
