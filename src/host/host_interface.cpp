// Host memory access. The fixed addresses lie where AddressSanitizer keeps no usable shadow, so every
// access here is exempt from it. A value is one load of its own width that assumes no alignment; text goes
// byte by byte through volatile reads, which no optimiser turns into a (checked) library call.
#include "host_interface.h"

#include <cstring>

#if defined(_MSC_VER) && !defined(__clang__)
#define QW_NO_ASAN __declspec(no_sanitize_address)
#else
#define QW_NO_ASAN __attribute__((no_sanitize("address")))
#endif

namespace quarrywatch::host {
namespace {

// Object layouts.
constexpr std::size_t kStageIdOffset = 0x10A98;
constexpr std::size_t kChatInputTextOffset = 0xC0;
constexpr std::size_t kPositionOffset = 0x160;
constexpr std::size_t kPathRecordOffset = 0x2A0;
constexpr std::size_t kHealthMgrOffset = 0x7670;
constexpr std::size_t kParalysisMgrOffset = 0x1BC50;
constexpr std::size_t kSleepMgrOffset = 0x1BC58;
constexpr std::size_t kDizzinessMgrOffset = 0x1BC78;
constexpr std::size_t kStasistrapMgrOffset = 0x1BCB0;
constexpr std::size_t kTrapholeMgrOffset = 0x1BCB8;
constexpr std::size_t kIdentifierPathOffset = 0xC;
constexpr std::size_t kMaxHealthOffset = 0x60;
constexpr std::size_t kCurrentHealthOffset = 0x64;
constexpr std::size_t kEffectTimerLimitOffset = 0x15C;
constexpr std::size_t kBuildupOffset = 0x178;
constexpr std::size_t kBuildupLimitOffset = 0x188;
constexpr std::size_t kEffectTimerOffset = 0x1B8;

const volatile unsigned char* bytesAt(Address address) {
  return reinterpret_cast<const volatile unsigned char*>(address);
}

#if defined(_MSC_VER) && !defined(__clang__)
// MSVC turns a fixed-size copy into one unaligned load; its builds have no sanitiser to keep away.
template <class T>
T read(Address address) {
  T value;
  std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof(T));
  return value;
}
#else
// A packed member has alignment 1, so the load is defined wherever it lies, and stays one instruction even
// unoptimised (a memcpy there would be a call that AddressSanitizer intercepts).
template <class T>
struct [[gnu::packed]] Unaligned {
  T value;
};

template <class T>
QW_NO_ASAN T read(Address address) {
  return reinterpret_cast<const Unaligned<T>*>(address)->value;
}
#endif

QW_NO_ASAN std::size_t readTextInto(Address address, std::span<char> buffer) {
  const volatile unsigned char* source = bytesAt(address);
  std::size_t count = 0;
  for (; count < buffer.size() && source[count] != 0; ++count) buffer[count] = static_cast<char>(source[count]);
  return count;
}

QW_NO_ASAN std::string readText(Address address) {
  std::string text;
  const volatile unsigned char* source = bytesAt(address);
  for (std::size_t i = 0; source[i] != 0; ++i) text.push_back(static_cast<char>(source[i]));
  return text;
}

QW_NO_ASAN void writeBytes(Address address, std::string_view bytes) {
  auto* target = reinterpret_cast<volatile unsigned char*>(address);
  for (std::size_t i = 0; i < bytes.size(); ++i) target[i] = static_cast<unsigned char>(bytes[i]);
}

Address chatInputObject() { return read<Address>(kChatInputObject); }

}  // namespace

void* codePoint(Address address) { return reinterpret_cast<void*>(address); }

Address chatOutputObject() { return read<Address>(kChatOutputObject); }

std::int32_t QW_HOST_CALL stageId() { return read<std::int32_t>(read<Address>(kStageOwner) + kStageIdOffset); }

QW_NO_ASAN bool QW_HOST_CALL chatInputBeginsWith(std::string_view prefix) {
  const volatile unsigned char* text = bytesAt(chatInputObject() + kChatInputTextOffset);
  // A NUL differs from every byte of a prefix without one, so the text is never read past its end.
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != static_cast<unsigned char>(prefix[i])) return false;
  }
  return true;
}

std::size_t readChatInputText(std::span<char> buffer) {
  return readTextInto(chatInputObject() + kChatInputTextOffset, buffer);
}

void overwriteChatInputText(std::size_t offset, std::string_view bytes) {
  writeBytes(chatInputObject() + kChatInputTextOffset + offset, bytes);
}

void callHostChatPrint(Address chatObject, const char* text, float a, std::int32_t b, bool c) {
  reinterpret_cast<ChatPrintFn>(hostChatPrint)(chatObject, text, a, b, c);
}

Position position(Address monster) {
  return {read<float>(monster + kPositionOffset), read<float>(monster + kPositionOffset + 4),
          read<float>(monster + kPositionOffset + 8)};
}

Address pathRecord(Address monster) { return read<Address>(monster + kPathRecordOffset); }
Address healthMgr(Address monster) { return read<Address>(monster + kHealthMgrOffset); }
Address paralysisMgr(Address monster) { return read<Address>(monster + kParalysisMgrOffset); }
Address sleepMgr(Address monster) { return read<Address>(monster + kSleepMgrOffset); }
Address dizzinessMgr(Address monster) { return read<Address>(monster + kDizzinessMgrOffset); }
Address stasistrapMgr(Address monster) { return read<Address>(monster + kStasistrapMgrOffset); }
Address trapholeMgr(Address monster) { return read<Address>(monster + kTrapholeMgrOffset); }

std::size_t readIdentifierPath(Address record, std::span<char> buffer) {
  return readTextInto(record + kIdentifierPathOffset, buffer);
}
std::string identifierPath(Address record) { return readText(record + kIdentifierPathOffset); }

float maxHealth(Address healthManager) { return read<float>(healthManager + kMaxHealthOffset); }
float currentHealth(Address healthManager) { return read<float>(healthManager + kCurrentHealthOffset); }

float effectTimerLimit(Address statusManager) { return read<float>(statusManager + kEffectTimerLimitOffset); }
float buildup(Address statusManager) { return read<float>(statusManager + kBuildupOffset); }
float buildupLimit(Address statusManager) { return read<float>(statusManager + kBuildupLimitOffset); }
float effectTimer(Address statusManager) { return read<float>(statusManager + kEffectTimerOffset); }

}  // namespace quarrywatch::host
