/*
 * Keeps an insertion-ordered set of activity pointers as an array plus a linearly probed hash
 * table over it. Lookup, insertion and removal start from the place that home derives from the
 * address and walk forward, wrapping at the table's end. Occupied places store indexes into the
 * array, so closing its holes means rebuilding the table as well.
 */
#include "activitymembers.h"

#include "largepages.h"

#include <algorithm>
#include <bit>

namespace schedule {

namespace {

constexpr std::size_t kSmallestTable = 16;

}  // namespace

std::size_t ActivityMembers::home(const Activity* activity) const {
  // Activities lie at regular strides in their pool, so the address is mixed
  // before its top bits pick the place.
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(activity) * 0x9E3779B97F4A7C15ULL) >> shift);
}

std::size_t ActivityMembers::find(const Activity* activity) const {
  if (places.empty() || activity == nullptr) return kNoPlace;
  const std::size_t mask = places.size() - 1;
  // Ends for a non-member too, since at least half the places are empty.
  for (std::size_t at = home(activity);; at = (at + 1) & mask) {
    if (places[at].activity == activity) return at;
    if (places[at].activity == nullptr) return kNoPlace;
  }
}

bool ActivityMembers::insert(const Activity* activity) {
  if (activity == nullptr || contains(activity)) return false;
  // Counts the newcomer: with 8 members in 16 places, 18 exceeds 16 and the table doubles. An
  // empty table also grows here, before home needs a valid shift.
  if ((count + 1) * 2 > places.size())
    rebuild(std::max(kSmallestTable, places.size() * 2));
  else if (order.size() - count > count + kSmallestTable)
    rebuild(places.size());
  order.push_back(activity);
  const std::size_t mask = places.size() - 1;
  std::size_t at = home(activity);
  while (places[at].activity != nullptr) at = (at + 1) & mask;
  places[at] = {activity, static_cast<std::uint32_t>(order.size() - 1)};
  ++count;
  return true;
}

bool ActivityMembers::erase(const Activity* activity) {
  const std::size_t at = find(activity);
  if (at == kNoPlace) return false;
  order[places[at].index] = nullptr;
  if (--count == 0) order.clear();
  // Linear probing without tombstones: each later entry of the run that
  // may sit in the freed place moves up into it.
  const std::size_t mask = places.size() - 1;
  std::size_t hole = at;
  for (std::size_t next = (at + 1) & mask; places[next].activity != nullptr; next = (next + 1) & mask) {
    const std::size_t probed = (next - home(places[next].activity)) & mask;
    // An entry must not move ahead of its home, where lookups start. With the hole at 4, an entry
    // at 5 with home 3 moves (2 >= 1); one with home 5 stays (0 < 1).
    if (probed >= ((next - hole) & mask)) {
      places[hole] = places[next];
      hole = next;
    }
  }
  places[hole] = {nullptr, 0};
  return true;
}

void ActivityMembers::clear() {
  order = {};
  places = {};
  count = 0;
  shift = 64;
}

void ActivityMembers::rebuild(std::size_t capacity) {
  if (capacity == 0) {
    clear();
    return;
  }
  std::vector<Place> table(capacity, Place{nullptr, 0});
  if (capacity * sizeof(Place) >= base::kLargePageAdviceMinBytes)
    base::adviseLargePages(table.data(), capacity * sizeof(Place));
  // Compacts in place: kept never overtakes the read position.
  std::size_t kept = 0;
  for (const Activity* member : order) {
    if (member != nullptr) order[kept++] = member;
  }
  order.resize(kept);
  count = kept;
  places.swap(table);
  // For 16 places the shift is 60, so home yields 0 to 15.
  shift = 64 - std::countr_zero(capacity);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < kept; ++i) {
    std::size_t at = home(order[i]);
    while (places[at].activity != nullptr) at = (at + 1) & mask;
    places[at] = {order[i], static_cast<std::uint32_t>(i)};
  }
}

}  // namespace schedule
