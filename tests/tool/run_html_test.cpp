// `quarrywatch-sim run --html` end to end: the page of a hunt whose names and phrases hold HTML's special characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chat/html_escape.h"
#include "check_findings.h"
#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

// Two monsters announced on frame 0, a health line for the first on frame 1.
constexpr std::string_view kHunt = R"({
  "monsters": {
    "claw": { "path": "enemy\\em\\em001_00", "maxHealth": 10000, "position": [1, 2, 3] },
    "hare": { "path": "enemy\\em\\em002_00", "maxHealth": 500, "position": [4, 5, 6] }
  },
  "timeline": { "0": [{ "spawn": "claw" }, { "spawn": "hare" }], "1": { "set": "claw", "health": 4321 } }
})";

constexpr std::string_view kNames =
    R"({"MonsterName":[{"Id":"em001_00","Name":"<i>Claw</i> & \"Fang\""},{"Id":"em002_00","Name":"O'Hare <b>"}]})";

constexpr std::string_view kPhrases = R"({"MonsterCreated":"<b>New</b> & \"seen\":","MonsterDeath":"a",
  "MonsterHealth":"<script>alert(1)</script>","MonsterDizziness":"c","MonsterDizzinessReset":"d",
  "MonsterParalysis":"e","MonsterParalysisReset":"f","MonsterSleep":"g","MonsterSleepReset":"h",
  "MonsterTasiStrapReset":"i","MonsterStasiStrapReset":"j"})";

class HtmlHunt : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.writeConfig(kNames);
    folder.writeLanguage(kPhrases);
    writeFile(scenario(), kHunt);
  }
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  std::filesystem::path page() const { return folder.root() / "chat.html"; }
  ToolResult run(std::vector<std::string> options) {
    std::vector<std::string> arguments{"run", pathText(scenario()), "--plugins", pathText(folder.pluginsDir())};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runTool(arguments);
  }

  GameFolder folder;
};

TEST_F(HtmlHunt, NamesAndPhrasesShowAsWrittenAndNeverBecomeMarkup) {
  ToolResult result = run({"--html", pathText(page())});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string html = readAll(page());
  const std::string claw = "<span class=\"ORANGE\">&lt;i&gt;Claw&lt;/i&gt; &amp; &quot;Fang&quot;</span>";
  const std::string expected[] = {
      "<div class=\"frame-number\">frame 0</div><div class=\"messages\">\n"
      "<p class=\"message\">&lt;b&gt;New&lt;/b&gt; &amp; &quot;seen&quot;: " +
          claw +
          " </p>\n"
          "<p class=\"message\">&lt;b&gt;New&lt;/b&gt; &amp; &quot;seen&quot;: <span class=\"ORANGE\">O&#39;Hare "
          "&lt;b&gt;</span> </p>\n",
      "<div class=\"frame-number\">frame 1</div><div class=\"messages\">\n"
      "<p class=\"message\"> " +
          claw +
          " &lt;script&gt;alert(1)&lt;/script&gt; <span class=\"YELLOW\">43.2%</span>  <span class=\"YELLOW\">\n"
          "▇▇▇▇▇▇▇▇</span> </p>\n",
      "<p>Load() returned true</p>",
  };
  for (const std::string& part : expected) EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
  for (const char* markup : {"<i>", "<b>", "<script"}) EXPECT_EQ(html.find(markup), std::string::npos) << markup;
}

TEST_F(HtmlHunt, ThePageLeavesTheTerminalOutputAsItWas) {
  ToolResult plain = run({"--raw"});
  ToolResult withPage = run({"--raw", "--html", pathText(page())});
  EXPECT_EQ(withPage.status, 0) << withPage.err;
  EXPECT_EQ(withPage.out, plain.out);
  EXPECT_TRUE(std::filesystem::exists(page()));
}

TEST_F(HtmlHunt, ARefusingPlugInGetsAPageWithTheLoadersLog) {
  writeFile(scenario(), R"({"gameVersion": "410015"})");
  ToolResult result = run({"--html", pathText(page())});
  EXPECT_EQ(result.status, 3) << result.err;
  std::string html = readAll(page());
  EXPECT_NE(html.find("<p class=\"empty\">The plug-in printed nothing.</p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<p>Load() returned false</p>\n<p>[loader] level 3: Quarrywatch : Wrong version</p>"),
            std::string::npos)
      << html;
}

// The findings section as the page must hold it: the heading, then each line check prints, escaped.
std::string findingsSection(const std::string& heading, const std::string& lines) {
  std::string html = "<section class=\"findings\" aria-label=\"" + heading + "\">\n<h2>" + heading + "</h2>\n";
  std::istringstream each(lines);
  for (std::string line; std::getline(each, line);) html += "<p>" + qwtool::htmlEscaped(line) + "</p>\n";
  return html + "</section>\n";
}

TEST_F(HtmlHunt, ALanguagePreviewShowsWhatCheckFindsAboveTheChat) {
  std::filesystem::path file = folder.root() / "Tom&Jerry.json";
  writeFile(file, "{\"MonsterCreated\": \"New:\", \"MonsterHealth\": 5}");
  // The bundled names, this language file.
  ToolResult result = runTool({"run", pathText(scenario()), "--language", pathText(file), "--html", pathText(page())});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string html = readAll(page());
  std::string lines =
      checkFindings({"check", pathText(folder.pluginsDir()), "--language", pathText(file)}, {pathText(file)});
  EXPECT_NE(lines.find("Tom&Jerry.json"), std::string::npos) << lines;
  EXPECT_EQ(result.out.find(lines + "Load() returned true\n"), 0u) << result.out;
  std::size_t findings = html.find(findingsSection("Language file", lines));
  EXPECT_NE(findings, std::string::npos) << html;
  EXPECT_LT(findings, html.find("<section class=\"chat\"")) << html;
  EXPECT_NE(html.find("Tom&amp;Jerry.json:1:46: warning: &quot;MonsterDeath&quot; is missing; it and the phrases after "
                      "it keep their built-in texts</p>"),
            std::string::npos)
      << html;
  // Without --plugins or --language the bundled files are used, chosen by no one: no such section.
  runTool({"run", pathText(scenario()), "--html", pathText(page())});
  EXPECT_EQ(readAll(page()).find("class=\"findings\""), std::string::npos);
}

TEST_F(HtmlHunt, APlugInFolderShowsWhatCheckFindsInItsFilesAboveTheChat) {
  // An Id given twice: the later name is never shown.
  folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Claw"},{"Id":"em001_00","Name":"Fang"}]})");
  ToolResult result = run({"--html", pathText(page())});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string lines = checkFindings({"check", pathText(folder.pluginsDir())}, {pathText(folder.pluginsDir())});
  EXPECT_EQ(result.out.find(lines + "Load() returned true\n"), 0u) << result.out;
  EXPECT_NE(lines.find("Quarrywatch.json:1:"), std::string::npos) << lines;
  std::string html = readAll(page());
  std::size_t findings = html.find(findingsSection("Plug-in files", lines));
  EXPECT_NE(findings, std::string::npos) << html;
  EXPECT_LT(findings, html.find("<section class=\"chat\"")) << html;
}

TEST_F(HtmlHunt, APageThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  std::filesystem::path unwritable = folder.root() / "no-such-folder" / "chat.html";
  ToolResult result = run({"--html", pathText(unwritable)});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quarrywatch-sim: cannot write " + pathText(unwritable) + "\n");
}

}  // namespace
}  // namespace qwtest
