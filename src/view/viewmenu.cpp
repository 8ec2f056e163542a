// The project view's View menu: the chart it shows, its panes and graphs,
// which relationships and activities show, and the chart's Hide Other Paths
// and network node date commands.

#include "view/viewmenu.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "otherpaths.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/dockpanes.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/projectmenus.h"

#include <glog/logging.h>
#include <wx/menu.h>

#include <vector>

namespace orvanto {

namespace {

using schedule::Layout;

// Walks the organization's activities and keeps those the selection contains, so the result has
// the organization's order and not the selection's. With rows A, B, C and C and A selected, it
// gives A, C. A selected activity that the organization does not list is left out, and a null
// document or organization gives an empty list.
std::vector<const schedule::Activity*> selectedActivitiesInRowOrder(const ProjectDocument* document,
                                                                    const schedule::Organization* organization) {
  std::vector<const schedule::Activity*> selected;
  if (document == nullptr || organization == nullptr) return selected;
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  for (const schedule::Activity* activity : organization->getActivities()) {
    if (selection.contains(activity)) selected.push_back(activity);
  }
  return selected;
}

}  // namespace

// Gives up before anything is allocated when there is no frame. Call it once the context has a
// document, because that document's active layout picks which chart item starts checked.
bool ViewMenu::createViewMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  auto* menu = new wxMenu;
  // The bar chart and network rows stand next to each other between separators, so wxWidgets
  // treats them as one radio group and checking one unchecks the other. A row put between them
  // would split the group.
  appendRows(
      *menu, *frame,
      {{command::ManageLayouts, "Manage &Layouts...", "Manage different views of your project information."},
       kSeparator,
       {command::ViewBarChart, "&Barchart\tCtrl+B", "", wxITEM_RADIO},
       {command::ViewNetwork, "&Network Diagram\tCtrl+D", "", wxITEM_RADIO},
       kSeparator,
       {command::ViewActivityCodes, "Activity Codes\tF3", "Toggle the visibility of the Activity Code window",
        wxITEM_CHECK},
       {command::ViewActivityEditor, "&Activity Editor\tF4", "Toggle visibility of the Activity Editor.", wxITEM_CHECK},
       {command::ViewPredecessors, "&Predecessors\tF5", "Toggle visibility of the Predecessors window.", wxITEM_CHECK},
       {command::ViewSuccessors, "&Successors\tF6", "Toggle visibility of the Successors window.", wxITEM_CHECK},
       {command::ViewTaskNotes, "Task &Notes\tF8", "Toggle the visibility of the Task Notes editor", wxITEM_CHECK},
       {command::ViewResourceAssignments, "Resource &Assignments",
        "Toggle visibility of the resource assignment window.", wxITEM_CHECK},
       {command::ViewTimescaledGraphs, "Timescaled &Graphs\tCtrl+G",
        "Toggle visibility of the timescaled graphs window.", wxITEM_CHECK},
       {command::ViewUserDefinedFields, "User Defined &Fields",
        "Toggle the visibility of the User Defined Fields editor", wxITEM_CHECK},
       kSeparator,
       {command::ViewShowRelationships, "Show &Relationships\tCtrl+T", "Toggle visibility of relationships.",
        wxITEM_CHECK},
       {command::ViewShowNonDrivingRelationships, "Show Non-&Driving Relationships",
        "Toggle visibility of non-driving relationships.", wxITEM_CHECK},
       {command::ViewShowRetainedLogicRelationships, "Show Retained &Logic Relationships",
        "Toggle visibility of retained logic relationships.", wxITEM_CHECK},
       kSeparator,
       {command::ViewHideCompleted, "Hide &Completed Activities", "Toggle visibility of completed activities.",
        wxITEM_CHECK},
       {command::ViewHideNonCritical, "Hide &Non-Critical Activities", "Toggle visibility of non-critical activities.",
        wxITEM_CHECK}});
  // GTK cannot uncheck a radio item: the one that should be on is checked.
  const Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  // Items are found by id, so this comes after the rows are appended. Without an active layout the
  // bar chart item is the one checked.
  menu->Check(
      layout != nullptr && layout->getViewKind() == Layout::Network ? command::ViewNetwork : command::ViewBarChart,
      true);
  // The editor's item starts checked whatever the layout says. The other panes' items start
  // unchecked and are brought in line when the main frame syncs with the view.
  menu->Check(command::ViewActivityEditor, true);
  menu->Enable(command::ManageLayouts, dialogSeam().isAvailable(DialogKind::LayoutManager));
  // Handed over only after the rows, checks and enabling are done, so whoever reads the context's
  // menus finds a finished menu. This class keeps no pointer of its own.
  context_.menus().view = menu;

  return true;
}

void ViewMenu::onViewManageLayouts(wxCommandEvent&) {
  const MenuTrace trace("View > Manage Layouts");
  dialogSeam().showLayoutManager({context_.frame(), "Manage Layouts", wxDefaultSize}, context_.view());
}

// Switching the chart is a change of the layout, not an edit of the
// schedule: no command is kept for it.
void ViewMenu::onViewBarchart(wxCommandEvent&) {
  const MenuTrace trace("View > Barchart");
  Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  // The kind is set before updateLayout(), which takes no argument and so has to learn the new
  // chart from the layout itself.
  layout->setViewKind(Layout::BarChart);
  context_.updateLayout();
}

// Takes the same path as the bar chart command with the other kind. Choosing the chart that is
// already shown still runs the layout update, and without an active layout nothing happens.
void ViewMenu::onViewNetwork(wxCommandEvent&) {
  const MenuTrace trace("View > Network");
  Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  layout->setViewKind(Layout::Network);
  context_.updateLayout();
}

// This and the other pane commands only name the pane. Whether it is to be shown or hidden is left
// to the context, so no handler keeps a state that could drift from the dock.
void ViewMenu::onViewActivityCodes(wxCommandEvent&) {
  const MenuTrace trace("View > Activity Codes");
  context_.toggleDockPane(dockpane::ActivityCodes);
}

void ViewMenu::onViewActivityEditor(wxCommandEvent&) {
  const MenuTrace trace("View > Activity Editor");
  // A hidden editor would keep its typing from its activity.
  context_.enterActivityEdits();
  context_.toggleDockPane(dockpane::ActivityEditor);
}

void ViewMenu::onViewPredecessors(wxCommandEvent&) {
  const MenuTrace trace("View > Predecessors");
  context_.toggleDockPane(dockpane::Predecessors);
}

void ViewMenu::onViewSuccessors(wxCommandEvent&) {
  const MenuTrace trace("View > Successors");
  context_.toggleDockPane(dockpane::Successors);
}

void ViewMenu::onViewTaskNotes(wxCommandEvent&) {
  const MenuTrace trace("View > Task Notes");
  context_.toggleDockPane(dockpane::TaskNotes);
}

void ViewMenu::onViewResources(wxCommandEvent&) {
  const MenuTrace trace("View > Resources");
  context_.toggleDockPane(dockpane::ResourceAssignments);
}

void ViewMenu::onViewTimescaledGraphs(wxCommandEvent&) {
  const MenuTrace trace("View > Timescaled Graphs");
  const Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  // The layout is only read here: the wanted state is the opposite of its flag, and the context
  // carries out the change. With the flag true, the context is asked to hide the graphs.
  if (layout != nullptr) context_.setGraphsShown(!layout->getGraphsShown());
}

void ViewMenu::onViewUserDefinedFields(wxCommandEvent&) {
  const MenuTrace trace("View > User Defined Fields");
  context_.toggleDockPane(dockpane::UserDefinedFields);
}

// One body serves the three relationship commands through pointers to the layout's members. `get`
// and `set` must belong to the same flag, or one flag would be overwritten with the opposite of
// another. A flag that reads true is set to false, and the next call sets it back.
void ViewMenu::toggleRelationshipFlag(bool (Layout::*get)() const, void (Layout::*set)(bool),
                                      const std::string& reason) {
  Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  (layout->*set)(!(layout->*get)());
  // Posted after the flag is written, so an update that runs at once already reads the new value.
  context_.postHint(editing::ProjectViewUpdateHints::DefaultFlags, reason);
  // The item's check follows the flag however the command came.
  context_.syncMainFrame();
}

void ViewMenu::onViewToggleRelationships(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Relationships");
  // Syncing the main frame's checks also enables or disables the two items
  // below at once.
  toggleRelationshipFlag(&Layout::getShowRelationships, &Layout::setShowRelationships, "view > toggle relationships");
}

void ViewMenu::onViewToggleNonDriving(wxCommandEvent&) {
  // Logs are searched for these texts as they have always been written.
  const MenuTrace trace("View > Toggle Non-driving Relationships", "View > Toggle Non-Driving Relationships");
  toggleRelationshipFlag(&Layout::getShowNonDrivingRelationships, &Layout::setShowNonDrivingRelationships,
                         "view > toggle non-driving relationships");
}

void ViewMenu::onViewToggleRetainedLogic(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Retained Logic Relationships");
  toggleRelationshipFlag(&Layout::getShowRetainedLogicRelationships, &Layout::setShowRetainedLogicRelationships,
                         "view > toggle retained logic relationships");
}

void ViewMenu::onViewHideCompleted(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Hide Completed Activities");
  Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  // The Hide Completed Activities command is kept in the layout as its work-remaining flag, so
  // that is the flag to look for when following this item.
  layout->setWorkRemaining(!layout->getWorkRemaining());
  // Hiding activities changes which rows exist, so this asks for a reorganization, where the
  // relationship toggles make do with the default flags.
  context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide completed activities");
  context_.syncMainFrame();
}

void ViewMenu::onViewHideNonCritical(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Hide Non-Critical Activities");
  Layout* layout = editing::activeLayoutOrNull(context_.document()->getProjectManager());
  if (layout == nullptr) return;
  // Independent of the work-remaining flag: both can be on together, and each command flips only
  // its own.
  layout->setHideNonCritical(!layout->getHideNonCritical());
  context_.postHint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide non-critical activities");
  context_.syncMainFrame();
}

// Gathers the layout, the schedule and the selected rows first and changes nothing unless all
// three are there. Only selected activities found in the active organization count, so a selection
// wholly outside it ends here like an empty one.
void ViewMenu::onViewHideOtherPaths(wxCommandEvent&) {
  const MenuTrace trace("View > Hide Other Paths");
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  Layout* layout = editing::activeLayoutOrNull(project);
  const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(project);
  // The selection is a set: the filter's name follows the rows.
  const std::vector<const schedule::Activity*> selected =
      selectedActivitiesInRowOrder(document, context_.activeOrganization());
  // With nothing selected the filter would hide every activity.
  if (layout == nullptr || schedule == nullptr || selected.empty()) return;
  // The filter is built from the schedule and the chosen rows before the project and layout are
  // touched.
  editing::applyOtherPathsFilter(project, *layout, editing::otherPathsFilter(*schedule, selected));
  // The filter is saved in the project, so the document has to count as changed or closing it
  // could lose the filter without asking.
  document->Modify(true);
  context_.postHint(editing::ProjectViewUpdateHints::ReorganizedToSelection, "hiding other paths");
}

void ViewMenu::onViewShowStartNodeDate(wxCommandEvent&) {
  const MenuTrace trace("View > Show Start Node Date");
  toggleNodeDate(true);
}

void ViewMenu::onViewShowFinishNodeDate(wxCommandEvent&) {
  const MenuTrace trace("View > Show Finish Node Date");
  toggleNodeDate(false);
}

// The context activity alone decides the direction for every target. If it shows a date at this
// end, the date is removed from all of them, even those that show none. If it shows none, the
// options are asked for once and given to all, replacing what some may have had. With A and B
// selected and only A showing a date, a click on A clears both, while a click on B asks and sets
// both.
void ViewMenu::toggleNodeDate(bool startEnd) {
  ProjectDocument* document = context_.document();
  Layout* layout = editing::activeLayoutOrNull(document->getProjectManager());
  const schedule::Activity* context = getContextActivity();
  // The context activity can be gone by the time the command arrives, for instance when it has
  // left the active schedule since the menu opened.
  if (layout == nullptr || context == nullptr) {
    LOG(ERROR) << "No activity to show or hide a node date of";
    return;
  }
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  // A click inside the selection acts on the whole selection, and a click outside it on the
  // clicked activity alone, without changing the selection. The list is a separate vector, so its
  // members stay the same while the dialog is open.
  const std::vector<const schedule::Activity*> targets =
      selection.contains(context) ? selection.getActivities() : std::vector<const schedule::Activity*>{context};
  const schedule::NodeDateOptions shown =
      startEnd ? layout->getStartNodeDate(context->getId()) : layout->getFinishNodeDate(context->getId());
  // Default-constructed options stand for no date at this end, so any difference from them means
  // that one is shown.
  if (shown != schedule::NodeDateOptions{}) {
    for (const schedule::Activity* target : targets) {
      if (startEnd) {
        layout->removeStartNodeDate(target->getId());
      } else {
        layout->removeFinishNodeDate(target->getId());
      }
    }
  } else {
    NodeDateOptionsAnswer answer;
    const DialogPlacement placement{context_.frame(), startEnd ? "Start Node Date Options" : "Finish Node Date Options",
                                    wxDefaultSize};
    // Any answer but OK leaves the layout as it was. The hint below is posted all the same, which
    // costs only a chart update.
    if (dialogSeam().showNodeDateOptions(placement, answer) == wxID_OK) {
      for (const schedule::Activity* target : targets) {
        if (startEnd) {
          layout->setStartNodeDate(target->getId(), answer.options);
        } else {
          layout->setFinishNodeDate(target->getId(), answer.options);
        }
      }
    }
  }
  // The reasons read as they always have.
  context_.postHint(editing::ProjectViewUpdateHints::Chart,
                    startEnd ? "view > show start nodes date" : "view show finish nodes date");
}

// Keeps the id and not the pointer, because the activity may be deleted between the opening of the
// menu and its command. The nil id stands for no activity.
void ViewMenu::setContextActivity(const schedule::Activity* activity) {
  contextActivity_ = activity != nullptr ? activity->getUuid() : schedule::Uuid{};
}

// Looks the id up afresh on each call, in whichever schedule is active now. After a switch to a
// schedule without that activity the answer is null, so callers must check it and should not keep
// the pointer.
const schedule::Activity* ViewMenu::getContextActivity() const {
  const ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  // A nil id is answered here, so that it never reaches the lookup as if it were an activity's id.
  if (schedule == nullptr || contextActivity_.is_nil()) return nullptr;
  return schedule->findActivityByUuid(contextActivity_);
}

}  // namespace orvanto
