// The health line: printed each time a monster falls below the next tenth of its maximum health.
#pragma once

#include <optional>
#include <string_view>

#include "names_and_phrases/plugin_contract.h"
#include "reports/component_table.h"

namespace quarrywatch {

// name: the display name read from the "Path" component just now; threshold: that name's health threshold,
// absent until registration or this report makes it (a report makes it at 0.0, when it first gets that far).
// True when it printed a line, which ran the host's chat code.
bool ReportHealth(const ComponentTable& components, std::string_view name, std::optional<float>& threshold,
                  bool reportsEnabled, const LanguagePhrases& phrases);

}  // namespace quarrywatch
