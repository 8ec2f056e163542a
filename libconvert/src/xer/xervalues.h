#pragma once
// The texts XER files use for dates, calendars, code value short names and
// resource types, both the export's way and the import's date reading.
//
//   formatXerDate(t, true);          // "2024-03-05 10:07"
//   formatXerStartDate(t);           // "2024-03-05 08:00"
//   parseXerDate("2011-02-28 8:5");  // 28 February 2011 08:05
//   xerCalendarData(row);            // "(0||CalendarData()((0||DaysOfWeek()(...)))"
//
// P6 knows nothing of the schedule's working times: every working day of an
// exported calendar works 08:00-12:00 and 13:00-17:00, starts are written at
// 08:00 and finishes at 17:00.

#include "timebase.h"
#include "xer/xerrow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace prj_convert {

// "%Y-%m-%d %H:%M" with the time, "%Y-%m-%d" without; seconds are never
// written. "not-a-date-time", "-infinity" and "+infinity" for the special
// instants.
std::string formatXerDate(const schedule::Instant& t, bool withTime);
// The instant's date at 08:00 (or 17:00), with the time; a special instant is
// written as formatXerDate writes it.
std::string formatXerStartDate(const schedule::Instant& t);
std::string formatXerFinishDate(const schedule::Instant& t);
// The same texts appended to `text`.
void appendXerStartDate(std::string& text, const schedule::Instant& t);
void appendXerFinishDate(std::string& text, const schedule::Instant& t);

// Reads the whole text as "YYYY-MM-DD", an optional blank, hour digits, an
// optional ":" and minute digits. Hours and minutes count only when both have
// digits, and carry beyond 23 and 59. Text of another shape logs "Could not
// create date from string: '<text>'" at ERROR and throws std::runtime_error
// "invalid date time string"; a day the calendar lacks (or hours that leave the
// years 1400-9999) throws the date library's std::out_of_range.
schedule::Instant parseXerDate(std::string_view text);

// The days from 30 December 1899 to the date: 1 January 2024 is 45292.
std::int64_t xerDaySerial(const boost::gregorian::date& day);

// The clndr_data text of the row's calendar: each weekday working (two fixed
// periods) unless an InternalWeekly rule makes it non-work, then one exception
// entry per non-work day of every other rule, ascending, each day once. A rule
// without end or count contributes the days from E - D to L + D, E and L the
// row's storepoint's earliest start and latest finish and D the days between
// them. A row without calendar is logged at ERROR and gives "".
std::string xerCalendarData(const xer::Row& row);

// The short_name of the row's code value: " " for the code's "<none>" value;
// else the text of the value's "XER: Short Name" data when the schedule has
// such a code-value field and the value text data for it; else the longest
// beginning of the name made of ASCII letters and digits, followed by the
// value's position (from 1) among the values sharing that beginning when
// several do. A row without code or value is logged at ERROR and gives "".
std::string xerCodeValueShortName(const xer::Row& row);

// "RT_Labor", "RT_Equip" or "RT_Mat" for the row's resource (or the resource
// of its assignment). Another type, or no resource, is logged at ERROR and
// gives "RT_Labor".
std::string xerResourceType(const xer::Row& row);
std::string xerAssignmentResourceType(const xer::Row& row);

}  // namespace prj_convert
