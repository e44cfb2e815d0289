// Whole game frames through the loaded plug-in: a quiet frame, and a scan frame over N tracked monsters.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host_sim.h"

namespace {

// A game folder with a small configuration, made once per benchmark run.
std::filesystem::path gameFolder() {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "quarrywatch-bench";
  std::filesystem::create_directories(root / "nativePC" / "plugins");
  std::ofstream(root / "nativePC" / "plugins" / "Quarrywatch.json") << R"({"MonsterName":[]})";
  return root;
}

qwsim::HostSimOptions options() {
  qwsim::HostSimOptions result;
  result.workingDirectory = gameFolder();
  result.pluginPath = QW_PLUGIN_PATH;
  return result;
}

// The cost of the plug-in on a frame without a pending scan, next to the bare host frame.
void BM_QuietFrame(benchmark::State& state) {
  qwsim::HostSim sim(options());
  if (state.range(0) == 1 && !sim.load()) state.SkipWithError("Load refused");
  sim.setStageId(1);
  for (auto _ : state) benchmark::DoNotOptimize(sim.runFrame());
}
BENCHMARK(BM_QuietFrame)->Arg(0)->Arg(1)->ArgName("plugin");

// A scan frame: every tracked monster gets its health and status report.
void BM_ScanFrame(benchmark::State& state) {
  qwsim::HostSim sim(options());
  if (!sim.load()) state.SkipWithError("Load refused");
  sim.setStageId(1);
  sim.runFrame();
  for (int i = 0; i < state.range(0); ++i) {
    qwsim::MonsterHandle monster = sim.createMonster("enemy\\qa" + std::to_string(i));
    monster.setPosition(1.0f, 1.0f, 1.0f);
    monster.setHealth(1000.0f, 1000.0f);
  }
  sim.passScanTrigger();
  sim.runFrame();
  for (auto _ : state) {
    sim.passScanTrigger();
    benchmark::DoNotOptimize(sim.runFrame());
  }
}
BENCHMARK(BM_ScanFrame)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
