// Level-3 lines through the host loader's log.
#include "plugin_log.h"

#include "host/loader.h"
#include "names_and_phrases/plugin_contract.h"

namespace quarrywatch {

void logError(std::string_view message) {
  loader::LOG line(loader::ERR);
  line << log_lines::kLogPrefix << message;
}

}  // namespace quarrywatch
