/*
 * Builds the message and the location that the base error carries, while the error keeps the raw
 * parts as fields.
 */
#include "formaterror.h"

namespace mpp {

namespace {

std::string describe(int line, int column, const std::string& expected, const std::string& found) {
  return "Format error in line " + std::to_string(line) + ", column " + std::to_string(column) + ". Expected '" +
         expected + "', found '" + found + "'";
}

// A reader that lost its place throws 0: no part of the location then.
base::FileLocation where(int line, int column) {
  base::FileLocation location;
  if (line > 0) location.line = line;
  if (column > 0) location.column = column;
  return location;
}

}  // namespace

// The base is initialised before the members, so describe reads both texts before they are moved
// from.
format_error::format_error(int line_, int column_, std::string expected_, std::string found_)
    : base::file_error(describe(line_, column_, expected_, found_), where(line_, column_)),
      line(line_),
      column(column_),
      expected(std::move(expected_)),
      found(std::move(found_)) {}

format_error::format_error(const std::string& sentence) : base::file_error(sentence), line(0), column(0) {}

}  // namespace mpp
