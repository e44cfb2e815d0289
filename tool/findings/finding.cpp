// The one printer and the one bound of findings.
#include "findings/finding.h"

#include <optional>
#include <unordered_map>

#include "cli/file_location.h"

namespace qwtool {
namespace {

// The words findings of one kind share: without what they quote and without numbers.
std::string wordsShape(std::string_view words) {
  // Quote marks stay but what they enclose goes, and digits outside quotes go: words 3 "x" bad
  // become "".
  std::string shape;
  bool quoted = false;
  for (char c : words) {
    if (c == '"') {
      quoted = !quoted;
      shape += c;
    } else if (!quoted && (c < '0' || c > '9')) {
      shape += c;
    }
  }
  return shape;
}

// For these kinds the key ignores the words entirely.
bool namesOneMessage(FindingKind kind) {
  return kind == FindingKind::InvisibleCharacter || kind == FindingKind::UnknownMember ||
         kind == FindingKind::RepeatedMember;
}

// Findings group by file, kind, severity and, for broader kinds, word shape; the newline keeps the
// file apart from the rest.
std::string kindKey(const Finding& finding) {
  const std::u8string file = finding.file.u8string();
  return std::string(file.begin(), file.end()) + "\n" + std::to_string(static_cast<int>(finding.kind)) + " " +
         std::to_string(static_cast<int>(finding.severity)) + " " +
         (namesOneMessage(finding.kind) ? std::string() : wordsShape(finding.words));
}

// Error with count 1 gives "1 more error"; with 3, "3 more errors".
std::string moreOf(Severity severity, std::size_t count) {
  std::string word = severity == Severity::Warning ? "warning" : severity == Severity::Error ? "error" : "note";
  return std::to_string(count) + " more " + word + (count == 1 ? "" : "s");
}

}  // namespace

std::string formatFinding(const Finding& finding) {
  std::string line = locationText(finding.file, finding.place) + ": ";
  if (finding.severity == Severity::Warning) line += "warning: ";
  if (finding.severity == Severity::Error) line += "error: ";
  return line + finding.words;
}

int countOf(const std::vector<Finding>& findings, Severity severity) {
  std::size_t count = 0;
  // Each finding counts as itself plus the alike it stands for.
  for (const Finding& finding : findings) count += finding.severity == severity ? 1 + finding.alike : 0;
  return static_cast<int>(count);
}

std::string errorsAndWarnings(int errors, int warnings) {
  auto counted = [](int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
  };
  std::string counts;
  // (1, 2) gives "1 error and 2 warnings"; (0, 3) gives "3 warnings"; (0, 0) gives "".
  if (errors > 0) counts += counted(errors, "error");
  if (errors > 0 && warnings > 0) counts += " and ";
  if (warnings > 0) counts += counted(warnings, "warning");
  return counts;
}

std::vector<Finding> boundedFindings(const std::vector<Finding>& findings) {
  struct Tally {
    std::size_t count = 0;
    std::size_t firstShown = 0;
    std::optional<std::size_t> omittedAt;  // index into the result of the line that counts the rest
  };
  std::unordered_map<std::string, Tally> tallies;
  std::vector<Finding> bounded;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& finding = findings[i];
    Tally& tally = tallies[kindKey(finding)];
    if (tally.count == 0) tally.firstShown = i;
    // Judged on the count before this finding, which already includes the alike of earlier ones.
    const bool shown = tally.count < kShownOfOneKind;
    if (shown) {
      bounded.push_back(finding);
      // Zeroed, since the line that counts the rest counts these alike instead.
      bounded.back().alike = 0;
    }
    // The line that counts the rest stands where the first of them would: here, or after a finding shown whose
    // alike follow it.
    const bool firstLeftOut =
        !tally.omittedAt && (!shown || tally.count + 1 + finding.alike > kShownOfOneKind);
    // With count 99 and a shown finding whose alike is 5, 99 + 1 + 5 passes 100, so the counting
    // line follows that finding at once.
    if (firstLeftOut) {
      tally.omittedAt = bounded.size();
      bounded.push_back({FindingKind::Omitted, finding.severity, finding.file, finding.place, "", {}});
    }
    tally.count += 1 + finding.alike;
  }
  // The counts are known only at the end.
  for (auto& [key, tally] : tallies) {
    // A key whose count passed the bound always had omittedAt set at the finding that crossed it.
    if (tally.count <= kShownOfOneKind) continue;
    Finding& omitted = bounded[*tally.omittedAt];
    // firstShown indexes the input, so the place comes from the first finding of this key.
    const std::optional<TextPlace>& example = findings[tally.firstShown].place;
    std::string like = example ? " like the one at line " + std::to_string(example->line) + ", column " +
                                     std::to_string(example->column)
                               : " like the one above";
    // The rest is the count past the bound: a count of 130 gives "30 more ...".
    omitted.words = moreOf(omitted.severity, tally.count - kShownOfOneKind) + like +
                    ", from here on, are not shown; mend those shown and check again";
  }
  return bounded;
}

}  // namespace qwtool
