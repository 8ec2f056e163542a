// Tools > Export Excel: the workbook is saved under a temporary name beside
// the chosen file and takes its name only once it was written whole. The
// steps are the shared ones, spelt out because the exporter names the chosen
// file, not the temporary one, in its log.

#include "document/exportfile.h"
#include "document/projectdocument.h"
#include "excel_export/excelexport.h"
#include "projectmanager.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace orvanto {

namespace {

constexpr ExportFileType kExcelFile{"Export Excel File...", "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls", ".xlsx"};

}  // namespace

bool ProjectDocument::exportExcel() {
  wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  const std::optional<std::filesystem::path> chosen = askExportPath(parent, kExcelFile);
  if (!chosen) return false;
  schedule::ProjectManager& project = getProjectManager();
  ExportOutcome outcome;
  {
    const wxBusyCursor busy;
    outcome = writePathExport(*chosen, [&](const std::filesystem::path& temporary) {
      return prj_convert::exportScheduleToExcel(project, *chosen, temporary);
    });
  }
  return reportExportOutcome(outcome, parent);
}

}  // namespace orvanto
