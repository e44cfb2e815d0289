// Plans carried out on a copy of the model, and their words.
#include "doctor/placement_plan.h"

#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/listed_names.h"
#include "doctor/windows_names.h"

namespace qwtool {
namespace {

namespace fs = std::filesystem;

// The model as the proof changes it: entries by their folded relative path.
struct Node {
  EntryKind kind;
  std::optional<std::size_t> origin;  // the model's entry; none for a folder a move makes
  // Copied from the model entry; deleteEmptyFolder and makeFolders act only on a folder whose
  // listed is set, and a folder a move makes starts listed.
  bool listed;
};
using Nodes = std::map<std::string, Node>;

// Whether the folder, relative to the game's, is in the model.
bool inModel(const FolderModel& model, const fs::path& relative) {
  // The parts are first copied into strings so that the string_views given to model.find point at
  // storage that lasts through the call.
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(fileNameOf(part));
  std::vector<std::string_view> names(parts.begin(), parts.end());
  return model.find(names).has_value();
}

// Deletes the folder with the folders below it when none of them holds a file and each was listed whole.
bool deleteEmptyFolder(Nodes& nodes, Nodes::iterator folder) {
  // A file, or a folder whose entries are not all known, is never deleted.
  if (folder->second.kind != EntryKind::Folder || !folder->second.listed) return false;
  const std::string prefix = folder->first + "/";
  // Keys are folded paths in a sorted map, so every entry below "a/b" lies in one run from "a/b/";
  // a sibling such as "a/bc" fails the prefix test and ends the run.
  const auto below = nodes.lower_bound(prefix);
  auto end = below;
  // Any file or unlisted folder in the run returns false before anything is erased.
  for (; end != nodes.end() && end->first.compare(0, prefix.size(), prefix) == 0; ++end) {
    if (end->second.kind != EntryKind::Folder || !end->second.listed) return false;
  }
  // The run lies after the folder's own key, so erasing it first leaves the folder iterator valid.
  nodes.erase(below, end);
  nodes.erase(folder);
  return true;
}

// Makes the folders of relative that are missing; false when a file stands in the way or a folder was not listed.
bool makeFolders(Nodes& nodes, const fs::path& relative) {
  // at grows one name per part: for "a/b" it checks "a", then "a/b".
  fs::path at;
  for (const fs::path& part : relative) {
    at /= part;
    const auto found = nodes.find(foldedPath(at));
    if (found == nodes.end()) {
      // A folder a move makes is listed: it holds nothing but what the plan puts in it.
      nodes.emplace(foldedPath(at), Node{EntryKind::Folder, std::nullopt, true});
    } else if (found->second.kind != EntryKind::Folder || !found->second.listed) {
      return false;  // a file in the way, or a folder whose entries are not known
    }
  }
  return true;
}

fs::path whole(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? path : absolute).lexically_normal();
}

}  // namespace

bool planHolds(const FolderModel& model, const std::vector<PlanStep>& steps, const std::vector<PlanAim>& aims,
               const fs::path& replaceable) {
  Nodes nodes;
  std::size_t files = 0;
  // Entry 0 never becomes a node; files counts every file of the model for the check at the end.
  for (std::size_t index = 1; index < model.size(); ++index) {
    const ModelEntry& entry = model.at(index);
    nodes.emplace(foldedPath(model.relative(index)), Node{entry.kind, index, entry.listed});
    if (entry.kind == EntryKind::File) ++files;
  }
  // Each folded target name, so a second step that writes one name fails even if the first step's
  // file has since moved on.
  std::set<std::string> written;
  std::size_t replaced = 0;
  for (const PlanStep& step : steps) {
    const fs::path from = model.relative(step.entry);
    const auto source = nodes.find(foldedPath(from));
    // The source must still be the model's own entry at its first place; a step on an entry
    // already moved or deleted fails.
    if (source == nodes.end() || source->second.origin != step.entry) return false;
    if (step.kind == StepKind::DeleteFolder) {
      if (!deleteEmptyFolder(nodes, source)) return false;
      continue;
    }
    if (source->second.kind != EntryKind::File) return false;
    // A Move of "x/a.dll" with to "nativePC/plugins" lands at "nativePC/plugins/a.dll"; a Rename
    // with to "b.dll" lands at "x/b.dll".
    const fs::path to = step.kind == StepKind::Move ? step.to / from.filename() : from.parent_path() / step.to;
    if (step.kind == StepKind::Move && !makeFolders(nodes, step.to)) return false;
    if (!written.insert(foldedPath(to)).second) return false;
    const auto target = nodes.find(foldedPath(to));
    if (target != nodes.end()) {
      // An existing target may go only when the step names what it replaces, the target is the
      // replaceable path and it is a file.
      if (step.replaced.empty() || foldedPath(to) != foldedPath(replaceable) || target->second.kind != EntryKind::File)
        return false;
      nodes.erase(target);
      ++replaced;
    } else if (!step.replaced.empty()) {
      return false;
    }
    // Copied first: source points at the element about to be erased.
    const Node moved = source->second;
    nodes.erase(foldedPath(from));
    nodes.emplace(foldedPath(to), moved);
  }
  // Each aim is met only by its own entry, matched by origin, at its place.
  for (const PlanAim& aim : aims) {
    const auto found = nodes.find(foldedPath(aim.place));
    if (found == nodes.end() || found->second.origin != aim.entry) return false;
  }
  std::size_t after = 0;
  for (const auto& [name, node] : nodes) {
    if (node.kind == EntryKind::File) ++after;
  }
  // No file may vanish: files left plus files replaced must equal the files the model started
  // with.
  return after + replaced == files;
}

// Moves in a row into one folder, compared by folded path, share one "move ... into" phrase; a
// rename or deletion ends it.
std::string planWords(const fs::path& gameFolder, const FolderModel& model, const std::vector<PlanStep>& steps,
                      std::vector<std::string>& made) {
  const fs::path game = whole(gameFolder);
  std::string words;
  std::vector<std::string> moved;
  const PlanStep* move = nullptr;
  // Writes the pending move phrase and resets it; run when the folder changes, before any other
  // step and at the end.
  auto endMoves = [&] {
    if (!move) return;
    words += (words.empty() ? "" : ", then ") + std::string("move ") + joinedNames(moved) + " into " +
             displayPath(game / move->to);
    if (!move->replaced.empty()) words += ", replacing " + move->replaced;
    // The ask to make folders appears only when the destination is not in the model, and once
    // across calls, which made remembers.
    if (!inModel(model, move->to)) {
      const std::string folder = foldedPath(move->to);
      bool asked = false;
      for (const std::string& earlier : made) asked = asked || earlier == folder;
      if (!asked) {
        words += ", making the folders that are missing";
        made.push_back(folder);
      }
    }
    moved.clear();
    move = nullptr;
  };
  for (const PlanStep& step : steps) {
    const fs::path path = game / model.relative(step.entry);
    if (step.kind == StepKind::Move) {
      if (move && foldedPath(move->to) != foldedPath(step.to)) endMoves();
      // move points into steps, which stays unchanged; the phrase names the longest replaced text
      // among its moves.
      if (!move || step.replaced.size() > move->replaced.size()) move = &step;
      moved.push_back(displayPath(path));
      continue;
    }
    endMoves();
    if (step.kind == StepKind::Rename) {
      words +=
          (words.empty() ? "" : ", then ") + std::string("rename ") + displayPath(path) + " to " + fileNameOf(step.to);
      if (!step.replaced.empty()) words += ", replacing " + step.replaced;
    } else {
      words += (words.empty() ? "" : ", then ") + std::string("delete the now empty folder ") + displayPath(path);
    }
  }
  endMoves();
  return words;
}

std::string wholePath(const fs::path& path) { return displayPath(whole(path)); }

}  // namespace qwtool
