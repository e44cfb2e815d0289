// The per-frame monitor: stage changes, new monsters, and the reports on every tracked monster.
#pragma once

namespace quarrywatch {

void MonitorFrame();

}  // namespace quarrywatch
