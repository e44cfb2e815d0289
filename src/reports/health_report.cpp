// Health report: threshold steps of one tenth, colour bands, a cut percentage and a bar of blocks.
#include "health_report.h"

#include <array>
#include <cmath>
#include <string>

#include "chat/chat_print.h"
#include "chat/styled_text.h"
#include "names_and_phrases/monster_names.h"
#include "reports/whole_number.h"

namespace quarrywatch {
namespace {

constexpr std::string_view kBlockPair = "▇▇";

// Strict tests from the top, so a ratio on a boundary keeps the band above it.
std::string_view healthColour(float ratio) {
  std::string_view colour = "GREEN";
  if (ratio < 0.6f) colour = "YELLOW";
  if (ratio < 0.4f) colour = "ORANGE";
  if (ratio < 0.2f) colour = "RED";
  if (ratio < 0.1f) colour = "DARKRED";
  return colour;
}

// "%f" of the percentage with everything after the fourth character dropped, not rounded, then "%".
struct PercentageText {
  std::array<char, kFixedTextCapacity> bytes;
  std::size_t size;

  explicit PercentageText(float ratio) : bytes{}, size(writeFixedSixDecimals(ratio * 100.0f, bytes)) {
    if (size > 4) size = 4;
    bytes[size++] = '%';
  }
  std::string_view text() const { return {bytes.data(), size}; }
};

// One pair of blocks per whole tenth left, at least one pair.
std::int32_t blockPairs(float ratio) {
  std::int32_t tenths = wholeNumber(ratio * 10.0f);
  return tenths > 1 ? tenths : 1;
}

// A line break, then the pairs, styled as one piece.
void appendStyledBar(std::string& line, std::int32_t pairs, std::string_view colour) {
  openStyle(line, colour);
  line.push_back('\n');
  for (std::int32_t i = 0; i < pairs; ++i) line.append(kBlockPair);
  closeStyle(line);
}

}  // namespace

bool ReportHealth(const ComponentTable& components, std::string_view name, std::optional<float>& threshold,
                  bool reportsEnabled, const LanguagePhrases& phrases) {
  if (isUnreportedName(name) || !reportsEnabled) return false;

  // The name's threshold exists from here on, whatever the readings: a later registration keeps it.
  float& below = threshold ? *threshold : threshold.emplace(0.0f);

  // A missing manager, a zero maximum or a ratio that is no finite number says nothing and moves nothing; an
  // infinite ratio would have no percentage and no whole number of tenths to show.
  host::Address manager = components.healthMgr;
  if (manager == 0) return false;
  float maximum = host::maxHealth(manager);
  if (maximum == 0.0f) return false;
  float ratio = host::currentHealth(manager) / maximum;
  if (!std::isfinite(ratio)) return false;

  if (!(ratio < below) || ratio == 0.0f) return false;
  below = below - 0.1f;

  std::string_view colour = healthColour(ratio);
  PercentageText percentage(ratio);
  std::int32_t pairs = blockPairs(ratio);
  const std::string& phrase = phrases.monsterHealth;
  std::string line;
  line.reserve(3 * kStyleMarkupSize + name.size() + 6 + phrase.size() + percentage.size + 2 * colour.size() + 1 +
               static_cast<std::size_t>(pairs) * kBlockPair.size());
  appendStyledText(line, name, "ORANGE");
  line.append(phrase);
  appendStyledText(line, percentage.text(), colour);
  appendStyledBar(line, pairs, colour);
  ChatPrint(std::move(line));
  return true;
}

}  // namespace quarrywatch
