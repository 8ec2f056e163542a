/*
 * Builds the workbook model that is later replayed into a file. A book owns its formats and
 * sheets, and both carry its address, which is how a sheet recognises a foreign format. A write is
 * checked first and then appended as a small record, never merged with an earlier one for the same
 * cell, so the order of the records matters to the replay. Texts and formulas share one string per
 * sheet, where a record holds only the offset.
 */
#include "spreadsheet/spreadsheetbook.h"

#include "spreadsheet/celltext.h"
#include "spreadsheet/sheetnames.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace spreadsheet {

namespace {

// Only ASCII passes the checks below, so for an accepted name the limit of 255 bytes is also one
// of 255 characters.
bool isDefinedNameText(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!isLetter(name.front()) && name.front() != '_') return false;
  for (const char c : name)
    if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
  return true;
}

bool isRow(std::int32_t row) { return row >= 0 && row < kMaxRows; }
bool isColumn(std::int32_t column) { return column >= 0 && column < kMaxColumns; }

}  // namespace

// Only for Text and Formula records of this same sheet, as other kinds keep a value where textAt
// lies. The view points into texts_, so a later text write can invalidate it.
std::string_view Sheet::textOf(const CellRecord& cell) const {
  std::uint32_t length = 0;
  // Copied bytewise because a length can start at any offset, aligned or not.
  std::memcpy(&length, texts_.data() + cell.textAt, sizeof length);
  return std::string_view(texts_).substr(cell.textAt + sizeof length, length);
}

bool Sheet::place(std::int32_t row, std::int32_t column, const Format* format, CellRecord& cell) const {
  if (!isRow(row) || !isColumn(column)) return false;
  if (format && format->owner_ != owner_) return false;
  cell.row = static_cast<std::uint32_t>(row);
  cell.column = static_cast<std::uint16_t>(column);
  // addFormat stops at 255 formats, so the highest index is 254 and index + 1 still fits the byte.
  cell.format = format ? static_cast<std::uint8_t>(format->index_ + 1) : 0;
  return true;
}

bool Sheet::addText(std::int32_t row, std::int32_t column, std::string_view text, const Format* format,
                    CellRecord::Kind kind) {
  CellRecord cell;
  if (!place(row, column, format, cell)) return false;
  const std::string kept = cellText(text, kMaxTextCharacters);
  // An empty text is accepted but adds no record, not even for its format.
  if (kept.empty()) return true;
  cell.kind = kind;
  // Taken before the appends. "Start" written first gets offset 0 and fills 4 length bytes plus 5
  // of text, so the next text starts at 9.
  cell.textAt = texts_.size();
  const auto length = static_cast<std::uint32_t>(kept.size());
  texts_.append(reinterpret_cast<const char*>(&length), sizeof length);
  texts_.append(kept);
  cells_.push_back(cell);
  return true;
}

bool Sheet::writeStr(std::int32_t row, std::int32_t column, std::string_view text, const Format* format) {
  return addText(row, column, text, format, CellRecord::Text);
}

bool Sheet::writeFormula(std::int32_t row, std::int32_t column, std::string_view expression, const Format* format) {
  return addText(row, column, expression, format, CellRecord::Formula);
}

bool Sheet::writeNum(std::int32_t row, std::int32_t column, double value, const Format* format) {
  CellRecord cell;
  // The NaN that datePack answers for an impossible date is refused here.
  if (!std::isfinite(value) || !place(row, column, format, cell)) return false;
  cell.kind = CellRecord::Number;
  cell.number = value;
  cells_.push_back(cell);
  return true;
}

bool Sheet::writeBool(std::int32_t row, std::int32_t column, bool value, const Format* format) {
  CellRecord cell;
  if (!place(row, column, format, cell)) return false;
  cell.kind = CellRecord::Boolean;
  cell.boolean = value;
  cells_.push_back(cell);
  return true;
}

bool Sheet::setNamedRange(std::string_view name, std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                          std::int32_t lastColumn) {
  if (!isDefinedNameText(name)) return false;
  if (!isRow(firstRow) || !isRow(lastRow) || firstRow > lastRow) return false;
  if (!isColumn(firstColumn) || !isColumn(lastColumn) || firstColumn > lastColumn) return false;
  namedRanges_.push_back({std::string(name), static_cast<std::uint32_t>(firstRow), static_cast<std::uint32_t>(lastRow),
                          static_cast<std::uint16_t>(firstColumn), static_cast<std::uint16_t>(lastColumn)});
  return true;
}

Book::Book(BookKind kind) : kind_(kind) {}

Book::~Book() = default;

Format* Book::addFormat() {
  if (formats_.size() >= 255) return nullptr;
  formats_.push_back(std::unique_ptr<Format>(new Format(this, static_cast<std::uint8_t>(formats_.size()))));
  // The pointer stays valid as the list grows, since the vector moves only the owning pointers.
  return formats_.back().get();
}

Sheet* Book::addSheet(std::string_view name) {
  // Cleaned but not cut: a name that is too long is refused below rather than shortened.
  const std::string kept = cellText(name, std::numeric_limits<std::size_t>::max());
  std::vector<std::string_view> taken;
  taken.reserve(sheets_.size());
  for (const auto& sheet : sheets_) taken.push_back(sheet->name());
  if (!isAcceptedSheetName(kept, taken)) return nullptr;
  sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(this, kept)));
  return sheets_.back().get();
}

double Book::datePack(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  constexpr double kNotADate = std::numeric_limits<double>::quiet_NaN();
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return kNotADate;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return kNotADate;
  using Calendar = boost::gregorian::gregorian_calendar;
  const auto y = static_cast<unsigned short>(year);
  const auto m = static_cast<unsigned short>(month);
  // Checked before the date is built, because the constructor throws on a day its month does not
  // have.
  if (day > Calendar::end_of_month_day(y, m)) return kNotADate;
  const boost::gregorian::date date(y, m, static_cast<unsigned short>(day));
  // Excel counts 29 February 1900, which never was: every later day is one more.
  static const boost::gregorian::date dayZero(1899, 12, 31);
  static const boost::gregorian::date firstAfterMissingDay(1900, 3, 1);
  // 28 February 1900 gives 59 and 1 March gives 60 + 1 = 61. 4 March 2024 gives 45355, and 18:00
  // adds 0.75.
  double serial = static_cast<double>((date - dayZero).days()) + (date >= firstAfterMissingDay ? 1.0 : 0.0);
  serial += ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
  return serial;
}

}  // namespace spreadsheet
