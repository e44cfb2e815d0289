// The fuzzer's input read front to back as operands; past its end every read yields zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qwfuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool atEnd() const { return next_ >= size_; }

  std::uint8_t byte() { return atEnd() ? 0 : data_[next_++]; }

  // Little-endian.
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(byte()) << shift;
    return value;
  }

  // Up to `count` bytes, fewer at the end of the input.
  std::string bytes(std::size_t count) {
    std::string text;
    while (text.size() < count && !atEnd()) text.push_back(static_cast<char>(byte()));
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

}  // namespace qwfuzz
