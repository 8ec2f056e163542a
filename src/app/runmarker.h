#pragma once
// Tells a run that ended abnormally from one that closed: while the program
// runs, a file "running.<pid>" lies in the user data directory, and a normal
// exit removes it. A marker left by a process that no longer exists means that
// run crashed or was killed.
//
//   reportAbandonedRunMarkers(paths.userDataDirectory);   // WARNING per crashed run
//   RunMarker marker(paths.userDataDirectory);            // removed when `marker` goes
//
// A process id can be reused after a reboot; a marker whose id now belongs to
// a living process is kept and reported later, which errs on the quiet side.

#include <filesystem>

namespace orvanto {

// For every "running.<pid>" in `folder` whose process is gone: logs WARNING
// "Previous run ended abnormally" with the marker's name and removes it.
// Markers of living processes (another instance, this one) stay. Answers how
// many it removed.
int reportAbandonedRunMarkers(const std::filesystem::path& folder);

class RunMarker {
 public:
  // Writes "running.<this process's id>" into `folder` (logged at ERROR when it
  // cannot).
  explicit RunMarker(std::filesystem::path folder);
  ~RunMarker();
  RunMarker(const RunMarker&) = delete;
  RunMarker& operator=(const RunMarker&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace orvanto
