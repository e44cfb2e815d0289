// Reads and rewrites jump stubs in the host's code pages.
#include "jump_stub.h"

#include <xbyak/xbyak.h>

#include <algorithm>
#include <array>

#include "compiler_attributes.h"
#include "page_memory.h"

namespace quarrywatch::hook_engine {
namespace {

using StubOpcode = std::array<unsigned char, kDestinationOffset>;

// What every stub begins with, jmp qword [rip+0], as the assembler writes it (into a buffer only read).
const StubOpcode& stubOpcode() {
  static const StubOpcode opcode = [] {
    std::array<std::uint8_t, kStubSize> buffer{};
    Xbyak::CodeGenerator code(buffer.size(), buffer.data());
    code.jmp(code.qword[code.rip]);
    StubOpcode bytes{};
    std::copy_n(buffer.begin(), bytes.size(), bytes.begin());
    return bytes;
  }();
  return opcode;
}

using DestinationBytes = std::array<unsigned char, kDestinationSize>;

// The one place that touches target memory, byte by byte: a memcpy that no compiler turns into a library
// call. Host memory may lie in AddressSanitizer's shadow gap, where instrumented accesses (and ASan's
// memcpy interceptor) would fail, so this function is not instrumented.
QW_NOINLINE QW_NO_ASAN void copyTargetBytes(volatile unsigned char* to, const volatile unsigned char* from, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    to[i] = from[i];
  }
}

// Target memory is known only by its address.
volatile unsigned char* targetBytes(std::uintptr_t address) {
  return reinterpret_cast<volatile unsigned char*>(address);
}

std::uintptr_t pageOf(std::uintptr_t address) { return address & ~(pageSize() - 1); }

DestinationBytes encodeLittleEndian(std::uint64_t value) {
  DestinationBytes bytes{};
  for (unsigned char& byte : bytes) {
    byte = static_cast<unsigned char>(value & 0xFFU);
    value >>= 8U;
  }
  return bytes;
}

std::uint64_t decodeLittleEndian(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = kDestinationSize; i > 0; --i) {
    value = (value << 8U) | bytes[i - 1];
  }
  return value;
}

// The pages holding the destination (it is unaligned, so it may straddle two) with their protection,
// made writable for as long as the object lives.
class WritableWindow {
 public:
  WritableWindow(std::uintptr_t address, std::size_t size) {
    const std::uintptr_t first = pageOf(address);
    const std::uintptr_t last = pageOf(address + size - 1);
    for (std::uintptr_t page = first; ok_ && page <= last; page += pageSize()) {
      unlock(page);
    }
  }
  ~WritableWindow() {
    // A page that does not take its protection back leaves nothing to undo: the write is done.
    for (std::size_t i = count_; i > 0; --i) {
      protectPage(pages_[i - 1].page, pages_[i - 1].protection);
    }
  }
  WritableWindow(const WritableWindow&) = delete;
  WritableWindow& operator=(const WritableWindow&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }

 private:
  struct Unlocked {
    std::uintptr_t page = 0;
    std::uint32_t protection = 0;
  };

  void unlock(std::uintptr_t page) {
    const std::optional<PageState> state = queryPage(page);
    if (!state) {
      ok_ = false;
      return;
    }
    if (state->writable) {
      return;
    }
    if (!protectPage(page, writableProtection(*state))) {
      ok_ = false;
      return;
    }
    pages_[count_++] = Unlocked{page, state->protection};
  }

  std::array<Unlocked, 2> pages_{};
  std::size_t count_ = 0;
  bool ok_ = true;
};

}  // namespace

MH_STATUS checkExecutable(std::uintptr_t address, std::size_t size, bool mustRead) {
  if (size == 0 || address > UINTPTR_MAX - (size - 1)) {
    return MH_ERROR_NOT_EXECUTABLE;
  }
  const std::uintptr_t last = pageOf(address + size - 1);
  bool unreadable = false;
  for (std::uintptr_t page = pageOf(address);; page += pageSize()) {
    const std::optional<PageState> state = queryPage(page);
    if (!state || !state->executable) {
      return MH_ERROR_NOT_EXECUTABLE;
    }
    unreadable = unreadable || !state->readable;
    if (page == last) {
      break;
    }
  }
  return mustRead && unreadable ? MH_ERROR_MEMORY_PROTECT : MH_OK;
}

std::optional<std::uint64_t> readStubDestination(std::uintptr_t target) {
  std::array<unsigned char, kStubSize> stub{};
  copyTargetBytes(stub.data(), targetBytes(target), stub.size());
  if (!std::equal(stubOpcode().begin(), stubOpcode().end(), stub.begin())) {
    return std::nullopt;
  }
  return decodeLittleEndian(stub.data() + kDestinationOffset);
}

bool writeStubDestination(std::uintptr_t target, std::uint64_t destination) {
  const std::uintptr_t address = target + kDestinationOffset;
  const DestinationBytes bytes = encodeLittleEndian(destination);
  {
    const WritableWindow window(address, bytes.size());
    if (!window.ok()) {
      return false;
    }
    copyTargetBytes(targetBytes(address), bytes.data(), bytes.size());
  }
  flushInstructions(target, kStubSize);
  return true;
}

}  // namespace quarrywatch::hook_engine
