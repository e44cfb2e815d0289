// A scenario: the game build, the monsters of the hunt and a timeline of what happens on which frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/sim_monster.h"

namespace qwtool {

using qwsim::StatusReading;

using Position = std::array<float, 3>;

// One number of a monster the game keeps and the plug-in reads.
struct MonsterField {
  enum class Kind { Health, MaxHealth, Status };
  Kind kind = Kind::Health;
  // For Kind::Status: the manager of the effect, named by a word of qwsim::kStatusEffectNames in the scenario.
  qwsim::MonsterManager effect = qwsim::MonsterManager::Dizziness;
  StatusReading reading = StatusReading::Buildup;

  friend bool operator==(const MonsterField&, const MonsterField&) = default;
};

struct FieldValue {
  MonsterField field;
  float value;
};

struct ScenarioMonster {
  std::string name;  // the scenario's own name for it, used by events
  std::string identifierPath;
  float maxHealth = 0.0f;
  float health = 0.0f;               // at each spawn
  std::optional<Position> position;  // where a spawn puts it; without one it waits for a place event
};

// The game creates the monster (again, as a new object, if it was spawned before) and places it, if it has a position.
struct Spawn {
  std::size_t monster;
};
struct Place {
  std::size_t monster;
  Position at;
};
struct SetFields {
  std::size_t monster;
  std::vector<FieldValue> values;
};
// Each field moves in equal steps from its value when the ramp starts to the target, reached on the last of the frames.
struct RampFields {
  std::size_t monster;
  int frames;
  std::vector<FieldValue> targets;
};
struct ChangeStage {
  std::int32_t stageId;
};
struct TypeChat {
  std::string text;
};
// Overrides the scan cadence for one frame: pass the scan-trigger point (true) or not (false).
struct Scan {
  bool pass;
};

using ScenarioEvent = std::variant<Spawn, Place, SetFields, RampFields, ChangeStage, TypeChat, Scan>;

struct TimedEvent {
  int frame;
  ScenarioEvent event;
};

struct Scenario {
  std::string gameVersion = "410014";
  int minLogLevel = 0;
  std::int32_t stage = 1;  // entered by a lead-in frame before frame 0
  int scanEvery = 1;       // the scan-trigger point is passed before frames 0, N, 2N, ...; 0: only on scan events
  int frames = 0;          // frames 0 to frames - 1 are played
  std::vector<ScenarioMonster> monsters;
  std::vector<TimedEvent> timeline;  // by frame, and in file order within a frame
};

}  // namespace qwtool
