// Writing the chat page: a fixed style sheet, the colour table's rules, then the frames and the log.
#include "chat/chat_page.h"

#include <string_view>

#include "chat/chat_colours.h"
#include "chat/chat_rendering.h"
#include "chat/html_escape.h"

namespace qwtool {
namespace {

// The game's chat: light text with a shadow on a dark, see-through panel over the scene. The fonts are the ones a
// player's system has for Chinese text; the page names them and loads none.
constexpr std::string_view kStyleSheet = R"(:root { color-scheme: dark; }
body { margin: 0; min-height: 100vh; color: #ece8dc;
  background: linear-gradient(#46503a, #2c2c24 50%, #26303c);
  font: 15px/1.45 "Microsoft YaHei", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", sans-serif; }
main { max-width: 760px; margin: 0 auto; padding: 22px 20px 26px; }
h1 { margin: 0 0 10px; font-size: 14px; font-weight: 600; color: #d6d0bd; text-shadow: 0 1px 2px #000; }
.chat { padding: 8px 14px; background: rgba(8, 10, 14, 0.72); border: 1px solid rgba(255, 255, 255, 0.1);
  border-radius: 6px; box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35); }
.frame { display: grid; grid-template-columns: 4.8em 1fr; column-gap: 12px; padding: 3px 0;
  border-top: 1px solid rgba(255, 255, 255, 0.06); }
.frame:first-child { border-top: 0; }
.frame-number { padding-top: 2px; font-size: 12px; color: #8b8778; text-align: right; white-space: nowrap; }
.message, .empty { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; text-shadow: 0 1px 2px #000; }
.empty { color: #8b8778; font-style: italic; }
.log { margin-top: 14px; padding: 8px 14px; background: rgba(0, 0, 0, 0.5); border-radius: 6px; color: #b9b4a4;
  font: 12px/1.5 "DejaVu Sans Mono", monospace; }
.log h2 { margin: 0 0 4px; font-size: 11px; font-weight: normal; color: #8b8778; text-transform: uppercase;
  letter-spacing: 0.08em; }
.findings { margin-bottom: 14px; padding: 8px 14px; background: rgba(60, 40, 8, 0.78); border-radius: 6px;
  border: 1px solid rgba(255, 200, 90, 0.35); color: #f1e4c4; font: 13px/1.5 "DejaVu Sans Mono", monospace; }
.findings h2 { margin: 0 0 4px; font-size: 11px; font-weight: normal; color: #d8b979; text-transform: uppercase;
  letter-spacing: 0.08em; }
.findings p { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.log p { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
)";

// A rule per colour word, from the one colour table.
std::string colourRules() {
  std::string rules;
  for (const ChatColour& colour : chatColours()) {
    rules += "." + std::string(colour.word) + " { color: " + std::string(colour.css) + "; }\n";
  }
  return rules;
}

constexpr std::string_view kBlanks = " \n";

// Where the status line's figures "(N/M)" begin, when a plain run ends with them (the plug-in puts them straight
// after the phrase); npos otherwise.
std::size_t figuresStart(std::string_view text) {
  auto isWholeNumber = [](std::string_view number) {
    if (!number.empty() && number.front() == '-') number.remove_prefix(1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
  };
  std::size_t open = text.rfind('(');
  if (open == std::string_view::npos || text.back() != ')') return std::string_view::npos;
  std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  std::size_t slash = inside.find('/');
  if (slash == std::string_view::npos) return std::string_view::npos;
  bool figures = isWholeNumber(inside.substr(0, slash)) && isWholeNumber(inside.substr(slash + 1));
  return figures ? open : std::string_view::npos;
}

// One piece of a line in an isolate of its own, so that a right-to-left phrase or name is laid out within itself and
// the pieces keep the order the plug-in sent them in. The blanks around the piece stay outside: inside, a space
// would move to the far side of a right-to-left piece.
void appendPiece(std::string& html, std::string_view text, std::string_view openingTag) {
  std::size_t from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) {
    html += htmlEscaped(text);
    return;
  }
  std::size_t to = text.find_last_not_of(kBlanks) + 1;
  html += htmlEscaped(text.substr(0, from));
  html += openingTag;
  html += htmlEscaped(text.substr(from, to - from));
  html += "</bdi>";
  html += htmlEscaped(text.substr(to));
}

// A run in a colour the game knows becomes one piece in that colour (a name, a percentage, a bar); any other run is
// plain text, as the game shows a word it does not know, in which the phrase and the figures after it are each a
// piece. Line breaks stay in the text: the panel keeps them.
std::string messageHtml(const std::string& message) {
  std::string html = "<p class=\"message\">";
  for (const ChatRun& run : chatRuns(message)) {
    const ChatColour* colour = run.styled ? chatColour(run.colour) : nullptr;
    if (colour != nullptr) {
      appendPiece(html, run.text, "<bdi class=\"" + std::string(colour->word) + "\">");
      continue;
    }
    std::string_view text = run.text;
    std::size_t figures = figuresStart(text);
    appendPiece(html, text.substr(0, figures), "<bdi>");
    if (figures != std::string_view::npos) appendPiece(html, text.substr(figures), "<bdi>");
  }
  return html + "</p>\n";
}

std::string chatHtml(const std::vector<ChatPageFrame>& frames) {
  std::string html = "<section class=\"chat\" aria-label=\"Game chat\">\n";
  if (frames.empty()) html += "<p class=\"empty\">The plug-in printed nothing.</p>\n";
  for (const ChatPageFrame& frame : frames) {
    html += "<div class=\"frame\"><div class=\"frame-number\">frame " + std::to_string(frame.frame) +
            "</div><div class=\"messages\">\n";
    for (const std::string& message : frame.messages) html += messageHtml(message);
    html += "</div></div>\n";
  }
  return html + "</section>\n";
}

std::string findingsHtml(const std::vector<std::string>& lines, const std::string& heading) {
  if (lines.empty()) return "";
  std::string name = htmlEscaped(heading);
  std::string html = "<section class=\"findings\" aria-label=\"" + name + "\">\n<h2>" + name + "</h2>\n";
  for (const std::string& line : lines) html += "<p>" + htmlEscaped(line) + "</p>\n";
  return html + "</section>\n";
}

std::string logHtml(const std::vector<std::string>& lines) {
  std::string html = "<section class=\"log\" aria-label=\"Loader log\">\n<h2>Loader log</h2>\n";
  for (const std::string& line : lines) html += "<p>" + htmlEscaped(line) + "</p>\n";
  return html + "</section>\n";
}

}  // namespace

std::string chatPageHtml(const ChatPage& page) {
  std::string title = htmlEscaped("Quarrywatch chat: " + page.title);
  std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + title + "</title>\n<style>\n";
  html += kStyleSheet;
  html += colourRules();
  html += "</style>\n</head>\n<body>\n<main>\n<h1>" + title + "</h1>\n";
  html += findingsHtml(page.findings, page.findingsHeading);
  html += chatHtml(page.frames);
  html += logHtml(page.logLines);
  return html + "</main>\n</body>\n</html>\n";
}

}  // namespace qwtool
