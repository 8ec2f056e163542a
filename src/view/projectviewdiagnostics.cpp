// The developer menu's diagnostics: the network as a Graphviz file, and the
// table as a comparison with the dates an XER import kept.

#include "activechain.h"
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "networkdump.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/barsplitter.h"
#include "view/menutrace.h"
#include "view/projectview.h"
#include "view/shell.h"
#include "view/xerdifferences.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <filesystem>
#include <string>

namespace orvanto {

// Serves two menu commands that work on the active schedule of the view's document. One asks for a
// file name and writes the activity network there as DOT text; the other hands the schedule and
// the active layout to the comparison, then fits the sash and tells the views. Each returns early,
// changing nothing, when there is no document or active schedule, and the comparison also needs an
// active layout.
void ProjectView::onExportDot(wxCommandEvent&) {
  const MenuTrace trace("Export DOT...");
  ProjectDocument* document = projectDocument();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  if (schedule == nullptr) return;
  wxWindow* parent = topMainFrame() != nullptr ? &topMainFrame()->asFrame() : GetFrame();
  wxFileDialog dialog(parent, "Export DOT File...", wxEmptyString, wxEmptyString, "DOT Files|*.gv",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  // u8path reads its argument as UTF-8, so the dialog's answer is converted to UTF-8 first; a name
  // with accented letters would otherwise be misread on some platforms.
  const std::filesystem::path path = std::filesystem::u8path(ensureExtension(dialog.GetPath().utf8_string(), ".gv"));
  if (!prj_convert::exportActivityNetworkDot(*schedule, path)) {
    wxMessageBox("Could not open file for writing.", "Export Error", wxOK | wxICON_ERROR, parent);
  }
}

void ProjectView::onHighlightXerDifferences(wxCommandEvent&) {
  const MenuTrace trace("Highlight XER Scheduling Differences");
  ProjectDocument* document = projectDocument();
  if (document == nullptr) return;
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::Layout* layout = editing::activeLayoutOrNull(project);
  const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(project);
  if (layout == nullptr || schedule == nullptr) return;
  showXerDifferences(*schedule, *layout);
  // The table width is read after the comparison has run, so a change it makes to the columns
  // counts in the new sash position.
  if (barSplitter_ != nullptr && barSplitter_->IsSplit()) barSplitter_->SetSashPosition(barSplitter_->getTableWidth());
  postHint(editing::ProjectViewUpdateHints::Reorganized, "formatting columns");
}

}  // namespace orvanto
