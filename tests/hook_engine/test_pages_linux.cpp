// Test pages on Linux: anonymous mmap, and a read-only shared mapping of a memfd for an unwritable page.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "process_maps.h"
#include "test_pages.h"

namespace qw::test {
namespace {

int protectionOf(Access access) {
  switch (access) {
    case Access::readOnly:
      return PROT_READ;
    case Access::readWrite:
      return PROT_READ | PROT_WRITE;
    case Access::readExecute:
      return PROT_READ | PROT_EXEC;
    case Access::readWriteExecute:
      return PROT_READ | PROT_WRITE | PROT_EXEC;
    case Access::executeOnly:
      return PROT_EXEC;
  }
  return PROT_NONE;
}

void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(what);
  }
}

// What the system will not provide at all (no memfd, no /proc, no executable shared mapping): a reason to skip.
// Every other failure is a fault of the test and throws a plain runtime_error.
class Unsupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string withError(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

TestPages::TestPages(std::size_t count, Access access) : count_(count) {
  void* const mapped = mmap(nullptr, size(), protectionOf(access), MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  check(mapped != MAP_FAILED, "mmap");
  base_ = static_cast<unsigned char*>(mapped);
}

TestPages::TestPages(Unwritable, std::span<const unsigned char> contents) : count_(1) {
  const int memory = memfd_create("qw-unwritable", 0);
  if (memory < 0 && errno == ENOSYS) throw Unsupported(withError("memfd_create", errno));
  check(memory >= 0, "memfd_create");
  const bool filled = ftruncate(memory, static_cast<off_t>(size())) == 0 &&
                      write(memory, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
  // A descriptor opened for reading only: its shared mapping can never gain PROT_WRITE.
  const std::string path = "/proc/self/fd/" + std::to_string(memory);
  const int readOnly = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int openError = errno;
  close(memory);
  check(filled, "memfd contents");
  if (readOnly < 0 && openError == ENOENT) throw Unsupported(withError(path.c_str(), openError));
  check(readOnly >= 0, "reopening the memfd for reading");
  void* const mapped = mmap(nullptr, size(), PROT_READ | PROT_EXEC, MAP_SHARED, readOnly, 0);
  const int mapError = errno;
  close(readOnly);
  // A policy against executable memory from a memfd (vm.memfd_noexec, a noexec mount) refuses with these.
  if (mapped == MAP_FAILED && (mapError == EACCES || mapError == EPERM)) {
    throw Unsupported(withError("mmap of a memfd, readable and executable", mapError));
  }
  check(mapped != MAP_FAILED, "mmap of memfd");
  base_ = static_cast<unsigned char*>(mapped);
}

std::unique_ptr<TestPages> TestPages::unwritable(std::span<const unsigned char> contents, std::string& lacking) {
  try {
    return std::unique_ptr<TestPages>(new TestPages(Unwritable{}, contents));
  } catch (const Unsupported& refused) {
    lacking = refused.what();
    return nullptr;
  }
}

TestPages::~TestPages() { release(); }

void TestPages::protect(Access access) { check(mprotect(base_, size(), protectionOf(access)) == 0, "mprotect"); }

void TestPages::protectPage(std::size_t index, Access access) {
  check(mprotect(base_ + index * pageSize(), pageSize(), protectionOf(access)) == 0, "mprotect");
}

std::string TestPages::accessOf(std::size_t index) const {
  const auto page = reinterpret_cast<std::uintptr_t>(base_ + index * pageSize());
  const std::optional<quarrywatch::hook_engine::Mapping> mapping = quarrywatch::hook_engine::mappingAt(page);
  return mapping ? mapping->permissions.substr(0, 3) : "";
}

void TestPages::release() {
  if (base_ != nullptr) {
    munmap(base_, size());
    base_ = nullptr;
  }
}

std::size_t TestPages::pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

}  // namespace qw::test
