// The files the players' zip puts into nativePC/plugins, as the packaging lists them (cmake/PlayersZip.cmake).
#pragma once

#include <string_view>
#include <vector>

namespace qwtool {

// The plug-in's DLL.
extern const std::string_view kPluginDllName;
// Every file of the zip, the DLL first.
const std::vector<std::string_view>& playersZipFiles();

}  // namespace qwtool
