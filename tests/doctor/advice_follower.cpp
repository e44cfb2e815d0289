// Following doctor's words literally on disk.
#include "advice_follower.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include "cli/paths.h"
#include "doctor/windows_names.h"
#include "doctor_layout.h"

namespace qwtest {
namespace {

namespace fs = std::filesystem;

// Always returns at least one part: an empty text gives one empty string, and a text ending in the
// separator gives a trailing empty part. For the last part, next is npos, and substr then takes
// the rest of the text.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next - at));
    if (next == std::string::npos) return parts;
    at = next + separator.size();
  }
}

// The entry of the folder with that name as Windows would find it, whatever its case.
std::optional<fs::path> entryLike(const fs::path& folder, const fs::path& name) {
  // A failed or unreadable listing ends the loop and counts as no entry.
  std::error_code error;
  const std::string folded = qwtool::foldedName(pathText(name));
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (qwtool::foldedName(pathText(it->path().filename())) == folded) return it->path();
  }
  return std::nullopt;
}

// Where the advice starts in a line: after "...: " at "move " or "rename ".
std::optional<std::string> adviceOf(const std::string& line) {
  // at + 2 skips the ": ", so the advice begins with the verb. The first verb found wins, even
  // when both appear in the line.
  for (const char* verb : {": move ", ": rename "}) {
    const std::size_t at = line.find(verb);
    if (at != std::string::npos) return line.substr(at + 2);
  }
  return std::nullopt;
}

// written holds the case-folded destination of every step, so two steps that write the same name
// in different cases are caught.
struct Follower {
  FollowedAdvice result;
  std::set<std::string> written;

  void fault(const std::string& what) { result.faults.push_back(what); }

  // Puts from at to, as a move or a rename does; to may stand for an existing name only when replacing says so.
  void put(const fs::path& from, const fs::path& to, bool replacing, const std::string& clause) {
    // A second write to the same name is recorded as a fault, but the step still goes on.
    if (!written.insert(qwtool::foldedName(pathText(to))).second) fault("two steps write " + pathText(to));
    if (!fs::is_regular_file(from)) {
      fault("no file to move: " + clause);
      return;
    }
    // Only an existing regular file may be replaced. Its bytes are kept in replaced so the
    // before-and-after comparison can discount them.
    if (const auto existing = entryLike(to.parent_path(), to.filename())) {
      if (!replacing || !fs::is_regular_file(*existing)) {
        fault("the step would write over " + pathText(*existing) + ": " + clause);
        return;
      }
      result.replaced.push_back(readAll(*existing));
      fs::remove(*existing);
    } else if (replacing) {
      fault("nothing to replace: " + clause);
    }
    fs::rename(from, to);
    result.followed = true;
  }

  // Expected clause forms are "move A, B into D[, replacing X][, making the folders that are
  // missing]", "rename P to N[, replacing X]" and "delete the now empty folder F". Any other
  // clause is ignored without a fault.
  void clause(const std::string& text) {
    if (text.starts_with("move ")) {
      const std::size_t into = text.find(" into ");
      if (into == std::string::npos) return fault("no destination: " + text);
      // rest[0] is the destination folder, and the later parts are options. split always returns
      // at least one part, so rest[0] exists.
      const std::vector<std::string> rest = split(text.substr(into + 6), ", ");
      const fs::path destination = qwtool::pathFromUtf8(rest[0]);
      const bool replacing =
          std::any_of(rest.begin(), rest.end(), [](const std::string& s) { return s.starts_with("replacing "); });
      if (std::find(rest.begin(), rest.end(), "making the folders that are missing") != rest.end()) {
        fs::create_directories(destination);
      }
      if (!fs::is_directory(destination)) return fault("no such folder: " + text);
      // The sources lie between "move " (5 bytes) and " into ". Each one keeps its own file name
      // inside the destination.
      const std::vector<std::string> sources = split(text.substr(5, into - 5), ", ");
      for (const std::string& source : sources) {
        const fs::path from = qwtool::pathFromUtf8(source);
        // Only the DLL, which the words name first, is the file replaced.
        put(from, destination / from.filename(), replacing && source == sources[0], text);
      }
    } else if (text.starts_with("rename ")) {
      const std::size_t to = text.find(" to ");
      if (to == std::string::npos) return fault("no new name: " + text);
      // "rename " is 7 bytes, and the new name is taken relative to the source's own folder.
      const fs::path from = qwtool::pathFromUtf8(text.substr(7, to - 7));
      const std::vector<std::string> rest = split(text.substr(to + 4), ", ");
      const bool replacing = rest.size() > 1 && rest[1].starts_with("replacing ");
      put(from, from.parent_path() / qwtool::pathFromUtf8(rest[0]), replacing, text);
    } else if (text.starts_with("delete the now empty folder ")) {
      // 28 is the length of "delete the now empty folder ".
      const fs::path folder = qwtool::pathFromUtf8(text.substr(28));
      // Any regular file below the folder, at any depth, blocks the delete. Empty subfolders go
      // with it.
      if (!digestsBelow(folder).empty()) return fault("the folder to delete holds files: " + text);
      fs::remove_all(folder);
      result.followed = true;
    }
  }
};

}  // namespace

FileDigests digestsBelow(const fs::path& folder) {
  FileDigests files;
  std::error_code error;
  // If canonical fails, root stays empty, and a failed step of the iterator ends the walk with
  // whatever was read so far.
  const fs::path root = fs::canonical(folder, error);
  // Links to folders outside it are followed, as the game follows them; a link into the folder, or to one above
  // it, would count its files twice.
  auto within = [](const fs::path& path, const fs::path& above) {
    // Equal paths give ".", which counts as within. So a link to the root itself is also not
    // descended.
    const fs::path relative = path.lexically_relative(above);
    return !relative.empty() && *relative.begin() != "..";
  };
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_symlink() && it->is_directory()) {
      const fs::path target = fs::canonical(it->path(), error);
      if (error || within(target, root) || within(root, target)) it.disable_recursion_pending();
    }
    // Keyed by the path relative to folder, with the whole file content as the value.
    if (it->is_regular_file()) files[pathText(it->path().lexically_relative(folder))] = readAll(it->path());
  }
  return files;
}

std::vector<std::string> adviceLines(const std::vector<std::string>& lines) {
  std::vector<std::string> advice;
  for (const std::string& line : lines) {
    if (adviceOf(line)) advice.push_back(line);
  }
  return advice;
}

// Each advice line may chain several clauses with ", then ". They run in order against the same
// Follower, so a name written by an earlier line still counts against a later one.
FollowedAdvice followAdvice(const std::vector<std::string>& lines) {
  Follower follower;
  for (const std::string& line : adviceLines(lines)) {
    for (const std::string& clause : split(*adviceOf(line), ", then ")) follower.clause(clause);
  }
  return follower.result;
}

// Runs at most six rounds. It stops early when doctor succeeds, gives no advice, gives advice it
// already gave (an unchanged plan would loop), or when a round's advice moved nothing.
Rounds followUntilDone(const std::function<ToolResult()>& doctor, const fs::path& folder) {
  Rounds rounds;
  std::set<std::vector<std::string>> given;
  for (int round = 0; round < 6; ++round) {
    rounds.results.push_back(doctor());
    const ToolResult& result = rounds.results.back();
    const std::vector<std::string> advice = adviceLines(linesOf(result.out));
    if (result.status == 0 || advice.empty() || !given.insert(advice).second) return rounds;
    // Every file before is there after, each where the words put it, but those the words said were replaced.
    const FileDigests before = digestsBelow(folder);
    const FollowedAdvice followed = followAdvice(linesOf(result.out));
    rounds.faults.insert(rounds.faults.end(), followed.faults.begin(), followed.faults.end());
    // Compares file contents as multisets and ignores paths, so a moved file counts as kept. Each
    // replaced content removes one copy only.
    std::multiset<std::string> kept;
    for (const auto& [path, bytes] : before) kept.insert(bytes);
    for (const std::string& bytes : followed.replaced) {
      const auto found = kept.find(bytes);
      if (found != kept.end()) kept.erase(found);
    }
    std::multiset<std::string> after;
    for (const auto& [path, bytes] : digestsBelow(folder)) after.insert(bytes);
    if (after != kept) rounds.faults.push_back("files lost or made by the advice: " + result.out);
    if (!followed.followed) return rounds;
  }
  // Reached only when all six rounds ran, each with new advice that was followed.
  rounds.faults.push_back("doctor never ends: " + rounds.results.back().out);
  return rounds;
}

// True when the output contains any of the three phrases that ask the user to choose between
// files.
bool asksToCompare(const std::string& out) {
  return out.find("compare them, and keep the one you want") != std::string::npos ||
         out.find(", and keep the ones you want") != std::string::npos ||
         out.find("compare the two, and keep") != std::string::npos;
}

}  // namespace qwtest
