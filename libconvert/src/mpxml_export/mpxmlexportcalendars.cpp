/*
 * Translates each schedule calendar into a working week plus dated single-day exceptions and adds
 * it to the exchange record. exportMsProjectCalendars works out one day window for the whole
 * schedule, starts each calendar with seven working days, blanks those named by week-day rules,
 * and lets nonWorkingDays expand the remaining rules into exceptions. The numbers come from
 * exportedCalendarUids, which the task export calls again for its calendar references, so both
 * calls must see the same calendars in the same order.
 */
#include "mpxml_export/mpxmlexportcalendars.h"

#include "mpxml_export/mpxmlexporttext.h"
#include "msproject/mpxvalues.h"

#include "activitymanager.h"
#include "calendar.h"
#include "gregorian.h"
#include "mpxprojectdata.h"
#include "nonwork.h"

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <vector>

namespace prj_convert {

namespace {

using schedule::gregorian::DayNumber;

constexpr std::int64_t kHour = 3600;

const DayNumber kFirstExportedDay = schedule::gregorian::dayNumberOf(boost::gregorian::date(1900, 1, 1));
const DayNumber kLastExportedDay = schedule::gregorian::dayNumberOf(boost::gregorian::date(2100, 12, 31));

// Both ends are inclusive, and a last day before the first means an empty window. The period's end
// is exclusive, hence the extra day: a window whose first and last day are equal runs from that
// midnight to the next.
struct DayWindow {
  DayNumber first = 0;
  DayNumber last = 0;

  schedule::Period period() const {
    return schedule::Period(schedule::Instant(schedule::gregorian::dateOf(first)),
                            schedule::Instant(schedule::gregorian::dateOf(last + 1)));
  }
};

DayNumber clampedDay(DayNumber day) { return std::clamp(day, kFirstExportedDay, kLastExportedDay); }

// Widens the schedule by its own length on both sides. From 1 March to 31 March 2023 the span is
// 30 days, so the window runs from 30 January to 30 April.
DayWindow windowOf(const schedule::ActivityManager& manager) {
  const schedule::Instant earliest = manager.getEarliestStart();
  const schedule::Instant latest = manager.getLatestFinish();
  // Without real dates the window is empty: rules without an end then add no days, while rules
  // with an end are still listed.
  if (earliest.is_special() || latest.is_special()) return {kFirstExportedDay, kFirstExportedDay - 1};
  const DayNumber first = schedule::gregorian::dayNumberOf(earliest);
  const DayNumber last = schedule::gregorian::dayNumberOf(latest);
  const DayNumber span = std::max<DayNumber>(last - first, 0);
  return {clampedDay(first - span), clampedDay(last + span)};
}

// A rule ends through a repeat count or a real until date. An unset or positive infinite date
// counts as no end.
bool hasEnd(const schedule::NonWork& rule) {
  const schedule::Instant& until = rule.getUntil();
  return rule.getCount() != 0 || !(until.is_not_a_date_time() || until.is_pos_infinity());
}

// Times are seconds from midnight, so the first range is 28800 to 43200. The two ranges add up to
// the 8 hours that a day counts in exported spans, and rangeCount must match the ranges filled.
mpp::MpxCalendarDay workingDay() {
  mpp::MpxCalendarDay day;
  day.dayType = mpp::kMpxWorkingDay;
  day.rangeCount = 2;
  day.ranges[0] = {{false, 8 * kHour, false}, {false, 12 * kHour, false}};
  day.ranges[1] = {{false, 13 * kHour, false}, {false, 17 * kHour, false}};
  return day;
}

// Every day, once and in date order, that a rule other than a week-day rule
// makes non-working within its window.
std::vector<DayNumber> nonWorkingDays(const schedule::Calendar& calendar, const DayWindow& openWindow) {
  const DayWindow wholeLine{kFirstExportedDay, kLastExportedDay};
  std::vector<DayNumber> days;
  for (const std::shared_ptr<schedule::NonWork>& rule : calendar.getRules()) {
    if (rule == nullptr || dynamic_cast<const schedule::InternalWeekly*>(rule.get()) != nullptr) continue;
    // A rule with an end is listed in full, even where its days lie far from the schedule.
    const DayWindow& window = hasEnd(*rule) ? wholeLine : openWindow;
    if (window.last < window.first) continue;
    // Caught rule by rule, so that one failing rule does not cost the calendar its other
    // exceptions.
    try {
      for (const schedule::Period& day : rule->getNonWorkDays(window.period()))
        days.push_back(schedule::gregorian::dayNumberOf(day.begin()));
    } catch (const std::exception& error) {
      LOG(ERROR) << "Could not list the non-working days of a rule of calendar '" << calendar.getName()
                 << "'; it is not exported: " << error.what();
    }
  }
  // Several rules may hit the same day, and unique drops only neighbouring duplicates, so the sort
  // has to come first: 5, 3, 5 becomes 3, 5.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

}  // namespace

// Null entries use up no number: a calendar, a null and another calendar give 1 and 2.
ExportedCalendarUids exportedCalendarUids(const schedule::ActivityManager& manager) {
  ExportedCalendarUids uids;
  std::int32_t number = 0;
  for (const std::shared_ptr<schedule::Calendar>& calendar : manager.getCalendars())
    if (calendar != nullptr) uids.emplace(calendar.get(), ++number);
  return uids;
}

void exportMsProjectCalendars(const schedule::ActivityManager& manager, mpp::MpxProjectData& data) {
  const DayWindow window = windowOf(manager);
  const ExportedCalendarUids uids = exportedCalendarUids(manager);
  for (const std::shared_ptr<schedule::Calendar>& calendar : manager.getCalendars()) {
    if (calendar == nullptr) continue;
    const std::int32_t number = uids.at(calendar.get());
    auto exported = std::make_shared<mpp::MpxCalendar>();
    exported->uid = number;
    exported->name = exportedText(calendar->getName());
    exported->baseCalendarUid = -1;
    exported->isBaseCalendar = calendar == manager.getDefaultCalendar();
    if (exported->isBaseCalendar) data.header.calendarUid = number;
    exported->days.fill(workingDay());
    for (const std::shared_ptr<schedule::NonWork>& rule : calendar->getRules()) {
      const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get());
      if (weekly == nullptr || weekly->getWeekday() < 0 || weekly->getWeekday() > 6) continue;
      // The weekday serves directly as the index, which is why values outside 0 to 6 are skipped
      // above. The empty day replaces the working hours filled in before.
      exported->days[static_cast<std::size_t>(weekly->getWeekday())] = mpp::MpxCalendarDay{};
    }
    for (const DayNumber day : nonWorkingDays(*calendar, window)) {
      auto exception = std::make_shared<mpp::MpxCalendarException>();
      exception->fromDate = ptimeToUnixSeconds(schedule::Instant(schedule::gregorian::dateOf(day)));
      // Ends at 23:59 of the same day, 86340 seconds after its midnight, so the exception does not
      // touch the next day.
      exception->toDate = exception->fromDate + 23 * kHour + 59 * 60;
      exported->exceptions.push_back(exception);
    }
    data.addCalendar(exported);
  }
}

}  // namespace prj_convert
