#pragma once
// The value conversions every step of the Microsoft Project import shares:
// record dates to instants, record durations to day spans, and record text to
// the model's UTF-8.
//
//   mpxDateAtMidnight(1710496800);                     // 2024-03-15 10:00 -> 2024-03-15 00:00
//   mpxDurationToDays({0, 44 * 3600, 0}, data);        // 44 hours at 8 hours a day: 5 days
//   importedText("caf\xE9", MsProjectSource::Mpx);     // "caf\xC3\xA9"
//
// Record dates count seconds from 1970-01-01 00:00 without a time zone, in 64
// bits, so dates after 2038 stay where the file put them.

#include "timebase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mpp {
struct MpxDuration;
class MpxProjectData;
}  // namespace mpp

namespace prj_convert {

// Which reader filled the record: the steps differ in a few places.
enum class MsProjectSource {
  Mpx,
  ProjectXml,
};

// The instant `seconds` after 1970-01-01 00:00, to the second. Throws
// std::out_of_range for an instant outside the years 1400 to 9999, which the
// date library cannot hold.
schedule::Instant mpxDateToInstant(std::int64_t seconds);
// The date of mpxDateToInstant, alone and at 00:00; both throw as it does.
boost::gregorian::date mpxDateOf(std::int64_t seconds);
schedule::Instant mpxDateAtMidnight(std::int64_t seconds);

// The whole hours of the record's working day; a day shorter than one hour
// (a file that says 0) counts as 8 hours, so that no span divides by zero.
std::int64_t mpxHoursPerDay(const mpp::MpxProjectData& data);

// A Microsoft Project span in whole days: its whole hours (toward zero) divided
// by the hours per day (24 for an elapsed span), toward zero, negated when the
// `negative` flag is set (Project XML's lead). Counts beyond 32 bits saturate.
// Lags are read so.
schedule::BaseSpan mpxDurationToDays(const mpp::MpxDuration& duration, const mpp::MpxProjectData& data);

// A task's duration in days: its seconds divided by the seconds of the working
// day (24 hours for an elapsed span; 8 hours for a day the file makes shorter
// than an hour), where a part of a day counts as a whole one, so that a task
// that lasts a minute lasts a day and not nothing. The sign as
// mpxDurationToDays gives it; counts beyond 32 bits saturate.
//
//   mpxTaskDurationToDays({false, 3600, false}, data);   // {1 day, part day}
//   mpxTaskDurationToDays({false, 43200, false}, data);  // 1.5 days of 8 hours: {2 days, part day}
struct MpxTaskDays {
  schedule::BaseSpan days;
  bool partDay = false;  // whether a part of a day was counted as a whole one
};
MpxTaskDays mpxTaskDurationToDays(const mpp::MpxDuration& duration, const mpp::MpxProjectData& data);

// Record text as model text. Project XML text is expat's UTF-8 and stays as it
// is. MPX text is windows-1252 and is converted, except text that is already
// well-formed UTF-8 with bytes above 0x7F: earlier versions of this program
// wrote UTF-8 into files labelled 1252, and those must read back unchanged.
std::string importedText(std::string_view text, MsProjectSource source);

}  // namespace prj_convert
