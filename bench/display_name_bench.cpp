// Naming a monster as a frame does, against configurations of growing size: its path text read into the fixed
// buffer, then the display name of that text, a view into the table or the text (no allocation).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "heap_counters.h"
#include "names_and_phrases/monster_names.h"
#include "names_and_phrases/path_text.h"

namespace {

void BM_PathTextDisplayName(benchmark::State& state) {
  quarrywatch::MonsterNameTable names;
  const auto entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) {
    names.append({"em" + std::to_string(i) + "_00", "Monster number " + std::to_string(i)});
  }
  // A path record: the identifier path's text begins 12 bytes in. The looked-up Id is the last configured.
  std::string path = "enemy\\em\\em" + std::to_string(entries - 1) + "_00";
  std::vector<char> record(12 + path.size() + 1, 0);
  std::memcpy(record.data() + 12, path.c_str(), path.size() + 1);
  const auto address = reinterpret_cast<quarrywatch::host::Address>(record.data());
  const std::uint64_t allocations = qwbench::allocationCount();
  for (auto _ : state) {
    quarrywatch::PathText text(address);
    benchmark::DoNotOptimize(quarrywatch::displayNameOfPath(names, text.text()));
  }
  state.counters["allocs_per_name"] =
      static_cast<double>(qwbench::allocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathTextDisplayName)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
