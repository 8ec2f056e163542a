#pragma once
// The active schedule as an Excel workbook: an activities sheet with every
// column the project offers, one row per activity by ID, and a relationships
// sheet whose description cells look the activities up by VLOOKUP in the
// activities sheet's named range "Activities".
//
//   bool written = prj_convert::exportScheduleToExcel(project, "/home/me/Plan.xlsx");
//   // sheets "Current activities" and "Current relationships"
//
// Every file kind is written as an Excel 2007 workbook; a name that does not end
// in ".xlsx" (any letter case) is logged as a warning and written all the same.
// False when a sheet name is refused or the file could not be written; the
// file may then be incomplete, so callers write to a temporary name.

#include "columns/column.h"
#include "spreadsheet/spreadsheetbook.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// The three number formats the export uses; the header cells use none.
struct ExcelFormats {
  const spreadsheet::Format* date = nullptr;      // built-in 14, short date
  const spreadsheet::Format* currency = nullptr;  // built-in 7, currency with two decimals
  const spreadsheet::Format* percent = nullptr;   // built-in 9, whole percent
};

struct ExcelBook {
  std::unique_ptr<spreadsheet::Book> book;
  ExcelFormats formats;
};

bool exportScheduleToExcel(schedule::ProjectManager& project, const std::filesystem::path& fileName);
// The same for a file written under another name first: the workbook goes to
// `writtenAt`, which the caller moves onto `fileName` once this answered true.
// The warning names `fileName`.
bool exportScheduleToExcel(schedule::ProjectManager& project, const std::filesystem::path& fileName,
                           const std::filesystem::path& writtenAt);
// The workbook written at `fileName`, whatever its extension, without the warning.
bool writeScheduleWorkbook(schedule::ProjectManager& project, const std::filesystem::path& fileName);

ExcelBook createExcelBook(spreadsheet::BookKind kind);

// Every column the project offers for its active storepoint, without the
// variance and topological index columns; "ID" and "Description" first.
std::vector<std::shared_ptr<schedule::Column>> makeExportColumns(schedule::ProjectManager& project);

}  // namespace prj_convert
