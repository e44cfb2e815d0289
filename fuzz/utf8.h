// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
#pragma once

#include <string_view>

namespace qwfuzz {

bool isValidUtf8(std::string_view bytes);

}  // namespace qwfuzz
