// A DLL shaped like Quarrywatch.dll but with one export too many: the interface check must turn it down.
#include "host/loader.h"
#include "plugin/load.h"

bool Load() {
  loader::LOG line(loader::ERR);
  line << loader::GameVersion;
  return true;
}

extern "C" QW_EXPORT int QwExtraExport() { return 1; }
