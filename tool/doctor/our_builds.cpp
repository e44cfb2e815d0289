// Telling the project's builds by the strings their version resources carry (cmake/version.rc.in writes them).
#include "doctor/our_builds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "doctor/our_build_names.h"

namespace qwtool {
namespace {

constexpr std::array<std::pair<std::string_view, OurBuild>, 4> kBuilds{{
    {kPlayersPluginBuild, OurBuild::PlayersPlugin},
    {kWineTestsPluginBuild, OurBuild::WineTestsPlugin},
    {kSimulatorLoaderBuild, OurBuild::SimulatorLoader},
    {kToolBuild, OurBuild::Tool},
}};

// The version's numbers; a part that is not a number counts as 0, a huge one as the largest.
std::vector<std::uint64_t> numbersOf(const std::string& version) {
  std::vector<std::uint64_t> numbers{0};
  for (char c : version) {
    if (c == '.') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      std::uint64_t& number = numbers.back();
      number = number > (UINT64_MAX - 9) / 10 ? UINT64_MAX : number * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  return numbers;
}

}  // namespace

OurBuild ourBuild(const PeImage& image) {
  if (!image.version || image.version->value("ProductName") != "Quarrywatch") return OurBuild::NotOurs;
  const std::string build = image.version->value("QuarrywatchBuild");
  for (const auto& [name, kind] : kBuilds) {
    if (build == name) return kind;
  }
  return OurBuild::NotOurs;
}

std::string ourVersion(const PeImage& image) {
  return ourBuild(image) == OurBuild::NotOurs ? "" : image.version->value("FileVersion");
}

bool newerVersion(const std::string& a, const std::string& b) {
  std::vector<std::uint64_t> first = numbersOf(a);
  std::vector<std::uint64_t> second = numbersOf(b);
  const std::size_t parts = std::max(first.size(), second.size());
  first.resize(parts, 0);
  second.resize(parts, 0);
  return first > second;
}

}  // namespace qwtool
