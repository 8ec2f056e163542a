#pragma once
// The calendars of an XER file as schedule calendars: one calendar per CALENDAR
// row, its weekly non-work days and dated holidays read from the row's data
// text, its hours per day kept aside for the steps that turn XER hours into days.
//
//   XerImportMaps maps;
//   const schedule::Storepoint* calendarsHeldBy = nullptr;
//   importXerCalendars(*storepoint, database, maps.calendarHours, maps.calendarsById, maps.calendarWorkingHours,
//                      calendarsHeldBy);
//   maps.calendarsById.at(597);   // the calendar made for clndr_id 597
//
// P6 writes a calendar's week and holidays as a tree of nodes:
//   (0||CalendarData()( (0||DaysOfWeek()( (0||1()()) (0||2()( (0||0(s|08:00|f|16:00)()) )) ... ))
//                       (0||Exceptions()( (0||0(d|42005)()) )) ))
// A day node without children is a day off; an exception node without
// children is a non-work day, counted in days from the end of 1899. The
// children hold the day's hours as (s|<start>|f|<finish>), either way round,
// which also say how many hours its working days hold. Only the weekend can
// be off: a week with any day off works Monday to Friday.

#include "timebase.h"
#include "workinghours.h"
#include "xer/sqlitedatabase.h"
#include "xer/xerimportmaps.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace schedule {
class Storepoint;
}

namespace prj_convert {

struct ParsedCalendarData {
  struct Exception {
    schedule::Instant date;  // at 00:00
    bool working = false;
    // The hours of a working exception, in text order.
    std::vector<WorkPeriod> periods;
    friend bool operator==(const Exception&, const Exception&) = default;
  };
  // Index 0 Sunday to 6 Saturday; true for a work day.
  std::array<bool, 7> workDays{true, true, true, true, true, true, true};
  // The hours under each day of the week, in text order; none for a day off
  // and for a day whose hours the text does not state.
  std::array<std::vector<WorkPeriod>, 7> periods;
  // In text order.
  std::vector<Exception> exceptions;
};

// The hours of a working day of the parsed week: the mean over the weekdays
// that have work periods, so that a week of four 9-hour days and a 4-hour
// Friday works 8. None when no weekday has any.
std::optional<double> workHoursPerDay(const ParsedCalendarData& parsed);

// Reads a calendar's data text. A text without a DaysOfWeek section is a
// seven-day week. Throws boost::bad_lexical_cast for a day or exception number
// that does not fit 32 bits, and the date library's std::out_of_range for an
// exception date beyond the supported years.
ParsedCalendarData parseCalendarData(std::string_view text);

using XerCalendarHours = decltype(XerImportMaps::calendarHours);
using XerCalendarsById = decltype(XerImportMaps::calendarsById);
using XerCalendarWorkingHours = decltype(XerImportMaps::calendarWorkingHours);

// The calendar's entry in the map; whole working days for a calendar without
// one (or no calendar).
const WorkingHours& xerWorkingHours(const XerCalendarWorkingHours& workingHours,
                                    const std::shared_ptr<schedule::Calendar>& calendar);

// Builds the storepoint's calendars from the whole CALENDAR table: base
// calendars first (the storepoint's old calendars, its default and its
// activities' calendar assignments are dropped before the first one), then
// project calendars, which start from the rules and hours of their base
// calendar. Fills hours[calendar], byId[clndr_id] and, for a calendar whose
// data text could be read, workingHours[calendar]; when no row is flagged
// default, the calendar that most TASK rows name becomes the default, else the
// first one.
//
// A calendar's hours per day are those of its own work periods
// (workHoursPerDay), as P6 schedules by them; day_hr_cnt, P6's figure for
// showing hours as days, counts only for a calendar whose data has no work
// periods, as the decimal it is, and 8 when it is missing or not a number of
// hours in a day.
//
// calendarsHeldBy names the storepoint whose calendars the two maps lead to;
// the step sets it. The table is the same for every project of a file, so a
// storepoint that already holds this file's calendars (projects combined into
// one storepoint) keeps them, the maps and its activities' assignments: the
// step then changes nothing and returns true.
//
// Rows that cannot become calendars are skipped with a WARNING. False, after
// ERROR "SQLITE3 error", when the database fails while stepping; what was
// added by then stays. True when the table cannot be read at all.
bool importXerCalendars(schedule::Storepoint& storepoint, const SqliteDatabase& database, XerCalendarHours& hours,
                        XerCalendarsById& byId, XerCalendarWorkingHours& workingHours,
                        const schedule::Storepoint*& calendarsHeldBy);

}  // namespace prj_convert
