// `check` and run's scenario reader on hostile file shapes of about 2 MB each, generated here, against a clean
// 2 MB configuration: time, peak heap memory and bytes printed, each as a ratio to the clean configuration's.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// Fifty block comments of line breaks where the list's first element would stand, just after its [.
std::string commentsAfterOpeningBracket() {
  std::string text = "{\"MonsterName\": [";
  for (std::size_t i = 0; i < 50; ++i) text += "/*" + std::string(kSize / 50, '\n') + "*/";
  return text + "\n" + entry(0) + "\n]}\n";
}

// Entries up to the size, with 50 slips of each of ten kinds at entries drawn from a fixed seed: after [, after {,
// after :, between entries, inside texts; and the closing brackets missing at the end.
std::string slipsOfEveryKind() {
  constexpr std::size_t kKinds = 10;
  std::size_t entries = 0;
  for (std::size_t size = 0; size < kSize; ++entries) size += entry(entries).size() + 2;
  std::vector<std::size_t> slipOf(entries, kKinds);  // kKinds: none
  std::mt19937 draw(20261214);
  for (std::size_t kind = 0; kind < kKinds; ++kind) {
    for (int n = 0; n < 50; ++n) slipOf[draw() % entries] = kind;
  }
  std::string text = "{\"MonsterName\": [/* the list */\n";
  for (std::size_t i = 0; i < entries; ++i) {
    std::string id = "\"em" + std::to_string(100000 + i) + "_00\"";
    std::string name = "Monster number " + std::to_string(i);
    std::string open = "{";
    std::string idMember = "\"Id\": " + id;
    std::string nameMember = "\"Name\": \"" + name + "\"";
    std::string close = "}";
    std::string after = i + 1 < entries ? "," : "";
    switch (slipOf[i]) {
      case 0: open = "{/* after { */"; break;
      case 1: idMember = "\"Id\": /* after : */" + id; break;
      case 2: after = ""; break;  // the comma between entries missing
      case 3: close = ",}"; break;
      case 4: nameMember = "\"Name\": '" + name + "'"; break;
      case 5: nameMember = "\"Name\": \xE2\x80\x9C" + name + "\xE2\x80\x9D"; break;
      case 6: idMember = "Id: " + id; break;
      case 7: open = "{\xC2\xA0"; break;
      case 8: nameMember = "\"Name\": \"" + name + "\t\""; break;
      case 9: after += " // between entries"; break;
      default: break;
    }
    text += "  " + open + idMember + ", " + nameMember + close + after + "\n";
  }
  return text;  // never closed
}

// A text of zero-width spaces up to the size.
std::string zeroWidthSpaces() {
  std::string text = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"";
  while (text.size() < kSize) text += "\xE2\x80\x8B";
  return text + "\"}]}\n";
}

// A first slip, then brackets opened up to the size and never closed.
std::string deepBracketsAfterASlip() {
  std::string text = "{\"MonsterName\": [] /* a slip */, \"deep\": ";
  return text + std::string(kSize - text.size(), '[');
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
BENCHMARK_CAPTURE(BM_CheckShape, comments_after_opening_bracket, commentsAfterOpeningBracket)
    ->Iterations(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, slips_of_every_kind, slipsOfEveryKind)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, zero_width_spaces, zeroWidthSpaces)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckShape, deep_brackets_after_a_slip, deepBracketsAfterASlip)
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
