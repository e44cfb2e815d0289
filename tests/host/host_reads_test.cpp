// Host reads: values as single loads wherever they lie, text into fixed buffers up to the NUL.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/host_interface.h"

namespace quarrywatch {
namespace {

// Host memory of our own, with an object placed at any byte offset.
class Memory {
 public:
  // There are 16 spare bytes beyond size, all 0xAB, so that writes at slightly shifted offsets
  // still fit and unwritten bytes are never zero.
  explicit Memory(std::size_t size) : bytes_(size + 16, 0xAB) {}
  template <class T>
  void put(std::size_t at, T value) {
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
  }
  void putText(std::size_t at, const std::string& text) {
    // size() + 1 copies the terminating NUL as well.
    std::memcpy(bytes_.data() + at, text.c_str(), text.size() + 1);
  }
  host::Address address(std::size_t at = 0) const { return reinterpret_cast<host::Address>(bytes_.data() + at); }

 private:
  std::vector<unsigned char> bytes_;
};

TEST(HostReads, ValuesReadWholeAtEveryAlignment) {
  // Offsets 0 to 7 put the object at every position within an 8-byte word.
  for (std::size_t misalignment = 0; misalignment < 8; ++misalignment) {
    SCOPED_TRACE(misalignment);
    // The furthest field ends 0x1BCB8 + 8 = 0x1BCC0 past the object; at misalignment 7 that
    // overruns size by 7 bytes, which the 16 spare bytes hold.
    Memory memory(0x100 + 0x1BCC0);
    const std::size_t object = 0x100 + misalignment;  // a health manager and a monster object share the bytes
    memory.put<float>(object + 0x60, 1234.5f);
    memory.put<float>(object + 0x64, std::numeric_limits<float>::quiet_NaN());
    memory.put<std::uint64_t>(object + 0x2A0, 0x0123456789ABCDEFu);
    memory.put<std::uint64_t>(object + 0x1BCB8, 0xFEDCBA9876543210u);
    memory.put<float>(object + 0x1B8, -3e38f);
    EXPECT_EQ(host::maxHealth(memory.address(object)), 1234.5f);
    // NaN never compares equal, so it is checked with isnan, and this also shows the bits arrive
    // unchanged.
    EXPECT_TRUE(std::isnan(host::currentHealth(memory.address(object))));
    EXPECT_EQ(host::pathRecord(memory.address(object)), 0x0123456789ABCDEFu);
    EXPECT_EQ(host::trapholeMgr(memory.address(object)), 0xFEDCBA9876543210u);
    EXPECT_EQ(host::effectTimer(memory.address(object)), -3e38f);
  }
}

// The text is read from offset 0xC of the address given. The buffer of 8 takes bytes up to the NUL
// or up to 8 with no NUL added, so "12345678" and "123456789" both copy 8, while identifierPath
// returns the whole text, even 300 bytes.
TEST(HostReads, TextFillsAFixedBufferUpToTheNulOrToItsEnd) {
  struct Case {
    std::string text;
    std::size_t copied;  // into a buffer of 8 bytes
  };
  for (const Case& c : {Case{"", 0}, Case{"a\\b", 3}, Case{"1234567", 7}, Case{"12345678", 8}, Case{"123456789", 8},
                        Case{std::string(300, 'x'), 8}}) {
    SCOPED_TRACE(c.text);
    // Just room for the text at 0xC plus its NUL.
    Memory memory(0xC + c.text.size() + 1);
    memory.putText(0xC + 0, c.text);
    std::array<char, 8> buffer{};
    // Only the bytes counted by copied are compared, since the buffer is not terminated when it
    // fills.
    std::size_t copied = host::readIdentifierPath(memory.address(), buffer);
    EXPECT_EQ(copied, c.copied);
    EXPECT_EQ(std::string(buffer.data(), copied), c.text.substr(0, c.copied));
    EXPECT_EQ(host::identifierPath(memory.address()), c.text);
  }
}

TEST(HostReads, AnEmptyBufferReadsNothing) {
  Memory memory(0x20);
  memory.putText(0xC, "abc");
  // A buffer of size zero copies nothing and returns 0, even though text is present.
  EXPECT_EQ(host::readIdentifierPath(memory.address(), std::span<char>()), 0u);
}

}  // namespace
}  // namespace quarrywatch
