// The scan path as Xbyak writes it: both pieces of code on one read-execute page, and the snapshots they take on
// the read-write page after it, reached RIP-relative so that taking a snapshot needs no register.
#include "game_code/scan_path.h"

#include <xbyak/xbyak.h>

#include <array>
#include <cstddef>
#include <new>

#include "host_abi.h"
#include "platform/platform.h"

namespace qwsim {

namespace {

struct ScanPathData {
  RegisterSnapshot before;
  RegisterSnapshot after;
  // The code point, reached through memory so that no register has to hold it.
  std::uint64_t passTarget;
  std::uint64_t unused;  // fills the last 16 bytes, so the snapshots' alignment adds no padding
};
static_assert(sizeof(ScanPathData) == 2 * sizeof(RegisterSnapshot) + 16);
static_assert(sizeof(ScanPathData) <= platform::kPageSize);

// The driver's calling convention is the game's (Windows x64): `values` in rcx, the code point in rdx.
using Driver = void(QW_HOST_CALL*)(const RegisterSnapshot* values, std::uint64_t codePoint);

std::size_t gprOffset(std::size_t gpr) { return offsetof(RegisterSnapshot, gpr) + 8 * gpr; }
std::size_t xmmOffset(int lane) { return offsetof(RegisterSnapshot, xmm) + 16 * static_cast<std::size_t>(lane); }
// The driver's stack slot of a vector register it keeps (xmm6-xmm15).
std::size_t keptVectorSlot(int lane) { return 16 * static_cast<std::size_t>(lane - 6); }

class ScanPathCode : public Xbyak::CodeGenerator {
 public:
  // Code page, then data page; the code page is read-execute once written.
  ScanPathCode() : Xbyak::CodeGenerator(2 * platform::kPageSize, Xbyak::DontSetProtectRWE) {
    data_ = new (const_cast<std::uint8_t*>(getCode()) + platform::kPageSize) ScanPathData{};
    afterThePoint_ = getCurr();
    writeCodeAfterThePoint();
    align(16);
    driver_ = getCurr<Driver>();
    writeDriver();
    if (getSize() > platform::kPageSize) throw Xbyak::Error(Xbyak::ERR_CODE_IS_TOO_BIG);
    if (!protect(getCode(), platform::kPageSize, PROTECT_RE)) throw Xbyak::Error(Xbyak::ERR_CANT_PROTECT);
  }

  ScanSnapshots pass(const RegisterSnapshot& values, std::uint64_t codePoint) {
    // Cleared first, so a pass that never reaches the code after the point cannot show an earlier pass's registers.
    data_->before = RegisterSnapshot{};
    data_->after = RegisterSnapshot{};
    driver_(&values, codePoint);
    return {data_->before, data_->after};
  }

  std::uint64_t afterThePoint() const { return reinterpret_cast<std::uintptr_t>(afterThePoint_); }

 private:
  // In the order of RegisterSnapshot::gpr.
  std::array<Xbyak::Reg64, kGprCount> gprs() const {
    return {rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp, r8, r9, r10, r11, r12, r13, r14, r15};
  }

  // Stores every general-purpose register, the flags and xmm0-xmm15: moves and a push/pop pair only, so nothing
  // the snapshot records is changed by taking it (the flags go through the slot below rsp).
  void saveRegisters(RegisterSnapshot& snapshot) {
    const std::array<Xbyak::Reg64, kGprCount> registers = gprs();
    for (std::size_t i = 0; i < kGprCount; ++i) mov(qword[rip + &snapshot.gpr[i]], registers[i]);
    pushfq();
    pop(qword[rip + &snapshot.flags]);
    for (int lane = 0; lane < 16; ++lane)
      movdqu(xword[rip + &snapshot.xmm[static_cast<std::size_t>(lane)]], Xbyak::Xmm(lane));
  }

  // The game's code after the scan-trigger point: it records the registers it finds and returns to the driver.
  void writeCodeAfterThePoint() {
    saveRegisters(data_->after);
    ret();
  }

  // Loads every register but rsp, xmm0-xmm15 and the flags from `values`, records them and calls the code point.
  // Keeps what the Windows x64 convention says a callee keeps: rbx, rbp, rdi, rsi, r12-r15, xmm6-xmm15, and the
  // flags (the direction flag must be clear again on return).
  void writeDriver() {
    constexpr int kKeptVectors = 10;  // xmm6-xmm15
    for (const Xbyak::Reg64& kept : {rbx, rbp, rdi, rsi, r12, r13, r14, r15}) push(kept);
    pushfq();
    sub(rsp, 16 * kKeptVectors);
    for (int lane = 6; lane < 16; ++lane) movdqu(xword[rsp + keptVectorSlot(lane)], Xbyak::Xmm(lane));
    mov(qword[rip + &data_->passTarget], rdx);

    push(qword[rcx + offsetof(RegisterSnapshot, flags)]);
    popfq();
    for (int lane = 0; lane < 16; ++lane) movdqu(Xbyak::Xmm(lane), xword[rcx + xmmOffset(lane)]);
    const std::array<Xbyak::Reg64, kGprCount> registers = gprs();
    for (std::size_t i = 0; i < kGprCount; ++i) {
      if (i != Rsp && i != Rcx) mov(registers[i], qword[rcx + gprOffset(i)]);
    }
    mov(rcx, qword[rcx + gprOffset(Rcx)]);  // the pointer to the values goes last

    saveRegisters(data_->before);
    call(qword[rip + &data_->passTarget]);

    for (int lane = 6; lane < 16; ++lane) movdqu(Xbyak::Xmm(lane), xword[rsp + keptVectorSlot(lane)]);
    add(rsp, 16 * kKeptVectors);
    popfq();
    for (const Xbyak::Reg64& kept : {r15, r14, r13, r12, rsi, rdi, rbp, rbx}) pop(kept);
    ret();
  }

  ScanPathData* data_ = nullptr;
  const std::uint8_t* afterThePoint_ = nullptr;
  Driver driver_ = nullptr;
};

ScanPathCode& scanPathCode() {
  static ScanPathCode code;
  return code;
}

}  // namespace

std::uint64_t scanTriggerCodeAddress() { return scanPathCode().afterThePoint(); }

ScanSnapshots passScanPath(const RegisterSnapshot& values, std::uint64_t codePoint) {
  return scanPathCode().pass(values, codePoint);
}

}  // namespace qwsim
