// A neighbour plug-in: another DLL in the game's process that hooks the same three points as Quarrywatch with its own
// static copy of MinHook. Its detours keep a record of every call and hand each on unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(QW_BUILDING_NEIGHBOUR)
#define QW_NEIGHBOUR_API extern "C" __declspec(dllexport)
#else
#define QW_NEIGHBOUR_API extern "C" __declspec(dllimport)
#endif

inline constexpr std::size_t kNeighbourRecordCapacity = 64;

struct NeighbourCreateCall {
  std::uint64_t monster;
  std::int32_t second;
  std::int32_t third;
};

struct NeighbourFrameCall {
  std::uint64_t address;
  std::int32_t value;
};

// What the neighbour's detours saw since it hooked. Counts go on past the capacity; the calls kept stop there.
struct NeighbourRecord {
  std::size_t createCount;
  NeighbourCreateCall creates[kNeighbourRecordCapacity];
  std::size_t frameCount;
  NeighbourFrameCall frames[kNeighbourRecordCapacity];
  std::uint64_t scanCount;
};

// Hooks the creation, frame and scan-trigger points at these addresses and switches the hooks on; false when MinHook
// refuses any step (then none of the neighbour's hooks is on). The record starts empty.
QW_NEIGHBOUR_API bool qwNeighbourHook(std::uint64_t monsterCreate, std::uint64_t frameUpdate, std::uint64_t scanTrigger);
// Switches the hooks off and removes them: false when MinHook refuses.
QW_NEIGHBOUR_API bool qwNeighbourUnhook();
QW_NEIGHBOUR_API NeighbourRecord qwNeighbourRecord();
