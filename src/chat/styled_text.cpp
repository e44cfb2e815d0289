// The host's colour markup, with the spaced closing tag the reports have always sent.
#include "styled_text.h"

namespace quarrywatch {
namespace {

constexpr std::string_view kOpen = " <STYL MOJI_";
constexpr std::string_view kOpenEnd = "_DEFAULT>";
// The spaced closing tag is kept byte for byte as the reports send it.
constexpr std::string_view kClose = "< / STYL > ";
// 12 + 9 + 11 = 32, so the header constant must change with any of these strings.
static_assert(kOpen.size() + kOpenEnd.size() + kClose.size() == kStyleMarkupSize);

}  // namespace

void openStyle(std::string& line, std::string_view colour) { line.append(kOpen).append(colour).append(kOpenEnd); }

void closeStyle(std::string& line) { line.append(kClose); }

void appendStyledText(std::string& line, std::string_view text, std::string_view colour) {
  openStyle(line, colour);
  line.append(text);
  closeStyle(line);
}

// Reserves the exact final length, so building needs one allocation. For example, text "Hi" and
// colour "RED" give 32 + 3 + 2 = 37 bytes.
std::string StyleText(std::string text, std::string colour) {
  std::string styled;
  styled.reserve(kStyleMarkupSize + colour.size() + text.size());
  appendStyledText(styled, text, colour);
  return styled;
}

}  // namespace quarrywatch
