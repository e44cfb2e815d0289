// Building the possible report lines from a monster's readings.
#include "chat_lines.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "expected_markup.h"

namespace qwfuzz {
namespace {

using qwtest::styled;

constexpr std::string_view kHealthPhrase = "当前血量为";
constexpr std::string_view kBlockPair = "▇▇";

struct StatusEffect {
  const qwsim::StatusManager qwsim::SimMonster::*manager;
  std::string_view colour;
  std::string_view buildupPhrase;  // empty for the traps
  std::string_view recoveryPhrase;
};

constexpr StatusEffect kStatusEffects[] = {
    {&qwsim::SimMonster::dizziness, "ORANGE", "眩晕", "眩晕恢复"},
    {&qwsim::SimMonster::paralysis, "YELLOW", "麻痹", "麻痹恢复"},
    {&qwsim::SimMonster::sleep, "BLUE", "睡眠", "睡眠恢复"},
    {&qwsim::SimMonster::traphole, "GREEN", "", "落穴恢复"},
    {&qwsim::SimMonster::stasistrap, "YELLOW", "", "麻痹陷阱恢复"},
};

std::int64_t wholeNumber(float reading) {
  if (std::isnan(reading)) return 0;
  if (reading >= 2147483648.0f) return INT32_MAX;
  if (reading <= -2147483648.0f) return INT32_MIN;
  return static_cast<std::int64_t>(reading);
}

std::string bandColour(float ratio) {
  if (ratio < 0.1f) return "DARKRED";
  if (ratio < 0.2f) return "RED";
  if (ratio < 0.4f) return "ORANGE";
  if (ratio < 0.6f) return "YELLOW";
  return "GREEN";
}

// "%f" of the percentage, cut after four characters.
std::string percentText(float ratio) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(ratio * 100.0f));
  return std::string(buffer).substr(0, 4) + "%";
}

std::string bar(float ratio) {
  const float tenths = ratio * 10.0f;
  const int pairs = tenths >= 2.0f ? static_cast<int>(tenths) : 1;  // ratio < 0.9, so at most 8
  std::string text = "\n";
  for (int i = 0; i < pairs; ++i) text += kBlockPair;
  return text;
}

std::string statusLine(std::string_view name, std::string_view colour, std::string_view phrase, float figure,
                       float limit) {
  return styled(name, colour) + std::string(phrase) + "(" + wholeNumberText(figure) + "/" + wholeNumberText(limit) +
         ")";
}

}  // namespace

std::string newMonsterLine(std::string_view name) { return std::string(kNewMonsterPhrase) + styled(name, "ORANGE"); }

std::optional<std::string> healthLine(std::string_view name, float maxHealth, float currentHealth) {
  const float ratio = currentHealth / maxHealth;
  // A threshold starts at 0.9 and only falls; a ratio of zero (either sign) or NaN never passes.
  if (!(ratio < 0.9f) || ratio == 0.0f) return std::nullopt;
  const std::string colour = bandColour(ratio);
  return styled(name, "ORANGE") + std::string(kHealthPhrase) + styled(percentText(ratio), colour) +
         styled(bar(ratio), colour);
}

std::vector<std::string> statusLines(std::string_view name, const qwsim::SimMonster& monster) {
  std::vector<std::string> lines;
  for (const StatusEffect& effect : kStatusEffects) {
    const qwsim::StatusManager& manager = monster.*effect.manager;
    // A build-up line needs a reading above a last value of 0 or more.
    if (!effect.buildupPhrase.empty() && manager.buildup > 0.0f) {
      lines.push_back(statusLine(name, effect.colour, effect.buildupPhrase, manager.buildup, manager.buildupLimit));
    }
    // A recovery line needs an even whole number above that of a last value of 0 or more: 2 at least.
    const std::int64_t timer = wholeNumber(manager.effectTimer);
    if (timer >= 2 && timer % 2 == 0) {
      lines.push_back(
          statusLine(name, effect.colour, effect.recoveryPhrase, manager.effectTimer, manager.effectTimerLimit));
    }
  }
  return lines;
}

std::string wholeNumberText(float reading) { return std::to_string(wholeNumber(reading)); }

}  // namespace qwfuzz
