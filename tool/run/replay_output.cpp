// Formatting the replay for a terminal or for a program that reads it back.
#include "run/replay_output.h"

#include "chat/chat_rendering.h"

namespace qwtool {

std::string loadResultText(bool started) {
  return std::string("Load() returned ") + (started ? "true" : "false") + "\n";
}

std::string loaderLineText(const qwsim::LoaderLogLine& line, int minLogLevel) {
  std::string text = "[loader] level " + std::to_string(line.level) + ": ";
  // Only an empty line below minLogLevel is shown as held back: level 1 with minimum 2 prints
  // "(held back: below the minimum level 2)". A line with text is printed whatever its level.
  if (line.text.empty() && line.level < minLogLevel) {
    return text + "(held back: below the minimum level " + std::to_string(minLogLevel) + ")\n";
  }
  return text + line.text + "\n";
}

std::string frameText(int frame, const std::vector<std::string>& messages, const ReplayStyle& style) {
  std::string marker = "[frame " + std::to_string(frame) + "]";
  std::string out;
  // Raw style writes one line per message, with its byte count and the bytes as they are.
  // Otherwise a frame header comes first, followed by each message rendered and indented.
  if (style.raw) {
    for (const std::string& message : messages) {
      out += marker + " " + std::to_string(message.size()) + " bytes: " + message + "\n";
    }
    return out;
  }
  out = marker + "\n";
  for (const std::string& message : messages) out += "  " + renderChatMessage(message, style.colour, "    ") + "\n";
  return out;
}

}  // namespace qwtool
