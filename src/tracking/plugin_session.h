// The plug-in's session: everything the plug-in keeps between the host's calls, in one object.
#pragma once

#include <memory>

#include "host/host_hook.h"
#include "host/host_interface.h"
#include "names_and_phrases/monster_names.h"
#include "names_and_phrases/plugin_contract.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

// The creation and frame hooks' ways back to the host's code. (The scan-trigger stub keeps its own, in the slot its
// machine code jumps through: plugin/scan_stub.h.)
struct SessionHooks {
  host::HostHook<host::MonsterCreateFn> monsterCreate;
  host::HostHook<host::FrameUpdateFn> frameUpdate;
};

// What Load read, what the detours track, and the hooks that lead back to the host. It needs no lock: the host
// calls Load and every detour on its game thread, one call at a time, so no two threads ever touch a session.
struct PluginSession {
  PluginSession() = default;
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  // Filled by Load before the hooks are on; a second Load appends the configured names again.
  MonsterNameTable names;
  // The built-in texts until Load reads the language file.
  LanguagePhrases phrases;
  TrackingState tracking;
  SessionHooks hooks;
};

namespace detail {
extern PluginSession* currentSession;
}

// The session Load and the detours work on: one pointer away, for the life of the library.
inline PluginSession& session() { return *detail::currentSession; }

// Puts `fresh` in place of the current session, which is freed (tests and fuzzers: the plug-in as just loaded,
// without what it tracked). The hooks stay on, so `fresh` takes over their trampolines: a detour never finds a
// session without its way back to the host's code.
void replaceSession(std::unique_ptr<PluginSession> fresh);

}  // namespace quarrywatch
