// The code points' addresses and names.
#include "game_code/code_points.h"

#include "memory/host_layout.h"

namespace qwsim {

// A fixed address from the host layout for each point. Every layout function looks the address up
// here.
std::uint64_t codePointAddress(CodePoint point) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return kHostMonsterCreate;
    case CodePoint::FrameUpdate:
      return kHostFrameUpdate;
    case CodePoint::ScanTrigger:
      return kHostScanTrigger;
    case CodePoint::ChatPrint:
      return kHostChatPrint;
  }
  // A value outside the enum gets 0 here and an empty name below.
  return 0;
}

const char* codePointName(CodePoint point) {
  switch (point) {
    case CodePoint::MonsterCreate:
      return "hostMonsterCreate";
    case CodePoint::FrameUpdate:
      return "hostFrameUpdate";
    case CodePoint::ScanTrigger:
      return "hostScanTrigger";
    case CodePoint::ChatPrint:
      return "hostChatPrint";
  }
  return "";
}

}  // namespace qwsim
