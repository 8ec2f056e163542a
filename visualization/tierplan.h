#pragma once
// One tier of the timescale above the chart, planned apart from drawing: the
// separators at the left edges of its visible cells and the labels written in
// the cells wide enough for them, for one x range of the chart's time axis.
// The tier actor draws what the plan says; tests and the picture read it.
//
//   TierCairoMeasurer measurer(surface, getCairoFontFace(tier.font), tierFontPixels(tier.font));
//   TierPlan plan = planTier(visualizer, measurer, tier, left, right, height);
//   for (const TierSeparator& separator : plan.separators) ...   // then the labels
//
// Every x is the visualizer's position of an instant, so the tiers line up with
// the bars below them. A cell is one base unit of the tier (seconds to years)
// counted from the start of the unit that holds the chart start. Nothing here
// throws: a tier that cannot be planned (a unit outside seconds to years, an
// axis without an origin, dates beyond the calendar) has an empty plan and
// shows its background and border only.

#include "layout/font.h"
#include "layout/timescaletiers.h"
#include "timebase.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorbel {
class SurfaceBase;
}

namespace visualization {

class ScheduleVisualizer;

// The label of the cell that begins at `start`, as a decimal without padding:
// the second, minute or hour of the day, the day of the month, the ISO 8601
// week number, the English three-letter month, or the year; empty for any other
// unit.
std::string tierLabelText(schedule::BaseUnit unit, const schedule::Instant& start);

// The whole pixel size a tier's labels are drawn at: points × 96 / 72, truncated.
double tierFontPixels(const schedule::font_t& font);

// The start of the cell that holds `origin`: the origin truncated to the unit
// (weeks start on Monday). Any other unit leaves the origin as it is.
schedule::Instant tierPeriodStart(schedule::BaseUnit unit, const schedule::Instant& origin);

struct TierTextExtents {
  double xBearing = 0.0;
  double yBearing = 0.0;
  double width = 0.0;
};

// What the planner asks of the surface it plans for.
class TierMeasurer {
 public:
  virtual ~TierMeasurer() = default;
  // The extents of a label at the tier's drawing size.
  virtual TierTextExtents measure(std::string_view text) const = 0;
  // x moved to the centre of the device pixel it falls in.
  virtual double snapToPixelCentre(double x) const = 0;

 protected:
  TierMeasurer() = default;
  TierMeasurer(const TierMeasurer&) = default;
  TierMeasurer& operator=(const TierMeasurer&) = default;
};

// Measures with the memoised text extents, and snaps under the surface's
// present transformation. The surface and the face must outlive it.
class TierCairoMeasurer : public TierMeasurer {
 public:
  TierCairoMeasurer(zorbel::SurfaceBase& surface, cairo_font_face_t* face, double pixels)
      : surface_(surface), face_(face), pixels_(pixels) {}

  TierTextExtents measure(std::string_view text) const override;
  double snapToPixelCentre(double x) const override;

 private:
  zorbel::SurfaceBase& surface_;
  cairo_font_face_t* face_;
  double pixels_;
};

struct TierSeparator {
  double x = 0.0;
  // A major separator is a 3-wide halo under a 1-wide line in the border
  // colour; a minor one a single lighter line.
  bool major = true;

  friend bool operator==(const TierSeparator&, const TierSeparator&) = default;
};

struct TierLabel {
  // Where the text's origin goes; the drawing centres it vertically by its
  // vertical bearing.
  double x = 0.0;
  double yBearing = 0.0;
  std::string text;

  friend bool operator==(const TierLabel&, const TierLabel&) = default;
};

// Separators and labels in cell order; all labels are drawn after all
// separators.
struct TierPlan {
  std::vector<TierSeparator> separators;
  std::vector<TierLabel> labels;
};

// The first and last cell index (inclusive) to visit for the x range, counted
// by the project's base unit from the axis's chart start. A cell at either end
// may lie partly or wholly outside the range.
struct TierCellRange {
  std::int32_t first = 0;
  std::int32_t last = -1;
};
TierCellRange tierVisibleCells(const ScheduleVisualizer& axis, schedule::BaseUnit unit, double left, double right);

// The plan of the tier for the x range left..right of a tier `height` tall.
// Cells narrower than a fifth of the height show nothing, except days whose
// weeks are wider: then, when the widest day label does not fit a day, every
// Monday opens a week cell with a major separator and its label at its left.
// A cell gets a separator when its visible part is wider than 4, and a label
// when that part is wider than the label plus 4; a cell wholly outside the
// range gets nothing.
TierPlan planTier(const ScheduleVisualizer& axis, const TierMeasurer& measurer, const schedule::TimescaleTierSpec& tier,
                  double left, double right, double height);

}  // namespace visualization
