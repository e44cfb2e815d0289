// Names compared as Windows compares file names: letters of every case-pairing script fold, nothing else does.
#include "doctor/windows_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qwtest {
namespace {

TEST(WindowsNames, FoldsCapitalLettersOfTheScriptsWindowsFolds) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"NativePC\\PLUGINS\\Quarrywatch.DLL", "nativepc\\plugins\\quarrywatch.dll"},
      {"ÉTÉ Ÿ", "été ÿ"},            // Latin-1, and the one capital whose small letter lies there
      {"ĀĂĹŁŹ", "āăĺłź"},            // Latin Extended-A, both pairings
      {"ΑΒΓΩ", "αβγω"},              // Greek
      {"ПРИВЕТ ЁЂ", "привет ёђ"},    // Cyrillic
      {"ＱＷ", "ｑｗ"},              // full-width Latin
      {"ß ς 日本語", "ß ς 日本語"},  // no capital to fold
      {"A\xff\xfe"
       "B\xc3",
       "a\xff\xfe"
       "b\xc3"},  // bytes that are no UTF-8 stay, the letters around them fold
  };
  for (const auto& [name, folded] : cases) EXPECT_EQ(qwtool::foldedName(name), folded) << name;
}

TEST(WindowsNames, NamesDifferingOnlyInCaseAreOneName) {
  EXPECT_TRUE(qwtool::sameName("QuarrywatchLanguage.JSON", "quarrywatchlanguage.json"));
  EXPECT_TRUE(qwtool::sameName("Русский", "РУССКИЙ"));
  EXPECT_FALSE(qwtool::sameName("Quarrywatch.json", "Quarrywatch.json "));
  EXPECT_FALSE(qwtool::sameName("straße", "STRASSE"));
}

}  // namespace
}  // namespace qwtest
