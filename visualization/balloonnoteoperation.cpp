/*
 * Sizes, places and paints one balloon note. The constructor works in a fixed order: it measures
 * heading, message and buttons, derives the box size, lets fit choose a corner around the anchor,
 * and then lays out the buttons, which need that corner. Buttons and box are registered as mouse
 * regions on the way. Painting later uses the stored sizes and positions, so nothing is placed
 * anew while drawing.
 */
#include "balloonnoteoperation.h"

#include "balloonnote.h"
#include "mouseregionlist.h"
#include "mouseregionsoverlay.h"
#include "textutf8.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace visualization {
namespace {

constexpr int kButtonLayer = 99;
constexpr double kButtonCornerRadius = 5.0;
// The heading and the button labels: 8-point Arial drawn at 11.
constexpr double kHeadingSize = 11.0;
// Added to the fill colour's channels for the buttons.
constexpr double kButtonLightening = 0.118;

struct ButtonKind {
  std::uint32_t flag;
  const char* label;
};
constexpr std::array<ButtonKind, 8> kButtons{{
    {BalloonNote::Yes, "Yes"},
    {BalloonNote::No, "No"},
    {BalloonNote::Ok, "OK"},
    {BalloonNote::Cancel, "Cancel"},
    {BalloonNote::Recheck, "Recheck"},
    {BalloonNote::Explain, "Explain"},
    {BalloonNote::Skip, "Skip"},
    {BalloonNote::Stop, "Stop"},
}};

cairo_font_face_t* headingFace() {
  schedule::font_t font;
  font.points = 8;
  return getCairoFontFace(font);
}

// The place the style word asks for first.
int preferredPlacement(std::uint32_t style) {
  // Pairs are tested before single sides: Above with Right would otherwise end at 0 instead of 1.
  // The constructor has already added Above to a style without a placement bit, so 7 is reached
  // for Left alone.
  const bool above = (style & BalloonNote::Above) != 0;
  const bool below = (style & BalloonNote::Below) != 0;
  const bool left = (style & BalloonNote::Left) != 0;
  const bool right = (style & BalloonNote::Right) != 0;
  if (above && right) return 1;
  if (below && right) return 5;
  if (below && left) return 6;
  if (above && left) return 2;
  if (above) return 0;
  if (right) return 3;
  if (below) return 4;
  return 7;
}

}  // namespace

RO_BalloonNote::RO_BalloonNote(cairo_t* context, BalloonNote& note, int cornerRadius, int pointerLength, int layer,
                               const schedule::font_t& messageFont, MouseRegionList& regions, double anchorX,
                               double anchorY, const schedule::LineStyle& outline, const schedule::FillStyle& fill,
                               int top)
    : RenderOperation(context, layer),
      title_(drawableText(note.getTitle())),
      outline_(outline),
      fill_(fill),
      note_(&note),
      messageFace_(getCairoFontFace(messageFont)),
      messageSize_(std::trunc(measuringFontSize(messageFont) + 0.5)),
      headingFace_(headingFace()),
      anchorX_(static_cast<int>(anchorX)),
      anchorY_(static_cast<int>(anchorY)),
      radius_(cornerRadius),
      pointer_(pointerLength),
      topBound_(top) {
  message_ = wrapText(drawableText(note.getMessage()), context, messageFace_, messageWidth, messageSize_);
  const double headingInk = measureTextCached(title_, headingFace_, kHeadingSize, context).height;
  headingHeight_ = static_cast<int>(headingInk);

  const std::uint32_t style = note.getStyle();
  double rowSum = 0.0;
  for (const ButtonKind& button : kButtons) {
    if ((style & button.flag) == 0) continue;
    const cairo_text_extents_t& extents = measureTextCached(button.label, headingFace_, kHeadingSize, context);
    buttonHeight_ = std::max(buttonHeight_, extents.height);
    // Each button takes its ink width, 10 of padding and a gap of 5. Labels 30 and 40 wide add 45
    // and 55, which makes rowSum 100.
    rowSum += extents.width + 10.0 + (extents.width > 0.0 ? 5.0 : 0.0);
  }
  buttonRowWidth_ = rowSum + 2.0;
  const double r = radius_;
  // With a rowSum of 100 and a radius of 5, the message's 350 is the larger and the box becomes
  // 350 + 15 = 365 wide.
  width_ = static_cast<int>(std::max(rowSum, messageWidth) + 3.0 * r);
  // The button part counts only when a label has height. Heading 8, message 30, buttons 9 and
  // radius 5 give 8 + 30 + 21 + 10 = 69.
  height_ = static_cast<int>(headingInk + message_.totalHeight + (buttonHeight_ > 0.0 ? buttonHeight_ + 12.0 : 0.0) +
                             2.0 * r);

  // The note remembers the default place, so that it keeps it next time.
  if ((style & BalloonNote::PlacementBits) == 0) note.setStyle(style | BalloonNote::Above);
  // Width and height have to be final here, because fit tests the edges of the finished box.
  if (!fit(preferredPlacement(note.getStyle()))) {
    // Below-right keeps the note's top-left corner, where its heading and
    // the start of its message are, on the chart.
    left_ = std::max(anchorX_ - radius_, 0);
    top_ = std::max(anchorY_ + pointer_, topBound_);
    placement_ = fallbackPlacement;
    wedge_ = 3;
  }

  // The row is centred, or its right end stays one radius inside the box. A row of 102 in a box
  // 365 wide at left 18 with radius 5 starts at 18 + 365 - 102 - 5 = 276.
  double x = (note.getStyle() & BalloonNote::CentreButtons) != 0 ? left_ + (width_ - buttonRowWidth_) / 2.0
                                                                 : left_ + width_ - buttonRowWidth_ - r;
  for (const ButtonKind& button : kButtons) {
    if ((note.getStyle() & button.flag) != 0) x = addButton(context, button.label, button.flag, regions, x);
  }
  regions.add(
      std::make_unique<MR_BalloonNote>(note_, MR_RoundedRectangle(left_, top_, width_, height_, r, layer), layer));
}

bool RO_BalloonNote::fit(int start) {
  const int ax = anchorX_;
  const int ay = anchorY_;
  const int r = radius_;
  const int g = pointer_;
  const int w = width_;
  const int h = height_;
  const int halfW = w / 2;
  const int halfH = h / 2;
  const int t = topBound_;
  struct Place {
    bool fits;
    int left;
    int top;
    int wedge;
  };
  // A box of 365 by 69 with pointer 25 and radius 5 at anchor (200, 100) under bound 0 fits place
  // 0: left is 200 - 182 = 18, top is 100 - 69 - 25 = 6. At anchor x 100 the centred left would be
  // -82, so place 1 follows with left 95. The places below the anchor test just their left edge,
  // the one to its right just its top.
  const std::array<Place, 8> places{{
      {ax - halfW > 0 && ay - g - h > t, ax - halfW, ay - h - g, 5},
      {ax - r > 0 && ay - g - h > t, ax - r, ay - h - g, 7},
      {ax + r - w > 0 && ay - g - h > t, ax + r - w, ay - h - g, 6},
      {ay - halfH > t, ax + g, ay - halfH, 8},
      {ax - halfW > 0, ax - halfW, ay + g, 1},
      {ax - r > 0, ax - r, ay + g, 3},
      {ax + r - w > 0, ax + r - w, ay + g, 2},
      {ax - g - w > 0 && ay - halfH > t, ax - g - w, ay - halfH, 4},
  }};
  for (int i = 0; i < 8; ++i) {
    // The modulo wraps the cycle: a start of 6 tries 6, 7, 0 and on to 5. When nothing fits, no
    // member has changed and the caller sets the fallback.
    const int index = (start + i) % 8;
    const Place& place = places[index];
    if (!place.fits) continue;
    left_ = place.left;
    top_ = place.top;
    wedge_ = place.wedge;
    placement_ = index;
    return true;
  }
  LOG(ERROR) << "Couldn't position balloon note.";
  return false;
}

int RO_BalloonNote::addButton(cairo_t* context, const char* label, std::uint32_t flag, MouseRegionList& regions,
                              double x) {
  // Truncated once, so that the drawn box, the hit area and the step to the next button share one
  // width. A label of 30.7 at x 100.6 is drawn from 100 and sends the next button to 145.
  const double labelWidth = std::trunc(measureTextCached(label, headingFace_, kHeadingSize, context).width);
  buttons_.push_back(BalloonButton{static_cast<int>(x), static_cast<int>(top_ + height_ - 12.0 - buttonHeight_), label,
                                   labelWidth, flag});
  regions.add(std::make_unique<MR_BalloonNoteButton>(
      note_,
      MR_RoundedRectangle(x, top_ + height_ - 10.0 - buttonHeight_, labelWidth + 10.0, buttonHeight_ + 6.0,
                          kButtonCornerRadius, 1.0),
      static_cast<std::int32_t>(flag), kButtonLayer));
  return static_cast<int>(x + labelWidth + 15.0);
}

void RO_BalloonNote::outlinePath(cairo_t* cr) const {
  const double l = left_;
  const double t = top_;
  const double w = width_;
  const double b = top_ + height_;
  const double r = radius_;
  const double ax = anchorX_;
  const double ay = anchorY_;
  constexpr double pi = std::numbers::pi;
  const auto wedge = [cr, ax, ay](double x1, double y1, double x2, double y2) {
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, ax, ay);
    cairo_line_to(cr, x2, y2);
  };
  // The walk runs clockwise, and cairo_arc joins each corner to the current point, which draws the
  // straight sides. A wedge must be inserted in walking direction: top and right ones go up in
  // coordinate, bottom and left ones go down. Reversed, the outline would cross itself.
  cairo_move_to(cr, l + r, t);
  if (wedge_ == 1) wedge(ax - 10.0, t, ax + 10.0, t);
  if (wedge_ == 3) wedge(l + r + 20.0, t, l + r + 40.0, t);
  if (wedge_ == 2) wedge(l + w - r - 40.0, t, l + w - r - 20.0, t);
  cairo_arc(cr, l + w - r, t + r, r, 3.0 * pi / 2.0, 2.0 * pi);
  if (wedge_ == 4) wedge(l + w, ay - 10.0, l + w, ay + 10.0);
  cairo_arc(cr, l + w - r, b - r, r, 0.0, pi / 2.0);
  if (wedge_ == 6) wedge(l + w - r - 20.0, b, l + w - r - 40.0, b);
  if (wedge_ == 5) wedge(ax + 10.0, b, ax - 10.0, b);
  if (wedge_ == 7) wedge(l + r + 40.0, b, l + r + 20.0, b);
  cairo_arc(cr, l + r, b - r, r, pi / 2.0, pi);
  if (wedge_ == 8) wedge(l, ay + 10.0, l, ay - 10.0);
  cairo_arc(cr, l + r, t + r, r, pi, 3.0 * pi / 2.0);
  cairo_close_path(cr);
}

void RO_BalloonNote::draw(cairo_t* cr) const {
  const schedule::rgb_t& body = fill_.color;
  cairo_save(cr);
  // The half-unit shift centres a one-unit line on a pixel row instead of straddling two.
  cairo_translate(cr, 0.5, 0.5);
  outlinePath(cr);
  cairo_set_source_rgba(cr, body.red, body.green, body.blue, body.alpha);
  // Filling would normally consume the path; it is kept for the stroke.
  cairo_fill_preserve(cr);
  applyLineStyle(cr, outline_);
  cairo_stroke(cr);
  cairo_restore(cr);

  const double r = radius_;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  cairo_set_font_face(cr, headingFace_);
  cairo_set_font_size(cr, kHeadingSize);
  const cairo_text_extents_t& heading = measureTextCached(title_, headingFace_, kHeadingSize, cr);
  // Text is placed by its baseline, so the ink height is added to the top margin.
  cairo_move_to(cr, left_ + r, top_ + r + heading.height);
  cairo_show_text(cr, title_.c_str());
  cairo_restore(cr);

  cairo_save(cr);
  cairo_translate(cr, 0.5, 0.5);
  const double ruleY = top_ + headingHeight_ + r + 3.0;
  cairo_move_to(cr, left_, ruleY);
  cairo_line_to(cr, left_ + width_, ruleY);
  applyLineStyle(cr, outline_);
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
  drawWrappedLines(message_, left_ + r, top_ + r + headingHeight_ + 6.0, cr, messageFace_, messageSize_);
  cairo_restore(cr);

  for (const BalloonButton& button : buttons_) {
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rectangle(cr, button.x, button.y, button.labelWidth + 10.0, buttonHeight_ + 6.0);
    cairo_set_source_rgba(cr, std::min(body.red + kButtonLightening, 1.0),
                          std::min(body.green + kButtonLightening, 1.0), std::min(body.blue + kButtonLightening, 1.0),
                          body.alpha);
    cairo_fill_preserve(cr);
    applyLineStyle(cr, outline_);
    cairo_stroke(cr);
    // The shift was for the button's border; the label goes back to whole units.
    cairo_translate(cr, -0.5, -0.5);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_font_face(cr, headingFace_);
    cairo_set_font_size(cr, kHeadingSize);
    const cairo_text_extents_t& label = measureTextCached(button.label, headingFace_, kHeadingSize, cr);
    // The bearing is negative for ink above the baseline, so subtracting it puts the ink's top 3
    // below the button's top. With y 50 and a bearing of -8 the baseline is 53 + 8 = 61.
    cairo_move_to(cr, std::trunc(button.x + 6 + 0.5), std::trunc(button.y + 3 + 0.5) - label.y_bearing);
    cairo_show_text(cr, button.label.c_str());
    cairo_restore(cr);
  }
}

}  // namespace visualization
