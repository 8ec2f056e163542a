/*
 * Turns an x range of the time axis into separator and label positions for one tier. planTier
 * rejects unknown units and catches failures around a short-lived Planner, which finds the start
 * of the cell holding the origin, tests whether cells are wide enough, and then visits the visible
 * cell indices in order. Each cell's ends are instants computed from that start and converted by
 * the axis, so months and years keep their true lengths. Text sizes and pixel snapping come
 * through the measurer, which leaves the planning itself free of cairo calls.
 */
#include "tierplan.h"

#include "actor.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "surface.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace visualization {

namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

// Wider than any label a tier writes, on any unit.
const Instant kSampleInstant(date(8888, 12, 30), hours(23) + minutes(58) + seconds(58));

// A cell narrower than this gets neither separator nor label.
constexpr double kNarrowestCell = 4.0;
// The room a label needs around its text.
constexpr double kLabelRoom = 4.0;
// More cells than this in one range only come from a tier almost no pixel tall
// over an axis zoomed far out; none of them would be wide enough to show.
constexpr std::int64_t kMostCells = 200000;

// Days stand in when the axis has no view or the view has no project.
BaseUnit projectBaseUnit(const ScheduleVisualizer& axis) {
  VisualizerView* view = axis.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  return project ? project->getBaseUnit() : BaseUnit::Days;
}

// Whole base units, kept within what a span can count.
std::int32_t wholeUnits(double units) {
  // Infinities are clamped to the bounds, but a NaN passes through clamp and is caught by the
  // isfinite test, giving 0. The bounds also keep the cast within 32 bits.
  const double bounded = std::clamp(std::trunc(units), -2147483647.0, 2147483647.0);
  return std::isfinite(bounded) ? static_cast<std::int32_t>(bounded) : 0;
}

// Holds references to the axis and measurer, so it must not outlive the planTier call that makes
// it. start_ has to be set before cellStart is used.
class Planner {
 public:
  Planner(const ScheduleVisualizer& axis, const TierMeasurer& measurer, BaseUnit unit)
      : axis_(axis), measurer_(measurer), unit_(unit) {}

  TierPlan plan(double left, double right, double height) {
    TierPlan plan;
    const Instant origin = axis_.getOrigin();
    if (origin.is_special()) return plan;
    start_ = tierPeriodStart(unit_, origin);
    const double width = std::abs(x(cellStart(1)) - x(start_));
    // The width of the cell holding the origin decides for the whole tier. At a height of 20,
    // cells must be wider than 4.
    if (height * 0.2 >= width) {
      // Days too narrow to show may still make weeks that are wide enough.
      if (unit_ != BaseUnit::Days) return plan;
      if (height * 0.2 >= std::abs(x(start_ + BaseSpan(1, BaseUnit::Weeks)) - x(start_))) return plan;
    }
    // The sample gives two-digit days and a four-digit year. If \"30\" measures 12, days 16 wide
    // or narrower are crowded.
    const bool crowded = measurer_.measure(tierLabelText(unit_, kSampleInstant)).width + kLabelRoom >= width;
    const TierCellRange cells = tierVisibleCells(axis_, unit_, left, right);
    // Widened to 64 bits first, because the difference of two 32-bit indices can overflow.
    if (static_cast<std::int64_t>(cells.last) - cells.first > kMostCells) return plan;
    for (std::int32_t i = cells.first; i <= cells.last; ++i) planCell(plan, i, crowded, left, right);
    return plan;
  }

 private:
  Instant cellStart(std::int32_t index) const { return start_ + BaseSpan(index, unit_); }
  double x(const Instant& instant) const { return axis_.getDevUnitsForDate(instant); }

  void planCell(TierPlan& plan, std::int32_t index, bool crowded, double rangeLeft, double rangeRight) {
    const Instant begin = cellStart(index);
    // On a crowded day tier Monday's cell stretches over the whole week to carry the label, while
    // the other days are still visited as cells of their own.
    const bool weekCell = unit_ == BaseUnit::Days && crowded && begin.date().day_of_week() == boost::date_time::Monday;
    const Instant end = weekCell ? begin + BaseSpan(7, BaseUnit::Days) : cellStart(index + 1);
    // Both ends are clipped to the range, so a label is centred in the visible part of its cell,
    // and a cell that began earlier gets its separator at the range's left edge.
    const double left = std::max(rangeLeft, x(begin));
    const double right = std::min(rangeRight, x(end));
    const double span = right - left;
    // Too narrow to mark, or wholly outside the range (no width, or a negative
    // one): taking the width's size would put a separator at the range's edge.
    if (span <= kNarrowestCell) return;
    plan.separators.push_back({measurer_.snapToPixelCentre(left), !crowded || weekCell});
    std::string text = tierLabelText(unit_, begin);
    const TierTextExtents extents = measurer_.measure(text);
    if (span <= extents.width + kLabelRoom) return;
    // Subtracting the bearing places the ink rather than the text origin. A week label's ink
    // starts about 2 from the left. Otherwise, with left 100, span 40, width 10 and bearing 1, the
    // origin is 112.5 and the ink is centred at 118.5, 1.5 left of the middle.
    const double textX = weekCell ? measurer_.snapToPixelCentre(left + 2.0 - extents.xBearing)
                                  : left + span / 2.0 - extents.width / 2.0 - extents.xBearing - 1.5;
    plan.labels.push_back({textX, extents.yBearing, std::move(text)});
  }

  const ScheduleVisualizer& axis_;
  const TierMeasurer& measurer_;
  BaseUnit unit_;
  Instant start_;
};

}  // namespace

std::string tierLabelText(BaseUnit unit, const Instant& start) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (start.is_special()) return {};
  const date day = start.date();
  const auto time = start.time_of_day();
  switch (unit) {
    case BaseUnit::Seconds:
      return std::to_string(time.seconds());
    case BaseUnit::Minutes:
      return std::to_string(time.minutes());
    case BaseUnit::Hours:
      return std::to_string(time.hours());
    case BaseUnit::Days:
      return std::to_string(day.day().as_number());
    case BaseUnit::Weeks:
      // The ISO week can belong to the neighbouring year: Monday 30 December 2024 gives 1.
      return std::to_string(day.week_number());
    case BaseUnit::Months:
      return kMonths[day.month().as_number() - 1];
    case BaseUnit::Years:
      return std::to_string(day.year());
  }
  return {};
}

// 10 points make 13.33 pixels, drawn at 13.
double tierFontPixels(const schedule::font_t& font) { return std::trunc(font.points * 96.0 / 72.0); }

Instant tierPeriodStart(BaseUnit unit, const Instant& origin) {
  if (origin.is_special()) return origin;
  const date day = origin.date();
  const auto time = origin.time_of_day();
  switch (unit) {
    case BaseUnit::Seconds:
      return Instant(day, hours(time.hours()) + minutes(time.minutes()) + seconds(time.seconds()));
    case BaseUnit::Minutes:
      return Instant(day, hours(time.hours()) + minutes(time.minutes()));
    case BaseUnit::Hours:
      return Instant(day, hours(time.hours()));
    case BaseUnit::Days:
      return Instant(day);
    // The remainder is the number of days back to Monday: 0 for Monday, 2 for Wednesday (3 + 6 =
    // 9) and 6 for Sunday.
    case BaseUnit::Weeks:
      // Sunday is day 0: Monday starts the week.
      return Instant(day - boost::gregorian::days((day.day_of_week().as_number() + 6) % 7));
    case BaseUnit::Months:
      return Instant(date(day.year(), day.month(), 1));
    case BaseUnit::Years:
      return Instant(date(day.year(), 1, 1));
  }
  return origin;
}

TierTextExtents TierCairoMeasurer::measure(std::string_view text) const {
  const cairo_text_extents_t& extents = measureTextCached(text, face_, pixels_, surface_.getContext());
  return {extents.x_bearing, extents.y_bearing, extents.width};
}

double TierCairoMeasurer::snapToPixelCentre(double x) const { return zorbel::Actor::snapToPixel(surface_, x, 0.0).x; }

TierCellRange tierVisibleCells(const ScheduleVisualizer& axis, BaseUnit unit, double left, double right) {
  const Instant origin = axis.getOrigin();
  const double perUnit = axis.getDevUnitsPerBaseUnit();
  const BaseUnit base = projectBaseUnit(axis);
  TierCellRange range;
  range.first = schedule::unitsBetween(origin, origin + BaseSpan(wholeUnits(left / perUnit), base), unit);
  // Counting runs from the origin, but cell 0 may start before it, so one more cell is visited.
  // With a Wednesday origin on a week tier, the Monday five days later already lies in cell 1.
  range.last = schedule::unitsBetween(origin, origin + BaseSpan(wholeUnits(right / perUnit), base), unit) + 1;
  return range;
}

TierPlan planTier(const ScheduleVisualizer& axis, const TierMeasurer& measurer, const schedule::TimescaleTierSpec& tier,
                  double left, double right, double height) {
  if (!schedule::isValidBaseUnit(tier.unit)) return {};
  try {
    return Planner(axis, measurer, tier.unit).plan(left, right, height);
  } catch (const std::exception& failure) {
    // Dates past the calendar's years: a paint must not end the program.
    LOG_FIRST_N(ERROR, 1) << "The timescale tier could not be planned: " << failure.what();
    // Cells planned before the failure are dropped with the Planner's local plan.
    return {};
  }
}

}  // namespace visualization
