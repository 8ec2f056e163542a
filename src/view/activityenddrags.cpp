/*
 * Turns a press on an activity's start or finish handle into a drag that either moves that end's
 * date or draws a relationship. makeActivityEndDrag builds the drag, and onMouseEvent then decides
 * on each event which of the two it is: preview and commit handle the date, hover and drop the
 * relationship. saved_ keeps the activity as it was at the press, while dragged_ takes the
 * previewed values. The previews are written into the live schedule, so commit and the destructor
 * share the duty of putting saved_ back. The schedule is looked up again by uuid in each step,
 * because it may change between two events.
 */
#include "view/activityenddrags.h"

#include "activechain.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "mouseregionsactivity.h"
#include "mouseregionsnetwork.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "relationship.h"
#include "relationshipcommands.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "view/chartgestures.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"
#include "visualizerview.h"

#include <wx/docview.h>
#include <wx/event.h>

#include <vector>

namespace orvanto {

namespace {

using visualization::DraggedEnd;
using visualization::MouseRegion;
using visualization::RegionPoint;
using visualization::TieTarget;

// The update flags of the drags.
constexpr unsigned kChart = editing::ProjectViewUpdateHints::Chart;
// Moving a start also redraws the network line gutter; moving a finish redraws the chart alone.
constexpr unsigned kChartAndGutter = kChart | editing::ProjectViewUpdateHints::NetworkLineGutter;
constexpr unsigned kReorganize = editing::ProjectViewUpdateHints::Reorganize;
// What the rows a chart gesture moves need after a vertical scroll: the
// table, the gutter and the scroll bars.

const wxSize kSuccessorDialogSize(267, 185);

// The region's type tag is tested before each static_cast, so a region of another kind yields no
// anchor and starts no drag.
std::optional<RegionPoint> anchorOf(const MouseRegion* region) {
  if (region == nullptr) return std::nullopt;
  if (region->getType() == visualization::MR_BARCHARTACTIVITY) {
    return static_cast<const visualization::MR_BarchartActivity*>(region)->getAnchor();
  }
  if (region->getType() == visualization::MR_NETWORKACTIVITY) {
    return static_cast<const visualization::MR_NetworkActivity*>(region)->getAnchor();
  }
  return std::nullopt;
}

// Without a shown project or an organization of its rows there is no row to measure, and the
// height is 0.
double rowHeightOf(ViewHost& view, const schedule::Activity& activity) {
  const schedule::Organization* organization = view.getActiveOrganization();
  schedule::ProjectManager* project = view.getVisualizedProject();
  if (organization == nullptr || project == nullptr) return 0.0;
  return organization->getRowHeight(organization->getRowOfActivity(&activity), *project);
}

}  // namespace

// ---- Making and registering ----

std::shared_ptr<MouseAction> makeActivityEndDrag(const GestureRequest& request) {
  const std::optional<RegionPoint> anchor = anchorOf(request.region);
  // The view is dereferenced by the drag's constructor and the activity is copied there, so both
  // must exist before one is made.
  if (request.view == nullptr || request.activity == nullptr || request.event == nullptr || !anchor) return nullptr;
  // The press is taken in chart units, the same units as the anchor; both go into the drag's
  // geometry.
  const std::optional<wxRealPoint> press = pressOnChart(request);
  if (!press) return nullptr;
  const RegionPoint pressPoint{press->x, press->y};
  if (request.type == MouseAction::ActivityDragLeft) {
    return std::make_shared<MA_ActivityDragLeft>(request.view, *request.activity, *anchor, pressPoint);
  }
  if (request.type == MouseAction::ActivityDragRight) {
    return std::make_shared<MA_ActivityDragRight>(request.view, *request.activity, *anchor, pressPoint);
  }
  return nullptr;
}

void registerActivityEndDrags() {
  // Both types share one factory, which picks the class from the request's type.
  for (MouseAction::Type type : {MouseAction::ActivityDragLeft, MouseAction::ActivityDragRight}) {
    setGestureFactory(type, makeActivityEndDrag);
  }
}

MA_ActivityDragLeft::MA_ActivityDragLeft(ViewHost* view, const schedule::Activity& activity, RegionPoint anchor,
                                         RegionPoint press)
    : ActivityEndDrag(view, ActivityDragLeft, DraggedEnd::Start, activity, anchor, press) {}

MA_ActivityDragRight::MA_ActivityDragRight(ViewHost* view, const schedule::Activity& activity, RegionPoint anchor,
                                           RegionPoint press)
    : ActivityEndDrag(view, ActivityDragRight, DraggedEnd::Finish, activity, anchor, press) {}

// ---- The drag ----

ActivityEndDrag::ActivityEndDrag(ViewHost* view, Type type, DraggedEnd end, const schedule::Activity& activity,
                                 RegionPoint anchor, RegionPoint press)
    : MouseAction(view, type),
      projectView_(view),
      chart_(view->getChartWindow()),
      end_(end),
      saved_(activity),
      dragged_(activity),
      geometry_(visualization::endDragGeometry(view->getVisualizer(), activity, end, anchor, press,
                                               rowHeightOf(*view, activity))),
      endPoint_(geometry_.anchor),
      noRelationship_(schedule::Activity::isFlagOrHammock(activity.getType())) {
  schedule::ProjectManager* project = view->getVisualizedProject();
  const schedule::Storepoint* storepoint = project ? editing::activeStorepointOrNull(*project) : nullptr;
  // Only the uuid is kept. It lets startSchedule notice that another storepoint became active
  // during the drag.
  if (storepoint) storepoint_ = storepoint->uuid;
  // Escape must reach the chart's key handler.
  if (chart_) chart_->SetFocus();
}

ActivityEndDrag::~ActivityEndDrag() {
  // After a commit the schedule holds the submitted values, and writing saved_ back would undo
  // them.
  if (committed_) return;
  schedule::ActivityManager* schedule = startSchedule();
  // An activity deleted during the drag must not be written back, so its presence is checked
  // first.
  if (schedule == nullptr || schedule->findActivityByUuid(saved_.getUuid()) == nullptr) return;
  schedule->setActivity(saved_);
  // The rows are reorganized only if the last move previewed a date. In relationship mode hover
  // has already put the real dates back.
  post(kChart | (relationshipMode_ ? 0u : kReorganize));
}

schedule::ActivityManager* ActivityEndDrag::startSchedule() const {
  schedule::ProjectManager* project = projectView_->getVisualizedProject();
  schedule::Storepoint* storepoint = project ? editing::activeStorepointOrNull(*project) : nullptr;
  // Writing to another storepoint's schedule would put this activity's old values into the wrong
  // data, so a different uuid counts as no schedule.
  if (storepoint == nullptr || storepoint->uuid != storepoint_) return nullptr;
  return storepoint->activityManager.get();
}

schedule::Activity* ActivityEndDrag::modelActivity() const {
  schedule::ActivityManager* schedule = startSchedule();
  // The pointer is meant for immediate use; callers ask again instead of keeping it between
  // events.
  return schedule ? schedule->findActivityByUuid(saved_.getUuid()) : nullptr;
}

wxCursor ActivityEndDrag::getCursor() const {
  if (!relationshipMode_) return wxCursor(wxCURSOR_SIZEWE);
  // cursor_ is empty until hover has met a target or empty ground, and the plain cursor of the
  // dragged end stands in until then.
  return BitmapManager::instance().getCursor(cursor_.value_or(plainTieCursor()));
}

CursorSlot ActivityEndDrag::plainTieCursor() const {
  return end_ == DraggedEnd::Start ? CursorSlot::TieStart : CursorSlot::TieFinish;
}

const char* ActivityEndDrag::reason() const {
  return end_ == DraggedEnd::Start ? "activity drag left" : "activity drag right";
}

void ActivityEndDrag::post(unsigned flags) const {
  if (wxDocument* document = projectView_->GetDocument()) {
    ProjectViewUpdateHints hints(flags, reason());
    // The null sender means no view is left out, so the view being dragged in is updated as well.
    document->UpdateAllViews(nullptr, &hints);
  }
}

bool ActivityEndDrag::onMouseEvent(wxMouseEvent& event, const MouseRegion* region) {
  // Without a chart window the pointer cannot be converted, so the drag ends at once; true means
  // that it is over.
  if (chart_ == nullptr) return true;
  const wxRealPoint pointer = chart_->windowToCanvas(event.GetX(), event.GetY());
  // Adding the geometry's offset keeps the dragged end at the same distance from the pointer
  // throughout, so it does not jump when the handle was pressed off its anchor.
  endPoint_ = {pointer.x + geometry_.offset.x, pointer.y + geometry_.offset.y};
  const bool relationship =
      !noRelationship_ && visualization::drawsRelationship(geometry_, endPoint_.y, event.ControlDown(),
                                                           event.ShiftDown(), saved_.getType());
  unsigned flags = 0;
  if (event.LeftIsDown()) flags |= relationship ? hover(region) : preview(endPoint_.x);
  // The release ends the drag in either mode. It returns before relationshipMode_ is updated, so
  // the destructor sees the mode of the last move.
  if (event.LeftUp()) return relationship ? drop(region) : commit();
  // This is set only after hover has run: hover compares it with the present move to notice the
  // switch from date to relationship.
  relationshipMode_ = relationship;
  // Scrolling may need a redraw even when the preview changed nothing, so its flags are merged
  // before the one post.
  flags |= autoScrollIfDue(event);
  if (flags != 0) post(flags);
  return false;
}

unsigned ActivityEndDrag::preview(double endX) {
  // The preview writes into the live schedule and into dragged_. When it reports no change, 0 is
  // returned and no view is updated.
  schedule::ActivityManager* schedule = startSchedule();
  if (schedule == nullptr) return 0;
  const visualization::ScheduleVisualizer& visualizer = projectView_->getVisualizer();
  if (end_ == DraggedEnd::Start)
    return visualization::previewStart(visualizer, *schedule, dragged_, endX) ? kChartAndGutter : 0;
  return visualization::previewFinish(visualizer, *schedule, dragged_, endX) ? kChart : 0;
}

unsigned ActivityEndDrag::hover(const MouseRegion* region) {
  // The flags are returned even when the target stays the same, because the drawn line's end
  // follows the pointer.
  const unsigned flags = end_ == DraggedEnd::Start ? kChartAndGutter : kChart;
  if (!relationshipMode_) {
    // The activity shows its real dates while a relationship is drawn.
    schedule::ActivityManager* schedule = startSchedule();
    // This runs only on the first move after a date preview; on later moves the activity already
    // has its saved values.
    if (schedule && schedule->findActivityByUuid(saved_.getUuid())) schedule->setActivity(saved_);
  }
  switch (visualization::tieTargetOf(region, saved_.getUuid())) {
    case TieTarget::StartEnd:
      // The first letter is the dragged end, the second the end under the pointer: a finish
      // dragged over another activity's start gives TieFs, a start over a start TieSs.
      cursor_ = end_ == DraggedEnd::Start ? CursorSlot::TieSs : CursorSlot::TieFs;
      overTarget_ = true;
      break;
    case TieTarget::FinishEnd:
      cursor_ = end_ == DraggedEnd::Start ? CursorSlot::TieSf : CursorSlot::TieFf;
      overTarget_ = true;
      break;
    case TieTarget::NoEnd:
      // The cursor stays as the previous move left it; only the target mark is cleared.
      overTarget_ = false;
      break;
    case TieTarget::Nothing:
      cursor_ = plainTieCursor();
      overTarget_ = false;
      break;
  }
  return flags;
}

bool ActivityEndDrag::drop(const MouseRegion* region) {
  const schedule::Activity* activity = modelActivity();
  ProjectDocument* document = projectDocumentOf(projectView_);
  // If the activity or the document went away during the drag, there is nothing to relate and the
  // drag just ends.
  if (activity == nullptr || document == nullptr) return true;
  const TieTarget target = visualization::tieTargetOf(region, saved_.getUuid());
  // Three outcomes follow: an end under the pointer makes the relationship directly, empty ground
  // asks for successors, and NoEnd does nothing, leaving dropped_ false.
  if (target == TieTarget::StartEnd || target == TieTarget::FinishEnd) {
    const schedule::Activity* successor = visualization::tieTargetActivity(region);
    // The dragged activity is the predecessor whichever of its ends was dragged; the activity
    // under the pointer is the successor.
    std::vector<editing::RelationshipSpec> relationships{editing::RelationshipSpec(
        visualization::tieRelationshipType(end_, target), activity->getId(), successor->getId())};
    document->submit(std::make_unique<editing::RelationshipCreateCommand>(std::move(relationships),
                                                                          projectView_->getCommandMessages(), true));
    dropped_ = true;
  } else if (target == TieTarget::Nothing) {
    askForSuccessors(*activity);
    dropped_ = true;
  }
  return true;
}

void ActivityEndDrag::askForSuccessors(const schedule::Activity& activity) {
  MouseHandler& mouse = MouseHandler::instance();
  // Nothing may cancel, and so destroy, this drag while its own event waits
  // for the dialog.
  mouse.lock();
  // A captured mouse would keep sending its events to the chart instead of the dialog. The check
  // is needed because wxWidgets asserts when a window without the capture releases it.
  if (chart_ && chart_->HasCapture()) chart_->ReleaseMouse();
  // The dialog opens with a type that fits the dragged end: start to start for a start, finish to
  // start for a finish.
  const std::int32_t initialType = end_ == DraggedEnd::Start ? schedule::Relationship::SS : schedule::Relationship::FS;
  std::vector<editing::RelationshipSpec> relationships;
  // The answer goes in with the starting type and comes back with the chosen type and the checked
  // successors. That one type applies to all of them.
  MultiRelateAnswer answer{&activity, true, initialType, {}};
  if (dialogSeam().showMultiRelate({projectView_->GetFrame(), {}, kSuccessorDialogSize}, *projectView_, answer) ==
      wxID_OK) {
    for (const std::string& successor : answer.checkedIds) {
      relationships.emplace_back(answer.relationshipType, activity.getId(), successor);
    }
  }
  // A cancelled dialog or one with nothing checked leaves the list empty, and no command is
  // submitted.
  if (!relationships.empty()) {
    if (ProjectDocument* document = projectDocumentOf(projectView_)) {
      document->submit(std::make_unique<editing::RelationshipCreateCommand>(std::move(relationships),
                                                                            projectView_->getCommandMessages(), true));
    }
  }
  // This must be reached on every path after the lock, so do not add a return above it.
  mouse.unlock();
}

bool ActivityEndDrag::commit() {
  schedule::ActivityManager* schedule = startSchedule();
  schedule::Activity* activity = modelActivity();
  ProjectDocument* document = projectDocumentOf(projectView_);
  if (schedule == nullptr || activity == nullptr || document == nullptr) return true;
  // Only the dragged end is compared: the start for a start drag, the last day for a finish drag.
  const bool moved = end_ == DraggedEnd::Start ? dragged_.getCurrentStart() != saved_.getCurrentStart()
                                               : dragged_.getCurrentLast() != saved_.getCurrentLast();
  // A drag that came back where it started leaves no step to undo; its
  // previews may still have settled other fields, which the destructor puts
  // back.
  if (!moved) return true;
  // The saved values go back before the command is built from the activity, so that its old state
  // is the one before the drag and not the last preview.
  schedule->setActivity(saved_);
  auto change = std::make_unique<editing::ActivityManipCommand>(*activity, projectView_->getCommandMessages());
  change->setNewValues(dragged_);
  document->submit(std::move(change));
  // From here on the destructor must leave the schedule alone.
  committed_ = true;
  return true;
}

void ActivityEndDrag::describe(visualization::GestureRecord& record) const {
  record.relationshipMode = relationshipMode_;
  record.dropped = dropped_;
  record.overTarget = overTarget_;
  record.anchorX = geometry_.anchor.x;
  record.anchorY = geometry_.anchor.y;
  record.endX = endPoint_.x;
  record.endY = endPoint_.y;
  record.bandTop = geometry_.bandTop;
  record.bandBottom = geometry_.bandBottom;
}

}  // namespace orvanto
