#pragma once
// Calendars of the exchange record: a working week of seven days, Sunday
// first, and dated exceptions. A new calendar is the usual office week:
//
//   mpp::MpxCalendar calendar;
//   calendar.days[0].dayType;          // 0: Sunday is not worked
//   calendar.days[1].ranges[1].from;   // 13:00 (46800 s): Monday resumes after lunch

#include "mpxvaluetypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mpp {

// Working time from one time of day to another, both seconds since midnight.
struct MpxTimeRange {
  MpxDuration from;
  MpxDuration to;

  friend bool operator==(const MpxTimeRange&, const MpxTimeRange&) = default;
};

// The MPX reader fills at most three ranges, the Project XML reader five.
inline constexpr int kMpxMaxTimeRanges = 5;
using MpxTimeRanges = std::array<MpxTimeRange, kMpxMaxTimeRanges>;

inline constexpr std::int32_t kMpxNonWorkingDay = 0;
inline constexpr std::int32_t kMpxWorkingDay = 1;
inline constexpr std::int32_t kMpxDayAsBaseCalendar = 2;

struct MpxCalendarDay {
  std::int32_t dayType = kMpxNonWorkingDay;  // one of the three kinds above
  std::int16_t rangeCount = 0;               // valid entries at the front of ranges
  MpxTimeRanges ranges{};
};

struct MpxCalendarException {
  std::int64_t fromDate = 0;  // date
  std::int64_t toDate = 0;    // date of the last day; the reader copies fromDate when the file has none
  std::int32_t working = 0;   // 0 non-working, 1 working
  std::int16_t rangeCount = 0;
  MpxTimeRanges ranges{};
  // Recurrence, Project XML only.
  bool enteredByOccurrences = false;
  std::int32_t type = 0;
  std::int32_t occurrences = 0;
  std::string name;
  std::int32_t period = 0;
  std::int32_t daysOfWeek = 0;
  std::int32_t monthItem = 0;
  std::int32_t monthPosition = 0;
  std::int32_t month = 0;
  std::int32_t monthDay = 0;
};

// Monday to Friday 08:00-12:00 and 13:00-17:00; Saturday and Sunday not worked.
std::array<MpxCalendarDay, 7> standardMpxWeek();

struct MpxCalendar {
  // The MPX reader numbers base and resource calendars 1, 2, 3 ... together.
  std::int32_t uid = 0;
  std::string name;  // a reader puts "Standard" when the file leaves it empty
  bool isBaseCalendar = false;
  std::int32_t baseCalendarUid = -1;                              // -1: derives from no base calendar
  std::array<MpxCalendarDay, 7> days = standardMpxWeek();         // Sunday first
  std::vector<std::shared_ptr<MpxCalendarException>> exceptions;  // file order
};

}  // namespace mpp
