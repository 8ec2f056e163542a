#pragma once
// The comparisons a filter criterion can make, and their names, which are both
// the vocabulary of the filter dialogs and the "equality" text of saved filters.
//
//   std::ostringstream out;
//   out << CriteriaComparison::WithinRange;                      // "Within Range"
//   criteriaComparisonFromString("Less Than Or Equal To");       // CriteriaComparison::LessThanOrEqualTo
//   criteriaComparisonFromString("less than");                   // throws boost::bad_lexical_cast

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace schedule {

// The numbers are stored in files; the names follow each.
enum class CriteriaComparison : std::int32_t {
  Contains = 0,              // "Contains"
  DoesNotContain = 1,        // "Does Not Contain"
  IsEqualTo = 2,             // "Is Equal To"
  IsNotEqualTo = 3,          // "Is Not Equal To"
  WithinRange = 4,           // "Within Range"
  NotWithinRange = 5,        // "Not Within Range"
  GreaterThan = 6,           // "Greater Than"
  LessThan = 7,              // "Less Than"
  LessThanOrEqualTo = 8,     // "Less Than Or Equal To"
  GreaterThanOrEqualTo = 9,  // "Greater Than Or Equal To"
  LaterThan = 10,            // "Later Than"
  EarlierThan = 11,          // "Earlier Than"
};

// The name of the comparison; empty for a value outside the enumeration.
std::string_view criteriaComparisonName(CriteriaComparison comparison);

// Writes the name (nothing for a value outside the enumeration).
std::ostream& operator<<(std::ostream& out, CriteriaComparison comparison);
// Reads one line (up to the next newline or the end of the stream) and takes
// the whole line as a name, exactly, case included. A line that is no name
// sets the fail state and leaves `comparison` unchanged.
std::istream& operator>>(std::istream& in, CriteriaComparison& comparison);

// The comparison named by the whole text, as the stream reader takes it.
// Throws boost::bad_lexical_cast for any other text, so a saved filter naming
// an unknown comparison fails its read.
CriteriaComparison criteriaComparisonFromString(std::string_view text);

}  // namespace schedule
