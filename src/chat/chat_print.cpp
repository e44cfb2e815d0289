// Hands a message to the host's chat-print function with the arguments it has always been given.
#include "chat_print.h"

#include "host/host_interface.h"

namespace quarrywatch {

void ChatPrint(std::string message) {
  // The chat object is read afresh each time: the host may replace it.
  host::callHostChatPrint(host::chatOutputObject(), message.c_str(), -1.0f, -1, false);
}

}  // namespace quarrywatch
