// A benchmark's game: folder and configuration first, then the simulated host over them.
#include "bench_game.h"

#include <cstdio>

#include "game_code/host_code.h"

namespace qwbench {
namespace {

// Capacity reserved for each of the host record's four vectors: 16384 elements.
constexpr std::size_t kRecordRoom = 1 << 14;
// More than one frame can add: a frame event and a line for each of 80 reports, and the creation calls.
constexpr std::size_t kRecordMargin = 1024;

// For example, names = 2 gives {"MonsterName":[{"Id":"em0000_00","Name":"Monster
// 0"},{"Id":"em0001_00","Name":"Monster 1"}]}, and names = 0 gives an empty list.
std::string configuration(int names) {
  std::string json = R"({"MonsterName":[)";
  for (int i = 0; i < names; ++i) {
    if (i > 0) json += ",";
    json += R"({"Id":")" + BenchGame::identifier(i) + R"(","Name":"Monster )" + std::to_string(i) + R"("})";
  }
  return json + "]}";
}

qwsim::HostSimOptions optionsFor(const qwsim::GameFolder& folder) {
  qwsim::HostSimOptions options;
  options.workingDirectory = folder.root();
  options.pluginPath = QW_PLUGIN_PATH;
  return options;
}

// push_back within the reserved capacity does not reallocate, so filling the record allocates
// nothing.
void reserveHostRecord() {
  qwsim::HostRecord& record = qwsim::hostRecord();
  record.createCalls.reserve(kRecordRoom);
  record.frameCalls.reserve(kRecordRoom);
  record.chatMessages.reserve(kRecordRoom);
  record.events.reserve(kRecordRoom);
}

}  // namespace

BenchGame::ConfiguredFolder::ConfiguredFolder(int configuredNames) { writeConfig(configuration(configuredNames)); }

// folder_ is declared before sim_, so the configuration is already written when sim_ is built over
// the folder's root.
BenchGame::BenchGame(int configuredNames) : folder_(configuredNames), sim_(optionsFor(folder_)) { reserveHostRecord(); }

// %04d pads to four digits, so i = 7 gives "em0007_00".
std::string BenchGame::identifier(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "em%04d_00", i);
  return text;
}

// One frame after setting the stage lets the plug-in take in stage 1 before anything spawns.
bool BenchGame::start() {
  if (!sim_.load()) return false;
  sim_.setStageId(1);
  frame();
  return true;
}

qwsim::MonsterHandle BenchGame::spawn(int i) {
  qwsim::MonsterHandle monster = sim_.createMonster("enemy\\em\\" + identifier(i));
  monster.setPosition(1.0f, 2.0f, 3.0f);
  monster.setHealth(1000.0f, 1000.0f);
  return monster;
}

void BenchGame::trimHostRecord() {
  qwsim::HostRecord& record = qwsim::hostRecord();
  // Empties the record when either events or createCalls comes within kRecordMargin of the room.
  // For example, 15360 events + 1024 is not below 16384, so the record is emptied.
  if (record.events.size() + kRecordMargin < kRecordRoom && record.createCalls.size() + kRecordMargin < kRecordRoom) {
    return;
  }
  emptyHostRecord();
}

void BenchGame::emptyHostRecord() {
  qwsim::HostRecord& record = qwsim::hostRecord();
  // Adds the messages to the running count before clearing them, so chatMessagesSeen() keeps
  // growing across empties.
  chatMessagesBefore_ += record.chatMessages.size();
  record.createCalls.clear();
  record.frameCalls.clear();
  record.chatMessages.clear();
  record.events.clear();
}

void BenchGame::frame() {
  // Trimming first leaves room for what this frame adds.
  trimHostRecord();
  sim_.runFrame();
}

void BenchGame::scanFrame() {
  trimHostRecord();
  sim_.passScanTrigger();
  sim_.runFrame();
}

}  // namespace qwbench
