// Kinds by the words alone: the quoted names and the numbers are what differs between findings of one kind.
#include "json/finding_limit.h"

#include <unordered_map>

namespace qwtool {

std::string findingKind(std::string_view message) {
  std::string kind;
  bool quoted = false;
  for (char c : message) {
    if (c == '"') {
      quoted = !quoted;
      kind += c;
    } else if (!quoted && (c < '0' || c > '9')) {
      kind += c;
    }
  }
  return kind;
}

std::vector<OmittedFindings> omittedFindings(const std::vector<std::string_view>& messages, std::vector<bool>& shown) {
  struct Tally {
    std::size_t count = 0;
    std::size_t firstShown = 0;
    std::size_t omitted = 0;  // index into the result, once some are
  };
  std::unordered_map<std::string, Tally> tallies;
  std::vector<OmittedFindings> omitted;
  shown.assign(messages.size(), true);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    Tally& tally = tallies[findingKind(messages[i])];
    if (tally.count == 0) tally.firstShown = i;
    ++tally.count;
    if (tally.count <= kShownOfOneKind) continue;
    shown[i] = false;
    if (tally.count == kShownOfOneKind + 1) {
      tally.omitted = omitted.size();
      omitted.push_back({i, 0, tally.firstShown});
    }
    ++omitted[tally.omitted].count;
  }
  return omitted;
}

}  // namespace qwtool
