// Text placed in a web page exactly as written, never read as markup.
#pragma once

#include <string>
#include <string_view>

namespace qwtool {

// The text with &, <, >, " and ' written as character references; other bytes unchanged. Safe in element content
// and in quoted attribute values.
std::string htmlEscaped(std::string_view text);

}  // namespace qwtool
