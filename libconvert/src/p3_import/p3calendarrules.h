#pragma once
// The calendar decisions of the P3 import over plain values: which weekdays a
// calendar slot works, the name a new calendar gets, which calendar most
// activities use, the days a holiday record covers and where an observed
// holiday moves to.
//
//   P3Weekdays working = p3WorkingWeekdays({1, 1, 1, 1, 1, 0, 0});  // Monday first
//   working[0];                                                     // false: Sunday
//   p3ObservedDay(saturday, working);                               // the Friday before

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace prj_convert {

// Working flags by weekday number, 0 Sunday to 6 Saturday.
using P3Weekdays = std::array<bool, 7>;

// The seven flags of a calendar slot, Monday first (non-zero: working), by
// weekday number.
P3Weekdays p3WorkingWeekdays(const std::array<std::int16_t, 7>& mondayFirst);

bool anyWorkingWeekday(const P3Weekdays& working);

// Slot types 3 and 5 hold a calendar.
bool isP3CalendarSlot(std::uint8_t slotType);

// The name itself when no calendar has it, else the first of "<name> 1",
// "<name> 2", ... that none has.
std::string uniqueP3CalendarName(const std::string& name, const std::function<bool(const std::string&)>& taken);

// How many activities name each calendar number, and the best: the first one
// counted until another's count passes the best's (a tie keeps the best).
class P3CalendarUsage {
 public:
  void count(std::int16_t calendar);
  std::optional<std::int16_t> best() const { return best_; }

 private:
  std::map<std::int16_t, std::int64_t> counts_;
  std::optional<std::int16_t> best_;
};

// The days a holiday record makes non-work: every day from first to last,
// both included (none when last lies before first).
std::vector<boost::gregorian::date> p3HolidayDays(const boost::gregorian::date& first,
                                                  const boost::gregorian::date& last);

// Where a holiday on a non-working weekday is observed: for k = 1, 2, 3 the
// day k before when that weekday works, else the day k after when it works;
// none when no k fits.
std::optional<boost::gregorian::date> p3ObservedDay(const boost::gregorian::date& day, const P3Weekdays& working);

}  // namespace prj_convert
