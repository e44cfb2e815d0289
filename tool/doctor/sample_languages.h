// The sample language files of the players' zip, QuarrywatchLanguage.<code>.json, and each language's own name.
#pragma once

#include <string>
#include <string_view>

namespace qwtool {

// "QuarrywatchLanguage.": what every sample's name begins with.
std::string_view languageSamplePrefix();

// The sample's language in its own words ("English", "Deutsch", "日本語"), from its file name; the code itself for a
// language without a name here.
std::string sampleLanguageName(std::string_view sampleFile);

}  // namespace qwtool
