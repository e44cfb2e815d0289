// A bound on how often one kind of finding is printed, so that a file of a hundred thousand slips of one kind prints
// a few pages, not the file again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

inline constexpr std::size_t kShownOfOneKind = 100;

// What findings of one kind share: their words without what they quote and without numbers.
std::string findingKind(std::string_view message);

// The findings past kShownOfOneKind of one kind, which are not printed: the first of them stands for them all.
struct OmittedFindings {
  std::size_t first;  // index of the first omitted finding
  std::size_t count;  // how many of its kind are omitted
  std::size_t shown;  // index of the first finding of the kind that is printed
};

// For findings in the order they are printed: which are printed (shown[i]) and what is omitted, in order.
std::vector<OmittedFindings> omittedFindings(const std::vector<std::string_view>& messages, std::vector<bool>& shown);

}  // namespace qwtool
