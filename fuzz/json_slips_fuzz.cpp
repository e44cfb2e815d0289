// Any bytes as a file check reads: wherever the plug-in's reader stops, the slips told are in text order, each placed
// inside the text and told in words, the first being where that reader stopped; never more than the bound and a line
// saying more may follow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/syntax_faults.h"
#include "names_and_phrases/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quarrywatch::JsonTextReading reading = quarrywatch::readJsonText(text);
  if (!reading.fault) return 0;
  const std::vector<qwtool::SyntaxFault> faults = qwtool::syntaxFaults(text, *reading.fault);
  if (faults.empty() || faults.size() > 51) __builtin_trap();
  std::size_t previous = 0;
  for (const qwtool::SyntaxFault& fault : faults) {
    if (fault.offset > size || fault.message.empty() || fault.offset < previous) __builtin_trap();
    previous = fault.offset;
  }
  return 0;
}
