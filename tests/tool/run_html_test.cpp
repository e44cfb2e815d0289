// `quarrywatch-sim run --html` end to end: the page of a hunt whose names and phrases hold HTML's special characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chat/html_escape.h"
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

// Names that hold <, >, &, " and ', so each of the five escapes shows up on the page; their Ids
// match the last part of the paths of "claw" and "hare" in kHunt.
constexpr std::string_view kNames =
    R"({"MonsterName":[{"Id":"em001_00","Name":"<i>Claw</i> & \"Fang\""},{"Id":"em002_00","Name":"O'Hare <b>"}]})";

// All eleven phrases are given, so the language file is taken whole. Only MonsterCreated and
// MonsterHealth hold markup, and they are the two phrases this hunt's chat prints; the rest only
// fill the set.
constexpr std::string_view kPhrases = R"({"MonsterCreated":"<b>New</b> & \"seen\":","MonsterDeath":"a",
  "MonsterHealth":"<script>alert(1)</script>","MonsterDizziness":"c","MonsterDizzinessReset":"d",
  "MonsterParalysis":"e","MonsterParalysisReset":"f","MonsterSleep":"g","MonsterSleepReset":"h",
  "MonsterTasiStrapReset":"i","MonsterStasiStrapReset":"j"})";

// Each test gets its own GameFolder holding the names, the phrases and the hunt. A test may
// overwrite any of these files before it calls run, because nothing is read until the tool starts.
class HtmlHunt : public ::testing::Test {
 protected:
  // The config and the language file go into the folder's plug-in folder, which run passes with
  // --plugins; without that flag the tool would use its bundled files instead.
  void SetUp() override {
    folder.writeConfig(kNames);
    folder.writeLanguage(kPhrases);
    writeFile(scenario(), kHunt);
  }
  // The scenario and the page both sit at the folder's root, outside the plug-in folder, so the
  // page never lands among the plug-in's files.
  std::filesystem::path scenario() const { return folder.root() / "hunt.json"; }
  std::filesystem::path page() const { return folder.root() / "chat.html"; }
  // The fixed arguments come first and a test's options are appended after them, so a test passes
  // only flags such as --html or --raw.
  ToolResult run(std::vector<std::string> options) {
    std::vector<std::string> arguments{"run", pathText(scenario()), "--plugins", pathText(folder.pluginsDir())};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return runTool(arguments);
  }

  // Created anew for every test and shared by all of the fixture's helpers.
  GameFolder folder;
};

// One whole element of the page, from `begin` to the first `end` after it, both included; "" when it is missing.
std::string elementOf(const std::string& html, const std::string& begin, const std::string& end) {
  // Without a match on `begin` the result is empty, so a comparison against the expected text
  // fails visibly rather than comparing part of the page.
  std::size_t from = html.find(begin);
  if (from == std::string::npos) return "";
  // The search for `end` starts at `from`, so an `end` that stands earlier in the page is never
  // taken. The length covers `end` itself: in "xx<a>yy</a>" with begin "<a>" at 2 and end "</a>"
  // at 7, the length is 7 + 4 - 2 = 9, which gives "<a>yy</a>".
  std::size_t to = html.find(end, from);
  return to == std::string::npos ? "" : html.substr(from, to + end.size() - from);
}

// The opening tag is matched without its closing '>' because each section carries an aria-label
// after its class. The end includes the line end, so a section compares together with its newline.
std::string sectionOf(const std::string& html, const std::string& name) {
  return elementOf(html, "<section class=\"" + name + "\"", "</section>\n");
}

// The escaped name and phrase are built once because both messages of frame 0 reuse the phrase,
// and the health line reuses the name. The apostrophe becomes &#39;. The health 4321 of 10000
// shows as 43.2% in YELLOW, and the health line begins with a space.
TEST_F(HtmlHunt, NamesAndPhrasesShowAsWrittenAndNeverBecomeMarkup) {
  ToolResult result = run({"--html", pathText(page())});
  ASSERT_EQ(result.status, 0) << result.err;
  std::string html = readAll(page());
  const std::string claw = "<bdi class=\"ORANGE\">&lt;i&gt;Claw&lt;/i&gt; &amp; &quot;Fang&quot;</bdi>";
  const std::string newMonster = "<bdi>&lt;b&gt;New&lt;/b&gt; &amp; &quot;seen&quot;:</bdi>";
  EXPECT_EQ(sectionOf(html, "chat"),
            "<section class=\"chat\" aria-label=\"Game chat\">\n"
            "<div class=\"frame\"><div class=\"frame-number\">frame 0</div><div class=\"messages\">\n"
            "<p class=\"message\">" +
                newMonster + " " + claw +
                " </p>\n"
                "<p class=\"message\">" +
                newMonster +
                " <bdi class=\"ORANGE\">O&#39;Hare &lt;b&gt;</bdi> </p>\n"
                "</div></div>\n"
                "<div class=\"frame\"><div class=\"frame-number\">frame 1</div><div class=\"messages\">\n"
                "<p class=\"message\"> " +
                claw +
                " <bdi>&lt;script&gt;alert(1)&lt;/script&gt;</bdi> <bdi class=\"YELLOW\">43.2%</bdi>  \n"
                "<bdi class=\"YELLOW\">▇▇▇▇▇▇▇▇</bdi> </p>\n"
                "</div></div>\n"
                "</section>\n");
  // A plug-in that loads gets a log with the Load() result only, since no loader message is
  // expected.
  EXPECT_EQ(sectionOf(html, "log"),
            "<section class=\"log\" aria-label=\"Loader log\">\n<h2>Loader log</h2>\n<p>Load() returned true</p>\n"
            "</section>\n");
  // This scans the whole page, not just the two sections, so the page's own markup must never use
  // these tags for the check to hold.
  for (const char* markup : {"<i>", "<b>", "<script"}) EXPECT_EQ(html.find(markup), std::string::npos) << markup;
}

// Phrases in Arabic, as a translator previews them: check's note on them above the chat, and each line's pieces (name,
// phrase, figures, bar) whole, each in an isolate of its own, in the order the plug-in sends them.
TEST_F(HtmlHunt, ARightToLeftPhraseStandsWholeInThePlugInsOrder) {
  // A plain name, so that only the phrases run right to left.
  folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Claw"}]})");
  folder.writeLanguage(R"({
"MonsterCreated": "وحش جديد:",
"MonsterDeath": "سقط",
"MonsterHealth": "الصحة",
"MonsterDizziness": "دوار ",
"MonsterDizzinessReset": "في دوار ",
"MonsterParalysis": "شلل ",
"MonsterParalysisReset": "مشلول ",
"MonsterSleep": "نوم ",
"MonsterSleepReset": "نائم ",
"MonsterTasiStrapReset": "في فخ الحفرة ",
"MonsterStasiStrapReset": "في فخ الصدمة "
})");
  // On frame 1, two events for the same monster give one health line and two stun lines. The stun
  // build-up reads (45/150), and the timer's 2.5 of 10 reads (2/10).
  writeFile(scenario(), R"({
  "monsters": { "claw": { "path": "enemy\\em\\em001_00", "maxHealth": 10000, "position": [1, 2, 3] } },
  "timeline": {
    "0": { "spawn": "claw" },
    "1": [{ "set": "claw", "health": 4321 },
          { "set": "claw", "stun": { "buildup": 45, "buildupLimit": 150, "timer": 2.5, "timerLimit": 10 } }]
  }
})");
  ToolResult result = run({"--html", pathText(page())});
  ASSERT_EQ(result.status, 0) << result.err;
  // The plug-in folder's path is escaped the way the page writes it, since the folder's name may
  // hold characters such as &.
  const std::string config = qwtool::htmlEscaped(pathText(folder.pluginsDir() / "Quarrywatch.json"));
  const std::string language = qwtool::htmlEscaped(pathText(folder.pluginsDir() / "QuarrywatchLanguage.json"));
  // The whole <main> is compared, so the order is fixed as title, findings, chat, log. The
  // findings section is titled "Plug-in files" because --plugins was given.
  EXPECT_EQ(elementOf(readAll(page()), "<main>", "</main>"),
            "<main>\n<h1>Quarrywatch chat: hunt.json</h1>\n"
            "<section class=\"findings\" aria-label=\"Plug-in files\">\n<h2>Plug-in files</h2>\n<p>" +
                config + ": 1 entry taken</p>\n<p>" + language + ": all eleven phrases taken from the file</p>\n<p>" +
                language +
                ":2:19: note: &quot;MonsterCreated&quot; is written right to left (and 10 more phrases): how the "
                "game&#39;s chat orders such a phrase beside the name and the figures is not known; the preview "
                "shows each line in the order the plug-in sends it</p>\n</section>\n"
                "<section class=\"chat\" aria-label=\"Game chat\">\n"
                "<div class=\"frame\"><div class=\"frame-number\">frame 0</div><div class=\"messages\">\n"
                "<p class=\"message\"><bdi>وحش جديد:</bdi> <bdi class=\"ORANGE\">Claw</bdi> </p>\n"
                "</div></div>\n"
                "<div class=\"frame\"><div class=\"frame-number\">frame 1</div><div class=\"messages\">\n"
                "<p class=\"message\"> <bdi class=\"ORANGE\">Claw</bdi> <bdi>الصحة</bdi> "
                "<bdi class=\"YELLOW\">43.2%</bdi>  \n<bdi class=\"YELLOW\">▇▇▇▇▇▇▇▇</bdi> </p>\n"
                "<p class=\"message\"> <bdi class=\"ORANGE\">Claw</bdi> <bdi>دوار</bdi> <bdi>(45/150)</bdi></p>\n"
                "<p class=\"message\"> <bdi class=\"ORANGE\">Claw</bdi> <bdi>في دوار</bdi> <bdi>(2/10)</bdi></p>\n"
                "</div></div>\n"
                "</section>\n"
                "<section class=\"log\" aria-label=\"Loader log\">\n<h2>Loader log</h2>\n<p>Load() returned true</p>\n"
                "</section>\n</main>");
}

// The same hunt runs twice, once with the page and once without. Standard output must match byte
// for byte, so writing the page adds nothing to the terminal.
TEST_F(HtmlHunt, ThePageLeavesTheTerminalOutputAsItWas) {
  ToolResult plain = run({"--raw"});
  ToolResult withPage = run({"--raw", "--html", pathText(page())});
  EXPECT_EQ(withPage.status, 0) << withPage.err;
  EXPECT_EQ(withPage.out, plain.out);
  EXPECT_TRUE(std::filesystem::exists(page()));
}

// A scenario that gives only a gameVersion makes the plug-in refuse, which the tool reports with
// status 3; the page is still written, with an empty chat and the loader's words in the log.
TEST_F(HtmlHunt, ARefusingPlugInGetsAPageWithTheLoadersLog) {
  writeFile(scenario(), R"({"gameVersion": "410015"})");
  ToolResult result = run({"--html", pathText(page())});
  EXPECT_EQ(result.status, 3) << result.err;
  std::string html = readAll(page());
  EXPECT_EQ(sectionOf(html, "chat"),
            "<section class=\"chat\" aria-label=\"Game chat\">\n<p class=\"empty\">The plug-in printed nothing.</p>\n"
            "</section>\n");
  EXPECT_EQ(sectionOf(html, "log"),
            "<section class=\"log\" aria-label=\"Loader log\">\n<h2>Loader log</h2>\n<p>Load() returned false</p>\n"
            "<p>[loader] level 3: Quarrywatch : Wrong version</p>\n</section>\n");
}

// What check finds in the files run was given, written out here rather than taken from check: in the terminal before
// Load's result, and on the page as the first section of its body. The files hold only a missing phrase or an unknown
// member, so the findings are short.
TEST_F(HtmlHunt, ALanguagePreviewShowsWhatCheckFindsAboveTheChat) {
  // The file lies outside any plug-in folder, and its name holds & so that the page title and the
  // findings must both escape it. It gives only MonsterCreated.
  std::filesystem::path file = folder.root() / "Tom&Jerry.json";
  writeFile(file, "{\"MonsterCreated\": \"New:\"}");
  // The bundled names, this language file.
  ToolResult result = runTool({"run", pathText(scenario()), "--language", pathText(file), "--html", pathText(page())});
  // The run still succeeds: a language file the plug-in rejects is reported and does not stop the
  // run.
  EXPECT_EQ(result.status, 0) << result.err;
  // In the terminal, the path is printed as it is, unescaped.
  const std::string name = pathText(file);
  // These are the nine phrases after MonsterDeath, given plain for the summary line and quoted for
  // the second warning.
  const std::string laterPhrases =
      "MonsterHealth, MonsterDizziness, MonsterDizzinessReset, MonsterParalysis, MonsterParalysisReset, MonsterSleep, "
      "MonsterSleepReset, MonsterTasiStrapReset, MonsterStasiStrapReset";
  const std::string quotedLaterPhrases =
      "\"MonsterHealth\", \"MonsterDizziness\", \"MonsterDizzinessReset\", \"MonsterParalysis\", "
      "\"MonsterParalysisReset\", \"MonsterSleep\", \"MonsterSleepReset\", \"MonsterTasiStrapReset\", "
      "\"MonsterStasiStrapReset\"";
  // The same words appear in the second finding and in the loader's log line, in both the terminal
  // and the page.
  const std::string missing = "\"MonsterDeath\" is missing; it and the phrases after it keep their built-in texts";
  // The terminal shows check's findings, then the Load() result, then the loader's log. The
  // position 1:26 is the closing brace of the one-line file, where the missing phrases would have
  // stood.
  EXPECT_EQ(result.out,
            name + ": 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, " + laterPhrases + "\n" +
                name + ":1:26: warning: " + missing + "\n" + name +
                ":1:26: warning: also missing, so they keep their built-in texts: " + quotedLaterPhrases +
                "\nLoad() returned true\n[loader] level 3: Quarrywatch : Language file invalid: " + missing + "\n");
  // This is built from the real path and not written out by hand, since the temporary folder's
  // name is unknown in advance.
  const std::string escapedName = qwtool::htmlEscaped(name);  // the folder's own name, whatever it holds
  const std::string escapedMissing =
      "&quot;MonsterDeath&quot; is missing; it and the phrases after it keep their built-in texts";
  // Each quote becomes &quot;. The search resumes at the '&' just written, and "&quot;" holds no
  // quote, so each quote in the original text is replaced exactly once.
  std::string escapedLater = quotedLaterPhrases;
  for (std::size_t at = escapedLater.find('"'); at != std::string::npos; at = escapedLater.find('"', at)) {
    escapedLater.replace(at, 1, "&quot;");
  }
  // With --language, the findings section is labelled "Language file", and the title adds the
  // language file's name, escaped.
  EXPECT_EQ(
      elementOf(readAll(page()), "<main>", "</main>"),
      "<main>\n<h1>Quarrywatch chat: hunt.json with Tom&amp;Jerry.json</h1>\n"
      "<section class=\"findings\" aria-label=\"Language file\">\n<h2>Language file</h2>\n<p>" +
          escapedName + ": 1 of your 11 phrases is used; 10 stay built-in (Chinese): MonsterDeath, " + laterPhrases +
          "</p>\n<p>" + escapedName + ":1:26: warning: " + escapedMissing + "</p>\n<p>" + escapedName +
          ":1:26: warning: also missing, so they keep their built-in texts: " + escapedLater +
          "</p>\n</section>\n"
          "<section class=\"chat\" aria-label=\"Game chat\">\n<p class=\"empty\">The plug-in printed nothing.</p>\n"
          "</section>\n"
          "<section class=\"log\" aria-label=\"Loader log\">\n<h2>Loader log</h2>\n<p>Load() returned true</p>\n"
          "<p>[loader] level 3: Quarrywatch : Language file invalid: " +
          escapedMissing + "</p>\n</section>\n</main>");
  // Without --plugins or --language the bundled files are used, chosen by no one: no such section.
  runTool({"run", pathText(scenario()), "--html", pathText(page())});
  // The second run reuses the same page path, so this reads the page that run overwrote.
  EXPECT_EQ(sectionOf(readAll(page()), "findings"), "");
}

// Here the findings come from a config that loads but holds a misspelt member next to the real
// one.
TEST_F(HtmlHunt, APlugInFolderShowsWhatCheckFindsInItsFilesAboveTheChat) {
  // A misspelt member beside the names, and no language file.
  folder.writeConfig(R"({"MonsterName":[{"Id":"em001_00","Name":"Claw"}],"MonsterNames":[]})");
  // Removing the language file makes check report it as not present, and the chat falls back to
  // the built-in phrases.
  std::filesystem::remove(folder.pluginsDir() / "QuarrywatchLanguage.json");
  ToolResult result = run({"--html", pathText(page())});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string config = pathText(folder.pluginsDir() / "Quarrywatch.json");
  const std::string language = pathText(folder.pluginsDir() / "QuarrywatchLanguage.json");
  // The position 1:50 is where the "MonsterNames" key starts. Without --raw, the chat prints each
  // frame under a "[frame N]" header, in the built-in phrases.
  EXPECT_EQ(result.out, config + ": 1 entry taken\n" + config +
                            ":1:50: warning: unknown member \"MonsterNames\" is never read; did you mean "
                            "\"MonsterName\"?\n" +
                            language +
                            ": not present; all eleven phrases keep their built-in texts\n"
                            "Load() returned true\n"
                            "[frame 0]\n  发现新的怪物出现: Claw \n"
                            "[frame 1]\n   Claw 当前血量为 43.2%  \n    ▇▇▇▇▇▇▇▇ \n");
  // The escaped text is kept apart from the raw config text, which the terminal expectation above
  // uses.
  const std::string escapedConfig = qwtool::htmlEscaped(config);
  // Only the part from <main> up to the chat is compared, since this test is about the findings
  // alone.
  EXPECT_EQ(elementOf(readAll(page()), "<main>", "<section class=\"chat\""),
            "<main>\n<h1>Quarrywatch chat: hunt.json</h1>\n"
            "<section class=\"findings\" aria-label=\"Plug-in files\">\n<h2>Plug-in files</h2>\n<p>" +
                escapedConfig + ": 1 entry taken</p>\n<p>" + escapedConfig +
                ":1:50: warning: unknown member &quot;MonsterNames&quot; is never read; did you mean "
                "&quot;MonsterName&quot;?</p>\n<p>" +
                qwtool::htmlEscaped(language) +
                ": not present; all eleven phrases keep their built-in texts</p>\n</section>\n"
                "<section class=\"chat\"");
}

// A page in a folder that does not exist cannot be opened, so the run fails with status 2 and
// prints nothing on standard output: the page is opened before the hunt plays.
TEST_F(HtmlHunt, APageThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  std::filesystem::path unwritable = folder.root() / "no-such-folder" / "chat.html";
  ToolResult result = run({"--html", pathText(unwritable)});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quarrywatch-sim: cannot write " + pathText(unwritable) + "\n");
}

#ifdef __linux__
// A page that opens but cannot be written to its end (a full disk, here /dev/full): the hunt has played, the page is
// lost, and the run says so with status 1.
TEST_F(HtmlHunt, APageThatCannotBeWrittenToItsEndIsNamedWithStatus1) {
  // /dev/full opens, but every write to it fails. The message is the same as when the page cannot
  // be opened, but the status is 1 because the hunt has already played.
  ToolResult result = run({"--raw", "--html", "/dev/full"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "quarrywatch-sim: cannot write /dev/full\n");
}
#endif

}  // namespace
}  // namespace qwtest
