// `check` and run's scenario reader on hostile file shapes of about 2 MB each, generated here, against a clean
// 2 MB configuration: time, peak heap memory and bytes printed, each as a ratio to the clean configuration's.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <string>

#include "check/check_report.h"
#include "game_folder/game_folder.h"
#include "heap_counters.h"
#include "run/scenario_reader.h"

namespace {

constexpr std::size_t kSize = 2'000'000;
// Each shape, and the clean configuration, is checked this often and its fastest run kept.
constexpr int kRuns = 3;

std::string entry(std::size_t i) {
  return "  {\"Id\": \"em" + std::to_string(100000 + i) + "_00\", \"Name\": \"Monster number " + std::to_string(i) +
         "\"}";
}

std::string cleanConfiguration() {
  std::string text = "{\"MonsterName\": [\n";
  for (std::size_t i = 0; text.size() < kSize; ++i) text += (i == 0 ? "" : ",\n") + entry(i);
  return text + "\n]}\n";
}

// Fifty block comments of line breaks between entries.
std::string commentsOfLineBreaks() {
  std::string text = "{\"MonsterName\": [\n" + entry(0);
  for (std::size_t i = 1; i <= 50; ++i) text += ",\n/*" + std::string(kSize / 50, '\n') + "*/\n" + entry(i);
  return text + "\n]}\n";
}

// A key of 400 KB holding an array of numbers up to the size.
std::string longKeyBigArray() {
  std::string text = "{\"MonsterName\": [], \"" + std::string(400'000, 'k') + "\": [0";
  while (text.size() < kSize) text += ",12345";
  return text + "]}\n";
}

// Unknown members in one entry, all on one line or one a line: 100,000 findings.
std::string unknownMembers(const char* separator) {
  std::string text = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"";
  for (std::size_t i = 0; i < 100'000; ++i) text += std::string(",") + separator + "\"u" + std::to_string(i) + "\": 1";
  return text + "}]}\n";
}

// Ids given again in one entry, all on one line: 100,000 repeated members.
std::string repeatedIdsOnOneLine() {
  std::string text = "{\"MonsterName\": [{\"Name\": \"A\"";
  for (std::size_t i = 0; i < 100'000; ++i) text += ", \"Id\": \"em001_00\"";
  return text + "}]}\n";
}

// An array nested as deep as the plug-in reads, holding numbers up to the size.
std::string deepNesting() {
  std::string text = "{\"MonsterName\": [], \"deep\": " + std::string(255, '[') + "0";
  while (text.size() < kSize) text += ",1";
  return text + std::string(255, ']') + "}\n";
}

// A text opened in the first entry and never closed.
std::string unclosedText() {
  std::string text = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"open";
  while (text.size() < kSize) text += " and on";
  return text;
}

std::string scenarioOfUnknownMembers() {
  std::string text = "{\"frames\": 10";
  for (std::size_t i = 0; i < 100'000; ++i) text += ", \"u" + std::to_string(i) + "\": 1";
  return text + "}\n";
}

struct Cost {
  double seconds = 0;
  std::size_t peakBytes = 0;
  std::size_t printedBytes = 0;
};

// The fastest of the runs so far (none yet: seconds 0), as the clean configuration's is taken.
Cost cheaper(const Cost& best, const Cost& run) { return best.seconds == 0 || run.seconds < best.seconds ? run : best; }

// Processor time rather than wall time: the ratios hold on a machine shared with other work.
double cpuSecondsSince(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC);
}

// What one check of the configuration costs: one run, measured apart from the benchmark's own loop.
Cost checkCost(const qwsim::GameFolder& folder) {
  qwbench::resetPeakMemory();
  std::clock_t start = std::clock();
  qwtool::CheckReport report = qwtool::checkPluginFolder(folder.pluginsDir(), std::nullopt);
  std::string printed = qwtool::formatCheckReport(report);
  return {cpuSecondsSince(start), qwbench::peakMemoryBytes(), printed.size()};
}

const Cost& cleanCost() {
  static const Cost cost = [] {
    qwsim::GameFolder folder;
    folder.writeConfig(cleanConfiguration());
    Cost best;
    for (int i = 0; i < kRuns; ++i) best = cheaper(best, checkCost(folder));
    return best;
  }();
  return cost;
}

void report(benchmark::State& state, const Cost& cost, std::size_t fileBytes) {
  const Cost& clean = cleanCost();
  state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
  state.counters["time_x"] = cost.seconds / clean.seconds;
  state.counters["peak_MB"] = static_cast<double>(cost.peakBytes) / 1e6;
  state.counters["memory_x"] = static_cast<double>(cost.peakBytes) / static_cast<double>(clean.peakBytes);
  state.counters["printed_KB"] = static_cast<double>(cost.printedBytes) / 1e3;
}

void BM_CheckShape(benchmark::State& state, const std::function<std::string()>& shape) {
  qwsim::GameFolder folder;
  std::string text = shape();
  folder.writeConfig(text);
  Cost cost;
  for (auto _ : state) cost = cheaper(cost, checkCost(folder));
  report(state, cost, text.size());
}

void BM_ScenarioShape(benchmark::State& state) {
  std::string text = scenarioOfUnknownMembers();
  Cost cost;
  for (auto _ : state) {
    qwbench::resetPeakMemory();
    std::clock_t start = std::clock();
    qwtool::ScenarioReading reading = qwtool::readScenarioText(text);
    std::size_t printed = 0;
    for (const qwtool::Finding& problem : reading.problems) {
      printed += qwtool::describeProblem("hunt.json", problem).size() + 1;
    }
    cost = cheaper(cost, {cpuSecondsSince(start), qwbench::peakMemoryBytes(), printed});
  }
  report(state, cost, text.size());
}

BENCHMARK_CAPTURE(BM_CheckShape, clean, cleanConfiguration)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, comments_of_line_breaks, commentsOfLineBreaks)
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, long_key_big_array, longKeyBigArray)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, findings_on_one_line, [] { return unknownMembers(" "); })
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, findings_on_many_lines, [] { return unknownMembers("\n"); })
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, repeated_ids_on_one_line, repeatedIdsOnOneLine)
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, deep_nesting, deepNesting)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, unclosed_text, unclosedText)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenarioShape)->Name("BM_ScenarioShape/unknown_members")->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace
