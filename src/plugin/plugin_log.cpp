// Level-3 lines through the host loader's log.
#include "plugin_log.h"

#include "host/loader.h"

namespace quarrywatch {

void logError(std::string_view message) {
  loader::LOG line(loader::ERR);
  line << "Quarrywatch : " << message;
}

}  // namespace quarrywatch
