#include "barrelationship.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "gregorian.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "organization/organizedbarrelationship.h"
#include "projectmanager.h"
#include "renderoperation.h"
#include "schedulevisualizer.h"
#include "shapeoperations.h"
#include "storepoint.h"
#include "visualizerview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <numeric>
#include <span>
#include <tuple>
#include <vector>

namespace visualization {

namespace {

using schedule::Activity;
using schedule::Instant;
using schedule::LineStyle;
using schedule::OrganizedBarRelationship;
using schedule::Relationship;
using schedule::rgb_t;

constexpr rgb_t ordinaryColour(0.706, 0.706, 0.706, 1.0);
constexpr rgb_t retainedLogicColour(0.659, 0.223, 1.0, 1.0);
constexpr rgb_t ignoredColour(0.902, 0.902, 0.902, 1.0);
constexpr double lineWidth = 2.0;
constexpr double segmentTolerance = 2.0;

constexpr int drivingLayer = 341;
constexpr int retainedLogicLayer = 340;
constexpr int ignoredLayer = 343;
constexpr int ordinaryLayer = 342;

// A driving link into work in progress ends where the remaining work starts,
// which is where the successor's bar continues.
bool entersRemainingWork(const PlacedRelationship& line, const Activity& successor) {
  return line.toStart && line.driving && !line.ignoredByRetainedLogic && successor.isStarted() &&
         !successor.isFinished();
}

Instant predecessorPoint(const PlacedRelationship& line, const Activity& predecessor) {
  return line.fromStart ? predecessor.getCurrentStart() : predecessor.getCurrentFinish();
}

// Where the line enters the successor.
Instant successorPoint(schedule::ProjectManager& project, const schedule::StorepointComparison& key,
                       const PlacedRelationship& line, const Activity& successor) {
  if (!line.toStart) return successor.getCurrentFinish();
  if (entersRemainingWork(line, successor)) {
    schedule::Storepoint* storepoint = project.getStorepoint(key.uuid);
    const std::shared_ptr<schedule::Calendar> calendar =
        storepoint && storepoint->activityManager ? storepoint->activityManager->getCalendar(&successor) : nullptr;
    if (calendar)
      return calendar->addWorkingTime(successor.getCurrentFinish(),
                                      schedule::negated(successor.getRemainingDuration()));
  }
  return successor.getCurrentStart();
}

bool bothCritical(const schedule::Layout& layout, const Activity& predecessor, const Activity& successor) {
  return layout.isCritical(&predecessor) && layout.isCritical(&successor);
}

// `critical` tells whether both activities are critical; it is asked only
// when the colour depends on it.
template <class BothCritical>
rgb_t lineColour(const schedule::Layout& layout, const PlacedRelationship& line, BothCritical&& critical) {
  if (line.retainedLogic) return retainedLogicColour;
  if (line.ignoredByRetainedLogic) return ignoredColour;
  if (line.driving && layout.getCriticalRelationships() && critical()) return layout.getCriticalColor();
  return ordinaryColour;
}

int lineLayer(const PlacedRelationship& line) {
  if (line.driving) return drivingLayer;
  if (line.retainedLogic) return retainedLogicLayer;
  if (line.ignoredByRetainedLogic) return ignoredLayer;
  return ordinaryLayer;
}

// The arrowhead's outline: the line's colour darker in lightness, never below
// black.
rgb_t outlineColour(const rgb_t& colour) {
  schedule::hsl_t hsl = schedule::toHsl(colour);
  hsl.lightness = std::max(0.0, hsl.lightness - 0.31);
  return schedule::toRgb(hsl);
}

// The height of the successor's marker on the line's side; the bar's when
// there is none.
int arrowTargetHeight(const OrganizedBarRelationship& line) {
  if (!line.successorDrawingInfo) return 0;
  const schedule::BarDrawingInfo& style = *line.successorDrawingInfo;
  const schedule::EndpointInfo& end = line.toStart ? style.getLeftEndpoint() : style.getRightEndpoint();
  if (end.getType() != schedule::EndpointInfo::None) return static_cast<int>(end.getHeight());
  return style.getBarInfo().getHeight();
}

// Long lines are common: rows grouped by codes put a predecessor and its
// successor far apart, so a line may run a million units above and below the
// window, and cairo dashes every unit of it. A segment is drawn only as far as
// it can show, with a margin; its start moves by whole dash periods, so that
// the dashes that show stay where the whole line puts them.
constexpr double visibleMargin = 8.0;

double dashPeriod(const LineStyle& style) {
  switch (style.style) {
    case LineStyle::Dot:
      return 2.0 * style.width;
    case LineStyle::LongDash:
    case LineStyle::DotDash:
      return 6.0 * style.width;
    case LineStyle::ShortDash:
      return 4.0 * style.width;
    default:
      return 1.0;
  }
}

// The ends are drawn rounded as (v + 0.5) truncated toward zero: moving one
// by a whole number keeps its rounding only on the same side of -0.5.
bool roundsAlike(double a, double b) { return (a + 0.5 >= 0.0) == (b + 0.5 >= 0.0); }

// Cuts [from, to] to [low, high]; false when nothing of it lies there.
bool cutToRange(double& from, double& to, double low, double high, double period) {
  const double direction = to >= from ? 1.0 : -1.0;
  const double length = std::abs(to - from);
  const double first = std::max(0.0, direction > 0 ? low - from : from - high);
  const double last = std::min(length, direction > 0 ? high - from : from - low);
  if (first > last) return false;
  const double end = from + direction * last;
  if (first > 0.0 && period >= 1.0 && period == std::trunc(period)) {
    const double moved = from + direction * std::floor(first / period) * period;
    if (roundsAlike(from, moved)) from = moved;
  }
  to = end;
  return true;
}

// The part of an axis-parallel segment that can show in the painted area;
// false when none can.
bool visiblePart(const RenderContext& context, const LineStyle& style, double& x1, double& y1, double& x2, double& y2) {
  const double left = context.paintedX - visibleMargin;
  const double right = context.paintedX + context.paintedWidth + visibleMargin;
  const double top = context.paintedY - visibleMargin;
  const double bottom = context.paintedY + context.paintedHeight + visibleMargin;
  const double period = dashPeriod(style);
  if (x1 == x2) return x1 >= left && x1 <= right && cutToRange(y1, y2, top, bottom, period);
  if (y1 == y2) return y1 >= top && y1 <= bottom && cutToRange(x1, x2, left, right, period);
  return true;
}

bool isDirect(const PlacedRelationship& line, double xp, double xs) {
  const std::int32_t type = line.type;
  const bool fromFinish = type == Relationship::FS || type == Relationship::FF;
  const bool fromStart = type == Relationship::SS || type == Relationship::SF;
  return (xs >= xp && fromFinish) || (xp > xs && fromStart);
}

}  // namespace

PlacedRelationship placedRelationship(const OrganizedBarRelationship& line) {
  PlacedRelationship placed;
  placed.predecessor = line.relationship.getPredecessor();
  placed.successor = line.relationship.getSuccessor();
  placed.predecessorTop = line.predecessorTop;
  placed.successorTop = line.successorTop;
  placed.predecessorHeight = line.predecessorHeight;
  placed.type = line.relationship.getType();
  placed.arrowHalf = arrowTargetHeight(line) / 2;
  placed.fromStart = line.fromStart;
  placed.toStart = line.toStart;
  placed.driving = line.driving;
  placed.retainedLogic = line.retainedLogic;
  placed.ignoredByRetainedLogic = line.ignoredByRetainedLogic;
  return placed;
}

namespace {

RelationshipEnds endsAt(const Instant& from, const Instant& to) {
  RelationshipEnds ends;
  ends.from = from;
  ends.to = to;
  if (!ends.from.is_special()) ends.fromDay = schedule::gregorian::dayNumberOf(ends.from);
  if (!ends.to.is_special()) ends.toDay = schedule::gregorian::dayNumberOf(ends.to);
  ends.known = true;
  return ends;
}

}  // namespace

RelationshipEnds relationshipEnds(const PlacedRelationship& line) {
  const Activity* predecessor = line.predecessor;
  const Activity* successor = line.successor;
  if (!predecessor || !successor || entersRemainingWork(line, *successor)) return {};
  return endsAt(predecessorPoint(line, *predecessor),
                line.toStart ? successor->getCurrentStart() : successor->getCurrentFinish());
}

RelationshipEnds relationshipEnds(const PlacedRelationship& line, schedule::ProjectManager& project,
                                  const schedule::StorepointComparison& key) {
  const Activity* predecessor = line.predecessor;
  const Activity* successor = line.successor;
  if (!predecessor || !successor) return {};
  return endsAt(predecessorPoint(line, *predecessor), successorPoint(project, key, line, *successor));
}

RelationshipEnds relationshipEnds(const OrganizedBarRelationship& line) {
  return relationshipEnds(placedRelationship(line));
}

namespace {

RelationshipInputs inputsWith(const PlacedRelationship& line, const schedule::Layout& criticalityOf,
                              const RelationshipEnds& ends) {
  RelationshipInputs inputs{ends, false};
  if (line.predecessor && line.successor)
    inputs.bothCritical = bothCritical(criticalityOf, *line.predecessor, *line.successor);
  return inputs;
}

}  // namespace

RelationshipInputs relationshipInputs(const PlacedRelationship& line, const schedule::Layout& criticalityOf) {
  return inputsWith(line, criticalityOf, relationshipEnds(line));
}

RelationshipInputs relationshipInputs(const PlacedRelationship& line, const schedule::Layout& criticalityOf,
                                      schedule::ProjectManager& project, const schedule::StorepointComparison& key) {
  return inputsWith(line, criticalityOf, relationshipEnds(line, project, key));
}

RelationshipInputs relationshipInputs(const OrganizedBarRelationship& line, const schedule::Layout& criticalityOf) {
  return relationshipInputs(placedRelationship(line), criticalityOf);
}

EndPositions::EndPositions(const ScheduleVisualizer& visualizer) : visualizer_(visualizer) {
  const schedule::Instant& anchor = visualizer.getAnchor();
  daily_ = visualizer.getBaseUnit() == schedule::BaseUnit::Days && !anchor.is_special();
  if (!daily_) return;
  anchorDay_ = schedule::gregorian::dayNumberOf(anchor);
  perUnit_ = visualizer.getDevUnitsPerBaseUnit();
  buffer_ = static_cast<double>(visualizer.getBuffer());
}

double EndPositions::at(const Instant& date, std::int64_t day) const {
  if (!daily_ || date.is_special()) return visualizer_.getDevUnitsForDate(date);
  return atDay(day);
}

double EndPositions::atDay(std::int64_t day) const {
  // The whole days between, saturated as unitsBetween counts them.
  const auto units = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      day - anchorDay_, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return perUnit_ * (units + buffer_);
}

namespace {

bool besidePainted(const RenderContext& context, double xp, double xs) {
  return std::max(xp, xs) < context.paintedX || std::min(xp, xs) > context.paintedX + context.paintedWidth;
}

}  // namespace

bool liesBeside(const EndPositions& positions, const RenderContext& context, const RelationshipEnds& ends) {
  if (ends.from.is_special() || ends.to.is_special()) return true;
  return besidePainted(context, positions.from(ends), positions.to(ends));
}

bool liesBesideDays(const EndPositions& positions, const RenderContext& context, std::int64_t fromDay,
                    std::int64_t toDay) {
  return besidePainted(context, positions.atDay(fromDay), positions.atDay(toDay));
}

VerticalReach relationshipReach(const OrganizedBarRelationship& line) {
  const double rowHeight = std::max(0.0, line.predecessorHeight);
  const double arrowReach = static_cast<double>(arrowTargetHeight(line) / 2) + 5.0;
  return VerticalReach{std::min(line.predecessorTop, line.successorTop - arrowReach),
                       std::max(line.predecessorTop + rowHeight, line.successorTop + rowHeight + arrowReach)};
}

namespace {

// A segment's ends are drawn at (v + 0.5) truncated toward zero.
double drawnUnits(double v) { return std::trunc(v + 0.5); }
// A value that is drawn at the drawn position d (a whole number).
double drawingAt(double d) { return d >= 0.0 ? d : d - 0.5; }

constexpr std::uint32_t noGroup = ~std::uint32_t{0};

}  // namespace

bool RelationshipLineMerger::take(double x1, double y1, double x2, double y2, int layer, const LineStyle& style) {
  if (layer == drivingLayer) {
    takeDriving(x1, y1, x2, y2, style);
    return true;
  }
  return x1 == x2 && takeDotted(x1, y1, y2, layer, style);
}

bool RelationshipLineMerger::takeDotted(double x, double y1, double y2, int layer, const LineStyle& style) {
  constexpr double dash = 2.0;
  constexpr double period = 2.0 * dash;
  if (style.style != LineStyle::Dot || style.width != dash) return false;
  const auto phaseOf = [&](double v) { return v - std::floor(v / period) * period; };
  const double a = drawnUnits(y1);
  const double b = drawnUnits(y2);
  if (a == b) return false;
  double from = a;
  double to = b;
  if (b < a) {
    // Upwards the dashes end at a, a - 4, ...: downwards they start at
    // a - 2 - 4k, and the first whole one at or below b starts the run.
    const double offset = phaseOf(b - (a - dash));
    if (offset > 0.0 && offset < dash) return false;
    from = offset == 0.0 ? b : b + (period - offset);
    to = a;
    if (from >= to) return false;
  }
  runs_.push_back(Run{layer, drawnUnits(x), phaseOf(from), from, to, style});
  return true;
}

namespace {

template <class Groups>
auto firstGroupAt(Groups& open, double x) {
  return std::lower_bound(open.begin(), open.end(), x, [](const auto& group, double v) { return group.x < v; });
}

}  // namespace

void RelationshipLineMerger::closeGroupsUnder(double left, double right, const LineStyle& style) {
  const auto first = firstGroupAt(open_, left);
  auto last = first;
  while (last != open_.end() && last->x <= right) ++last;
  open_.erase(std::remove_if(first, last, [&style](const OpenGroup& open) { return open.style.color != style.color; }),
              last);
}

void RelationshipLineMerger::takeDriving(double x1, double y1, double x2, double y2, const LineStyle& style) {
  const double dx1 = drawnUnits(x1);
  const double dy1 = drawnUnits(y1);
  const double dx2 = drawnUnits(x2);
  const double dy2 = drawnUnits(y2);
  // A line ending where it starts has no length to cover with its flat ends:
  // it paints nothing, and lies over no other line.
  if (dx1 == dx2 && dy1 == dy2) return;
  // Whatever this segment covers, with a unit to spare for antialiased edges,
  // is drawn over any group of another colour there: such a group takes no
  // later segment, which would move under this one.
  const double reach = std::ceil(std::abs(style.width) / 2.0) + std::ceil(widestGroup_ / 2.0) + 1.0;
  closeGroupsUnder(std::min(dx1, dx2) - reach, std::max(dx1, dx2) + reach, style);
  const bool whole = style.width >= 1.0 && style.width == std::trunc(style.width);
  if (dx1 != dx2 || dy1 == dy2 || style.style != LineStyle::Solid || style.color.alpha < 1.0 || !whole) {
    driving_.push_back(DrivingEntry{x1, y1, x2, y2, style, noGroup});
    return;
  }
  // An opaque solid stroke covers the same pixels whichever way it runs, and
  // overlapping ones of one colour cover their union.
  const Member member{noGroup, std::min(dy1, dy2), std::max(dy1, dy2)};
  auto at = firstGroupAt(open_, dx1);
  for (; at != open_.end() && at->x == dx1; ++at) {
    if (at->style == style) {
      members_.push_back(Member{at->group, member.from, member.to});
      return;
    }
  }
  const std::uint32_t group = groups_++;
  widestGroup_ = std::max(widestGroup_, style.width);
  open_.insert(at, OpenGroup{dx1, group, style});
  columns_.push_back(GroupColumn{dx1, style.width});
  driving_.push_back(DrivingEntry{dx1, 0.0, dx1, 0.0, style, group});
  members_.push_back(Member{group, member.from, member.to});
}

void RelationshipLineMerger::queueAll(ScheduleVisualizer& visualizer, cairo_t* cairo) {
  queueDriving(visualizer, cairo);
  queueDotted(visualizer, cairo);
}

bool RelationshipLineMerger::isCovered(const std::vector<Cover>& covered, double from, double to) {
  auto after =
      std::upper_bound(covered.begin(), covered.end(), from, [](double v, const Cover& span) { return v < span.from; });
  return after != covered.begin() && std::prev(after)->to >= to;
}

void RelationshipLineMerger::addCover(std::vector<Cover>& covered, double from, double to) {
  if (from >= to) return;
  const auto first =
      std::lower_bound(covered.begin(), covered.end(), from, [](const Cover& span, double v) { return span.to < v; });
  auto last = first;
  for (; last != covered.end() && last->from <= to; ++last) {
    from = std::min(from, last->from);
    to = std::max(to, last->to);
  }
  if (first == last) {
    covered.insert(first, Cover{from, to});
    return;
  }
  *first = Cover{from, to};
  covered.erase(std::next(first), last);
}

void RelationshipLineMerger::joinAndHideCovered() {
  std::sort(members_.begin(), members_.end(),
            [](const Member& p, const Member& q) { return std::tie(p.group, p.from) < std::tie(q.group, q.from); });
  // An odd width ends a line inside a pixel row, which two lines meeting
  // there would paint twice: they join only where they overlap.
  const auto joins = [this](const Member& last, const Member& next) {
    if (last.group != next.group) return false;
    const bool halfPixelEnds = oddWidthOffset(static_cast<long>(columns_[last.group].width)) != 0.0;
    return halfPixelEnds ? next.from < last.to : next.from <= last.to;
  };
  std::size_t joined = 0;
  for (const Member& member : members_) {
    if (joined > 0 && joins(members_[joined - 1], member))
      members_[joined - 1].to = std::max(members_[joined - 1].to, member.to);
    else
      members_[joined++] = member;
  }
  members_.resize(joined);

  firstMember_.assign(groups_ + 1, 0);
  for (const Member& member : members_) ++firstMember_[member.group + 1];
  std::partial_sum(firstMember_.begin(), firstMember_.end(), firstMember_.begin());
  byColumn_.resize(groups_);
  std::iota(byColumn_.begin(), byColumn_.end(), 0u);
  // The latest group of a column first, so that what lies over a line is
  // known when it comes.
  std::sort(byColumn_.begin(), byColumn_.end(), [this](const std::uint32_t& p, const std::uint32_t& q) {
    return std::tie(columns_[p].x, columns_[p].width, q) < std::tie(columns_[q].x, columns_[q].width, p);
  });
  for (std::size_t i = 0; i < byColumn_.size(); ++i) {
    const std::uint32_t group = byColumn_[i];
    const GroupColumn& column = columns_[group];
    if (i == 0 || columns_[byColumn_[i - 1]].x != column.x || columns_[byColumn_[i - 1]].width != column.width)
      covered_.clear();
    // Whole widths put a line's sides on pixel edges, and an odd one its ends
    // half a pixel up, into pixels it paints only in part.
    const double offset = oddWidthOffset(static_cast<long>(column.width));
    const auto lines = std::span(members_).subspan(firstMember_[group], firstMember_[group + 1] - firstMember_[group]);
    for (Member& line : lines)
      line.hidden = isCovered(covered_, std::floor(line.from - offset), std::ceil(line.to - offset));
    for (const Member& line : lines) addCover(covered_, std::ceil(line.from - offset), std::floor(line.to - offset));
  }
}

void RelationshipLineMerger::queueDriving(ScheduleVisualizer& visualizer, cairo_t* cairo) {
  joinAndHideCovered();
  std::size_t next = 0;
  for (const DrivingEntry& entry : driving_) {
    if (entry.group == noGroup) {
      visualizer.queue<RO_Line>(cairo, entry.x1, entry.y1, entry.x2, entry.y2, drivingLayer, entry.style);
      continue;
    }
    // Groups are made in queue order, so their lines come in that order.
    const double x = drawingAt(entry.x1);
    for (; next < members_.size() && members_[next].group == entry.group; ++next) {
      const Member& line = members_[next];
      if (!line.hidden)
        visualizer.queue<RO_Line>(cairo, x, drawingAt(line.from), x, drawingAt(line.to), drivingLayer, entry.style);
    }
  }
  driving_.clear();
  members_.clear();
  columns_.clear();
  open_.clear();
  groups_ = 0;
  widestGroup_ = 0.0;
}

void RelationshipLineMerger::queueDotted(ScheduleVisualizer& visualizer, cairo_t* cairo) {
  std::sort(runs_.begin(), runs_.end(), [](const Run& p, const Run& q) {
    return std::tie(p.layer, p.x, p.phase, p.from, p.to) < std::tie(q.layer, q.x, q.phase, q.from, q.to);
  });
  // Runs of one layer and style go out together, neighbouring columns in one
  // operation.
  std::array<RO_ColumnLines::Line, RO_ColumnLines::maxLines> batch{};
  std::size_t batched = 0;
  const Run* batchRun = nullptr;
  const auto queueBatch = [&] {
    if (batched > 0)
      visualizer.queue<RO_ColumnLines>(cairo, std::span(batch).first(batched), batchRun->layer, batchRun->style);
    batched = 0;
  };
  std::size_t i = 0;
  while (i < runs_.size()) {
    const Run& first = runs_[i];
    Run merged = runs_[i++];
    while (i < runs_.size() && runs_[i].layer == merged.layer && runs_[i].x == merged.x &&
           runs_[i].phase == merged.phase && runs_[i].from <= merged.to) {
      merged.to = std::max(merged.to, runs_[i].to);
      ++i;
    }
    if (batched == batch.size() ||
        (batched > 0 && (batchRun->layer != merged.layer || !(batchRun->style == merged.style))))
      queueBatch();
    batchRun = &first;
    batch[batched++] = RO_ColumnLines::Line{drawingAt(merged.x), drawingAt(merged.from), drawingAt(merged.to)};
  }
  queueBatch();
  runs_.clear();
}

bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const OrganizedBarRelationship& line, const schedule::StorepointComparison& keyComparison,
                         std::size_t band, std::size_t bands, MouseRegionList& regions, RelationshipLineMerger* merger,
                         const RelationshipInputs* kept, const EndPositions* positions) {
  return drawBarRelationship(visualizer, context, placedRelationship(line), keyComparison, band, bands, regions, merger,
                             kept, positions);
}

bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context, const PlacedRelationship& line,
                         const schedule::StorepointComparison& keyComparison, std::size_t band, std::size_t bands,
                         MouseRegionList& regions, RelationshipLineMerger* merger, const RelationshipInputs* kept,
                         const EndPositions* positions) {
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  const Activity* predecessor = line.predecessor;
  const Activity* successor = line.successor;
  if (!layout || !predecessor || !successor || bands == 0 || band == 0) return false;

  const bool readKept = kept && kept->ends.known;
  const Instant from = readKept ? kept->ends.from : predecessorPoint(line, *predecessor);
  const Instant to = readKept ? kept->ends.to : successorPoint(*project, keyComparison, line, *successor);
  // The rows draw no bar for an unset date, so no line may lead there.
  if (from.is_special() || to.is_special()) return false;
  const bool placeKept = readKept && positions;
  const double xp = placeKept ? positions->from(kept->ends) : visualizer.getDevUnitsForDate(from);
  const double xs = placeKept ? positions->to(kept->ends) : visualizer.getDevUnitsForDate(to);
  const double left = context.paintedX;
  const double right = context.paintedX + context.paintedWidth;
  const double top = context.paintedY;
  const double bottom = context.paintedY + context.paintedHeight;
  if (std::max(xp, xs) < left || std::min(xp, xs) > right) return false;

  const auto bandHeight = static_cast<std::int64_t>(std::trunc(line.predecessorHeight / static_cast<double>(bands)));
  const double offset = static_cast<double>(static_cast<std::int64_t>(band - 1) * bandHeight);
  const double half = static_cast<double>(bandHeight / 2);
  const double predecessorTop = line.predecessorTop;
  const double successorTop = line.successorTop;
  const double predecessorMiddle = predecessorTop + half + offset;
  const double successorMiddle = successorTop + half + offset;

  const rgb_t colour = lineColour(
      *layout, line, [&] { return readKept ? kept->bothCritical : bothCritical(*layout, *predecessor, *successor); });
  const LineStyle style(colour, lineWidth, line.driving ? LineStyle::Solid : LineStyle::Dot);
  const int layer = lineLayer(line);

  // The region's segments; a line has at most three.
  struct RegionSegment {
    RegionPoint from;
    RegionPoint to;
  };
  std::array<RegionSegment, 3> segments{};
  std::size_t segmentCount = 0;
  const auto segment = [&](double x1, double y1, double x2, double y2) {
    double fromX = x1;
    double fromY = y1;
    double toX = x2;
    double toY = y2;
    if (visiblePart(context, style, fromX, fromY, toX, toY) &&
        !(merger && merger->take(fromX, fromY, toX, toY, layer, style)))
      visualizer.queue<RO_Line>(context.cairo, fromX, fromY, toX, toY, layer, style);
    segments[segmentCount++] = RegionSegment{RegionPoint{x1, y1}, RegionPoint{x2, y2}};
  };
  if (isDirect(line, xp, xs)) {
    // The key comparison's band of the predecessor row holds the across
    // segment; the down or up segment ends in the successor's band, which may
    // reach into the painted area below a row top above it.
    const double bandTop = predecessorTop + offset;
    if (bandTop <= bottom && bandTop + static_cast<double>(bandHeight) >= top)
      segment(xp, predecessorMiddle, xs, predecessorMiddle);
    if (xs - 2.0 <= right && xs + 4.0 >= left && std::min(predecessorMiddle, successorMiddle) <= bottom &&
        std::max(predecessorMiddle, successorMiddle) >= top)
      segment(xs, predecessorMiddle, xs, successorMiddle);
  } else {
    const double edge = successorTop > predecessorTop
                            ? predecessorTop + static_cast<double>(bandHeight * static_cast<std::int64_t>(bands))
                            : predecessorTop;
    segment(xp, predecessorMiddle, xp, edge);
    segment(xp, edge, xs, edge);
    segment(xs, edge, xs, successorMiddle);
  }
  if (segmentCount > 0) {
    MR_Relationship& region = regions.addRelationship(predecessor, successor, line.type, line.retainedLogic,
                                                      line.ignoredByRetainedLogic, static_cast<double>(layer));
    for (std::size_t i = 0; i < segmentCount; ++i)
      region.addSegment(segments[i].from, segments[i].to, segmentTolerance);
  }

  const int arrowHalf = line.arrowHalf;
  double apex = 0.0;
  double base = 0.0;
  if (predecessorTop > successorTop) {
    // The successor lies above: the arrow points up into its lower edge.
    apex = successorMiddle + arrowHalf - 1.0;
    base = successorMiddle + arrowHalf + 4.0;
  } else {
    apex = successorMiddle - arrowHalf;
    base = apex - 5.0;
  }
  // An arrowhead that cannot show is left out, as the lines' unseen parts are.
  const bool arrowShows = xs + 3.0 >= context.paintedX - visibleMargin &&
                          xs - 3.0 <= context.paintedX + context.paintedWidth + visibleMargin &&
                          std::max(apex, base) >= context.paintedY - visibleMargin &&
                          std::min(apex, base) <= context.paintedY + context.paintedHeight + visibleMargin;
  if (arrowShows) {
    visualizer.queue<RO_Triangle>(context.cairo, xs, apex, xs - 3.0, base, xs + 3.0, base, layer,
                                  LineStyle(outlineColour(colour), 1.0, LineStyle::Solid),
                                  schedule::FillStyle(colour, schedule::FillStyle::Solid));
  }
  return true;
}

}  // namespace visualization
