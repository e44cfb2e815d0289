// The text `run` prints: the loader's view of start-up, then each frame's chat, rendered or as raw bytes.
#pragma once

#include <string>
#include <vector>

#include "loader_control.h"

namespace qwtool {

struct ReplayStyle {
  bool raw = false;     // the messages' exact bytes, markup included
  bool colour = false;  // ANSI colours for the colour runs (rendered output only)
};

// "Load() returned true" or "... false", and a line end.
std::string loadResultText(bool started);

// "[loader] level 3: TEXT" and a line end. A line the gate held back (nothing streamed, level below the minimum)
// says so instead of showing an empty text.
std::string loaderLineText(const qwsim::LoaderLogLine& line, int minLogLevel);

// Rendered: "[frame N]", then each message on a line of its own, indented; a line break inside a message continues
// it on the next line, indented deeper. Raw: one record per message, "[frame N] SIZE bytes: " then exactly SIZE
// bytes of the message and a line end, so a line break inside a message cannot be taken for the record's end.
std::string frameText(int frame, const std::vector<std::string>& messages, const ReplayStyle& style);

}  // namespace qwtool
