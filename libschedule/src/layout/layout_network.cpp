#include "layout/layout.h"

#include "activity.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace schedule {

namespace {

// Node dates fall back to one shared default record for every id without options.
NodeDateOptions nodeDateOr(const std::map<std::string, NodeDateOptions>& dates, const std::string& id) {
  const auto found = dates.find(id);
  return found == dates.end() ? NodeDateOptions{} : found->second;
}

using NetworkLineMap = std::unordered_map<Uuid, std::int32_t, UuidHash>;

struct BucketedPosition {
  std::size_t position;
  std::size_t bucket;
};

// Positions 0..count-1 of `keyAt`'s uuids with their buckets in `lines`, in
// bucket order, those of one bucket in the order given. Random uuids fall in
// random buckets: taken as given, each of a large list misses the cache on the
// bucket array; taken in bucket order, the array is walked front to back. The
// order is by groups of neighbouring buckets, no more groups than uuids, so that
// finding it is one counting pass.
template <typename KeyAt>
std::vector<BucketedPosition> inBucketOrder(const NetworkLineMap& lines, std::size_t count, KeyAt keyAt) {
  const std::size_t buckets = lines.bucket_count();
  // A group spans a cache line of the bucket array at least.
  unsigned shift = 3;
  while ((buckets >> shift) > count) ++shift;
  std::vector<std::size_t> bucketOf(count);
  std::vector<std::size_t> next((buckets >> shift) + 2, 0);
  for (std::size_t i = 0; i < count; ++i) {
    bucketOf[i] = lines.bucket(keyAt(i));
    ++next[(bucketOf[i] >> shift) + 1];
  }
  std::partial_sum(next.begin(), next.end(), next.begin());
  std::vector<BucketedPosition> order(count);
  for (std::size_t i = 0; i < count; ++i) order[next[bucketOf[i] >> shift]++] = {i, bucketOf[i]};
  return order;
}

// Calls visit(i) for each position of inBucketOrder, a block at a time. The
// first node of every bucket of a block is fetched before any is visited: each
// is a cache miss on a large map, and fetched together they overlap instead of
// coming one after another.
template <typename KeyAt, typename Visit>
void visitInBucketOrder(const NetworkLineMap& lines, std::size_t count, KeyAt keyAt, Visit visit) {
  // Ordering pays where look-ups meet many stored lines, out of the caches; in
  // a map that holds few, a line meets an empty bucket at most, and ordering
  // only costs.
  constexpr std::size_t kCachedLines = 32 * 1024;
  if (lines.size() <= kCachedLines) {
    for (std::size_t at = 0; at < count; ++at) visit(at);
    return;
  }
  constexpr std::size_t kBlock = 32;
  const std::vector<BucketedPosition> order = inBucketOrder(lines, count, keyAt);
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t end = std::min(count, start + kBlock);
    for (std::size_t k = start; k < end; ++k) {
      const auto front = lines.begin(order[k].bucket);
      if (front != lines.end(order[k].bucket)) __builtin_prefetch(&*front);
    }
    for (std::size_t k = start; k < end; ++k) visit(order[k].position);
  }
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
  visitInBucketOrder(
      networkLines_, lines.size(), [&](std::size_t i) -> const Uuid& { return lines[i].first; },
      [&](std::size_t at) { setNetworkLine(lines[at].first, lines[at].second); });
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
  visitInBucketOrder(
      networkLines_, activities.size(), [&](std::size_t i) -> const Uuid& { return activities[i]; },
      [&](std::size_t at) {
        const auto found = networkLines_.find(activities[at]);
        if (found == networkLines_.end()) return;
        // While no line is above 0 the maximum stays 0, whatever is removed.
        highestRemoved = highestRemoved || (found->second == maxNetworkLine_ && maxNetworkLine_ > 0);
        networkLines_.erase(found);
      });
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
