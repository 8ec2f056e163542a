/*
 * Converts between instants and horizontal positions, and collects drawing operations until one
 * flush paints them. Both directions of the mapping combine the same inputs: the anchor with its
 * buffer, the scale of the active view type and the project's base unit. Attaching a view or
 * calling setOrigin supplies the anchor, which the date mapping needs first. Passes then queue
 * operations into the pools, and renderOperations sorts pointers to them, draws them and empties
 * the pools for the next paint.
 */
#include "schedulevisualizer.h"

#include "activity.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace visualization {
namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

const Instant notADateTime(boost::date_time::not_a_date_time);

// Calendar arithmetic throws past the date library's years; a position far
// right of any schedule, or a span from a broken file, must not take the paint
// down with it.
template <class Compute>
Instant orNotADateTime(Compute&& compute) {
  try {
    return compute();
  } catch (const std::exception&) {
    return notADateTime;
  }
}

// Clamps before the cast, because converting a double outside the int32 range is undefined
// behaviour; 3e9 becomes 2147483647. Callers truncate first.
std::int32_t toCount(double wholeUnits) {
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(wholeUnits, lowest, highest));
}

// std::to_chars ignores the locale, so the logged value has a decimal point everywhere: 0.02 reads
// 0.020000.
std::string fixedSix(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

}  // namespace

ScheduleVisualizer::ScheduleVisualizer(VisualizerView* view) : view_(view) { renderList_.reserve(2048); }

bool ScheduleVisualizer::attachView(VisualizerView* view) {
  // The view must be stored first, since updateCaches finds the project through it.
  view_ = view;
  updateCaches();
  return true;
}

// Each link from view to project to schedule may be null; a break leaves the origin unset but
// still resets the buffer and drops the pass caches. An anchor given through setOrigin is lost
// here.
void ScheduleVisualizer::updateCaches() {
  schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* schedule = project ? project->getActiveActivityManager() : nullptr;
  origin_ = schedule ? schedule->getProjectStart() : notADateTime;
  buffer_ = defaultBuffer_;
  passCaches_.clear();
}

// Moves the anchor alone; the scales and the pass caches stay as they are.
void ScheduleVisualizer::setOrigin(const Instant& origin, std::int32_t buffer) {
  origin_ = origin;
  buffer_ = buffer;
}

std::int32_t ScheduleVisualizer::currentViewType() const {
  schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  // Without a layout neither the bar chart's nor the network's value applies.
  return layout ? layout->getViewKind() : -1;
}

// Days stands in while there is no project, so the mapping has a unit to count in before a view is
// attached.
BaseUnit ScheduleVisualizer::currentBaseUnit() const {
  schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
  return project ? project->getBaseUnit() : BaseUnit::Days;
}

double ScheduleVisualizer::scaleOf(std::int32_t viewType) const {
  switch (viewType) {
    case schedule::Layout::BarChart:
      return devUnitsBarChart_;
    case schedule::Layout::Network:
      return devUnitsNetwork_;
    default:
      return devUnitsOther_;
  }
}

double ScheduleVisualizer::getDevUnitsPerBaseUnit() const { return scaleOf(currentViewType()); }

bool ScheduleVisualizer::setDevUnitsPerBaseUnit(double value) {
  return setDevUnitsPerBaseUnit(currentViewType(), value, false);
}

bool ScheduleVisualizer::setDevUnitsPerBaseUnit(std::int32_t viewType, double value, bool quiet) {
  // A NaN passes both comparisons; stored, it would leave every position NaN
  // and the chart blank.
  if (value <= 0.025 || !std::isfinite(value)) {
    LOG(ERROR) << "Attempt to set the device units per base unit to <= 0.025 (" << fixedSix(value) << ")";
    return false;
  }
  if (value >= 1000.0) return false;
  // The value goes to the type passed in, which need not be the active layout's, while the
  // modified mark below goes to the active layout.
  if (viewType == schedule::Layout::BarChart) devUnitsBarChart_ = value;
  if (viewType == schedule::Layout::Network) devUnitsNetwork_ = value;
  if (!quiet) {
    schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
    schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
    if (layout) layout->setModified(true);
  }
  return true;
}

double ScheduleVisualizer::getDevUnitsPerBaseUnitToFit(int width, const Instant& date) const {
  // Counting starts at the chart start, so the buffer is part of the fit: a width of 600 over 100
  // units, buffer included, gives 6.0.
  const std::int32_t units = schedule::unitsBetween(getOrigin(), date, currentBaseUnit());
  // Dividing by no whole unit would give an infinite or NaN scale.
  if (units <= 0) return getDevUnitsPerBaseUnit();
  return width / static_cast<double>(units);
}

// With scale 6 and buffer 7, a date 3 units after the origin lies at 6 * (3 + 7) = 60. With an
// explicit origin the same distance gives 6 * (3 - 1) = 12. The buffer is a double so that the sum
// is not done in 32-bit integers, where it could overflow.
double ScheduleVisualizer::getDevUnitsForDate(const Instant& date, const Instant& origin) const {
  const bool own = origin.is_not_a_date_time();
  const std::int32_t units = schedule::unitsBetween(own ? origin_ : origin, date, currentBaseUnit());
  const double buffer = own ? buffer_ : -1;
  return getDevUnitsPerBaseUnit() * (units + buffer);
}

// Subtracting two positions cancels the buffer, so a span of 3 units at scale 6 is 18 wide
// wherever it starts.
double ScheduleVisualizer::getDevUnitsForSpan(const Instant& date, const BaseSpan& span) const {
  const Instant end = orNotADateTime([&] { return date + span; });
  return getDevUnitsForDate(end) - getDevUnitsForDate(date);
}

std::int32_t ScheduleVisualizer::getBaseUnitsForDevUnits(double x, const Instant& origin) const {
  // Written as a negated comparison so that a NaN is refused along with negative positions. The
  // result lies one unit left of the chart's first unit, which lets a caller tell it from a valid
  // count.
  if (!(x >= 0.0)) {
    LOG(ERROR) << "Negative device units passed into dev to base unit conversion function.";
    return -buffer_ - 1;
  }
  const bool own = origin.is_not_a_date_time();
  const Instant& from = own ? origin_ : origin;
  // Must match the buffer choice in getDevUnitsForDate, or the two stop being inverses: with an
  // explicit origin, 12 / 6 + 1 gives back 3.
  const double buffer = own ? buffer_ : -1;
  const BaseUnit unit = currentBaseUnit();
  // Toward zero, not down: a quotient of -0.4 is unit 0.
  const std::int32_t count = toCount(std::trunc(x / getDevUnitsPerBaseUnit() - buffer));
  const Instant target = orNotADateTime([&] { return from + BaseSpan(count, unit); });
  // When the date cannot be represented, the raw count is the answer. Otherwise the distance is
  // measured again with unitsBetween, the same measure getDevUnitsForDate uses.
  if (target.is_special()) return count;
  return schedule::unitsBetween(from, target, unit);
}

Instant ScheduleVisualizer::getDateForDevUnits(double x) const {
  // Tested here as well, so that a pointer left of the chart does not log an error through
  // getBaseUnitsForDevUnits.
  if (!(x >= 0.0)) return notADateTime;
  const std::int32_t count = getBaseUnitsForDevUnits(x);
  // A count of exactly -buffer is valid: x = 0 gives -7 with the defaults, the first unit of the
  // chart.
  if (count < -buffer_) return notADateTime;
  return orNotADateTime([&] { return origin_ + BaseSpan(count, currentBaseUnit()); });
}

Instant ScheduleVisualizer::getOrigin() const {
  return orNotADateTime([&] { return origin_ - BaseSpan(buffer_, currentBaseUnit()); });
}

ScrollPosition ScheduleVisualizer::getActivityScrollPosition(const schedule::Activity& activity) const {
  const schedule::Organization* organization = view_ ? view_->getActiveOrganization() : nullptr;
  ScrollPosition position;
  position.line = organization ? organization->getRowOfActivity(&activity) : -1;
  // A missing row does not stop the scroll: the line falls back to 0 and the column is still
  // worked out from the dates.
  if (position.line < 0) {
    LOG(ERROR) << "Couldn't find \"" << activity.getId() << "\" vertical line number.";
    position.line = 0;
  }
  const Instant date =
      schedule::Activity::isFinishPoint(activity.getType()) ? activity.getCurrentLast() : activity.getCurrentStart();
  // Rounds down to a whole scroll step for positions right of the chart start: 42 / 15 = 2.8
  // becomes column 2.
  position.column = toCount(std::trunc(getDevUnitsForDate(date) / getScrollUnitWidth()));
  return position;
}

bool ScheduleVisualizer::addActivityBar(const RenderContext& context, double x, double y,
                                        const schedule::BarDrawingInfo::BarInfo& bar, double length, int layer,
                                        double height) {
  // Other bar types queue nothing yet still answer true, so the result does not tell whether a bar
  // was queued.
  if (bar.getType() != schedule::BarDrawingInfo::BarInfo::Rectangle) return true;
  queue<RO_ActivityBar>(context.cairo, bar, layer == -1 ? barLayer : layer, x, y, length,
                        height == -1.0 ? bar.getHeight() : height);
  return true;
}

bool ScheduleVisualizer::addActivityBarSegments(const RenderContext& context, BarSegments&& segments,
                                                const schedule::BarDrawingInfo::BarInfo& bar, double y,
                                                std::optional<double> height) {
  if (bar.getType() != schedule::BarDrawingInfo::BarInfo::Rectangle) return true;
  queue<RO_ActivityBar>(context.cairo, bar, std::move(segments), y, height.value_or(bar.getHeight()),
                        segmentedBarLayer);
  return true;
}

bool ScheduleVisualizer::addActivityEndpoint(const RenderContext& context, double x, double y, double width,
                                             double height, const schedule::EndpointInfo& endpoint, bool raised) {
  queue<RO_ActivityEndpoint>(context.cairo, endpoint, x, y, width, height,
                             raised ? raisedEndpointLayer : endpointLayer);
  return true;
}

bool ScheduleVisualizer::isFirstNoticeOfPaint(PaintNotice notice) {
  // Each notice owns one bit, numbered by its enum value, so a new notice needs a distinct value
  // below the width of unsigned.
  const unsigned bit = 1u << static_cast<unsigned>(notice);
  const bool first = (paintNotices_ & bit) == 0;
  paintNotices_ |= bit;
  return first;
}

int ScheduleVisualizer::renderOperations(cairo_t* cr) {
  std::uint32_t sequence = 0;
  // Numbers the operations in pool order, then queue order within a pool; the sort falls back on
  // this number for equal layers. The list holds pointers into the pools, so nothing may be queued
  // or cleared until drawing ends.
  pools_.forEach([this, &sequence](const RenderOperation& operation) {
    renderList_.push_back(QueuedOperation{operation.getLayer(), sequence++, &operation});
  });
  // The sequence makes every key unique, so the in-place sort gives the stable
  // order without the buffer a stable sort allocates on every paint.
  std::sort(renderList_.begin(), renderList_.end(), [](const QueuedOperation& a, const QueuedOperation& b) {
    // Greater layers come first and so end up underneath: a line at 460 is drawn before a bar at
    // 150, and an endpoint at 120 lands on top of both.
    return a.layer != b.layer ? a.layer > b.layer : a.sequence < b.sequence;
  });
  for (const QueuedOperation& queued : renderList_) {
    // Save and restore keep one operation's colour, clip or transform from leaking into the next.
    cairo_save(cr);
    queued.operation->render(cr);
    cairo_restore(cr);
  }
  const int drawn = static_cast<int>(renderList_.size());
  // The pointers go before the operations they refer to, so the list does not outlive its targets.
  renderList_.clear();
  pools_.clear();
  paintNotices_ = 0;
  // A cairo context keeps its first error and ignores later drawing, so one check after the loop
  // catches a failure in any operation. The count is of operations run, even if the context had
  // failed by then.
  const cairo_status_t status = cairo_status(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    LOG(ERROR) << "The chart's drawing context is in error after drawing " << drawn
               << " operations: " << cairo_status_to_string(status);
  }
  return drawn;
}

}  // namespace visualization
