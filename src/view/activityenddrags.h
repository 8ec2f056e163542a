#pragma once
// Dragging an end of an activity: the start or finish handle of its bar in
// the bar chart, or a tie handle of its box in the network. Within the row the
// drag moves the date, writing the dragged copy into the schedule on every
// move so that the bars, their relationship lines and the table follow; the
// release puts the activity back as it was and submits one "Activity Change"
// with the dragged copy. Away from the row (or with Ctrl) it draws a
// relationship instead: released on another activity's end it submits one
// "New Relationship(s)", released anywhere else it asks for successors in
// "Add Successor".
//
//   registerActivityEndDrags();   // the chart's presses on ends start them
//
// An unfinished drag (Escape, a lost capture, a release missed outside the
// view, the view closing) writes the saved activity back when it is
// destroyed. The drag keeps the uuids of its activity and of the storepoint
// it started in, never a pointer into the schedule: when either is gone it
// writes nothing. GUI thread only.

#include "enddragsteps.h"
#include "view/mousehandler.h"

#include "activity.h"
#include "bitmapmanager.h"

#include <wx/cursor.h>

#include <memory>
#include <optional>

namespace orvanto {

class ViewHost;
class ProjectViewVisualWindow;
struct GestureRequest;

// Gives the chart's end presses their gestures (setGestureFactory).
void registerActivityEndDrags();

// The two end drags; they differ only in the end they move.
class ActivityEndDrag : public MouseAction {
 public:
  ~ActivityEndDrag() override;

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;
  void describe(visualization::GestureRecord& record) const override;

 protected:
  // `pressed` is the bar or box region the press hit; `press` the press in
  // chart units.
  ActivityEndDrag(ViewHost* view, Type type, visualization::DraggedEnd end, const schedule::Activity& activity,
                  visualization::RegionPoint anchor, visualization::RegionPoint press);

 private:
  // The schedule of the storepoint the drag started in, while it is the
  // active one; null otherwise.
  schedule::ActivityManager* startSchedule() const;
  // The dragged activity as that schedule holds it now; null when gone.
  schedule::Activity* modelActivity() const;

  unsigned preview(double endX);
  unsigned hover(const visualization::MouseRegion* region);
  bool drop(const visualization::MouseRegion* region);
  bool commit();
  // Opens "Add Successor" with the handler locked and submits the checked
  // successors.
  void askForSuccessors(const schedule::Activity& activity);
  void post(unsigned flags) const;
  const char* reason() const;
  CursorSlot plainTieCursor() const;

  ViewHost* projectView_;
  ProjectViewVisualWindow* chart_;
  visualization::DraggedEnd end_;
  schedule::Uuid storepoint_;
  const schedule::Activity saved_;
  schedule::Activity dragged_;
  visualization::EndDragGeometry geometry_;
  visualization::RegionPoint endPoint_;
  bool noRelationship_;
  bool relationshipMode_ = false;
  bool overTarget_ = false;
  bool dropped_ = false;
  bool committed_ = false;
  std::optional<CursorSlot> cursor_;
};

class MA_ActivityDragLeft : public ActivityEndDrag {
 public:
  MA_ActivityDragLeft(ViewHost* view, const schedule::Activity& activity, visualization::RegionPoint anchor,
                      visualization::RegionPoint press);
};

class MA_ActivityDragRight : public ActivityEndDrag {
 public:
  MA_ActivityDragRight(ViewHost* view, const schedule::Activity& activity, visualization::RegionPoint anchor,
                       visualization::RegionPoint press);
};

// The drag a press on an end asks for; null without a view, an activity, an
// event or a bar or box region.
std::shared_ptr<MouseAction> makeActivityEndDrag(const GestureRequest& request);

}  // namespace orvanto
