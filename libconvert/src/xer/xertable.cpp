#include "xer/xertable.h"

#include "windows1252.h"

#include <cstring>
#include <utility>

namespace prj_convert::xer {

Column::Column(std::string name, ValueFunction value, std::uint32_t kinds)
    : name_(std::move(name)), value_(std::move(value)), kinds_(kinds) {}

Column::Column(std::string name, AppendFunction append, std::uint32_t kinds)
    : name_(std::move(name)), append_(std::move(append)), kinds_(kinds) {}

std::string Column::valueOf(const Row& row) const {
  if (value_) return value_(row);
  std::string text;
  append_(row, text);
  return text;
}

void Column::valueInto(const Row& row, std::string& text) const {
  if (value_) {
    text = value_(row);
    return;
  }
  text.clear();
  append_(row, text);
}

Table::Table(std::string name) : name_(std::move(name)) {}

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

bool needsCare(char c) { return c == '"' || c == '\t' || isLineBreak(c); }

// The first character at `at` or after it that escaping changes, or the end.
// One pass over the value: find_first_of would search the set once per character.
std::size_t nextSpecial(std::string_view value, std::size_t at) {
  while (at < value.size() && !needsCare(value[at])) ++at;
  return at;
}

}  // namespace

void appendEscapedXerValue(std::string& out, std::string_view value) {
  const bool enclosed = value.find('\t') != std::string_view::npos;
  if (enclosed) out.push_back('"');
  std::size_t at = 0;
  while (at < value.size()) {
    // Plain characters go over in one piece up to the next one that needs care.
    const std::size_t plainEnd = nextSpecial(value, at);
    out.append(value.data() + at, plainEnd - at);
    at = plainEnd;
    if (at == value.size()) break;
    const char c = value[at];
    if (c == '"') {
      out.append("\"\"");
      ++at;
    } else if (c == '\t') {
      out.push_back(' ');
      ++at;
    } else {
      out.push_back(' ');
      while (at < value.size() && isLineBreak(value[at])) ++at;
    }
  }
  if (enclosed) out.push_back('"');
}

std::string escapeXerValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 2);
  appendEscapedXerValue(out, value);
  return out;
}

void appendXerCell(std::string& line, std::string_view value) {
  // The characters treated are ASCII, which windows-1252 keeps as they are,
  // so escaping before or after the conversion gives the same bytes; a value
  // without them skips the scratch copy.
  if (nextSpecial(value, 0) == value.size()) {
    base::appendWindows1252(line, value);
    return;
  }
  base::appendWindows1252(line, escapeXerValue(value));
}

namespace {

void writeHeading(std::ostream& out, std::string& line, std::string_view name,
                  const std::vector<const Column*>& columns) {
  line.assign("%T\t");
  base::appendWindows1252(line, name);
  line.push_back('\n');
  line.append("%F");
  for (const Column* column : columns) {
    line.push_back('\t');
    base::appendWindows1252(line, column->getName());
  }
  line.push_back('\n');
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void writeRow(std::ostream& out, std::string& line, std::string& cell, const std::vector<const Column*>& columns,
              const Row& row) {
  line.assign("%R");
  for (const Column* column : columns) {
    line.push_back('\t');
    // A throwing value function leaves the part of the line before it.
    try {
      column->valueInto(row, cell);
      appendXerCell(line, cell);
    } catch (...) {
      out.write(line.data(), static_cast<std::streamsize>(line.size()));
      throw;
    }
  }
  line.push_back('\n');
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace

std::ostream& Table::write(std::ostream& out) const {
  std::string line;
  std::string cell;
  writeHeading(out, line, name_, columns_);
  for (const Row& row : rows_) writeRow(out, line, cell, columns_, row);
  return out;
}

TableWriter::TableWriter(std::ostream& out, std::string_view name, std::vector<const Column*> columns)
    : out_(out), columns_(std::move(columns)) {
  writeHeading(out_, line_, name, columns_);
}

void TableWriter::addRow(const Row& row) { writeRow(out_, line_, cell_, columns_, row); }

}  // namespace prj_convert::xer
