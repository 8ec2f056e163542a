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
// in memory order, each hashed as it is read: a large schedule holds the
// activities far apart in memory, and the sort, the filter's table and the
// criteria would otherwise wait on each of them again.
class ConnectedIds {
 public:
  // Room for `most` IDs of about the size of short ones: growing the lists
  // of a large schedule would copy them several times over. The buffers are
  // the last run's, kept: a large schedule's would otherwise be fresh memory
  // at every run, each page of it paid for at its first touch.
  explicit ConnectedIds(std::size_t most) : kept_(keptBuffers()) {
    kept_.ids.clear();
    reserveKept(kept_.ids, most);
    kept_.bounds.clear();
    kept_.bounds.reserve(most + 1);
    kept_.bounds.push_back(0);
    kept_.texts.clear();
    kept_.texts.reserve(most * 8);
  }

  void add(const std::string& id) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      head <<= 8;
      if (i < id.size()) head |= static_cast<unsigned char>(id[i]);
    }
    kept_.ids.push_back({head, static_cast<std::uint32_t>(kept_.ids.size()), schedule::IdList::hashOf(id)});
    kept_.texts += id;
    kept_.bounds.push_back(static_cast<std::uint32_t>(kept_.texts.size()));
  }

  // Orders the IDs as texts compare, in time linear in their number: a
  // comparison sort grew faster than the schedule. The heads are sorted a
  // byte at a time from the last one (a stable counting sort per byte),
  // skipping the bytes all of them share; only IDs of equal heads are then
  // compared whole. The counts of every byte come from one read of the IDs.
  void sort() {
    std::vector<SortedId>& ids = kept_.ids;
    std::vector<SortedId>& spare = kept_.spare;
    constexpr int bytes = 8;
    std::array<std::array<std::size_t, 256>, bytes> counts{};
    for (const SortedId& id : ids) {
      for (int b = 0; b < bytes; ++b) ++counts[b][(id.head >> (8 * b)) & 0xFF];
    }
    for (int b = 0; b < bytes; ++b) {
      std::array<std::size_t, 256>& starts = counts[b];
      if (std::find(starts.begin(), starts.end(), ids.size()) != starts.end()) continue;
      reserveKept(spare, ids.size());
      spare.resize(ids.size());
      std::size_t start = 0;
      for (std::size_t& count : starts) start += std::exchange(count, start);
      const int shift = 8 * b;
      for (const SortedId& id : ids) spare[starts[(id.head >> shift) & 0xFF]++] = id;
      ids.swap(spare);
    }
    const auto textBefore = [this](const SortedId& a, const SortedId& b) { return textOf(a) < textOf(b); };
    for (auto run = ids.begin(); run != ids.end();) {
      const auto end = std::find_if(run, ids.end(), [&run](const SortedId& id) { return id.head != run->head; });
      if (end - run > 1) std::sort(run, end, textBefore);
      run = end;
    }
  }

  // In the order sorted.
  schedule::IdList list() const {
    const std::vector<SortedId>& ids = kept_.ids;
    schedule::IdList list;
    list.reserve(ids.size(), kept_.texts.size());
    list.addEach(
        ids.size(), [this, &ids](std::size_t i) { return textOf(ids[i]); },
        [&ids](std::size_t i) { return ids[i].hash; }, kept_.places);
    return list;
  }

 private:
  // An ID with its first eight bytes as one number, in the order texts
  // compare them (unsigned, shorter ones padded with zeros), the number of
  // its text and its hash: 16 bytes, which the sort moves several times.
  struct SortedId {
    std::uint64_t head;
    std::uint32_t index;
    std::uint32_t hash;
  };

  struct Buffers {
    std::vector<SortedId> ids;
    std::vector<SortedId> spare;
    // Text i spans bounds i to i + 1.
    std::vector<std::uint32_t> bounds;
    std::string texts;
    std::vector<base::IdPlace> places;
  };

  // Room for `count`; a buffer grown is fresh memory, written all over.
  static void reserveKept(std::vector<SortedId>& ids, std::size_t count) {
    if (ids.capacity() >= count) return;
    std::vector<SortedId> grown;
    grown.reserve(count);
    base::adviseLargePages(grown.data(), count * sizeof(SortedId));
    grown.assign(ids.begin(), ids.end());
    ids.swap(grown);
  }

  static Buffers& keptBuffers() {
    thread_local Buffers buffers;
    return buffers;
  }

  std::string_view textOf(const SortedId& id) const {
    return std::string_view(kept_.texts)
        .substr(kept_.bounds[id.index], kept_.bounds[id.index + 1] - kept_.bounds[id.index]);
  }

  Buffers& kept_;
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
