#pragma once
// The value parsers of the MPX reader: every field arrives as text and is
// turned into the kind of value its column holds. A parser returns the value
// or throws mpp::format_error with the position the reader gives it, the
// expected text of its kind ("<integer>", "<date>" ...) and, as found text,
// the field as it was read.
//
//   const mpp::MpxFieldPosition where{12, 40};   // the reader's line and column
//   mpp::parseMpxInteger(" +42", where);                      // 42
//   mpp::parseMpxCurrency("$1,234.5", data, where);           // 12345000
//   mpp::parseMpxDuration("3ed", data.defaults.durationUnits, data, where);
//                                                 // {elapsed, 3 x 24 hours}
//   mpp::parseMpxDate("1/2/03", data, where);   // 2 January 2003, 00:00, no time zone
//   mpp::parseMpxDate("Wed 1/2/03 8:00 AM", data, where);   // the same day at 08:00
//
// Integers follow the C library's strtol as it behaves in the "C" locale:
// leading blanks and a "+" are accepted, and a value beyond the 32-bit range
// is clamped, not reported. Numbers with a fraction (hours, durations, work,
// percentages, lags) are read like strtod, but with the decimal and digit
// group separators of the file's currency settings (mpxfilenumbers.h), so a
// German file's "8,5" is eight and a half; strtod's "inf", "nan" and hex
// ("0x1.8p3") are read too. Unlike the C functions, a number must have a
// digit: a field that is only a sign, blanks or a unit letter is an error.
// Whatever locale the process has plays no part.
//
// The settings-dependent parsers take the MpxProjectData being filled and read
// its currency, defaults and date and time settings at the moment of the
// call, so a file's settings records must come before the fields that use
// them. Letters are lower-cased by ASCII rules alone; no locale is used.

#include "mpxprojectdata.h"
#include "mpxtask.h"
#include "mpxvaluetypes.h"
#include "mpxwords.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace mpp {

// Where the reader stands when it hands over a field: the line (from 1) and
// the column (from 1) of the last character it read, which for a field is the
// separator or line end after it. Only copied into a format_error.
struct MpxFieldPosition {
  int line = 0;
  int column = 0;
};

// A signed decimal integer using the whole text; clamped to 32 bits.
// Expected "<integer>".
std::int32_t parseMpxInteger(std::string_view field, MpxFieldPosition where);
// parseMpxInteger's value cut (not clamped) to 16 bits: 70000 gives 4464.
std::int16_t parseMpxInteger16(std::string_view field, MpxFieldPosition where);
// A decimal floating-point number in the file's separators using the whole
// text. Expected "<number>".
double parseMpxNumber(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);
// "true", "yes", "1" / "false", "no", "0", in any case, and the words of
// the file's language (mpxwords.h): German "Ja" and "Nein". Expected "<boolean>".
bool parseMpxBoolean(std::string_view field, MpxFieldPosition where, MpxLanguage language = MpxLanguage::english);

// A time of day, "h<timeSeparator>mm" then optionally spaces and amText or
// pmText (exactly, case included): "1:05 PM" gives 47100 seconds, "12:00 AM"
// 0, "13:00" 46800. An empty rest is a 24-hour time, also when amText is
// empty. Expected "<time>".
MpxDuration parseMpxTime(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);

// A date in seconds since 1970 with no time zone; "NA" and "0" give 0.
// Any of the forms Project writes by the file's settings:
// - three parts in dateOrder (any order but 1 and 2 is month, day, year),
//   each two parted by dateSeparator ("1/2/03"), by blanks ("14 November
//   2005") or by a point or comma and blanks ("14. November 2005",
//   "January 28, 2002"); blanks may follow the separator;
// - a part may be a month name or abbreviation (mpxmonthnames.h) in place of
//   the month's number, written wherever the form puts it: the two numbers
//   then take the day and year in dateOrder's sequence;
// - the year may be written "'02";
// - a leading word that is no month name is a week day, in any language,
//   and is skipped: "Di 07.01.03", "Wed 29/04/15";
// - after blanks, a time of day as parseMpxTime reads it ("8:00 AM",
//   "08:00") adds to the midnight of the date; without one the date is at
//   midnight. Trailing spaces are allowed.
// Years below 30 are 2000 to 2029, 30 to 100 are 1930 to 2000, larger ones
// are full years. A month or day out of range carries over as mktime does
// (13/1/2003 is 1 January 2004). Expected "<date>".
std::int64_t parseMpxDate(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);

// A number in the file's separators, optional spaces, an optional "e"
// (elapsed) and a unit letter: d days, h hours, m minutes, "mo" months,
// w weeks, and the marks and letters of the file's language (mpxwords.h):
// German "5t" is five days, "3ft" three elapsed days. Any text after the
// letter is ignored, and no letter means defaultUnit (a kMpxUnit* code;
// another code counts seconds). Working days, weeks and months (four weeks)
// are converted with the hoursPerDay and hoursPerWeek of data's defaults;
// elapsed ones are clock time whatever those say (mpxElapsedUnitSeconds: a
// day of 24 hours, a week of 7 days, a month of 30), so "3ed" is 259200
// seconds. The seconds are rounded half away from zero; a negative value
// stays negative. A value whose seconds do not fit 64 bits (or are not a
// number) fails too.
// Expected "<duration>".
MpxDuration parseMpxDuration(std::string_view field, std::int32_t defaultUnit, const MpxProjectData& data,
                             MpxFieldPosition where);

// An amount in ten-thousandths of the unit, written with the file's currency
// symbol, separators and sign: "$1,234.5" gives 12345000, "-12.50" -125000.
// Before the amount the symbol is optional (its characters are skipped as far
// as they match); after it, it is required. Every thousands separator goes,
// in the decimals too; decimals after the fourth are ignored; an empty
// decimal separator means the amount has no decimals. An amount beyond the
// 64-bit count is the largest count of its sign. Expected "<currency>".
std::int64_t parseMpxCurrency(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);
// "amount/unit" with unit letter h, d, w, m or y (German t for days and j for
// years as well); no "/" or nothing after it means per hour: "$10.00/d" gives
// {100000, days}. Expected "<rate>" for the unit; the amount fails as
// "<currency>", with the whole field as found.
MpxRate parseMpxRate(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);

// A number in the file's separators, then optional spaces, then the end (the
// number as written) or "%" (the number divided by 100; text after it is
// ignored): "50%" gives 0.5, "50" 50.0. Expected "<percentage>".
double parseMpxPercentage(std::string_view field, const MpxProjectData& data, MpxFieldPosition where);

// One of the eight constraint names in any case, in English or the file's
// language, as its kMpx* constraint code: "Must Start On" and German "Muss
// anfangen am" give 4. Expected "<constraint>".
std::int32_t parseMpxConstraint(std::string_view field, MpxFieldPosition where,
                                MpxLanguage language = MpxLanguage::english);

// A resource's cost accrual: an integer code as it stands, or a name in any
// case, "Start" 0, "End" 1, "Prorated" 2 (German "Anfang", "Ende",
// "Anteilig"). Expected "<accrual>".
std::int32_t parseMpxAccrual(std::string_view field, MpxFieldPosition where, MpxLanguage language);

// "Highest" 900, "High" 750, "Normal" or "Medium" 500, "Low" 250, "Lowest"
// 100 in any case, else a whole integer cut to 16 bits. Never fails: any
// other text gives 500.
std::int16_t parseMpxPriority(std::string_view field);

// Appends the links of a dependency list such as "3,5SS+1d,7FF" to links.
// Entries are parted by the file's list separator (fileInfo.listSeparator);
// where that is another character, by commas too, unless commas are the
// file's decimal separator: a German file writes "3;5SS+1,5d". Each entry is a task number, an optional type
// (FS, FF, SS, SF, or the letters of the file's language: German EA, EE, AA,
// AE) and, after a type, an optional lag read as a duration in
// durationUnits. Entries with number 0 are dropped; each appended link starts
// as a new MpxRelation (finish-to-start, no lag, lagFormat 2). A lag right
// after the number ("5+2d") is an error. Expected "<dependency list>" (a bad
// type) or "<duration>" (a bad lag), both with the whole field as found text.
// On an error nothing is appended.
void parseMpxDependencyList(std::string_view field, const MpxProjectData& data, MpxFieldPosition where,
                            std::vector<MpxRelation>& links);

}  // namespace mpp
