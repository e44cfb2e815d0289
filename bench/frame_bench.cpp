// Whole game frames through the loaded plug-in, with the heap allocations the plug-in makes in them.
// Each benchmark counts allocations over its measured frames and takes away the host's own: the simulated
// host copies every chat message it is handed, one allocation per message.
#include <MinHook.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "heap_counters.h"
#include "bare_detour.h"
#include "bench_game.h"
#include "memory/host_layout.h"

namespace qwbench {
namespace {

constexpr int kConfiguredNames = 500;

// The plug-in's allocations per frame over the frames since `allocationsBefore`/`messagesBefore`.
double pluginAllocationsPerFrame(const BenchGame& game, std::uint64_t allocationsBefore, std::uint64_t messagesBefore,
                                 benchmark::IterationCount frames) {
  std::uint64_t allocations = allocationCount() - allocationsBefore;
  std::uint64_t hostCopies = game.chatMessagesSeen() - messagesBefore;
  return frames == 0 ? 0.0 : static_cast<double>(allocations - hostCopies) / static_cast<double>(frames);
}

// The frame the game pays for most: same stage, no scan, and in the chat input a command handled earlier.
void BM_IdleFrame(benchmark::State& state) {
  BenchGame game(kConfiguredNames);
  FrameFn bare = bareDetourFrame();
  if (bare == nullptr) state.SkipWithError("the bare detour could not be installed");
  if (!game.start()) state.SkipWithError("Load refused");
  for (int i = 0; i < 10; ++i) game.spawn(i);
  game.scanFrame();
  game.sim().typeChat("QWATCH:INFO");
  game.frame();
  // Both through a stub of the game's kind into the same host code: the plug-in's frame and the bare detour's.
  auto gameFrame = reinterpret_cast<FrameFn>(qwsim::kHostFrameUpdate);
  TwoTimes times =
      leastNanosecondsPerCall([&] { benchmark::DoNotOptimize(gameFrame(0, 0)); },
                              [&] { benchmark::DoNotOptimize(bare(0, 0)); }, [&] { game.trimHostRecord(); });

  std::uint64_t allocations = allocationCount();
  std::uint64_t messages = game.chatMessagesSeen();
  for (auto _ : state) game.frame();
  state.counters["allocs_per_frame"] = pluginAllocationsPerFrame(game, allocations, messages, state.iterations());
  state.counters["idle_ns"] = times.first;
  state.counters["bare_detour_ns"] = times.second;
  state.counters["idle_vs_bare_detour"] = times.first / times.second;
}
BENCHMARK(BM_IdleFrame);

// A scan frame in which no line is due: every tracked monster is looked at by both reports.
void BM_ScanFrame(benchmark::State& state) {
  const auto monsters = static_cast<int>(state.range(0));
  BenchGame game(kConfiguredNames);
  if (!game.start()) state.SkipWithError("Load refused");
  std::uint64_t registering = allocationCount();
  for (int i = 0; i < monsters; ++i) game.spawn(kConfiguredNames - 1 - i);
  game.scanFrame();
  // Registering makes records and lines: if none of that is counted, the plug-in's allocations are not seen.
  if (allocationCount() - registering <= game.chatMessagesSeen()) {
    state.SkipWithError("the plug-in's allocations are not counted");
  }

  std::uint64_t allocations = allocationCount();
  std::uint64_t messages = game.chatMessagesSeen();
  for (auto _ : state) game.scanFrame();
  state.counters["allocs_per_frame"] = pluginAllocationsPerFrame(game, allocations, messages, state.iterations());
  state.counters["lines_per_frame"] = benchmark::Counter(static_cast<double>(game.chatMessagesSeen() - messages) /
                                                         static_cast<double>(state.iterations()));
  state.counters["time_per_monster"] =
      benchmark::Counter(monsters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScanFrame)->ArgName("monsters")->Arg(1)->Arg(10)->Arg(50);

// The busiest frame: 20 monsters, each falling below its next tenth of health and raising all three build-ups,
// 80 lines. A monster crosses eight tenths at most per stage, so every eighth frame a new stage takes them in
// again, outside the measured time.
void BM_WorstFrame(benchmark::State& state) {
  constexpr int kMonsters = 20;
  constexpr int kFramesPerStage = 8;
  BenchGame game(kConfiguredNames);
  if (!game.start()) state.SkipWithError("Load refused");
  std::vector<qwsim::MonsterHandle> monsters;
  for (int i = 0; i < kMonsters; ++i) monsters.push_back(game.spawn(i));
  std::int32_t stage = 1;
  int step = kFramesPerStage;

  std::uint64_t pluginAllocations = 0;
  std::uint64_t lines = 0;
  double leastSeconds = 0.0;
  for (auto _ : state) {
    if (step == kFramesPerStage) {
      game.sim().setStageId(++stage);
      game.frame();
      for (qwsim::MonsterHandle& monster : monsters) {
        monster.setHealth(1000.0f, 1000.0f);
        for (auto manager :
             {qwsim::MonsterManager::Dizziness, qwsim::MonsterManager::Paralysis, qwsim::MonsterManager::Sleep}) {
          monster.setStatus(manager, {});
        }
        game.sim().callMonsterCreate(monster.address(), 0, 0);
      }
      game.scanFrame();
      step = 0;
    }
    ++step;
    for (qwsim::MonsterHandle& monster : monsters) {
      monster.setCurrentHealth(1000.0f * (0.95f - 0.1f * static_cast<float>(step)));
      const float buildup = 10.0f * static_cast<float>(step);
      for (auto manager :
           {qwsim::MonsterManager::Dizziness, qwsim::MonsterManager::Paralysis, qwsim::MonsterManager::Sleep}) {
        monster.setStatus(manager, {.buildup = buildup, .buildupLimit = 100.0f});
      }
    }
    game.emptyHostRecord();  // the host lets go of the last frame's messages outside the measured time
    std::uint64_t allocations = allocationCount();
    std::uint64_t messages = game.chatMessagesSeen();
    auto begin = std::chrono::steady_clock::now();
    game.scanFrame();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(took.count());
    if (leastSeconds == 0.0 || took.count() < leastSeconds) leastSeconds = took.count();
    std::uint64_t frameLines = game.chatMessagesSeen() - messages;
    pluginAllocations += allocationCount() - allocations - frameLines;
    lines += frameLines;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(pluginAllocations) / frames;
  state.counters["lines_per_frame"] = static_cast<double>(lines) / frames;
  // The least disturbed frame: on a shared machine the mean also holds the time others had the processor.
  state.counters["least_frame_us"] = leastSeconds * 1e6;
}
BENCHMARK(BM_WorstFrame)->UseManualTime();

}  // namespace
}  // namespace qwbench
