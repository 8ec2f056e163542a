#pragma once
// The calendars of the Microsoft Project export. A schedule calendar is a set
// of non-work rules; Microsoft Project wants a working week plus dated
// exceptions. So the week-day rules become non-working week days, every
// working day gets 08:00-12:00 and 13:00-17:00, and every other rule becomes
// single non-working days: a rule without an end over a window of the
// schedule's own span before its earliest start and after its latest finish,
// a rule with an end over its own days. Both are clamped to 1900-2100, so a
// stray far date cannot make millions of exceptions.

#include <cstdint>
#include <unordered_map>

namespace mpp {
class MpxProjectData;
}

namespace schedule {
class ActivityManager;
class Calendar;
}  // namespace schedule

namespace prj_convert {

// The unique ID each calendar of the schedule is exported under: 1, 2, 3 ...
// in the schedule's order.
using ExportedCalendarUids = std::unordered_map<const schedule::Calendar*, std::int32_t>;
ExportedCalendarUids exportedCalendarUids(const schedule::ActivityManager& manager);

// Every calendar under its exportedCalendarUids number; the default one is
// the base calendar and the header's calendar.
void exportMsProjectCalendars(const schedule::ActivityManager& manager, mpp::MpxProjectData& data);

}  // namespace prj_convert
