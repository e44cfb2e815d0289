// Pages of the test process's own, mapped anywhere, with protections the tests set and read back.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace qw::test {

enum class Access { readOnly, readWrite, readExecute, readWriteExecute, executeOnly };

class TestPages {
 public:
  // `count` zero-filled pages with `access`.
  TestPages(std::size_t count, Access access);
  // One page holding `contents` at its start, readable and executable, that the process cannot make writable
  // (a read-only view of shared memory). Where the platform lacks what it takes, nullptr, and `lacking` says what
  // the system refused; any other failure throws.
  static std::unique_ptr<TestPages> unwritable(std::span<const unsigned char> contents, std::string& lacking);
  ~TestPages();
  TestPages(const TestPages&) = delete;
  TestPages& operator=(const TestPages&) = delete;

  [[nodiscard]] unsigned char* bytes() const { return base_; }
  [[nodiscard]] std::size_t size() const { return count_ * pageSize(); }
  void protect(Access access);
  void protectPage(std::size_t index, Access access);
  // As the operating system reports the page now: "r-x", "rw-", ...; "" when it is not mapped.
  [[nodiscard]] std::string accessOf(std::size_t index) const;
  // Unmaps the pages now, leaving their addresses unmapped.
  void release();

  static std::size_t pageSize();

 private:
  struct Unwritable {};
  TestPages(Unwritable, std::span<const unsigned char> contents);

  unsigned char* base_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace qw::test
