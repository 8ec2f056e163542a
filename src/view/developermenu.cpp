/*
 * Handlers behind the developer menu. Two flip a setting and one empties the file history of the
 * view's document manager. The two diagnostics go from the context's document through its project
 * manager to the active schedule, and return quietly when the document, the schedule or a layout
 * they need is missing. The DOT export only reads the schedule, while the XER comparison works on
 * the active layout and then tells the views about it.
 */
#include "view/developermenu.h"

#include "activechain.h"
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "networkdump.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/shell.h"
#include "view/xerdifferences.h"

#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace orvanto {

void DeveloperMenu::onToggleFps(wxCommandEvent&) { context_.setFpsShown(!context_.isFpsShown()); }

void DeveloperMenu::onToggleAutoSave(wxCommandEvent&) {
  if (ShellApplication* app = shellApplication()) app->toggleAutoSave();
  // Runs after the toggle, so that whatever the frame reads of the setting is the new value.
  if (ShellFrame* main = topMainFrame()) main->syncWithView(&context_.facts());
}

void DeveloperMenu::onClearFileHistory(wxCommandEvent&) {
  wxDocManager* manager = context_.view().GetDocumentManager();
  wxFileHistory* history = manager ? manager->GetFileHistory() : nullptr;
  if (!history) return;
  // Removes from the back, so the indexes still to come stay valid: with three entries it removes
  // 2, 1, 0. The count is unsigned, hence the test before the subtraction.
  for (std::size_t count = history->GetCount(); count > 0; --count) history->RemoveFileFromHistory(count - 1);
}

void DeveloperMenu::onExportDot(wxCommandEvent&) {
  const MenuTrace trace("Export DOT...");
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  if (schedule == nullptr) return;
  wxWindow* parent = topMainFrame() != nullptr ? &topMainFrame()->asFrame() : context_.frame();
  wxFileDialog dialog(parent, "Export DOT File...", wxEmptyString, wxEmptyString, "DOT Files|*.gv",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return;
  // The dialog's path travels as UTF-8 and u8path reads it as such, so names outside the local
  // code page survive.
  const std::filesystem::path path = std::filesystem::u8path(ensureExtension(dialog.GetPath().utf8_string(), ".gv"));
  if (!prj_convert::exportActivityNetworkDot(*schedule, path)) {
    wxMessageBox("Could not open file for writing.", "Export Error", wxOK | wxICON_ERROR, parent);
  }
}

void DeveloperMenu::onHighlightXerDifferences(wxCommandEvent&) {
  const MenuTrace trace("Highlight XER Scheduling Differences");
  ProjectDocument* document = context_.document();
  if (document == nullptr) return;
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::Layout* layout = editing::activeLayoutOrNull(project);
  const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(project);
  if (layout == nullptr || schedule == nullptr) return;
  showXerDifferences(*schedule, *layout);
  context_.fitTableToColumns();
  context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "formatting columns");
}

}  // namespace orvanto
