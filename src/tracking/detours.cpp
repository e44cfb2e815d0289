// Creation and frame detours: a little work of ours, then the host's own code with its arguments unchanged.
#include "detours.h"

#include "tracking/chat_commands.h"
#include "tracking/monitor.h"
#include "tracking/tracking_tables.h"

extern "C" {
void* scanTriggerTrampoline = nullptr;
}

namespace quarrywatch {

void* monsterCreateTrampoline = nullptr;
void* frameUpdateTrampoline = nullptr;

// No exception may unwind into the host's frames: a failed allocation costs the plug-in's work, never the game.
std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b) {
  try {
    monsterRegistry.push_back(monster);
  } catch (...) {
  }
  return reinterpret_cast<host::MonsterCreateFn>(monsterCreateTrampoline)(monster, a, b);
}

std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b) {
  try {
    HandleChatCommand();
    MonitorFrame();
  } catch (...) {
  }
  return reinterpret_cast<host::FrameUpdateFn>(frameUpdateTrampoline)(a, b);
}

}  // namespace quarrywatch
