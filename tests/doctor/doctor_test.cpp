// `quarrywatch-sim doctor GAMEDIR` run as a player runs it: a table of game folders, each with the findings and the
// exit status it must give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/folder_model.h"
#include "doctor/runtime_imports.h"
#include "doctor_layout.h"
#include "pe/pe_file.h"
#include "pe_builder.h"
#include "test_folders.h"
#include "tool_process.h"
#include "tool_test_files.h"

namespace qwtest {
namespace {

namespace fs = std::filesystem;

// Concatenates the parts in order, so a row's expected lines are built from shared pieces and its
// own lines.
Lines joined(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The lines every row shares, with THE_DLL standing for where the DLL sits and GAME for the game's folder.
const Lines kFolderOk{"ok: GAME holds a 64-bit Windows program, Game.exe: it looks like the game's folder",
                      "ok: the plug-in loader, loader.dll, is there"};
// expectedLines replaces THE_DLL with nativePC/plugins/Quarrywatch.dll in the system's separators.
const std::string kDllPlaced = "ok: THE_DLL is where the loader looks for it";
// The version shown is the one the players' layout's default build carries.
const std::string kDllKind = "ok: THE_DLL is a 64-bit Windows DLL, Quarrywatch 1.2.3";
const std::string kDllLoad = "ok: THE_DLL exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ";
// The four names are those that msvcPluginBlueprint imports from loader.dll; rows that change the
// loader or that import drop or replace this line.
const std::string kLoaderNames = "ok: the game's loader.dll exports all 4 names that THE_DLL imports from it";
// KERNEL32.dll is the default build's only import besides loader.dll.
const std::string kOtherImports =
    "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: KERNEL32.dll";
const Lines kDllOk{kDllPlaced, kDllKind, kDllLoad, kLoaderNames, kOtherImports};
// GAME is replaced with the game root's path text, so the finding names the configuration by its
// full path.
const std::string kConfigTaken = "GAME/nativePC/plugins/Quarrywatch.json: 1 entry taken";
const std::string kNoLanguage =
    "GAME/nativePC/plugins/QuarrywatchLanguage.json: not present; all eleven phrases keep their built-in texts";
// check's own summary, naming the folder relative to the game.
const std::string kCheckOk = "ok: check finds nothing to report in the files in nativePC/plugins";
const Lines kFilesOk{kConfigTaken, kNoLanguage, kCheckOk};
// Given because playersLayout writes QuarrywatchLanguage.en.json and no QuarrywatchLanguage.json.
const std::string kEnglishNote =
    "note: the English phrases, nativePC/plugins/QuarrywatchLanguage.en.json, are used only under the name "
    "QuarrywatchLanguage.json: the chat shows the built-in Chinese phrases until you rename the file";
// The advice that closes each finding on the DLL's own bytes.
const std::string kTakeZip =
    "take Quarrywatch.dll again from the players' zip, Quarrywatch-<version>-win64.zip on the release page";
// Verdict of a run with neither errors nor warnings.
const std::string kNothingStops = "Nothing stops the plug-in.";
// The verdict counts the errors printed above it; "1 error" is singular, other counts are plural.
const std::string kOneError = "Quarrywatch cannot run until the 1 error above is put right.";
// check's error that stops the plug-in, and doctor's that sums check's findings up.
const std::string kTwoErrors = "Quarrywatch cannot run until the 2 errors above are put right.";

// One row of the doctor table: the lay, the exit status, and every line the tool must print, in
// order. Exit status 0 goes with "Nothing stops the plug-in.", 1 with a verdict that asks to read
// the warnings, 2 with one that says the plug-in cannot run.
struct DoctorCase {
  const char* what;
  std::function<void(const Folder&)> lay;
  int status;
  Lines lines;
};

// Prints only the row's description in gtest's names and failures.
void PrintTo(const DoctorCase& c, std::ostream* out) { *out << c.what; }

class ToolDoctor : public ::testing::TestWithParam<DoctorCase> {};

// Every row compares the whole output as a list of lines, so a line added, lost or moved fails the
// row; standard error must be empty.
TEST_P(ToolDoctor, NamesEachFaultWithWhatToDo) {
  const DoctorCase& c = GetParam();
  GameFolder game;
  c.lay(Folder{game});
  const ToolResult result = doctor(game);
  EXPECT_EQ(result.err, "");
  // THE_DLL is the placed DLL's path in the system's separators, the same for every row.
  EXPECT_EQ(linesOf(result.out), expectedLines(c.lines, game, nativeRelative("nativePC/plugins/Quarrywatch.dll")));
  // Status last, with the output to show when it differs.
  EXPECT_EQ(result.status, c.status) << result.out;
}

// The players' layout as it should be: every finding ok, the English note, and exit 0.
const DoctorCase kGoodFolder{"the players' layout beside the game and its loader",
                             [](const Folder& f) { playersLayout(f); }, 0,
                             joined({kFolderOk, kDllOk, kFilesOk, {kEnglishNote, kNothingStops}})};

// Windows: the runtime a DLL of msvcp140.dll, vcruntime140.dll and the UCRT needs, found in the system folder.
Lines installedRuntimeLines() {
#if defined(_WIN32)
  // On Windows doctor reports where it found the runtime, the system folder; the line is empty
  // elsewhere, so the rows stay one table on each platform.
  return {
      "ok: the Visual C++ runtime that THE_DLL needs is installed: msvcp140.dll, vcruntime140.dll, ucrtbase.dll in " +
      qwtool::displayPath(*qwtool::windowsSystemFolder())};
#else
  return {};
#endif
}

// Folders each with one fault and the findings it brings.
std::vector<DoctorCase> faultyFolders() {
  return {
      {"no plug-in loader",
       [](const Folder& f) {
         // Without a loader.dll, the line on the names the DLL imports from the loader is absent
         // from the expected lines.
         playersLayout(f);
         f.remove("loader.dll");
       },
       2,
       joined({{kFolderOk[0],
                "error: there is no loader.dll in GAME: install the game's plug-in loader first; its loader.dll goes "
                "beside the game's program",
                kDllPlaced, kDllKind, kDllLoad, kOtherImports},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"a loader.dll that is no DLL",
       [](const Folder& f) {
         playersLayout(f);
         // A game program written as loader.dll: a PE that is no DLL.
         f.write("loader.dll", buildPe(gameProgramBlueprint()));
       },
       2,
       joined({{kFolderOk[0],
                "error: loader.dll is not a 64-bit Windows DLL (it is no 64-bit DLL): install the game's plug-in "
                "loader again",
                kDllPlaced, kDllKind, kDllLoad, kOtherImports},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"not the game's folder",
       [](const Folder& f) {
         playersLayout(f);
         f.remove("Game.exe");
         // A 32-bit I386 program replaces Game.exe, so the folder holds no 64-bit program; the
         // findings on the DLL follow all the same.
         f.write("Setup.exe", buildPe(PeBlueprint{qwtool::kMachineI386, false, false, {}, {}, {}}));
       },
       2,
       joined({{"error: GAME holds no 64-bit Windows program, so it is not the game's folder: give the folder that "
                "holds the game's .exe (in Steam: the game's Properties, Installed Files, Browse)",
                kFolderOk[1]},
               kDllOk,
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"no Quarrywatch.dll anywhere",
       [](const Folder& f) {
         playersLayout(f);
         // With no DLL anywhere, every finding on the DLL goes, while check's findings on the
         // other files stay.
         f.remove("nativePC/plugins/Quarrywatch.dll");
       },
       2,
       joined({kFolderOk,
               {"error: there is no Quarrywatch.dll in nativePC/plugins: unpack the players' zip, "
                "Quarrywatch-<version>-win64.zip, into the game's folder"},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"the DLL in the game's top folder",
       [](const Folder& f) {
         playersLayout(f);
         f.remove("nativePC/plugins/Quarrywatch.dll");
         // A DLL in the top folder is named relative to the game, plain "Quarrywatch.dll", and is
         // still checked in full.
         f.write("Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
       },
       2,
       joined({kFolderOk,
               {"error: Quarrywatch.dll sits in the game's folder itself, where the loader does not look: move "
                "GAME/Quarrywatch.dll into GAME/nativePC/plugins",
                "ok: Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
                "ok: Quarrywatch.dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ",
                "ok: the game's loader.dll exports all 4 names that Quarrywatch.dll imports from it",
                "ok: Quarrywatch.dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: "
                "KERNEL32.dll"},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"plugins without nativePC",
       [](const Folder& f) {
         // Without nativePC, the expected lines hold no findings on the files in nativePC/plugins:
         // only the move, the findings on the DLL where it sits, and the verdict.
         f.remove("nativePC");
         playersLayout(f, "plugins");
       },
       2,
       joined(
           {kFolderOk,
            {"error: Quarrywatch.dll sits in plugins, where the loader does not look: move "
             "GAME/plugins/Quarrywatch.dll, GAME/plugins/Quarrywatch.json, GAME/plugins/QuarrywatchLanguage.en.json, "
             "GAME/plugins/MinHook-LICENSE.txt into GAME/nativePC/plugins, making the folders that are missing, "
             "then delete the now empty folder GAME/plugins",
             "ok: plugins/Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
             "ok: plugins/Quarrywatch.dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ",
             "ok: the game's loader.dll exports all 4 names that plugins/Quarrywatch.dll imports from it",
             "ok: plugins/Quarrywatch.dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 "
             "runtime: KERNEL32.dll",
             kOneError}})},
      {"the zip unpacked into a folder of its own",
       [](const Folder& f) {
         f.remove("nativePC");
         // The folder's name says 1.0.0 while the DLL's findings say 1.2.3: the version comes from
         // the DLL's resource, not from the folder's name. The delete step names the zip's top
         // folder, which the moves leave empty all the way down.
         playersLayout(f, "Quarrywatch-1.0.0-win64/nativePC/plugins");
       },
       2,
       joined({kFolderOk,
               {"error: Quarrywatch.dll sits in Quarrywatch-1.0.0-win64/nativePC/plugins, where the loader does not "
                "look: move GAME/Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.dll, "
                "GAME/Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.json, "
                "GAME/Quarrywatch-1.0.0-win64/nativePC/plugins/QuarrywatchLanguage.en.json, "
                "GAME/Quarrywatch-1.0.0-win64/nativePC/plugins/MinHook-LICENSE.txt into GAME/nativePC/plugins, "
                "making the folders that are missing, then delete the now empty folder GAME/Quarrywatch-1.0.0-win64",
                "ok: Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch "
                "1.2.3",
                "ok: Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.dll exports Load by its Microsoft Visual "
                "C++ name, ?Load@@YA_NXZ",
                "ok: the game's loader.dll exports all 4 names that "
                "Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.dll imports from it",
                "ok: Quarrywatch-1.0.0-win64/nativePC/plugins/Quarrywatch.dll's other imports are Windows' own DLLs "
                "and the Visual C++ 2015-2022 runtime: KERNEL32.dll",
                kOneError}})},
      {"a second copy in the top folder, kept as a backup",
       [](const Folder& f) {
         playersLayout(f);
         // An older players' build at the top, beside a copy in place: only a note and exit 0,
         // since the loader never reads the top folder.
         f.write("Quarrywatch.dll", buildPe(pluginOf("players-plugin", "1.0.2")));
       },
       0,
       joined({kFolderOk,
               {kDllPlaced,
                "note: Quarrywatch.dll is Quarrywatch 1.0.2, a copy that the loader never reads: keep it if you want "
                "it",
                kDllKind, kDllLoad, kLoaderNames, kOtherImports},
               kFilesOk,
               {kEnglishNote, kNothingStops}})},
      {"a text file named Quarrywatch.dll",
       [](const Folder& f) {
         playersLayout(f);
         // Text where the DLL should be, which does not begin as a Windows program; the findings
         // that need a readable DLL drop.
         f.write("nativePC/plugins/Quarrywatch.dll", "<html>404 Not Found</html>\n");
       },
       2,
       joined({kFolderOk,
               {kDllPlaced,
                "error: THE_DLL is not a Windows DLL at all (it does not begin as a Windows program): " + kTakeZip},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"a truncated DLL",
       [](const Folder& f) {
         playersLayout(f);
         // The first half of a whole build, so its sections run past the end of the file.
         const std::string whole = buildPe(msvcPluginBlueprint());
         f.write("nativePC/plugins/Quarrywatch.dll", whole.substr(0, whole.size() / 2));
       },
       2,
       joined({kFolderOk,
               {kDllPlaced,
                "error: THE_DLL is damaged (it is cut short: its sections run past the end of the file): " + kTakeZip},
               kFilesOk,
               {kEnglishNote, kOneError}})},
      {"a 32-bit DLL",
       [](const Folder& f) {
         // A 32-bit machine and the PE32 format, not PE32+.
         PeBlueprint blueprint = msvcPluginBlueprint();
         blueprint.machine = qwtool::kMachineI386;
         blueprint.pe32Plus = false;
         withPlugin(f, blueprint);
       },
       2,
       joined(
           {kFolderOk,
            {kDllPlaced, "error: THE_DLL is built for 32-bit Windows, and the game is a 64-bit program: " + kTakeZip},
            kFilesOk,
            {kEnglishNote, kOneError}})},
      {"a DLL built with GNU names", [](const Folder& f) { withPlugin(f, gnuPluginBlueprint()); }, 2,
       joined(
           {kFolderOk,
            {kDllPlaced, "ok: THE_DLL is a 64-bit Windows DLL",
             "error: THE_DLL exports Load by its GNU name, _Z4Loadv: it is built with GNU names, which the game's "
             "loader does not call; " +
                 kTakeZip,
             "error: THE_DLL imports the loader's names in their GNU form (_ZN6loader11GameVersionE...): it is built "
             "with GNU names, which the game's loader does not export; " +
                 kTakeZip,
             "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: KERNEL32.dll, "
             "msvcrt.dll"},
            kFilesOk,
            {kEnglishNote, "Quarrywatch cannot run until the 2 errors above are put right."}})},
      {"a loader lacking one of the four names",
       [](const Folder& f) {
         playersLayout(f);
         // The expected lines say that the loader built here lacks loader::MinLogLevel, and the
         // line naming all 4 imported names gives way to that error.
         f.write("loader.dll", buildPe(msvcLoaderBlueprint("?MinLogLevel@loader@@3W4LogLevel@1@A")));
       },
       2,
       joined(
           {kFolderOk,
            {kDllPlaced, kDllKind, kDllLoad,
             "error: the game's loader.dll lacks loader::MinLogLevel (?MinLogLevel@loader@@3W4LogLevel@1@A), "
             "which THE_DLL needs: install the version of the plug-in loader made for this game build, as its release "
             "page says",
             kOtherImports},
            kFilesOk,
            {kEnglishNote, kOneError}})},
      {"a DLL of the Visual C++ 2015 runtime",
       [](const Folder& f) {
         PeBlueprint blueprint = msvcPluginBlueprint();
         // Three of the Visual C++ 2015 runtime's DLLs imported; the ok line lists them after
         // KERNEL32.dll in the order imported, and on Windows the installed-runtime line follows.
         blueprint.imports.push_back({"MSVCP140.dll", {"?_Xlength_error@std@@YAXPEBD@Z"}, {}});
         blueprint.imports.push_back({"VCRUNTIME140.dll", {"memcpy"}, {}});
         blueprint.imports.push_back({"api-ms-win-crt-runtime-l1-1-0.dll", {"_initterm"}, {}});
         withPlugin(f, blueprint);
       },
       0,
       joined({kFolderOk,
               {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
                "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: "
                "KERNEL32.dll, MSVCP140.dll, VCRUNTIME140.dll, api-ms-win-crt-runtime-l1-1-0.dll"},
               installedRuntimeLines(),
               kFilesOk,
               {kEnglishNote, kNothingStops}})},
      {"a DLL that needs a newer runtime",
       [](const Folder& f) { withPlugin(f, pluginImporting("VCRUNTIME140_1.dll", "__CxxFrameHandler4")); }, 1,
       joined(
           {kFolderOk,
            {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
             "warning: THE_DLL imports VCRUNTIME140_1.dll, which needs the Visual C++ 2019 runtime or later: install "
             "the latest Visual C++ Redistributable for Visual Studio 2015-2022 (x64) from Microsoft, or " +
                 kTakeZip + ", which needs only the 2015 runtime",
             kOtherImports},
            kFilesOk,
            {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
      {"a debug build",
       [](const Folder& f) { withPlugin(f, pluginImporting("MSVCP140D.dll", "?_Xlength_error@std@@YAXPEBD@Z")); }, 2,
       joined(
           {kFolderOk,
            {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
             "error: THE_DLL imports MSVCP140D.dll, part of Visual Studio's debug runtime, which players do not have: "
             "it is a debug build; " +
                 kTakeZip,
             kOtherImports},
            kFilesOk,
            {kEnglishNote, kOneError}})},
      {"a DLL importing something else",
       [](const Folder& f) { withPlugin(f, pluginImporting("d3dx9_43.dll", "D3DXCreateFontW")); }, 1,
       joined({kFolderOk,
               {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
                "warning: THE_DLL imports d3dx9_43.dll, which is neither part of Windows nor of the Visual C++ runtime "
                "and may be missing: " +
                    kTakeZip,
                kOtherImports},
               kFilesOk,
               {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
      {"a language file with a double extension",
       [](const Folder& f) {
         playersLayout(f);
         // A language file with a doubled extension: check's own warning and its summary warning,
         // so the verdict counts 2.
         f.write("nativePC/plugins/QuarrywatchLanguage.json.json", kEnglish);
       },
       1,
       joined({kFolderOk,
               kDllOk,
               {kConfigTaken, kNoLanguage,
                "GAME/nativePC/plugins/QuarrywatchLanguage.json.json: warning: would be the language file but for its "
                "extra extension \".json\" (Windows hides known extensions); rename it to QuarrywatchLanguage.json",
                "warning: check: the plug-in starts with the files in nativePC/plugins, but look at what the lines "
                "above name",
                kEnglishNote, "Nothing stops the plug-in; read the 2 warnings above."}})},
      {"the English sample with a second extension",
       [](const Folder& f) {
         playersLayout(f);
         // The English sample with ".txt" added is not read, and the warning asks for the language
         // file's name.
         f.write("nativePC/plugins/QuarrywatchLanguage.en.json.txt", kEnglish);
       },
       1,
       joined({kFolderOk,
               kDllOk,
               kFilesOk,
               {"warning: nativePC/plugins/QuarrywatchLanguage.en.json.txt has a second extension, so the plug-in "
                "does not read it: rename it QuarrywatchLanguage.json (Windows hides the last extension; Explorer "
                "shows it with View, File name extensions)",
                kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
      {"a language file in the game's top folder",
       [](const Folder& f) {
         playersLayout(f);
         // A language file in the game's top folder is only a warning, placed right after the
         // DLL's place, since the plug-in starts without it.
         f.write("QuarrywatchLanguage.json", kEnglish);
       },
       1,
       joined({kFolderOk,
               {kDllPlaced,
                "warning: QuarrywatchLanguage.json sits where the plug-in does not read it: move "
                "GAME/QuarrywatchLanguage.json into GAME/nativePC/plugins",
                kDllKind, kDllLoad, kLoaderNames, kOtherImports},
               kFilesOk,
               {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
      {"other plug-ins beside it",
       [](const Folder& f) {
         playersLayout(f);
         // Other DLLs in the plug-ins folder; this row's expected note lists them as
         // AnotherMod.dll, zoom.dll.
         f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
         f.write("nativePC/plugins/zoom.dll", buildPe(msvcLoaderBlueprint()));
       },
       0,
       joined({kFolderOk,
               kDllOk,
               kFilesOk,
               {kEnglishNote,
                "note: other plug-ins in nativePC/plugins: AnotherMod.dll, zoom.dll; they may hook the same places "
                "in the game: if the loader's log shows \"Quarrywatch : Hook failed\", move them out one at a time "
                "to find which one",
                kNothingStops}})},
      {"a configuration the plug-in refuses",
       [](const Folder& f) {
         playersLayout(f);
         f.write("nativePC/plugins/Quarrywatch.json", "{\"MonsterName\": [\n  {\"Id\": \"em001_00\"}\n]}");
       },
       2,
       joined({kFolderOk,
               kDllOk,
               {"GAME/nativePC/plugins/Quarrywatch.json: the plug-in stops at line 2, column 3 and logs "
                "\"Quarrywatch : Config file invalid: entry 1 of \"MonsterName\" has no \"Name\"; the plug-in does "
                "not start\"",
                "GAME/nativePC/plugins/Quarrywatch.json:2:3: error: entry 1 of \"MonsterName\" has no \"Name\"; the "
                "plug-in does not start",
                kNoLanguage,
                "error: check: the plug-in would refuse to start with the files in nativePC/plugins: put right what "
                "the lines above name",
                kEnglishNote, kTwoErrors}})},
  };
}

// The good folder and the faulty rows share one parameterized test.
INSTANTIATE_TEST_SUITE_P(GoodFolder, ToolDoctor, ::testing::Values(kGoodFolder));
INSTANTIATE_TEST_SUITE_P(FaultyFolders, ToolDoctor, ::testing::ValuesIn(faultyFolders()));

// A plug-in importing count names from loader.dll, all of them the same name of 4 KB, and a loader exporting that
// name among others.
PeBlueprint pluginImportingOneNameRepeatedly(std::size_t count) {
  // The blueprint's import list is replaced with this one entry, so the DLL imports nothing
  // besides loader.dll, and the row using it expects no line on other imports.
  PeBlueprint blueprint = msvcPluginBlueprint();
  blueprint.imports = {{"loader.dll", std::vector<std::string>(count, std::string(4096, 'n')), {}}};
  return blueprint;
}

std::vector<DoctorCase> placesAndBuilds() {
  return {
    {"the zip unpacked into the plug-ins folder itself",
     [](const Folder& f) {
       // The layout one nativePC/plugins too deep, while the real plug-ins folder holds another
       // plug-in and no configuration: check finds none, so three errors are counted, and the
       // delete names GAME/nativePC/plugins/nativePC, the topmost folder the moves empty.
       playersLayout(f, "nativePC/plugins/nativePC/plugins");
       // Game.exe is written again in the game's top folder, where the row expects it.
       f.write("Game.exe", buildPe(gameProgramBlueprint()));
       f.write("nativePC/plugins/AnotherMod.dll", buildPe(msvcLoaderBlueprint()));
     },
     2,
     joined({kFolderOk,
             {"error: Quarrywatch.dll sits in nativePC/plugins/nativePC/plugins, where the loader does not look: "
              "move GAME/nativePC/plugins/nativePC/plugins/Quarrywatch.dll, "
              "GAME/nativePC/plugins/nativePC/plugins/Quarrywatch.json, "
              "GAME/nativePC/plugins/nativePC/plugins/QuarrywatchLanguage.en.json, "
              "GAME/nativePC/plugins/nativePC/plugins/MinHook-LICENSE.txt into GAME/nativePC/plugins, then delete "
              "the now empty folder GAME/nativePC/plugins/nativePC",
              "ok: nativePC/plugins/nativePC/plugins/Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
              "ok: nativePC/plugins/nativePC/plugins/Quarrywatch.dll exports Load by its Microsoft Visual C++ name, "
              "?Load@@YA_NXZ",
              "ok: the game's loader.dll exports all 4 names that nativePC/plugins/nativePC/plugins/Quarrywatch.dll "
              "imports from it",
              "ok: nativePC/plugins/nativePC/plugins/Quarrywatch.dll's other imports are Windows' own DLLs and the "
              "Visual C++ 2015-2022 runtime: KERNEL32.dll",
              "GAME/nativePC/plugins/Quarrywatch.json: error: not found; the plug-in logs \"Quarrywatch : Config "
              "file not found\" and does not start",
              kNoLanguage,
              "error: check: the plug-in would refuse to start with the files in nativePC/plugins: put right what "
              "the lines above name",
              "note: other plug-ins in nativePC/plugins: AnotherMod.dll; they may hook the same places in the "
              "game: if the loader's log shows \"Quarrywatch : Hook failed\", move them out one at a time to find "
              "which one",
              "Quarrywatch cannot run until the 3 errors above are put right."}})},
        {"a folder holding several games",
         severalGamesLayout,
         2,
         {"error: GAME holds no game itself, but a game's folder below it holds the plug-in loader or the plug-in: "
          "drop the game's own folder on check-game.cmd, or give it to doctor, instead: GAME/common/The Game",
          kOneError}},
        {"the build for tests under Wine", [](const Folder& f) { withPlugin(f, pluginOf("wine-tests-plugin")); }, 2,
         joined({kFolderOk,
                 {kDllPlaced, "ok: THE_DLL is a 64-bit Windows DLL",
                  "error: THE_DLL is Quarrywatch 1.2.3 built for tests under Wine, with stand-in runtime parts, "
                  "not for the game: " +
                      kTakeZip,
                  kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"the simulator's stand-in loader",
         [](const Folder& f) {
           // The loader's resource marked as the simulator's own build.
           playersLayout(f);
           PeBlueprint loader = msvcLoaderBlueprint();
           loader.version = ourVersionStrings("simulator-loader");
           f.write("loader.dll", buildPe(loader));
         },
         2,
         joined(
             {{kFolderOk[0],
               "error: loader.dll is the Quarrywatch simulator's stand-in loader, not the game's plug-in loader, and "
               "would stop the game from starting: install the game's plug-in loader over it",
               kDllPlaced, kDllKind, kDllLoad, kOtherImports},
              kFilesOk,
              {kEnglishNote, kOneError}})},
        {"a loader whose resource is not ours",
         [](const Folder& f) {
           playersLayout(f);
           PeBlueprint loader = msvcLoaderBlueprint();
           // The build key of the simulator's loader with another product name: doctor does not
           // take this loader as the simulator's, and every finding is ok.
           loader.version = {{"ProductName", "Plug-in loader"}, {"QuarrywatchBuild", "simulator-loader"}};
           f.write("loader.dll", buildPe(loader));
         },
         0, joined({kFolderOk, kDllOk, kFilesOk, {kEnglishNote, kNothingStops}})},
        {"the plug-in renamed by a browser",
         [](const Folder& f) {
           // The plug-in only under a second download's name: a warning to rename it, while every
           // check of the DLL still passes.
           playersLayout(f);
           f.remove("nativePC/plugins/Quarrywatch.dll");
           f.write("nativePC/plugins/Quarrywatch (1).dll", buildPe(msvcPluginBlueprint()));
         },
         1,
         joined({kFolderOk,
                 {"warning: nativePC/plugins/Quarrywatch (1).dll is the plug-in under another name: rename "
                  "GAME/nativePC/plugins/Quarrywatch (1).dll to Quarrywatch.dll, so that an update replaces it instead "
                  "of adding a second copy",
                  "ok: nativePC/plugins/Quarrywatch (1).dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
                  "ok: nativePC/plugins/Quarrywatch (1).dll exports Load by its Microsoft Visual C++ name, "
                  "?Load@@YA_NXZ",
                  "ok: the game's loader.dll exports all 4 names that nativePC/plugins/Quarrywatch (1).dll imports "
                  "from it",
                  "ok: nativePC/plugins/Quarrywatch (1).dll's other imports are Windows' own DLLs and the Visual C++ "
                  "2015-2022 runtime: KERNEL32.dll"},
                 kFilesOk,
                 {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
        {"two copies, the copy newer",
         [](const Folder& f) {
           playersLayout(f);
           // Versions compare by their numbers: 1.10.0 is newer than 1.2.3, though as text
           // "1.10.0" sorts before "1.2.3", so the copy is kept and renamed over the right name,
           // with the replacement stated.
           f.write("nativePC/plugins/Quarrywatch - Copy.dll", buildPe(pluginOf("players-plugin", "1.10.0")));
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced,
                  "error: GAME/nativePC/plugins holds two copies of the plug-in, Quarrywatch.dll and Quarrywatch - "
                  "Copy.dll, which would hook the same places in the game twice: keep Quarrywatch - Copy.dll, "
                  "Quarrywatch 1.10.0: rename GAME/nativePC/plugins/Quarrywatch - Copy.dll to Quarrywatch.dll, "
                  "replacing Quarrywatch 1.2.3",
                  kDllKind, kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"two copies, the right name newer",
         [](const Folder& f) {
           // The newer build is under the right name, so the copy is renamed with ".bak" added and
           // the loader no longer loads it.
           withPlugin(f, pluginOf("players-plugin", "1.10.0"));
           f.write("nativePC/plugins/Quarrywatch - Copy.dll", buildPe(msvcPluginBlueprint()));
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced,
                  "error: GAME/nativePC/plugins holds two copies of the plug-in, Quarrywatch.dll and Quarrywatch - "
                  "Copy.dll, which would hook the same places in the game twice: keep Quarrywatch.dll, Quarrywatch "
                  "1.10.0: rename GAME/nativePC/plugins/Quarrywatch - Copy.dll to Quarrywatch - Copy.dll.bak, so that "
                  "the loader does not load it",
                  "ok: THE_DLL is a 64-bit Windows DLL, Quarrywatch 1.10.0", kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"an update unpacked into a folder of its own, beside an older copy",
         [](const Folder& f) {
           playersLayout(f);
           // The update of 1.3.0 beside 1.2.3 in place: a move that states what it replaces, and a
           // note that the update's configuration is a copy of the one read.
           updateUnpackedBeside(f, "1.3.0");
         },
         1,
         joined(
             {kFolderOk,
              {kDllPlaced,
               "warning: Quarrywatch-1.3.0-win64/nativePC/plugins/Quarrywatch.dll is Quarrywatch 1.3.0, where the "
               "loader does not look, and the loader reads nativePC/plugins/Quarrywatch.dll, Quarrywatch 1.2.3: move "
               "GAME/Quarrywatch-1.3.0-win64/nativePC/plugins/Quarrywatch.dll into GAME/nativePC/plugins, replacing "
               "Quarrywatch 1.2.3",
               "note: Quarrywatch-1.3.0-win64/nativePC/plugins/Quarrywatch.json is a copy of "
               "GAME/nativePC/plugins/Quarrywatch.json, which the plug-in reads",
               kDllKind, kDllLoad, kLoaderNames, kOtherImports},
              kFilesOk,
              {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
        {"the player's own configuration beside a copy of the DLL in a folder of theirs",
         [](const Folder& f) {
           playersLayout(f);
           // A byte-for-byte copy of the DLL gives a note; a configuration that differs gives a
           // warning to compare.
           f.write("mods/nativePC/plugins/Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
           f.write("mods/nativePC/plugins/Quarrywatch.json", R"({"MonsterName":[{"Id":"em002_00","Name":"Mine"}]})");
         },
         1,
         joined({kFolderOk,
                 {kDllPlaced,
                  "note: mods/nativePC/plugins/Quarrywatch.dll is Quarrywatch 1.2.3, byte for byte the "
                  "nativePC/plugins/Quarrywatch.dll that the loader reads, a copy that the loader never reads: keep it "
                  "if you want it",
                  "warning: GAME/mods/nativePC/plugins/Quarrywatch.json differs from "
                  "GAME/nativePC/plugins/Quarrywatch.json, "
                  "which the plug-in reads: compare them, and keep the one you want where the plug-in reads it",
                  kDllKind, kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, "Nothing stops the plug-in; read the 1 warning above."}})},
        {"a copy of the same version in a folder of the player's, one byte longer than the one in place",
         [](const Folder& f) {
           playersLayout(f);
           // One zero byte more: same version, but not byte for byte, so the note leaves those
           // words out.
           f.write("mods/nativePC/plugins/Quarrywatch.dll", buildPe(msvcPluginBlueprint()) + std::string(1, '\0'));
         },
         0,
         joined({kFolderOk,
                 {kDllPlaced,
                  "note: mods/nativePC/plugins/Quarrywatch.dll is Quarrywatch 1.2.3, a copy that the loader never "
                  "reads: keep it if you want it",
                  kDllKind, kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kNothingStops}})},
        {"a text file named Quarrywatch.dll in the top folder, beside the plug-in in place",
         [](const Folder& f) {
           playersLayout(f);
           // Text named as the DLL at the top, beside a good copy in place: only a note, since the
           // loader never reads it.
           f.write("Quarrywatch.dll", "<html>404 Not Found</html>\n");
         },
         0,
         joined(
             {kFolderOk,
              {kDllPlaced,
               "note: Quarrywatch.dll is no DLL that doctor can read (it does not begin as a Windows program), a copy "
               "that the loader never reads: keep it if you want it",
               kDllKind, kDllLoad, kLoaderNames, kOtherImports},
              kFilesOk,
              {kEnglishNote, kNothingStops}})},
        {"a Wine-tests build in place, and the players' build of a lower version in the top folder",
         [](const Folder& f) {
           // A build for tests under Wine of 1.3.0 in place and the players' build of 1.0.2 at the
           // top: the advice moves the lower version over the higher, and the Wine build's error
           // makes the status 2.
           withPlugin(f, pluginOf("wine-tests-plugin", "1.3.0"));
           f.write("Quarrywatch.dll", buildPe(pluginOf("players-plugin", "1.0.2")));
         },
         2,
         joined(
             {kFolderOk,
              {kDllPlaced,
               "warning: Quarrywatch.dll is Quarrywatch 1.0.2, where the loader does not look, and the loader reads "
               "nativePC/plugins/Quarrywatch.dll, Quarrywatch 1.3.0 built for tests under Wine: move "
               "GAME/Quarrywatch.dll into GAME/nativePC/plugins, replacing Quarrywatch 1.3.0 built for tests under "
               "Wine",
               "ok: THE_DLL is a 64-bit Windows DLL",
               "error: THE_DLL is Quarrywatch 1.3.0 built for tests under Wine, with stand-in runtime parts, not for "
               "the game: " +
                   kTakeZip,
               kDllLoad, kLoaderNames, kOtherImports},
              kFilesOk,
              {kEnglishNote, kOneError}})},
        {"a copy in the plug-ins folder whose backup name is taken: no plan holds",
         [](const Folder& f) {
           // The name ".bak" that the rename would take is held by a file of the player's, so no
           // rename is advised and the copy must be moved by hand.
           withPlugin(f, pluginOf("players-plugin", "1.3.0"));
           f.write("nativePC/plugins/Quarrywatch (1).dll", buildPe(msvcPluginBlueprint()));
           f.write("nativePC/plugins/Quarrywatch (1).dll.bak", "mine\n");
         },
         2,
         joined(
             {kFolderOk,
              {kDllPlaced,
               "error: GAME/nativePC/plugins holds two copies of the plug-in, Quarrywatch.dll and Quarrywatch (1).dll, "
               "which would hook the same places in the game twice: keep Quarrywatch.dll, Quarrywatch 1.3.0: move "
               "GAME/nativePC/plugins/Quarrywatch (1).dll out of the plug-ins folder by hand",
               "ok: THE_DLL is a 64-bit Windows DLL, Quarrywatch 1.3.0", kDllLoad, kLoaderNames, kOtherImports},
              kFilesOk,
              {kEnglishNote, kOneError}})},
#if !defined(_WIN32)
        {"nativepc/PLUGINS/quarrywatch.dll and QUARRYWATCH.JSON, as a game under Wine finds them",
         [](const Folder& f) {
           // Names in cases a game under Wine finds; they differ only in case, so this row is
           // built only on systems that tell cases apart.
           f.remove("nativePC");
           playersLayout(f, "nativepc/PLUGINS");
           // The findings then name the DLL and the configuration in the cases on disk, and name
           // the absent language file in nativepc/PLUGINS as the folder is spelled.
           fs::rename(f.at("nativepc/PLUGINS/Quarrywatch.dll"), f.at("nativepc/PLUGINS/quarrywatch.dll"));
           fs::rename(f.at("nativepc/PLUGINS/Quarrywatch.json"), f.at("nativepc/PLUGINS/QUARRYWATCH.JSON"));
         },
         0,
         {"ok: GAME holds a 64-bit Windows program, Game.exe: it looks like the game's folder",
          "ok: the plug-in loader, loader.dll, is there",
          "ok: nativepc/PLUGINS/quarrywatch.dll is where the loader looks for it",
          "ok: nativepc/PLUGINS/quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
          "ok: nativepc/PLUGINS/quarrywatch.dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ",
          "ok: the game's loader.dll exports all 4 names that nativepc/PLUGINS/quarrywatch.dll imports from it",
          "ok: nativepc/PLUGINS/quarrywatch.dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 "
          "runtime: KERNEL32.dll",
          "GAME/nativepc/PLUGINS/QUARRYWATCH.JSON: 1 entry taken",
          "GAME/nativepc/PLUGINS/QuarrywatchLanguage.json: not present; all eleven phrases keep their built-in texts",
          "ok: check finds nothing to report in the files in nativepc/PLUGINS",
          "note: the English phrases, nativepc/PLUGINS/QuarrywatchLanguage.en.json, are used only under the name "
          "QuarrywatchLanguage.json: the chat shows the built-in Chinese phrases until you rename the file",
          kNothingStops}},
#endif
        {"6,000 entries beside the game's program",
         [](const Folder& f) {
           playersLayout(f);
           // Game.exe goes, so the only program is zz-Game.exe, among 6,000 other files doctor
           // must get past to find it.
           f.remove("Game.exe");
           for (int i = 0; i < 6000; ++i) f.write("data-" + std::to_string(i) + ".pak", "");
           f.write("zz-Game.exe", buildPe(gameProgramBlueprint()));
         },
         0,
         joined(
             {{"ok: GAME holds a 64-bit Windows program, zz-Game.exe: it looks like the game's folder", kFolderOk[1]},
              kDllOk,
              kFilesOk,
              {kEnglishNote, kNothingStops}})},
        {"a loader with 65,535 exports against a plug-in with 65,534 imports",
         [](const Folder& f) {
           playersLayout(f);
           PeBlueprint loader = msvcLoaderBlueprint();
           // Exports are added until there are 65,535, however many the blueprint began with.
           for (std::size_t i = 0; loader.exports.size() < 65535; ++i)
             loader.exports.push_back("f" + std::to_string(i));
           // The last export becomes the long name that the plug-in imports again and again, so
           // every import is matched against it.
           loader.exports.back() = std::string(4096, 'n');
           f.write("loader.dll", buildPe(loader));
           // The plug-in imports only from loader.dll, so the expected lines hold no line on other
           // imports.
           f.write("nativePC/plugins/Quarrywatch.dll", buildPe(pluginImportingOneNameRepeatedly(65534)));
         },
         0,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad,
                  "ok: the game's loader.dll exports all 65534 names that THE_DLL imports from it"},
                 kFilesOk,
                 {kEnglishNote, kNothingStops}})},
  };
}

// Places, builds and limits share the same test.
INSTANTIATE_TEST_SUITE_P(PlacesAndBuilds, ToolDoctor, ::testing::ValuesIn(placesAndBuilds()));

// A plug-in importing the loader's four names and count more that the loader lacks, and the lines doctor gives.
PeBlueprint pluginImportingLackedNames(int count) {
  PeBlueprint blueprint = msvcPluginBlueprint();
  // imports[0] is the entry for loader.dll, as the row importing nothing from it shows; the names
  // run Lacked100, Lacked101, ...
  for (int i = 0; i < count; ++i) blueprint.imports[0].names.push_back("Lacked" + std::to_string(100 + i));
  return blueprint;
}

// The lines for the first `shown` lacked names, in the order they were added.
Lines lackedLines(int shown) {
  Lines lines;
  for (int i = 0; i < shown; ++i) {
    lines.push_back("error: the game's loader.dll lacks Lacked" + std::to_string(100 + i) +
                    ", which THE_DLL needs: install the version of the plug-in loader made for this game build, as "
                    "its release page says");
  }
  return lines;
}

// Other plug-ins named a0.dll, a1.dll, ...
void withOtherPlugins(const Folder& f, int count) {
  // Empty files named as DLLs; doctor lists them by name as text, so with 11 the list reads a0,
  // a1, a10, a2, ..., and the eleventh is counted as "1 more".
  playersLayout(f);
  for (int i = 0; i < count; ++i) f.write("nativePC/plugins/a" + std::to_string(i) + ".dll", "");
}

std::string otherPluginsNote(const std::string& names) {
  return "note: other plug-ins in nativePC/plugins: " + names +
         "; they may hook the same places in the game: if the loader's log shows \"Quarrywatch : Hook failed\", move "
         "them out one at a time to find which one";
}

// The players' layout with a configuration whose one entry has count unknown members, one a line.
void withUnknownMembers(const Folder& f, std::size_t count) {
  playersLayout(f);
  std::string text = "{\"MonsterName\": [{\"Id\": \"em001_00\", \"Name\": \"A\"";
  for (std::size_t i = 0; i < count; ++i) text += ",\n\"extra_" + std::to_string(i) + "\": 1";
  // The entry, its array and the object are closed after the last member.
  f.write("nativePC/plugins/Quarrywatch.json", text + "}]}");
}

// What doctor carries of check's findings on withUnknownMembers(count): as check prints them, the first 100 of the
// kind, then one line counting the rest; the verdict counts every one of them, and doctor's own warning.
Lines unknownMemberLines(std::size_t count) {
  // The entry is still taken: unknown members are warnings, not errors.
  Lines lines{kConfigTaken};
  for (std::size_t i = 0; i < std::min<std::size_t>(count, 100); ++i) {
    lines.push_back("GAME/nativePC/plugins/Quarrywatch.json:" + std::to_string(i + 2) +
                    ":1: warning: entry 1 has an unknown member \"extra_" + std::to_string(i) +
                    "\", which is never read");
  }
  if (count > 100) {
    lines.push_back("GAME/nativePC/plugins/Quarrywatch.json:102:1: warning: " + std::to_string(count - 100) +
                    " more warning" + (count - 100 == 1 ? "" : "s") +
                    " like the one at line 2, column 1, from here on, are not shown; mend those shown and check "
                    "again");
  }
  // The verdict counts every member's warning and check's own summary warning: 101 members give
  // "the 102 warnings above".
  lines.insert(lines.end(),
               {kNoLanguage,
                "warning: check: the plug-in starts with the files in nativePC/plugins, but look at "
                "what the lines above name",
                kEnglishNote, "Nothing stops the plug-in; read the " + std::to_string(count + 1) + " warnings above."});
  return lines;
}

// A game folder whose search below visits entries entries up to a copy of the configuration in zz-extra: the
// root's five, nativePC's one, the plug-ins folder's four, a filler folder's, and zz-extra's one.
void withEntriesBeforeACopy(const Folder& f, std::size_t entries) {
  playersLayout(f);
  // Filler files make up the entries beyond the fixed 11, so the copy in zz-extra is the
  // entries-th entry visited: with 20, files 0 to 8 are written; with 11 or fewer, none.
  for (std::size_t i = 0; i + 11 < entries; ++i) f.write("aa-filler/" + std::to_string(i), "");
  f.write("zz-extra/Quarrywatch.json", kConfig);
}

// A plug-in importing count more DLLs named prefix0.dll, prefix1.dll, ...
PeBlueprint pluginImportingMore(const std::string& prefix, int count) {
  // Each added DLL imports one name, "f".
  PeBlueprint blueprint = msvcPluginBlueprint();
  for (int i = 0; i < count; ++i) blueprint.imports.push_back({prefix + std::to_string(i) + ".dll", {"f"}, {}});
  return blueprint;
}

// KERNEL32.dll and then count more DLLs; windowsImports(9) lists ten.
std::string windowsImports(int count) {
  std::string names = "KERNEL32.dll";
  for (int i = 0; i < count; ++i) names += ", api-ms-win-core-" + std::to_string(i) + ".dll";
  return names;
}

// One warning for each DLL imported that may be missing, d3dx0.dll upward.
Lines otherImportLines(int count) {
  Lines lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(
        "warning: THE_DLL imports d3dx" + std::to_string(i) +
        ".dll, which is neither part of Windows nor of the Visual C++ runtime and may be missing: " + kTakeZip);
  }
  return lines;
}

// Rows on both sides of each limit: up to 10 names are listed, an eleventh is counted as "1 more",
// and the verdict counts each of them.
std::vector<DoctorCase> capsAndSpecialFiles() {
  return {
    {"10 of Windows' DLLs imported, as many as are named",
     [](const Folder& f) { withPlugin(f, pluginImportingMore("api-ms-win-core-", 9)); }, 0,
     joined({kFolderOk,
             {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
              "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: " +
                  windowsImports(9)},
             kFilesOk,
             {kEnglishNote, kNothingStops}})},
        {"check's 100 warnings of one kind, all shown", [](const Folder& f) { withUnknownMembers(f, 100); }, 1,
         joined({kFolderOk, kDllOk, unknownMemberLines(100)})},
        {"check's 101 warnings of one kind: 100 shown, then one line, all counted",
         [](const Folder& f) { withUnknownMembers(f, 101); }, 1, joined({kFolderOk, kDllOk, unknownMemberLines(101)})},
        {"11 of Windows' DLLs imported, one more than are named",
         [](const Folder& f) { withPlugin(f, pluginImportingMore("api-ms-win-core-", 10)); }, 0,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
                  "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: " +
                      windowsImports(9) + " and 1 more"},
                 kFilesOk,
                 {kEnglishNote, kNothingStops}})},
        {"10 DLLs imported that may be missing, as many as are named",
         [](const Folder& f) { withPlugin(f, pluginImportingMore("d3dx", 10)); }, 1,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad, kLoaderNames},
                 otherImportLines(10),
                 {kOtherImports},
                 kFilesOk,
                 {kEnglishNote, "Nothing stops the plug-in; read the 10 warnings above."}})},
        {"11 DLLs imported that may be missing, one more than are named",
         [](const Folder& f) { withPlugin(f, pluginImportingMore("d3dx", 11)); }, 1,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad, kLoaderNames},
                 otherImportLines(10),
                 {"warning: THE_DLL imports 1 more DLL that Windows or the Visual C++ 2015-2022 runtime may lack: " +
                      kTakeZip,
                  kOtherImports},
                 kFilesOk,
                 {kEnglishNote, "Nothing stops the plug-in; read the 11 warnings above."}})},
        {"a folder named as the language file",
         [](const Folder& f) {
           // A folder named as the language file gives check's error, yet status 1, since the
           // plug-in still starts with its built-in phrases.
           playersLayout(f);
           f.write("nativePC/plugins/QuarrywatchLanguage.json/readme.txt", "mine\n");
         },
         1,
         joined(
             {kFolderOk,
              kDllOk,
              {kConfigTaken,
               "GAME/nativePC/plugins/QuarrywatchLanguage.json: error: is a folder, not a file; the plug-in still "
               "starts, with all eleven built-in phrases",
               "warning: check: the plug-in starts with the files in nativePC/plugins, but look at what the lines "
               "above name",
               "warning: nativePC/plugins/QuarrywatchLanguage.json is a folder, where the plug-in reads a file of that "
               "name: give the folder another name, then put the file QuarrywatchLanguage.json in its place",
               kEnglishNote, "Nothing stops the plug-in; read the 1 error and 2 warnings above."}})},
        {"samples of three languages and no language file",
         [](const Folder& f) {
           playersLayout(f);
           // Two more samples, one with its language code in capitals; each gets a note like the
           // English one.
           f.write("nativePC/plugins/QuarrywatchLanguage.ja.json", "{}");
           f.write("nativePC/plugins/QuarrywatchLanguage.DE.json", "{}");
         },
         0,
         joined(
             {kFolderOk,
              kDllOk,
              kFilesOk,
              {"note: the Deutsch phrases, nativePC/plugins/QuarrywatchLanguage.DE.json, are used only under the name "
               "QuarrywatchLanguage.json: the chat shows the built-in Chinese phrases until you rename the file",
               kEnglishNote,
               "note: the 日本語 phrases, nativePC/plugins/QuarrywatchLanguage.ja.json, are used only under the name "
               "QuarrywatchLanguage.json: the chat shows the built-in Chinese phrases until you rename the file",
               kNothingStops}})},
        {"a loader lacking 10 names, as many as are named",
         [](const Folder& f) { withPlugin(f, pluginImportingLackedNames(10)); }, 2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad},
                 lackedLines(10),
                 {kOtherImports},
                 kFilesOk,
                 {kEnglishNote, "Quarrywatch cannot run until the 10 errors above are put right."}})},
        {"a loader lacking 11 names, one more than are named",
         [](const Folder& f) { withPlugin(f, pluginImportingLackedNames(11)); }, 2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad},
                 lackedLines(10),
                 {"error: the game's loader.dll lacks 1 more name that THE_DLL needs: install the version of the "
                  "plug-in loader made for this game build, as its release page says",
                  kOtherImports},
                 kFilesOk,
                 {kEnglishNote, "Quarrywatch cannot run until the 11 errors above are put right."}})},
        {"10 other plug-ins, as many as are named", [](const Folder& f) { withOtherPlugins(f, 10); }, 0,
         joined({kFolderOk,
                 kDllOk,
                 kFilesOk,
                 {kEnglishNote,
                  otherPluginsNote("a0.dll, a1.dll, a2.dll, a3.dll, a4.dll, a5.dll, a6.dll, a7.dll, a8.dll, a9.dll"),
                  kNothingStops}})},
        {"11 other plug-ins, one more than are named", [](const Folder& f) { withOtherPlugins(f, 11); }, 0,
         joined({kFolderOk,
                 kDllOk,
                 kFilesOk,
                 {kEnglishNote,
                  otherPluginsNote(
                      "a0.dll, a1.dll, a10.dll, a2.dll, a3.dll, a4.dll, a5.dll, a6.dll, a7.dll, a8.dll and 1 more"),
                  kNothingStops}})},
        {"a copy of the configuration the search reaches at its last entry",
         [](const Folder& f) { withEntriesBeforeACopy(f, qwtool::kMaxEntriesSearched); }, 0,
         joined({kFolderOk,
                 {kDllPlaced,
                  "note: zz-extra/Quarrywatch.json is a copy of GAME/nativePC/plugins/Quarrywatch.json, which the "
                  "plug-in reads",
                  kDllKind, kDllLoad, kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kNothingStops}})},
        {"a copy of the configuration one entry past the search's bound",
         [](const Folder& f) { withEntriesBeforeACopy(f, qwtool::kMaxEntriesSearched + 1); }, 0,
         joined({kFolderOk, kDllOk, kFilesOk, {kEnglishNote, kNothingStops}})},
        {"a program in place of the DLL",
         [](const Folder& f) {
           PeBlueprint blueprint = msvcPluginBlueprint();
           // A PE that is not a DLL: its only finding is that it is a program.
           blueprint.dll = false;
           withPlugin(f, blueprint);
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced, "error: THE_DLL is a program, not a DLL: " + kTakeZip},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"a DLL without Load",
         [](const Folder& f) {
           PeBlueprint blueprint = msvcPluginBlueprint();
           // The only export is "Start", so the Load finding becomes an error while the rest pass.
           blueprint.exports = {"Start"};
           withPlugin(f, blueprint);
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind,
                  "error: THE_DLL does not export Load (?Load@@YA_NXZ), so no loader can start it: " + kTakeZip,
                  kLoaderNames, kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"a DLL importing nothing from loader.dll",
         [](const Folder& f) {
           PeBlueprint blueprint = msvcPluginBlueprint();
           // The first import is the entry for loader.dll, and erasing it leaves only the other
           // imports.
           blueprint.imports.erase(blueprint.imports.begin());
           withPlugin(f, blueprint);
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad,
                  "error: THE_DLL imports nothing from loader.dll, so it is no build of Quarrywatch: " + kTakeZip,
                  kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"a DLL importing from loader.dll by number",
         [](const Folder& f) {
           PeBlueprint blueprint = msvcPluginBlueprint();
           // An import by number from loader.dll, which the finding names as no build of the
           // plug-in's.
           blueprint.imports[0].ordinals = {3};
           withPlugin(f, blueprint);
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad,
                  "error: THE_DLL imports from loader.dll by number instead of by name, which no build of Quarrywatch "
                  "does: " +
                      kTakeZip,
                  kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"a DLL importing a MinGW library",
         [](const Folder& f) { withPlugin(f, pluginImporting("libstdc++-6.dll", "_ZNSo3putEc")); }, 2,
         joined({kFolderOk,
                 {kDllPlaced, kDllKind, kDllLoad, kLoaderNames,
                  "error: THE_DLL imports libstdc++-6.dll, a MinGW library that Windows does not have: it is a MinGW "
                  "build; " +
                      kTakeZip,
                  kOtherImports},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"a file of 257 MiB named Quarrywatch.dll",
         [](const Folder& f) {
           playersLayout(f);
           // The DLL is grown to 257 << 20 bytes, 269,484,032; doctor rejects it by its size and
           // does not read it as a DLL.
           std::filesystem::resize_file(f.at("nativePC/plugins/Quarrywatch.dll"), std::uintmax_t{257} << 20);
         },
         2,
         joined({kFolderOk,
                 {kDllPlaced,
                  "error: THE_DLL cannot be read as a DLL (it is 257 MiB, far larger than any plug-in): " + kTakeZip},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
        {"the DLL in the top folder, and a folder of its name in the plug-ins folder",
         [](const Folder& f) {
           playersLayout(f);
           f.remove("nativePC/plugins/Quarrywatch.dll");
           // A folder takes the DLL's name in the plug-ins folder, so no move can put the top
           // folder's DLL there: doctor asks to compare instead.
           f.write("nativePC/plugins/Quarrywatch.dll/readme.txt", "mine\n");
           f.write("Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
         },
         2,
         joined(
             {kFolderOk,
              {"error: Quarrywatch.dll sits in the game's folder itself, where the loader does not look: compare its "
               "files with those of the same names in GAME/nativePC/plugins, and keep the ones you want",
               "ok: Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
               "ok: Quarrywatch.dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ",
               "ok: the game's loader.dll exports all 4 names that Quarrywatch.dll imports from it",
               "ok: Quarrywatch.dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: "
               "KERNEL32.dll"},
              kFilesOk,
              {kEnglishNote, kOneError}})},
#if !defined(_WIN32)
        {"a FIFO named Quarrywatch.json",
         [](const Folder& f) {
           playersLayout(f);
           f.remove("nativePC/plugins/Quarrywatch.json");
           // A FIFO in place of the configuration; opening one to read would wait for a writer, so
           // the finding says it is not read. The assertion returns from this lambda only.
           ASSERT_EQ(mkfifo(f.at("nativePC/plugins/Quarrywatch.json").c_str(), 0600), 0);
         },
         2,
         joined({kFolderOk,
                 kDllOk,
                 {"GAME/nativePC/plugins/Quarrywatch.json: error: is a FIFO, a device or a socket, not a file, and is "
                  "not read; the plug-in logs \"Quarrywatch : Config file not found\" and does not start",
                  kNoLanguage,
                  "error: check: the plug-in would refuse to start with the files in nativePC/plugins: put right what "
                  "the lines above name",
                  kEnglishNote, kTwoErrors}})},
        {"a FIFO named Quarrywatch.dll",
         [](const Folder& f) {
           playersLayout(f);
           f.remove("nativePC/plugins/Quarrywatch.dll");
           // A FIFO named as the DLL: doctor says it is no regular file, and no other finding on
           // the DLL follows.
           ASSERT_EQ(mkfifo(f.at("nativePC/plugins/Quarrywatch.dll").c_str(), 0600), 0);
         },
         2,
         joined({kFolderOk,
                 {"error: nativePC/plugins/Quarrywatch.dll is no regular file but a FIFO, a device or a socket, which "
                  "the loader cannot load: " +
                  kTakeZip},
                 kFilesOk,
                 {kEnglishNote, kOneError}})},
#endif
  };
}

// The caps and the special files share the same test.
INSTANTIATE_TEST_SUITE_P(CapsAndSpecialFiles, ToolDoctor, ::testing::ValuesIn(capsAndSpecialFiles()));

#if defined(QW_BUILT_PLUGIN_DLL)

// The findings on the DLL's other imports, and on the runtime they need, for the DLL this build made. The
// MSVC-interface build's imports are written out as llvm-readobj lists them
// (tests/windows/fixtures/llvm-readobj-players-dll.txt).
Lines builtDllImportLines() {
  // The folder where the runtime should be installed, as doctor shows it.
  const std::string systemFolder = qwtool::displayPath(*qwtool::windowsSystemFolder());
#if QW_BUILT_PLAYERS_PLUGIN
  // cl.exe's choice of UCRT forwarders differs between toolsets: the players' build is read as it comes, and its
  // imports are held to the reviewed list by the hosted workflow's interface check (dumpbin).
  const qwtool::PeFile file = qwtool::readPeFile(QW_BUILT_PLUGIN_DLL);
  // A built DLL that cannot be read gives a single line with the reason, so every row on it fails
  // and shows why.
  if (!file.reading.image) return {"the built DLL cannot be read: " + file.reading.problem};
  std::string list;
  // Every import but loader.dll, matched by folded name and listed in the file's order.
  for (const qwtool::PeImport& import : file.reading.image->imports) {
    if (qwtool::foldedName(import.dll) != "loader.dll") list += (list.empty() ? "" : ", ") + std::string(import.dll);
  }
  return {"ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: " + list,
          "ok: the Visual C++ runtime that THE_DLL needs is installed: msvcp140.dll, vcruntime140.dll, ucrtbase.dll "
          "in " +
              systemFolder};
#else
  // The build for tests under Wine imports a fixed list.
  return {
      "ok: THE_DLL's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: msvcp140.dll, "
      "vcruntime140.dll, ucrtbase.dll, kernel32.dll",
      "ok: the Visual C++ runtime that THE_DLL needs is installed: msvcp140.dll, vcruntime140.dll, ucrtbase.dll "
      "in " +
          systemFolder};
#endif
}

// The players' layout with the built DLL in place and the chosen loader over loader.dll.
void builtLayout(const Folder& f, const char* loader) {
  playersLayout(f);
  f.copy(QW_BUILT_PLUGIN_DLL, "nativePC/plugins/Quarrywatch.dll");
  f.copy(loader, "loader.dll");
}

std::vector<DoctorCase> builtDllFolders() {
  // Each row's lines are made from the build's own imports and versions.
  const Lines imports = builtDllImportLines();
  const std::string version = QW_PROJECT_VERSION;
  const std::string older = QW_OLDER_VERSION;
#if QW_BUILT_PLAYERS_PLUGIN
  // The players' build: nothing stops it beside a loader with the four names.
  auto built = [](const std::string& v) { return "Quarrywatch " + v; };
  auto kindAndLoad = [](const std::string& v) {
    return Lines{"ok: THE_DLL is a 64-bit Windows DLL, Quarrywatch " + v, kDllLoad};
  };
  // Errors the built DLL adds on its own: none for the players' build.
  const int builds = 0;
#else
  // The build for tests under Wine says what it is.
  auto built = [](const std::string& v) { return "Quarrywatch " + v + " built for tests under Wine"; };
  auto kindAndLoad = [](const std::string& v) {
    return Lines{"ok: THE_DLL is a 64-bit Windows DLL",
                 "error: THE_DLL is Quarrywatch " + v +
                     " built for tests under Wine, with stand-in runtime parts, not for the game: " + kTakeZip,
                 kDllLoad};
  };
  // The Wine build's own error, counted in each row's verdict.
  const int builds = 1;
#endif
  // The DLL's place, its kind and its Load, shared by the rows whose DLL can be read.
  const Lines loadable = joined({{kDllPlaced}, kindAndLoad(version)});
  const std::string update = "Quarrywatch-" + version + "-win64/nativePC/plugins/";
  const std::string lacking =
      "error: the game's loader.dll lacks loader::MinLogLevel (?MinLogLevel@loader@@3W4LogLevel@1@A), which THE_DLL "
      "needs: install the version of the plug-in loader made for this game build, as its release page says";
  const std::string simulatorLoader =
      "error: loader.dll is the Quarrywatch simulator's stand-in loader, not the game's plug-in loader, and would "
      "stop the game from starting: install the game's plug-in loader over it";
  // The verdict for a count of errors: verdict(1) says "the 1 error above is", verdict(2) says
  // "the 2 errors above are".
  auto verdict = [](int errors) {
    if (errors == 0) return kNothingStops;
    return "Quarrywatch cannot run until the " + std::to_string(errors) +
           (errors == 1 ? " error above is" : " errors above are") + " put right.";
  };
  return {
      {"the build's DLL beside the simulator's stand-in loader",
       [](const Folder& f) { builtLayout(f, QW_BUILT_LOADER_DLL); }, 2,
       joined({{kFolderOk[0], simulatorLoader}, loadable, imports, kFilesOk, {kEnglishNote, verdict(builds + 1)}})},
      {"the build's DLL beside a loader that is not ours, lacking a name",
       [](const Folder& f) { builtLayout(f, QW_LOADER_LACKING_A_NAME_DLL); }, 2,
       joined({kFolderOk, loadable, {lacking}, imports, kFilesOk, {kEnglishNote, verdict(builds + 1)}})},
      {"the build's DLL unpacked as an update into a folder of its own, beside the same build of an older version",
       [](const Folder& f) {
         // The update's folder is laid first, then the built layout; the older DLL written last
         // takes the place the loader reads, so the loader finds the older version and the update
         // holds the new.
         const std::string folder = std::string("Quarrywatch-") + QW_PROJECT_VERSION + "-win64/nativePC/plugins";
         playersLayout(f, folder);
         f.copy(QW_BUILT_PLUGIN_DLL, folder + "/Quarrywatch.dll");
         builtLayout(f, QW_BUILT_LOADER_DLL);
         f.copy(QW_OLDER_PLUGIN_DLL, "nativePC/plugins/Quarrywatch.dll");
       },
       2,
       joined({{kFolderOk[0], simulatorLoader},
               {kDllPlaced,
                "warning: " + update + "Quarrywatch.dll is " + built(version) +
                    ", where the loader does not look, and the loader reads nativePC/plugins/Quarrywatch.dll, " +
                    built(older) + ": move GAME/" + update + "Quarrywatch.dll into GAME/nativePC/plugins, replacing " +
                    built(older),
                "note: " + update +
                    "Quarrywatch.json is a copy of GAME/nativePC/plugins/Quarrywatch.json, which the plug-in reads"},
               kindAndLoad(older),
               imports,
               kFilesOk,
               {kEnglishNote, verdict(builds + 1)}})},
      {"the build's DLL cut short",
       [](const Folder& f) {
         // The loader lacks a name, yet the expected lines hold no error about it: the cut DLL
         // cannot be read, so its imports are never compared, and one error is counted for either
         // build.
         builtLayout(f, QW_LOADER_LACKING_A_NAME_DLL);
         const std::string whole = readAll(QW_BUILT_PLUGIN_DLL);
         f.write("nativePC/plugins/Quarrywatch.dll", whole.substr(0, whole.size() / 2));
       },
       2,
       joined({kFolderOk,
               {kDllPlaced,
                "error: THE_DLL is damaged (it is cut short: its sections run past the end of the file): " + kTakeZip},
               kFilesOk,
               {kEnglishNote, kOneError}})},
  };
}

// The built-DLL rows run only when the build names a DLL of its own.
INSTANTIATE_TEST_SUITE_P(BuiltDlls, ToolDoctor, ::testing::ValuesIn(builtDllFolders()));

#endif

// Each faulty row's findings differ from what the good folder gives, so each row can fail.
TEST(ToolDoctorRows, EachFaultyRowFailsOnTheGoodFolder) {
  // The good folder's output is taken once, and must itself be clean for the comparison below to
  // mean anything.
  GameFolder game;
  playersLayout(Folder{game});
  const ToolResult good = doctor(game);
  ASSERT_EQ(good.status, 0) << good.out;
  for (const DoctorCase& c : faultyFolders()) {
    const Lines expected = expectedLines(c.lines, game, nativeRelative("nativePC/plugins/Quarrywatch.dll"));
    // No faulty row may expect exactly the good folder's lines, or that row could never fail.
    EXPECT_NE(linesOf(good.out), expected) << c.what;
  }
}

TEST(ToolDoctorCommandLine, ThePlugInsFolderInPlaceOfTheGamesIsNamedAsSuch) {
  GameFolder game;
  playersLayout(Folder{game});
  // The plug-ins folder, and nativePC given with a separator at its end: both are named as inside
  // the game's folder, and the message names the game's folder itself.
  for (const std::string& given : {pathText(game.pluginsDir()), pathText(game.root() / "nativePC" / "")}) {
    const ToolResult result = runTool({"doctor", given});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "error: " + given + " is inside the game's folder: give the game's folder itself, " +
                              pathText(game.root()) +
                              "\nQuarrywatch cannot run until the 1 error above is put right.\n");
  }
}

TEST(ToolDoctorCommandLine, TheGamesFolderGivenWithASeparatorAtItsEndNamesTheSamePlaces) {
  GameFolder game;
  const Folder f{game};
  playersLayout(f);
  f.remove("nativePC/plugins/Quarrywatch.dll");
  f.write("Quarrywatch.dll", buildPe(msvcPluginBlueprint()));
  // The game's root with a separator at its end.
  const ToolResult result = runTool({"doctor", pathText(game.root() / "")});
  // The same lines as for the folder given without the separator.
  const Lines expected = expectedLines(
      joined({kFolderOk,
              {"error: Quarrywatch.dll sits in the game's folder itself, where the loader does not look: move "
               "GAME/Quarrywatch.dll into GAME/nativePC/plugins",
               "ok: Quarrywatch.dll is a 64-bit Windows DLL, Quarrywatch 1.2.3",
               "ok: Quarrywatch.dll exports Load by its Microsoft Visual C++ name, ?Load@@YA_NXZ",
               "ok: the game's loader.dll exports all 4 names that Quarrywatch.dll imports from it",
               "ok: Quarrywatch.dll's other imports are Windows' own DLLs and the Visual C++ 2015-2022 runtime: "
               "KERNEL32.dll"},
              kFilesOk,
              {kEnglishNote, kOneError}}),
      game, nativeRelative("nativePC/plugins/Quarrywatch.dll"));
  EXPECT_EQ(linesOf(result.out), expected);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 2);
}

TEST(ToolDoctorCommandLine, AMissingFolderIsAMistakeInOneLine) {
  // Without GAMEDIR the tool stops before doctor runs: nothing on standard output, a usage error
  // on standard error, status 2.
  const ToolResult result = runTool({"doctor"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quarrywatch-sim: GAMEDIR is required\nRun with --help for more information.\n");
}

TEST(ToolDoctorCommandLine, AFileInPlaceOfTheFolderIsAMistake) {
  GameFolder game;
  const fs::path file = game.root() / "Game.exe";
  writeFile(file, buildPe(gameProgramBlueprint()));
  // A file, here the game's program, given in place of the folder: status 2 and one line on
  // standard error.
  const ToolResult result = runTool({"doctor", pathText(file)});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "quarrywatch-sim: " + pathText(file) + " is not a folder: give the game's folder\n");
}

}  // namespace
}  // namespace qwtest
