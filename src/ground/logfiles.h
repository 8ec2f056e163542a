#pragma once
// The program's own log files, for the developer menu's Show Log and the
// reports that carry them. The log folder is the one glog writes to: the user
// data folder's logs/, or GOOGLE_LOG_DIR when that is set.
//
//   const auto newest = listNewestLogFiles(1);        // flushes first
//   if (newest.empty()) ...                            // "No log file found"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvanto {

// Flushes the logs, then answers the full paths of the INFO log files in the
// log folder (names like "orvanto.host.user.log.INFO.20261215-010203.42"),
// newest first by modification time, at most `count` of them. Files of equal
// time come in descending name order, so the answer never depends on the order
// the folder lists them in.
std::vector<std::filesystem::path> listNewestLogFiles(std::size_t count);

// The same over `folder`, without flushing.
std::vector<std::filesystem::path> listNewestLogFiles(const std::filesystem::path& folder, std::size_t count);

// The regular files of `folder` whose name `nameMatches` accepts, in the same
// order and cut as above; symbolic links are left out. A folder that is
// missing or cannot be listed gives none.
std::vector<std::filesystem::path> listNewestMatchingFiles(const std::filesystem::path& folder,
                                                           const std::function<bool(const std::string&)>& nameMatches,
                                                           std::size_t count);

}  // namespace orvanto
