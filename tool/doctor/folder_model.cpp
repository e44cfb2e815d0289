// One bounded reading of a folder tree, links followed at most once.
#include "doctor/folder_model.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "cli/paths.h"
#include "doctor/folder_entries.h"
#include "doctor/windows_names.h"

namespace qwtool {
namespace {

namespace fs = std::filesystem;

// The kind the listing gives where it can, so that most entries cost no call of their own; links are followed.
EntryKind kindOf(const fs::directory_entry& entry) {
  std::error_code error;
  if (entry.is_regular_file(error)) return EntryKind::File;
  if (!error && entry.is_directory(error)) return EntryKind::Folder;
  if (!error && entry.exists(error)) return EntryKind::Special;
  // A failure at any step, or a link whose target is gone, gives Unknown.
  return EntryKind::Unknown;
}

struct ModelReader {
  explicit ModelReader(std::vector<ModelEntry>& read) : entries(read) {}

  std::vector<ModelEntry>& entries;
  // One budget for the whole reading, shared by every folder listed, links followed included.
  std::size_t budget = kMaxEntriesSearched;
  std::vector<std::pair<std::size_t, int>> links;  // links to folders met, with the depth left below them
  std::vector<fs::path> followed;                  // the folders read: the root, then each link followed

  void readFolder(std::size_t index, int depth) {
    std::vector<fs::directory_entry> found;
    std::error_code error;
    fs::directory_iterator it(entries[index].path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
      // Returns before marking the folder listed or spending any budget. With 5 left, a folder of
      // 8 stops at its sixth entry and stays unlisted; one of exactly 5 is listed and leaves 0,
      // after which only empty folders can still be listed.
      if (found.size() == budget) return;  // not listed: its entries are not known
      found.push_back(*it);
    }
    // A listing that fails partway also leaves the folder unlisted.
    if (error) return;
    // Sorting fixes the children's name order and the order folders below are read, so the budget
    // goes the same way each run.
    std::sort(found.begin(), found.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    budget -= found.size();
    entries[index].listed = true;
    for (const fs::directory_entry& item : found) {
      ModelEntry entry;
      entry.name = fileNameOf(item.path());
      entry.path = item.path();
      entry.kind = kindOf(item);
      entry.parent = index;
      // A folder that is not one without following links is a link or a junction (which Microsoft's library
      // gives a type of its own).
      std::error_code linkError;
      const fs::file_type own = item.symlink_status(linkError).type();
      // A junction is told from a real folder only by its own type not being directory.
      entry.link = !linkError && (own == fs::file_type::symlink ||
                                  (entry.kind == EntryKind::Folder && own != fs::file_type::directory));
      entries[index].children.push_back(entries.size());
      entries.push_back(std::move(entry));
    }
    // A copy, since reading below pushes onto entries and may move the vector that holds this
    // folder's children.
    const std::vector<std::size_t> children = entries[index].children;
    for (std::size_t child : children) {
      // At depth 0 a folder's entries are listed but folders among them are not read.
      if (entries[child].kind != EntryKind::Folder || depth <= 0) continue;
      if (entries[child].link) {
        // Links are queued with the depth left, not read now, so folders reached without links
        // claim the budget first.
        links.emplace_back(child, depth - 1);
      } else {
        readFolder(child, depth - 1);
      }
    }
  }

  // Whether the link leads into a folder already read, or into one below it: following it would read entries twice.
  bool leadsIntoRead(const fs::path& link) const {
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    // A link that cannot be resolved is treated as read, so it is never followed.
    if (error) return true;
    for (fs::path at = target;; at = at.parent_path()) {
      for (const fs::path& folder : followed) {
        if (sameEntry(at, folder)) return true;
      }
      // The walk climbs from the target to the file system's root, checking each ancestor against
      // every folder read.
      if (!at.has_relative_path()) return false;
    }
  }

  void followLinks() {
    // An index, not a range loop: readFolder may queue further links meanwhile, and those are
    // followed in turn.
    for (std::size_t next = 0; next < links.size(); ++next) {
      const auto [index, depth] = links[next];
      if (leadsIntoRead(entries[index].path)) continue;
      // Added before reading, so a link inside that leads back to this folder is refused.
      followed.push_back(entries[index].path);
      readFolder(index, depth);
    }
  }
};

}  // namespace

std::uint64_t bytesDigest(std::string_view bytes) {
  // The FNV-1a 64-bit offset basis and prime; empty bytes give the offset basis itself.
  std::uint64_t digest = 0xcbf29ce484222325u;
  for (char c : bytes) {
    digest ^= static_cast<unsigned char>(c);
    digest *= 0x100000001b3u;
  }
  return digest;
}

bool sameEntry(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // equivalent reports false when it fails, and the error is checked besides.
  return fs::equivalent(a, b, error) && !error;
}

FolderModel FolderModel::read(const fs::path& folder, int depth) {
  FolderModel model;
  ModelEntry root;
  root.path = folder;
  root.kind = EntryKind::Folder;
  model.entries_.push_back(std::move(root));
  ModelReader reader(model.entries_);
  // The root counts as read, so a link back into it or anywhere below it is never followed.
  reader.followed.push_back(folder);
  reader.readFolder(0, depth);
  // Queued links are followed only after the whole tree under the root has been read to the depth
  // given.
  reader.followLinks();
  return model;
}

std::optional<std::size_t> FolderModel::child(std::size_t folder, std::string_view name) const {
  const std::string folded = foldedName(name);
  for (std::size_t index : entries_[folder].children) {
    // Children are in name order, so the first match is the first by name.
    if (foldedName(entries_[index].name) == folded) return index;
  }
  return std::nullopt;
}

std::optional<std::size_t> FolderModel::find(const std::vector<std::string_view>& names) const {
  std::size_t at = root();
  for (std::string_view name : names) {
    const auto next = child(at, name);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

std::vector<std::size_t> FolderModel::filesNamed(std::string_view name) const {
  const std::string folded = foldedName(name);
  std::vector<std::size_t> files;
  // Starts at 1 to leave out the root.
  for (std::size_t index = 1; index < entries_.size(); ++index) {
    if (entries_[index].kind == EntryKind::File && foldedName(entries_[index].name) == folded) files.push_back(index);
  }
  std::sort(files.begin(), files.end(),
            [&](std::size_t a, std::size_t b) { return entries_[a].path < entries_[b].path; });
  return files;
}

std::size_t FolderModel::resolved(std::size_t entry) const {
  const ModelEntry& link = entries_[entry];
  // Only a folder link left unfollowed is looked up; a followed one is listed and stands for
  // itself.
  if (!link.link || link.listed || link.kind != EntryKind::Folder) return entry;
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    const ModelEntry& folder = entries_[index];
    // Asks the file system for each listed folder in turn, so its cost grows with the model's
    // size.
    if (folder.kind == EntryKind::Folder && folder.listed && !folder.link && sameEntry(folder.path, link.path)) {
      return index;
    }
  }
  return entry;
}

fs::path FolderModel::relative(std::size_t entry) const {
  std::vector<std::size_t> chain;
  // The root's own entry gives an empty path; any other climbs its parents until it reaches the
  // root.
  for (std::size_t at = entry; at != root(); at = entries_[at].parent) chain.push_back(at);
  fs::path relative;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    relative /= pathFromUtf8(entries_[*it].name);
  }
  return relative;
}

}  // namespace qwtool
