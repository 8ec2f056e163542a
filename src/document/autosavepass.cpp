/*
 * Writes numbered copies of modified projects and prunes old ones. A pass indexes the folder at
 * the first modified document, grouping the copies by project file name and ordering them by
 * number: the next number comes from the end of a group, pruning starts at its front. The age
 * purge then reads the folder afresh. Both removals go by copyOf, so files not named like a copy
 * stay, and both pass over copies in use.
 */
#include "document/autosavepass.h"

#include "files.h"
#include "ground/projectserializer.h"

#include <glog/logging.h>

#include <charconv>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

const std::string kCopyExtension = ".ovx";

struct Copy {
  std::string key;  // the project file name the copy belongs to
  std::uint32_t number = 0;
};

// "<key stem>.autosave<N>.ovx", the first part greedy, N within 32 bits.
std::optional<Copy> copyOf(const std::string& fileName) {
  if (!fileName.ends_with(kCopyExtension)) return std::nullopt;
  const std::string body = fileName.substr(0, fileName.size() - kCopyExtension.size());
  // Walks back over the digits: in "Plan.autosave12" it stops at index 13, the marker is found at
  // 4, and the result is key "Plan.ovx" with number 12.
  std::size_t digits = body.size();
  while (digits > 0 && body[digits - 1] >= '0' && body[digits - 1] <= '9') --digits;
  if (digits == body.size()) return std::nullopt;
  static const std::string marker = ".autosave";
  if (digits < marker.size() || body.compare(digits - marker.size(), marker.size(), marker) != 0) return std::nullopt;
  Copy copy;
  const auto [end, error] = std::from_chars(body.data() + digits, body.data() + body.size(), copy.number);
  // A number such as 4294967296 overflows 32 bits and fails here, so that file does not count as a
  // copy.
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  copy.key = body.substr(0, digits - marker.size()) + kCopyExtension;
  return copy;
}

using CopyIndex = std::unordered_map<std::string, std::map<std::uint32_t, fs::path>>;

CopyIndex indexCopies(const fs::path& folder) {
  CopyIndex index;
  std::error_code error;
  // A folder that cannot be opened gives an empty index, not an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (const std::optional<Copy> copy = copyOf(entry.path().filename().string())) {
      index[copy->key][copy->number] = entry.path();
    }
  }
  return index;
}

std::string quoted(const fs::path& path) {
  std::ostringstream text;
  // With '&' as the escape character, backslashes in a path are logged as they are; an '&' in it
  // is doubled.
  text << std::quoted(path.string(), '"', '&');
  return text.str();
}

// The project's file name as its copies are named: ".ovx" at the end.
std::string nameOf(const OpenProject& document) {
  // Projects never saved all share this name, and so one series of numbers.
  if (document.file.empty()) return "unnamed1" + kCopyExtension;
  std::string name = document.file.filename().string();
  // The extension is added, not swapped: "Plan.xer" becomes "Plan.xer.ovx", which keeps its copies
  // apart from those of "Plan.ovx".
  if (document.file.extension() != kCopyExtension) name += kCopyExtension;
  return name;
}

// A copy somebody works on: an open document's file, or one with a lock.
bool inUse(const fs::path& copy, const std::vector<OpenProject>& documents) {
  std::error_code error;
  for (const OpenProject& document : documents) {
    // Compares the files themselves, so a different spelling of the same path still matches; a
    // failed comparison counts as no match.
    if (!document.file.empty() && fs::equivalent(document.file, copy, error)) return true;
  }
  return platform::nameIsTaken(copy.string() + ".lock");
}

void removeCopy(const fs::path& copy) {
  std::error_code error;
  if (fs::remove(copy, error)) {
    LOG(INFO) << "- Removed " << quoted(copy);
  } else {
    LOG(ERROR) << "- Could not remove " << quoted(copy);
  }
}

// One process-wide guard: a tick from a nested event loop finds it taken.
int passesRunning = 0;

// Releases the guard on every way out of run, early returns and exceptions included.
struct Guard {
  Guard() { ++passesRunning; }
  ~Guard() { --passesRunning; }
};

}  // namespace

AutoSavePass::AutoSavePass(AutoSaveSettings settings, AutoSaveProgress& progress)
    : settings_(std::move(settings)), progress_(progress) {}

void AutoSavePass::run(const std::vector<OpenProject>& documents) {
  if (passesRunning > 0) return;
  const Guard guard;
  if (!settings_.enabled) {
    LOG(INFO) << "Auto-save disabled. Aborting attempt.";
    return;
  }
  LOG(INFO) << "Starting auto-save";
  const fs::path& folder = settings_.folder;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    LOG(INFO) << "autosave directory does not exist. Creating.";
    fs::create_directories(folder, error);
    // Whether the folder is there decides, not the error from creating it.
    if (!fs::is_directory(folder, error)) {
      LOG(ERROR) << "Could not create autosave directory.";
      return;
    }
  }
  // Only a modified project needs the copies' numbers.
  std::optional<CopyIndex> index;
  for (const OpenProject& document : documents) {
    if (document.project == nullptr) continue;
    const std::string name = nameOf(document);
    LOG(INFO) << "Auto-saving '" << name << "'";
    if (!document.modified) {
      LOG(INFO) << "Project '" << name << "' has not been modified so skipping autosave";
      continue;
    }
    progress_.show("Auto-saving", 100);
    progress_.setValue(0);
    progress_.setValue(5);
    if (!index) index = indexCopies(folder);
    // Creates an empty group for a name without copies. Two open documents with the same file name
    // share the group, so the second sees the number the first has just used.
    std::map<std::uint32_t, fs::path>& copies = (*index)[name];
    // One above the highest, leaving gaps unfilled: copies 3 and 7 give 8. After 4294967295 the
    // sum wraps to 0, which the check before saving turns into a failed copy.
    const std::uint32_t number = copies.empty() ? 1 : copies.rbegin()->first + 1;
    const fs::path stem = fs::path(name).stem();
    const std::string copyName = stem.string() + ".autosave" + std::to_string(number) + kCopyExtension;
    const fs::path copyPath = folder / copyName;
    progress_.setValue(25);
    const bool written = number != 0 && serializeProjectToPath(*document.project, copyPath, settings_.compress);
    if (written) {
      LOG(INFO) << "Project '" << name << "' successfully auto-saved as '" << copyName << "'";
      copies[number] = copyPath;
    } else {
      LOG(ERROR) << "Could not create auto-save: " << quoted(copyPath);
    }
    LOG(INFO) << "Deleting stale auto-save projects to limit autosave count to "
              << static_cast<unsigned long long>(settings_.maximumCopies()) << " copies";
    progress_.setValue(95);
    // A failed copy prunes nothing: the newest good copy must stay.
    const auto limit = [this] {
      // Asked for at each step of the loop below. A negative maximum turns into a huge unsigned
      // value that the count never exceeds, so nothing is removed.
      const long long maximum = settings_.maximumCopies();
      return static_cast<unsigned long long>(maximum == 0 ? 1 : maximum);
    };
    if (written) {
      // A copy somebody works on is neither removed nor counted.
      std::size_t counted = 0;
      for (const auto& [copyNumber, copy] : copies) counted += inUse(copy, documents) ? 0 : 1;
      // Oldest first: with copies 1 to 7, a limit of 5 and copy 1 in use, six are counted, copy 1
      // is passed over and copy 2 is removed.
      for (auto oldest = copies.begin(); oldest != copies.end() && counted > limit();) {
        if (inUse(oldest->second, documents)) {
          ++oldest;
          continue;
        }
        removeCopy(oldest->second);
        // The entry goes even if its file could not be removed; otherwise the loop would try the
        // same file again without end.
        oldest = copies.erase(oldest);
        --counted;
      }
    }
    progress_.setValue(100);
    progress_.hide();
  }
  // Runs even when no project was modified, so old copies go regardless of new ones.
  purgeOldAutoSaves(documents);
  LOG(INFO) << "Auto-save complete";
}

void AutoSavePass::purgeOldAutoSaves(const std::vector<OpenProject>& documents) {
  LOG(INFO) << "Deleting stale auto-save projects older than "
            << static_cast<unsigned long long>(settings_.maximumDayAge) << " days";
  // 90 days make 2160 hours, counted back on the clock that file times use.
  const fs::file_time_type cutoff = fs::file_time_type::clock::now() - std::chrono::hours(24) * settings_.maximumDayAge;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(settings_.folder, error)) {
    if (!copyOf(entry.path().filename().string())) continue;
    const fs::file_time_type modified = fs::last_write_time(entry.path(), error);
    // A copy whose time cannot be read is kept, as is one exactly at the cutoff.
    if (error || modified >= cutoff || inUse(entry.path(), documents)) continue;
    removeCopy(entry.path());
  }
}

}  // namespace orvanto
