// Health report: threshold steps of one tenth, colour bands, a cut percentage and a bar of blocks.
#include "health_report.h"

#include <cmath>
#include <string>
#include <string_view>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/language_phrases.h"
#include "names_and_phrases/monster_names.h"
#include "reports/whole_number.h"

namespace quarrywatch {
namespace {

// Strict tests from the top, so a ratio on a boundary keeps the band above it.
std::string healthColour(float ratio) {
  std::string colour = "GREEN";
  if (ratio < 0.6f) colour = "YELLOW";
  if (ratio < 0.4f) colour = "ORANGE";
  if (ratio < 0.2f) colour = "RED";
  if (ratio < 0.1f) colour = "DARKRED";
  return colour;
}

// "%f" of the percentage with everything after the fourth character dropped, not rounded.
std::string percentageText(float ratio) {
  std::string text = fixedSixDecimals(ratio * 100.0f);
  if (text.size() > 4) text.resize(4);
  return text + "%";
}

// A line break, then one pair of blocks per whole tenth left, at least one pair.
std::string healthBar(float ratio) {
  constexpr std::string_view kPair = "▇▇";
  std::int32_t tenths = wholeNumber(ratio * 10.0f);
  std::string bar = "\n";
  bar.append(kPair);
  for (std::int32_t i = 1; i < tenths; ++i) bar.append(kPair);
  return bar;
}

}  // namespace

void ReportHealth(ComponentTable components) {
  std::string name = monsterDisplayName(components["Path"], true);
  if (isUnreportedName(name) || !reportsEnabled) return;

  // A missing manager, a zero maximum or a ratio that is no number says nothing and moves nothing.
  host::Address manager = components["healthMgr"];
  if (manager == 0) return;
  float maximum = host::maxHealth(manager);
  if (maximum == 0.0f) return;
  float ratio = host::currentHealth(manager) / maximum;
  if (!std::isfinite(ratio)) return;

  float& threshold = healthThreshold[name];
  if (!(ratio < threshold) || ratio == 0.0f) return;
  threshold = threshold - 0.1f;

  std::string colour = healthColour(ratio);
  std::string line = StyleText(name, "ORANGE");
  line += languagePhrases.monsterHealth;
  line += StyleText(percentageText(ratio), colour);
  line += StyleText(healthBar(ratio), colour);
  ChatPrint(std::move(line));
}

}  // namespace quarrywatch
