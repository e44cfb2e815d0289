// Whole game frames through the loaded plug-in: a quiet frame, and a scan frame over N tracked monsters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game_folder.h"
#include "host_sim.h"

namespace {

// A game folder with an empty configuration, for the whole benchmark run.
struct EmptyConfigFolder : qwsim::GameFolder {
  EmptyConfigFolder() { writeConfig(R"({"MonsterName":[]})"); }
};

const qwsim::GameFolder& gameFolder() {
  static const EmptyConfigFolder folder;
  return folder;
}

qwsim::HostSimOptions options() {
  qwsim::HostSimOptions result;
  result.workingDirectory = gameFolder().root();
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
