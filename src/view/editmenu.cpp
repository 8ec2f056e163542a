// The project view's Edit menu: the selection commands, Delete, and linking
// and unlinking the selected activities.

#include "view/editmenu.h"

#include "activitycommands.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "relationship.h"
#include "relationshipcommands.h"
#include "selectionrelationships.h"
#include "view/editinsertmenus.h"
#include "view/focusedtextbox.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "viewmenustates.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanto {

namespace {

using schedule::Activity;
using schedule::Relationship;

// What the Delete key does in a text box: the selected characters go, or
// the one after the caret, and the box tells its listeners once.
void deleteInText(wxTextCtrl& text) {
  // The range is clamped first, so that the positions used for erasing cannot lie outside the
  // text. With "abcd" and the caret after "b", from and to are both 2, to grows to 3 and "c" goes;
  // a selection from 1 to 3 removes "bc". With the caret at the end nothing is erased, but the
  // listeners are still told.
  long from = 0;
  long to = 0;
  text.GetSelection(&from, &to);
  wxString value = text.GetValue();
  const auto length = static_cast<long>(value.length());
  from = std::clamp(from, 0L, length);
  to = std::clamp(to, from, length);
  if (from == to && to < length) ++to;
  value.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  // ChangeValue replaces the text without sending wxEVT_TEXT, which is why the event is built and
  // sent by hand below. It also resets the control's modified flag, and MarkDirty sets it again.
  text.ChangeValue(value);
  text.SetInsertionPoint(from);
  text.MarkDirty();
  wxCommandEvent changed(wxEVT_TEXT, text.GetId());
  changed.SetEventObject(&text);
  changed.SetString(value);
  text.GetEventHandler()->ProcessEvent(changed);
}

// Unchanged leaves the item as it was, so it is not the same as disabling. The null check lets
// refreshSelectionPanes run while one of the menus does not exist yet.
void apply(wxMenu* menu, int id, editing::MenuItemState state) {
  if (menu == nullptr || state == editing::MenuItemState::Unchanged) return;
  menu->Enable(id, state == editing::MenuItemState::Enable);
}

// No active organization counts as one without rows, so callers need no null check of their own.
std::vector<Activity*> organizedRows(const schedule::Organization* organization) {
  return organization != nullptr ? organization->getActivities() : std::vector<Activity*>();
}

}  // namespace

// The menu pointers go into the context before the two refreshes at the end, because
// updateCollapseMenu and refreshSelectionPanes read them from there. Called earlier, they would
// find no Edit menu and change nothing.
bool EditMenu::createEditMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  const EditMenus built = buildEditMenu(*frame);
  ProjectMenus& menus = context_.menus();
  menus.edit = built.edit;
  menus.copyCellsTo = built.copyCellsTo;
  menus.link = built.link;
  menus.unlink = built.unlink;
  updateCollapseMenu();
  // Nothing is selected in a new view.
  refreshSelectionPanes();
  return true;
}

// Turns the size of the selection and the view kind into item states. A project without an active
// layout is treated as a bar chart. Without a document every item keeps its state.
void EditMenu::refreshSelectionPanes() {
  const ProjectDocument* document = context_.document();
  if (document == nullptr) return;
  const ProjectMenus& menus = context_.menus();
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  const editing::SelectionMenuStates states = editing::selectionMenuStates(
      document->getEditedProject().getSelection().size(), layout ? layout->getViewKind() : schedule::Layout::BarChart);
  apply(menus.edit, command::FillCell, states.fillCell);
  apply(menus.edit, command::CopyCellsToMenu, states.copyCellsTo);
  // The submenu is filled only when it is being enabled. The current copyTargets_ goes in as the
  // list to compare with, and the result replaces it after the call, so that the list and the item
  // ids keep matching for onEditCopyCellTo.
  if (states.copyCellsTo == editing::MenuItemState::Enable && menus.copyCellsTo != nullptr) {
    copyTargets_ = buildCopyCellsMenu(*menus.copyCellsTo, layout,
                                      document->getEditedProject().getSelection().getFocusedColumn(), copyTargets_);
  }
  apply(menus.edit, command::Delete, states.deleteSelection);
  apply(menus.edit, command::LinkMenu, states.linkSelection);
  apply(menus.edit, command::UnlinkMenu, states.unlinkSelection);
  // This item belongs to the Insert menu but depends on the same selection, so it is updated here
  // with the others.
  apply(menus.insert, command::InsertRelated, states.relatedActivity);
}

void EditMenu::onEditSelectAll(wxCommandEvent&) {
  const MenuTrace trace("Edit > Select All");
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::ActivityManager* schedule = project.getActiveActivityManager();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  // The old selection goes first, so activities hidden by the filters do not stay selected.
  // Without an active schedule the command ends with an empty selection.
  selection.clear();
  if (schedule != nullptr) {
    std::vector<Activity*> shown;
    schedule->getActivities(shown);
    // Without an active layout there are no filters to apply, and all activities of the schedule
    // are selected.
    if (const schedule::Layout* layout = project.getActiveLayout()) {
      layout->getAppliedFilters().apply(*schedule, shown, shown);
    }
    for (const Activity* activity : shown) selection.addActivity(activity);
  }
  context_.postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "edit > select all");
}

void EditMenu::onEditInvertSelection(wxCommandEvent&) {
  const MenuTrace trace("Edit > Invert Selection");
  editing::ActivitySelection& selection = context_.document()->getEditedProject().getSelection();
  // This works on the rows of the active organization, where Select All works on the filtered
  // schedule. With rows A, B and C and only B selected, A and C end up selected. A selected
  // activity that has no row is not toggled and stays selected.
  if (const schedule::Organization* rows = context_.activeOrganization()) {
    for (const Activity* activity : rows->getActivities()) selection.toggleActivity(activity);
  }
  context_.postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "edit > invert selection");
}

void EditMenu::onEditDelete(wxCommandEvent& event) {
  const MenuTrace trace("Edit > Delete");
  // The text box is asked first, so that pressing Delete while typing edits the text and does not
  // touch the selected activities.
  if (wxTextCtrl* text = focusedEditableText()) {
    deleteInText(*text);
    return;
  }
  ProjectDocument* document = context_.document();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  if (selection.empty()) {
    // A selected network image goes by its own command; otherwise the key is
    // someone else's.
    event.Skip();
    return;
  }
  // No is the default button, so a stray Enter keeps the activities.
  wxMessageDialog ask(context_.frame(), "Are you sure you want to delete all selected activities?", "Delete",
                      wxYES_NO | wxNO_DEFAULT);
  if (ask.ShowModal() != wxID_YES) return;
  // The command takes the selected activities before selectNext moves the selection on. Built
  // after that call, it would be given the newly selected activities instead of the ones the
  // planner agreed to delete.
  auto deletion =
      std::make_unique<editing::ActivityDeleteCommand>(selection.getActivities(), context_.commandMessages());
  context_.selectNext(false, false, false);
  document->submit(std::move(deletion));
}

void EditMenu::onEditLink(wxCommandEvent&, std::int32_t type) {
  const MenuTrace trace("Edit > Link " + schedule::relationshipTypeToAbbreviation(type));
  ProjectDocument* document = context_.document();
  // The rows supply the order and the selection supplies the members, so the links follow what the
  // view shows and not the order in which the activities were clicked.
  std::vector<editing::RelationshipSpec> links = editing::chainedLinks(
      organizedRows(context_.activeOrganization()), document->getEditedProject().getSelection(), type);
  document->submit(
      std::make_unique<editing::RelationshipCreateCommand>(std::move(links), context_.commandMessages(), false));
}

void EditMenu::onEditUnlink(wxCommandEvent&, std::int32_t type) {
  // kUnlinkAll is -1 and no relationship type, so it is never looked up as an abbreviation, and it
  // becomes nullopt in the search below, which stands for every type.
  const bool all = type == kUnlinkAll;
  const MenuTrace trace("Edit > Unlink " + (all ? std::string("All") : schedule::relationshipTypeToAbbreviation(type)));
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule = document->getProjectManager().getActiveActivityManager();
  if (schedule == nullptr) return;
  std::vector<editing::RelationshipSpec> relationships = editing::relationshipsAmongSelected(
      *schedule, document->getEditedProject().getSelection(), all ? std::nullopt : std::optional<std::int32_t>(type));
  // Deleting nothing would leave an Undo that undoes nothing.
  if (relationships.empty()) return;
  document->submit(
      std::make_unique<editing::RelationshipDeleteCommand>(std::move(relationships), context_.commandMessages()));
}

}  // namespace orvanto
