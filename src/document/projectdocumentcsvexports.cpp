// The document's CSV exports: the activity table with every available column,
// and the relationships.

#include "csv_export/csvexport.h"
#include "document/exportfile.h"
#include "document/projectdocument.h"
#include "projectmanager.h"

namespace orvanto {

namespace {

constexpr ExportFileType kActivitiesCsvFile{"Export CSV File...", "CSV Files|*.csv", ".csv"};
constexpr ExportFileType kRelationshipsCsvFile{"Export Relationships...", "CSV Files|*.csv", ".csv"};

}  // namespace

// False when no path is chosen, and then the CSV writer is never called; otherwise the answer is
// that of the report on the written file.
bool ProjectDocument::exportCsv() {
  schedule::ProjectManager& project = getProjectManager();
  // The writer borrows project by reference, so it must be run before this call returns and not be
  // kept for later.
  return exportThroughStream(kActivitiesCsvFile,
                             [&](std::ostream& out) { return prj_convert::exportActivitiesCsv(project, out); });
}

bool ProjectDocument::exportRelationshipsCsv() {
  schedule::ProjectManager& project = getProjectManager();
  return exportThroughStream(kRelationshipsCsvFile,
                             [&](std::ostream& out) { return prj_convert::writeRelationshipsCsv(project, out); });
}

}  // namespace orvanto
