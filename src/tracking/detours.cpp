// Creation and frame detours: a little work of ours, then the host's own code with its arguments unchanged.
#include "detours.h"

#include "compiler_attributes.h"
#include "tracking/chat_commands.h"
#include "tracking/monitor.h"
#include "tracking/plugin_session.h"

namespace quarrywatch {

// No exception may unwind into the host's frames: a failed allocation costs the plug-in's work, never the game.
std::uint64_t QW_HOST_CALL MonsterCreateDetour(host::Address monster, std::int32_t a, std::int32_t b) {
  PluginSession& current = session();
  try {
    current.tracking.monsterRegistry.push_back(monster);
  } catch (...) {
  }
  return current.hooks.monsterCreate.original()(monster, a, b);
}

namespace {

std::uint64_t callHostFrame(const PluginSession& current, host::Address a, std::int32_t b) {
  return current.hooks.frameUpdate.original()(a, b);
}

// A frame with work. In the host's calling convention like the detour, so the registers that convention keeps
// are saved here, on the frames that need it, and not in the detour on every frame.
QW_NOINLINE std::uint64_t QW_HOST_CALL busyFrame(host::Address a, std::int32_t b) {
  PluginSession& current = session();
  try {
    HandleChatCommand(current.tracking);
    MonitorFrame(current);
  } catch (...) {
  }
  return callHostFrame(current, a, b);
}

}  // namespace

// Most frames are idle, and their test is a few loads: the detour then goes on to the host's code at once.
std::uint64_t QW_HOST_CALL FrameDetour(host::Address a, std::int32_t b) {
  const PluginSession& current = session();
  if (mayHoldCommand() || monitorHasWork(current.tracking)) return busyFrame(a, b);
  return callHostFrame(current, a, b);
}

}  // namespace quarrywatch
