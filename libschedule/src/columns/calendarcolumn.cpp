/*
 * Shows, assigns and orders activities by the calendar their schedule gives them. Reads start from
 * calendarOf, which also resolves an editing copy to the stored activity. An edit goes to the
 * storepoint's ActivityManager and does not modify the activity object passed in. Before
 * assigning, setValue makes sure that there is a schedule, that the calendar is one of its own and
 * that the activity is stored there.
 */
#include "columns/calendarcolumn.h"

#include "calendar.h"
#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>
#include <string_view>

namespace schedule {

namespace fields = data::activity;

CalendarColumn::CalendarColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell CalendarColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  const std::shared_ptr<Calendar> calendar = fields::getCalendar(calendarOf(activity, context.storepoint));
  // calendarOf gives null without a storepoint or a schedule, and the next line dereferences both,
  // so this return has to come first.
  if (!calendar) return ColumnCell::empty();
  const bool followsDefault = context.storepoint->activityManager->usesDefaultCalendar(&activity);
  std::string text = followsDefault ? "Default (" + calendar->getName() + ")" : calendar->getName();
  return makeCell(std::move(text), toColumnValue(calendar), HAlign::Left);
}

ColumnCell CalendarColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell CalendarColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                             const Layout&) const {
  return ColumnCell::empty();
}

bool CalendarColumn::setValue(Activity& activity, const ColumnContext& context,
                              const std::optional<ColumnValue>& value) const {
  // Two kinds of null are told apart here. A null outer pointer means no value or one of another
  // type and is refused silently; a shared_ptr that holds nothing is tested further down and
  // logged.
  const auto* calendar = columnValueAs<std::shared_ptr<Calendar>>(value);
  if (calendar == nullptr) return false;
  if (context.storepoint == nullptr || !context.storepoint->activityManager) {
    LOG(ERROR) << "Cannot assign a calendar to activity '" << activity.getId() << "' without a schedule";
    return false;
  }
  ActivityManager& schedule = *context.storepoint->activityManager;
  if (!*calendar) {
    LOG(ERROR) << "Cannot assign a null calendar to activity '" << activity.getId() << "'";
    return false;
  }
  // A calendar of another schedule would be used here but neither saved with
  // this schedule nor unassigned when this schedule's calendars are removed.
  const auto& known = schedule.getCalendars();
  // The comparison is by object, not by name: a different calendar that is also called "5 Day" is
  // refused.
  if (std::find(known.begin(), known.end(), *calendar) == known.end()) {
    LOG(ERROR) << "Cannot assign calendar '" << (*calendar)->getName() << "' to activity '" << activity.getId()
               << "': it is not a calendar of storepoint '" << context.storepoint->getName() << "'";
    return false;
  }
  // The uuid is tested before getActivityByUuid is called, because the result of that call is
  // dereferenced at once.
  if (!schedule.hasActivityUuid(activity.getUuid())) {
    LOG(ERROR) << "Cannot assign calendar '" << (*calendar)->getName() << "' to activity '" << activity.getId() << "' ("
               << uuidToString(activity.getUuid()) << "): storepoint '" << context.storepoint->getName()
               << "' has no such activity";
    return false;
  }
  const Activity* stored = *schedule.getActivityByUuid(activity.getUuid());
  // Both conditions are needed. If the activity follows the default "5 Day" and the user picks "5
  // Day", the calendars are equal but usesDefaultCalendar is true, so the assignment still goes
  // ahead and the calendar becomes the activity's own.
  if (!schedule.usesDefaultCalendar(stored) && schedule.getCalendar(stored) == *calendar) return false;
  return schedule.assignCalendar(stored, *calendar);
}

void CalendarColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const {
  // The views point into the schedule's calendars, which a sort does not change.
  stableSortActivitiesByKey(activities, ascending, [&context](const Activity& a) -> std::string_view {
    const std::shared_ptr<Calendar> calendar = calendarOf(a, context.storepoint);
    // An empty view is less than any non-empty name, so activities without a calendar come before
    // the named ones when ascending and after them when descending.
    return calendar ? std::string_view(calendar->getName()) : std::string_view();
  });
}

std::optional<std::shared_ptr<Calendar>> CalendarColumn::getValue(const Activity& activity,
                                                                  Storepoint* storepoint) const {
  std::shared_ptr<Calendar> calendar = fields::getCalendar(calendarOf(activity, storepoint));
  // Returned directly, a null pointer would become a present optional holding null, and callers
  // that only test the optional would take it for a calendar.
  if (!calendar) return std::nullopt;
  return calendar;
}

}  // namespace schedule
