#pragma once
// Edits the code assignments of many activities a batch at a time, fetching
// each batch's assignments before editing them:
//
//   forEachInCodeAssignmentBatches(schedule.getAllCodeAssignments(), holders,
//                                  [&](const Uuid& activity) { schedule.assignActivityCode(activity, code, value); });
//
// On a large schedule every activity's assignments lie apart in memory. Edited
// one by one, each look-up waits for its own cache misses; the look-ups of a
// batch depend on nothing before them, so their misses overlap.

#include "activitymanager.h"
#include "uuid.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace schedule {

template <typename Edit>
void forEachInCodeAssignmentBatches(const ActivityCodeAssignments& assignments, std::span<const Uuid> activities,
                                    Edit&& edit) {
  constexpr std::size_t kBatch = 32;
  for (std::size_t start = 0; start < activities.size(); start += kBatch) {
    const std::span<const Uuid> batch = activities.subspan(start, std::min(kBatch, activities.size() - start));
    for (const Uuid& activity : batch) {
      const auto held = assignments.find(activity);
      if (held == assignments.end() || held->second.empty()) continue;
      // The outermost nodes are named by the map's header, read with the
      // entry: a few values per activity put every node among them or
      // next to the root.
      __builtin_prefetch(&*held->second.begin());
      __builtin_prefetch(&*held->second.rbegin());
    }
    for (const Uuid& activity : batch) edit(activity);
  }
}

}  // namespace schedule
