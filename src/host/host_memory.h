// How the host layer reads host memory, and the object layouts of build "410014"; for the host layer only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "compiler_attributes.h"

namespace quarrywatch::host::memory {

// Object layouts.
inline constexpr std::size_t kStageIdOffset = 0x10A98;
inline constexpr std::size_t kChatInputTextOffset = 0xC0;
inline constexpr std::size_t kPositionOffset = 0x160;
inline constexpr std::size_t kPathRecordOffset = 0x2A0;
inline constexpr std::size_t kHealthMgrOffset = 0x7670;
inline constexpr std::size_t kParalysisMgrOffset = 0x1BC50;
inline constexpr std::size_t kSleepMgrOffset = 0x1BC58;
inline constexpr std::size_t kDizzinessMgrOffset = 0x1BC78;
inline constexpr std::size_t kStasistrapMgrOffset = 0x1BCB0;
inline constexpr std::size_t kTrapholeMgrOffset = 0x1BCB8;
inline constexpr std::size_t kIdentifierPathOffset = 0xC;
inline constexpr std::size_t kMaxHealthOffset = 0x60;
inline constexpr std::size_t kCurrentHealthOffset = 0x64;
inline constexpr std::size_t kEffectTimerLimitOffset = 0x15C;
inline constexpr std::size_t kBuildupOffset = 0x178;
inline constexpr std::size_t kBuildupLimitOffset = 0x188;
inline constexpr std::size_t kEffectTimerOffset = 0x1B8;

inline const volatile unsigned char* bytesAt(std::uint64_t address) {
  return reinterpret_cast<const volatile unsigned char*>(address);
}

// The fixed addresses lie where AddressSanitizer keeps no usable shadow, so every read is exempt from it.
#if defined(_MSC_VER) && !defined(__clang__)
// MSVC turns a fixed-size copy into one unaligned load; its builds have no sanitiser to keep away.
template <class T>
T read(std::uint64_t address) {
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
QW_NO_ASAN inline T read(std::uint64_t address) {
  return reinterpret_cast<const Unaligned<T>*>(address)->value;
}
#endif

}  // namespace quarrywatch::host::memory
