// Text in one of the host chat's named colours.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrywatch {

// " <STYL MOJI_" + colour + "_DEFAULT>" + text + "< / STYL > ", nothing checked or escaped.
std::string StyleText(std::string text, std::string colour);

// The same bytes appended to a line that is being built, so a whole line needs one allocation.
void appendStyledText(std::string& line, std::string_view text, std::string_view colour);

// The two halves of the markup, for a piece written into the line between them.
void openStyle(std::string& line, std::string_view colour);
void closeStyle(std::string& line);

// How many bytes the styling adds around the text and colour word.
inline constexpr std::size_t kStyleMarkupSize = 32;

}  // namespace quarrywatch
