// The neighbour plug-in's hooks: C++ detours for the creation and frame points, and for the scan-trigger point machine
// code written with Xbyak that counts the pass and changes no register, flag or stack slot.
#include "neighbour_hooks.h"

#include "windows_api.h"
// After windows.h, whose types they use.
#include <MinHook.h>
#include <xbyak/xbyak.h>

#include <array>
#include <new>

namespace {

using CreateFunction = std::uint64_t (*)(std::uint64_t, std::int32_t, std::int32_t);
using FrameFunction = std::uint64_t (*)(std::uint64_t, std::int32_t);

// The scan detour's data, on the page after its code: the slot MinHook fills with the trampoline, the pass count,
// and where rax waits while the count goes up.
struct ScanData {
  void* trampolineSlot;
  std::uint64_t count;
  std::uint64_t savedRax;
};

constexpr std::size_t kPageSize = 4096;

NeighbourRecord record{};
CreateFunction createTrampoline = nullptr;
FrameFunction frameTrampoline = nullptr;
std::byte* scanPages = nullptr;
ScanData* scanData = nullptr;
std::array<void*, 3> targets{};

std::uint64_t neighbourCreate(std::uint64_t monster, std::int32_t second, std::int32_t third) {
  if (record.createCount < kNeighbourRecordCapacity) record.creates[record.createCount] = {monster, second, third};
  ++record.createCount;
  return createTrampoline(monster, second, third);
}

std::uint64_t neighbourFrame(std::uint64_t address, std::int32_t value) {
  if (record.frameCount < kNeighbourRecordCapacity) record.frames[record.frameCount] = {address, value};
  ++record.frameCount;
  return frameTrampoline(address, value);
}

// mov and lea leave the flags alone; rax goes back before the jump; nothing is pushed.
class ScanDetourCode : public Xbyak::CodeGenerator {
 public:
  ScanDetourCode(std::byte* code, ScanData& data) : Xbyak::CodeGenerator(kPageSize, code) {
    mov(qword[rip + &data.savedRax], rax);
    mov(rax, qword[rip + &data.count]);
    lea(rax, ptr[rax + 1]);
    mov(qword[rip + &data.count], rax);
    mov(rax, qword[rip + &data.savedRax]);
    jmp(qword[rip + &data.trampolineSlot]);
  }
};

bool writeScanDetour() {
  if (scanPages == nullptr) {
    scanPages = static_cast<std::byte*>(VirtualAlloc(nullptr, 2 * kPageSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (scanPages == nullptr) return false;
    scanData = new (scanPages + kPageSize) ScanData{nullptr, 0, 0};
    const ScanDetourCode code(scanPages, *scanData);
    DWORD previous = 0;
    if (!VirtualProtect(scanPages, kPageSize, PAGE_EXECUTE_READ, &previous)) return false;
  }
  scanData->count = 0;
  return true;
}

bool undone() {
  for (void* target : targets) {
    if (target != nullptr) MH_RemoveHook(target);
  }
  targets = {};
  MH_Uninitialize();
  return false;
}

}  // namespace

QW_NEIGHBOUR_API bool qwNeighbourHook(std::uint64_t monsterCreate, std::uint64_t frameUpdate, std::uint64_t scanTrigger) {
  record = NeighbourRecord{};
  if (!writeScanDetour() || MH_Initialize() != MH_OK) return false;
  targets = {reinterpret_cast<void*>(static_cast<std::uintptr_t>(monsterCreate)),
             reinterpret_cast<void*>(static_cast<std::uintptr_t>(frameUpdate)),
             reinterpret_cast<void*>(static_cast<std::uintptr_t>(scanTrigger))};
  if (MH_CreateHook(targets[0], reinterpret_cast<void*>(&neighbourCreate), reinterpret_cast<void**>(&createTrampoline)) !=
          MH_OK ||
      MH_CreateHook(targets[1], reinterpret_cast<void*>(&neighbourFrame), reinterpret_cast<void**>(&frameTrampoline)) !=
          MH_OK ||
      MH_CreateHook(targets[2], scanPages, &scanData->trampolineSlot) != MH_OK) {
    return undone();
  }
  if (MH_EnableHook(MH_ALL_HOOKS) != MH_OK) return undone();
  return true;
}

QW_NEIGHBOUR_API bool qwNeighbourUnhook() {
  const bool disabled = MH_DisableHook(MH_ALL_HOOKS) == MH_OK;
  const bool removed = MH_Uninitialize() == MH_OK;
  targets = {};
  return disabled && removed;
}

QW_NEIGHBOUR_API NeighbourRecord qwNeighbourRecord() {
  NeighbourRecord copy = record;
  copy.scanCount = scanData != nullptr ? scanData->count : 0;
  return copy;
}
