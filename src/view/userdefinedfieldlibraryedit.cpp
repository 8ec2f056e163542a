/*
 * Edits a copy of the active schedule's field library in a dialog and submits the result to the
 * document as one command.
 */
#include "view/userdefinedfieldlibraryedit.h"

#include "dialogs/dialogseam.h"
#include "dialogs/userdefinedfieldsanswer.h"
#include "document/projectdocument.h"
#include "editpanes.h"
#include "projectmanager.h"
#include "udfcommands.h"
#include "view/viewhost.h"

#include <glog/logging.h>
#include <wx/docview.h>

#include <memory>
#include <utility>

namespace orvanto {

bool editUserDefinedFieldLibrary(wxWindow* parent, wxView& view) {
  ProjectDocument* document = projectDocumentOf(&view);
  const schedule::ActivityManager* schedule =
      document ? document->getProjectManager().getActiveActivityManager() : nullptr;
  if (schedule == nullptr) {
    LOG(ERROR) << "No active schedule to edit the user defined fields of";
    return false;
  }
  // The dialog works on this copy, so leaving it with anything but OK changes nothing in the
  // schedule.
  UserDefinedFieldsAnswer answer{schedule->getUserDefinedFields()};
  if (dialogSeam().showUserDefinedFields({parent, "User Defined Fields", wxSize(267, 185)}, view, answer) != wxID_OK) {
    return false;
  }
  // The cast gives null for a view without edit panes. The result is the document's own answer to
  // the submit.
  return document->submit(std::make_unique<editing::UdfLibraryManipCommand>(std::move(answer.fields),
                                                                            dynamic_cast<editing::EditPanes*>(&view)));
}

}  // namespace orvanto
