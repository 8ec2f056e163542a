// The project view's stepping of the selection a row up or down, as the
// table's arrow keys and Edit > Delete move it.

#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "selectionstep.h"
#include "storepoint.h"
#include "view/menutrace.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "view/viewupdatesink.h"

#include <wx/event.h>

#include <string>
#include <vector>

namespace orvanto {

namespace {

using schedule::Activity;

// During an update only the activities touching its window are stepped onto.
editing::RowFilter updateWindowFilter(const schedule::ProjectManager& project, bool updateInProgress) {
  // An empty filter sets no limit. It is used outside an update, and also when there is no active
  // storepoint whose window could be asked. The other filter holds the bare storepoint pointer, so
  // it must be used up while that storepoint exists; both callers use it within the one step.
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (!updateInProgress || storepoint == nullptr) return {};
  return [storepoint](const Activity* activity) { return storepoint->isActivityInWindow(activity); };
}

// Without an organization there are no rows, and the step is worked out on an empty list.
std::vector<Activity*> organizedRows(const schedule::Organization* organization) {
  return organization != nullptr ? organization->getActivities() : std::vector<Activity*>();
}

}  // namespace

// Works in two parts: stepPrevious() only decides where to go, and applySelectionStep() changes
// the selection. The step always starts from the focused activity.
void ProjectView::selectPrevious(bool extend) {
  const MenuTrace trace("Edit > Select Prev");
  ProjectDocument* document = projectDocument();
  const std::vector<Activity*> rows = organizedRows(getActiveOrganization());
  const editing::SelectionStep step =
      editing::stepPrevious(rows, document->getEditedProject().getSelection().getFocusedActivity(),
                            updateWindowFilter(document->getProjectManager(), isUpdateInProgress()));
  applySelectionStep(step, rows, extend, "edit > select previous");
}

void ProjectView::selectNext(bool extend, bool fromFocus, bool createAtEnd) {
  const MenuTrace trace("Edit > Select Next");
  ProjectDocument* document = projectDocument();
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const std::vector<Activity*> rows = organizedRows(getActiveOrganization());
  // The row the step starts from. With rows A, B, C, D, where B and D are selected and D has the
  // focus, fromFocus starts at D, otherwise at B, the first selected one in row order.
  const Activity* anchor =
      fromFocus
          ? selection.getFocusedActivity()
          : editing::firstSelectedRow(rows, [&](const Activity* activity) { return selection.contains(activity); });
  const editing::SelectionStep step = editing::stepNext(
      rows, anchor, updateWindowFilter(document->getProjectManager(), isUpdateInProgress()), createAtEnd);
  applySelectionStep(step, rows, extend, "edit > select next");
}

// Carries out a decided step. The rows must be the same list the step was worked out on, as
// step.row is an index into it; it is read only once Stay and Insert are out of the way.
void ProjectView::applySelectionStep(const editing::SelectionStep& step, const std::vector<Activity*>& rows,
                                     bool extend, const std::string& reason) {
  using Step = editing::SelectionStep;
  if (step.kind == Step::Stay) return;
  if (step.kind == Step::Insert) {
    // The handler takes a menu event, so one is made up with the id of Insert Activity. It is
    // called directly, not queued, and no selection change or hint is added here.
    wxCommandEvent insert(wxEVT_MENU, command::InsertActivity);
    menuHandlers_->get<InsertMenu>().onInsertActivity(insert);
    return;
  }
  ProjectDocument* document = projectDocument();
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const Activity* target = rows[step.row];
  // A starting step replaces the selection even when extending was asked for. Otherwise extend
  // toggles the target and keeps the rest: with B selected, stepping on to C leaves B in. If the
  // toggle answers false, neither the scroll position nor the focus moves.
  if (step.kind == Step::Start || !extend) {
    sink_->scrollToActivity(*target, false);
    selection.clear();
    selection.addActivity(target);
  } else if (selection.toggleActivity(target)) {
    sink_->scrollToActivity(*target, false);
    selection.setFocusedActivity(target);
  }
  // A starting step also puts the focus on the table's first column. Without a layout or columns
  // the focused column is left alone.
  if (step.kind == Step::Start) {
    const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
    if (layout != nullptr && !layout->getTableManager().getColumns().empty()) {
      selection.setFocusedColumn(layout->getTableManager().getColumns().front().column);
    }
  }
  postHint(editing::ProjectViewUpdateHints::DefaultFlags, reason);
}

}  // namespace orvanto
