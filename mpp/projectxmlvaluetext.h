#pragma once
// The texts a Project XML document gives the record's values, and the codes
// the schema uses where the record keeps its own. Each text function appends
// to a line buffer; a value that cannot be shown appends nothing, and the
// writer then leaves the element out.
//
//   std::string text;
//   mpp::appendProjectXmlText(text, "a<b&\"c'");            // a&lt;b&amp;&quot;c'
//   mpp::appendProjectXmlDate(text, secondsFromCivil({2020, 1, 5, 8}));   // 2020-01-05T08:00:00
//   mpp::appendProjectXmlSpan(text, {false, 144000, false});             // PT40H0M0S
//   mpp::appendProjectXmlAmount(text, -5000);                            // -0.5000

#include "mpxprojectdata.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mpp {

// The record's text (its bytes in windows-1252) as escaped UTF-8. Control
// characters that XML 1.0 forbids are dropped; tab, line feed and carriage
// return stay.
void appendProjectXmlText(std::string& out, std::string_view text);
// yyyy-mm-ddThh:mm:ss; nothing for zero, before 1970 or after 9999.
void appendProjectXmlDate(std::string& out, std::int64_t date);
// hh:mm:ss with hours past 24 kept; nothing for zero.
void appendProjectXmlTime(std::string& out, const MpxDuration& time);
// PTnHnMnS; a negative span keeps its sign in each part (PT-8H-30M0S);
// nothing for zero.
void appendProjectXmlSpan(std::string& out, const MpxDuration& span);
// Ten-thousandths of the unit with all four decimals: 1.2345, 0.0050.
void appendProjectXmlAmount(std::string& out, std::int64_t amount);
// The rate per hour, truncated, as an amount.
void appendProjectXmlRate(std::string& out, const MpxRate& rate, const MpxProjectData::Defaults& defaults);

// The schema's codes for the record's.
std::int32_t projectXmlSymbolPosition(std::int32_t symbolPosition);
std::int32_t projectXmlTaskType(std::int32_t taskType);
std::int32_t projectXmlAccrual(std::int32_t accrual);
std::int32_t projectXmlDurationFormat(std::int32_t durationFormat);
std::int32_t projectXmlWorkFormat(std::int32_t workUnits);
std::int32_t projectXmlConstraintType(std::int32_t constraintType);
std::int32_t projectXmlLinkType(std::int32_t linkType);
std::int32_t projectXmlRateFormat(std::int32_t rateUnit);

}  // namespace mpp
