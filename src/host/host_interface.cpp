// Host memory access, through the loads of host_memory.h. Text goes byte by byte through volatile reads,
// which no optimiser turns into a (checked) library call.
#include "host_interface.h"

#include "host/host_memory.h"

namespace quarrywatch::host {
namespace {

using namespace memory;

// Read afresh on each call, because the host may replace the object behind the global at any time.
Address chatInputObject() { return read<Address>(kChatInputObject); }

// Copies until a NUL or a full buffer and never writes a terminator. Example: "abc" into an 8-byte
// buffer returns 3; into a 2-byte buffer it returns 2, holding "ab".
QW_NO_ASAN std::size_t readTextInto(Address address, std::span<char> buffer) {
  const volatile unsigned char* source = bytesAt(address);
  for (std::size_t count = 0; count < buffer.size(); ++count) {
    const unsigned char byte = source[count];
    if (byte == 0) return count;
    buffer[count] = static_cast<char>(byte);
  }
  return buffer.size();
}

// Unbounded: reads until the host's NUL, appending one byte at a time.
QW_NO_ASAN std::string readText(Address address) {
  std::string text;
  const volatile unsigned char* source = bytesAt(address);
  for (std::size_t i = 0; source[i] != 0; ++i) text.push_back(static_cast<char>(source[i]));
  return text;
}

// Writes exactly bytes.size() bytes and no terminator, so the text beyond them is left as it was.
QW_NO_ASAN void writeBytes(Address address, std::string_view bytes) {
  auto* target = reinterpret_cast<volatile unsigned char*>(address);
  for (std::size_t i = 0; i < bytes.size(); ++i) target[i] = static_cast<unsigned char>(bytes[i]);
}

}  // namespace

// Turns a fixed host address into the pointer form the hook engine takes as a target.
void* codePoint(Address address) { return reinterpret_cast<void*>(address); }

Address chatOutputObject() { return read<Address>(kChatOutputObject); }

// The chat input object is looked up again for each read, so the text comes from whichever object
// the host holds now.
std::size_t readChatInputText(std::span<char> buffer) {
  return readTextInto(chatInputObject() + kChatInputTextOffset, buffer);
}

// The offset counts from the start of the chat text, and the bytes replace that many characters in
// place.
void overwriteChatInputText(std::size_t offset, std::string_view bytes) {
  writeBytes(chatInputObject() + kChatInputTextOffset + offset, bytes);
}

void callHostChatPrint(Address chatObject, const char* text, float a, std::int32_t b, bool c) {
  // Casting the fixed address to ChatPrintFn gives the call the host's calling convention through
  // QW_HOST_CALL.
  reinterpret_cast<ChatPrintFn>(hostChatPrint)(chatObject, text, a, b, c);
}

Position position(Address monster) {
  // Three consecutive floats, x, y and z, at 4-byte steps from kPositionOffset.
  return {read<float>(monster + kPositionOffset), read<float>(monster + kPositionOffset + 4),
          read<float>(monster + kPositionOffset + 8)};
}

// Each of these returns the pointer stored at a fixed offset of the monster object, as it is.
Address pathRecord(Address monster) { return read<Address>(monster + kPathRecordOffset); }
Address healthMgr(Address monster) { return read<Address>(monster + kHealthMgrOffset); }
Address paralysisMgr(Address monster) { return read<Address>(monster + kParalysisMgrOffset); }
Address sleepMgr(Address monster) { return read<Address>(monster + kSleepMgrOffset); }
Address dizzinessMgr(Address monster) { return read<Address>(monster + kDizzinessMgrOffset); }
Address stasistrapMgr(Address monster) { return read<Address>(monster + kStasistrapMgrOffset); }
Address trapholeMgr(Address monster) { return read<Address>(monster + kTrapholeMgrOffset); }

// The same bounded copy as the chat text, starting kIdentifierPathOffset bytes into the record.
std::size_t readIdentifierPath(Address record, std::span<char> buffer) {
  return readTextInto(record + kIdentifierPathOffset, buffer);
}
std::string identifierPath(Address record) { return readText(record + kIdentifierPathOffset); }

// Two adjacent floats of the health manager: the maximum at 0x60, the current value at 0x64.
float maxHealth(Address healthManager) { return read<float>(healthManager + kMaxHealthOffset); }
float currentHealth(Address healthManager) { return read<float>(healthManager + kCurrentHealthOffset); }

// Fields of a status manager, such as those paralysisMgr or sleepMgr return; each is a single
// float load at its offset.
float effectTimerLimit(Address statusManager) { return read<float>(statusManager + kEffectTimerLimitOffset); }
float buildup(Address statusManager) { return read<float>(statusManager + kBuildupOffset); }
float buildupLimit(Address statusManager) { return read<float>(statusManager + kBuildupLimitOffset); }
float effectTimer(Address statusManager) { return read<float>(statusManager + kEffectTimerOffset); }

}  // namespace quarrywatch::host
