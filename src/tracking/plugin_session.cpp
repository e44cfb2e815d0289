// The library's one session, made before Load runs, and its replacement.
#include "plugin_session.h"

#include <utility>

namespace quarrywatch {
namespace {

std::unique_ptr<PluginSession> ownedSession = std::make_unique<PluginSession>();

}  // namespace

PluginSession* detail::currentSession = ownedSession.get();

void replaceSession(std::unique_ptr<PluginSession> fresh) {
  fresh->hooks = ownedSession->hooks;
  ownedSession = std::move(fresh);
  detail::currentSession = ownedSession.get();
}

}  // namespace quarrywatch
