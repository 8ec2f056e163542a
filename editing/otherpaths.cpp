#include "otherpaths.h"

#include "activity.h"
#include "activitymanager.h"
#include "filters/appliedfilters.h"
#include "filters/idlist.h"
#include "largepages.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace editing {

namespace {

// The IDs of the connected activities, copied into one text as they are read
// in memory order: a large schedule holds the activities far apart in memory,
// and the sort and the criteria would otherwise wait on each of them again.
class ConnectedIds {
 public:
  // Room for `most` IDs of about the size of short ones: growing the lists
  // of a large schedule would copy them several times over.
  explicit ConnectedIds(std::size_t most) {
    ids_.reserve(most);
    base::adviseLargePages(ids_.data(), ids_.capacity() * sizeof(SortedId));
    bounds_.reserve(most + 1);
    bounds_.push_back(0);
    texts_.reserve(most * 8);
  }

  void add(const std::string& id) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      head <<= 8;
      if (i < id.size()) head |= static_cast<unsigned char>(id[i]);
    }
    ids_.push_back({head, ids_.size()});
    texts_ += id;
    bounds_.push_back(texts_.size());
  }

  // Orders the IDs as texts compare, in time linear in their number: a
  // comparison sort grew faster than the schedule. The heads are sorted a
  // byte at a time from the last one (a stable counting sort per byte),
  // skipping the bytes all of them share; only IDs of equal heads are then
  // compared whole. The counts of every byte come from one read of the IDs.
  void sort() {
    constexpr int bytes = 8;
    std::array<std::array<std::size_t, 256>, bytes> counts{};
    for (const SortedId& id : ids_) {
      for (int b = 0; b < bytes; ++b) ++counts[b][(id.head >> (8 * b)) & 0xFF];
    }
    std::vector<SortedId> spare;
    for (int b = 0; b < bytes; ++b) {
      std::array<std::size_t, 256>& starts = counts[b];
      if (std::find(starts.begin(), starts.end(), ids_.size()) != starts.end()) continue;
      if (spare.empty()) {
        spare.resize(ids_.size());
        base::adviseLargePages(spare.data(), spare.size() * sizeof(SortedId));
      }
      std::size_t start = 0;
      for (std::size_t& count : starts) start += std::exchange(count, start);
      const int shift = 8 * b;
      for (const SortedId& id : ids_) spare[starts[(id.head >> shift) & 0xFF]++] = id;
      ids_.swap(spare);
    }
    const auto textBefore = [this](const SortedId& a, const SortedId& b) { return textOf(a) < textOf(b); };
    for (auto run = ids_.begin(); run != ids_.end();) {
      const auto end = std::find_if(run, ids_.end(), [&run](const SortedId& id) { return id.head != run->head; });
      if (end - run > 1) std::sort(run, end, textBefore);
      run = end;
    }
  }

  // In the order sorted.
  schedule::IdList list() const {
    schedule::IdList list;
    list.reserve(ids_.size(), texts_.size());
    // The places of sorted IDs lie anywhere in a table larger than the caches.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (i + ahead < ids_.size()) list.prefetch(textOf(ids_[i + ahead]));
      list.add(textOf(ids_[i]));
    }
    return list;
  }

 private:
  // An ID with its first eight bytes as one number, in the order texts
  // compare them (unsigned, shorter ones padded with zeros), and the number
  // of its text: 16 bytes, which the sort moves several times.
  struct SortedId {
    std::uint64_t head;
    std::size_t index;
  };

  std::string_view textOf(const SortedId& id) const {
    return std::string_view(texts_).substr(bounds_[id.index], bounds_[id.index + 1] - bounds_[id.index]);
  }

  std::vector<SortedId> ids_;
  // Text i spans bounds i to i + 1.
  std::vector<std::size_t> bounds_;
  std::string texts_;
};

}  // namespace

schedule::ActivityFilter otherPathsFilter(const schedule::ActivityManager& schedule,
                                          const std::vector<const schedule::Activity*>& selected) {
  std::string name;
  // About the size of short IDs: a name of every activity would otherwise be
  // copied at each doubling.
  name.reserve(selected.size() * 8 + 4);
  for (const schedule::Activity* activity : selected) {
    if (activity == nullptr) continue;
    name += activity->getId();
    name += ' ';
  }
  name += "Path";
  // In memory order: the IDs are then read front to back, where the order
  // of a walk would wait on memory for each activity of a large schedule.
  const std::vector<const schedule::Activity*> connected = schedule.listConnectedActivitiesInSlotOrder(selected);
  ConnectedIds ids(connected.size());
  constexpr std::size_t ahead = 8;
  for (std::size_t i = 0; i < connected.size(); ++i) {
    if (i + ahead < connected.size()) __builtin_prefetch(&connected[i + ahead]->getId());
    ids.add(connected[i]->getId());
  }
  ids.sort();
  return schedule::ActivityFilter(std::move(name), ids.list());
}

void applyOtherPathsFilter(schedule::ProjectManager& project, schedule::Layout& layout,
                           schedule::ActivityFilter filter) {
  project.addFilter(filter);
  schedule::AppliedFilters applied;
  applied.addFilter(schedule::AppliedFilter(std::move(filter), true, schedule::AppliedFilter::Include));
  applied.setDisplayMode(schedule::AppliedFilters::Show);
  layout.setAppliedFilters(std::move(applied));
}

}  // namespace editing
