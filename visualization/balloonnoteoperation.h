#pragma once
// The render operation of a balloon note: a rounded box with the note's
// heading, a rule, its message wrapped to 350 units and a row of buttons, with
// a wedge touching the anchor. It measures and places itself, and registers
// the note's and its buttons' mouse regions, while it is built.
//
//   visualizer.queue<RO_BalloonNote>(context.cairo, note, 5, 25, 100, bodyFont, regions,
//                                    anchorX, anchorY, outline, fill);
//
// Placement: eight places around the anchor are tried in a fixed cycle from
// the one the note's style prefers; the first whose left edge is above 0 and
// whose top edge is above `top` (0 unless the caller keeps the note inside a
// part of the chart) wins (the right and bottom edges are not tested). A note
// without a placement bit gets "above" written into its style word. When no
// place fits, the ERROR "Couldn't position balloon note." is logged and the
// note stands below-right of the anchor, its left edge kept at 0 or more and
// its top edge at `top` or more.
//
// | place | where                | wedge |
// |-------|----------------------|-------|
// | 0     | above, centred       | 5     |
// | 1     | above, reaching right| 7     |
// | 2     | above, reaching left | 6     |
// | 3     | right of the anchor  | 8     |
// | 4     | below, centred       | 1     |
// | 5     | below, reaching right| 3     |
// | 6     | below, reaching left | 2     |
// | 7     | left of the anchor   | 4     |

#include "layout/fillstyle.h"
#include "layout/font.h"
#include "layout/linestyle.h"
#include "renderoperation.h"
#include "textmeasuring.h"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <string>

namespace visualization {

class BalloonNote;
class MouseRegionList;

struct BalloonButton {
  // Top-left of the drawn button.
  int x = 0;
  int y = 0;
  std::string label;
  // The measured width, truncated.
  double labelWidth = 0.0;
  // The button's style bit.
  std::uint32_t flag = 0;
};

class RO_BalloonNote final : public RenderOperation {
 public:
  // The message is wrapped to this width whatever the buttons' width.
  static constexpr double messageWidth = 350.0;
  // The place taken when none fits.
  static constexpr int fallbackPlacement = 5;

  // Measures on `context`, places the note around the anchor (truncated toward
  // zero), lays out the buttons and registers the regions: one
  // MR_BalloonNoteButton per button at 99 (its hit area 2 below the drawn
  // button), then the MR_BalloonNote at `layer`.
  RO_BalloonNote(cairo_t* context, BalloonNote& note, int cornerRadius, int pointerLength, int layer,
                 const schedule::font_t& messageFont, MouseRegionList& regions, double anchorX, double anchorY,
                 const schedule::LineStyle& outline, const schedule::FillStyle& fill, int top = 0);

  // Tries the eight places from `start` on; true when one fits, which then
  // sets the box's corner, the place and the wedge.
  bool fit(int start);
  // Appends the button whose label is drawn from x, registers its region and
  // answers the next button's x.
  int addButton(cairo_t* context, const char* label, std::uint32_t flag, MouseRegionList& regions, double x);

  int getLeft() const { return left_; }
  int getTop() const { return top_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  int getAnchorX() const { return anchorX_; }
  int getAnchorY() const { return anchorY_; }
  // 0 to 7 (see above).
  int getPlacement() const { return placement_; }
  // 1 to 8; 0 for none.
  int getWedge() const { return wedge_; }
  double getButtonHeight() const { return buttonHeight_; }
  double getButtonRowWidth() const { return buttonRowWidth_; }
  const boost::container::small_vector<BalloonButton, 4>& getButtons() const { return buttons_; }
  const WrappedLines& getMessage() const { return message_; }
  const BalloonNote* getNote() const { return note_; }

 private:
  void draw(cairo_t* cr) const override;
  void outlinePath(cairo_t* cr) const;

  std::string title_;
  WrappedLines message_;
  boost::container::small_vector<BalloonButton, 4> buttons_;
  schedule::LineStyle outline_;
  schedule::FillStyle fill_;
  const BalloonNote* note_;
  cairo_font_face_t* messageFace_;
  double messageSize_;
  cairo_font_face_t* headingFace_;
  double buttonHeight_ = 0.0;
  double buttonRowWidth_ = 0.0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int anchorX_;
  int anchorY_;
  int radius_;
  int pointer_;
  int topBound_;
  int headingHeight_ = 0;
  int placement_ = fallbackPlacement;
  int wedge_ = 0;
};

}  // namespace visualization
