// Reading a scenario file: every member checked before anything runs, each fault with its line and column.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "findings/finding.h"
#include "run/scenario.h"

namespace qwtool {

struct ScenarioReading {
  std::optional<Scenario> scenario;  // only when no problem is an error
  // Errors and warnings, in the order they stand in the text, without the file's name. A warning is a reading a real
  // game seldom holds, played as given; any error stops the run.
  std::vector<Finding> problems;
};

ScenarioReading readScenarioText(std::string_view text);
ScenarioReading readScenarioFile(const std::filesystem::path& file);

// "FILE:LINE:COLUMN: error: MESSAGE" or "...: warning: MESSAGE" (without a place "FILE: error: MESSAGE").
std::string describeProblem(const std::filesystem::path& file, const Finding& problem);

}  // namespace qwtool
