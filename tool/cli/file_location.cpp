// File names shown as the user typed them, with the line and column after them.
#include "cli/file_location.h"

#include "cli/paths.h"

namespace qwtool {

std::string locationText(const std::filesystem::path& file, const std::optional<quarrywatch::TextPlace>& place) {
  std::string text = displayPath(file);
  if (place) {
    text.append(1, ':').append(std::to_string(place->line));
    text.append(1, ':').append(std::to_string(place->column));
  }
  return text;
}

}  // namespace qwtool
