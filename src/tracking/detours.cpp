// Creation and frame detours: a little work of ours, then the host's own code with its arguments unchanged.
#include "detours.h"

#include "compiler_attributes.h"
#include "tracking/chat_commands.h"
#include "tracking/monitor.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

void* monsterCreateTrampoline = nullptr;
void* frameUpdateTrampoline = nullptr;

// No exception may unwind into the host's frames: a failed allocation costs the plug-in's work, never the game.
std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b) {
  try {
    trackingState().monsterRegistry.push_back(monster);
  } catch (...) {
  }
  return reinterpret_cast<host::MonsterCreateFn>(monsterCreateTrampoline)(monster, a, b);
}

namespace {

std::uint64_t callHostFrame(host::Address a, std::int32_t b) {
  return reinterpret_cast<host::FrameUpdateFn>(frameUpdateTrampoline)(a, b);
}

// A frame with work. In the host's calling convention like the detour, so the registers that convention keeps
// are saved here, on the frames that need it, and not in the detour on every frame.
QW_NOINLINE std::uint64_t QW_HOST_CALL busyFrame(host::Address a, std::int32_t b) {
  try {
    TrackingState& state = trackingState();
    HandleChatCommand(state);
    MonitorFrame(state);
  } catch (...) {
  }
  return callHostFrame(a, b);
}

}  // namespace

// Most frames are idle, and their test is a few loads: the detour then goes on to the host's code at once.
std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b) {
  if (mayHoldCommand() || monitorHasWork(trackingState())) return busyFrame(a, b);
  return callHostFrame(a, b);
}

}  // namespace quarrywatch
