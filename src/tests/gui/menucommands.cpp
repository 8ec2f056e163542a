/*
 * Sends menu commands to a window from a test and puts what came of them into strings a test can
 * compare: the names of the commands done, a view's hint, and the titles of dialogs answered with
 * Cancel.
 */
#include "menucommands.h"

#include "document/projectviewupdatehintsobject.h"

#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/window.h>

#include <cstdio>

namespace guitest {

bool sendMenuCommand(wxWindow& window, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&window);
  return window.GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> doneCommands(wxDocument& document) {
  std::vector<std::string> names;
  const wxCommandProcessor& processor = *document.GetCommandProcessor();
  // No current command means that nothing is done, even if undone commands are still listed.
  // Without this return the loop below would never meet its stop and would name them all.
  if (processor.GetCurrentCommand() == nullptr) return names;
  for (const wxObject* done : processor.GetCommands()) {
    names.push_back(static_cast<const wxCommand*>(done)->GetName().utf8_string());
    if (done == processor.GetCurrentCommand()) break;
  }
  return names;
}

std::string hintText(const wxObject* hint) {
  const editing::ProjectViewUpdateHints hints = orvanto::hintsOf(hint);
  char flags[16];
  std::snprintf(flags, sizeof flags, "%x ", hints.getFlags());
  return flags + hints.getReason();
}

int CancelledDialogs::Enter(wxDialog* dialog) {
  const auto* file = dynamic_cast<wxFileDialogBase*>(dialog);
  titles.push_back((file != nullptr ? file->GetMessage() : dialog->GetTitle()).utf8_string());
  return wxID_CANCEL;
}

}  // namespace guitest
