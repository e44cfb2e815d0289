// `quarrywatch-sim check` on a large configuration whose entries all share one Id: repeated Ids are found in one
// pass, and past the first few they cost one line of report, not one each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "check/check_report.h"
#include "game_folder/game_folder.h"

namespace {

void BM_CheckRepeatedIds(benchmark::State& state) {
  const auto entries = static_cast<std::size_t>(state.range(0));
  qwsim::GameFolder folder;
  std::string config = "{\"MonsterName\": [";
  for (std::size_t i = 0; i < entries; ++i) {
    config +=
        (i == 0 ? "\n" : ",\n") + std::string("  {\"Id\": \"em001_00\", \"Name\": \"Name ") + std::to_string(i) + "\"}";
  }
  folder.writeConfig(config + "\n]}");
  std::size_t findings = 0;
  for (auto _ : state) {
    qwtool::CheckReport report = qwtool::checkPluginFolder(folder.pluginsDir(), std::nullopt);
    findings = report.findings.size();
    benchmark::DoNotOptimize(report);
  }
  state.counters["findings"] = static_cast<double>(findings);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckRepeatedIds)->Arg(10'000)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
