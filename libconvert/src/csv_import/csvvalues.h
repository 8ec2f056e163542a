#pragma once
// The text readers of the CSV import: the line splitter and the parsers that
// turn one field's text into a value of the schedule model.
//
//   CsvFields fields = splitCsvLine("A10,\"Pour, \"\"B\"\"\",5d", ',');   // {1:A10, 2:Pour, "B", 3:5d}
//   schedule::BaseSpan days = parseCsvDuration("3w", options);          // 15 days with 5 workdays a week
//
// Each is a free function without state and runs in time linear in its
// text. The parsers that raise throw std::runtime_error with the texts given
// below, after logging at ERROR; the others log and answer a default.

#include "activity.h"
#include "csv_import/csvimportoptions.h"
#include "currency.h"
#include "percent.h"
#include "timebase.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prj_convert {

// The fields of `line` between the delimiters. A field in double quotes may
// hold the delimiter and doubled quotes; text after its closing quote, up to
// the next delimiter, is a field of its own; a quote never closed is an
// ordinary character. Pairs of double quotes become one, in unquoted fields
// too, and every field is trimmed. A line that starts with the delimiter has
// an empty first field: ",b,c" gives {1:"", 2:b, 3:c}. An empty line has no
// fields.
CsvFields splitCsvLine(std::string_view line, char delimiter);

// Turns each pair of double quotes into one, from the left.
void unescapeCsvQuotes(std::string& text);

// A duration or lag: a number with an optional sign and decimals, optional
// blanks and an optional unit word (d, h, mi..., mo..., s, w, y; "e" in front,
// as in "ed", is dropped; none means days), in whole days rounded half away
// from zero. Hours, minutes and seconds use options.hoursPerDay (8 when it is
// 0 or less), months 4 weeks of options.daysPerWeek, years
// options.daysPerYear. Raises "Invalid duration format, unable to parse" or
// "Invalid duration unit".
schedule::BaseSpan parseCsvDuration(std::string_view text, const CsvImportOptions& options);

// Digits with an optional point and an optional "%" after them, read as per
// cent and answered as a fraction: "50" and "50%" give 0.5. Raises "Invalid
// numeric value for the specified percentage".
schedule::percent_t parseCsvPercent(std::string_view text);

// "actual" and "estimated", in any case.
bool isActualDateKind(std::string_view text);

// YYYYMMDDThh[mm[ss]]; year, month (number or English name) and day between
// any of ",-. /"; or YYYYMMDD. A text under 6 characters gives today at
// midnight silently; one no form reads gives it after logging "CSV Import:
// invalid date format".
schedule::Instant parseCsvDate(std::string_view text);

// A decimal number with "$" signs anywhere, in thousandths; anything else is
// logged ("CSV Import: invalid currency format") and gives 0.
schedule::currency_t parseCsvCurrency(std::string_view text);

// The constraint named by a code ("ms"), an identifier ("MustStartOn") or a
// name ("must start on"), in any case, with parseCsvDate of `dateText`. An
// unknown name is logged ("CSV Import: unrecognized constraint type format")
// and gives none; none has no date.
std::pair<schedule::ConstraintType, schedule::Instant> parseCsvConstraint(std::string_view typeText,
                                                                          std::string_view dateText);

// The first of "start", "finish", "milestone", "true", "yes", "no" that the
// text contains, in any case. Raises "Invalid milestone type" otherwise.
schedule::Activity::Type parseCsvMilestoneType(std::string_view text);

// ---- Relationship lists ----

// The entries of a relationship list, trimmed, in order: runs of letters,
// digits, "+", "-", "." and blanks separated by commas. Any other character
// ends the entry before it and stands for an empty entry; a comma at the end
// gives an empty last entry. An empty list has none.
std::vector<std::string> splitCsvRelationshipList(std::string_view list);

struct CsvRelationshipEntry {
  // The other activity's ID: the shortest beginning of the entry after which
  // the rest reads.
  std::string otherId;
  // "SS", "SF", "FS" or "FF".
  std::string typeCode;
  // The lag as written (a sign, digits and what follows them); empty without.
  std::string lagText;
};

// The entry read as ID, type code in capitals, at most one blank and an
// optional lag; none when it does not read.
std::optional<CsvRelationshipEntry> parseCsvRelationshipEntry(std::string_view entry);

}  // namespace prj_convert
