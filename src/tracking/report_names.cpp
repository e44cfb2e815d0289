// The path bytes are read each time into a fixed buffer; the name and its record are looked up again only when
// those bytes or the name table changed since the last report.
#include "report_names.h"

#include <algorithm>
#include <string_view>

#include "names_and_phrases/monster_names.h"
#include "names_and_phrases/path_text.h"

namespace quarrywatch {
namespace {

bool cacheHolds(const ReportNameCache& cache, const PathText& path, std::uint64_t generation) {
  return cache.name != nullptr && path.fits() && cache.nameTableGeneration == generation &&
         std::string_view(cache.pathBytes.data(), cache.pathSize) == path.text();
}

void remember(ReportNameCache& cache, const PathText& path, std::uint64_t generation, const KeyedRecord& target) {
  if (!path.fits()) {
    cache.name = nullptr;  // a text that long is read whole every time
    return;
  }
  std::string_view bytes = path.text();
  std::copy(bytes.begin(), bytes.end(), cache.pathBytes.begin());
  cache.pathSize = bytes.size();
  cache.nameTableGeneration = generation;
  cache.name = &target.key;
  cache.record = &target.record;
}

}  // namespace

KeyedRecord reportTargetOf(const MonsterNameTable& names, TrackingState& state, MonsterRecord& tracked) {
  if (tracked.components.path == 0) return recordOf(state, kNameError);
  PathText path(tracked.components.path);
  ReportNameCache& cache = tracked.reportName;
  const std::uint64_t generation = names.generation();
  if (cacheHolds(cache, path, generation)) return {*cache.name, *cache.record};
  KeyedRecord target = recordOf(state, displayNameOfPath(names, path.text()));
  remember(cache, path, generation, target);
  return target;
}

}  // namespace quarrywatch
