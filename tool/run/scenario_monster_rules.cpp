// The monsters of a scenario: their declarations, positions, and the events' references to them.
#include "memory/host_layout.h"
#include "run/scenario_rules.h"

namespace qwtool::scenario_rules {

// Each declared monster that reads without fault gets the next index in scenario.monsters,
// recorded under its name in monsterIndex_, and events refer to monsters by that index. A faulty
// one is left out and its name kept in faultyMonsters_.
void ScenarioRules::readMonsters(const nlohmann::json& monsters, Scenario& scenario) {
  if (!checker_.isObject(monsters, "/monsters", "\"monsters\"")) return;
  for (const auto& [name, declaration] : monsters.items()) {
    std::string pointer = childPointer("/monsters", name);
    std::optional<ScenarioMonster> monster = readMonster(name, declaration, pointer);
    if (!monster) {
      faultyMonsters_.insert(name);
      continue;
    }
    // The index is taken before push_back, so it is exactly the position the monster lands at.
    monsterIndex_[name] = scenario.monsters.size();
    scenario.monsters.push_back(std::move(*monster));
  }
}

// Returns nullopt when a required member is missing or any member present fails its check.
// Warnings alone never refuse a monster.
std::optional<ScenarioMonster> ScenarioRules::readMonster(const std::string& name, const nlohmann::json& declaration,
                                                          const std::string& pointer) {
  std::string what = "monster " + quotedName(name);
  if (!checker_.isObject(declaration, pointer, what)) return std::nullopt;
  checker_.onlyMembers(declaration, pointer, what, {"path", "maxHealth", "health", "position"});
  bool complete = true;
  for (std::string_view required : {"path", "maxHealth"}) {
    if (declaration.contains(required)) continue;
    checker_.problemAtValue(pointer, what + " needs " + quotedName(required));
    complete = false;
  }
  // Each member present is checked, whatever the others hold, so one run names every fault.
  std::optional<std::string> path;
  if (declaration.contains("path")) {
    // The path may be at most kIdentifierPathCapacity - 1 characters long.
    path = checker_.text(declaration["path"], pointer + "/path", "\"path\"", qwsim::kIdentifierPathCapacity - 1);
  }
  std::optional<float> maxHealth;
  if (declaration.contains("maxHealth")) {
    maxHealth = fieldNumber(declaration["maxHealth"], pointer + "/maxHealth", "maxHealth");
  }
  // Without "health" a monster spawns at its maximum.
  bool healthGiven = declaration.contains("health");
  // When health is absent it takes maxHealth's result, failed or not, so a bad maxHealth leaves
  // health empty as well.
  std::optional<float> health =
      healthGiven ? fieldNumber(declaration["health"], pointer + "/health", "health") : maxHealth;
  std::optional<Position> position;
  if (declaration.contains("position")) {
    position = readPosition(declaration["position"], pointer + "/position", "\"position\"");
    // complete tracks only the required members and the position; path, maxHealth and health carry
    // their own failure as an empty optional.
    complete = complete && position.has_value();
  }
  if (!path || !maxHealth || !health || !complete) return std::nullopt;
  // Only a given health is compared, since the default equals maxHealth and cannot exceed it.
  if (healthGiven && *health > *maxHealth) {
    warnAtValue(pointer + "/health", what +
                                         " spawns with more \"health\" than its \"maxHealth\": a real game seldom "
                                         "does that, but it is played as given");
  }
  return ScenarioMonster{name, *path, *maxHealth, *health, position};
}

// Each of the three coordinates goes through floatNumber alone, so any float, negative included,
// is a valid coordinate. All three are checked even after one fails.
std::optional<Position> ScenarioRules::readPosition(const nlohmann::json& value, const std::string& pointer,
                                                    std::string_view what) {
  if (!value.is_array() || value.size() != 3) {
    checker_.problemAtValue(pointer, std::string(what) + " must be an array of three numbers [x, y, z]");
    return std::nullopt;
  }
  Position position{};
  bool valid = true;
  for (std::size_t i = 0; i < 3; ++i) {
    auto coordinate = floatNumber(value[i], childPointer(pointer, i), "a coordinate");
    if (coordinate) position[i] = *coordinate;
    valid = valid && coordinate.has_value();
  }
  return valid ? std::optional<Position>(position) : std::nullopt;
}

// Reads the monster name under the action's member and turns it into its index in
// scenario.monsters. A name never declared is an error, while a name whose declaration failed
// gives nullopt without a second message.
std::optional<std::size_t> ScenarioRules::monsterReference(std::string_view action, const nlohmann::json& event,
                                                           const std::string& pointer) {
  std::string actionPointer = childPointer(pointer, action);
  auto name = checker_.text(event[std::string(action)], actionPointer, quotedName(action), kAnyLength);
  if (!name) return std::nullopt;
  auto found = monsterIndex_.find(*name);
  if (found != monsterIndex_.end()) return found->second;
  if (faultyMonsters_.contains(*name)) return std::nullopt;  // its declaration's faults are reported already
  checker_.problemAtValue(actionPointer, "monster " + quotedName(*name) + " is not declared in \"monsters\"");
  return std::nullopt;
}

// Where a place event puts its monster: "at", or else the declared position. Without a known monster only "at" is
// checked.
std::optional<Position> ScenarioRules::placeAt(const nlohmann::json& event, const std::string& pointer,
                                               std::optional<std::size_t> monster, const Scenario& scenario) {
  if (event.contains("at")) return readPosition(event["at"], pointer + "/at", "\"at\"");
  // A monster that could not be resolved has had its error reported already, so nothing more is
  // said here.
  if (!monster) return std::nullopt;
  if (scenario.monsters[*monster].position) return scenario.monsters[*monster].position;
  checker_.problemAtValue(pointer, "a place event needs \"at\" when its monster is declared without a position");
  return std::nullopt;
}

}  // namespace qwtool::scenario_rules
