#pragma once
// The calendar step of the Microsoft Project import. A Project calendar is a
// working week with dated exceptions; a schedule calendar is a set of non-work
// rules, so only what is not worked survives: each non-working week day
// becomes an InternalWeekly rule and each non-working exception the rules of
// its recurrence. Working hours and working exceptions are dropped.
//
//   MsImportStepCounter steps(progress, total);
//   if (!importMsProjectCalendars(project, data, steps)) addStandInCalendars(project, data);
//
// A non-working exception without a recurrence (MPX files, holidays written as
// a DayType 0 week day) becomes one Daily rule over its days.

#include "msproject/mpxmlprogress.h"

#include "nonwork.h"
#include "workinghours.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <memory>
#include <string>
#include <vector>

namespace mpp {
struct MpxCalendarException;
class MpxProjectData;
}  // namespace mpp

namespace schedule {
class ActivityManager;
class ProjectManager;
}  // namespace schedule

namespace prj_convert {

// The rule-free calendar of tasks with elapsed durations; the task step looks
// it up by this name.
inline constexpr const char* kElapsedDurationCalendarName = "7 Day (Elapsed Duration Tasks)";

// For every calendar of the record in name order: reuses the active schedule's
// calendar of that name or adds a new one, adds its rules, and reports
// "Calendars". The calendar the header names becomes the default: by name
// when it has calendarName, else by calendarUid. Otherwise the first
// calendar is the default, with a WARNING when a name found no calendar. Without any calendar logs "No calendars
// available during import." at ERROR and answers false at once; otherwise adds
// the elapsed-duration calendar when a task needs it and answers true.
bool importMsProjectCalendars(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                              MsImportStepCounter& steps);

// The working hours of the record's calendar of that name: each week day's
// ranges (a day "as base calendar" takes its base calendar's), and the ranges
// of working exceptions without a recurrence over their days. Whole days for
// a name the record lacks, and for days without ranges.
WorkingHours msWorkingHours(const mpp::MpxProjectData& data, const std::string& calendarName);

// For a file without calendars: gives the active schedule the default
// calendars with "5 Day" as its default, and the elapsed-duration calendar
// when a task needs it, so that every task has a calendar to count on.
void addStandInCalendars(schedule::ProjectManager& project, const mpp::MpxProjectData& data);

// The rules of one non-working exception, by its recurrence type; none for a
// working exception and for types without rules. The exception's toDate is
// the last day it may cover, so the rules end (exclusively) the day after.
// A day of month the month lacks (0 included) falls to the nearest day it has.
std::vector<std::shared_ptr<schedule::NonWork>> makeExceptionRules(const mpp::MpxCalendarException& exception);

// The Weekly rules of a weekly exception up to `until` (exclusive): one per week day selected in
// `daysOfWeek` (bit d for day d, Sunday 0), each starting on the first such
// day from `from` on; a day earlier in the week than `from` waits for the
// exception's next period. Occurrences are shared out so that the rules
// together make as many: each gets the quotient and the first days in the
// week one more each for the remainder.
std::vector<std::shared_ptr<schedule::NonWork>> makeWeeklyExceptionRules(const mpp::MpxCalendarException& exception,
                                                                         const boost::gregorian::date& from,
                                                                         const boost::gregorian::date& until);

}  // namespace prj_convert
