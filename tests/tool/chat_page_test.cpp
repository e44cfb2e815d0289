// The chat page: frames and messages in order, colour runs as coloured spans, line breaks kept, every text escaped,
// nothing loaded from elsewhere.
#include "chat/chat_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_colours.h"

namespace qwtool {
namespace {

// Finds a fragment and fails the test when it is missing; it still returns npos, so the ordering
// checks that follow compare against npos.
std::size_t positionOf(const std::string& page, const std::string& part) {
  std::size_t at = page.find(part);
  EXPECT_NE(at, std::string::npos) << "missing: " << part;
  return at;
}

// The page is built from a title, the log lines, then frames, each with its number and messages.
// Plain text is split at blanks into bdi pieces and the blanks stay outside them: "New: " becomes
// the piece "New:" followed by the blank before the orange run.
TEST(ChatPage, FramesAndMessagesStandInOrderWithTheirColours) {
  ChatPage page{"hunt.json",
                {"Load() returned true"},
                {{0, {"New: <STYL MOJI_ORANGE_DEFAULT>Alpha< / STYL > ", "second"}},
                 {7, {" <STYL MOJI_RED_DEFAULT>9.99%< / STYL >  <STYL MOJI_RED_DEFAULT>\n▇▇< / STYL > "}}}};
  std::string html = chatPageHtml(page);
  std::size_t frame0 = positionOf(html, "<div class=\"frame-number\">frame 0</div>");
  std::size_t first = positionOf(html, "<p class=\"message\"><bdi>New:</bdi> <bdi class=\"ORANGE\">Alpha</bdi> </p>");
  std::size_t second = positionOf(html, "<p class=\"message\"><bdi>second</bdi></p>");
  std::size_t frame7 = positionOf(html, "<div class=\"frame-number\">frame 7</div>");
  // The bar keeps its line break, which the panel shows as a new line.
  std::size_t bar =
      positionOf(html, "<p class=\"message\"> <bdi class=\"RED\">9.99%</bdi>  \n<bdi class=\"RED\">▇▇</bdi> </p>");
  // The log is found after the last message, so it stands below every frame.
  std::size_t log = positionOf(html, "<p>Load() returned true</p>");
  EXPECT_LT(frame0, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, frame7);
  EXPECT_LT(frame7, bar);
  EXPECT_LT(bar, log);
  EXPECT_NE(html.find("<title>Quarrywatch chat: hunt.json</title>"), std::string::npos);
}

// The size assertion stops the loop from passing on an empty table; each entry must appear as a
// class rule made of its word and its css colour.
TEST(ChatPage, EachColourWordHasTheColourOfTheTable) {
  std::string html = chatPageHtml({"t", {}, {}});
  ASSERT_EQ(chatColours().size(), 6u);
  for (const ChatColour& colour : chatColours()) {
    std::string rule = "." + std::string(colour.word) + " { color: " + std::string(colour.css) + "; }";
    EXPECT_NE(html.find(rule), std::string::npos) << rule;
  }
}

// shown is matched together with its enclosing paragraph tags, so it must be the paragraph's whole
// content.
struct MarkupCase {
  const char* what;
  std::string message;
  std::string shown;  // the message's paragraph
};

// Only the upper-case words of the table get a class, so PINK and green come out plain. A run
// without a closing tag keeps its colour to the end. An opening tag without its '>' stays as
// escaped text. An empty run leaves only the blank after its closing tag.
TEST(ChatPage, RunsAreReadAsTheGameReadsThem) {
  const MarkupCase cases[] = {
      {"compact closing tag of the command replies", "Mod <STYL MOJI_GREEN_DEFAULT>on</STYL>",
       "<bdi>Mod</bdi> <bdi class=\"GREEN\">on</bdi>"},
      {"a word the game does not know stays uncoloured", "<STYL MOJI_PINK_DEFAULT>x</STYL>y",
       "<bdi>x</bdi><bdi>y</bdi>"},
      {"lower case is not a colour word", "<STYL MOJI_green_DEFAULT>x</STYL>", "<bdi>x</bdi>"},
      {"unclosed run lasts to the end", "a<STYL MOJI_BLUE_DEFAULT>b", "<bdi>a</bdi><bdi class=\"BLUE\">b</bdi>"},
      {"an opening tag without its end is text", "a<STYL MOJI_RED b", "<bdi>a&lt;STYL MOJI_RED b</bdi>"},
      {"an empty run shows nothing", "<STYL MOJI_RED_DEFAULT>< / STYL > x", " <bdi>x</bdi>"},
  };
  for (const MarkupCase& c : cases) {
    // Each message stands alone in frame 1 with no log, so the paragraph found belongs to that
    // message.
    std::string html = chatPageHtml({"t", {}, {{1, {c.message}}}});
    EXPECT_NE(html.find("<p class=\"message\">" + c.shown + "</p>"), std::string::npos) << c.what << "\n" << html;
  }
}

// Each piece of a line in an isolate of its own, the blanks between them outside: a right-to-left phrase is laid out
// within itself, and the line keeps the plug-in's order, name, phrase, figures, whatever the scripts.
TEST(ChatPage, EachPieceOfALineStandsWholeInThePlugInsOrder) {
  // The figures piece is a bracket of two whole numbers around a slash, with a minus allowed as in
  // (-4/30), and only at the message's end. "x (2/10) y" keeps the bracket inside the phrase, and
  // of "(1/2)(3/4)" only the last bracket splits off. Figures glued to a phrase still become a
  // piece of their own, with no blank between the two. Blanks and a line break with nothing else
  // make no bdi.
  const MarkupCase cases[] = {
      {"new monster: the phrase, then the name", "وحش جديد: <STYL MOJI_ORANGE_DEFAULT>Cinderhorn< / STYL > ",
       "<bdi>وحش جديد:</bdi> <bdi class=\"ORANGE\">Cinderhorn</bdi> "},
      {"health: name, phrase, percentage, bar",
       " <STYL MOJI_ORANGE_DEFAULT>Cinderhorn< / STYL > الصحة <STYL MOJI_GREEN_DEFAULT>87.5%< / STYL >  "
       "<STYL MOJI_GREEN_DEFAULT>\n▇▇▇▇< / STYL > ",
       " <bdi class=\"ORANGE\">Cinderhorn</bdi> <bdi>الصحة</bdi> <bdi class=\"GREEN\">87.5%</bdi>  \n"
       "<bdi class=\"GREEN\">▇▇▇▇</bdi> "},
      {"status: name, phrase, figures glued to it", " <STYL MOJI_ORANGE_DEFAULT>דרקון< / STYL > מסוחרר(2/10)",
       " <bdi class=\"ORANGE\">דרקון</bdi> <bdi>מסוחרר</bdi><bdi>(2/10)</bdi>"},
      {"status: a phrase ending with a space", " <STYL MOJI_BLUE_DEFAULT>Mirefang< / STYL > نائم (-4/30)",
       " <bdi class=\"BLUE\">Mirefang</bdi> <bdi>نائم</bdi> <bdi>(-4/30)</bdi>"},
      {"a phrase of several words is one piece", " <STYL MOJI_GREEN_DEFAULT>A< / STYL > في فخ الحفرة (2/8)",
       " <bdi class=\"GREEN\">A</bdi> <bdi>في فخ الحفرة</bdi> <bdi>(2/8)</bdi>"},
      {"only the bracket at the end holds figures", "x (2/10) y", "<bdi>x (2/10) y</bdi>"},
      {"figures are whole numbers on both sides", "x (2/a)", "<bdi>x (2/a)</bdi>"},
      {"a slash is needed", "x (210)", "<bdi>x (210)</bdi>"},
      {"an empty side is no figure", "x (/10)", "<bdi>x (/10)</bdi>"},
      {"a bracket alone is no figure", "(2/10", "<bdi>(2/10</bdi>"},
      {"the last bracket is the figures", "x(1/2)(3/4)", "<bdi>x(1/2)</bdi><bdi>(3/4)</bdi>"},
      {"figures without a phrase", " <STYL MOJI_RED_DEFAULT>N< / STYL > (5/6)",
       " <bdi class=\"RED\">N</bdi> <bdi>(5/6)</bdi>"},
      {"blanks alone are no piece", " \n ", " \n "},
  };
  for (const MarkupCase& c : cases) {
    std::string html = chatPageHtml({"t", {}, {{1, {c.message}}}});
    EXPECT_NE(html.find("<p class=\"message\">" + c.shown + "</p>"), std::string::npos) << c.what << "\n" << html;
  }
}

// The title, the messages and the log are all escaped, with & < > " ' becoming &amp; &lt; &gt;
// &quot; &#39;, inside coloured runs as well. The last loop checks that no raw tag is left
// anywhere in the page.
TEST(ChatPage, TextThatLooksLikeMarkupIsShownAsWritten) {
  ChatPage page{"<i>hunt</i> & \"more\".json",
                {"[loader] level 3: Quarrywatch : Config file invalid: <bad> & 'worse'"},
                {{2, {"<b>Tom</b> & \"Jerry\" <STYL MOJI_ORANGE_DEFAULT><script>alert('x')</script>< / STYL > "}}}};
  std::string html = chatPageHtml(page);
  EXPECT_NE(html.find("<title>Quarrywatch chat: &lt;i&gt;hunt&lt;/i&gt; &amp; &quot;more&quot;.json</title>"),
            std::string::npos);
  EXPECT_NE(html.find("<p class=\"message\"><bdi>&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot;</bdi> "
                      "<bdi class=\"ORANGE\">&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</bdi> </p>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<p>[loader] level 3: Quarrywatch : Config file invalid: &lt;bad&gt; &amp; &#39;worse&#39;</p>"),
            std::string::npos);
  for (const char* markup : {"<b>", "<i>", "<script", "<bad>"}) EXPECT_EQ(html.find(markup), std::string::npos);
}

// Searches the whole page for anything that would fetch a resource: a script, a stylesheet, an
// image, a src or href attribute, a CSS url or import, or any http. The page must also open with
// the doctype and declare utf-8.
TEST(ChatPage, ThePageLoadsNothingFromElsewhere) {
  std::string html = chatPageHtml({"t", {"log"}, {{0, {"<STYL MOJI_GREEN_DEFAULT>x</STYL>"}}}});
  for (const char* reference : {"<script", "<link", "<img", "src=", "href=", "url(", "@import", "http"}) {
    EXPECT_EQ(html.find(reference), std::string::npos) << reference;
  }
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

// With no frames the page shows the empty notice and no frame divs, and the log still appears, so
// a Load that returned false can be seen.
TEST(ChatPage, AHuntWithoutChatSaysSo) {
  std::string html =
      chatPageHtml({"t", {"Load() returned false", "[loader] level 3: Quarrywatch : Wrong version"}, {}});
  EXPECT_NE(html.find("<p class=\"empty\">The plug-in printed nothing.</p>"), std::string::npos);
  EXPECT_NE(html.find("<p>[loader] level 3: Quarrywatch : Wrong version</p>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"frame\""), std::string::npos);
}

}  // namespace
}  // namespace qwtool
