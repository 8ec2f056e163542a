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
  storeNetworkLine(activity, line);
  modified_ = true;
}

void Layout::storeNetworkLine(const Uuid& activity, std::int32_t line) {
  const auto [entry, added] = networkLines_.try_emplace(activity, line);
  const std::int32_t previous = entry->second;
  entry->second = line;
  if (line >= maxNetworkLine_) {
    maxNetworkLine_ = line;
  } else if (!added && previous == maxNetworkLine_) {
    // The highest line was lowered: another may now be the highest.
    recountMaxNetworkLine();
  }
}

void Layout::recountMaxNetworkLine() {
  maxNetworkLine_ = 0;
  for (const auto& entry : networkLines_) maxNetworkLine_ = std::max(maxNetworkLine_, entry.second);
}

void Layout::setNetworkLines(std::span<const std::pair<Uuid, std::int32_t>> lines) {
  // Room once for a large paste's lines: growing step by step rehashes every
  // line held so far, each a cache miss on a large schedule.
  networkLines_.reserve(networkLines_.size() + lines.size());
  for (const auto& [activity, line] : lines) setNetworkLine(activity, line);
}

void Layout::setNetworkLines(const std::map<Uuid, std::int32_t>& lines) {
  const std::vector<std::pair<Uuid, std::int32_t>> listed(lines.begin(), lines.end());
  setNetworkLines(listed);
}

// Placing a newly seen activity on a line of its own is layout bookkeeping, not
// a user's edit: the modified flag stays.
std::int32_t Layout::getNetworkLine(const Uuid& activity) {
  const auto found = networkLines_.find(activity);
  if (found != networkLines_.end()) return found->second;
  const std::int32_t line = maxNetworkLine_ + 1;
  networkLines_.emplace(activity, line);
  maxNetworkLine_ = line;
  return line;
}

std::map<Uuid, std::int32_t> Layout::getNetworkLines(const std::vector<const Activity*>& activities) {
  std::map<Uuid, std::int32_t> lines;
  for (const Activity* activity : activities) {
    if (activity == nullptr) {
      LOG(ERROR) << "Network line asked of a null activity";
      continue;
    }
    lines[activity->getUuid()] = getNetworkLine(activity->getUuid());
  }
  return lines;
}

std::int32_t Layout::getMaxNetworkLine() const { return maxNetworkLine_; }

void Layout::insertNetworkLines(std::int32_t position, std::int32_t count, bool grow) {
  if (grow) {
    for (auto& entry : networkLines_) {
      if (entry.second > position) entry.second += count;
    }
    recountMaxNetworkLine();
    return;
  }
  std::int32_t lowest = 0;
  for (auto& entry : networkLines_) {
    if (entry.second < position) entry.second -= count;
    lowest = std::min(lowest, entry.second);
  }
  if (lowest < 0) {
    // Lines above the top would not be drawn: the whole diagram moves down so the
    // topmost line is 1.
    const std::int32_t shift = 1 - lowest;
    for (auto& entry : networkLines_) entry.second += shift;
  }
  recountMaxNetworkLine();
}

bool Layout::removeNetworkLines(const std::vector<Uuid>& activities) {
  bool highestRemoved = false;
  for (const Uuid& activity : activities) {
    const auto found = networkLines_.find(activity);
    if (found == networkLines_.end()) continue;
    // While no line is above 0 the maximum stays 0, whatever is removed.
    highestRemoved = highestRemoved || (found->second == maxNetworkLine_ && maxNetworkLine_ > 0);
    networkLines_.erase(found);
  }
  // Removal is rare enough that finding the next highest by a scan is fine.
  if (highestRemoved) recountMaxNetworkLine();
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
