/*
 * Builds the workbook in memory from the active storepoint and saves it only when both sheets were
 * written. The exporting overloads add a file name check and then hand over to the common writer,
 * which gathers columns and activities, sorts the activities once and passes the same list to both
 * sheets.
 */
#include "excel_export/excelexport.h"

#include "activityidorder.h"
#include "activitymanager.h"
#include "asciicase.h"
#include "excel_export/excelsheetname.h"
#include "excel_export/excelsheets.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "uuid.h"

#include <glog/logging.h>

#include <algorithm>

namespace prj_convert {

bool exportScheduleToExcel(schedule::ProjectManager& project, const std::filesystem::path& fileName) {
  // Without a separate target the workbook is written straight to its final name.
  return exportScheduleToExcel(project, fileName, fileName);
}

bool exportScheduleToExcel(schedule::ProjectManager& project, const std::filesystem::path& fileName,
                           const std::filesystem::path& writtenAt) {
  // No library here writes Excel 97-2003 files; Excel and LibreOffice open an
  // Excel 2007 workbook by its content whatever its name says.
  if (base::toAsciiLower(fileName.extension().string()) != ".xlsx")
    LOG(WARNING) << "Writing an Excel 2007 workbook to " << fileName.string();
  // Only the place of writing matters from here on; the final name served the warning alone.
  return writeScheduleWorkbook(project, writtenAt);
}

bool writeScheduleWorkbook(schedule::ProjectManager& project, const std::filesystem::path& fileName) {
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  // This check comes first because the layout, the activity list and the sheet names below all
  // read the storepoint.
  if (!storepoint) {
    LOG(ERROR) << "Excel export: the project has no active storepoint";
    return false;
  }
  ExcelBook excel = createExcelBook(spreadsheet::BookKind::Xlsx);
  const std::vector<std::shared_ptr<schedule::Column>> columns = makeExportColumns(project);
  // The columns take a layout in their context, so a temporary one is set up that points at the
  // exported storepoint.
  schedule::Layout layout("dummy", schedule::newUuid());
  layout.setActiveStorepoint(storepoint->uuid, storepoint->name);

  std::vector<schedule::Activity*> activities;
  storepoint->activityManager->getActivities(activities);
  schedule::sortActivitiesById(activities);

  // Made once and given to both writers, since the formulas of the second sheet must quote exactly
  // the name the first sheet was added under.
  const std::string activitiesSheetName = makeExcelSheetBaseName(storepoint->getName()) + " activities";
  const bool sheetsWritten =
      writeActivitiesSheet(*excel.book, activities, excel.formats, activitiesSheetName, *storepoint, columns, layout) &&
      writeRelationshipsSheet(*excel.book, activities, excel.formats, activitiesSheetName, *storepoint);
  // A book without its sheets is no export: nothing is written.
  return sheetsWritten && excel.book->save(fileName);
}

ExcelBook createExcelBook(spreadsheet::BookKind kind) {
  ExcelBook excel{std::make_unique<spreadsheet::Book>(kind), {}};
  // The formats come from the book and are kept as plain pointers, so they must be used only while
  // that book exists.
  const auto numberFormat = [&excel](std::uint8_t index) {
    spreadsheet::Format* format = excel.book->addFormat();
    format->setNumFormat(index);
    return format;
  };
  excel.formats.date = numberFormat(14);
  excel.formats.currency = numberFormat(7);
  excel.formats.percent = numberFormat(9);
  return excel;
}

std::vector<std::shared_ptr<schedule::Column>> makeExportColumns(schedule::ProjectManager& project) {
  return schedule::makeAvailableColumns(&project, project.getActiveStorepoint(), false, false);
}

}  // namespace prj_convert
