// The health line: printed each time a monster falls below the next tenth of its maximum health.
#pragma once

#include "tracking/tracking_tables.h"

namespace quarrywatch {

void ReportHealth(ComponentTable components);

}  // namespace quarrywatch
