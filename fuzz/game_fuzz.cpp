// The plug-in in a game whose every event comes from the fuzzer: monsters created, placed, hurt and stunned
// with any float, managers lost, stages changed, any chat typed, scans, frames and Load again. Every frame is
// checked against the invariants of frame_check.h.
#include <cstddef>
#include <cstdint>

#include "fuzz_host.h"
#include "fuzz_input.h"
#include "game_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qwfuzz::FuzzHost& host = qwfuzz::FuzzHost::instance();
  host.startOver();
  qwfuzz::FuzzInput input(data, size);
  qwfuzz::playGame(input, host);
  host.startOver();
  return 0;
}
