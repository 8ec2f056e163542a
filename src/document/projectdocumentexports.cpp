// The document's exports: each names its file type and hands its writer to
// the shared steps.

#include "document/documentshell.h"
#include "document/exportfile.h"
#include "document/projectdocument.h"
#include "mpxml_export/mpxmlexport.h"
#include "projectmanager.h"
#include "sdef_export/sdefexport.h"
#include "xer_export/xerwriter.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace orvanto {

namespace {

// Null without an application object, and possibly without a top window, so it is only handed on
// as a parent, not dereferenced.
wxWindow* mainFrame() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

constexpr ExportFileType kMpxFile{"Export MPX File...", "MPX Files|*.mpx", ".mpx"};
constexpr ExportFileType kProjectXmlFile{"Export Microsoft Project XML File...", "Microsoft Project XML Files|*.xml",
                                         ".xml"};
constexpr ExportFileType kXerFile{"Export XER File...", "XER Files|*.xer", ".xer"};
constexpr ExportFileType kSdefFile{"Export SDEF File...", "SDEF Files|*.txt", ".txt"};

}  // namespace

// Asks for the path, writes, then reports; without a path it returns false before the writer runs,
// and nothing is reported here.
bool ProjectDocument::exportThroughStream(const ExportFileType& type,
                                          const std::function<bool(std::ostream&)>& writer) {
  wxWindow* parent = mainFrame();
  const std::optional<std::filesystem::path> path = askExportPath(parent, type);
  if (!path) return false;
  // Declared outside the block so that it outlives the busy cursor, whose destructor restores the
  // pointer before the outcome is reported.
  ExportOutcome outcome;
  {
    const wxBusyCursor busy;
    outcome = writeStreamExport(*path, writer, exportWrite_);
  }
  return reportExportOutcome(outcome, parent);
}

// For writers that need a file name instead of a stream: they get the chosen path first and the
// temporary one second, and both have the same type, so swapping them would still compile.
bool ProjectDocument::exportToPath(
    const ExportFileType& type,
    const std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>& writer) {
  wxWindow* parent = mainFrame();
  const std::optional<std::filesystem::path> path = askExportPath(parent, type);
  if (!path) return false;
  ExportOutcome outcome;
  {
    const wxBusyCursor busy;
    // Binds the chosen path, since writePathExport supplies only the temporary one.
    outcome = writePathExport(*path, [&](const std::filesystem::path& temporary) { return writer(*path, temporary); });
  }
  return reportExportOutcome(outcome, parent);
}

// The flag selects both the file type offered and the matching writer.
bool ProjectDocument::exportMpx(bool xml) {
  schedule::ProjectManager& project = getProjectManager();
  if (xml) {
    return exportThroughStream(
        kProjectXmlFile, [&](std::ostream& out) { return prj_convert::exportScheduleToProjectXml(project, out); });
  }
  return exportThroughStream(kMpxFile,
                             [&](std::ostream& out) { return prj_convert::exportScheduleToMpx(project, out); });
}

bool ProjectDocument::exportXer() {
  const schedule::ProjectManager& project = getProjectManager();
  // Options come before the path: cancelling them ends the export without a file being asked for.
  const std::optional<prj_convert::XerExportOptions> options =
      documentShellOf(*this).askXerExportOptions(mainFrame(), project);
  if (!options) return false;
  return exportThroughStream(kXerFile,
                             [&](std::ostream& out) { return prj_convert::writeXer(out, project, *options); });
}

bool ProjectDocument::exportSdef() {
  schedule::ProjectManager& project = getProjectManager();
  bool changedProject = false;
  if (!documentShellOf(*this).askSdefExportSettings(mainFrame(), project, changedProject)) return false;
  // The settings are the project file's to keep: closing must ask about them.
  // They are no edit of the schedule, so Undo does not take them back.
  if (changedProject) Modify(true);
  // Read after the dialog, so that settings just changed in the project reach the writer; reading
  // them earlier would export the old ones.
  const prj_convert::SdefExportOptions options = prj_convert::sdefOptionsOf(project);
  return exportThroughStream(
      kSdefFile, [&](std::ostream& out) { return prj_convert::exportScheduleToSdef(project, out, options); });
}

}  // namespace orvanto
