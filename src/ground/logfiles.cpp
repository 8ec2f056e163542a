/*
 * Finds the newest files of a folder by modification time. The overload that takes only a count
 * flushes glog and supplies its folder, the next adds the pattern for INFO log names, and
 * listNewestMatchingFiles scans, sorts and cuts.
 */
#include "ground/logfiles.h"

#include <glog/logging.h>

#include <algorithm>
#include <regex>
#include <string>
#include <system_error>
#include <utility>

namespace orvanto {

std::vector<std::filesystem::path> listNewestLogFiles(const std::filesystem::path& folder, std::size_t count) {
  // Needs at least two dots before ".log.INFO." and some text after it, so "orvanto.INFO" does not
  // match.
  static const std::regex infoLogName(R"(^.*\..+\..+\.log\.INFO\..+$)");
  return listNewestMatchingFiles(
      folder, [](const std::string& name) { return std::regex_match(name, infoLogName); }, count);
}

std::vector<std::filesystem::path> listNewestMatchingFiles(const std::filesystem::path& folder,
                                                           const std::function<bool(const std::string&)>& nameMatches,
                                                           std::size_t count) {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  std::error_code error;
  // The error_code forms do not throw: a folder that cannot be opened gives an empty list, and a
  // failure midway ends the scan with the files found so far.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    // glog's "orvanto.INFO" is a symbolic link to the newest log file; the
    // files themselves are what a report carries.
    std::error_code statusError;
    // is_regular_file follows links, so links need the second test.
    if (!entry->is_regular_file(statusError) || entry->is_symlink(statusError)) continue;
    if (!nameMatches(entry->path().filename().string())) continue;
    const auto written = entry->last_write_time(statusError);
    if (statusError) continue;
    found.emplace_back(written, entry->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second.filename() > b.second.filename();
  });
  if (found.size() > count) found.resize(count);
  std::vector<std::filesystem::path> newest;
  newest.reserve(found.size());
  for (auto& [written, path] : found) newest.push_back(std::move(path));
  return newest;
}

std::vector<std::filesystem::path> listNewestLogFiles(std::size_t count) {
  // Flushed before listing, so that buffered lines are in the files and count in their
  // modification times.
  google::FlushLogFiles(google::GLOG_INFO);
  if (FLAGS_log_dir.empty()) return {};
  return listNewestLogFiles(FLAGS_log_dir, count);
}

}  // namespace orvanto
