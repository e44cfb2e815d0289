// Checks of JSON values against what a file's format expects, collecting each fault at its place in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_positions.h"

namespace qwtool {

struct JsonProblem {
  std::size_t offset;
  std::string message;
};

// Every check reports its own fault and answers nullopt or false, so a reader goes on and reports all faults.
class JsonChecker {
 public:
  explicit JsonChecker(std::string_view text) : positions_(text) {}

  const JsonPositions& positions() const { return positions_; }

  // A fault at the value of pointer, or at its member name.
  void problemAtValue(const std::string& pointer, std::string message);
  void problemAtName(const std::string& pointer, std::string message);

  bool isObject(const nlohmann::json& value, const std::string& pointer, std::string_view what);
  // Reports members not among known, at their names, and says which are known.
  void onlyMembers(const nlohmann::json& object, const std::string& pointer, std::string_view what,
                   std::initializer_list<std::string_view> known);
  void onlyMembers(const nlohmann::json& object, const std::string& pointer, std::string_view what,
                   const std::vector<std::string_view>& known);
  std::optional<std::string> text(const nlohmann::json& value, const std::string& pointer, std::string_view what,
                                  std::size_t maxBytes);
  bool isNumber(const nlohmann::json& value, const std::string& pointer, std::string_view what);
  std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, const std::string& pointer,
                                          std::string_view what, std::int64_t min, std::int64_t max);
  std::optional<bool> boolean(const nlohmann::json& value, const std::string& pointer, std::string_view what);

  // The faults in the order they stand in the text, each once; members given twice come first to light here.
  std::vector<JsonProblem> problems();

 private:
  JsonPositions positions_;
  std::vector<JsonProblem> problems_;
};

// "quoted" names as messages show them: cut short, control characters and bytes that are not UTF-8 shown safely.
std::string quotedName(std::string_view name);
// The member name a JSON pointer ends in, unescaped.
std::string lastName(const std::string& pointer);

}  // namespace qwtool
