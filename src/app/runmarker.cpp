/*
 * Leaves a file named after the running process in a folder for as long as a RunMarker lives, and
 * sweeps up such files once their process is gone. The sweep and the object share only the name,
 * the prefix followed by the decimal process id, so both must change together. A folder that
 * cannot be opened counts as empty and gives 0.
 */
#include "app/runmarker.h"

#include "decimaltext.h"
#include "processes.h"

#include <glog/logging.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace orvanto {

namespace {

constexpr std::string_view kPrefix = "running.";

}  // namespace

int reportAbandonedRunMarkers(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix)) continue;
    const std::string_view digits = std::string_view(name).substr(kPrefix.size());
    const std::optional<platform::ProcessId> pid = base::readInteger<platform::ProcessId>(digits);
    if (!pid || *pid <= 0) continue;
    if (platform::processIsAlive(*pid)) continue;
    LOG(WARNING) << "Previous run ended abnormally (" << name << ")";
    std::error_code removal;
    // The answer is false when the file is already gone, for instance because another instance
    // swept it first, so such a marker is not counted.
    if (fs::remove(entry.path(), removal)) ++removed;
  }
  return removed;
}

RunMarker::RunMarker(fs::path folder)
    : file_(std::move(folder) / (std::string(kPrefix) + std::to_string(platform::currentProcessId()))) {
  std::ofstream out(file_);
  out << platform::currentProcessId() << '\n';
  if (!out) LOG(ERROR) << "Could not write the run marker '" << file_.string() << "'";
}

RunMarker::~RunMarker() {
  std::error_code error;
  fs::remove(file_, error);
}

}  // namespace orvanto
