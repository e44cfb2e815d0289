// Test pages on Windows: VirtualAlloc, and a read-execute view of a section for an unwritable page.
#include "test_pages.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace qw::test {
namespace {

// Maps each Access to its PAGE_* constant; executeOnly becomes PAGE_EXECUTE. The last return is
// reached only for a value outside the enumeration.
DWORD protectionOf(Access access) {
  switch (access) {
    case Access::readOnly:
      return PAGE_READONLY;
    case Access::readWrite:
      return PAGE_READWRITE;
    case Access::readExecute:
      return PAGE_EXECUTE_READ;
    case Access::readWriteExecute:
      return PAGE_EXECUTE_READWRITE;
    case Access::executeOnly:
      return PAGE_EXECUTE;
  }
  return PAGE_NOACCESS;
}

// Any failed call throws a runtime_error that carries only the call's name.
void check(bool ok, const char* what) {
  if (!ok) {
    throw std::runtime_error(what);
  }
}

}  // namespace

// Reserving and committing in one call makes the pages usable at once, and VirtualAlloc hands out
// committed pages zero-filled.
TestPages::TestPages(std::size_t count, Access access) : count_(count) {
  void* const mapped = VirtualAlloc(nullptr, size(), MEM_RESERVE | MEM_COMMIT, protectionOf(access));
  check(mapped != nullptr, "VirtualAlloc");
  base_ = static_cast<unsigned char*>(mapped);
}

TestPages::TestPages(Unwritable, std::span<const unsigned char> contents) : count_(1) {
  const auto bytes = static_cast<DWORD>(size());
  // The section is created execute-read-write so that one view can fill it and another can map it
  // read-execute; it is backed by the paging file rather than a file.
  HANDLE const section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_EXECUTE_READWRITE, 0, bytes, nullptr);
  check(section != nullptr, "CreateFileMapping");
  // The contents go in through a temporary writable view, which is unmapped before the
  // read-execute view is made.
  void* const writable = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, size());
  if (writable != nullptr) {
    std::memcpy(writable, contents.data(), contents.size());
    UnmapViewOfFile(writable);
  }
  // A view mapped for reading and execution only can never be made writable.
  void* const mapped =
      writable == nullptr ? nullptr : MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_EXECUTE, 0, 0, size());
  // The section handle is closed before check throws, so a failed construction leaves no handle
  // open.
  if (mapped == nullptr) {
    CloseHandle(section);
  }
  check(mapped != nullptr, "MapViewOfFile");
  base_ = static_cast<unsigned char*>(mapped);
  handle_ = section;
}

// Any runtime_error from the constructor, not only a missing platform feature, turns into nullptr.
std::unique_ptr<TestPages> TestPages::unwritable(std::span<const unsigned char> contents) {
  try {
    return std::unique_ptr<TestPages>(new TestPages(Unwritable{}, contents));
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

TestPages::~TestPages() { release(); }

void TestPages::protect(Access access) {
  // VirtualProtect needs somewhere to write the old protection; it is not used.
  DWORD previous = 0;
  check(VirtualProtect(base_, size(), protectionOf(access), &previous) != 0, "VirtualProtect");
}

void TestPages::protectPage(std::size_t index, Access access) {
  DWORD previous = 0;
  check(VirtualProtect(base_ + index * pageSize(), pageSize(), protectionOf(access), &previous) != 0, "VirtualProtect");
}

// Free or reserved memory reports "", as unmapped memory does on Linux.
std::string TestPages::accessOf(std::size_t index) const {
  MEMORY_BASIC_INFORMATION info;
  if (VirtualQuery(base_ + index * pageSize(), &info, sizeof info) == 0 || info.State != MEM_COMMIT) {
    return "";
  }
  // Only the low byte is compared, so modifier bits such as PAGE_GUARD (0x100) do not hide the
  // base protection. Copy-on-write pages read as writable, and any other value reads as "---".
  switch (info.Protect & 0xFFU) {
    case PAGE_READONLY:
      return "r--";
    case PAGE_READWRITE:
      return "rw-";
    case PAGE_WRITECOPY:
      return "rw-";
    case PAGE_EXECUTE:
      return "--x";
    case PAGE_EXECUTE_READ:
      return "r-x";
    case PAGE_EXECUTE_READWRITE:
      return "rwx";
    case PAGE_EXECUTE_WRITECOPY:
      return "rwx";
    default:
      return "---";
  }
}

void TestPages::release() {
  if (base_ == nullptr) {
    return;
  }
  // A section view must be unmapped and its handle closed; a plain allocation is freed with size
  // 0, which MEM_RELEASE requires.
  if (handle_ != nullptr) {
    UnmapViewOfFile(base_);
    CloseHandle(handle_);
    handle_ = nullptr;
  } else {
    VirtualFree(base_, 0, MEM_RELEASE);
  }
  base_ = nullptr;
}

// Taken from GetSystemInfo on each call, not cached.
std::size_t TestPages::pageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

}  // namespace qw::test
