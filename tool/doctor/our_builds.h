// The project's own builds, known by their version resource whatever the file is called: the players' plug-in, the
// build for tests under Wine, the simulator's stand-in loader and the tool.
#pragma once

#include <string>

#include "pe/pe_image.h"

namespace qwtool {

enum class OurBuild {
  NotOurs,  // no version resource of ours: judged by what it imports and exports alone
  PlayersPlugin,
  WineTestsPlugin,
  SimulatorLoader,
  Tool,
};

// Only a resource whose ProductName is Quarrywatch and whose QuarrywatchBuild names one of our builds marks a file
// as ours.
OurBuild ourBuild(const PeImage& image);

// The FileVersion of one of our builds ("1.1.0"); empty for any other file.
std::string ourVersion(const PeImage& image);

// Whether version a is newer than b, number by number ("1.10.0" is newer than "1.9.2").
bool newerVersion(const std::string& a, const std::string& b);

}  // namespace qwtool
