// The plug-in's one export: start-up, called by the DLL entry (Windows) or by the host after loading it.
#pragma once

#include "host/host_abi.h"

// True when the plug-in is running; false when it refused to start (one log line says why).
QW_EXPORT bool Load();
