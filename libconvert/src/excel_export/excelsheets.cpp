/*
 * Fills the two sheets of the export from one sorted activity list. The activities sheet gets a
 * header and a row per activity, and defines the named range that the formulas of the
 * relationships sheet search. Both writers stop with false when their sheet cannot be added, and
 * the sheet name given to the second must be the one used for the first.
 */
#include "excel_export/excelsheets.h"

#include "activity.h"
#include "activitymanager.h"
#include "excel_export/excelcellwriter.h"
#include "excel_export/excelsheetname.h"
#include "relationship.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <variant>

namespace prj_convert {

namespace {

spreadsheet::Sheet* addSheet(spreadsheet::Book& book, const std::string& name) {
  spreadsheet::Sheet* sheet = book.addSheet(name);
  if (!sheet) LOG(ERROR) << "Excel export: the sheet name \"" << name << "\" is not allowed";
  return sheet;
}

// For 'A', row 2 and "Plan activities" this gives VLOOKUP(A2, 'Plan activities'!Activities, 2,
// FALSE). The 2 picks the second column of the range, so the description must stay second among
// the export columns; FALSE asks for an exact match of the ID.
std::string lookupFormula(char idColumn, std::int32_t excelRow, const std::string& activitiesSheetName) {
  return "VLOOKUP(" + std::string(1, idColumn) + std::to_string(excelRow) + ", '" + activitiesSheetName +
         "'!Activities, 2, FALSE)";
}

}  // namespace

bool writeActivitiesSheet(spreadsheet::Book& book, const std::vector<schedule::Activity*>& activities,
                          const ExcelFormats& formats, const std::string& sheetName, schedule::Storepoint& storepoint,
                          const std::vector<std::shared_ptr<schedule::Column>>& columns,
                          const schedule::Layout& layout) {
  spreadsheet::Sheet* sheet = addSheet(book, sheetName);
  if (!sheet) return false;
  const auto columnCount = static_cast<std::int32_t>(columns.size());
  for (std::int32_t c = 0; c < columnCount; ++c) sheet->writeStr(0, c, columns[c]->name());
  schedule::ColumnContext context{&storepoint, &layout, {}};
  context.storepoints.push_back(&storepoint);
  std::int32_t row = 1;
  for (const schedule::Activity* activity : activities) {
    for (std::int32_t c = 0; c < columnCount; ++c) {
      const schedule::ColumnCell cell = columns[c]->getCell(*activity, context);
      // The writer holds references to the cell and the sheet, so it is used up at once; a column
      // without a value leaves its cell blank.
      if (cell.value) std::visit(ExcelCellWriter{cell, *sheet, formats, row, c}, *cell.value);
    }
    ++row;
  }
  // The range name is spelled out again in lookupFormula, so the two must change together. Row 0
  // is left out because it holds the headings.
  sheet->setNamedRange("Activities", 1, row, 0, columnCount + 1);
  return true;
}

bool writeRelationshipsSheet(spreadsheet::Book& book, const std::vector<schedule::Activity*>& activities,
                             const ExcelFormats&, const std::string& activitiesSheetName,
                             schedule::Storepoint& storepoint) {
  spreadsheet::Sheet* sheet = addSheet(book, makeExcelSheetBaseName(storepoint.getName()) + " relationships");
  if (!sheet) return false;
  const char* const header[] = {
      "Predecessor", "Predecessor Description", "Successor", "Successor Description", "Type", "Lag", "Driving"};
  for (std::int32_t c = 0; c < 7; ++c) sheet->writeStr(0, c, header[c]);
  const schedule::ActivityManager& manager = *storepoint.activityManager;
  // Counts rows from 0 as the sheet does, while formulas count from 1; hence the v + 1 below,
  // where row 1 refers to A2 and C2.
  std::int32_t v = 1;
  for (const schedule::Activity* predecessor : activities) {
    const std::shared_ptr<schedule::Calendar>& predecessorCalendar = manager.getCalendar(predecessor);
    // Walking only the successors lists a relationship under its predecessor and not a second time
    // under its successor.
    for (const schedule::Relationship& relationship : predecessor->getSuccessors()) {
      const schedule::Activity* successor = relationship.getSuccessor();
      // Leaving before v is advanced keeps the rows without gaps.
      if (!successor) continue;
      const std::shared_ptr<schedule::Calendar>& successorCalendar = manager.getCalendar(successor);
      sheet->writeStr(v, 0, predecessor->getId());
      sheet->writeFormula(v, 1, lookupFormula('A', v + 1, activitiesSheetName));
      sheet->writeStr(v, 2, successor->getId());
      sheet->writeFormula(v, 3, lookupFormula('C', v + 1, activitiesSheetName));
      sheet->writeStr(v, 4, relationship.getTypeName());
      sheet->writeNum(v, 5, relationship.getLag().count);
      // The driving test needs the calendars of both ends; when either is missing it is not called
      // and the cell says false.
      sheet->writeBool(
          v, 6,
          predecessorCalendar && successorCalendar && relationship.isDriving(predecessorCalendar, successorCalendar));
      ++v;
    }
  }
  sheet->setNamedRange("Relationships", 1, v, 0, 6);
  return true;
}

}  // namespace prj_convert
