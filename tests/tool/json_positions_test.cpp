// The position index: where values and member names stand, in lines and character columns.
#include "json/json_positions.h"

#include <gtest/gtest.h>

#include <string>

namespace qwtool {
namespace {

struct Spot {
  const char* pointer;
  TextPlace value;
  TextPlace name;
};

TEST(JsonPositions, FindsEachValueAndMemberNameByPointer) {
  const std::string text =
      "\xEF\xBB\xBF{\"a\": [1, {\"b/c\": true}],\n"
      "  \"龙~\": \"x\\\"y\", \"d\":\n"
      "    {\"\\u00e9\": null}}";
  JsonPositions positions(text);
  TextPlaces places(text);
  const Spot spots[] = {
      {"", {1, 1}, {1, 1}},       {"/a", {1, 7}, {1, 2}},          {"/a/0", {1, 8}, {1, 8}},
      {"/a/1", {1, 11}, {1, 11}}, {"/a/1/b~1c", {1, 19}, {1, 12}}, {"/龙~0", {2, 9}, {2, 3}},
      {"/d", {3, 5}, {2, 17}},    {"/d/é", {3, 16}, {3, 6}},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.pointer);
    ASSERT_TRUE(positions.valueOffset(spot.pointer).has_value());
    EXPECT_EQ(places.placeOf(*positions.valueOffset(spot.pointer)), spot.value);
    EXPECT_EQ(places.placeOf(*positions.nameOffset(spot.pointer)), spot.name);
  }
  EXPECT_FALSE(positions.valueOffset("/a/2").has_value());
  EXPECT_FALSE(positions.trailingTextOffset().has_value());
  EXPECT_TRUE(positions.repeatedMembers().empty());
}

TEST(JsonPositions, KeepsTheLaterOfARepeatedMemberAndSeesTextAfterTheValue) {
  const std::string text = "{\"x\": 1, \"x\": 2} \n junk";
  JsonPositions positions(text);
  ASSERT_EQ(positions.repeatedMembers().size(), 1u);
  EXPECT_EQ(positions.repeatedMembers()[0].key, "x");
  EXPECT_EQ(positions.repeatedMembers()[0].name, 9u);
  EXPECT_EQ(positions.repeatedMembers()[0].earlierName, 1u);
  EXPECT_EQ(positions.valueOffset("/x"), 14u);
  EXPECT_EQ(positions.nameOffset("/x"), 9u);
  EXPECT_EQ(positions.trailingTextOffset(), 19u);
  // The closing brace, where a member not given would go.
  EXPECT_EQ(positions.endOffset(), 15u);
}

// A list given twice is one repeated member; its elements are not members of one object, and the later list's
// elements are the ones found by pointer.
TEST(JsonPositions, AListGivenTwiceIsOneRepeatedMemberWithTheLaterElements) {
  const std::string text = R"({"L": [{"Id": 1}, {"Id": 2}], "L": [{"Id": 3}, {"Id": 4}]})";
  JsonPositions positions(text);
  ASSERT_EQ(positions.repeatedMembers().size(), 1u);
  EXPECT_EQ(positions.repeatedMembers()[0].key, "L");
  EXPECT_EQ(positions.repeatedMembers()[0].name, 30u);
  EXPECT_EQ(positions.repeatedMembers()[0].earlierName, 1u);
  EXPECT_EQ(positions.valueOffset("/L/1/Id"), 54u);
  EXPECT_FALSE(positions.valueOffset("/L/2").has_value());
}

// Columns count characters on their own line, however many places are asked for on a long line.
TEST(TextPlaces, CountsLinesAndCharactersAcrossBlocks) {
  std::string text =
      "\xEF\xBB\xBF"
      "ab\n" +
      std::string(300, 'x') + "\xC3\xA9" + std::string(300, 'y') + "\n\nz";
  TextPlaces places(text);
  EXPECT_EQ(places.placeOf(0), (TextPlace{1, 1}));
  EXPECT_EQ(places.placeOf(3), (TextPlace{1, 1}));
  EXPECT_EQ(places.placeOf(5), (TextPlace{1, 3}));
  EXPECT_EQ(places.placeOf(6), (TextPlace{2, 1}));
  EXPECT_EQ(places.placeOf(6 + 300), (TextPlace{2, 301}));
  EXPECT_EQ(places.placeOf(6 + 302), (TextPlace{2, 302}));
  EXPECT_EQ(places.placeOf(6 + 602), (TextPlace{2, 602}));
  EXPECT_EQ(places.placeOf(6 + 603), (TextPlace{3, 1}));
  EXPECT_EQ(places.placeOf(text.size() - 1), (TextPlace{4, 1}));
  EXPECT_EQ(places.placeOf(text.size() + 10), (TextPlace{4, 2}));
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
