// The position index: where values and member names stand, in lines and character columns.
#include "json/json_positions.h"

#include <gtest/gtest.h>

#include <string>

namespace qwtool {
namespace {

struct Spot {
  const char* pointer;
  TextPosition value;
  TextPosition name;
};

TEST(JsonPositions, FindsEachValueAndMemberNameByPointer) {
  const std::string text =
      "\xEF\xBB\xBF{\"a\": [1, {\"b/c\": true}],\n"
      "  \"龙~\": \"x\\\"y\", \"d\":\n"
      "    {\"\\u00e9\": null}}";
  JsonPositions positions(text);
  const Spot spots[] = {
      {"", {1, 1}, {1, 1}},       {"/a", {1, 7}, {1, 2}},          {"/a/0", {1, 8}, {1, 8}},
      {"/a/1", {1, 11}, {1, 11}}, {"/a/1/b~1c", {1, 19}, {1, 12}}, {"/龙~0", {2, 9}, {2, 3}},
      {"/d", {3, 5}, {2, 17}},    {"/d/é", {3, 16}, {3, 6}},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.pointer);
    ASSERT_TRUE(positions.valueOffset(spot.pointer).has_value());
    EXPECT_EQ(textPosition(text, *positions.valueOffset(spot.pointer)), spot.value);
    EXPECT_EQ(textPosition(text, *positions.nameOffset(spot.pointer)), spot.name);
  }
  EXPECT_FALSE(positions.valueOffset("/a/2").has_value());
  EXPECT_FALSE(positions.trailingTextOffset().has_value());
  EXPECT_TRUE(positions.repeatedMembers().empty());
}

TEST(JsonPositions, KeepsTheLaterOfARepeatedMemberAndSeesTextAfterTheValue) {
  const std::string text = "{\"x\": 1, \"x\": 2} \n junk";
  JsonPositions positions(text);
  EXPECT_EQ(positions.repeatedMembers(), std::vector<std::string>{"/x"});
  EXPECT_EQ(positions.valueOffset("/x"), 14u);
  EXPECT_EQ(positions.earlierNameOffset("/x"), 1u);
  EXPECT_EQ(positions.nameOffset("/x"), 9u);
  EXPECT_EQ(positions.trailingTextOffset(), 19u);
  // The closing brace, where a member not given would go.
  EXPECT_EQ(positions.endOffset(), 15u);
  EXPECT_FALSE(positions.earlierNameOffset("/y").has_value());
}

TEST(JsonPositions, StopsQuietlyOnTextThatIsNotJson) {
  for (const char* text : {"", "{", "{\"a\"", "[1,", "\"open", "{\"a\":}", "{\"a\" 1}", "[[[[[[["}) {
    JsonPositions positions(text);
    EXPECT_FALSE(positions.valueOffset("/a/0").has_value()) << text;
    EXPECT_FALSE(positions.endOffset().has_value()) << text;
  }
}

TEST(JsonPositions, PointersEscapeTildeAndSlash) {
  EXPECT_EQ(childPointer("/a", "x/~y"), "/a/x~1~0y");
  EXPECT_EQ(childPointer("", 3u), "/3");
}

}  // namespace
}  // namespace qwtool
