// The project view's Edit menu: the selection commands, Delete, and linking
// and unlinking the selected activities.

#include "activitycommands.h"
#include "document/messageboxes.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "relationshipcommands.h"
#include "selectionrelationships.h"
#include "selectionstep.h"
#include "storepoint.h"
#include "view/editinsertmenus.h"
#include "view/menutrace.h"
#include "view/projectview.h"
#include "viewmenustates.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace orvanto {

namespace {

using schedule::Activity;
using schedule::Relationship;

// The editable text box that has the keyboard focus (the main window of a
// composite control); null when the focus is elsewhere.
wxTextCtrl* focusedEditableText() {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr) return nullptr;
  // The cast gives null when the focus is on another kind of control, so a focused button or grid
  // counts as no text box.
  auto* text = dynamic_cast<wxTextCtrl*>(focus->GetMainWindowOfCompositeControl());
  // A read-only box also counts as none: the callers then treat the command as meant for the
  // project instead of the text.
  return text != nullptr && text->IsEditable() ? text : nullptr;
}

// What the Delete key does in a text box: the selected characters go, or
// the one after the caret, and the box tells its listeners once.
void deleteInText(wxTextCtrl& text) {
  long from = 0;
  long to = 0;
  text.GetSelection(&from, &to);
  wxString value = text.GetValue();
  const auto length = static_cast<long>(value.length());
  // Both ends are kept inside the text and in order, from <= to <= length, so the subtraction
  // below can't go negative before it becomes an unsigned size.
  from = std::clamp(from, 0L, length);
  to = std::clamp(to, from, length);
  // With no selection the range grows by one character. In "abcd" with the caret at 1, from and to
  // are both 1, to becomes 2 and "b" goes; with 1 to 3 selected, "bc" goes. With the caret at 4,
  // the end, the range stays empty and the text is unchanged.
  if (from == to && to < length) ++to;
  value.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  // ChangeValue sends no text event, unlike SetValue, which is why listeners hear of the edit just
  // once, from the event built below.
  text.ChangeValue(value);
  text.SetInsertionPoint(from);
  // Setting the value from code leaves the box marked as unmodified, so the mark is put back for
  // code that asks IsModified.
  text.MarkDirty();
  wxCommandEvent changed(wxEVT_TEXT, text.GetId());
  changed.SetEventObject(&text);
  changed.SetString(value);
  text.GetEventHandler()->ProcessEvent(changed);
}

// Unchanged leaves the item as it was, which is a third answer beside enabling and disabling. A
// null menu is skipped, so callers needn't check that theirs has been built.
void apply(wxMenu* menu, int id, editing::MenuItemState state) {
  if (menu == nullptr || state == editing::MenuItemState::Unchanged) return;
  menu->Enable(id, state == editing::MenuItemState::Enable);
}

}  // namespace

bool ProjectView::createEditMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  const EditMenus built = buildEditMenu(*frame);
  // The menus are stored before the refresh at the end, because refreshSelectionPanes reaches them
  // through menus_.
  menus_.edit = built.edit;
  menus_.copyCellsTo = built.copyCellsTo;
  menus_.link = built.link;
  menus_.unlink = built.unlink;
  updateCollapseMenu();
  // Nothing is selected in a new view.
  refreshSelectionPanes();
  return true;
}

void ProjectView::refreshSelectionPanes() {
  const ProjectDocument* document = projectDocument();
  if (document == nullptr) return;
  const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
  // The number of selected activities and the kind of view decide the item states. Without an
  // active layout the view counts as a bar chart.
  const editing::SelectionMenuStates states = editing::selectionMenuStates(
      document->getEditedProject().getSelection().size(), layout ? layout->getViewKind() : schedule::Layout::BarChart);
  apply(menus_.edit, command::FillCell, states.fillCell);
  apply(menus_.edit, command::CopyCellsToMenu, states.copyCellsTo);
  // The submenu is rebuilt only when its item is being enabled, using the column that has the
  // focus at that moment. The previous targets are passed in and replaced by the returned ones, so
  // copyTargets_ has to stay paired with this menu.
  if (states.copyCellsTo == editing::MenuItemState::Enable && menus_.copyCellsTo != nullptr) {
    copyTargets_ = buildCopyCellsMenu(*menus_.copyCellsTo, layout,
                                      document->getEditedProject().getSelection().getFocusedColumn(), copyTargets_);
  }
  apply(menus_.edit, command::Delete, states.deleteSelection);
  apply(menus_.edit, command::LinkMenu, states.linkSelection);
  apply(menus_.edit, command::UnlinkMenu, states.unlinkSelection);
}

// wxWidgets calls this before the view's own handlers are searched, so a focused text box gets
// Cut, Copy, Paste and Select All ahead of the project's commands. Returning true ends the event's
// processing. Delete isn't among the cases, since onEditDelete makes the same focus check itself.
bool ProjectView::TryBefore(wxEvent& event) {
  if (event.GetEventType() == wxEVT_MENU) {
    if (wxTextCtrl* text = focusedEditableText()) {
      switch (event.GetId()) {
        case command::Cut:
          text->Cut();
          return true;
        case command::Copy:
          text->Copy();
          return true;
        case command::Paste:
          text->Paste();
          return true;
        case command::SelectAll:
          text->SelectAll();
          return true;
        default:
          break;
      }
    }
  }
  // The base class offers the event to the document, so events not taken by a text box must still
  // pass through here.
  return wxView::TryBefore(event);
}

// The null sender means that no view is left out of the update, this one included. The hints live
// on the stack and are gone once UpdateAllViews returns, so a view must not keep a pointer to
// them.
void ProjectView::postHint(unsigned flags, const std::string& reason) {
  ProjectViewUpdateHints hints(flags, reason);
  if (wxDocument* document = GetDocument()) document->UpdateAllViews(nullptr, &hints);
}

void ProjectView::onEditSelectAll(wxCommandEvent&) {
  const MenuTrace trace("Edit > Select All");
  ProjectDocument* document = projectDocument();
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::ActivityManager* schedule = project.getActiveActivityManager();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  // Clearing comes first and doesn't depend on a schedule: without an active one, the command ends
  // with an empty selection.
  selection.clear();
  if (schedule != nullptr) {
    std::vector<Activity*> shown;
    schedule->getActivities(shown);
    if (const schedule::Layout* layout = project.getActiveLayout()) {
      // The list is both input and output here, so the layout's filters narrow it before anything
      // is selected. Without a layout, the schedule's full list is selected.
      layout->getAppliedFilters().apply(*schedule, shown, shown);
    }
    for (const Activity* activity : shown) selection.addActivity(activity);
  }
  postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "edit > select all");
}

void ProjectView::onEditInvertSelection(wxCommandEvent&) {
  const MenuTrace trace("Edit > Invert Selection");
  editing::ActivitySelection& selection = projectDocument()->getEditedProject().getSelection();
  if (const schedule::Organization* rows = getActiveOrganization()) {
    // Only the organized rows are toggled, so a selected activity outside them stays selected.
    // Without an organization the selection is unchanged, though the hint is still posted.
    for (const Activity* activity : rows->getActivities()) selection.toggleActivity(activity);
  }
  postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "edit > invert selection");
}

namespace {

// During an update only the activities touching its window are stepped onto.
editing::RowFilter updateWindowFilter(const schedule::ProjectManager& project, bool updateInProgress) {
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  // The empty filter stands for no restriction on the rows; it is used outside an update and when
  // there is no active storepoint.
  if (!updateInProgress || storepoint == nullptr) return {};
  // The filter holds a bare pointer to the storepoint, so it must not outlive it. The callers here
  // use it within a single step.
  return [storepoint](const Activity* activity) { return storepoint->isActivityInWindow(activity); };
}

std::vector<Activity*> organizedRows(const schedule::Organization* organization) {
  return organization != nullptr ? organization->getActivities() : std::vector<Activity*>();
}

}  // namespace

// Steps back from the focused activity. The same row list goes to stepPrevious and to
// applySelectionStep, because step.row is an index into it; fetching the rows again in between
// could make the index point elsewhere.
void ProjectView::selectPrevious(bool extend) {
  const MenuTrace trace("Edit > Select Prev");
  ProjectDocument* document = projectDocument();
  const std::vector<Activity*> rows = organizedRows(getActiveOrganization());
  const editing::SelectionStep step =
      editing::stepPrevious(rows, document->getEditedProject().getSelection().getFocusedActivity(),
                            updateWindowFilter(document->getProjectManager(), isUpdateInProgress()));
  applySelectionStep(step, rows, extend, "edit > select previous");
}

// The step starts from the focused activity or, when fromFocus is false, from the first row in
// display order that is selected. createAtEnd lets the step ask for a new activity, which
// applySelectionStep then inserts; onEditDelete passes false for it.
void ProjectView::selectNext(bool extend, bool fromFocus, bool createAtEnd) {
  const MenuTrace trace("Edit > Select Next");
  ProjectDocument* document = projectDocument();
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const std::vector<Activity*> rows = organizedRows(getActiveOrganization());
  const Activity* anchor =
      fromFocus
          ? selection.getFocusedActivity()
          : editing::firstSelectedRow(rows, [&](const Activity* activity) { return selection.contains(activity); });
  const editing::SelectionStep step = editing::stepNext(
      rows, anchor, updateWindowFilter(document->getProjectManager(), isUpdateInProgress()), createAtEnd);
  applySelectionStep(step, rows, extend, "edit > select next");
}

// Carries out what the step functions decided. Stay changes nothing and posts no hint, and Insert
// goes to the insert command. Start replaces the selection even when extending and also focuses
// the first column. Any other step replaces the selection, or toggles the target when extend is
// set.
void ProjectView::applySelectionStep(const editing::SelectionStep& step, const std::vector<Activity*>& rows,
                                     bool extend, const std::string& reason) {
  using Step = editing::SelectionStep;
  if (step.kind == Step::Stay) return;
  if (step.kind == Step::Insert) {
    wxCommandEvent insert(wxEVT_MENU, command::InsertActivity);
    onInsertActivity(insert);
    // Returning here keeps an Insert step away from the row lookup below, which needs step.row to
    // be a valid index.
    return;
  }
  ProjectDocument* document = projectDocument();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const Activity* target = rows[step.row];
  if (step.kind == Step::Start || !extend) {
    scrollToActivity(*target, false);
    selection.clear();
    selection.addActivity(target);
  } else if (selection.toggleActivity(target)) {
    // Scroll and focus follow the target only if toggleActivity returns true; otherwise both stay
    // put, and the hint below still goes out.
    scrollToActivity(*target, false);
    selection.setFocusedActivity(target);
  }
  if (step.kind == Step::Start) {
    const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
    // The columns are checked for being empty because front() on an empty list is undefined.
    if (layout != nullptr && !layout->getTableManager().getColumns().empty()) {
      selection.setFocusedColumn(layout->getTableManager().getColumns().front().column);
    }
  }
  postHint(editing::ProjectViewUpdateHints::DefaultFlags, reason);
}

void ProjectView::onEditDelete(wxCommandEvent& event) {
  const MenuTrace trace("Edit > Delete");
  // Text editing comes before the project: while an editable box has the focus, the key changes
  // its text and the selected activities are left alone, with no question asked.
  if (wxTextCtrl* text = focusedEditableText()) {
    deleteInText(*text);
    return;
  }
  ProjectDocument* document = projectDocument();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  if (selection.empty()) {
    // A selected network image goes by its own command; otherwise the key is
    // someone else's.
    event.Skip();
    return;
  }
  // No is the default button, so pressing Enter by reflex deletes nothing.
  wxMessageDialog ask(GetFrame(), "Are you sure you want to delete all selected activities?", "Delete",
                      wxYES_NO | wxNO_DEFAULT);
  if (ask.ShowModal() != wxID_YES) return;
  // The command is built from the confirmed selection before selectNext replaces it. In the other
  // order, with B selected in rows A, B, C, the selection would move to C first and C would be
  // deleted instead of B.
  auto deletion = std::make_unique<editing::ActivityDeleteCommand>(selection.getActivities(), getCommandMessages());
  // The move happens while the old rows are still there to step from. The last argument is false
  // so that deleting at the end of the list can't insert a new activity.
  selectNext(false, false, false);
  document->submit(std::move(deletion));
}

// The four Link handlers share this. The organized rows are passed along with the selection, so
// the links can be chained by the order of the rows, and each request goes to the document as one
// command.
void ProjectView::linkSelection(std::int32_t type, const char* name) {
  const MenuTrace trace(std::string("Edit > ") + name);
  ProjectDocument* document = projectDocument();
  std::vector<editing::RelationshipSpec> links =
      editing::chainedLinks(organizedRows(getActiveOrganization()), document->getEditedProject().getSelection(), type);
  document->submit(std::make_unique<editing::RelationshipCreateCommand>(std::move(links), getCommandMessages(), false));
}

// An empty type puts no limit on the relationships taken, as Unlink All needs; a given type limits
// the search to that one. All those found go into one command, so they are deleted together.
void ProjectView::unlinkSelection(std::optional<std::int32_t> type, const char* name) {
  const MenuTrace trace(std::string("Edit > ") + name);
  ProjectDocument* document = projectDocument();
  const schedule::ActivityManager* schedule = document->getProjectManager().getActiveActivityManager();
  if (schedule == nullptr) return;
  std::vector<editing::RelationshipSpec> relationships =
      editing::relationshipsAmongSelected(*schedule, document->getEditedProject().getSelection(), type);
  // Deleting nothing would leave an Undo that undoes nothing.
  if (relationships.empty()) return;
  document->submit(
      std::make_unique<editing::RelationshipDeleteCommand>(std::move(relationships), getCommandMessages()));
}

void ProjectView::onEditLinkFS(wxCommandEvent&) { linkSelection(Relationship::FS, "Link FS"); }
void ProjectView::onEditLinkSF(wxCommandEvent&) { linkSelection(Relationship::SF, "Link SF"); }
void ProjectView::onEditLinkFF(wxCommandEvent&) { linkSelection(Relationship::FF, "Link FF"); }
void ProjectView::onEditLinkSS(wxCommandEvent&) { linkSelection(Relationship::SS, "Link SS"); }
void ProjectView::onEditUnlinkAll(wxCommandEvent&) { unlinkSelection(std::nullopt, "Unlink All"); }
void ProjectView::onEditUnlinkFS(wxCommandEvent&) { unlinkSelection(Relationship::FS, "Unlink FS"); }
void ProjectView::onEditUnlinkSF(wxCommandEvent&) { unlinkSelection(Relationship::SF, "Unlink SF"); }
void ProjectView::onEditUnlinkFF(wxCommandEvent&) { unlinkSelection(Relationship::FF, "Unlink FF"); }
void ProjectView::onEditUnlinkSS(wxCommandEvent&) { unlinkSelection(Relationship::SS, "Unlink SS"); }

}  // namespace orvanto
