// Names joined for one line of a finding.
#include "doctor/listed_names.h"

#include <algorithm>
#include <utility>

namespace qwtool {

std::string joinedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void NameList::add(std::string name) {
  ++count_;
  // The first names in name order are kept, whatever order a folder's listing gives.
  shown_.insert(std::upper_bound(shown_.begin(), shown_.end(), name), std::move(name));
  if (shown_.size() > kMaxNamesShown) shown_.pop_back();
}

std::string NameList::text() const {
  const std::string text = joinedNames(shown_);
  if (count_ == shown_.size()) return text;
  return text + " and " + std::to_string(count_ - shown_.size()) + " more";
}

}  // namespace qwtool
