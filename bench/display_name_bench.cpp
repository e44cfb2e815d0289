// The display-name lookup every report makes for every tracked monster, against configurations of growing size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "names_and_phrases/monster_names.h"

namespace {

void BM_MonsterDisplayName(benchmark::State& state) {
  quarrywatch::monsterNameTable.clear();
  const auto entries = static_cast<int>(state.range(0));
  for (int i = 0; i < entries; ++i) {
    quarrywatch::monsterNameTable.append({"em" + std::to_string(i) + "_00", "Monster number " + std::to_string(i)});
  }
  // A path record: the identifier path's text begins 12 bytes in. The looked-up Id is the last configured.
  std::string path = "enemy\\em\\em" + std::to_string(entries - 1) + "_00";
  std::vector<char> record(12 + path.size() + 1, 0);
  std::memcpy(record.data() + 12, path.c_str(), path.size() + 1);
  const auto address = reinterpret_cast<quarrywatch::host::Address>(record.data());
  for (auto _ : state) benchmark::DoNotOptimize(quarrywatch::monsterDisplayName(address, true));
  quarrywatch::monsterNameTable.clear();
}
BENCHMARK(BM_MonsterDisplayName)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
