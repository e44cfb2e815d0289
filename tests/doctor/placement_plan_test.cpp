// The proof a plan must pass before doctor prints it, on plans doctor itself would never make: each condition
// refuses the plan that breaks it, and a sound plan passes.
#include "doctor/placement_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doctor/folder_model.h"
#include "doctor_layout.h"

namespace qwtest {
namespace {

namespace fs = std::filesystem;
using qwtool::FolderModel;
using qwtool::PlanAim;
using qwtool::PlanStep;
using qwtool::StepKind;

// Looks an entry up by its path of names and fails the test if it is missing, but still returns 0
// so the remaining lookups and cases run; the calls below pass "quarrywatch.dll" and "STRAY" for
// names written as "Quarrywatch.dll" and "stray", so they expect find to match names whatever
// their case.
std::size_t entryAt(const FolderModel& model, const std::vector<std::string_view>& names) {
  const std::optional<std::size_t> entry = model.find(names);
  EXPECT_TRUE(entry.has_value());
  return entry.value_or(0);
}

// One plan built against the model, labelled for the failure message, with whether planHolds must
// accept it.
struct PlanCase {
  const char* what;
  std::function<std::vector<PlanStep>(const FolderModel&)> steps;
  bool holds;
};

TEST(PlacementPlan, TheProofRefusesEachPlanThatBreaksOneOfItsConditions) {
  GameFolder game;
  const Folder f{game};
  // The stray folder holds the new DLL and its configuration, other holds a second configuration
  // of the same name beside a file of the player's, plugins holds the old DLL, and full holds only
  // a file of the player's.
  f.write("stray/Quarrywatch.dll", "new");
  f.write("stray/Quarrywatch.json", "mine");
  f.write("other/Quarrywatch.json", "another");
  f.write("other/notes.txt", "mine");
  f.write("nativePC/plugins/Quarrywatch.dll", "old");
  f.write("full/notes.txt", "mine");
  const FolderModel model = FolderModel::read(game.root(), 5);
  const fs::path plugins = fs::path("nativePC") / "plugins";
  // The old DLL, the one file a plan may write over; the first two cases show that a step doing so
  // passes only with text in its last field.
  const fs::path replaceable = plugins / "Quarrywatch.dll";
  const std::size_t dll = entryAt(model, {"stray", "quarrywatch.dll"});
  const std::size_t config = entryAt(model, {"stray", "Quarrywatch.json"});
  const std::size_t otherConfig = entryAt(model, {"other", "Quarrywatch.json"});
  const std::size_t stray = entryAt(model, {"STRAY"});
  const std::size_t full = entryAt(model, {"full"});
  const std::vector<PlanCase> cases{
      {"the DLL and the configuration moved in, the old DLL replaced, the emptied folder deleted",
       [&](const FolderModel&) {
         // Both files leave stray, so stray is empty by the time the third step deletes it.
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, "Quarrywatch 1.0.2"},
                                      {StepKind::Move, config, plugins, ""},
                                      {StepKind::DeleteFolder, stray, {}, ""}};
       },
       true},
      {"the DLL written over with no word of it",
       [&](const FolderModel&) {
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, ""}};
       },
       false},
      {"two steps writing one name, whatever its case",
       [&](const FolderModel&) {
         // The third move lands a second Quarrywatch.json in the same folder as the second move,
         // spelled in other capitals.
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, "Quarrywatch 1.0.2"},
                                      {StepKind::Move, config, plugins, ""},
                                      {StepKind::Move, otherConfig, fs::path("NATIVEPC") / "Plugins", ""}};
       },
       false},
      {"a folder that still holds a file deleted",
       [&](const FolderModel&) {
         // The configuration is never moved, so stray still holds it when it is deleted.
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, "Quarrywatch 1.0.2"},
                                      {StepKind::DeleteFolder, stray, {}, ""}};
       },
       false},
      {"a folder of the player's deleted",
       [&](const FolderModel&) {
         // full holds notes.txt and nothing the plan moved out.
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, "Quarrywatch 1.0.2"},
                                      {StepKind::DeleteFolder, full, {}, ""}};
       },
       false},
      {"a file renamed onto another, whatever its case",
       [&](const FolderModel&) {
         // other already holds notes.txt, which the rename would take over under another case.
         return std::vector<PlanStep>{{StepKind::Move, dll, plugins, "Quarrywatch 1.0.2"},
                                      {StepKind::Rename, otherConfig, fs::path("NOTES.TXT"), ""}};
       },
       false},
  };
  // The only aim: the new DLL is meant to end up at the old DLL's place.
  const std::vector<PlanAim> aims{{dll, replaceable}};
  // Every case is judged against the same model, aims and replaceable file, so only the steps
  // differ between them.
  for (const PlanCase& c : cases)
    EXPECT_EQ(qwtool::planHolds(model, c.steps(model), aims, replaceable), c.holds) << c.what;
}

}  // namespace
}  // namespace qwtest
