// Any bytes in the chat buffer, one typed line after another (the input split at newlines; a NUL ends the host's
// text and leaves the bytes after it in the buffer), each followed by a frame: the reply, the patched buffer and
// the switches are checked against the command table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_model.h"
#include "frame_check.h"
#include "fuzz_host.h"
#include "memory/host_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qwfuzz::FuzzHost& host = qwfuzz::FuzzHost::instance();
  host.startOver();
  qwfuzz::Switches switches;
  const std::vector<qwsim::MonsterHandle> noMonsters;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (true) {
    const std::size_t end = rest.find('\n');
    // The buffer keeps a NUL after whatever it holds.
    const std::string_view line = rest.substr(0, std::min(end, qwsim::kChatInputCapacity - 1));
    host.sim().typeChat(line);
    qwfuzz::runCheckedFrame(host.sim(), switches, noMonsters);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  host.startOver();
  return 0;
}
