// The project view's Insert menu and the quick insertion of an activity.

#include "view/insertmenu.h"

#include "activitycommands.h"
#include "activityinsertion.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "relationshipcommands.h"
#include "storepoint.h"
#include "view/editinsertmenus.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"
#include "view/viewfacts.h"
#include "viewmenustates.h"

#include <glog/logging.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanto {

// Stores the menu in the context before setting the state of Insert Related. That state is worked
// out from the selection and layout at this moment only, and without a document the item keeps the
// state it was built with.
bool InsertMenu::createInsertMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  wxMenu* insert = buildInsertMenu(*frame);
  context_.menus().insert = insert;
  if (const ProjectDocument* document = context_.document()) {
    const schedule::Layout* layout = document->getProjectManager().getActiveLayout();
    // With no active layout the states are those of a bar chart.
    const editing::SelectionMenuStates states =
        editing::selectionMenuStates(document->getEditedProject().getSelection().size(),
                                     layout ? layout->getViewKind() : schedule::Layout::BarChart);
    insert->Enable(command::InsertRelated, states.relatedActivity == editing::MenuItemState::Enable);
  }
  return true;
}

void InsertMenu::onInsertActivity(wxCommandEvent&) {
  const MenuTrace trace("Insert > Insert Activity");
  insertActivity();
}

void InsertMenu::onInsertActivityRelated(wxCommandEvent&) {
  const MenuTrace trace("Insert > Insert Activity Related");
  insertEditorActivity(true);
}

void InsertMenu::onInsertActivityUnrelated(wxCommandEvent&) {
  const MenuTrace trace("Insert > Insert Activity Unrelated");
  insertEditorActivity(false);
}

// Shared by the related and unrelated commands, which differ only in the first argument of the
// call: 1 for related, 0 for unrelated. The new activity is given a span of one day.
void InsertMenu::insertEditorActivity(bool related) {
  // The new activity follows the focused one's dates, which the editor's
  // typing may still change.
  context_.enterActivityEdits();
  context_.createDrawnNetworkActivity(related ? 1 : 0, false, -1, nullptr, true, false, false, nullptr, std::nullopt,
                                      schedule::BaseSpan(1, schedule::BaseUnit::Days));
}

void InsertMenu::onInsertActivityNumbering(wxCommandEvent&) { const MenuTrace trace("Insert > Activity Numbering"); }

void InsertMenu::onInsertNet(wxCommandEvent&) { const MenuTrace trace("Insert > Net"); }

void InsertMenu::onInsertText(wxCommandEvent&) {
  chooseDrawingTool(ViewFacts::DrawText, command::MouseModeDrawText, "Insert > Text");
}

void InsertMenu::onInsertImage(wxCommandEvent&) {
  chooseDrawingTool(ViewFacts::DrawImage, command::MouseModeDrawImage, "Insert > Image");
}

// Takes the tool twice, as the view's drawing mode and as the toolbar's command id. Callers must
// pass a matching pair, or the toolbar would show another tool than the one in use.
void InsertMenu::chooseDrawingTool(int tool, int toolbarTool, const char* name) {
  const MenuTrace trace(name);
  context_.chooseDrawingTool(tool, toolbarTool);
}

// Inserts one activity placed by the focused one, or by the last row when nothing has the focus,
// and leaves it as the only selected activity. The steps depend on each other: find a free place,
// submit the create command, fetch the stored activity, link and place it in a network view, then
// select it.
void InsertMenu::insertActivity() {
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  // A missing storepoint also gives a null schedule, so the single test below covers both.
  schedule::ActivityManager* schedule = storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
  schedule::Layout* layout = project.getActiveLayout();
  // This return comes before updates are held, so it has nothing to release. Each later return
  // must release them first, or the view would stay held.
  if (schedule == nullptr || layout == nullptr) {
    LOG(ERROR) << "No schedule on show to insert an activity into";
    return;
  }
  // The commands below end in one update.
  context_.holdUpdates();
  editing::EditedProject& edited = document->getEditedProject();
  const schedule::Activity* focused = edited.getSelection().getFocusedActivity();
  const bool network = layout->getViewKind() == schedule::Layout::Network;
  const schedule::Organization* organization = context_.activeOrganization();
  // Without an organization there are no rows, and a null last row is passed on below.
  const std::vector<schedule::Activity*> rows =
      organization != nullptr ? organization->getActivities() : std::vector<schedule::Activity*>();
  // A step below 1 would never leave a taken ID.
  const auto step = static_cast<std::uint32_t>(std::max(storepoint->idIncrement, 1));
  const std::optional<editing::InsertionPlace> place =
      editing::placeInsertedActivity(*schedule, focused, rows.empty() ? nullptr : rows.back(), step, network);
  // No place means no free ID was found. Nothing has been submitted yet, so the schedule is
  // unchanged.
  if (!place) {
    LOG(ERROR) << "Found no free activity ID to insert an activity with";
    context_.releaseUpdates();
    return;
  }
  const schedule::Activity fresh = editing::makeInsertedActivity(*schedule, *place, project.getBaseUnit());
  const bool hasFocus = focused != nullptr;
  // The focused activity's ID and UUID are copied before any command runs, so nothing after the
  // submission depends on the pointer still being valid.
  const std::string focusedId = hasFocus ? focused->getId() : std::string();
  const schedule::Uuid focusedUuid = hasFocus ? focused->getUuid() : schedule::Uuid();
  // The new activity takes over the focused one's code assignments; without a focus the map stays
  // empty.
  schedule::CodeAssignmentMap codes;
  if (hasFocus) codes = schedule->getCodeAssignments(focusedUuid);
  document->submit(
      std::make_unique<editing::ActivityCreateCommand>(fresh, &edited, context_.commandMessages(), std::move(codes)));

  // The layout and the selection need the schedule's own object, not the local one the command was
  // made from, so it is looked up again by UUID. A null result means the command did not add it.
  const schedule::Activity* added = schedule->findActivityByUuid(fresh.getUuid());
  if (added == nullptr) {
    LOG(ERROR) << "The inserted activity " << fresh.getId() << " is not in the schedule";
    context_.releaseUpdates();
    return;
  }
  // Only a network view gives the new activity a line, and only there is it linked to the focused
  // one.
  if (network) {
    if (hasFocus) {
      // Places the new activity on the same network line as the focused one.
      layout->setNetworkLine(added->getUuid(), layout->getNetworkLine(focusedUuid));
      // The link runs from the focused activity to the new one and names both by ID, so it can
      // only be submitted once the new activity exists.
      std::vector<editing::RelationshipSpec> link{{schedule::Relationship::FS, focusedId, added->getId()}};
      document->submit(
          std::make_unique<editing::RelationshipCreateCommand>(std::move(link), context_.commandMessages(), true));
    } else {
      // With nothing to follow, the new activity goes on the highest line the layout reports.
      layout->setNetworkLine(added->getUuid(), layout->getMaxNetworkLine());
    }
  }
  editing::ActivitySelection& selection = edited.getSelection();
  // The old selection is dropped only now, after the focused activity has served as the model for
  // place, codes and link.
  selection.clear();
  selection.addActivity(added);
  // Released last, so that the update covers the new activity, its link, its network line and the
  // selection together.
  context_.releaseUpdates();
}

}  // namespace orvanto
