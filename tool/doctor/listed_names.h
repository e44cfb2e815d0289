// Names in one line of a finding: joined with ", ", and cut after a few so that a crowded folder prints little.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qwtool {

// "a, b, c".
std::string joinedNames(const std::vector<std::string>& names);

// The first kMaxNamesShown names in name order, then "and N more" for the rest, counted but not kept.
class NameList {
 public:
  static constexpr std::size_t kMaxNamesShown = 10;

  void add(std::string name);
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<std::string>& shown() const { return shown_; }
  // "a, b, c", or "a, ..., j and 3 more".
  std::string text() const;

 private:
  std::vector<std::string> shown_;
  std::size_t count_ = 0;
};

}  // namespace qwtool
