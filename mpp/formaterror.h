#pragma once
// The one error of the Microsoft Project readers: where in the file reading
// stopped, what the reader expected there and what it found.
//
//   throw mpp::format_error(12, 4, "<date>", "31/31/2020");
//   // what(): Format error in line 12, column 4. Expected '<date>', found '31/31/2020'
//   // location(): line 12, column 4

#include "failures.h"

#include <string>

namespace mpp {

// A base::file_error whose location holds the line and column (each only when
// above 0: a reader that lost its place throws 0).
class format_error : public base::file_error {
 public:
  format_error(int line, int column, std::string expected, std::string found);
  // A whole sentence, for a value refused after the reading, where the record
  // no longer knows its place: no location, nothing expected or found.
  explicit format_error(const std::string& sentence);

  int line;
  int column;
  std::string expected;
  std::string found;
};

}  // namespace mpp
