// Text in one of the host chat's named colours.
#pragma once

#include <string>

namespace quarrywatch {

// " <STYL MOJI_" + colour + "_DEFAULT>" + text + "< / STYL > ", nothing checked or escaped.
std::string StyleText(std::string text, std::string colour);

}  // namespace quarrywatch
