#pragma once
// One auto-save pass: every modified open project is copied into the
// auto-save folder as "<name>.autosave<N>.ovx", the copies of each name are
// pruned to the newest few, and copies older than the day limit go. Without
// any window: the caller hands in the open documents' facts, the settings and
// where progress goes.
//
//   AutoSavePass pass(settings, progress);
//   pass.run({{"/work/Plan.ovx", true, &project}});   // writes Plan.autosave7.ovx, removes Plan.autosave1.ovx
//
// A copy never replaces a file: a name that exists is refused and nothing of
// that document is pruned. A copy that is an open document's file, or has a
// lock file beside it, is never removed. A pass started while another runs
// (from a nested event loop) does nothing. GUI thread only.

#include "projectmanager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvanto {

struct AutoSaveSettings {
  bool enabled = true;
  std::filesystem::path folder;
  // Read again before every comparison while pruning; below 1 counts as 1,
  // a negative one keeps every copy.
  std::function<long long()> maximumCopies = [] { return 6; };
  long long maximumDayAge = 90;
  bool compress = true;
};

// Where a pass shows how far it is: "Auto-saving", 0 to 100.
class AutoSaveProgress {
 public:
  virtual ~AutoSaveProgress() = default;
  virtual void show(const std::string& text, int range) = 0;
  virtual void setValue(int value) = 0;
  virtual void hide() = 0;
};

struct OpenProject {
  std::filesystem::path file;  // empty for a project never saved
  bool modified = false;
  const schedule::ProjectManager* project = nullptr;  // null while its open is still under way: skipped
};

class AutoSavePass {
 public:
  AutoSavePass(AutoSaveSettings settings, AutoSaveProgress& progress);

  // One pass over `documents`, in their order, then the age purge.
  void run(const std::vector<OpenProject>& documents);
  // Removes the copies older than the day limit (by their modification time,
  // both in UTC).
  void purgeOldAutoSaves(const std::vector<OpenProject>& documents);

 private:
  AutoSaveSettings settings_;
  AutoSaveProgress& progress_;
};

}  // namespace orvanto
