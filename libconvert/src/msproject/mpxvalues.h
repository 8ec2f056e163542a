#pragma once
// Dates of the Microsoft Project exchange record (mpp::MpxProjectData) are
// seconds since 1970 with no time zone; its durations are mpp::MpxDuration.
//
//   ptimeToUnixSeconds(ptime(date(2024, Mar, 5), hours(8)));   // 1709625600

#include "mpxvaluetypes.h"
#include "timebase.h"

#include <cstdint>

namespace prj_convert {

// Whole seconds from 1970-01-01 00:00:00 to the instant, its date and time
// taken as they stand (no time zone), truncated toward zero; negative before
// 1970. A special instant gives 0, which the writers leave out like no date.
std::int64_t ptimeToUnixSeconds(const schedule::Instant& t);

}  // namespace prj_convert
