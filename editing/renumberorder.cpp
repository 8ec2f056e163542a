/*
 * Turns a set of activities into the sequence of uuids in which new IDs are handed out, with the
 * ordering picked by the layout's view kind. The bar chart's order comes from the grouping code,
 * while the network's is built here by sorting on stored line, current start, ID and uuid.
 */
#include "renumberorder.h"

#include "activity.h"
#include "layout/layout.h"
#include "organization/activitycodegrouping.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

namespace editing {

namespace {

std::vector<schedule::Uuid> networkOrder(const std::vector<schedule::Activity*>& activities,
                                         const schedule::Layout& layout) {
  // Layout::getNetworkLine would store a line for each activity without one,
  // each a line further down than the last: an order of its own. They all
  // come after the stored lines instead.
  const auto& stored = layout.getStoredNetworkLines();
  struct Keyed {
    std::int64_t line;
    const schedule::Activity* activity;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(activities.size());
  for (const schedule::Activity* activity : activities) {
    const auto line = stored.find(activity->getUuid());
    // The largest 64-bit value stands in for a missing line, so such activities tie on line and
    // fall through to their starts.
    keyed.push_back({line != stored.end() ? line->second : std::numeric_limits<std::int64_t>::max(), activity});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.line != b.line) return a.line < b.line;
    const schedule::Instant aStart = a.activity->getCurrentStart();
    const schedule::Instant bStart = b.activity->getCurrentStart();
    if (aStart < bStart) return true;
    if (bStart < aStart) return false;
    // Reached when neither start is before the other. The uuid as last key matters because
    // std::sort doesn't keep equal elements in their given order.
    return std::tie(a.activity->getId(), a.activity->getUuid()) < std::tie(b.activity->getId(), b.activity->getUuid());
  });
  std::vector<schedule::Uuid> order;
  order.reserve(keyed.size());
  for (const Keyed& entry : keyed) order.push_back(entry.activity->getUuid());
  return order;
}

}  // namespace

std::optional<std::vector<schedule::Uuid>> renumberOrder(std::vector<schedule::Activity*> activities,
                                                         schedule::Storepoint& storepoint,
                                                         const schedule::Layout& layout) {
  switch (layout.getViewKind()) {
    case schedule::Layout::BarChart:
      return schedule::orderActivitiesByActivityCodes(std::move(activities), storepoint, layout);
    case schedule::Layout::Network:
      return networkOrder(activities, layout);
    default:
      // No value differs from an empty list: a network without activities still returns a vector,
      // with nothing in it.
      return std::nullopt;
  }
}

}  // namespace editing
