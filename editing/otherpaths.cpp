#include "otherpaths.h"

#include "activity.h"
#include "activitymanager.h"
#include "filters/appliedfilters.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace editing {

namespace {

// An ID with its first eight bytes as one number, in the order std::string
// compares them (unsigned, shorter ones padded with zeros): most comparisons
// of the sort are then decided without reading the activities, which a large
// schedule holds far apart in memory.
struct SortedId {
  std::uint64_t head;
  const std::string* id;
};

SortedId sortedIdOf(const std::string& id) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    head <<= 8;
    if (i < id.size()) head |= static_cast<unsigned char>(id[i]);
  }
  return {head, &id};
}

bool idBefore(const SortedId& a, const SortedId& b) {
  if (a.head != b.head) return a.head < b.head;
  return *a.id < *b.id;
}

}  // namespace

schedule::ActivityFilter otherPathsFilter(const schedule::ActivityManager& schedule,
                                          const std::vector<const schedule::Activity*>& selected) {
  std::string name;
  for (const schedule::Activity* activity : selected) {
    if (activity == nullptr) continue;
    name += activity->getId();
    name += ' ';
  }
  name += "Path";
  const std::vector<const schedule::Activity*> connected = schedule.listConnectedActivities(selected);
  std::vector<SortedId> ids;
  ids.reserve(connected.size());
  // The activities lie far apart in a large schedule: each ID is fetched a
  // few activities ahead of its reading.
  constexpr std::size_t ahead = 8;
  for (std::size_t i = 0; i < connected.size(); ++i) {
    if (i + ahead < connected.size()) __builtin_prefetch(&connected[i + ahead]->getId());
    ids.push_back(sortedIdOf(connected[i]->getId()));
  }
  std::sort(ids.begin(), ids.end(), idBefore);

  std::vector<schedule::FilterCriterion> criteria;
  criteria.reserve(ids.size());
  for (const SortedId& id : ids) criteria.emplace_back("ID", schedule::CriteriaComparison::IsEqualTo, *id.id);
  return schedule::ActivityFilter(std::move(name), false, std::move(criteria));
}

void applyOtherPathsFilter(schedule::ProjectManager& project, schedule::Layout& layout,
                           const schedule::ActivityFilter& filter) {
  project.addFilter(filter);
  schedule::AppliedFilters applied;
  applied.addFilter(schedule::AppliedFilter(filter, true, schedule::AppliedFilter::Include));
  applied.setDisplayMode(schedule::AppliedFilters::Show);
  layout.setAppliedFilters(std::move(applied));
}

}  // namespace editing
