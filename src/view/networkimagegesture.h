#pragma once
// Placing, moving and resizing a picture of the network. A press on empty
// chart in the image mode asks for a picture file ("Open Image File") and
// inserts it there as one "Insert image"; a file that cannot be read or is no
// acceptable picture is told in an "Image error" box and starts nothing. A
// press on a picture selects it and drags it, one on a corner handle resizes
// it keeping its aspect ratio; the picture stays where it is stored while
// the gesture runs, and the release submits the move or the resize.
//
//   registerNetworkImageGesture();
//
// GUI thread only.

#include "view/mousehandler.h"
#include "view/networkgesturegeometry.h"

#include <cstdint>
#include <memory>
#include <string>

#include <wx/cursor.h>

namespace orvanto {

class ProjectViewVisualWindow;
struct GestureRequest;

void registerNetworkImageGesture();

// The file dialog's filter: every type the program decodes, with upper-case
// patterns too, since the file chooser may match case-sensitively.
extern const char* const kOpenImageFilter;

class MA_DrawNetworkImage : public MouseAction {
 public:
  // A press at (x, y) in chart units on an image (`corner` -1) or on one of
  // its sizers. An image the layout does not have, or one whose picture has
  // no pixels, makes a gesture that does nothing.
  MA_DrawNetworkImage(ViewHost* view, std::int32_t id, int corner, double x, double y);

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;
  // What the chart draws of the gesture while it runs.
  void describe(visualization::GestureRecord& record) const override;

  std::int32_t getId() const { return id_; }
  const ImageRect& getRect() const { return rect_; }
  double getScale() const { return scale_; }

 private:
  double lineHeight() const;

  ViewHost* projectView_;
  ProjectViewVisualWindow* chart_;
  std::int32_t id_ = -1;
  bool moving_ = false;
  bool sizing_ = false;
  int corner_ = -1;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
  ImageRect rect_;
  double scale_ = 1.0;
  double pixelWidth_ = 0.0;
  double pixelHeight_ = 0.0;
};

// Asks for a picture file and inserts it at the press; throws
// std::runtime_error after telling the planner when the file cannot be read
// or is no acceptable picture. Nothing happens when the dialog is cancelled.
void insertLooseImageFromFile(ViewHost& view, double x, double y);

// A press on an image or a sizer makes the gesture; a press elsewhere inserts
// a picture and makes none.
std::shared_ptr<MouseAction> makeDrawNetworkImage(const GestureRequest& request);

}  // namespace orvanto
