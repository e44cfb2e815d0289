// Type, range and member checks that name what is wrong where.
#include "json/json_checker.h"

#include <algorithm>

#include "json/spelling.h"
#include "names_and_phrases/json_text.h"

namespace qwtool {
namespace {

// Joins the names with ", " in known's order; an empty known gives an empty list.
std::string knownList(const std::vector<std::string_view>& known) {
  std::string list;
  for (std::string_view name : known) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// In the plug-in's readers' words: "not a text", not the library's "not string".
std::string found(const nlohmann::json& value) { return ", not " + quarrywatch::typeWord(value); }

}  // namespace

// With no '/' in the pointer, rfind gives npos and npos + 1 wraps to 0, so the whole pointer is
// the name.
std::string lastName(const std::string& pointer) {
  std::string name = pointer.substr(pointer.rfind('/') + 1);
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // "~1" becomes "/" and "~" with any other letter becomes "~": "/a~1b" gives "a/b"; a '~' at
    // the very end is kept as it is.
    if (name[i] == '~' && i + 1 < name.size()) {
      plain += name[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      plain += name[i];
    }
  }
  return plain;
}

std::string quotedName(std::string_view name) { return '"' + quarrywatch::excerpt(name) + '"'; }

// A pointer the index does not know puts the fault at offset 0, so problems() sorts it to the
// front.
void JsonChecker::problemAtValue(const std::string& pointer, std::string message) {
  problems_.push_back({positions_.valueOffset(pointer).value_or(0), std::move(message)});
}

void JsonChecker::problemAtName(const std::string& pointer, std::string message) {
  problems_.push_back({positions_.nameOffset(pointer).value_or(0), std::move(message)});
}

bool JsonChecker::isObject(const nlohmann::json& value, const std::string& pointer, std::string_view what) {
  if (value.is_object()) return true;
  problemAtValue(pointer, std::string(what) + " must be an object" + found(value));
  return false;
}

// Copies the list into a vector and checks with the vector overload.
void JsonChecker::onlyMembers(const nlohmann::json& object, const std::string& pointer, std::string_view what,
                              std::initializer_list<std::string_view> known) {
  onlyMembers(object, pointer, what, std::vector<std::string_view>(known));
}

void JsonChecker::onlyMembers(const nlohmann::json& object, const std::string& pointer, std::string_view what,
                              const std::vector<std::string_view>& known) {
  // Each unknown member is told at its own name. For "Nmae" with known {"Name", "Id"}: unknown
  // member "Nmae" in what (known: Name, Id); did you mean "Name"?
  for (const auto& [name, value] : object.items()) {
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    problemAtName(childPointer(pointer, name), "unknown member " + quotedName(name) + " in " + std::string(what) +
                                                   " (known: " + knownList(known) + ")" + didYouMean(name, known));
  }
}

std::optional<std::string> JsonChecker::text(const nlohmann::json& value, const std::string& pointer,
                                             std::string_view what, std::size_t maxBytes) {
  // The checks run in order (type, NUL, length) and only the first fault is told.
  if (!value.is_string()) {
    problemAtValue(pointer, std::string(what) + " must be a text in quotes" + found(value));
    return std::nullopt;
  }
  const std::string& string = value.get_ref<const std::string&>();
  if (string.find('\0') != std::string::npos) {
    problemAtValue(pointer, std::string(what) + " must not hold a NUL character");
    return std::nullopt;
  }
  // maxBytes bounds UTF-8 bytes, not letters.
  if (string.size() > maxBytes) {
    problemAtValue(pointer, std::string(what) + " is " + std::to_string(string.size()) +
                                " bytes long; the game holds " + std::to_string(maxBytes) + " at most");
    return std::nullopt;
  }
  return string;
}

bool JsonChecker::isNumber(const nlohmann::json& value, const std::string& pointer, std::string_view what) {
  if (value.is_number()) return true;
  problemAtValue(pointer, std::string(what) + " must be a number" + found(value));
  return false;
}

std::optional<std::int64_t> JsonChecker::wholeNumber(const nlohmann::json& value, const std::string& pointer,
                                                     std::string_view what, std::int64_t min, std::int64_t max) {
  // Built first so that both faults state the range.
  std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
  if (!value.is_number_integer()) {
    problemAtValue(pointer,
                   std::string(what) + " must be a whole number" + range + (value.is_number() ? "" : found(value)));
    return std::nullopt;
  }
  // Non-negative numbers come as unsigned, which may exceed what a signed 64-bit integer holds.
  bool representable =
      !value.is_number_unsigned() || (max >= 0 && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max));
  // An unsigned value above max, or any unsigned value when max is negative, is refused without
  // converting it: 18446744073709551615 against max 100 is out of range.
  std::int64_t number = representable ? value.get<std::int64_t>() : 0;
  if (!representable || number < min || number > max) {
    problemAtValue(pointer, std::string(what) + " must be a whole number" + range);
    return std::nullopt;
  }
  return number;
}

std::optional<bool> JsonChecker::boolean(const nlohmann::json& value, const std::string& pointer,
                                         std::string_view what) {
  if (value.is_boolean()) return value.get<bool>();
  problemAtValue(pointer, std::string(what) + " must be true or false" + found(value));
  return std::nullopt;
}

std::vector<JsonProblem> JsonChecker::problems() {
  // A copy, so that a second call does not add the repeated members twice.
  std::vector<JsonProblem> all = problems_;
  // Each repeated member is told at the later name's offset.
  for (const RepeatedMember& repeated : positions_.repeatedMembers()) {
    all.push_back({repeated.name,
                   "member " + quotedName(repeated.key) + " is given twice in one object; only this one would count"});
  }
  // Stable, so faults at one offset keep the order in which they were found.
  std::stable_sort(all.begin(), all.end(),
                   [](const JsonProblem& a, const JsonProblem& b) { return a.offset < b.offset; });
  // Only neighbouring pairs with the same offset and message are merged: two equal faults with
  // another fault at the same offset between them both stay.
  all.erase(std::unique(all.begin(), all.end(),
                        [](const JsonProblem& a, const JsonProblem& b) {
                          return a.offset == b.offset && a.message == b.message;
                        }),
            all.end());
  return all;
}

}  // namespace qwtool
