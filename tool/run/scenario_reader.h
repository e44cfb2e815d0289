// Reading a scenario file: every member checked before anything runs, each fault with its line and column.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_positions.h"
#include "run/scenario.h"

namespace qwtool {

struct ScenarioProblem {
  std::optional<TextPlace> position;  // none when the file itself cannot be read
  std::string message;
  bool warning = false;  // a reading a real game seldom holds: played as given; any other problem stops the run
};

struct ScenarioReading {
  std::optional<Scenario> scenario;       // only when no problem is an error
  std::vector<ScenarioProblem> problems;  // errors and warnings, in the order they stand in the text
};

ScenarioReading readScenarioText(std::string_view text);
ScenarioReading readScenarioFile(const std::filesystem::path& file);

// "FILE:LINE:COLUMN: error: MESSAGE" or "...: warning: MESSAGE" (without a position "FILE: error: MESSAGE").
std::string describeProblem(const std::filesystem::path& file, const ScenarioProblem& problem);

}  // namespace qwtool
