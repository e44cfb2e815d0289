// The game's objects of build 410014 as the game lays them out, and where its globals and code points sit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwsim {

// Globals: each 8 bytes holding the address of an object.
inline constexpr std::uint64_t kChatOutputObjectGlobal = 0x144F4D040;
inline constexpr std::uint64_t kStageOwnerGlobal = 0x145106200;
inline constexpr std::uint64_t kChatInputObjectGlobal = 0x144EC7C80;

// Code points: where the game's functions begin (and, for the scan trigger, a point inside one).
inline constexpr std::uint64_t kHostMonsterCreate = 0x15EEB46F0;
inline constexpr std::uint64_t kHostFrameUpdate = 0x15FF81220;
inline constexpr std::uint64_t kHostScanTrigger = 0x1495E30EF;  // inside a host function, not its start
inline constexpr std::uint64_t kHostChatPrint = 0x15E433920;

inline constexpr std::size_t kIdentifierPathCapacity = 512;
inline constexpr std::size_t kChatInputCapacity = 512;

struct PathRecord {
  std::byte unknown0[0xC];
  char identifierPath[kIdentifierPathCapacity];
};
static_assert(offsetof(PathRecord, identifierPath) == 0xC);

struct HealthManager {
  std::byte unknown0[0x60];
  float maxHealth;
  float currentHealth;
};
static_assert(offsetof(HealthManager, maxHealth) == 0x60);
static_assert(offsetof(HealthManager, currentHealth) == 0x64);

struct StatusManager {
  std::byte unknown0[0x15C];
  float effectTimerLimit;
  std::byte unknown160[0x178 - 0x160];
  float buildup;
  std::byte unknown17C[0x188 - 0x17C];
  float buildupLimit;
  std::byte unknown18C[0x1B8 - 0x18C];
  float effectTimer;
};
static_assert(offsetof(StatusManager, effectTimerLimit) == 0x15C);
static_assert(offsetof(StatusManager, buildup) == 0x178);
static_assert(offsetof(StatusManager, buildupLimit) == 0x188);
static_assert(offsetof(StatusManager, effectTimer) == 0x1B8);

// Component fields hold raw addresses, as the game's do.
struct MonsterObject {
  std::byte unknown0[0x160];
  float position[3];
  std::byte unknown16C[0x2A0 - 0x16C];
  std::uint64_t pathRecord;
  std::byte unknown2A8[0x7670 - 0x2A8];
  std::uint64_t healthMgr;
  std::byte unknown7678[0x1BC50 - 0x7678];
  std::uint64_t paralysisMgr;
  std::uint64_t sleepMgr;
  std::byte unknown1BC60[0x1BC78 - 0x1BC60];
  std::uint64_t dizzinessMgr;
  std::byte unknown1BC80[0x1BCB0 - 0x1BC80];
  std::uint64_t stasistrapMgr;
  std::uint64_t trapholeMgr;
};
static_assert(offsetof(MonsterObject, position) == 0x160);
static_assert(sizeof(MonsterObject::position) == 12);
static_assert(offsetof(MonsterObject, pathRecord) == 0x2A0);
static_assert(offsetof(MonsterObject, healthMgr) == 0x7670);
static_assert(offsetof(MonsterObject, paralysisMgr) == 0x1BC50);
static_assert(offsetof(MonsterObject, sleepMgr) == 0x1BC58);
static_assert(offsetof(MonsterObject, dizzinessMgr) == 0x1BC78);
static_assert(offsetof(MonsterObject, stasistrapMgr) == 0x1BCB0);
static_assert(offsetof(MonsterObject, trapholeMgr) == 0x1BCB8);

struct StageOwner {
  std::byte unknown0[0x10A98];
  std::int32_t stageId;
};
static_assert(offsetof(StageOwner, stageId) == 0x10A98);

struct ChatInputObject {
  std::byte unknown0[0xC0];
  char chatInputText[kChatInputCapacity];
};
static_assert(offsetof(ChatInputObject, chatInputText) == 0xC0);

// The plug-in only passes this object's address back to the chat-print function.
struct ChatOutputObject {
  std::uint64_t marker;
};

}  // namespace qwsim
