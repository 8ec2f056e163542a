/*
 * Fills gaps in a file location and puts it into words, taking an unset number or an empty string
 * as an unknown part.
 */
#include "failures.h"

#include <ostream>

namespace base {

void FileLocation::completeFrom(const FileLocation& outer) {
  // Tests presence, not value: a line of 0 counts as known and stays.
  if (!line) line = outer.line;
  if (!column) column = outer.column;
  if (record.empty()) record = outer.record;
  if (field.empty()) field = outer.field;
}

std::string FileLocation::describe() const {
  std::string text;
  const auto add = [&text](const char* name, const std::string& value) {
    // Still empty before the first known part, so no separator leads.
    if (!text.empty()) text += ", ";
    text += name;
    text += ' ';
    text += value;
  };
  if (line) add("line", std::to_string(*line));
  if (column) add("column", std::to_string(*column));
  if (!record.empty()) add("record", record);
  if (!field.empty()) add("field", field);
  return text;
}

std::ostream& operator<<(std::ostream& out, const FileLocation& location) {
  return out << (location.known() ? location.describe() : "(nowhere known)");
}

}  // namespace base
