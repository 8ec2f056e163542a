#pragma once
// Drawing a new activity in the network as a horizontal stroke. Started on
// an activity's tie handle the stroke is tied to it (after it from the finish
// handle, before it from the start handle) and never crosses where it began;
// started anywhere else it stands free and follows the pointer across lines.
// Released on another box's tie handle, that box becomes the new activity's
// predecessor or successor. The release creates the activity with its
// relationships and line as one step.
//
//   registerNetworkActivityStroke();
//
// GUI thread only.

#include "view/mousehandler.h"

#include "timebase.h"

#include <cstdint>
#include <memory>

#include <wx/cursor.h>

namespace schedule {
class Activity;
}

namespace orvanto {

class ProjectViewVisualWindow;
struct GestureRequest;

void registerNetworkActivityStroke();

class MA_DrawNetworkActivity : public MouseAction {
 public:
  // The press at (x, y) in chart units over `region` (null for none).
  MA_DrawNetworkActivity(ViewHost* view, double x, double y, const visualization::MouseRegion* region);

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;
  // What the chart draws of the gesture while it runs.
  void describe(visualization::GestureRecord& record) const override;

  // What the drawing passes show of the stroke.
  schedule::Instant getStart() const;
  schedule::Instant getFinish() const;
  std::int32_t getLine() const { return line_; }
  bool isRelated() const { return related_; }
  bool isAfterSource() const { return afterSource_; }
  const schedule::Activity* getSource() const { return source_; }
  schedule::Instant getAnchor() const { return anchor_; }

 private:
  double lineHeight() const;
  // The box under the pointer that the stroke would tie to, if any; sets
  // whether it would precede the new activity.
  const schedule::Activity* targetUnder(const visualization::MouseRegion* region, const schedule::Instant& pointer,
                                        bool& precedes) const;
  void create(const visualization::MouseRegion* region, const schedule::Instant& pointer);

  ViewHost* projectView_;
  ProjectViewVisualWindow* chart_;
  bool related_ = false;
  const schedule::Activity* source_ = nullptr;
  bool afterSource_ = false;
  schedule::Instant anchor_;
  schedule::Instant current_;
  std::int32_t line_ = 1;
  bool overTarget_ = false;
};

std::shared_ptr<MouseAction> makeDrawNetworkActivity(const GestureRequest& request);

}  // namespace orvanto
