// The scenario format's rules, one unit per kind of thing they check: the top level's settings
// (scenario_settings_rules.cpp), the monsters and references to them (scenario_monster_rules.cpp), the timeline
// and its events by kind (scenario_timeline_rules.cpp), and the values of monster fields with their ranges
// (scenario_field_rules.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_checker.h"
#include "run/scenario.h"
#include "run/scenario_reader.h"

namespace qwtool::scenario_rules {

inline constexpr std::int64_t kMaxFrames = 1'000'000;
inline constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max();

struct ReadingName {
  std::string_view name;
  StatusReading reading;
};
inline constexpr std::array<ReadingName, 4> kReadingNames{{{"buildup", StatusReading::Buildup},
                                                           {"buildupLimit", StatusReading::BuildupLimit},
                                                           {"timer", StatusReading::Timer},
                                                           {"timerLimit", StatusReading::TimerLimit}}};

inline constexpr std::array<std::string_view, 7> kActions{"spawn", "place", "set", "ramp", "stage", "chat", "scan"};

// Checks a parsed scenario, collecting every fault, and builds the scenario when there is none.
class ScenarioRules {
 public:
  explicit ScenarioRules(std::string_view text) : checker_(text), text_(text) {}

  ScenarioReading read(const nlohmann::json& root);

 private:
  TextPosition position(const JsonProblem& problem) const { return textPosition(text_, problem.offset); }

  // scenario_settings_rules.cpp
  void readSettings(const nlohmann::json& root, Scenario& scenario);

  // scenario_monster_rules.cpp
  void readMonsters(const nlohmann::json& monsters, Scenario& scenario);
  std::optional<ScenarioMonster> readMonster(const std::string& name, const nlohmann::json& declaration,
                                             const std::string& pointer);
  std::optional<Position> readPosition(const nlohmann::json& value, const std::string& pointer, std::string_view what);
  std::optional<std::size_t> monsterReference(std::string_view action, const nlohmann::json& event,
                                              const std::string& pointer);

  // scenario_timeline_rules.cpp
  void readTimeline(const nlohmann::json& timeline, Scenario& scenario);
  void checkFrameInScenario(std::int64_t frame, const std::string& pointer, bool isRampEnd);
  void readEvent(const nlohmann::json& event, const std::string& pointer, std::int64_t frame, Scenario& scenario,
                 std::int64_t& lastFrame);
  std::optional<ScenarioEvent> readMonsterEvent(std::string_view action, const nlohmann::json& event,
                                                const std::string& pointer, std::int64_t frame,
                                                const Scenario& scenario, std::int64_t& lastFrame);
  std::optional<ScenarioEvent> readPlace(const nlohmann::json& event, const std::string& pointer, std::size_t monster,
                                         const Scenario& scenario);

  // scenario_field_rules.cpp
  // A number in the range the game keeps for the field or reading of that name.
  std::optional<float> fieldNumber(const nlohmann::json& value, const std::string& pointer, std::string_view name);
  std::optional<std::vector<FieldValue>> readFields(const nlohmann::json& event, const std::string& pointer,
                                                    const std::string& what);
  bool readReadings(const nlohmann::json& readings, const std::string& pointer, const qwsim::StatusEffectName& effect,
                    std::vector<FieldValue>& values);

  JsonChecker checker_;
  std::string_view text_;
  std::optional<std::int64_t> declaredFrames_;
  std::map<std::string, std::size_t> monsterIndex_;
  std::set<std::string> faultyMonsters_;
  std::set<std::size_t> spawned_;
};

}  // namespace qwtool::scenario_rules
