// Reading a scenario: the JSON text as the plug-in reads its files, then the format's rules (scenario_rules.h).
#include "run/scenario_reader.h"

#include <string_view>
#include <vector>

#include "cli/file_location.h"
#include "json/finding_limit.h"
#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"
#include "names_and_phrases/regular_file.h"
#include "run/scenario_rules.h"

namespace qwtool {

namespace {

// Past kShownOfOneKind problems of one kind, one line counts the rest where the first of them stands.
void boundProblems(ScenarioReading& reading) {
  std::vector<std::string_view> messages;
  messages.reserve(reading.problems.size());
  for (const ScenarioProblem& problem : reading.problems) messages.push_back(problem.message);
  std::vector<bool> shown;
  std::vector<OmittedFindings> omitted = omittedFindings(messages, shown);
  if (omitted.empty()) return;
  std::vector<ScenarioProblem> bounded;
  auto next = omitted.begin();
  for (std::size_t i = 0; i < reading.problems.size(); ++i) {
    ScenarioProblem& problem = reading.problems[i];
    if (shown[i]) {
      bounded.push_back(std::move(problem));
    } else if (next != omitted.end() && next->first == i) {
      const std::optional<TextPlace>& example = reading.problems[next->shown].position;
      std::string like = example ? " like the one at line " + std::to_string(example->line) + ", column " +
                                       std::to_string(example->column)
                                 : " like the one above";
      bounded.push_back({problem.position,
                         std::to_string(next->count) + " more" + like +
                             ", from here on, are not shown; mend those shown and check again",
                         problem.warning});
      ++next;
    }
  }
  reading.problems = std::move(bounded);
}

ScenarioReading readScenarioValue(std::string_view text) {
  // The plug-in's own reading, so no nesting depth reaches a recursive copy or walk.
  quarrywatch::JsonTextReading parsed = quarrywatch::readJsonText(text);
  if (!parsed.document) {
    ScenarioReading reading;
    TextPlaces places(text);
    for (const SyntaxFault& fault : syntaxFaults(text, *parsed.fault)) {
      reading.problems.push_back({places.placeOf(fault.offset), fault.message});
    }
    return reading;
  }
  ScenarioReading reading = scenario_rules::ScenarioRules(text).read(*parsed.document);
  // The value itself is checked all the same, so one run names every fault; the text after it is the last.
  std::optional<std::size_t> trailing = JsonPositions(text).trailingTextOffset();
  if (trailing) {
    reading.scenario.reset();
    reading.problems.push_back(
        {TextPlaces(text).placeOf(*trailing), "text after the scenario's JSON value; remove it"});
  }
  return reading;
}

}  // namespace

ScenarioReading readScenarioText(std::string_view text) {
  ScenarioReading reading = readScenarioValue(text);
  boundProblems(reading);
  return reading;
}

ScenarioReading readScenarioFile(const std::filesystem::path& file) {
  // Only a regular file is opened: a FIFO would keep the reader waiting, a device would never end.
  quarrywatch::FileKind kind = quarrywatch::fileKind(file);
  if (kind == quarrywatch::FileKind::kFolder) return {std::nullopt, {{std::nullopt, "is a folder, not a file"}}};
  if (kind == quarrywatch::FileKind::kSpecial) {
    return {std::nullopt, {{std::nullopt, "is a FIFO, a device or a socket, not a file; it is not read"}}};
  }
  std::optional<std::string> text = quarrywatch::readRegularFile(file);
  if (!text) return {std::nullopt, {{std::nullopt, "cannot be read"}}};
  return readScenarioText(*text);
}

std::string describeProblem(const std::filesystem::path& file, const ScenarioProblem& problem) {
  return locationText(file, problem.position) + (problem.warning ? ": warning: " : ": error: ") + problem.message;
}

}  // namespace qwtool
