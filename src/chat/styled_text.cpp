// The host's colour markup, with the spaced closing tag the reports have always sent.
#include "styled_text.h"

#include <string_view>

namespace quarrywatch {

std::string StyleText(std::string text, std::string colour) {
  constexpr std::string_view kOpen = " <STYL MOJI_";
  constexpr std::string_view kOpenEnd = "_DEFAULT>";
  constexpr std::string_view kClose = "< / STYL > ";
  std::string styled;
  styled.reserve(kOpen.size() + colour.size() + kOpenEnd.size() + text.size() + kClose.size());
  styled.append(kOpen).append(colour).append(kOpenEnd).append(text).append(kClose);
  return styled;
}

}  // namespace quarrywatch
