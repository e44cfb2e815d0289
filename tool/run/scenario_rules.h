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

inline constexpr std::array<std::string_view, 7> kActions{"spawn", "place", "set", "ramp", "stage", "chat", "scan"};

// Checks a parsed scenario, collecting every fault and warning, and builds the scenario when no fault stops it.
class ScenarioRules {
 public:
  explicit ScenarioRules(std::string_view text) : checker_(text), text_(text), places_(text) {}

  ScenarioReading read(const nlohmann::json& root);

 private:
  TextPlace position(const JsonProblem& problem) const { return places_.placeOf(problem.offset); }
  // A reading that is played, but that a real game seldom holds.
  void warnAtValue(const std::string& pointer, std::string message);

  // scenario_settings_rules.cpp
  void readSettings(const nlohmann::json& root, Scenario& scenario);

  // scenario_monster_rules.cpp
  void readMonsters(const nlohmann::json& monsters, Scenario& scenario);
  std::optional<ScenarioMonster> readMonster(const std::string& name, const nlohmann::json& declaration,
                                             const std::string& pointer);
  std::optional<Position> readPosition(const nlohmann::json& value, const std::string& pointer, std::string_view what);
  std::optional<std::size_t> monsterReference(std::string_view action, const nlohmann::json& event,
                                              const std::string& pointer);
  std::optional<Position> placeAt(const nlohmann::json& event, const std::string& pointer,
                                  std::optional<std::size_t> monster, const Scenario& scenario);

  // scenario_timeline_rules.cpp
  void readTimeline(const nlohmann::json& timeline, Scenario& scenario);
  void checkFrameInScenario(std::int64_t frame, const std::string& pointer, bool isRampEnd);
  // frame: none for the events under a key that is no frame number, which are checked but never played.
  void readEvents(const nlohmann::json& events, const std::string& key, std::optional<std::int64_t> frame,
                  Scenario& scenario, std::int64_t& lastFrame);
  void readEvent(const nlohmann::json& event, const std::string& pointer, std::optional<std::int64_t> frame,
                 Scenario& scenario, std::int64_t& lastFrame);
  std::optional<ScenarioEvent> readMonsterEvent(std::string_view action, const nlohmann::json& event,
                                                const std::string& pointer, std::optional<std::int64_t> frame,
                                                const Scenario& scenario, std::int64_t& lastFrame);

  // scenario_field_rules.cpp
  // Any number a 32-bit float holds, as its nearest float; one beyond is named as the file writes it.
  std::optional<float> floatNumber(const nlohmann::json& value, const std::string& pointer, std::string_view what);
  // A float for the field or reading of that name, with a warning where a real game seldom holds the value.
  std::optional<float> fieldNumber(const nlohmann::json& value, const std::string& pointer, std::string_view name);
  // The number at pointer as the file writes it, "1e39" rather than the library's "1e+39".
  std::string writtenNumber(const std::string& pointer) const;
  std::optional<std::vector<FieldValue>> readFields(const nlohmann::json& event, const std::string& pointer,
                                                    const std::string& what);
  bool readReadings(const nlohmann::json& readings, const std::string& pointer, const qwsim::StatusEffectName& effect,
                    std::vector<FieldValue>& values);

  JsonChecker checker_;
  std::vector<JsonProblem> warnings_;
  std::string_view text_;
  TextPlaces places_;
  std::optional<std::int64_t> declaredFrames_;
  std::map<std::string, std::size_t> monsterIndex_;
  std::set<std::string> faultyMonsters_;
  std::set<std::size_t> spawned_;
};

}  // namespace qwtool::scenario_rules
