#pragma once
// One cell of the activities sheet, written by the type of its value:
//
//   std::visit(ExcelCellWriter{cell, sheet, formats, row, column}, *cell.value);
//
// Dates become date serials in the date format (the time of day is dropped),
// percents fractions in the percent format, amounts currency units in the
// currency format, spans and periods their counts; identifiers, constraint
// and activity types and relationship lists their display text, calendars,
// cost accounts and storepoints their names. A nil identifier, an unset or
// infinite date, an empty list, a missing calendar, account or storepoint
// and an empty text leave the cell empty.

#include "excel_export/excelexport.h"

#include <cstdint>

namespace prj_convert {

struct ExcelCellWriter {
  const schedule::ColumnCell& cell;
  spreadsheet::Sheet& sheet;
  const ExcelFormats& formats;
  std::int32_t row;
  std::int32_t column;

  void operator()(const schedule::Uuid& id) const;
  void operator()(const std::string& text) const;
  void operator()(schedule::ConstraintType type) const;
  void operator()(schedule::Storepoint* storepoint) const;
  void operator()(const schedule::BaseSpan& span) const;
  void operator()(const schedule::RealBasePeriod& period) const;
  void operator()(const schedule::Instant& instant) const;
  void operator()(schedule::Activity::Type type) const;
  void operator()(schedule::percent_t percent) const;
  void operator()(schedule::currency_t amount) const;
  void operator()(const std::shared_ptr<schedule::Calendar>& calendar) const;
  void operator()(const std::shared_ptr<schedule::CostAccount>& account) const;
  void operator()(std::int32_t number) const;
  void operator()(double number) const;
  void operator()(const schedule::RelationshipList& list) const;
  void operator()(bool value) const;

 private:
  void displayText() const;
};

}  // namespace prj_convert
