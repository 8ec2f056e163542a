/*
 * Turns one column value into one cell write: std::visit picks the overload for the type the value
 * holds, and that overload writes a native number, date or boolean, a name, or the display text
 * already prepared in the cell. Values that are absent in their own way, such as a nil identifier
 * or a null pointer, return without a write, so the cell stays blank.
 */
#include "excel_export/excelcellwriter.h"

#include "calendar.h"
#include "costaccount.h"
#include "storepoint.h"

namespace prj_convert {

void ExcelCellWriter::displayText() const { sheet.writeStr(row, column, cell.text); }

void ExcelCellWriter::operator()(const schedule::Uuid& id) const {
  if (!id.is_nil()) displayText();
}

void ExcelCellWriter::operator()(const std::string& text) const { sheet.writeStr(row, column, text); }

void ExcelCellWriter::operator()(schedule::ConstraintType) const { displayText(); }

// A raw pointer converts implicitly to bool, so this overload also keeps a storepoint from being
// taken for a truth value.
void ExcelCellWriter::operator()(schedule::Storepoint* storepoint) const {
  if (storepoint) sheet.writeStr(row, column, storepoint->getName());
}

void ExcelCellWriter::operator()(const schedule::BaseSpan& span) const { sheet.writeNum(row, column, span.count); }

void ExcelCellWriter::operator()(const schedule::RealBasePeriod& period) const {
  sheet.writeNum(row, column, period.count);
}

void ExcelCellWriter::operator()(const schedule::Instant& instant) const {
  // A special instant has no calendar day, so it must leave before the date is split into year,
  // month and day.
  if (instant.is_special()) return;
  const auto day = instant.date().year_month_day();
  // NaN for a day before 1900, which the sheet refuses: the cell stays empty.
  sheet.writeNum(row, column, spreadsheet::Book::datePack(day.year, day.month, day.day), formats.date);
}

void ExcelCellWriter::operator()(schedule::Activity::Type) const { displayText(); }

void ExcelCellWriter::operator()(schedule::percent_t percent) const {
  // The fraction goes in unscaled because the format multiplies by 100 for display: 0.5 shows as
  // 50%.
  sheet.writeNum(row, column, percent.fraction, formats.percent);
}

void ExcelCellWriter::operator()(schedule::currency_t amount) const {
  // The raw value counts thousandths, so 12500 is written as 12.5.
  sheet.writeNum(row, column, static_cast<double>(amount.rawValue()) / 1000.0, formats.currency);
}

void ExcelCellWriter::operator()(const std::shared_ptr<schedule::Calendar>& calendar) const {
  if (calendar) sheet.writeStr(row, column, calendar->getName());
}

void ExcelCellWriter::operator()(const std::shared_ptr<schedule::CostAccount>& account) const {
  if (account) sheet.writeStr(row, column, account->getName());
}

void ExcelCellWriter::operator()(std::int32_t number) const { sheet.writeNum(row, column, number); }

void ExcelCellWriter::operator()(double number) const { sheet.writeNum(row, column, number); }

void ExcelCellWriter::operator()(const schedule::RelationshipList& list) const {
  if (!list.empty()) displayText();
}

void ExcelCellWriter::operator()(bool value) const { sheet.writeBool(row, column, value); }

}  // namespace prj_convert
