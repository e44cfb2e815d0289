// The chat page: frames and messages in order, colour runs as coloured spans, line breaks kept, every text escaped,
// nothing loaded from elsewhere.
#include "chat/chat_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_colours.h"

namespace qwtool {
namespace {

std::size_t positionOf(const std::string& page, const std::string& part) {
  std::size_t at = page.find(part);
  EXPECT_NE(at, std::string::npos) << "missing: " << part;
  return at;
}

TEST(ChatPage, FramesAndMessagesStandInOrderWithTheirColours) {
  ChatPage page{"hunt.json",
                {"Load() returned true"},
                {{0, {"New: <STYL MOJI_ORANGE_DEFAULT>Alpha< / STYL > ", "second"}},
                 {7, {" <STYL MOJI_RED_DEFAULT>9.99%< / STYL >  <STYL MOJI_RED_DEFAULT>\n▇▇< / STYL > "}}}};
  std::string html = chatPageHtml(page);
  std::size_t frame0 = positionOf(html, "<div class=\"frame-number\">frame 0</div>");
  std::size_t first = positionOf(html, "<p class=\"message\">New: <span class=\"ORANGE\">Alpha</span> </p>");
  std::size_t second = positionOf(html, "<p class=\"message\">second</p>");
  std::size_t frame7 = positionOf(html, "<div class=\"frame-number\">frame 7</div>");
  // The bar keeps its line break, which the panel shows as a new line.
  std::size_t bar = positionOf(html,
                               "<p class=\"message\"> <span class=\"RED\">9.99%</span>  <span class=\"RED\">\n▇▇"
                               "</span> </p>");
  std::size_t log = positionOf(html, "<p>Load() returned true</p>");
  EXPECT_LT(frame0, first);
  EXPECT_LT(first, second);
  EXPECT_LT(second, frame7);
  EXPECT_LT(frame7, bar);
  EXPECT_LT(bar, log);
  EXPECT_NE(html.find("<title>Quarrywatch chat: hunt.json</title>"), std::string::npos);
}

TEST(ChatPage, EachColourWordHasTheColourOfTheTable) {
  std::string html = chatPageHtml({"t", {}, {}});
  ASSERT_EQ(chatColours().size(), 6u);
  for (const ChatColour& colour : chatColours()) {
    std::string rule = "." + std::string(colour.word) + " { color: " + std::string(colour.css) + "; }";
    EXPECT_NE(html.find(rule), std::string::npos) << rule;
  }
}

struct MarkupCase {
  const char* what;
  std::string message;
  std::string shown;  // the message's paragraph
};

TEST(ChatPage, RunsAreReadAsTheGameReadsThem) {
  const MarkupCase cases[] = {
      {"compact closing tag of the command replies", "Mod <STYL MOJI_GREEN_DEFAULT>on</STYL>",
       "Mod <span class=\"GREEN\">on</span>"},
      {"a word the game does not know stays uncoloured", "<STYL MOJI_PINK_DEFAULT>x</STYL>y", "xy"},
      {"lower case is not a colour word", "<STYL MOJI_green_DEFAULT>x</STYL>", "x"},
      {"unclosed run lasts to the end", "a<STYL MOJI_BLUE_DEFAULT>b", "a<span class=\"BLUE\">b</span>"},
      {"an opening tag without its end is text", "a<STYL MOJI_RED b", "a&lt;STYL MOJI_RED b"},
  };
  for (const MarkupCase& c : cases) {
    std::string html = chatPageHtml({"t", {}, {{1, {c.message}}}});
    EXPECT_NE(html.find("<p class=\"message\">" + c.shown + "</p>"), std::string::npos) << c.what << "\n" << html;
  }
}

TEST(ChatPage, TextThatLooksLikeMarkupIsShownAsWritten) {
  ChatPage page{"<i>hunt</i> & \"more\".json",
                {"[loader] level 3: Quarrywatch : Config file invalid: <bad> & 'worse'"},
                {{2, {"<b>Tom</b> & \"Jerry\" <STYL MOJI_ORANGE_DEFAULT><script>alert('x')</script>< / STYL > "}}}};
  std::string html = chatPageHtml(page);
  EXPECT_NE(html.find("<title>Quarrywatch chat: &lt;i&gt;hunt&lt;/i&gt; &amp; &quot;more&quot;.json</title>"),
            std::string::npos);
  EXPECT_NE(html.find("<p class=\"message\">&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot; <span class=\"ORANGE\">"
                      "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</span> </p>"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<p>[loader] level 3: Quarrywatch : Config file invalid: &lt;bad&gt; &amp; &#39;worse&#39;</p>"),
            std::string::npos);
  for (const char* markup : {"<b>", "<i>", "<script", "<bad>"}) EXPECT_EQ(html.find(markup), std::string::npos);
}

TEST(ChatPage, ThePageLoadsNothingFromElsewhere) {
  std::string html = chatPageHtml({"t", {"log"}, {{0, {"<STYL MOJI_GREEN_DEFAULT>x</STYL>"}}}});
  for (const char* reference : {"<script", "<link", "<img", "src=", "href=", "url(", "@import", "http"}) {
    EXPECT_EQ(html.find(reference), std::string::npos) << reference;
  }
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n"));
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST(ChatPage, AHuntWithoutChatSaysSo) {
  std::string html =
      chatPageHtml({"t", {"Load() returned false", "[loader] level 3: Quarrywatch : Wrong version"}, {}});
  EXPECT_NE(html.find("<p class=\"empty\">The plug-in printed nothing.</p>"), std::string::npos);
  EXPECT_NE(html.find("<p>[loader] level 3: Quarrywatch : Wrong version</p>"), std::string::npos);
  EXPECT_EQ(html.find("class=\"frame\""), std::string::npos);
}

}  // namespace
}  // namespace qwtool
