// The sample language files the zips carry, checked by `quarrywatch-sim check` as a translator would: each one makes
// the plug-in start with all eleven of its phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tool_process.h"

namespace qwtest {
namespace {

// With the system's separators, as the tool writes the paths it is given.
const std::filesystem::path kSamples = std::filesystem::path(QW_SAMPLE_PLUGINS).make_preferred();

// The samples' language codes, from their names QuarrywatchLanguage.<code>.json, in name order.
std::vector<std::string> sampleLanguageCodes() {
  const std::string prefix = "QuarrywatchLanguage.";
  const std::string suffix = ".json";
  std::vector<std::string> codes;
  for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
    std::string name = pathText(entry.path().filename());
    if (name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix)) {
      codes.push_back(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
    }
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

TEST(SampleLanguages, TheZipsCarryTheseLanguages) {
  EXPECT_EQ(sampleLanguageCodes(),
            (std::vector<std::string>{"de", "en", "es", "fr", "ja", "ko", "pt-BR", "ru", "zh-TW"}));
}

TEST(SampleLanguages, EachOneHasAllElevenPhrasesTaken) {
  const std::string config = pathText(kSamples / "Quarrywatch.json");
  for (const std::string& code : sampleLanguageCodes()) {
    const std::string language = pathText(kSamples / ("QuarrywatchLanguage." + code + ".json"));
    ToolResult result = runTool({"check", pathText(kSamples), "--language", language});
    EXPECT_EQ(result.status, 0) << code;
    EXPECT_EQ(result.out, config + ": 6 entries taken\n" + language +
                              ": all eleven phrases taken from the file\nThe plug-in would start.\n")
        << code;
    EXPECT_EQ(result.err, "") << code;
  }
}

}  // namespace
}  // namespace qwtest
