// The files the players' zip puts into nativePC/plugins, as the packaging lists them (cmake/PlayersZip.cmake).
#pragma once

#include <string_view>
#include <vector>

#include "names_and_phrases/plugin_contract.h"

namespace qwtool {

// The plug-in's DLL.
inline constexpr std::string_view kPluginDllName = quarrywatch::kPluginFileName;
// Every file of the zip, the DLL first.
const std::vector<std::string_view>& playersZipFiles();

}  // namespace qwtool
