// The dialog seam's calls for the project document's questions: each shows
// the program's own dialog.

#include "dialogs/dialogseam.h"
#include "dialogs/exportsdefdlg.h"
#include "dialogs/exportxer.h"
#include "dialogs/filelockeddialog.h"
#include "dialogs/newproject.h"

#include <wx/stattext.h>

namespace orvanto {

int DialogSeam::showNewProject(const DialogPlacement& placement, NewProjectDialogAnswer& answer) {
  NewProject dialog(placement.parent, placement.caption, placement.size);
  const int result = dialog.ShowModal();
  // Any result but wxID_CANCEL copies the choices, so after a cancel answer.choices still holds
  // what the caller put there.
  if (result != wxID_CANCEL) answer.choices = dialog.getChoices();
  return result;
}

int DialogSeam::showFileLocked(const DialogPlacement& placement, FileLockedAnswer& answer) {
  FileLockedDialog dialog(placement.parent, wxID_ANY, placement.caption, wxDefaultPosition, placement.size);
  dialog.Raise();
  // Owner and date travel inwards here: both are UTF-8 text to show, and the planner's decision
  // comes back through the returned result alone.
  dialog.ownerLabel->SetLabel(wxString::FromUTF8(answer.owner));
  dialog.dateLabel->SetLabel(wxString::FromUTF8(answer.date));
  return dialog.ShowModal();
}

int DialogSeam::showExportXer(const DialogPlacement& placement, ExportXerAnswer& answer) {
  ExportXerDialog dialog(*answer.project, placement.parent, wxID_ANY, placement.caption, wxDefaultPosition,
                         placement.size);
  const int result = dialog.ShowModal();
  // Stricter than showNewProject: a result other than wxID_OK leaves answer.options as it came in.
  if (result == wxID_OK) answer.options = dialog.getOptions();
  return result;
}

int DialogSeam::showExportSdef(const DialogPlacement& placement, ExportSdefAnswer& answer) {
  ExportSdefDialog dialog(*answer.project, placement.parent, wxID_ANY, placement.caption, wxDefaultPosition,
                          placement.size);
  const int result = dialog.ShowModal();
  // Copied whatever the result, since the dialog itself stores the settings in the project when OK
  // is pressed and this flag reports what that did.
  answer.changedProject = dialog.changedProject();
  return result;
}

}  // namespace orvanto
