// doctor's advice carried out word for word, as a player would, on game folders laid for it: every file that was
// there is still there afterwards (moved, never deleted, replaced only where the words say so), no two steps write
// one name, and doctor, run again until it has no more advice, ends with nothing that stops the plug-in or asks the
// player to compare named files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "advice_follower.h"
#include "doctor/doctor_game_folder.h"
#include "doctor/players_zip_files.h"
#include "doctor/windows_names.h"
#include "doctor_layout.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

namespace fs = std::filesystem;

// How a case must end: Works requires the last round's exit status to be 0; Compare requires the
// last round's output to ask the player to compare named files, the end doctor gives when it
// cannot choose between two files by itself.
enum class End { Works, Compare };

// One row of the advice table: `what` names the row in gtest's output, `lay` builds the game
// folder before the first round, `end` chooses which check the last round must pass, and
// `installedVersion` is compared with versionIn of nativePC/plugins/Quarrywatch.dll.
struct AdviceCase {
  const char* what;
  std::function<void(const Folder&)> lay;
  End end;
  std::string installedVersion;  // the version the loader reads at the end; empty: not looked at
};

// gtest finds this overload by argument-dependent lookup; printing only the description keeps a
// failing row readable instead of showing the bytes of the function object it holds.
void PrintTo(const AdviceCase& c, std::ostream* out) { *out << c.what; }

// Identifies the installed DLL by comparing its whole contents with the players' build of each of
// the three versions the rows lay. The first version whose build is byte-identical is returned;
// any other bytes give "another", which matches no row's expected version, so such a row fails.
std::string versionIn(const fs::path& dll) {
  const std::string bytes = readAll(dll);
  for (const char* version : {"1.0.2", "1.2.3", "1.3.0"}) {
    if (bytes == buildPe(pluginOf("players-plugin", version))) return version;
  }
  return "another";
}

class DoctorAdvice : public ::testing::TestWithParam<AdviceCase> {};

// The folder is laid, doctor and the follower take turns until doctor exits 0, gives no advice or
// repeats itself, and only then are the faults and the last round judged.
TEST_P(DoctorAdvice, FollowedWordForWordLosesNoFileAndEndsInAWorkingFolder) {
  const AdviceCase& c = GetParam();
  GameFolder game;
  // Folder wraps the fresh GameFolder, so every path the row's lay writes is relative to that
  // folder's root.
  c.lay(Folder{game});
  // Each round runs the tool as its own process on the root; the follower reads that round's
  // advice and carries it out on disk before the next round.
  const Rounds rounds = followUntilDone([&] { return doctor(game); }, game.root());
  EXPECT_EQ(rounds.faults, std::vector<std::string>{});
  // Only the last round decides the end; on failure the first round's output is printed beside it,
  // so the advice that started the chain can be read.
  const ToolResult& last = rounds.results.back();
  if (c.end == End::Works) {
    EXPECT_EQ(last.status, 0) << rounds.results.front().out << "\n" << last.out;
  } else {
    EXPECT_TRUE(asksToCompare(last.out)) << last.out;
  }
  // An empty expected version skips this check, as in rows whose plug-ins folder is a link or
  // whose DLL keeps its lower-case name.
  if (!c.installedVersion.empty()) {
    EXPECT_EQ(versionIn(game.root() / "nativePC" / "plugins" / "Quarrywatch.dll"), c.installedVersion) << last.out;
  }
}

// The players' zip unpacked with the folders' names in other cases: the loader reads them all the same.
void zipWithNamesCased(const Folder& f, const std::string& folder, const std::map<std::string, std::string>& names) {
  // Removing nativePC first leaves the folder this function names as the only place the zip's
  // files go.
  f.remove("nativePC");
  // playersLayout always writes the game's program and loader.dll beside the zip's files; laying
  // into "unused" and deleting that folder keeps only those two.
  playersLayout(f, "unused");
  f.remove("unused");
  // The four files of the players' zip, with the same bytes playersLayout gives them.
  for (const auto& [file, bytes] :
       std::map<std::string, std::string>{{"Quarrywatch.dll", buildPe(msvcPluginBlueprint())},
                                          {"Quarrywatch.json", kConfig},
                                          {"QuarrywatchLanguage.en.json", kEnglish},
                                          {"MinHook-LICENSE.txt", "MinHook license\n"}}) {
    // A file missing from `names` keeps its usual name: with {{"Quarrywatch.dll",
    // "quarrywatch.dll"}}, the DLL is written as quarrywatch.dll while the three other files keep
    // theirs.
    const auto cased = names.find(file);
    f.write(folder + "/" + (cased == names.end() ? file : cased->second), bytes);
  }
}

#if !defined(_WIN32)
// The link's target is stored as given, so a relative target is resolved from the folder that
// holds the link: "../.." at nativePC/plugins/game leads back to the game's root and makes a cycle
// that neither doctor nor the follower may walk forever.
void link(const Folder& f, const std::string& target, const std::string& at) {
  fs::create_directory_symlink(target, f.at(at));
}
#endif

// Each row's lay runs on a fresh GameFolder; rows that make symbolic links are built only where
// the platform is not Windows.
std::vector<AdviceCase> adviceCases() {
  return {
    {"the zip in NativePC/Plugins", [](const Folder& f) { zipWithNamesCased(f, "NativePC/Plugins", {}); }, End::Works,
     ""},
        {"nativepc/PLUGINS/quarrywatch.dll",
         [](const Folder& f) {
           // Folder and DLL names in other cases, which the loader reads all the same because
           // Windows matches names without regard to case; the advice must not rename them.
           zipWithNamesCased(f, "nativepc/PLUGINS", {{"Quarrywatch.dll", "quarrywatch.dll"}});
         },
         End::Works, ""},
        {"a backup of the previous release in a folder of the player's",
         [](const Folder& f) {
           // A backup of an older release in a folder of the player's: the advice may leave or
           // move that copy, but the end must keep 1.2.3 in place, not the older 1.0.2.
           playersLayout(f);
           // The backup holds the players' build of 1.0.2 under the plug-in's usual name.
           f.write("nativePC_backup/plugins/Quarrywatch.dll", buildPe(pluginOf("players-plugin", "1.0.2")));
           f.write("nativePC_backup/plugins/Quarrywatch.json", kConfig);
         },
         End::Works, "1.2.3"},
        {"an update unpacked into a folder of its own, beside an older copy",
         [](const Folder& f) {
           playersLayout(f);
           // The whole zip of 1.3.0 in Quarrywatch-1.3.0-win64 beside the installed 1.2.3:
           // following the advice must leave 1.3.0 in place.
           updateUnpackedBeside(f, "1.3.0");
         },
         End::Works, "1.3.0"},
        {"the same update beside a newer copy",
         [](const Folder& f) {
           playersLayout(f);
           // The copy in place is the newer 1.3.0, and the update folder laid next holds the
           // default DLL, so the advice must keep 1.3.0.
           f.write("nativePC/plugins/Quarrywatch.dll", buildPe(pluginOf("players-plugin", "1.3.0")));
           playersLayout(f, "Quarrywatch-1.2.3-win64/nativePC/plugins");
         },
         End::Works, "1.3.0"},
        {"a stray folder holding the player's own edited Quarrywatch.json",
         [](const Folder& f) {
           playersLayout(f);
           // Beside the layout in place, the player's folder holds a copy of the DLL and a
           // configuration that differs from kConfig; doctor cannot tell which configuration the
           // player wants, so the row must end asking to compare.
           f.write("mods/nativePC/plugins/Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
           f.write("mods/nativePC/plugins/Quarrywatch.json", R"({"MonsterName":[{"Id":"em002_00","Name":"Mine"}]})");
         },
         End::Compare, "1.2.3"},
        {"a stray folder with the DLL and the player's configuration, none in place",
         [](const Folder& f) {
           playersLayout(f);
           // Nothing is left in place: the DLL and the player's configuration sit only in mods,
           // and following the advice must bring both in.
           f.remove("nativePC/plugins/Quarrywatch.dll");
           f.remove("nativePC/plugins/Quarrywatch.json");
           f.write("mods/Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
           f.write("mods/Quarrywatch.json", R"({"MonsterName":[{"Id":"em002_00","Name":"Mine"}]})");
         },
         End::Works, "1.2.3"},
        {"a Wine-tests build newer than the players' build",
         [](const Folder& f) {
           playersLayout(f);
           // The copy in place is a build for tests under Wine of the higher version 1.3.0; the
           // end must be the players' build of 1.2.3 from the update folder, since a higher
           // version alone does not win over the build that runs in the game.
           f.write("nativePC/plugins/Quarrywatch.dll", buildPe(pluginOf("wine-tests-plugin", "1.3.0")));
           playersLayout(f, "Quarrywatch-1.2.3-win64/nativePC/plugins");
         },
         End::Works, "1.2.3"},
        {"two copies in the plug-ins folder, the copy newer",
         [](const Folder& f) {
           playersLayout(f);
           // A second DLL under a copy's name in the plug-ins folder, newer than the one under the
           // right name: the end must be 1.3.0 under Quarrywatch.dll.
           f.write("nativePC/plugins/Quarrywatch - Copy.dll", buildPe(pluginOf("players-plugin", "1.3.0")));
         },
         End::Works, "1.3.0"},
        {"two copies in the plug-ins folder, the right name newer",
         [](const Folder& f) {
           playersLayout(f);
           f.write("nativePC/plugins/Quarrywatch.dll", buildPe(pluginOf("players-plugin", "1.3.0")));
           // The copy under the browser's name is the older default build, so the advice must keep
           // 1.3.0 and put the copy out of the loader's way.
           f.write("nativePC/plugins/Quarrywatch (1).dll", buildPe(msvcPluginBlueprint()));
         },
         End::Works, "1.3.0"},
#if !defined(_WIN32)
        {"a link in the plug-ins folder back to the game's folder",
         [](const Folder& f) {
           playersLayout(f);
           // A link inside the plug-ins folder back to the game's root, making a cycle.
           link(f, "../..", "nativePC/plugins/game");
         },
         End::Works, "1.2.3"},
        {"a plug-ins folder that is itself a link to a folder outside the game's, as mod managers make",
         [](const Folder& f) {
           // Static so that the folder outlives this lambda and the test: the link made below
           // points into it while doctor and the follower run.
           static const GameFolder outside;
           playersLayout(f);
           // Only these three files are copied over; the license file stays behind in the game's
           // folder until the plug-ins folder is removed.
           for (const char* file : {"Quarrywatch.dll", "Quarrywatch.json", "QuarrywatchLanguage.en.json"}) {
             fs::copy_file(f.at("nativePC/plugins/" + std::string(file)), outside.pluginsDir() / file,
                           fs::copy_options::overwrite_existing);
           }
           // The real plug-ins folder goes and a link to the outside folder takes its place, so
           // moves into nativePC/plugins land in the outside folder; the update of 1.3.0 sits
           // beside, in the game's folder.
           f.remove("nativePC/plugins");
           fs::create_directory_symlink(outside.pluginsDir(), f.at("nativePC/plugins"));
           f.write("Quarrywatch-1.3.0-win64/nativePC/plugins/Quarrywatch.dll",
                   buildPe(pluginOf("players-plugin", "1.3.0")));
         },
         End::Works, "1.3.0"},
        {"a plug-ins folder that is itself a link to a folder of the game's, and an update unpacked beside",
         [](const Folder& f) {
           // The whole layout lives in mods/profile/plugins; the relative target
           // "../mods/profile/plugins" is resolved from nativePC, so nativePC/plugins reaches that
           // folder.
           playersLayout(f, "mods/profile/plugins");
           f.remove("nativePC/plugins");
           link(f, "../mods/profile/plugins", "nativePC/plugins");
           f.write("Quarrywatch-1.3.0-win64/nativePC/plugins/Quarrywatch.dll",
                   buildPe(pluginOf("players-plugin", "1.3.0")));
         },
         End::Works, ""},
#endif
        {"the zip unpacked into the plug-ins folder itself, beside another plug-in",
         [](const Folder& f) {
           // The zip unpacked into the plug-ins folder itself, leaving its files one
           // nativePC/plugins too deep; the other plug-in and its settings file must stay where
           // they are.
           playersLayout(f, "nativePC/plugins/nativePC/plugins");
           f.write("Game.exe", buildPe(gameProgramBlueprint()));
           f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
           f.write("nativePC/plugins/AnotherMod.ini", "mine\n");
         },
         End::Works, "1.2.3"},
        {"the zip in a folder of its own that holds a file of the player's",
         [](const Folder& f) {
           f.remove("nativePC");
           // The zip's own folder also holds a file of the player's, so that folder is not empty
           // after the moves; the advice may not delete it, and notes.txt must still be there at
           // the end.
           playersLayout(f, "Quarrywatch-1.0.0-win64/nativePC/plugins");
           f.write("Quarrywatch-1.0.0-win64/notes.txt", "mine\n");
         },
         End::Works, "1.2.3"},
        {"a plugins folder beside nativePC, which holds the player's configuration",
         [](const Folder& f) {
           // A plugins folder beside nativePC holds the zip's files, while nativePC/plugins holds
           // another plug-in and the player's own, different configuration; that conflict makes
           // this row end asking to compare.
           playersLayout(f, "plugins");
           f.write("nativePC/plugins/Quarrywatch.json", R"({"MonsterName":[{"Id":"em002_00","Name":"Mine"}]})");
           f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
         },
         End::Compare, "1.2.3"},
        {"the DLL alone in the game's top folder",
         [](const Folder& f) {
           // The layout with the DLL taken from the plug-ins folder and left alone in the game's
           // top folder: the advice is a single move.
           playersLayout(f);
           f.remove("nativePC/plugins/Quarrywatch.dll");
           f.write("Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
         },
         End::Works, "1.2.3"},
  };
}

// ValuesIn takes the rows once, when tests are registered; PrintTo above gives each instance its
// description.
INSTANTIATE_TEST_SUITE_P(Folders, DoctorAdvice, ::testing::ValuesIn(adviceCases()));

// A folder holding several games: doctor names the game's own folder, where nothing is then left to do.
TEST(DoctorAdviceOnSeveralGames, NamesTheGamesFolderWhereNothingIsLeftToDo) {
  // The zip unpacked the right way into common/The Game, with the game's root holding two games
  // and no program of its own.
  GameFolder game;
  severalGamesLayout(Folder{game});
  const ToolResult first = doctor(game);
  // Status 2 for the folder that holds several games, whose output names the game's own folder
  // instead of giving advice to follow.
  EXPECT_EQ(first.status, 2);
  // The folder named in that output, given to the tool directly, needs nothing done: exit 0.
  EXPECT_EQ(runTool({"doctor", pathText(game.root() / "common" / "The Game")}).status, 0);
}

// The whole players' zip, every file the packaging puts in it, unpacked into a folder of its own: followed word for
// word, the advice moves every file, so that the folder it asks to delete is indeed empty and goes.
TEST(DoctorAdviceOnTheWholeZip, MovesEveryFileOfTheZipAndDeletesTheFolderItLeavesEmpty) {
  GameFolder game;
  const Folder f{game};
  // The plug-ins folder is removed so the zip's folder is the only place that holds its files.
  f.remove("nativePC");
  const std::string unpacked = "Quarrywatch-1.1.0-win64/nativePC/plugins";
  playersLayout(f, unpacked);
  // playersZipFiles lists the files the packaging puts in the zip; any that playersLayout did not
  // write are made with the bytes "{}\n", so the folder holds all of them.
  for (std::string_view name : qwtool::playersZipFiles()) {
    if (!fs::exists(f.at(unpacked + "/" + std::string(name)))) f.write(unpacked + "/" + std::string(name), "{}\n");
  }
  // The digests before the rounds, keyed by path; only their count is compared at the end.
  const FileDigests before = digestsBelow(game.root());
  const Rounds rounds = followUntilDone([&] { return doctor(game); }, game.root());
  EXPECT_EQ(rounds.faults, std::vector<std::string>{});
  // A move keeps the count of files; a file deleted, or written over by another, lowers it.
  EXPECT_EQ(digestsBelow(game.root()).size(), before.size());
  // The zip's top folder is gone only if the moves left it empty and the last step's delete was
  // carried out.
  EXPECT_FALSE(fs::exists(f.at("Quarrywatch-1.1.0-win64"))) << rounds.results.front().out;
  EXPECT_EQ(rounds.results.back().status, 0) << rounds.results.back().out;
}

// A language file of the player's with every phrase.
constexpr const char* kWholeLanguage =
    R"({"MonsterCreated":"a","MonsterDeath":"b","MonsterHealth":"c","MonsterDizziness":"d",)"
    R"("MonsterDizzinessReset":"e","MonsterParalysis":"f","MonsterParalysisReset":"g","MonsterSleep":"h",)"
    R"("MonsterSleepReset":"i","MonsterTasiStrapReset":"j","MonsterStasiStrapReset":"k"})";

// Folders laid at random from a seed: the zip's files in random places, names in random cases (one case a folder,
// as Windows keeps them), random copies of our DLL of several versions and builds, and files of the player's.
class RandomLayout {
 public:
  // The Folder is kept by reference, so it must outlive the layout; a fixed seed lays the same
  // folder each time, so the seed printed with a failure is enough to repeat it.
  RandomLayout(const Folder& f, unsigned seed) : f_(f), random_(seed) {}

  // The default plug-ins folder is removed first, and the game's program and loader are written at
  // the top, so every copy of the plug-in comes from the draws below.
  void lay() {
    f_.remove("nativePC");
    f_.write("Game.exe", buildPe(gameProgramBlueprint()));
    f_.write("loader.dll", buildPe(msvcLoaderBlueprint()));
    // The places a copy may land; "" is the game's top folder.
    const std::vector<std::string> places{
        "nativePC/plugins", "Quarrywatch-1.3.0-win64/nativePC/plugins", "plugins", "", "nativePC_backup/plugins",
        "mods/Quarrywatch", "nativePC/plugins/nativePC/plugins"};
    const std::vector<std::string> versions{"1.0.2", "1.2.3", "1.3.0"};
    // One to three copies of the DLL.
    const std::size_t copies = pick(3) + 1;
    for (std::size_t i = 0; i < copies; ++i) {
      const std::string place = places[pick(places.size())];
      // The first copy is always the players' build; each later copy is a build for tests under
      // Wine one time in five.
      const bool players = i == 0 || pick(5) != 0;
      std::string name = "Quarrywatch.dll";
      // One copy in three that lands in the plug-ins folder takes the name a browser gives a
      // second download.
      if (place == "nativePC/plugins" && pick(3) == 0) name = "Quarrywatch (1).dll";
      write(place, name,
            buildPe(pluginOf(players ? "players-plugin" : "wine-tests-plugin", versions[pick(versions.size())])));
      // The first copy always brings a configuration, so at least one exists; later copies bring
      // one half the time.
      if (i == 0 || pick(2) == 0) write(place, "Quarrywatch.json", kConfig);
      if (pick(2) == 0) write(place, "QuarrywatchLanguage.en.json", kEnglish);
      if (pick(2) == 0) write(place, "MinHook-LICENSE.txt", "MinHook license\n");
    }
    // One layout in three adds a configuration of the player's with a numbered name, e.g. "Mine
    // 417"; write skips it where a file of that path already exists.
    if (pick(3) == 0) {
      write(places[pick(places.size())], "Quarrywatch.json",
            R"({"MonsterName":[{"Id":"em002_00","Name":"Mine )" + std::to_string(pick(1000)) + "\"}]}");
    }
    // One layout in four adds a language file with all the phrases in a random place.
    if (pick(4) == 0) write(places[pick(places.size())], "QuarrywatchLanguage.json", kWholeLanguage);
    if (pick(3) == 0) write(places[pick(places.size())], "notes.txt", "mine\n");
  }

 private:
  // Draws uniformly from 0 to count - 1; count must be at least 1.
  std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

  // The name in a random case: as written, all small, all capitals, or letter by letter.
  std::string recased(const std::string& name) {
    std::string cased = name;
    // Four cases with equal chance; the last makes each letter upper case with a chance of one
    // half and leaves the others as written, so "plugins" may become "PlUgins".
    switch (pick(4)) {
      case 0:
        return name;
      case 1:
        for (char& c : cased) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return cased;
      case 2:
        for (char& c : cased) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return cased;
      default:
        for (char& c : cased) {
          if (pick(2) == 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return cased;
    }
  }

  // The path with each name in the case first drawn for it: one folder or file, one case.
  std::string cased(const std::string& relative) {
    std::string path;
    std::string key;
    // The key is the path so far with each name folded, so "nativePC/plugins" and
    // "NATIVEPC/Plugins" share keys; the case drawn first for a key is kept for every later write,
    // so one folder on disk has one name, as Windows keeps it, even on a disk that tells cases
    // apart.
    for (const std::string& part : split(relative)) {
      key += "/" + qwtool::foldedName(part);
      auto found = cases_.find(key);
      if (found == cases_.end()) found = cases_.emplace(key, recased(part)).first;
      // Parts are joined with "/" and the result has no leading separator, as Folder::at expects.
      path += (path.empty() ? "" : "/") + found->second;
    }
    return path;
  }

  // A "/" is appended so the last name is pushed too; empty parts, from "" or from doubled
  // separators, are dropped, so "" gives no parts.
  static std::vector<std::string> split(const std::string& relative) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : relative + "/") {
      if (c != '/') {
        part += c;
      } else if (!part.empty()) {
        parts.push_back(part);
        part.clear();
      }
    }
    return parts;
  }

  void write(const std::string& place, const std::string& name, const std::string& bytes) {
    // An empty place means the game's top folder, where the name stands alone.
    const std::string path = cased(place.empty() ? name : place + "/" + name);
    // A path that already holds a file is left as it is, so the first file drawn for a path keeps
    // its bytes: a later copy never overwrites the first DLL or its configuration.
    if (!fs::exists(f_.at(path))) f_.write(path, bytes);
  }

  // Held by reference; the test keeps the Folder alive for the layout's whole lifetime.
  const Folder& f_;
  std::mt19937 random_;
  // Folded path to the case first drawn for it, filled by cased.
  std::map<std::string, std::string> cases_;
};

// Runs doctor's model in this process instead of the tool, building the same result from the
// report's exit status and printed text, with nothing on standard error.
ToolResult doctorInProcess(const fs::path& folder) {
  const qwtool::DoctorReport report = qwtool::doctorGameFolder(folder);
  return {report.exitStatus(), qwtool::formatDoctorReport(report), ""};
}

// Three hundred layouts, each in a fresh game folder and each from its own seed.
TEST(DoctorAdviceAtRandom, EveryLayoutEndsWorkingOrAsksToCompareNamedFiles) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    GameFolder game;
    const Folder f{game};
    RandomLayout(f, seed).lay();
    const FileDigests laid = digestsBelow(game.root());
    // The same follower as the table above, with doctor run in this process.
    const Rounds rounds = followUntilDone([&] { return doctorInProcess(game.root()); }, game.root());
    EXPECT_EQ(rounds.faults, std::vector<std::string>{}) << "seed " << seed;
    const ToolResult& last = rounds.results.back();
    // Either end is accepted: a working folder, or a request to compare named files.
    EXPECT_TRUE(last.status == 0 || asksToCompare(last.out)) << "seed " << seed << "\n"
                                                             << rounds.results.front().out << "\n"
                                                             << last.out;
    // Stops at the first seed with a failure, so the output shows one layout and not a cascade.
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace qwtest
