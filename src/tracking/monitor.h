// The per-frame monitor: stage changes, new monsters, and the reports on every tracked monster.
#pragma once

#include "tracking/tracking_state.h"

namespace quarrywatch {

void MonitorFrame(TrackingState& state);

}  // namespace quarrywatch
