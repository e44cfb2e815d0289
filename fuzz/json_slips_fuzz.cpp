// Any bytes as a file check reads: wherever the plug-in's reader stops, the slips told are in text order, each placed
// inside the text and told in words; at most 10 of a kind are named and one line counts the rest; and unless the last
// says that no mend reaches it, the text with every mend made is read by the plug-in's reader.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(text);
  if (!reading.fault) return 0;
  const qwtool::SlipReading slips = qwtool::syntaxFaults(text, *reading.fault);
  const std::vector<qwtool::SyntaxFault>& faults = slips.faults;
  if (faults.empty()) __builtin_trap();
  std::size_t previous = 0;
  for (const qwtool::SyntaxFault& fault : faults) {
    if (fault.offset > size || fault.message.empty() || fault.offset < previous) __builtin_trap();
    previous = fault.offset;
  }
  const bool mendedAll = faults.back().kind != qwtool::SlipKind::Unmended;
  if (mendedAll != slips.document.has_value()) __builtin_trap();
  if (mendedAll && !quarrywatch::readJsonText(slips.mended.text()).document) __builtin_trap();
  std::map<qwtool::SlipKind, std::size_t> shownOfKind;
  for (const qwtool::SyntaxFault& fault : qwtool::shownFaults(faults)) {
    if (++shownOfKind[fault.kind] > qwtool::kShownOfOneSlipKind + 1 && fault.kind != qwtool::SlipKind::Unmended) {
      __builtin_trap();
    }
  }
  for (std::size_t at = 0; at <= slips.mended.text().size(); ++at) {
    if (slips.mended.originalOffset(at) > size) __builtin_trap();
  }
  return 0;
}
