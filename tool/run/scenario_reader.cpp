// Reading a scenario: the JSON text as the plug-in reads its files, then the format's rules (scenario_rules.h).
#include "run/scenario_reader.h"

#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"
#include "names_and_phrases/regular_file.h"
#include "run/scenario_rules.h"

namespace qwtool {

ScenarioReading readScenarioText(std::string_view text) {
  // The plug-in's own reading, so no nesting depth reaches a recursive copy or walk.
  quarrywatch::JsonTextReading parsed = quarrywatch::readJsonText(text);
  if (!parsed.document) {
    ScenarioReading reading;
    for (const SyntaxFault& fault : syntaxFaults(text, *parsed.fault)) {
      reading.problems.push_back({textPosition(text, fault.offset), fault.message});
    }
    return reading;
  }
  ScenarioReading reading = scenario_rules::ScenarioRules(text).read(*parsed.document);
  // The value itself is checked all the same, so one run names every fault; the text after it is the last.
  std::optional<std::size_t> trailing = JsonPositions(text).trailingTextOffset();
  if (trailing) {
    reading.scenario.reset();
    reading.problems.push_back({textPosition(text, *trailing), "text after the scenario's JSON value; remove it"});
  }
  return reading;
}

ScenarioReading readScenarioFile(const std::filesystem::path& file) {
  // Regular files only: a folder has no text, and a FIFO or a device would keep the reader waiting or never end.
  switch (quarrywatch::fileKind(file)) {
    case quarrywatch::FileKind::kFolder:
      return {std::nullopt, {{std::nullopt, "is a folder, not a scenario file"}}};
    case quarrywatch::FileKind::kSpecial:
      return {std::nullopt,
              {{std::nullopt, "is not a regular file (a FIFO, a device or a socket), so it is not read"}}};
    case quarrywatch::FileKind::kNone:
    case quarrywatch::FileKind::kRegular:
      break;
  }
  std::optional<std::string> text = quarrywatch::readRegularFile(file);
  if (!text) return {std::nullopt, {{std::nullopt, "cannot be read"}}};
  return readScenarioText(*text);
}

std::string describeProblem(const std::filesystem::path& file, const ScenarioProblem& problem) {
  return locationText(file, problem.position) + (problem.warning ? ": warning: " : ": error: ") + problem.message;
}

}  // namespace qwtool
