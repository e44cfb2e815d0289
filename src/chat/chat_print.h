// One message into the host's chat window.
#pragma once

#include <string>

namespace quarrywatch {

void ChatPrint(std::string message);

}  // namespace quarrywatch
