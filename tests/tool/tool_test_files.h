// Small files the tool tests write: scenarios, and plug-in folders with the markup the chat receives.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "expected_markup.h"

namespace qwtest {

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline constexpr std::string_view kNewMonster = "发现新的怪物出现:";
inline constexpr std::string_view kReplyPrefix = "QuarrywatchMod | ";

}  // namespace qwtest
