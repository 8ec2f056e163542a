/*
 * Turns a press, drag and release on the network chart into a new activity with a span, a line and
 * up to two ties. The constructor settles the anchor and whether the stroke is tied to the pressed
 * box. Later events move the free end, and getStart and getFinish put the two ends in order for
 * both the overlay and the creation. On release the event handler updates the free end first and
 * then calls create, which passes the result to the chart commands.
 */
#include "view/networkactivitystroke.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "bitmapmanager.h"
#include "layout/layout.h"
#include "mouseregionsactivity.h"
#include "networklineheight.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "schedulingsupport.h"
#include "view/chartcommands.h"
#include "view/chartgestures.h"
#include "view/networkgesturegeometry.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"
#include "view/viewmenuhandlers.h"
#include "visualizerview.h"

#include <wx/event.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace orvanto {

namespace {

constexpr const char* kReason = "draw network activity";
constexpr int kStartTie = visualization::MR_NetworkActivity::StartTie;
constexpr int kFinishTie = visualization::MR_NetworkActivity::FinishTie;

// The type is checked before the cast, so a null region and one of another kind both come back as
// null and callers test only the result.
const visualization::MR_NetworkActivity* boxOf(const visualization::MouseRegion* region) {
  if (region == nullptr || region->getType() != visualization::MR_NETWORKACTIVITY) return nullptr;
  return static_cast<const visualization::MR_NetworkActivity*>(region);
}

}  // namespace

std::shared_ptr<MouseAction> makeDrawNetworkActivity(const GestureRequest& request) {
  return makeAtPressOnChart<MA_DrawNetworkActivity>(request);
}

void registerNetworkActivityStroke() { setGestureFactory(MouseAction::DrawNetworkActivity, makeDrawNetworkActivity); }

MA_DrawNetworkActivity::MA_DrawNetworkActivity(ViewHost* view, double x, double y,
                                               const visualization::MouseRegion* region)
    : MouseAction(view, DrawNetworkActivity), projectView_(view), chart_(view->getChartWindow()) {
  if (chart_) chart_->SetFocus();
  const schedule::Instant pointer = projectView_->getVisualizer().getDateForDevUnits(x);
  anchor_ = pointer;
  const visualization::MR_NetworkActivity* box = boxOf(region);
  const schedule::Activity* activity = box ? box->getActivity() : nullptr;
  if (activity) {
    const std::int32_t type = activity->getType();
    const int part = box->getPart();
    // A start milestone takes this branch whichever part was pressed, so the stroke runs after it.
    // The pointer needs a real date here because that date becomes the anchor.
    if ((type == schedule::Activity::StartMilestone || part == kFinishTie) && !pointer.is_not_a_date_time()) {
      related_ = true;
      afterSource_ = true;
      source_ = activity;
      // The anchor begins at midnight of the pressed day and moves on one base unit if that is
      // before the source's finish. With days as the unit, a press on 10 March on a box finishing
      // that day at 17:00 gives 10 March 00:00, then 11 March 00:00.
      anchor_ = schedule::Instant(pointer.date());
      if (anchor_ < activity->getCurrentFinish()) {
        schedule::ProjectManager* project = projectView_->getVisualizedProject();
        if (project) anchor_ = schedule::addUnits(anchor_, 1, project->getBaseUnit());
      }
    } else if (type == schedule::Activity::FinishMilestone || part == kStartTie) {
      related_ = true;
      source_ = activity;
      anchor_ = activity->getCurrentStart();
    }
  }
  // Both ends begin at the anchor, so the stroke has no length until an event moves the free one.
  current_ = anchor_;
  line_ = pressLine(y, lineHeight());
  postHints(editing::ProjectViewUpdateHints::Chart, kReason);
}

void MA_DrawNetworkActivity::describe(visualization::GestureRecord& record) const {
  record.drawingStroke = true;
  record.strokeStart = getStart();
  record.strokeFinish = getFinish();
  record.strokeLine = line_;
}

double MA_DrawNetworkActivity::lineHeight() const {
  schedule::ProjectManager* project = projectView_->getVisualizedProject();
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  return layout ? visualization::networkLineHeight(*layout) : visualization::kDefaultNetworkLineHeight;
}

// A free stroke may be drawn either way: anchored on 10 March with the pointer on 5 March, it
// starts on the 5th and getFinish answers the 10th. In a tied stroke the anchor keeps its role, as
// the start after the source or the finish before it.
schedule::Instant MA_DrawNetworkActivity::getStart() const {
  if (related_) return afterSource_ ? anchor_ : current_;
  return current_ < anchor_ ? current_ : anchor_;
}

schedule::Instant MA_DrawNetworkActivity::getFinish() const {
  if (related_) return afterSource_ ? current_ : anchor_;
  return current_ < anchor_ ? anchor_ : current_;
}

wxCursor MA_DrawNetworkActivity::getCursor() const {
  return BitmapManager::instance().getCursor(overTarget_ ? CursorSlot::NetworkActivityFs : CursorSlot::NetworkActivity);
}

// The source is left out, so it cannot be tied to the new activity a second time. `precedes` is
// written only when a box is returned, so callers set it beforehand.
const schedule::Activity* MA_DrawNetworkActivity::targetUnder(const visualization::MouseRegion* region,
                                                              const schedule::Instant& pointer, bool& precedes) const {
  const visualization::MR_NetworkActivity* box = boxOf(region);
  if (box == nullptr || box->getActivity() == nullptr || box->getActivity() == source_) return nullptr;
  const StrokeTarget target = strokeTargetOf(box->getPart(), pointer, anchor_);
  if (target == StrokeTarget::None) return nullptr;
  precedes = target == StrokeTarget::Predecessor;
  return box->getActivity();
}

bool MA_DrawNetworkActivity::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) {
  if (chart_ == nullptr) return true;
  const wxRealPoint at = chart_->windowToCanvas(event.GetX(), event.GetY());
  const schedule::Instant pointer = projectView_->getVisualizer().getDateForDevUnits(at.x);
  const bool valid = !pointer.is_not_a_date_time() && at.y >= 0.0;
  // A position without a date or above the top of the canvas leaves the stroke as it was; the hint
  // and the automatic scroll below still run.
  if (valid) {
    current_ = strokeDate(pointer, anchor_, related_, afterSource_);
    // A tied stroke keeps the line of its press.
    if (!related_) line_ = pressLine(at.y, lineHeight());
    bool precedes = false;
    overTarget_ = targetUnder(region, pointer, precedes) != nullptr;
    if (event.LeftUp()) {
      create(region, pointer);
      postHints(editing::ProjectViewUpdateHints::Chart, kReason);
      return true;
    }
  }
  // The call scrolls as well as naming the windows it touched, so its flags join the chart's in a
  // single update.
  postHints(editing::ProjectViewUpdateHints::Chart | autoScrollIfDue(event), kReason);
  return false;
}

// Creates nothing without an active schedule or its default calendar, which the duration is
// measured on. getStart and getFinish read the end that onMouseEvent has just set, so that update
// has to come before this call.
void MA_DrawNetworkActivity::create(const visualization::MouseRegion* region, const schedule::Instant& pointer) {
  schedule::ProjectManager* project = projectView_->getVisualizedProject();
  schedule::ActivityManager* schedule = project ? editing::activeScheduleOrNull(*project) : nullptr;
  if (schedule == nullptr || schedule->getDefaultCalendar() == nullptr) return;
  // The source may have gone while the stroke was drawn.
  if (source_ && schedule->findActivityByUuid(source_->getUuid()) != source_) return;
  bool precedes = false;
  const schedule::Activity* target = targetUnder(region, pointer, precedes);
  const schedule::BaseSpan duration =
      schedule::engine::workingSpan(*schedule->getDefaultCalendar(), getStart(), getFinish(), project->getBaseUnit());
  projectView_->getMenuHandlers().get<ChartCommands>().createDrawnNetworkActivity(
      related_ ? 1 : 0, false, line_, source_, afterSource_, target != nullptr, precedes, target, getStart(), duration);
}

}  // namespace orvanto
