// doctor's advice as a plan of steps on the model of the game's folder, proven on a copy of the model before it is
// printed, and the words a player follows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "doctor/folder_model.h"

namespace qwtool {

enum class StepKind {
  Move,          // entry into the folder to (relative, made when missing), under its own name
  Rename,        // entry to the name to, in its own folder
  DeleteFolder,  // the folder entry, which the moves before leave empty
};

struct PlanStep {
  StepKind kind;
  std::size_t entry;
  std::filesystem::path to;  // Move: the folder, relative to the game's; Rename: the new name
  std::string replaced;      // our DLL that the step writes over, as the words name it ("Quarrywatch 1.0.2")
};

// Where the plan must leave a file: the entry, and its place relative to the game's folder.
struct PlanAim {
  std::size_t entry;
  std::filesystem::path place;
};

// Carries the steps out on a copy of the model and tells whether the result holds: each aim met; no two steps
// write one name; no file goes (a folder is deleted only when it was listed whole and the moves left it empty);
// nothing is written over but the file at replaceable, by a step that names what it replaces.
bool planHolds(const FolderModel& model, const std::vector<PlanStep>& steps, const std::vector<PlanAim>& aims,
               const std::filesystem::path& replaceable);

// The words of steps, for one finding: "move A, B into D[, replacing ...][, making the folders that are missing]
// [, then delete the now empty folder F]", "rename A to B[, replacing ...]"; whole paths. made holds the folders
// earlier words already asked to make.
std::string planWords(const std::filesystem::path& gameFolder, const FolderModel& model,
                      const std::vector<PlanStep>& steps, std::vector<std::string>& made);

// A path as advice names it: whole, from the root.
std::string wholePath(const std::filesystem::path& path);

}  // namespace qwtool
