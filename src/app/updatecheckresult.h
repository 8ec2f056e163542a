#pragma once
// What one update check found, shared by the check's thread (the writer) and
// the start window (the reader). The writer fills the three texts and sets
// updateAvailable, then finished last with release ordering; a reader that
// sees finished with acquire ordering sees the texts complete. failed is set
// on its own. When the running version is the newest, nothing is set at all.

#include <atomic>
#include <string>

namespace orvanto {

struct UpdateCheckResult {
  std::atomic<bool> finished{false};
  std::atomic<bool> failed{false};
  std::atomic<bool> updateAvailable{false};
  std::string fileName;     // the download's name, shown as the link text
  std::string notesUrl;     // the release notes; empty when the reply has none
  std::string downloadUrl;  // the download
};

}  // namespace orvanto
