// Each sample's language by the code in its file name.
#include "doctor/sample_languages.h"

#include <array>
#include <utility>

#include "doctor/windows_names.h"

namespace qwtool {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kLanguageNames{{
    {"de", "Deutsch"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"pt-BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"zh-TW", "繁體中文"},
}};

}  // namespace

std::string_view languageSamplePrefix() { return "QuarrywatchLanguage."; }

std::string sampleLanguageName(std::string_view sampleFile) {
  // The prefix is skipped by length without being checked; a name shorter than it makes substr
  // throw std::out_of_range.
  std::string_view code = sampleFile.substr(languageSamplePrefix().size());
  // Drops the last extension: "QuarrywatchLanguage.pt-BR.json" gives "pt-BR"; with no dot, rfind
  // gives npos and the rest stays whole.
  code = code.substr(0, code.rfind('.'));
  for (const auto& [known, name] : kLanguageNames) {
    // sameName ignores case, so "PT-br" still finds Português (Brasil).
    if (sameName(known, code)) return std::string(name);
  }
  return std::string(code);
}

}  // namespace qwtool
