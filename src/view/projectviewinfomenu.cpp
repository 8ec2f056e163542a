// The project view's Info menu: the editors of the schedule's libraries.
// Every editor is shown over the view's frame at the same requested size.

#include "dialogs/dialogseam.h"
#include "dialogs/userdefinedfieldsanswer.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "udfcommands.h"
#include "view/menutrace.h"
#include "view/projectview.h"

#include <glog/logging.h>
#include <wx/menu.h>

#include <memory>
#include <utility>

namespace orvanto {

namespace {

const wxSize kDialogSize(267, 185);

}  // namespace

// Builds the menu into menus_.info. Without a frame it answers false before anything is created,
// so menus_.info keeps what it held.
bool ProjectView::createInfoMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  menus_.info = new wxMenu;
  appendRows(*menus_.info, *frame,
             {{command::CodeLibrary, "&Code Library...", "", wxITEM_NORMAL, "tables-stacks-@x.png"},
              {command::Calendars, "Ca&lendars...", "", wxITEM_NORMAL, "calendar-month-@x.png"},
              {command::CostAccounts, "Cost &Accounts...", "", wxITEM_NORMAL, "money-@x.png"},
              {command::ResourceLibrary, "&Resource Library...", "", wxITEM_NORMAL, "block-@x.png"},
              {command::UserDefinedFields, "&User Defined Fields...", "", wxITEM_NORMAL, "card--plus-@x.png"}});
  // An editor the dialog seam cannot show has its item greyed out, not left out. This comes after
  // appendRows because wxMenu::Enable finds an item by its id, so the item must already be in the
  // menu. Availability is read once, while the menu is built.
  const DialogSeam& dialogs = dialogSeam();
  menus_.info->Enable(command::CodeLibrary, dialogs.isAvailable(DialogKind::CodeLibrary));
  menus_.info->Enable(command::Calendars, dialogs.isAvailable(DialogKind::CalendarCreator));
  menus_.info->Enable(command::CostAccounts, dialogs.isAvailable(DialogKind::CostAccountDialog));
  menus_.info->Enable(command::ResourceLibrary, dialogs.isAvailable(DialogKind::ResourceLibraryDialog));
  menus_.info->Enable(command::UserDefinedFields, dialogs.isAvailable(DialogKind::UserDefinedFieldsDialog));
  return true;
}

void ProjectView::onInfoCodeLibrary(wxCommandEvent&) {
  const MenuTrace trace("Info > Code Library");
  // The editor is handed the view itself and its answer is not looked at: no hint is posted from
  // here and the document is not marked as modified.
  dialogSeam().showCodeLibrary({GetFrame(), "Code Library", kDialogSize}, *this);
}

void ProjectView::onInfoCalendars(wxCommandEvent&) {
  const MenuTrace trace("Info > Calendars");
  ProjectDocument* document = projectDocument();
  schedule::Storepoint* storepoint = document->getProjectManager().getActiveStorepoint();
  if (storepoint == nullptr) {
    LOG(ERROR) << "No active storepoint to edit the calendars of";
    return;
  }
  // The dialog gets the storepoint itself, not an answer to be applied later. Any result but
  // wxID_OK leaves here, before the document is marked as modified.
  if (dialogSeam().showCalendarCreator({GetFrame(), "Calendar Creator", kDialogSize}, *storepoint) != wxID_OK) {
    LOG(INFO) << "User cancelled calendar changes";
    return;
  }
  // The dialog changed the calendars in place and tells nothing of what it
  // changed: whatever was drawn or scheduled from them is redone.
  document->Modify(true);
  // The caches go before the hint is posted, so that nothing that answers the hint draws from what
  // was kept for the old calendars.
  getVisualizer().clearCaches();
  postHint(editing::ProjectViewUpdateHints::ForceRescheduledOnly, "info > calendars");
}

void ProjectView::onInfoCostAccounts(wxCommandEvent&) {
  const MenuTrace trace("Info > Cost Accounts");
  dialogSeam().showCostAccounts({GetFrame(), "Cost Accounts", kDialogSize}, *this);
}

void ProjectView::onInfoResourceLibrary(wxCommandEvent&) {
  const MenuTrace trace("Info > Resource Library");
  dialogSeam().showResourceLibrary({GetFrame(), "Resource Library", kDialogSize}, *this);
}

// Unlike the calendars, the fields are not edited in place: the dialog fills an answer, and a
// command submitted to the document brings the change in. A cancelled dialog therefore leaves
// nothing to take back.
void ProjectView::onInfoUserDefinedFields(wxCommandEvent&) {
  const MenuTrace trace("Info > User Defined Fields");
  ProjectDocument* document = projectDocument();
  const schedule::ActivityManager* schedule = document->getProjectManager().getActiveActivityManager();
  if (schedule == nullptr) {
    LOG(ERROR) << "No active schedule to edit the user defined fields of";
    return;
  }
  // The dialog starts from the fields as they are now. On wxID_OK the edited set is moved out of
  // the answer into the command, so answer.fields must not be read after the submit.
  UserDefinedFieldsAnswer answer{schedule->getUserDefinedFields()};
  if (dialogSeam().showUserDefinedFields({GetFrame(), "User Defined Fields", kDialogSize}, *this, answer) != wxID_OK) {
    return;
  }
  // The view's panes have no rows built from the library yet, so the command
  // is given none to rebuild.
  document->submit(std::make_unique<editing::UdfLibraryManipCommand>(std::move(answer.fields), nullptr));
}

void ProjectView::onInfoWbs(wxCommandEvent&) { const MenuTrace trace("Info > WBS"); }

}  // namespace orvanto
