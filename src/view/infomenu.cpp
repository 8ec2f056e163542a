// The project view's Info menu: the editors of the schedule's libraries.
// Every editor is shown over the view's frame at the same requested size.

#include "view/infomenu.h"

#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "view/userdefinedfieldlibraryedit.h"

#include <glog/logging.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>

namespace orvanto {

namespace {

// Goes with each request made to the dialog seam here. The user-defined fields editor is called
// through its own function, which is given no size.
const wxSize kDialogSize(267, 185);

}  // namespace

// Without a frame it returns before touching the context, so an info entry set earlier stays as it
// was.
bool InfoMenu::createInfoMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  // A reference to the context's own entry, so the assignment below stores the new menu there at
  // once, before its rows are added.
  wxMenu*& menu = context_.menus().info;
  menu = new wxMenu;
  appendRows(*menu, *frame,
             {{command::CodeLibrary, "&Code Library...", "", wxITEM_NORMAL, "tables-stacks-@x.png"},
              {command::Calendars, "Ca&lendars...", "", wxITEM_NORMAL, "calendar-month-@x.png"},
              {command::CostAccounts, "Cost &Accounts...", "", wxITEM_NORMAL, "money-@x.png"},
              {command::ResourceLibrary, "&Resource Library...", "", wxITEM_NORMAL, "block-@x.png"},
              {command::UserDefinedFields, "&User Defined Fields...", "", wxITEM_NORMAL, "card--plus-@x.png"}});
  // Availability is asked once, while the menu is built; nothing in this class asks again later.
  // The rows must already be in the menu, since they are enabled by id.
  const DialogSeam& dialogs = dialogSeam();
  menu->Enable(command::CodeLibrary, dialogs.isAvailable(DialogKind::CodeLibrary));
  menu->Enable(command::Calendars, dialogs.isAvailable(DialogKind::CalendarCreator));
  menu->Enable(command::CostAccounts, dialogs.isAvailable(DialogKind::CostAccountDialog));
  menu->Enable(command::ResourceLibrary, dialogs.isAvailable(DialogKind::ResourceLibraryDialog));
  menu->Enable(command::UserDefinedFields, dialogs.isAvailable(DialogKind::UserDefinedFieldsDialog));
  return true;
}

void InfoMenu::onInfoCodeLibrary(wxCommandEvent&) {
  const MenuTrace trace("Info > Code Library");
  dialogSeam().showCodeLibrary({context_.frame(), "Code Library", kDialogSize}, context_.view());
}

// Edits the calendars of the active storepoint directly, not through a command. So after OK this
// handler itself has to do what a command would otherwise bring about: deal with the undo history,
// mark the document modified, drop cached drawing data and ask for a reschedule.
void InfoMenu::onInfoCalendars(wxCommandEvent&) {
  const MenuTrace trace("Info > Calendars");
  ProjectDocument* document = context_.document();
  schedule::Storepoint* storepoint = document->getProjectManager().getActiveStorepoint();
  // Tested before the dialog opens, because the dialog is given the storepoint by reference.
  if (storepoint == nullptr) {
    LOG(ERROR) << "No active storepoint to edit the calendars of";
    return;
  }
  CalendarCreatorAnswer answer;
  // Any result but wxID_OK ends here, with the document not marked as modified, the undo history
  // kept and no hint posted.
  if (dialogSeam().showCalendarCreator({context_.frame(), "Calendar Creator", kDialogSize}, *storepoint, answer) !=
      wxID_OK) {
    LOG(INFO) << "User cancelled calendar changes";
    return;
  }
  // Undoing an older command could give an activity a calendar the schedule
  // no longer lists.
  if (answer.removedCalendars) {
    // A document may have no command processor, and then there is no history to clear.
    if (wxCommandProcessor* processor = document->GetCommandProcessor()) {
      processor->ClearCommands();
      // Clearing the commands does not by itself refresh the Undo and Redo menu texts, which would
      // go on naming commands that are gone.
      processor->SetMenuStrings();
    }
    LOG(INFO) << "Undo history cleared: calendars were removed";
  }
  // The dialog changed the calendars in place and tells nothing of what it
  // changed: whatever was drawn or scheduled from them is redone.
  document->Modify(true);
  // The caches go before the hint is posted, so that the update it causes cannot draw from the old
  // calendars.
  context_.visualizer().clearCaches();
  context_.postHint(editing::ProjectViewUpdateHints::ForceRescheduledOnly, "info > calendars");
}

void InfoMenu::onInfoCostAccounts(wxCommandEvent&) {
  const MenuTrace trace("Info > Cost Accounts");
  dialogSeam().showCostAccounts({context_.frame(), "Cost Accounts", kDialogSize}, context_.view());
}

void InfoMenu::onInfoResourceLibrary(wxCommandEvent&) {
  const MenuTrace trace("Info > Resource Library");
  dialogSeam().showResourceLibrary({context_.frame(), "Resource Library", kDialogSize}, context_.view());
}

void InfoMenu::onInfoUserDefinedFields(wxCommandEvent&) {
  const MenuTrace trace("Info > User Defined Fields");
  editUserDefinedFieldLibrary(context_.frame(), context_.view());
}

void InfoMenu::onInfoWbs(wxCommandEvent&) { const MenuTrace trace("Info > WBS"); }

}  // namespace orvanto
