// Optimal string alignment distance over lowercased ASCII letters, with rows kept two at a time.
#include "json/spelling.h"

#include <algorithm>
#include <cstddef>

namespace qwtool {
namespace {

// Lowers ASCII letters only; other bytes compare as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Keeps three rows: row is being filled, last is the one above, and beforeLast, two above, serves
// the swap of two neighbours. "Nmae" against "Name" costs 1.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> beforeLast(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
        row[j] = std::min(row[j], beforeLast[j - 2] + 1);
      }
    }
    // After the two swaps, last holds the row just filled.
    beforeLast.swap(last);
    last.swap(row);
  }
  return last[b.size()];
}

// Small enough to be a slip of the fingers: two edits, three in names of twelve letters or more.
std::size_t closeEnough(std::string_view name) { return name.size() >= 12 ? 3 : 2; }

}  // namespace

std::optional<std::string> closestName(std::string_view name, const std::vector<std::string_view>& known) {
  if (std::find(known.begin(), known.end(), name) != known.end()) return std::nullopt;
  std::optional<std::string> best;
  // Starts one above the limit, so only distances within it count; strict "<" below keeps the
  // earliest of equal candidates.
  std::size_t bestDistance = closeEnough(name) + 1;
  for (std::string_view candidate : known) {
    std::size_t distance = editDistance(name, candidate);
    // A distance as large as the candidate's length is refused: for "xy", "Id" is 2 edits away,
    // but 2 is not below its length.
    if (distance < bestDistance && distance < candidate.size()) {
      best = std::string(candidate);
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<std::string> closestName(std::string_view name, std::initializer_list<std::string_view> known) {
  return closestName(name, std::vector<std::string_view>(known));
}

std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known) {
  std::optional<std::string> closest = closestName(name, known);
  return closest ? "; did you mean \"" + *closest + "\"?" : "";
}

std::string didYouMean(std::string_view name, std::initializer_list<std::string_view> known) {
  return didYouMean(name, std::vector<std::string_view>(known));
}

}  // namespace qwtool
