// The project view's View menu: the chart it shows, its panes and graphs,
// which relationships and activities show, and the chart's Hide Other Paths
// and network node date commands.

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
#include "otherpaths.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/dockpanes.h"
#include "view/menutrace.h"
#include "view/projectview.h"

#include <glog/logging.h>
#include <wx/menu.h>

#include <vector>

namespace orvanto {

namespace {

using schedule::Layout;

}  // namespace

// Fills a local menu and hands it to menus_.view once its checks are set. Without a frame it
// returns false before allocating, so there is nothing to clean up. The two chart items form a
// radio group of their own because separators enclose them.
bool ProjectView::createViewMenu() {
  wxWindow* frame = GetFrame();
  if (frame == nullptr) return false;
  auto* menu = new wxMenu;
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
  const Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  // A missing layout and a layout of some kind other than Network both fall to the bar chart, so
  // one of the two radio items is checked in every case.
  menu->Check(
      layout != nullptr && layout->getViewKind() == Layout::Network ? command::ViewNetwork : command::ViewBarChart,
      true);
  // The activity editor is the one pane item that is given a check here; the other check items
  // start unchecked.
  menu->Check(command::ViewActivityEditor, true);
  // Availability is asked once, while the menu is built. The Enable call needs the item to be in
  // the menu already.
  menu->Enable(command::ManageLayouts, dialogSeam().isAvailable(DialogKind::LayoutManager));
  menus_.view = menu;

  return true;
}

// The dialog gets the view itself along with its placement, and whatever it returns is not looked
// at here.
void ProjectView::onViewManageLayouts(wxCommandEvent&) {
  const MenuTrace trace("View > Manage Layouts");
  dialogSeam().showLayoutManager({GetFrame(), "Manage Layouts", wxDefaultSize}, *this);
}

// Switching the chart is a change of the layout, not an edit of the
// schedule: no command is kept for it.
void ProjectView::onViewBarchart(wxCommandEvent&) {
  const MenuTrace trace("View > Barchart");
  Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  // The kind is written into the layout before updateLayout runs, so that the update works with
  // the new chart. Without an active layout the command ends earlier and changes nothing.
  layout->setViewKind(Layout::BarChart);
  updateLayout();
}

void ProjectView::onViewNetwork(wxCommandEvent&) {
  const MenuTrace trace("View > Network");
  Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  // Mirrors onViewBarchart with the other kind. Choosing the chart that is already shown is not
  // filtered out: the kind is set again and the layout is updated.
  layout->setViewKind(Layout::Network);
  updateLayout();
}

void ProjectView::onViewActivityCodes(wxCommandEvent&) {
  const MenuTrace trace("View > Activity Codes");
  toggleDockPane(dockpane::ActivityCodes);
}

void ProjectView::onViewActivityEditor(wxCommandEvent&) {
  const MenuTrace trace("View > Activity Editor");
  // A hidden editor would keep its typing from its activity.
  enterActivityEdits();
  toggleDockPane(dockpane::ActivityEditor);
}

void ProjectView::onViewPredecessors(wxCommandEvent&) {
  const MenuTrace trace("View > Predecessors");
  toggleDockPane(dockpane::Predecessors);
}

void ProjectView::onViewSuccessors(wxCommandEvent&) {
  const MenuTrace trace("View > Successors");
  toggleDockPane(dockpane::Successors);
}

void ProjectView::onViewTaskNotes(wxCommandEvent&) {
  const MenuTrace trace("View > Task Notes");
  toggleDockPane(dockpane::TaskNotes);
}

void ProjectView::onViewResources(wxCommandEvent&) {
  const MenuTrace trace("View > Resources");
  toggleDockPane(dockpane::ResourceAssignments);
}

void ProjectView::onViewTimescaledGraphs(wxCommandEvent&) {
  const MenuTrace trace("View > Timescaled Graphs");
  const Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  // Unlike the dock panes toggled around it, the graphs window has its visibility recorded in the
  // layout. The new state is the opposite of that record, and without an active layout there is
  // nothing to flip.
  if (layout != nullptr) setGraphsShown(!layout->getGraphsShown());
}

void ProjectView::onViewUserDefinedFields(wxCommandEvent&) {
  const MenuTrace trace("View > User Defined Fields");
  toggleDockPane(dockpane::UserDefinedFields);
}

// Shared by the three relationship toggles. The caller passes the getter and setter of one layout
// flag as member pointers, and the two must belong to the same flag, or one flag would be
// overwritten with the opposite of another. The reason is the text sent along with the hint.
void ProjectView::toggleRelationshipFlag(bool (Layout::*get)() const, void (Layout::*set)(bool),
                                         const std::string& reason) {
  Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  (layout->*set)(!(layout->*get)());
  postHint(editing::ProjectViewUpdateHints::DefaultFlags, reason);
  // The item's check follows the flag however the command came.
  syncMainFrame();
}

void ProjectView::onViewToggleRelationships(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Relationships");
  // Syncing the main frame's checks also enables or disables the two items
  // below at once.
  toggleRelationshipFlag(&Layout::getShowRelationships, &Layout::setShowRelationships, "view > toggle relationships");
}

void ProjectView::onViewToggleNonDriving(wxCommandEvent&) {
  // Logs are searched for these texts as they have always been written.
  const MenuTrace trace("View > Toggle Non-driving Relationships", "View > Toggle Non-Driving Relationships");
  // Getter and setter name the same flag, as toggleRelationshipFlag requires. The reason text is
  // separate from the trace texts above and goes out with the hint.
  toggleRelationshipFlag(&Layout::getShowNonDrivingRelationships, &Layout::setShowNonDrivingRelationships,
                         "view > toggle non-driving relationships");
}

void ProjectView::onViewToggleRetainedLogic(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Retained Logic Relationships");
  toggleRelationshipFlag(&Layout::getShowRetainedLogicRelationships, &Layout::setShowRetainedLogicRelationships,
                         "view > toggle retained logic relationships");
}

void ProjectView::onViewHideCompleted(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Hide Completed Activities");
  Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  // The layout keeps this choice as "work remaining", so the Hide Completed item flips a flag of a
  // different name. Look for getWorkRemaining when following its effect.
  layout->setWorkRemaining(!layout->getWorkRemaining());
  // Hiding activities changes which rows the chart has, so the hint is Reorganized and not the
  // DefaultFlags that the relationship toggles send.
  postHint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide completed activities");
  syncMainFrame();
}

void ProjectView::onViewHideNonCritical(wxCommandEvent&) {
  const MenuTrace trace("View > Toggle Hide Non-Critical Activities");
  Layout* layout = editing::activeLayoutOrNull(projectDocument()->getProjectManager());
  if (layout == nullptr) return;
  // Independent of the completed filter: each command flips its own layout flag, so both can be on
  // together.
  layout->setHideNonCritical(!layout->getHideNonCritical());
  postHint(editing::ProjectViewUpdateHints::Reorganized, "view > toggle hide non-critical activities");
  syncMainFrame();
}

// Builds a filter from the selected activities and the active schedule, applies it to the layout,
// then marks the document and refreshes the view. Unlike the two hide commands above it is no
// toggle: running it again applies a filter for whatever is selected then.
void ProjectView::onViewHideOtherPaths(wxCommandEvent&) {
  const MenuTrace trace("View > Hide Other Paths");
  ProjectDocument* document = projectDocument();
  schedule::ProjectManager& project = document->getProjectManager();
  Layout* layout = editing::activeLayoutOrNull(project);
  const schedule::ActivityManager* schedule = editing::activeScheduleOrNull(project);
  // The selection is a set: the filter's name follows the rows.
  const std::vector<const schedule::Activity*> selected = selectedActivitiesInRowOrder();
  // With nothing selected the filter would hide every activity.
  if (layout == nullptr || schedule == nullptr || selected.empty()) return;
  // The filter is computed from the schedule first and applied afterwards. Both steps rely on the
  // checks above, since the layout and the schedule are dereferenced here.
  editing::applyOtherPathsFilter(project, *layout, editing::otherPathsFilter(*schedule, selected));
  // The filter is applied directly and not submitted to the document as a command, so the document
  // is marked as changed by hand.
  document->Modify(true);
  postHint(editing::ProjectViewUpdateHints::ReorganizedToSelection, "hiding other paths");
}

void ProjectView::onViewShowStartNodeDate(wxCommandEvent&) {
  const MenuTrace trace("View > Show Start Node Date");
  toggleNodeDate(true);
}

void ProjectView::onViewShowFinishNodeDate(wxCommandEvent&) {
  const MenuTrace trace("View > Show Finish Node Date");
  toggleNodeDate(false);
}

// Serves both node date commands: true means the start node, false the finish node. It looks at
// the context activity to decide between removing the dates and asking for new options, then does
// the same to every target.
void ProjectView::toggleNodeDate(bool startEnd) {
  ProjectDocument* document = projectDocument();
  Layout* layout = editing::activeLayoutOrNull(document->getProjectManager());
  const schedule::Activity* context = getContextActivity();
  // Both pointers are needed further down: the layout holds the node dates and the context
  // activity decides the direction of the toggle.
  if (layout == nullptr || context == nullptr) {
    LOG(ERROR) << "No activity to show or hide a node date of";
    return;
  }
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  // The command covers the whole selection when the context activity belongs to it, and otherwise
  // that activity alone. With 10, 20 and 30 selected, a context of 20 gives three targets, while a
  // context of 40 gives just 40.
  const std::vector<const schedule::Activity*> targets =
      selection.contains(context) ? selection.getActivities() : std::vector<const schedule::Activity*>{context};
  // The context activity speaks for the whole group. If 10 shows its date and 20 does not, a
  // command on 10 removes the date from both, and a command on 20 asks for options and sets them
  // on both.
  const schedule::NodeDateOptions shown =
      startEnd ? layout->getStartNodeDate(context->getId()) : layout->getFinishNodeDate(context->getId());
  // Options equal to a default-built NodeDateOptions count as "no date shown", so this comparison
  // is the test for whether the toggle switches off or on.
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
    const DialogPlacement placement{GetFrame(), startEnd ? "Start Node Date Options" : "Finish Node Date Options",
                                    wxDefaultSize};
    // The dialog is asked once and its answer goes to every target. Any result other than wxID_OK
    // leaves the layout untouched, though the chart hint below is still posted.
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
  postHint(editing::ProjectViewUpdateHints::Chart,
           startEnd ? "view > show start nodes date" : "view show finish nodes date");
}

// Keeps the activity's uuid instead of its address, so nothing dangles if the activity is deleted
// before a command uses it. Passing null stores an empty uuid, which getContextActivity reads as
// "none".
void ProjectView::setContextActivity(const schedule::Activity* activity) {
  contextActivity_ = activity != nullptr ? activity->getUuid() : schedule::Uuid{};
}

// Resolves the stored uuid against the active schedule at each call, so after a change of schedule
// the answer comes from the new one. The pointer is meant for immediate use and should not be
// kept.
const schedule::Activity* ProjectView::getContextActivity() const {
  const ProjectDocument* document = projectDocument();
  const schedule::ActivityManager* schedule =
      document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  // The schedule is null both without a document and without an active schedule, so this one test
  // covers the two cases besides an unset context.
  if (schedule == nullptr || contextActivity_.is_nil()) return nullptr;
  return schedule->findActivityByUuid(contextActivity_);
}

}  // namespace orvanto
