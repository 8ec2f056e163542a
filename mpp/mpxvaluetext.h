#pragma once
// The texts an MPX file gives the record's values, as the MPX writer puts
// them in fields. Each appends to a line buffer, so a record is built without
// a string per value; numbers never pass through the process locale.
//
//   std::string field;
//   mpp::appendMpxReal(field, 1.0 / 3);                      // "0.333333"
//   mpp::appendMpxCurrency(field, -12345678, currency);     // "$-1,234.56" with "$", 2 digits, "," and "."
//   mpp::appendMpxDate(field, secondsFromCivil({2020, 1, 5}), dateTime);   // "1/5/2020"
//
// A value that cannot be shown (a date of zero, before 1970 or after 9999, a
// rate without a unit) appends nothing: the field stays empty.

#include "mpxprojectdata.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mpp {

// At most six significant digits, as "%g" writes them: 8, 7.5, 0.333333,
// 1.5e+06, with the decimal separator given (an MPX file's, from record 10:
// 7,5 under a decimal comma).
void appendMpxReal(std::string& out, double value, std::string_view decimalSeparator = ".");
void appendMpxInteger(std::string& out, std::int64_t value);
// Ten-thousandths of the unit; the decimals are cut, not rounded.
void appendMpxCurrency(std::string& out, std::int64_t amount, const MpxCurrencyData& currency);
// The amount, "/" and the unit's letter.
void appendMpxRate(std::string& out, const MpxRate& rate, const MpxCurrencyData& currency);
// The day only, in the settings' order and separator, without leading zeros.
void appendMpxDate(std::string& out, std::int64_t date, const MpxProjectData::DateTimeSettings& dateTime);
// A time of day on the settings' clock: 17:30, or 5:30 PM.
void appendMpxTime(std::string& out, const MpxDuration& time, const MpxProjectData::DateTimeSettings& dateTime);
// The span's seconds in the unit (kMpxUnit*), as a real without a unit
// letter. An elapsed span is counted in the unit's clock length
// (mpxElapsedUnitSeconds; a code that names no unit in days) and keeps its
// mark and letters, so that it reads back as elapsed time: 72 hours are "3ed".
void appendMpxSpan(std::string& out, const MpxDuration& span, std::int32_t unit,
                   const MpxProjectData::Defaults& defaults, std::string_view decimalSeparator = ".");
// "As soon as possible" and the other names MPX gives the constraint types.
std::string_view mpxConstraintName(std::int32_t constraintType);
// The links as one value: 5FS, 5FS+2, "5FS,7SS+2" once quoted; the lag in
// days of hoursPerDay, an elapsed one in elapsed days (5FS+1ed). The links are parted by the file's field separator,
// which the reader parts them by (5FS;7SS+0,5 in a file of semicolons and
// decimal commas).
void appendMpxPredecessors(std::string& out, const std::vector<MpxRelation>& links,
                           const MpxProjectData::Defaults& defaults, std::string_view decimalSeparator = ".",
                           char separator = ',');

}  // namespace mpp
