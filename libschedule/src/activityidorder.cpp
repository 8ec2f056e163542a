/*
 * Sorts activity pointers by encoding each ID once into a fixed-size key, stably sorting key and
 * pointer pairs, and writing the pointers back over the input. IDs are split again only when two
 * heads tie and both IDs run past them.
 */
#include "activityidorder.h"

#include "activity.h"
#include "activityidcomponents.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace schedule {

ActivityIdSortKey::ActivityIdSortKey(const std::string& id) {
  const ActivityIdComponents components(id);
  std::size_t length = 0;
  const auto put = [this, &length](std::uint8_t byte) {
    // Byte 0 lands in the top bits (shift 56) and byte 7 in the lowest (shift 0), so comparing
    // words compares bytes in order. Bytes past the head are dropped but still counted, which
    // reveals the overflow below.
    if (length < kHeadBytes) head_[length / 8] |= std::uint64_t(byte) << (56 - 8 * (length % 8));
    ++length;
  };
  for (const ActivityIdComponents::Component& component : components.components()) {
    if (const auto* number = std::get_if<std::uint32_t>(&component)) {
      put(1);
      for (int shift = 24; shift >= 0; shift -= 8) put(static_cast<std::uint8_t>(*number >> shift));
    } else {
      put(2);
      for (const char c : std::get<std::string>(component)) {
        if (length > kHeadBytes) break;
        put(static_cast<std::uint8_t>(c));
        if (c == '\0') put(255);
      }
      put(0);
      put(0);
    }
    if (length > kHeadBytes) {
      whole_ = &id;
      return;
    }
  }
}

bool ActivityIdSortKey::wholeLess(const std::string& a, const std::string& b) {
  return ActivityIdComponents(a) < ActivityIdComponents(b);
}

namespace {

template <class ActivityPointer>
void sortById(std::vector<ActivityPointer>& activities, IdTies ties) {
  std::vector<std::pair<ActivityIdSortKey, ActivityPointer>> keyed;
  keyed.reserve(activities.size());
  // A key may point at the string getId returns, so no ID may change until the sort ends.
  for (ActivityPointer activity : activities) keyed.emplace_back(ActivityIdSortKey(activity->getId()), activity);
  if (ties == IdTies::ByText) {
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      // Neither key being less means equal components; only then do the texts decide, putting A007
      // before A7.
      if (a.first < b.first) return true;
      if (b.first < a.first) return false;
      return a.second->getId() < b.second->getId();
    });
  } else {
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (std::size_t i = 0; i < keyed.size(); ++i) activities[i] = keyed[i].second;
}

}  // namespace

void sortActivitiesById(std::vector<Activity*>& activities, IdTies ties) { sortById(activities, ties); }

void sortActivitiesById(std::vector<const Activity*>& activities, IdTies ties) { sortById(activities, ties); }

}  // namespace schedule
