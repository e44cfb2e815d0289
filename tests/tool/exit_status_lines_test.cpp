// The read-mes and the .cmd files list each command's exit statuses exactly as the table does: every "Exit status:"
// in them is followed, whole, by one command's sentence, and each lists the commands it is written to list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_statuses.h"

namespace qwtest {
namespace {

using qwtool::Command;

// The file's text as one line: each line without a leading "rem " (a .cmd comment), white space folded to a blank.
std::string foldedText(const std::string& relativePath) {
  std::ifstream file(std::string(QW_PROJECT_DIR) + "/" + relativePath, std::ios::binary);
  std::string folded;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("rem ", 0) == 0) line.erase(0, 4);
    for (char c : line) {
      bool blank = c == ' ' || c == '\t' || c == '\r';
      if (blank && (folded.empty() || folded.back() == ' ')) continue;
      folded += blank ? ' ' : c;
    }
    if (!folded.empty() && folded.back() != ' ') folded += ' ';
  }
  return folded;
}

struct ListingFile {
  std::string path;
  std::vector<Command> commands;  // in the order the file lists them
};

TEST(ExitStatusLines, ReadMesAndCmdFilesListTheTablesStatusesWhole) {
  const ListingFile files[] = {
      {"README.md", {Command::Doctor, Command::Check, Command::Doctor, Command::Run}},
      {"tool/README.txt", {Command::Check, Command::Run, Command::Doctor}},
      {"tool/check-game.cmd", {Command::Doctor}},
      {"tool/preview-language.cmd", {Command::Check}},
  };
  for (const ListingFile& file : files) {
    std::string text = foldedText(file.path);
    ASSERT_FALSE(text.empty()) << file.path << " cannot be read";
    std::vector<Command> listed;
    for (std::size_t at = text.find("Exit status:"); at != std::string::npos; at = text.find("Exit status:", at + 1)) {
      bool matched = false;
      for (Command command : {Command::Run, Command::Check, Command::Doctor}) {
        if (text.compare(at, qwtool::exitStatusSentence(command).size(), qwtool::exitStatusSentence(command)) == 0) {
          listed.push_back(command);
          matched = true;
        }
      }
      EXPECT_TRUE(matched) << file.path << " lists other statuses: " << text.substr(at, 300);
    }
    EXPECT_EQ(listed, file.commands) << file.path;
  }
}

}  // namespace
}  // namespace qwtest
