// What the tool finds in a file it is given, as check and run's scenario reader tell it: one type, printed one way,
// bounded kind by kind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "names_and_phrases/json_text.h"

namespace qwtool {

using quarrywatch::TextPlace;

enum class Severity { Note, Warning, Error };

// What a finding is about. Past kShownOfOneKind findings of one kind a single line counts the rest: the kinds that
// name one message are one kind whatever their words quote; of the broader kinds (Slip, Rule, Trap and the others),
// findings of the same words but for what they quote and their numbers.
enum class FindingKind {
  Unreadable,          // the file is missing or cannot be read as a file
  Slip,                // the text is not JSON: a slip, where its author made it
  TrailingText,        // text after the first JSON value
  InvisibleCharacter,  // one message: a character editors hide, inside a quoted text or name
  UnknownMember,       // one message: a member or phrase the plug-in never reads
  RepeatedMember,      // one message: a member given twice in one object
  Rule,                // a value the format does not take: a type, a range, a member
  Trap,                // what the plug-in takes, but the player would not want: unused, misnamed, shown wrong
  Verdict,             // what the reader makes of the whole file
  Omitted,             // the line that counts findings not shown
};

// A slip's mend, in the text as given: the length bytes at offset replaced by bytes.
struct Mend {
  std::size_t offset;
  std::size_t length;
  std::string bytes;

  friend bool operator==(const Mend&, const Mend&) = default;
};

struct Finding {
  FindingKind kind;
  Severity severity;
  std::filesystem::path file;
  std::optional<TextPlace> place;  // none for the file as a whole
  std::string words;
  std::vector<Mend> mends;  // a Slip's, when it has an obvious one
  std::size_t alike = 0;    // findings of its kind after it that a reader counted but kept no words of
};

// "FILE:LINE:COLUMN: warning: WORDS" as compilers write it ("error: ", nothing for a note), without a line end.
std::string formatFinding(const Finding& finding);

// How many findings of that severity there are, those a finding stands for as alike included.
int countOf(const std::vector<Finding>& findings, Severity severity);

// "1 error and 2 warnings", "3 warnings": the counts a verdict names; empty when both are 0.
std::string errorsAndWarnings(int errors, int warnings);

inline constexpr std::size_t kShownOfOneKind = 100;

// The findings as printed: past kShownOfOneKind of one kind in one file and severity, the rest are left out, and
// one finding at the first of them counts them (those a finding stands for as alike included) and names where the
// first shown of the kind stands.
std::vector<Finding> boundedFindings(const std::vector<Finding>& findings);

}  // namespace qwtool
