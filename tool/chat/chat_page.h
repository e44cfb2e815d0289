// The hunt's chat as a web page: one self-contained HTML file showing the chat as the game's chat panel does.
#pragma once

#include <string>
#include <vector>

namespace qwtool {

struct ChatPageFrame {
  int frame;
  std::vector<std::string> messages;  // as the game received them, markup included
};

struct ChatPage {
  std::string title;                              // names the hunt, say the scenario's file name
  std::vector<std::string> logLines;              // the loader's side of start-up, one line each, without line ends
  std::vector<ChatPageFrame> frames;              // only frames in which the plug-in printed something
  std::vector<std::string> findings = {};         // what check finds in the plug-in files chosen, one line each
  std::string findingsHeading = "Language file";  // names those files
};

// The whole page: messages in order, grouped by frame, on a dark translucent chat panel, each colour run in its
// colour and a line break inside a message kept; the log lines in a panel of their own. Every text is escaped, so
// nothing the plug-in prints can become markup. The page loads nothing else: no scripts, fonts or images.
std::string chatPageHtml(const ChatPage& page);

}  // namespace qwtool
