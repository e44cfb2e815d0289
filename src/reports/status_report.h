// Status lines: stun, paralysis and sleep build-up, and the timers of those effects and of the two traps.
#pragma once

#include "tracking/tracking_tables.h"

namespace quarrywatch {

void ReportStatus(ComponentTable components);

}  // namespace quarrywatch
