// The top level of a scenario: its members, and the settings of the game and the run.
#include <algorithm>
#include <utility>

#include "loader_control.h"
#include "memory/host_layout.h"
#include "run/scenario_rules.h"

namespace qwtool::scenario_rules {

// readSettings runs before the timeline is read, so declaredFrames_ is already set when
// checkFrameInScenario compares frames against it and when readTimeline works out the frame count.
ScenarioReading ScenarioRules::read(const nlohmann::json& root) {
  Scenario scenario;
  if (checker_.isObject(root, "", "a scenario")) {
    checker_.onlyMembers(
        root, "", "the scenario",
        {"description", "gameVersion", "minLogLevel", "stage", "scanEvery", "frames", "monsters", "timeline"});
    readSettings(root, scenario);
    if (root.contains("monsters")) readMonsters(root["monsters"], scenario);
    if (root.contains("timeline")) readTimeline(root["timeline"], scenario);
  }
  // Each finding keeps its byte offset in the text, so that faults and warnings can be merged into
  // one list in the order they appear in the file.
  std::vector<std::pair<std::size_t, Finding>> placed;
  for (const JsonProblem& problem : checker_.problems()) {
    placed.push_back(
        {problem.offset, {FindingKind::Rule, Severity::Error, {}, position(problem), problem.message, {}}});
  }
  // This is decided before the warnings are added, so only faults withhold the scenario; a reading
  // with nothing but warnings still gets its scenario.
  bool stops = !placed.empty();
  for (const JsonProblem& warning : warnings_) {
    placed.push_back(
        {warning.offset, {FindingKind::Trap, Severity::Warning, {}, position(warning), warning.message, {}}});
  }
  // A stable sort keeps discovery order among findings at the same offset, so a fault stays ahead
  // of a warning at the same place.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ScenarioReading reading;
  for (auto& [offset, problem] : placed) reading.problems.push_back(std::move(problem));
  if (!stops) reading.scenario = std::move(scenario);
  return reading;
}

void ScenarioRules::readSettings(const nlohmann::json& root, Scenario& scenario) {
  if (root.contains("description")) checker_.text(root["description"], "/description", "\"description\"", kAnyLength);
  if (root.contains("gameVersion")) {
    auto version =
        checker_.text(root["gameVersion"], "/gameVersion", "\"gameVersion\"", qwsim::kLoaderGameVersionCapacity);
    if (version) scenario.gameVersion = *version;
  }
  if (root.contains("minLogLevel")) {
    auto level = checker_.wholeNumber(root["minLogLevel"], "/minLogLevel", "\"minLogLevel\"", kInt32Min, kInt32Max);
    if (level) scenario.minLogLevel = static_cast<int>(*level);
  }
  if (root.contains("stage")) {
    auto stage = checker_.wholeNumber(root["stage"], "/stage", "\"stage\"", kInt32Min, kInt32Max);
    if (stage) scenario.stage = static_cast<std::int32_t>(*stage);
  }
  if (root.contains("scanEvery")) {
    auto every = checker_.wholeNumber(root["scanEvery"], "/scanEvery", "\"scanEvery\"", 0, kMaxFrames);
    if (every) scenario.scanEvery = static_cast<int>(*every);
  }
  if (root.contains("frames")) {
    // The frame count is kept on the rules object rather than in the scenario; readTimeline falls
    // back to the last frame used when it is unset, for example when the value fails its check.
    declaredFrames_ = checker_.wholeNumber(root["frames"], "/frames", "\"frames\"", 1, kMaxFrames);
  }
}

}  // namespace qwtool::scenario_rules
