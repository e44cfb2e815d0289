// A path record's identifier path, read into a fixed buffer; only a text too long for it costs an allocation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "host/host_interface.h"

namespace quarrywatch {

class PathText {
 public:
  // Room for ordinary identifier paths; a longer one is read whole into a string instead, so every length gives
  // the same text.
  static constexpr std::size_t kCapacity = 128;

  explicit PathText(host::Address record);

  std::string_view text() const { return fits_ ? std::string_view(buffer_.data(), size_) : std::string_view(whole_); }
  // Whether the text lies in the fixed buffer (shorter than kCapacity).
  bool fits() const { return fits_; }

 private:
  std::array<char, kCapacity> buffer_;
  std::size_t size_;
  bool fits_;
  std::string whole_;
};

}  // namespace quarrywatch
