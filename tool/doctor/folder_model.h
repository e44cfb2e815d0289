// The game's folder read once, within bounds, into a model that doctor judges and plans on: each entry with its
// name as on disk and its kind; names looked up as Windows looks them up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qwtool {

enum class EntryKind {
  File,
  Folder,
  Special,  // a FIFO, a device or a socket
  Unknown,  // a name whose kind could not be asked, or a link leading nowhere
};

struct ModelEntry {
  std::string name;            // as on disk, UTF-8
  std::filesystem::path path;  // as read, below the folder given
  EntryKind kind = EntryKind::Unknown;
  std::size_t parent = 0;             // the root is its own parent
  std::vector<std::size_t> children;  // in name order
  bool listed = false;                // a folder whose entries were all read: only such a folder can be empty
  bool link = false;                  // a link or junction, followed or not
};

// Whether the two paths are one file or folder, asked of the file system; a failure to ask counts as no.
bool sameEntry(const std::filesystem::path& a, const std::filesystem::path& b);

// The digest by which copies of a file read once are told apart without reading both again: FNV-1a, 64 bits, of
// the bytes. Two copies are one when their sizes and digests agree.
std::uint64_t bytesDigest(std::string_view bytes);

// At most this many entries are read below the folder.
inline constexpr std::size_t kMaxEntriesSearched = 20000;

class FolderModel {
 public:
  // Reads folder and what lies below it, at most depth folders down. Folders are read in name order; one whose
  // entries would take the reading past kMaxEntriesSearched is not listed (not known, never empty), nor anything
  // below it. A link to a folder is followed at most once, and never into the folder read or one already read:
  // whether two paths are one folder is asked of the file system.
  static FolderModel read(const std::filesystem::path& folder, int depth);

  const ModelEntry& at(std::size_t index) const { return entries_[index]; }
  std::size_t size() const { return entries_.size(); }
  static constexpr std::size_t root() { return 0; }

  // The entry of the folder with that name, whatever its case; the first in name order when several match.
  std::optional<std::size_t> child(std::size_t folder, std::string_view name) const;
  // The entry at the relative path ("nativePC/plugins"), each name matched whatever its case.
  std::optional<std::size_t> find(const std::vector<std::string_view>& names) const;
  // The files with that name anywhere in the model, in path order.
  std::vector<std::size_t> filesNamed(std::string_view name) const;
  // The folder a link leads to when it was not followed because the folder was read under another path: that
  // folder's entry, found by asking the file system. Any other entry is itself.
  std::size_t resolved(std::size_t entry) const;
  // How findings name an entry: relative to the folder read, names as on disk.
  std::filesystem::path relative(std::size_t entry) const;

 private:
  std::vector<ModelEntry> entries_;
};

}  // namespace qwtool
