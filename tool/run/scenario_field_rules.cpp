// The numbers a scenario gives the game: health, maximum and status readings, and positions. Every value a 32-bit
// float holds is played, as the game's memory can hold it; the ones a real game seldom holds get a warning.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/status_effect_words.h"
#include "run/scenario_rules.h"

namespace qwtool::scenario_rules {
namespace {

// The largest finite float, held as a double so the range checks below compare without narrowing.
constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());
// Halfway from the largest float to the next power of two: every number below it rounds to the largest float.
constexpr double kFloatRoundingLimit = kFloatMax + 0x1p103;
// A status line shows a reading's whole number, clamped to the 32-bit range.
constexpr float kWholeNumberLimit = 0x1p31f;

// Characters a JSON number can contain. They are used to cut a number out of the scenario text as
// written, so a message quotes 1e39 as the author typed it rather than a reformatted double.
bool isNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

// Reads forward from the value's offset for as long as number characters follow. With no known
// offset, begin is the text's end and the result is empty.
std::string ScenarioRules::writtenNumber(const std::string& pointer) const {
  std::size_t begin = checker_.positions().valueOffset(pointer).value_or(text_.size());
  std::size_t end = begin;
  while (end < text_.size() && isNumberCharacter(text_[end])) ++end;
  return std::string(text_.substr(begin, end - begin));
}

// Warnings go to warnings_ with the value's offset, or 0 when the pointer has no known place. They
// never make a reading fail.
void ScenarioRules::warnAtValue(const std::string& pointer, std::string message) {
  warnings_.push_back({checker_.positions().valueOffset(pointer).value_or(0), std::move(message)});
}

// First checks that the value is a number, then that it fits a float. Infinity, NaN and magnitudes
// at or beyond kFloatRoundingLimit are errors and give nullopt.
std::optional<float> ScenarioRules::floatNumber(const nlohmann::json& value, const std::string& pointer,
                                                std::string_view what) {
  if (!checker_.isNumber(value, pointer, what)) return std::nullopt;
  double number = value.get<double>();
  // Converting a double beyond the float range is undefined, so the range is checked first.
  if (!std::isfinite(number) || std::fabs(number) >= kFloatRoundingLimit) {
    checker_.problemAtValue(pointer, std::string(what) + " is " + writtenNumber(pointer) +
                                         ", beyond what a 32-bit float holds: the game keeps numbers from "
                                         "-3.4028235e38 to 3.4028235e38");
    return std::nullopt;
  }
  // Numbers between kFloatMax and the rounding limit are clamped to kFloatMax, the float they
  // would round to anyway, so the cast only sees a double within the float range.
  float stored = static_cast<float>(std::clamp(number, -kFloatMax, kFloatMax));
  // Underflow: 1e-50 becomes 0.0f and gets this warning, while 1e-40 stays a nonzero subnormal
  // float and passes without one.
  if (stored == 0.0f && number != 0.0) {
    warnAtValue(pointer, std::string(what) + " is " + writtenNumber(pointer) +
                             ", nearer to 0 than a 32-bit float holds: it is played as 0");
  }
  return stored;
}

// Adds field-specific warnings on top of floatNumber. None of them refuses the value, so only
// floatNumber's errors give nullopt.
std::optional<float> ScenarioRules::fieldNumber(const nlohmann::json& value, const std::string& pointer,
                                                std::string_view name) {
  std::string what = quotedName(name);
  std::optional<float> number = floatNumber(value, pointer, what);
  if (!number) return std::nullopt;
  const std::string played = ", but it is played as given";
  bool isTimer = name == "timer";  // a timer runs down through 0 when its effect ends
  // -0 compares equal to 0.0f, so it takes this warning too. A maxHealth of 0 never also gets the
  // negative warning, because the branches exclude each other.
  if (name == "maxHealth" && *number == 0.0f) {
    warnAtValue(pointer, what +
                             " is 0: a real game's monsters have more, and the plug-in reports no health of a "
                             "monster whose maximum is 0");
  } else if (*number < 0.0f && !isTimer) {
    warnAtValue(pointer,
                what + " is negative (" + writtenNumber(pointer) + "): a real game seldom holds that" + played);
  }
  // Every name other than health and maxHealth counts as a status reading, timer included.
  bool isStatusReading = name != "health" && name != "maxHealth";
  // The limit is 2^31, so 2147483648 warns and -2147483648 does not.
  if (isStatusReading && (*number >= kWholeNumberLimit || *number < -kWholeNumberLimit)) {
    warnAtValue(pointer, what + " is " + writtenNumber(pointer) +
                             ", beyond the whole numbers a status line shows (-2147483648 to 2147483647): the line "
                             "shows the nearer end");
  }
  return number;
}

std::optional<std::vector<FieldValue>> ScenarioRules::readFields(const nlohmann::json& event,
                                                                 const std::string& pointer, const std::string& what) {
  std::vector<FieldValue> values;
  bool valid = true;
  // health and maxHealth are read first, then the status effects in kStatusEffectNames order, so
  // values follow that order rather than the file's.
  for (auto [name, kind] :
       {std::pair{"health", MonsterField::Kind::Health}, std::pair{"maxHealth", MonsterField::Kind::MaxHealth}}) {
    if (!event.contains(name)) continue;
    auto value = fieldNumber(event[name], childPointer(pointer, name), name);
    if (value) values.push_back({MonsterField{kind}, *value});
    // fieldNumber has already run before valid is consulted, so a later field is still checked
    // after an earlier one failed.
    valid = valid && value.has_value();
  }
  for (const qwsim::StatusEffectName& effect : qwsim::kStatusEffectNames) {
    if (!event.contains(effect.word)) continue;
    // readReadings stands on the left of && for the same reason: short-circuiting must not skip
    // its checks.
    valid = readReadings(event[std::string(effect.word)], childPointer(pointer, effect.word), effect, values) && valid;
  }
  // An event whose only other members are misspelt has had those reported already.
  auto members = event.items();
  // An empty event also counts as holding only action members, since all_of is true over no
  // members.
  bool onlyAction = std::all_of(members.begin(), members.end(), [](const auto& member) {
    return member.key() == "set" || member.key() == "ramp" || member.key() == "over";
  });
  // Reported only when nothing else went wrong, because an invalid field or a misspelt member has
  // already had its own message.
  if (values.empty() && valid && onlyAction) {
    checker_.problemAtValue(pointer,
                            what + " names no field: health, maxHealth, " + qwsim::wordList(qwsim::kStatusEffectNames));
    return std::nullopt;
  }
  // Any invalid field, or no field at all, gives nullopt, so a partial list never reaches the
  // timeline.
  return valid && !values.empty() ? std::optional(values) : std::nullopt;
}

// Appends one FieldValue per reading present, tagged with the effect's manager and the reading.
// Returns false when the member is not an object, when a reading fails, or when no known reading
// is named.
bool ScenarioRules::readReadings(const nlohmann::json& readings, const std::string& pointer,
                                 const qwsim::StatusEffectName& effect, std::vector<FieldValue>& values) {
  std::string what = quotedName(effect.word);
  if (!checker_.isObject(readings, pointer, what)) return false;
  std::vector<std::string_view> known;
  for (const qwsim::StatusReadingName& reading : qwsim::kStatusReadingNames) known.push_back(reading.word);
  // Unknown reading names are left to onlyMembers; the loop below reads only the known ones.
  checker_.onlyMembers(readings, pointer, what, known);
  bool valid = true;
  bool any = false;
  for (const qwsim::StatusReadingName& reading : qwsim::kStatusReadingNames) {
    if (!readings.contains(reading.word)) continue;
    any = true;
    auto value = fieldNumber(readings[std::string(reading.word)], childPointer(pointer, reading.word), reading.word);
    if (value) values.push_back({MonsterField{MonsterField::Kind::Status, effect.manager, reading.reading}, *value});
    valid = valid && value.has_value();
  }
  if (!any) {
    checker_.problemAtValue(pointer, what + " names no reading: " + qwsim::wordList(qwsim::kStatusReadingNames));
    return false;
  }
  return valid;
}

}  // namespace qwtool::scenario_rules
