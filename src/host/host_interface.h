// Every address and object layout of host build "410014" the plug-in relies on; the only code that touches host memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host_abi.h"
#include "host_memory.h"

namespace quarrywatch::host {

using Address = std::uint64_t;

inline constexpr std::string_view kSupportedBuild = "410014";

// Code points, named as the host's things are. The scan trigger is a point inside a host function, not a
// function start.
inline constexpr Address hostMonsterCreate = 0x15EEB46F0;
inline constexpr Address hostFrameUpdate = 0x15FF81220;
inline constexpr Address hostScanTrigger = 0x1495E30EF;
inline constexpr Address hostChatPrint = 0x15E433920;

// Globals, each holding an object address that the host may replace at any time.
inline constexpr Address kChatOutputObject = 0x144F4D040;
inline constexpr Address kStageOwner = 0x145106200;
inline constexpr Address kChatInputObject = 0x144EC7C80;

using MonsterCreateFn = std::uint64_t(QW_HOST_CALL*)(Address monster, std::int32_t, std::int32_t);
using FrameUpdateFn = std::uint64_t(QW_HOST_CALL*)(Address, std::int32_t);
using ChatPrintFn = void(QW_HOST_CALL*)(Address chatObject, const char* text, float, std::int32_t, bool);

void* codePoint(Address address);

// Globals and the objects behind them, read afresh at each use.
Address chatOutputObject();

// The two reads of every frame are inline: the frame detour's test of an idle frame then makes no call, and
// saves no register.
QW_NO_ASAN inline std::int32_t stageId() {
  return memory::read<std::int32_t>(memory::read<Address>(kStageOwner) + memory::kStageIdOffset);
}

// Whether the last typed chat line begins with these bytes. A NUL differs from every byte of a prefix without
// one, so the text is never read past its end.
QW_NO_ASAN inline bool chatInputBeginsWith(std::string_view prefix) {
  const volatile unsigned char* text =
      memory::bytesAt(memory::read<Address>(kChatInputObject) + memory::kChatInputTextOffset);
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != static_cast<unsigned char>(prefix[i])) return false;
  }
  return true;
}

// The first bytes of the last typed chat line, up to its NUL or until the buffer is full: the count copied.
// A full buffer means none of those bytes was the NUL, so the text is at least that long.
std::size_t readChatInputText(std::span<char> buffer);
void overwriteChatInputText(std::size_t offset, std::string_view bytes);
void callHostChatPrint(Address chatObject, const char* text, float, std::int32_t, bool);

// Monster object fields.
struct Position {
  float x, y, z;
};
Position position(Address monster);
Address pathRecord(Address monster);
Address healthMgr(Address monster);
Address paralysisMgr(Address monster);
Address sleepMgr(Address monster);
Address dizzinessMgr(Address monster);
Address stasistrapMgr(Address monster);
Address trapholeMgr(Address monster);

// Path record: the identifier path whole, or its first bytes as readChatInputText reads them.
std::string identifierPath(Address record);
std::size_t readIdentifierPath(Address record, std::span<char> buffer);

// Health manager.
float maxHealth(Address healthManager);
float currentHealth(Address healthManager);

// Status manager.
float effectTimerLimit(Address statusManager);
float buildup(Address statusManager);
float buildupLimit(Address statusManager);
float effectTimer(Address statusManager);

}  // namespace quarrywatch::host
