// The calendar codes and activity IDs of an SDEF file.

#include "activity.h"
#include "activityidcomponents.h"
#include "activityidorder.h"
#include "activitymanager.h"
#include "calendar.h"
#include "projectmanager.h"
#include "relationship.h"
#include "sdef_export/sdefactivityorder.h"
#include "sdef_export/sdefexport.h"
#include "sdef_export/sdeffields.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

std::string calendarCode(std::size_t number, bool alphanumeric) {
  if (!alphanumeric || number <= 9) return formatSdefInteger(static_cast<std::int64_t>(number));
  // 10 is "A", 35 "Z", and later calendars go on in character order.
  return std::string(1, static_cast<char>(55 + number));
}

// Each activity its ID's last number, the activities that share one moved
// to the next numbers nobody holds, in activity order.
void assignNumberedIds(SdefActivityIds& ids) {
  // Each activity's number with its place.
  std::vector<std::pair<std::uint64_t, std::size_t>> numbered;
  numbered.reserve(ids.activities.size());
  for (std::size_t place = 0; place < ids.activities.size(); ++place) {
    numbered.emplace_back(ids.activities[place]->getIdComponents().getLastNumber(), place);
  }
  // Stable, so that within a number the activity order decides who keeps it.
  std::stable_sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint64_t> taken;
  taken.reserve(numbered.size());
  for (const auto& entry : numbered) {
    if (taken.empty() || taken.back() != entry.first) taken.push_back(entry.first);
  }
  // Every number handed out lies below the cursor, and the cursor only moves
  // up, so the whole walk passes each taken number once.
  std::uint64_t cursor = 0;
  auto nextTaken = taken.begin();
  for (std::size_t at = 0; at < numbered.size(); ++at) {
    const std::uint64_t number = numbered[at].first;
    const bool shared = at > 0 && numbered[at - 1].first == number;
    if (!shared) {
      ids.ids[numbered[at].second] = formatSdefInteger(static_cast<std::int64_t>(number));
      continue;
    }
    cursor = std::max(cursor, number + 1);
    nextTaken = std::lower_bound(nextTaken, taken.end(), cursor);
    while (nextTaken != taken.end() && *nextTaken == cursor) {
      ++cursor;
      ++nextTaken;
    }
    ids.ids[numbered[at].second] = formatSdefInteger(static_cast<std::int64_t>(cursor));
    ++cursor;
  }
}

}  // namespace

std::vector<const schedule::Activity*> sdefActivityOrder(const schedule::ActivityManager& schedule) {
  std::vector<schedule::Activity*> all;
  schedule.getActivities(all);
  std::vector<const schedule::Activity*> ordered(all.begin(), all.end());
  schedule::sortActivitiesById(ordered);
  return ordered;
}

void assignSdefCodes(const schedule::ProjectManager& project, const SdefExportOptions& options,
                     SdefCalendarCodes& calendars, SdefActivityIds& activities) {
  calendars.clear();
  activities = SdefActivityIds();
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  if (schedule == nullptr) return;
  std::size_t number = 0;
  for (const auto& calendar : schedule->getCalendars()) {
    calendars[calendar.get()] = calendarCode(++number, options.alphanumericCalendarCodes);
  }
  activities.activities = sdefActivityOrder(*schedule);
  const std::size_t count = activities.activities.size();
  activities.places.reserve(count);
  for (std::size_t place = 0; place < count; ++place) activities.places.emplace(activities.activities[place], place);
  activities.ids.resize(count);
  if (options.alphanumericActivityIds) {
    for (std::size_t place = 0; place < count; ++place) activities.ids[place] = activities.activities[place]->getId();
    return;
  }
  assignNumberedIds(activities);
}

bool compareSdefPredecessorIds(const SdefActivityIds& ids, const schedule::Relationship& a,
                               const schedule::Relationship& b) {
  return schedule::compareActivityIds(ids.at(a.getPredecessor()), ids.at(b.getPredecessor()));
}

bool compareSdefSuccessorIds(const SdefActivityIds& ids, const schedule::Relationship& a,
                             const schedule::Relationship& b) {
  return schedule::compareActivityIds(ids.at(a.getSuccessor()), ids.at(b.getSuccessor()));
}

}  // namespace prj_convert
