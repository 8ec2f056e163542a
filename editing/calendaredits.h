#pragma once
// The calendar editor's working state over one schedule's calendars: a copy
// of every calendar to edit, the calendars added, those removed and the one to
// become the default. Nothing reaches the schedule until apply(), which checks
// that the names are unique and then changes the schedule in one pass; the
// change cannot be undone.
//
//   CalendarEdits edits(*storepoint.activityManager);
//   CalendarEntry& night = edits.add();                  // "New Calendar"
//   edits.rename(night, "Night Shift");
//   if (auto refused = edits.setWeekdayNonWork(night, 0, true)) show(*refused);
//   if (auto refused = edits.apply()) show(*refused);    // else applied
//
// Every refusal comes back as the message the planner is shown; the state is
// then as it was. The schedule must not change while the edits are in use.

#include "activitymanager.h"
#include "calendar.h"
#include "nonwork.h"
#include "timebase.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editing {

// The calendar shown in one row of the editor: `edited` is what the planner
// changes and `target` the schedule's calendar it is written into. A calendar
// added since the editor opened is both at once.
struct CalendarEntry {
  std::shared_ptr<schedule::Calendar> edited;
  std::shared_ptr<schedule::Calendar> target;

  bool isNew() const { return edited == target; }
};

// What the planner is told when an edit is refused.
struct CalendarRefusal {
  std::string caption;
  std::string message;
};

class CalendarEdits {
 public:
  inline static const std::string kNewCalendarName = "New Calendar";

  // One entry per calendar of `schedule`, in its order, each over a copy.
  explicit CalendarEdits(schedule::ActivityManager& schedule);

  // In display order. An entry stays at its address until it is removed.
  const std::vector<std::unique_ptr<CalendarEntry>>& entries() const { return entries_; }
  // Null when there is to be no default.
  const std::shared_ptr<schedule::Calendar>& defaultCalendar() const { return default_; }
  bool isDefault(const CalendarEntry& entry) const { return entry.target == default_; }
  // The calendars that apply() will take out of the schedule, in removal order.
  const std::vector<std::shared_ptr<schedule::Calendar>>& removed() const { return removed_; }

  // A new calendar named "New Calendar" without rules, at the end.
  CalendarEntry& add();
  // A new calendar with `entry`'s name and copies of its rules, at the end.
  CalendarEntry& copy(const CalendarEntry& entry);
  // Refused for the calendar to become the default.
  std::optional<CalendarRefusal> remove(const CalendarEntry& entry);
  // Refused when it is already to be the default.
  std::optional<CalendarRefusal> setDefault(const CalendarEntry& entry);
  // Any name but an empty one; names are checked for clashes only by apply().
  std::optional<CalendarRefusal> rename(CalendarEntry& entry, const std::string& name);

  // The weekdays (0 Sunday to 6 Saturday) a weekday rule of the calendar
  // makes non-work.
  static std::array<bool, 7> nonWorkWeekdays(const schedule::Calendar& calendar);
  // Adds a weekday rule, or takes the first one of that weekday away. Making
  // the seventh weekday non-work is refused: nothing could ever finish.
  std::optional<CalendarRefusal> setWeekdayNonWork(CalendarEntry& entry, int weekday, bool nonWork);
  // A day that is non-work becomes working by taking away every rule that
  // makes it non-work (a weekday rule or recurrence entire); a working day
  // becomes one single non-work day. True when the day became non-work.
  static bool toggleDay(CalendarEntry& entry, const boost::gregorian::date& day);
  // The rule "Repeat..." edits for `day`: the first daily, weekly, monthly
  // or yearly rule that makes it non-work; null when there is none, and the
  // recurrence then starts as a new rule.
  static std::shared_ptr<schedule::NonWork> repeatedRule(const CalendarEntry& entry, const boost::gregorian::date& day);
  // Puts `replacement` in the calendar, in place of `replaced` when that is
  // not null. A replacement equal to a rule still there is dropped.
  static void replaceRule(CalendarEntry& entry, const std::shared_ptr<schedule::NonWork>& replaced,
                          const std::shared_ptr<schedule::NonWork>& replacement);

  // The message that lists every name more than one entry has, in name
  // order; nothing when the names are unique.
  std::optional<CalendarRefusal> duplicateNames() const;
  // Checks the names, then writes everything into the schedule: the new
  // calendars are added and the others take their copies' names and rules
  // (keeping their identity and their activities), the default is set, and
  // only then are the removed calendars taken out, since the schedule will
  // not remove its default. The edits are empty afterwards.
  std::optional<CalendarRefusal> apply();

 private:
  schedule::ActivityManager& schedule_;
  std::vector<std::unique_ptr<CalendarEntry>> entries_;
  std::vector<std::shared_ptr<schedule::Calendar>> removed_;
  std::shared_ptr<schedule::Calendar> default_;
};

// The one day `day` as a period, from its midnight to its last microsecond.
schedule::Period dayPeriod(const boost::gregorian::date& day);

}  // namespace editing
