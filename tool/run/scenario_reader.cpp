// Reading a scenario: the JSON text as the plug-in reads its files, then the format's rules (scenario_rules.h).
#include "run/scenario_reader.h"

#include <string_view>
#include <vector>

#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"
#include "names_and_phrases/regular_file.h"
#include "run/scenario_rules.h"

namespace qwtool {

namespace {

ScenarioReading readScenarioValue(std::string_view text) {
  // The plug-in's own reading, so no nesting depth reaches a recursive copy or walk.
  quarrywatch::JsonTextReading parsed = quarrywatch::readJsonText(text);
  if (!parsed.document) {
    ScenarioReading reading;
    TextPlaces places(text);
    for (const SyntaxFault& fault : shownFaults(syntaxFaults(text, *parsed.fault).faults)) {
      reading.problems.push_back(
          {FindingKind::Slip, Severity::Error, {}, places.placeOf(fault.offset), toldWithLibrary(fault), fault.mends});
    }
    return reading;
  }
  ScenarioReading reading = scenario_rules::ScenarioRules(text).read(*parsed.document);
  // The value itself is checked all the same, so one run names every fault; the text after it is the last.
  std::optional<std::size_t> trailing = JsonPositions(text).trailingTextOffset();
  if (trailing) {
    reading.scenario.reset();
    reading.problems.push_back({FindingKind::TrailingText,
                                Severity::Error,
                                {},
                                TextPlaces(text).placeOf(*trailing),
                                "text after the scenario's JSON value; remove it",
                                {}});
  }
  return reading;
}

}  // namespace

ScenarioReading readScenarioText(std::string_view text) {
  ScenarioReading reading = readScenarioValue(text);
  reading.problems = boundedFindings(reading.problems);
  return reading;
}

ScenarioReading readScenarioFile(const std::filesystem::path& file) {
  // Only a regular file is opened: a FIFO would keep the reader waiting, a device would never end.
  quarrywatch::FileKind kind = quarrywatch::fileKind(file);
  auto unreadable = [](std::string words) {
    return ScenarioReading{std::nullopt, {{FindingKind::Unreadable, Severity::Error, {}, std::nullopt, words, {}}}};
  };
  if (kind == quarrywatch::FileKind::kFolder) return unreadable("is a folder, not a file");
  if (kind == quarrywatch::FileKind::kSpecial) {
    return unreadable("is a FIFO, a device or a socket, not a file; it is not read");
  }
  std::optional<std::string> text = quarrywatch::readRegularFile(file);
  if (!text) return unreadable("cannot be read");
  return readScenarioText(*text);
}

std::string describeProblem(const std::filesystem::path& file, const Finding& problem) {
  Finding placed = problem;
  placed.file = file;
  return formatFinding(placed);
}

}  // namespace qwtool
