// The per-frame monitor: stage changes, new monsters, and the reports on every tracked monster.
#pragma once

#include "host/host_interface.h"
#include "tracking/plugin_session.h"
#include "tracking/tracking_state.h"

namespace quarrywatch {

void MonitorFrame(PluginSession& session);

// The test of every frame: a run of the monitor does anything only on a new stage or a pending scan.
inline bool monitorHasWork(const TrackingState& state) {
  return host::stageId() != state.lastStageId || (state.scanPending != nullptr && *state.scanPending != 0);
}

}  // namespace quarrywatch
