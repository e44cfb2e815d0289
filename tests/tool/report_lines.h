// What the tool tests compare: the tool's output cut into lines, and expected lines whose stand-ins (FILE, CONFIG...)
// become the paths of the files a test lays.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace qwtest {

// The lines of text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// line with every token in it replaced by path.
inline std::string withPath(std::string line, const std::string& token, const std::string& path) {
  for (std::size_t at = line.find(token); at != std::string::npos; at = line.find(token, at + path.size())) {
    line.replace(at, token.size(), path);
  }
  return line;
}

}  // namespace qwtest
