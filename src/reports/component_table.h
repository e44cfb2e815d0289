// The host addresses of one tracked monster's parts, taken from the monster object when it is registered.
#pragma once

#include "host/host_interface.h"

namespace quarrywatch {

// Named after the host's own fields ("Ptr" is the monster object itself, "Path" its path record).
struct ComponentTable {
  host::Address ptr = 0;
  host::Address path = 0;
  host::Address healthMgr = 0;
  host::Address dizzinessMgr = 0;
  host::Address paralysisMgr = 0;
  host::Address sleepMgr = 0;
  host::Address trapholeMgr = 0;
  host::Address stasistrapMgr = 0;
};

}  // namespace quarrywatch
