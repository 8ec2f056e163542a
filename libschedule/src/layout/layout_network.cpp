#include "layout/layout.h"

#include "activity.h"

#include <glog/logging.h>

#include <algorithm>

namespace schedule {

namespace {

// Node dates fall back to one shared default record for every id without options.
NodeDateOptions nodeDateOr(const std::map<std::string, NodeDateOptions>& dates, const std::string& id) {
  const auto found = dates.find(id);
  return found == dates.end() ? NodeDateOptions{} : found->second;
}

}  // namespace

void Layout::setNetworkLine(const Uuid& activity, std::int32_t line) {
  if (line < 0) return;
  networkLines_[activity] = line;
  modified_ = true;
}

void Layout::setNetworkLines(const std::map<Uuid, std::int32_t>& lines) {
  for (const auto& [activity, line] : lines) setNetworkLine(activity, line);
}

// Placing a newly seen activity on a line of its own is layout bookkeeping, not
// a user's edit: the modified flag stays.
std::int32_t Layout::getNetworkLine(const Uuid& activity) {
  const auto found = networkLines_.find(activity);
  if (found != networkLines_.end()) return found->second;
  const std::int32_t line = getMaxNetworkLine() + 1;
  networkLines_.emplace(activity, line);
  return line;
}

std::map<Uuid, std::int32_t> Layout::getNetworkLines(const std::vector<const Activity*>& activities) {
  std::map<Uuid, std::int32_t> lines;
  // The same result as getNetworkLine for each activity in turn, without
  // scanning every stored line once per new activity.
  std::int32_t highest = getMaxNetworkLine();
  for (const Activity* activity : activities) {
    if (activity == nullptr) {
      LOG(ERROR) << "Network line asked of a null activity";
      continue;
    }
    const auto [entry, added] = networkLines_.try_emplace(activity->getUuid(), highest + 1);
    if (added) ++highest;
    lines[activity->getUuid()] = entry->second;
  }
  return lines;
}

std::int32_t Layout::getMaxNetworkLine() const {
  std::int32_t highest = 0;
  for (const auto& entry : networkLines_) highest = std::max(highest, entry.second);
  return highest;
}

void Layout::insertNetworkLines(std::int32_t position, std::int32_t count, bool grow) {
  if (grow) {
    for (auto& entry : networkLines_) {
      if (entry.second > position) entry.second += count;
    }
    return;
  }
  std::int32_t lowest = 0;
  for (auto& entry : networkLines_) {
    if (entry.second < position) entry.second -= count;
    lowest = std::min(lowest, entry.second);
  }
  if (lowest >= 0) return;
  // Lines above the top would not be drawn: the whole diagram moves down so the
  // topmost line is 1.
  const std::int32_t shift = 1 - lowest;
  for (auto& entry : networkLines_) entry.second += shift;
}

bool Layout::removeNetworkLines(const std::vector<Uuid>& activities) {
  for (const Uuid& activity : activities) networkLines_.erase(activity);
  return true;
}

void Layout::setStartNodeDate(const std::string& id, const NodeDateOptions& options) {
  startNodeDates_[id] = options;
  modified_ = true;
}

void Layout::removeStartNodeDate(const std::string& id) {
  startNodeDates_.erase(id);
  modified_ = true;
}

NodeDateOptions Layout::getStartNodeDate(const std::string& id) const { return nodeDateOr(startNodeDates_, id); }

void Layout::setFinishNodeDate(const std::string& id, const NodeDateOptions& options) {
  finishNodeDates_[id] = options;
  modified_ = true;
}

void Layout::removeFinishNodeDate(const std::string& id) {
  finishNodeDates_.erase(id);
  modified_ = true;
}

NodeDateOptions Layout::getFinishNodeDate(const std::string& id) const { return nodeDateOr(finishNodeDates_, id); }

}  // namespace schedule
