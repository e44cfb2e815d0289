// The fields a set or ramp event gives a monster: health, maximum and status readings, each in its range.
#include <algorithm>
#include <utility>

#include "run/scenario_rules.h"

namespace qwtool::scenario_rules {

std::optional<float> ScenarioRules::fieldNumber(const nlohmann::json& value, const std::string& pointer,
                                                std::string_view name) {
  std::optional<float> number = checker_.number(value, pointer, quotedName(name));
  if (!number) return std::nullopt;
  // The game keeps no negative reading, and no monster has a maximum health of 0.
  if (name == "maxHealth" && !(*number > 0.0f)) {
    checker_.problemAtValue(pointer, "\"maxHealth\" must be above 0, as every monster's is in the game");
    return std::nullopt;
  }
  if (*number < 0.0f) {
    checker_.problemAtValue(pointer, quotedName(name) + " must not be negative: the game's readings start at 0");
    return std::nullopt;
  }
  return number;
}

std::optional<std::vector<FieldValue>> ScenarioRules::readFields(const nlohmann::json& event,
                                                                 const std::string& pointer, const std::string& what) {
  std::vector<FieldValue> values;
  bool valid = true;
  for (auto [name, kind] :
       {std::pair{"health", MonsterField::Kind::Health}, std::pair{"maxHealth", MonsterField::Kind::MaxHealth}}) {
    if (!event.contains(name)) continue;
    auto value = fieldNumber(event[name], childPointer(pointer, name), name);
    if (value) values.push_back({MonsterField{kind}, *value});
    valid = valid && value.has_value();
  }
  for (const qwsim::StatusEffectName& effect : qwsim::kStatusEffectNames) {
    if (!event.contains(effect.word)) continue;
    valid = readReadings(event[std::string(effect.word)], childPointer(pointer, effect.word), effect, values) && valid;
  }
  // An event whose only other members are misspelt has had those reported already.
  auto members = event.items();
  bool onlyAction = std::all_of(members.begin(), members.end(), [](const auto& member) {
    return member.key() == "set" || member.key() == "ramp" || member.key() == "over";
  });
  if (values.empty() && valid && onlyAction) {
    checker_.problemAtValue(pointer, what +
                                         " names no field: health, maxHealth, stun, paralysis, sleep, pitfall "
                                         "or shock");
    return std::nullopt;
  }
  return valid && !values.empty() ? std::optional(values) : std::nullopt;
}

bool ScenarioRules::readReadings(const nlohmann::json& readings, const std::string& pointer, const qwsim::StatusEffectName& effect,
                                 std::vector<FieldValue>& values) {
  std::string what = quotedName(effect.word);
  if (!checker_.isObject(readings, pointer, what)) return false;
  checker_.onlyMembers(readings, pointer, what, {"buildup", "buildupLimit", "timer", "timerLimit"});
  bool valid = true;
  bool any = false;
  for (const ReadingName& reading : kReadingNames) {
    if (!readings.contains(reading.name)) continue;
    any = true;
    auto value = fieldNumber(readings[std::string(reading.name)], childPointer(pointer, reading.name), reading.name);
    if (value) values.push_back({MonsterField{MonsterField::Kind::Status, effect.manager, reading.reading}, *value});
    valid = valid && value.has_value();
  }
  if (!any) {
    checker_.problemAtValue(pointer, what + " names no reading: buildup, buildupLimit, timer or timerLimit");
    return false;
  }
  return valid;
}

}  // namespace qwtool::scenario_rules
