/*
 * Floats a set of network boxes, moves their loose copies with the pointer and turns the release
 * into one change of their lines. The constructor floats the boxes, each mouse event recomputes
 * the target lines from the press position, and commit submits the targets of the last event. The
 * destructor unfloats the boxes when no commit took place. The code heading variant runs through
 * the same steps, but gathers its own activities, selects them, also scrolls sideways and holds
 * the view's updates around the submission.
 */
#include "view/networkdragbar.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "mouseregionsnetwork.h"
#include "networklinecommands.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "updatepipeline.h"
#include "view/chartgestures.h"
#include "view/networkgesturegeometry.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <wx/event.h>

#include <algorithm>

namespace orvanto {

namespace {

constexpr const char* kBarReason = "network drag bar";
constexpr const char* kHeadingReason = "drag network activity code heading";

// Falls back to the default height without a project or an active layout. It is read again on each
// event rather than kept, so the targets follow the layout's current height.
double lineHeightOf(ViewHost& view) {
  schedule::ProjectManager* project = view.getVisualizedProject();
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  return layout ? visualization::networkLineHeight(*layout) : visualization::kDefaultNetworkLineHeight;
}

std::optional<double> pressYOf(const GestureRequest& request) {
  const std::optional<wxRealPoint> pressed = pressOnChart(request);
  return pressed ? std::optional<double>(pressed->y) : std::nullopt;
}

// The activities of the active schedule that hold every code value of the
// heading's path.
std::vector<const schedule::Activity*> groupOf(ViewHost& view, const visualization::ActivityCodePath& path) {
  schedule::ProjectManager* project = view.getVisualizedProject();
  const schedule::ActivityManager* schedule = project ? editing::activeScheduleOrNull(*project) : nullptr;
  std::vector<const schedule::Activity*> group;
  if (schedule == nullptr) return group;
  schedule::CodeAssignmentMap values;
  // A code that occurs twice in the path keeps its last value.
  for (const auto& [code, value] : path) values[code] = value;
  for (const schedule::Activity* activity : schedule->getActivitiesMatchingCodes(values)) group.push_back(activity);
  return group;
}

}  // namespace

std::shared_ptr<MouseAction> makeNetworkDragBar(const GestureRequest& request) {
  const std::optional<double> pressY = pressYOf(request);
  if (!pressY || request.activities.empty()) return nullptr;
  return std::make_shared<MA_NetworkDragBar>(request.view, request.activities, *pressY);
}

// The region's type is checked before the cast, and a heading that no activity matches starts no
// gesture, so a drag begun here has at least one box to move.
std::shared_ptr<MouseAction> makeNetworkCodeHeadingDrag(const GestureRequest& request) {
  const std::optional<double> pressY = pressYOf(request);
  if (!pressY || request.region == nullptr || request.region->getType() != visualization::MR_NETWORKCODEHEADING) {
    return nullptr;
  }
  const auto* heading = static_cast<const visualization::MR_NetworkCodeHeading*>(request.region);
  std::vector<const schedule::Activity*> group = groupOf(*request.view, heading->getPath());
  if (group.empty()) return nullptr;
  return std::make_shared<MA_NetworkActivityCodeHeading>(request.view, std::move(group), *pressY);
}

void registerNetworkDragBars() {
  setGestureFactory(MouseAction::NetworkDragBar, makeNetworkDragBar);
  setGestureFactory(MouseAction::NetworkActivityCodeHeading, makeNetworkCodeHeadingDrag);
}

MA_NetworkDragBar::MA_NetworkDragBar(ViewHost* view, std::vector<const schedule::Activity*> activities, double pressY)
    : MA_NetworkDragBar(view, NetworkDragBar, std::move(activities), pressY, kBarReason) {
  if (chart_) chart_->SetFocus();
}

// Shared by both kinds of drag. The activity list and the reason have to be set before the body
// runs, since dragged() and the hints read them.
MA_NetworkDragBar::MA_NetworkDragBar(ViewHost* view, Type type, std::vector<const schedule::Activity*> activities,
                                     double pressY, const char* reason)
    : MouseAction(view, type),
      projectView_(view),
      chart_(view->getChartWindow()),
      activities_(std::move(activities)),
      pressY_(pressY),
      reason_(reason) {
  network().floatActivities(dragged(), lineHeightOf(*projectView_));
  postHints(type == NetworkDragBar ? editing::ProjectViewUpdateHints::ChartAndLineGutter
                                   : editing::ProjectViewUpdateHints::ChartAndSidePanes,
            reason_);
}

// The lambda is an argument of the base constructor, so it runs before that constructor floats
// anything. Without a document the selection stays as it is and the group is still dragged.
MA_NetworkActivityCodeHeading::MA_NetworkActivityCodeHeading(ViewHost* view,
                                                             std::vector<const schedule::Activity*> group,
                                                             double pressY)
    : MA_NetworkDragBar(
          view, NetworkActivityCodeHeading,
          [&] {
            // The group becomes the selection before it floats.
            if (ProjectDocument* document = projectDocumentOf(view)) {
              editing::ActivitySelection& selection = document->getEditedProject().getSelection();
              selection.clear();
              for (const schedule::Activity* activity : group) selection.addActivity(activity);
            }
            return group;
          }(),
          pressY, kHeadingReason) {}

// Runs when the last shared pointer to the gesture goes, which may be later than the cancel. It
// reaches the organization through the view, so the view has to be alive until then.
MA_NetworkDragBar::~MA_NetworkDragBar() {
  if (committed_) return;
  network().unfloatActivities(dragged());
  postHints(getType() == NetworkDragBar ? editing::ProjectViewUpdateHints::ChartAndLineGutter
                                        : editing::ProjectViewUpdateHints::Chart,
            reason_);
}

schedule::NetworkOrganization& MA_NetworkDragBar::network() const {
  return projectView_->getUpdatePipeline().getNetworkOrganization();
}

std::vector<schedule::Activity*> MA_NetworkDragBar::dragged() const {
  // The organization only compares these pointers with its boxes' own.
  std::vector<schedule::Activity*> list;
  list.reserve(activities_.size());
  for (const schedule::Activity* activity : activities_) list.push_back(const_cast<schedule::Activity*>(activity));
  return list;
}

wxCursor MA_NetworkDragBar::getCursor() const { return wxCursor(wxCURSOR_SIZENS); }

void MA_NetworkDragBar::follow(double pointerY) {
  const double h = lineHeightOf(*projectView_);
  const double dy = pointerY - pressY_;
  targets_.clear();
  for (schedule::OrganizedLooseNetworkActivity* loose : network().getLooseActivities(dragged())) {
    loose->y = loose->originY + dy;
    targets_.emplace_back(loose->getActivity(), dropLine(loose->y, h));
  }
}

// The copies are moved before the release is looked at, so commit works with the position of the
// release itself. A release does not scroll.
bool MA_NetworkDragBar::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* /*region*/) {
  if (chart_ == nullptr) return true;
  follow(chart_->windowToCanvas(event.GetX(), event.GetY()).y);
  if (event.LeftUp()) {
    commit();
    return true;
  }
  unsigned flags = 0;
  // scrollDue restarts the stopwatch when it answers true, so it is asked once and both axes share
  // the answer. Boxes dragged by their body scroll only up and down.
  if (scrollDue()) {
    flags |= autoScrollY(event, editing::ProjectViewUpdateHints::RowsScrolled);
    if (getType() == NetworkActivityCodeHeading) flags |= autoScrollX(event);
  }
  postHints(editing::ProjectViewUpdateHints::Chart | flags, reason_);
  return false;
}

void MA_NetworkDragBar::commit() {
  // Set before anything else, so the destructor does not unfloat the boxes a second time,
  // whichever way this method returns.
  committed_ = true;
  // The targets were copied into targets_ by follow, so they are still there once the loose copies
  // are gone.
  network().unfloatActivities(dragged());
  std::vector<std::pair<schedule::Uuid, std::int32_t>> moves;
  moves.reserve(targets_.size());
  for (const auto& [activity, line] : targets_) moves.emplace_back(activity->getUuid(), line);
  // Sorted by activity, so the step does not depend on the boxes' order.
  std::sort(moves.begin(), moves.end());
  ProjectDocument* document = projectDocumentOf(projectView_);
  if (document == nullptr || moves.empty()) {
    postHints(editing::ProjectViewUpdateHints::ChartAndLineGutter, reason_);
    return;
  }
  auto command = std::make_unique<editing::ChangeNetworkLineCommand>(moves, &document->getEditedProject());
  // A click, or a drag back to where it began, leaves every box on its line:
  // no step to undo, and the command would refuse it as an error.
  if (!command->movesAnyBox()) {
    postHints(editing::ProjectViewUpdateHints::ChartAndLineGutter, reason_);
    return;
  }
  const bool heading = getType() == NetworkActivityCodeHeading;
  // For a heading, the submission and the chart hint both fall between the hold and the release; a
  // return added in between would leave the updates held.
  if (heading) projectView_->holdUpdates();
  document->submit(std::move(command));
  if (heading) {
    postHints(editing::ProjectViewUpdateHints::Chart, reason_);
    projectView_->releaseUpdates();
  }
}

}  // namespace orvanto
