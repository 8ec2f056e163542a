#include "formaterror.h"

namespace mpp {

namespace {

std::string describe(int line, int column, const std::string& expected, const std::string& found) {
  return "Format error in line " + std::to_string(line) + ", column " + std::to_string(column) + ". Expected '" +
         expected + "', found '" + found + "'";
}

}  // namespace

format_error::format_error(int line_, int column_, std::string expected_, std::string found_)
    : std::runtime_error(describe(line_, column_, expected_, found_)),
      line(line_),
      column(column_),
      expected(std::move(expected_)),
      found(std::move(found_)) {}

}  // namespace mpp
