// `quarrywatch-sim doctor` on game folders at the bounds of its reading (huge import tables, long names, crowded
// folders), against a clean folder and against check on a clean 2 MB configuration, the yardstick: each should stay
// within 3 times its time and 300 MB.
// max_rss_MiB is the process's peak so far: run one benchmark a process (--benchmark_filter) to read it alone. The
// folders are laid by a child process, so that the blueprints' memory does not count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "doctor/doctor_game_folder.h"
#include "game_folder/game_folder.h"
#include "pe_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kConfig = R"({"MonsterName":[{"Id":"em001_00","Name":"Alpha"}]})";

void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// The players' layout beside the game's program and loader.dll, with the DLLs given.
void layGame(const fs::path& root, const qwtest::PeBlueprint& plugin, const qwtest::PeBlueprint& loader) {
  write(root / "Game.exe", qwtest::buildPe(qwtest::gameProgramBlueprint()));
  write(root / "loader.dll", qwtest::buildPe(loader));
  write(root / "nativePC" / "plugins" / "Quarrywatch.dll", qwtest::buildPe(plugin));
  write(root / "nativePC" / "plugins" / "Quarrywatch.json", kConfig);
}

// Runs lay in a child process and waits for it.
void layApart(const std::function<void()>& lay) {
  const pid_t child = fork();
  if (child == 0) {
    lay();
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

void countPeak(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void runDoctor(benchmark::State& state, const fs::path& root) {
  for (auto _ : state) {
    qwtool::DoctorReport report = qwtool::doctorGameFolder(root);
    benchmark::DoNotOptimize(report);
  }
  countPeak(state);
}

void BM_CheckCleanConfiguration2MB(benchmark::State& state) {
  qwsim::GameFolder folder;
  layApart([&] {
    std::string config = "{\"MonsterName\": [";
    for (std::size_t i = 0; config.size() < (2u << 20); ++i) {
      config += (i == 0 ? "\n" : ",\n") + std::string("  {\"Id\": \"em") + std::to_string(100000 + i) +
                "_00\", \"Name\": \"Monster number " + std::to_string(i) + "\"}";
    }
    folder.writeConfig(config + "\n]}");
  });
  for (auto _ : state) {
    qwtool::CheckReport report = qwtool::checkPluginFolder(folder.pluginsDir(), std::nullopt);
    benchmark::DoNotOptimize(report);
  }
  countPeak(state);
}
BENCHMARK(BM_CheckCleanConfiguration2MB)->Unit(benchmark::kMillisecond);

void BM_DoctorCleanFolder(benchmark::State& state) {
  qwsim::GameFolder folder;
  layGame(folder.root(), qwtest::msvcPluginBlueprint(), qwtest::msvcLoaderBlueprint());
  runDoctor(state, folder.root());
}
BENCHMARK(BM_DoctorCleanFolder)->Unit(benchmark::kMillisecond);

// One 4 KB name imported 65,534 times, against a loader exporting 65,535 names.
void BM_DoctorOneNameImported65534Times(benchmark::State& state) {
  qwsim::GameFolder folder;
  layApart([&] {
    const std::string name(4096, 'n');
    qwtest::PeBlueprint plugin = qwtest::msvcPluginBlueprint();
    plugin.imports = {{"loader.dll", std::vector<std::string>(65534, name), {}}};
    qwtest::PeBlueprint loader = qwtest::msvcLoaderBlueprint();
    for (std::size_t i = 0; loader.exports.size() < 65534; ++i) loader.exports.push_back("f" + std::to_string(i));
    loader.exports.push_back(name);
    layGame(folder.root(), plugin, loader);
  });
  runDoctor(state, folder.root());
}
BENCHMARK(BM_DoctorOneNameImported65534Times)->Unit(benchmark::kMillisecond);

// 8,000 distinct names of 4 KB imported, and exported by the loader.
void BM_DoctorEightThousandLongNames(benchmark::State& state) {
  qwsim::GameFolder folder;
  layApart([&] {
    std::vector<std::string> names;
    for (int i = 0; i < 8000; ++i) names.push_back(std::to_string(i) + std::string(4090, 'n'));
    qwtest::PeBlueprint plugin = qwtest::msvcPluginBlueprint();
    plugin.imports = {{"loader.dll", names, {}}};
    qwtest::PeBlueprint loader = qwtest::msvcLoaderBlueprint();
    loader.exports = names;
    layGame(folder.root(), plugin, loader);
  });
  runDoctor(state, folder.root());
}
BENCHMARK(BM_DoctorEightThousandLongNames)->Unit(benchmark::kMillisecond);

// 6,000 entries beside the game's program, and a tree below that fills the search's bound.
void BM_DoctorCrowdedFolder(benchmark::State& state) {
  qwsim::GameFolder folder;
  layGame(folder.root(), qwtest::msvcPluginBlueprint(), qwtest::msvcLoaderBlueprint());
  for (int i = 0; i < 6000; ++i) write(folder.root() / ("data-" + std::to_string(i) + ".pak"), "");
  for (int i = 0; i < 30000; ++i) {
    write(folder.root() / "nativePC" / ("part" + std::to_string(i % 30)) / std::to_string(i), "");
  }
  runDoctor(state, folder.root());
}
BENCHMARK(BM_DoctorCrowdedFolder)->Unit(benchmark::kMillisecond);

// The largest folder the random layouts of the advice tests lay: the players' zip in each of their seven places,
// with a copy of the plug-in of another version and the player's own files, names in several cases.
void BM_DoctorLargestRandomLayout(benchmark::State& state) {
  qwsim::GameFolder folder;
  layGame(folder.root(), qwtest::msvcPluginBlueprint(), qwtest::msvcLoaderBlueprint());
  layApart([&] {
    const std::string older = qwtest::buildPe(qwtest::msvcPluginBlueprint());
    for (const char* place : {"nativePC/plugins/nativepc/PLUGINS", "Quarrywatch-1.3.0-win64/nativePC/plugins",
                              "plugins", "nativePC_backup/plugins", "mods/Quarrywatch", "."}) {
      const fs::path at = folder.root() / place;
      write(at / "QUARRYWATCH.DLL", older);
      write(at / "Quarrywatch.json", kConfig);
      write(at / "quarrywatchlanguage.en.json", "{}");
      write(at / "MinHook-LICENSE.txt", "MinHook license\n");
      write(at / "QuarrywatchLanguage.json", "{}");
      write(at / "notes.txt", "mine\n");
    }
    write(folder.root() / "nativePC" / "plugins" / "Quarrywatch (1).dll", older);
  });
  runDoctor(state, folder.root());
}
BENCHMARK(BM_DoctorLargestRandomLayout)->Unit(benchmark::kMillisecond);

}  // namespace
