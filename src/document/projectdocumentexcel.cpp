// Tools > Export Excel: the workbook is saved under a temporary name beside
// the chosen file and takes its name only once it was written whole.

#include "document/exportfile.h"
#include "document/projectdocument.h"
#include "excel_export/excelexport.h"
#include "projectmanager.h"

namespace orvanto {

namespace {

constexpr ExportFileType kExcelFile{"Export Excel File...", "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls", ".xlsx"};

}  // namespace

bool ProjectDocument::exportExcel() {
  schedule::ProjectManager& project = getProjectManager();
  return exportToPath(kExcelFile, [&](const std::filesystem::path& chosen, const std::filesystem::path& temporary) {
    return prj_convert::exportScheduleToExcel(project, chosen, temporary);
  });
}

}  // namespace orvanto
