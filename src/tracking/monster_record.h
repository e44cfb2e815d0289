// Everything the plug-in keeps under one monster key, in one record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "names_and_phrases/path_text.h"
#include "reports/component_table.h"
#include "reports/status_report.h"

namespace quarrywatch {

struct MonsterRecord;

// The reports name a monster afresh from its path text each time. A tracked record keeps the bytes it read
// last and where their display name led, so unchanged bytes under an unchanged name table need no lookup.
struct ReportNameCache {
  std::array<char, PathText::kCapacity> pathBytes;
  std::size_t pathSize = 0;
  std::uint64_t nameTableGeneration = 0;
  const std::string* name = nullptr;  // null: nothing cached
  MonsterRecord* record = nullptr;
};

struct MonsterRecord {
  // Whether a monster is tracked under this key, and the addresses of its parts while it is.
  bool tracked = false;
  ComponentTable components;
  // Absent until registration sets 0.9 or a health report under this name makes it at 0.0, so registration
  // keeps a threshold a report made first.
  std::optional<float> healthThreshold;
  // An absent value reads as 0.0 everywhere, so plain floats hold the build-ups and timers.
  StatusMemory status;
  ReportNameCache reportName;
};

}  // namespace quarrywatch
