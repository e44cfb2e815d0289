// Minimal Windows programs and DLLs written byte by byte: one section holding the import and export tables, no
// code. Enough for a reader of those tables, and for game folders on systems that build no Windows DLL.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pe/pe_image.h"

namespace qwtest {

// The names of one imported DLL, as a blueprint holds them.
struct ImportedNames {
  std::string dll;
  std::vector<std::string> names;
  std::vector<std::uint16_t> ordinals;
};

struct PeBlueprint {
  std::uint16_t machine = qwtool::kMachineAmd64;
  bool dll = true;
  bool pe32Plus = true;  // false: the 32-bit optional header
  std::vector<std::string> exports;
  std::vector<ImportedNames> imports;
  // The strings of a version resource (none when empty), as Explorer shows them under Properties, Details.
  std::vector<std::pair<std::string, std::string>> version;
};

std::string buildPe(const PeBlueprint& blueprint);

// The loader's four names and Load by their Microsoft Visual C++ names, and by their GNU names.
extern const std::vector<std::string> kMsvcLoaderNames;
extern const std::vector<std::string> kGnuLoaderNames;
inline constexpr const char* kMsvcLoad = "?Load@@YA_NXZ";
inline constexpr const char* kGnuLoad = "_Z4Loadv";

// The version resource's strings of one of the project's builds ("players-plugin", "wine-tests-plugin",
// "simulator-loader", "tool"), at a version of the fixtures' own.
inline constexpr const char* kFixtureVersion = "1.2.3";
std::vector<std::pair<std::string, std::string>> ourVersionStrings(const std::string& build,
                                                                   const std::string& version = kFixtureVersion);

// As the players' DLL is built: Load exported, the loader's names and Windows' and the runtime's DLLs imported, the
// players' version resource.
PeBlueprint msvcPluginBlueprint();
// A DLL built with GNU names throughout.
PeBlueprint gnuPluginBlueprint();
// A loader.dll exporting the MSVC names, less the one left out (none when empty).
PeBlueprint msvcLoaderBlueprint(const std::string& leftOut = "");
// The game's program.
PeBlueprint gameProgramBlueprint();

}  // namespace qwtest
