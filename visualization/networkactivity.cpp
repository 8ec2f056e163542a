/*
 * Turns a row of the network organization into queued drawing objects and mouse regions.
 * drawNetworkActivity filters the row, then fills one NetworkActivityShape in stages:
 * getNetworkActivityStyles sets colours and outlines, layoutNetworkActivity sets boxes and layers,
 * and the caller adds the activity, its texts and type flags. renderNetworkActivityShape reads all
 * of these, so it comes last. Links are walked separately, which lets a box outside the painted
 * area still show its relationships. drawNetworkActivityPreview runs the same stages without a row
 * for a stroke being drawn.
 */
#include "networkactivity.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "filters/appliedfilters.h"
#include "filters/appliedfiltersevaluator.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "networklineheight.h"
#include "networkrelationship.h"
#include "organization/networkorganization.h"
#include "organization/organizednetworkactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace visualization {

namespace {

using schedule::Activity;
using schedule::OrganizedItem;
using schedule::OrganizedLooseNetworkActivity;
using schedule::OrganizedNetworkActivity;

constexpr double kFloatingAlpha = 0.247;
constexpr double kFinishNodeAlpha = 0.706;
constexpr double kMilestoneSide = 13.0;
constexpr std::int32_t kLooseStartLayer = 120;
constexpr std::int32_t kLooseBarLayer = 152;
constexpr std::int32_t kLooseFinishLayer = 122;

// Scales the three channels and sets alpha to 1.0 whatever the input had. A factor below one
// darkens: 0.8 at 0.5 becomes 0.4.
schedule::rgb_t scaled(const schedule::rgb_t& colour, double factor) {
  return schedule::rgb_t(colour.red * factor, colour.green * factor, colour.blue * factor, 1.0);
}

// Null when there is no view or when the active organization is of another kind, so callers need a
// fallback or must give up.
const schedule::NetworkOrganization* networkOf(const ScheduleVisualizer& visualizer) {
  const VisualizerView* view = visualizer.getView();
  return view ? dynamic_cast<const schedule::NetworkOrganization*>(view->getActiveOrganization()) : nullptr;
}

// A null activity counts as not selected, which lets the preview go through the same layout code
// without a row.
bool isSelected(const ScheduleVisualizer& visualizer, const Activity* activity) {
  const VisualizerView* view = visualizer.getView();
  return activity != nullptr && view != nullptr && view->isActivitySelected(activity);
}

// Node width: the node font's line height with a margin, or a sliver when the
// nodes are hidden. The node height depends on the line height alone.
double nodeWidth(const RenderContext& context, const schedule::Layout& layout) {
  if (!layout.getNetworkNodesVisible()) return 2.0;
  return measureTextSize(context.cairo, layout.getNetworkNodeFont(), "Mg").height + 5.0;
}

// Three quarters of the line height, so a line of 40 has nodes 30 high and leaves 10 between the
// nodes of neighbouring lines.
double nodeHeight(double h) { return h - h * 0.25; }

// Where a box's line is centred: line n at n × h, a box without a line below
// every line at its unassigned place. Empty for any other line.
std::optional<double> lineCentre(double h, std::int32_t line, std::int32_t unassignedIndex, double highestLine) {
  if (line >= 1) return h * line;
  if (line == -1) return h * (unassignedIndex + 2 + highestLine);
  return std::nullopt;
}

// Overwrites alpha and width in styles that already exist, so it has to run after the colours are
// assigned; assigning a style afterwards would undo it.
void applyFloatingVariant(NetworkActivityShape& shape) {
  for (schedule::LineStyle* outline :
       {&shape.startOutline, &shape.barOutline, &shape.finishOutline, &shape.completedOutline}) {
    outline->color.alpha = kFloatingAlpha;
    outline->width = 2.0;
  }
  for (schedule::FillStyle* fill : {&shape.startFill, &shape.barFill, &shape.finishFill, &shape.completedFill})
    fill->color.alpha = kFloatingAlpha;
}

void widenOutlines(NetworkActivityShape& shape) {
  for (schedule::LineStyle* outline :
       {&shape.startOutline, &shape.barOutline, &shape.finishOutline, &shape.completedOutline})
    outline->width = 2.0;
}

// The top-left of a node date of size (tw, th) beside `box`.
void placeNodeDate(const NetworkShapeBox& box, std::int32_t alignment, double tw, double th, double& x, double& y) {
  switch (alignment) {
    case schedule::NodeDateOptions::Top:
      // Centres the text on the box: a box at 100 with width 20 and a text 50 wide give 100 - 25 +
      // 10 = 85.
      x = box.x - tw / 2.0 + box.width / 2.0;
      y = box.y - th - 2.0;
      break;
    case schedule::NodeDateOptions::Right:
      x = box.x + box.width + 4.0;
      y = box.y + box.height / 2.0 - th / 2.0;
      break;
    case schedule::NodeDateOptions::Bottom:
      x = box.x - tw / 2.0 + box.width / 2.0;
      y = box.y + box.height + 2.0;
      break;
    case schedule::NodeDateOptions::Left:
      x = box.x - tw - 4.0;
      y = box.y + box.height / 2.0 - th / 2.0;
      break;
    default:
      x = 0.0;
      y = 0.0;
      return;
  }
  // Whole units only, with the fraction cut off and not rounded.
  x = std::trunc(x);
  y = std::trunc(y);
}

void queueNodeDate(ScheduleVisualizer& visualizer, const RenderContext& context,
                   const schedule::NodeDateOptions& options, const schedule::Layout& layout,
                   const schedule::Instant& date, const NetworkShapeBox& box, std::int32_t layer) {
  if (!options.shown) return;
  const std::string text = layout.getDateFormat().formatDate(date);
  const TextSize size = measureTextSize(context.cairo, options.font, text);
  double x = 0.0;
  double y = 0.0;
  placeNodeDate(box, options.position, size.width, size.height, x, y);
  visualizer.queue<RO_Text>(context.cairo, text, layer, options.foreground, options.font, x, y);
}

// The ID standing rotated in a node, centred across it at the bar's middle.
void queueNodeId(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::Layout& layout,
                 const NetworkActivityShape& shape, const NetworkShapeBox& node, std::int32_t layer) {
  // The preview has no activity, so its nodes get an empty ID.
  const std::string id = shape.activity ? shape.activity->getId() : std::string();
  const schedule::font_t& font = layout.getNetworkNodeFont();
  const TextSize size = measureTextSize(context.cairo, font, id);
  // After the turn the text's height runs across the node and its width along it, so the two
  // halves swap axes. For a text of 40 by 12, a node centre at 100 and a bar middle at 200, the
  // anchor is 106, 220.
  visualizer.queue<RO_RotatedText>(context.cairo, id, layer, shape.startOutline.color, font,
                                   node.x + node.width / 2.0 + size.height / 2.0,
                                   shape.bar.y + shape.bar.height / 2.0 + size.width / 2.0, 270.0);
}

void queueMilestoneTriangle(ScheduleVisualizer& visualizer, const RenderContext& context, bool nodesVisible,
                            const NetworkShapeBox& node, std::int32_t layer, const schedule::LineStyle& outline,
                            const schedule::FillStyle& fill) {
  if (nodesVisible) {
    // Two corners lie above the node and the third inside it, so the triangle points down. A node
    // at 100 with width 20 has its upper corners at 93 and 127 and its tip at 110.
    visualizer.queue<RO_Triangle>(context.cairo, node.x - 7.0, node.y - 1.0, node.x + node.width + 7.0, node.y - 1.0,
                                  node.x + node.width / 2.0, node.y + node.height - 3.0, layer, outline, fill);
  } else {
    // Hidden nodes are only a sliver wide, so the triangle gets a fixed side length here and is
    // placed by the node's centre.
    visualizer.queue<RO_Triangle>(context.cairo, layer, node.x + node.width / 2.0, node.y + node.height / 2.0 - 1.0,
                                  kMilestoneSide, 180.0, outline, fill);
  }
}

// The rectangle between two corners that both lie inside it, in whole units.
TextRegion regionBetween(double left, double top, double right, double bottom) {
  const int l = static_cast<int>(left);
  const int t = static_cast<int>(top);
  const int r = static_cast<int>(right);
  const int b = static_cast<int>(bottom);
  // Both corners count as inside, hence the added one: from 10 to 20 is 11 units wide.
  return TextRegion{l, t, r - l + 1, b - t + 1};
}

TextRegion regionAt(double x, double y, double width, double height) {
  // Position and size are cut to whole units separately, and unlike regionBetween nothing is
  // added: a width of 5.9 becomes 5.
  return TextRegion{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

void queueTexts(ScheduleVisualizer& visualizer, const RenderContext& context, const schedule::Layout& layout,
                bool highlight, const NetworkActivityShape& shape) {
  const NetworkShapeBox& s = shape.startNode;
  const NetworkShapeBox& f = shape.finishNode;
  const NetworkShapeBox& b = shape.bar;
  schedule::font_t font = layout.getNetworkDescriptionFont();
  // The weight is chosen before anything is measured, since bold text is wider and the regions
  // below are built from the measured sizes.
  if (highlight && isSelected(visualizer, shape.activity)) font.weight = schedule::font_t::Bold;
  char durationText[24];
  // The buffer has room for the longest 32-bit value: "(-2147483648)" takes 13 characters and the
  // terminator.
  std::snprintf(durationText, sizeof durationText, "(%d)", static_cast<int>(shape.duration.count));
  const TextSize duration = measureTextSize(context.cairo, font, durationText);
  const double tw = duration.width;
  const double th = duration.height;

  const VisualizerView* view = visualizer.getView();
  // A field that is being edited in place is not drawn below, so its text does not show twice. The
  // preview has no activity and takes None.
  const InPlaceTextField edited =
      view && shape.activity ? view->getInPlaceTextField(shape.activity) : InPlaceTextField::None;

  if (edited != InPlaceTextField::Description && !shape.description.empty()) {
    const TextSize description = measureTextSize(context.cairo, font, shape.description);
    const double dw = description.width;
    const double dh = description.height;
    TextRegions regions;
    if (shape.milestone) {
      // A milestone has no bar to fit into, so the text stands right of the start node on the
      // bar's middle, with 100 units to spare beyond its measured width.
      regions.push_back(regionAt(s.x + s.width + 5.0, b.y + b.height / 2.0 - dh / 2.0 + 1.0, dw + 100.0, dh));
    } else if (shape.hammock) {
      // The description shares the row with the duration, so it starts after it. Bar 100, finish
      // node 20 and duration 20 leave 100 - 20 - 20.4 - 3 = 56.6.
      const double width = b.width - f.width - 1.02 * tw - 3.0;
      if (width > 1.0)
        regions.push_back(
            regionAt(s.x + s.width + 3.0 + 1.02 * tw, b.y + b.height / 2.0 - dh / 2.0 - 1.0, width, b.y - s.y + 5.0));
    } else {
      // Each node covers half its width of the bar, so with equal nodes b.width - f.width is the
      // gap between them. Margins of 3 on both sides use up 6, and a smaller gap gets no region
      // above the bar.
      if (b.width - f.width > 6.0)
        regions.push_back(regionBetween(s.x + s.width + 3.0, b.y - dh - 2.0, f.x - 3.0, b.y - 3.0));
      // The second region lies below the bar, right of the duration. With a gap of 80 and a
      // duration 20 wide it is 80 - 20.4 - 5 = 54.6, cut to 54.
      if (b.width - f.width - 1.02 * tw - 3.0 > 5.0)
        regions.push_back(regionAt(s.x + s.width + 5.0 + 1.02 * tw, b.y + b.height + 2.0,
                                   b.width - f.width - 1.02 * tw - 5.0, b.y - s.y));
    }
    // With no region wide enough the description is left out altogether.
    if (!regions.empty())
      visualizer.queue<RO_RegionsText>(context.cairo, shape.description, std::move(regions), kNetworkTextLayer,
                                       shape.startOutline.color, font);
  }

  // Milestones show no duration. A hammock has it level with the bar's middle, where the
  // description leaves room for it; other activities have it directly below the bar.
  if (edited != InPlaceTextField::Duration && !shape.milestone) {
    if (shape.hammock) {
      visualizer.queue<RO_ClippedText>(context.cairo, s.x + s.width + 3.0, b.y + b.height / 2.0 - th / 2.0 - 1.0,
                                       b.width - f.width, b.y - s.y + 205.0, durationText, kNetworkTextLayer, 0,
                                       shape.startOutline.color, font);
    } else {
      visualizer.queue<RO_ClippedText>(context.cairo, s.x + s.width + 3.0, b.y + b.height,
                                       b.width - f.width / 2.0 - s.width / 2.0, b.y - s.y + 205.0, durationText,
                                       kNetworkTextLayer, 0, shape.startOutline.color, font);
    }
  }
}

void registerRegion(ScheduleVisualizer& visualizer, MouseRegionList& regions, double h,
                    const NetworkActivityShape& shape) {
  const NetworkShapeBox& s = shape.startNode;
  const NetworkShapeBox& f = shape.finishNode;
  const NetworkShapeBox& b = shape.bar;
  const bool ms = shape.milestone;
  auto region = std::make_unique<MR_NetworkActivity>(
      visualizer.getView(), shape.activity, RegionPoint{b.x, b.y + b.height / 2.0}, kNetworkActivityRegionLayer);
  // A bar too short to show between its nodes is still picked before them.
  const double bodyLayer = s.x + s.width + 5.0 >= f.x ? shape.startLayer - 5.0 : shape.barLayer;
  // The hit box is larger than the drawn bar so that thin and short bars can be picked: 2 units
  // are added above and below, making a bar of 6 into 10, and the width is at least 5.
  region->setPart(MR_NetworkActivity::Box,
                  std::make_unique<MR_Rectangle>(b.x, b.y - 2.0, std::max(b.width, 5.0), b.height + 4.0, bodyLayer));
  // The ties swap layers unless the activity is of a start type, which decides the one picked
  // first where the nodes overlap. Smaller layers come first: a loose box with 120 and 122 gives
  // its finish tie 120, but for a start type the start tie has it.
  const double startTieLayer = shape.startType ? shape.startLayer : shape.finishLayer;
  const double finishTieLayer = shape.startType ? shape.finishLayer : shape.startLayer;
  // A tie is at least 8 by 8, so hidden nodes 2 wide can still be grabbed. For a milestone it
  // reaches 3 further left and 5 further right, as the triangle is wider than the node.
  region->setPart(
      MR_NetworkActivity::StartTie,
      std::make_unique<MR_RoundedRectangle>(s.x - (ms ? 3.0 : 0.0), s.y, std::max(s.width + (ms ? 8.0 : 0.0), 8.0),
                                            std::max(s.height, 8.0), shape.startRadius, startTieLayer));
  region->setPart(
      MR_NetworkActivity::FinishTie,
      std::make_unique<MR_RoundedRectangle>(f.x - (ms ? 3.0 : 0.0), f.y, std::max(f.width + (ms ? 8.0 : 0.0), 8.0),
                                            std::max(f.height, 8.0), shape.finishRadius, finishTieLayer));
  // Fills the upper half of the line down to just above the bar. With h 40 and a bar 6 high it
  // starts 20 above the centre and is 16 high, ending 1 unit short of the bar.
  region->setPart(MR_NetworkActivity::DescriptionField,
                  std::make_unique<MR_Rectangle>(b.x + s.width / 2.0, b.y + b.height / 2.0 - std::floor(h / 2.0),
                                                 b.width - s.width / 2.0 - f.width / 2.0 - 2.0,
                                                 h / 2.0 - b.height / 2.0 - 1.0, kNetworkFieldRegionLayer));
  // Starts at the bar's lower edge and reaches the bottom of the line, 17 units for h 40 and a bar
  // of 6. The width is the gap between the nodes, capped at 28.
  region->setPart(MR_NetworkActivity::DurationField,
                  std::make_unique<MR_Rectangle>(b.x + s.width / 2.0, b.y + b.height,
                                                 std::min(28.0, std::trunc(f.x - (s.x + s.width))),
                                                 h / 2.0 - b.height / 2.0, kNetworkFieldRegionLayer));
  regions.add(std::move(region));
}

// Whether the shape lies outside the painted area, or, during a box selection,
// also outside the band.
bool isOutside(const RenderContext& context, const std::optional<RubberBand>& band, const NetworkActivityShape& shape) {
  const double top = std::min({shape.startNode.y, shape.bar.y, shape.finishNode.y});
  const double bottom = std::trunc(std::max({shape.startNode.y + shape.startNode.height, shape.bar.y + shape.bar.height,
                                             shape.finishNode.y + shape.finishNode.height}));
  const double left = shape.startNode.x;
  const double right = shape.finishNode.x + shape.finishNode.width;
  // Sideways, merely touching the painted area counts as outside; vertically, touching still
  // counts as inside.
  const bool off = context.paintedX >= right || left >= context.paintedX + context.paintedWidth ||
                   context.paintedY > bottom || top > context.paintedY + context.paintedHeight;
  // The band can only rescue a shape that is off the painted area. A visible shape is accepted
  // without looking at the band.
  if (!off || !band) return off;
  // A band dragged left or up has a negative size, so the edges are sorted first: x 100 with width
  // -40 covers 60 to 100.
  const double bandLeft = std::min(band->x, band->x + band->width);
  const double bandRight = std::max(band->x, band->x + band->width);
  const double bandTop = std::min(band->y, band->y + band->height);
  const double bandBottom = std::max(band->y, band->y + band->height);
  const bool meetsBand = left <= bandRight && shape.finishNode.x >= bandLeft && top <= bandBottom && bottom >= bandTop;
  return !meetsBand;
}

// The progress span: the whole base units from the current start to where
// the activity's calendar gets after its actual duration.
schedule::BaseSpan progressOf(ScheduleVisualizer& visualizer, const Activity& activity) {
  const schedule::BaseUnit unit = activity.getBaseUnit();
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  schedule::ActivityManager* manager = project ? project->getActiveActivityManager() : nullptr;
  const std::shared_ptr<schedule::Calendar> calendar = manager ? manager->getCalendar(&activity) : nullptr;
  // Without a calendar or any actual duration there is no progress to place, and the zero span
  // keeps the unit of the activity.
  if (!calendar || activity.getActualDuration().count == 0) return schedule::BaseSpan(0, unit);
  const schedule::Instant start = activity.getCurrentStart();
  const schedule::Instant reached = calendar->getFinishFromStart(start, activity.getActualDuration());
  // Special instants have no distance that could be counted, so they give a zero span as well.
  if (reached.is_special() || start.is_special()) return schedule::BaseSpan(0, unit);
  // The count runs between two instants and not through the calendar, so non-working time in
  // between is included. That matches the bar, which is drawn on the date scale too.
  return schedule::BaseSpan(schedule::unitsBetween(start, reached, unit), unit);
}

// Visits the shown entries of the box among `places` (every entry when null).
void visitShownLinks(ScheduleVisualizer& visualizer, const RenderContext& context, const OrganizedNetworkActivity& box,
                     const schedule::Layout& layout, const std::span<const std::uint32_t>* places,
                     const NetworkLinkVisitor& visit) {
  const schedule::NetworkOrganization* network = networkOf(visualizer);
  // Outside a network organization successors cannot be looked up, so nothing is visited.
  if (network == nullptr || !layout.getShowRelationships()) return;
  const double h = networkLineHeight(layout, visualizer);
  const double highestLine = network->getMaxLine();
  // The row centres used here serve only to decide visibility; the visitor gets the organization
  // and the link, not a position.
  const double d = networkRowCentre(box, h, highestLine);
  const double paintedTop = context.paintedY;
  const double paintedBottom = context.paintedY + context.paintedHeight;
  const bool showNonDriving = layout.getShowNonDrivingRelationships();
  const bool showRetainedLogic = layout.getShowRetainedLogicRelationships();
  const std::size_t count = places ? places->size() : box.links.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t place = places ? (*places)[i] : i;
    // A place beyond the end of the box's links is skipped, so a list that no longer matches the
    // links cannot read past them.
    if (place >= box.links.size()) continue;
    const schedule::NetworkLink& link = box.links[place];
    // A non-driving link needs its own layout switch. A retained-logic link must be driving and
    // have its switch on, so a non-driving one stays hidden whatever the switches say.
    if (!link.driving && !showNonDriving) continue;
    if (link.retainedLogic && !(link.driving && showRetainedLogic)) continue;
    const OrganizedItem* found = network->findItem(link.successor);
    // A successor without a box skips its own entry, not the ones after it.
    if (found == nullptr || found->kind() != OrganizedItem::NetworkActivity) continue;
    const double m = networkRowCentre(*found, h, highestLine);
    // A link is dropped only when both ends are above the painted area, or, in the next test, both
    // below it. With one end above and one below it is kept, since its line crosses the area.
    if (paintedTop > h + d && paintedTop > h + m) continue;
    if (d - h / 2.0 > paintedBottom && m - h / 2.0 > paintedBottom) continue;
    visit(*network, link);
  }
}

}  // namespace

double networkRowCentre(const OrganizedItem& row, double h, double highestLine) {
  if (row.kind() == OrganizedItem::LooseNetworkActivity) {
    // A loose box uses its own y, held at 0 or more, without the snapping to lines that
    // layoutNetworkActivity does.
    const double y = static_cast<const OrganizedLooseNetworkActivity&>(row).y;
    return y > 0.0 ? y : 0.0;
  }
  const auto& box = static_cast<const OrganizedNetworkActivity&>(row);
  return lineCentre(h, box.line, box.unassignedIndex, highestLine).value_or(h * box.line);
}

void forEachShownNetworkLink(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const OrganizedNetworkActivity& box, const schedule::Layout& layout,
                             const NetworkLinkVisitor& visit) {
  visitShownLinks(visualizer, context, box, layout, nullptr, visit);
}

void forEachShownNetworkLink(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const OrganizedNetworkActivity& box, const schedule::Layout& layout,
                             std::span<const std::uint32_t> places, const NetworkLinkVisitor& visit) {
  // An empty list of places visits nothing, while the null passed by the other overload stands for
  // all links of the box.
  visitShownLinks(visualizer, context, box, layout, &places, visit);
}

double highestNetworkLine(ScheduleVisualizer& visualizer, const schedule::Layout& layout) {
  // The organization's own highest line is preferred; the layout's value stands in when the active
  // organization is not a network.
  if (const schedule::NetworkOrganization* network = networkOf(visualizer)) return network->getMaxLine();
  return static_cast<double>(layout.getMaxNetworkLine());
}

bool getNetworkActivityStyles(ScheduleVisualizer& visualizer, const schedule::Layout& layout, const OrganizedItem* row,
                              bool highlight, NetworkActivityShape& shape) {
  // The kind is checked before the cast below, which is valid only for rows that carry an
  // activity. A null row passes and stands for the preview.
  if (row && row->kind() != OrganizedItem::NetworkActivity && row->kind() != OrganizedItem::LooseNetworkActivity)
    return false;
  const Activity* activity = row ? static_cast<const schedule::OrganizedActivity*>(row)->getActivity() : nullptr;
  const schedule::rgb_t& noncritical = layout.getNetworkNoncriticalDurationColor();
  const schedule::rgb_t& completed = layout.getNetworkCompletedDurationColor();
  schedule::rgb_t barColour = noncritical;
  schedule::rgb_t barOutline = scaled(noncritical, 0.5);
  // Hammocks keep the noncritical colour even when critical. For the rest the outline is darkened
  // to a fifth instead of a half.
  if (activity && layout.getCriticalTasks() && layout.isCritical(activity) &&
      activity->getType() != Activity::Hammock) {
    barColour = layout.getCriticalColor();
    barOutline = scaled(barColour, 0.2);
  }
  // A milestone has no progress bar, so once begun it shows that through its fill. This comes
  // after the critical test and therefore wins over the critical colour.
  if (activity &&
      (activity->getType() == Activity::StartMilestone || activity->getType() == Activity::FinishMilestone) &&
      !activity->isNotStarted())
    barColour = completed;

  using schedule::FillStyle;
  using schedule::LineStyle;
  const schedule::rgb_t black(0.0, 0.0, 0.0, 1.0);
  shape.startOutline = LineStyle(black, 1.0, LineStyle::Solid);
  shape.startFill = FillStyle(schedule::rgb_t(1.0, 1.0, 1.0, 1.0), FillStyle::Solid);
  shape.finishOutline = LineStyle(black, 1.0, LineStyle::Solid);
  // Only the finish node's fill is partly transparent; the start node's is opaque.
  shape.finishFill = FillStyle(schedule::rgb_t(1.0, 1.0, 1.0, kFinishNodeAlpha), FillStyle::Solid);
  shape.barOutline = LineStyle(barOutline, 1.0, LineStyle::Solid);
  shape.barFill = FillStyle(barColour, FillStyle::Solid);
  shape.completedOutline = LineStyle(scaled(completed, 0.5), 1.0, LineStyle::Solid);
  shape.completedFill = FillStyle(completed, FillStyle::Solid);

  // The variants come last because they alter the styles set above. A floating box is never
  // widened for selection, while a loose box has wide outlines whether selected or not.
  if (row == nullptr) {
    applyFloatingVariant(shape);
  } else if (row->kind() == OrganizedItem::NetworkActivity) {
    if (static_cast<const OrganizedNetworkActivity*>(row)->floating)
      applyFloatingVariant(shape);
    else if (highlight && isSelected(visualizer, activity))
      widenOutlines(shape);
  } else {
    widenOutlines(shape);
  }
  return true;
}

bool layoutNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context, const OrganizedItem* row,
                           const schedule::Layout& layout, const schedule::Instant& start,
                           const schedule::Instant& finish, bool finished, const schedule::BaseSpan& progress,
                           std::int32_t line, std::int32_t unassignedIndex, NetworkActivityShape& shape) {
  const double h = networkLineHeight(layout, visualizer);
  const double w = nodeWidth(context, layout);
  const double r = w / 3.0;
  const Activity* activity = row ? static_cast<const schedule::OrganizedActivity*>(row)->getActivity() : nullptr;
  // The selected height doubles as a marker: the bar layer is chosen further down by comparing
  // with 8.0, so both places must change together.
  const double bh = isSelected(visualizer, activity) ? 8.0 : 6.0;
  const double xs = visualizer.getDevUnitsForDate(start);
  const double xf = visualizer.getDevUnitsForDate(finish);
  const double nh = nodeHeight(h);

  if (row && row->kind() == OrganizedItem::LooseNetworkActivity) {
    const auto& loose = static_cast<const OrganizedLooseNetworkActivity&>(*row);
    // A loose box starts at its anchor date, but its length still comes from the distance between
    // the start and finish passed in.
    const double x = visualizer.getDevUnitsForDate(loose.anchorDate);
    // Snaps the centre to a whole line. With h 40, a y of 50 gives (20 + 50) / 40 = 1.75, rounded
    // to 2, so 80. A y of -25 rounds to 0, which the next step lifts to the first line at 40.
    double c = std::round((h / 2.0 + loose.y) / h) * h;
    if (c <= 0.0) c = h;
    shape.startNode = {x - w / 2.0, c - nh / 2.0, w, nh};
    shape.startLayer = kLooseStartLayer;
    shape.bar = {x, c - bh / 2.0, xf - xs, bh};
    shape.barLayer = kLooseBarLayer;
    shape.finishNode = {x + (xf - xs) - 1.0 - w / 2.0, c - nh / 2.0, w, nh};
    shape.finishLayer = kLooseFinishLayer;
  } else {
    const std::optional<double> centre = lineCentre(h, line, unassignedIndex, highestNetworkLine(visualizer, layout));
    if (!centre) return false;
    const double c = *centre;
    // Centres the node: with h 40 the top is (40 - 10) / 2 = 15 above the centre, half the node
    // height of 30. The quarter is rounded down, which shifts the top slightly for other heights.
    const double top = c - (h - std::floor(h / 4.0)) / 2.0;
    shape.startNode = {xs - w / 2.0, top, w, nh};
    shape.startLayer = line == -1 ? kNetworkUnassignedStartLayer : kNetworkNodeLayer;
    // The bar runs exactly from date to date while the nodes are centred on its ends, so each node
    // sticks out by half its width.
    shape.bar = {xs, c - bh / 2.0, xf - xs, bh};
    shape.barLayer = bh == 8.0 ? kNetworkSelectedBarLayer : kNetworkBarLayer;
    shape.finishNode = {xf - w / 2.0, top, w, nh};
    shape.finishLayer = kNetworkFinishNodeLayer;
  }
  shape.startRadius = r;
  shape.finishRadius = r;
  // A finished activity fills the whole bar whatever its progress says; otherwise the progress
  // span is converted from the start date.
  shape.completedWidth = finished ? xf - xs : visualizer.getDevUnitsForSpan(start, progress);
  return true;
}

bool renderNetworkActivityShape(ScheduleVisualizer& visualizer, const RenderContext& context,
                                const schedule::Layout& layout, bool highlight, MouseRegionList* regions,
                                const NetworkActivityShape& shape) {
  const double h = networkLineHeight(layout, visualizer);
  const bool nodesVisible = layout.getNetworkNodesVisible();
  const NetworkShapeBox& s = shape.startNode;
  const NetworkShapeBox& f = shape.finishNode;
  const NetworkShapeBox& b = shape.bar;
  // A milestone is drawn on one side only. A start milestone gets the triangle, node and date at
  // its start and nothing at the finish; a finish milestone is the reverse.
  const bool startMilestone = shape.milestone && shape.startType;
  const bool finishMilestone = shape.milestone && !shape.startType;

  if (startMilestone)
    queueMilestoneTriangle(visualizer, context, nodesVisible, s, shape.startLayer + 1, shape.startOutline,
                           shape.barFill);
  if (!finishMilestone) {
    if (nodesVisible) {
      visualizer.queue<RO_RoundedRectangle>(context.cairo, s.x, s.y, s.width, s.height, shape.startRadius,
                                            shape.startLayer, shape.startOutline, shape.startFill);
      queueNodeId(visualizer, context, layout, shape, s, shape.startLayer);
    }
    // The node dates belong to an activity, so the preview has none.
    if (shape.activity)
      queueNodeDate(visualizer, context, layout.getStartNodeDate(shape.activity->getId()), layout,
                    shape.activity->getCurrentStart(), s, shape.startLayer - 1);
  }

  const double lw = std::trunc(shape.barOutline.width + 1.0);
  if (shape.hammock) {
    // A hammock's bar is nearly as tall as its nodes, less the rounded corners. With nodes 18 wide
    // and 30 high the radius is 6, leaving 30 - 12 = 18.
    visualizer.queue<RO_Rectangle>(context.cairo, b.x, s.y + shape.startRadius, b.width,
                                   s.height - 2.0 * shape.startRadius, shape.barLayer, shape.barOutline, shape.barFill);
    // The progress strip is set in from the bar's edge: an outline of 1 gives lw 2, so a height of
    // 6 becomes 5, starting one unit down.
    visualizer.queue<RO_Rectangle>(context.cairo, b.x, b.y + 1.0, shape.completedWidth, b.height - lw + 1.0,
                                   shape.barLayer - 1, shape.completedOutline, shape.completedFill);
  } else if (!shape.milestone) {
    visualizer.queue<RO_Rectangle>(context.cairo, b.x, b.y, b.width, b.height, shape.barLayer, shape.barOutline,
                                   shape.barFill);
    // Without progress the rectangle is left out, since its outline would have no width to
    // enclose.
    if (shape.completedWidth > 0.0)
      visualizer.queue<RO_Rectangle>(context.cairo, b.x, b.y, shape.completedWidth, b.height, shape.barLayer - 1,
                                     shape.completedOutline, shape.completedFill);
  }

  // Lines of 15 or lower have no room for text, so description and duration are dropped while the
  // nodes keep their IDs.
  if (h > 15.0) queueTexts(visualizer, context, layout, highlight, shape);

  if (!startMilestone) {
    if (finishMilestone)
      queueMilestoneTriangle(visualizer, context, nodesVisible, f, shape.finishLayer + 1, shape.finishOutline,
                             shape.barFill);
    if (nodesVisible) {
      visualizer.queue<RO_RoundedRectangle>(context.cairo, f.x, f.y, f.width, f.height, shape.finishRadius,
                                            shape.finishLayer, shape.finishOutline, shape.finishFill);
      queueNodeId(visualizer, context, layout, shape, f, shape.finishLayer);
    }
    // The date printed is getCurrentLast, whereas drawNetworkActivity ends the bar at
    // getCurrentFinish. The two are separate values and not interchangeable here.
    if (shape.activity)
      queueNodeDate(visualizer, context, layout.getFinishNodeDate(shape.activity->getId()), layout,
                    shape.activity->getCurrentLast(), f, shape.finishLayer - 1);
  }

  // Passing no list draws the shape without making it pickable, as the preview does.
  if (regions) registerRegion(visualizer, *regions, h, shape);
  return true;
}

bool drawNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList* regions,
                         const OrganizedItem& row, const schedule::Layout& layout, bool highlight,
                         const std::optional<RubberBand>& band) {
  return drawNetworkActivity(visualizer, context, regions, row, layout, highlight, band, NetworkRowVisit{});
}

bool drawNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList* regions,
                         const OrganizedItem& row, const schedule::Layout& layout, bool highlight,
                         const std::optional<RubberBand>& band, const NetworkRowVisit& visit) {
  const bool isBox = row.kind() == OrganizedItem::NetworkActivity;
  if (!isBox && row.kind() != OrganizedItem::LooseNetworkActivity) return false;
  const auto* box = isBox ? static_cast<const OrganizedNetworkActivity*>(&row) : nullptr;
  // A hidden box leaves here, as do the filtered ones below, before the link walk, so its outgoing
  // relationships vanish with it.
  if (box && !box->shown) return false;
  const Activity* activity = static_cast<const schedule::OrganizedActivity&>(row).getActivity();
  if (activity == nullptr) {
    LOG(ERROR) << "Attempting to draw non-existent network activity";
    return false;
  }
  if (layout.getWorkRemaining() && activity->isComplete()) return false;
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* manager = project ? project->getActiveActivityManager() : nullptr;
  // An evaluator handed in with the visit takes the place of the layout's own filters. Without a
  // schedule no filter is applied at all.
  if (manager && !(visit.filters ? visit.filters->shows(*activity)
                                 : layout.getAppliedFilters().applyToManager(*manager, activity)))
    return false;

  const double h = networkLineHeight(layout, visualizer);
  const double highestLine = highestNetworkLine(visualizer, layout);
  const double d = networkRowCentre(row, h, highestLine);
  const double paintedTop = context.paintedY;
  const double paintedBottom = context.paintedY + context.paintedHeight;
  // A band without height is treated as no band, so it cannot keep rows outside the painted area
  // alive.
  const bool hasBand = band && band->height != 0.0;
  const double bandTop = hasBand ? std::min(band->y, band->y + band->height) : 0.0;
  const double bandBottom = hasBand ? std::max(band->y, band->y + band->height) : 0.0;
  // A cheap vertical test before any layout work, on the safe side by a full line height. With h
  // 40 and a centre at 80 the row is above once the painted top passes 120, and below once the
  // painted bottom is less than 60.
  const bool above = d + h < paintedTop && (!hasBand || d + h < bandTop);
  const bool below = d - h / 2.0 > paintedBottom && (!hasBand || d - h / 2.0 > bandBottom);

  bool drawn = false;
  if (!above && !below) {
    NetworkActivityShape shape;
    getNetworkActivityStyles(visualizer, layout, &row, highlight, shape);
    // A loose box has neither line nor index; the zeros are not read, because its layout uses the
    // anchor date and y.
    const std::int32_t line = box ? box->line : 0;
    const std::int32_t index = box ? box->unassignedIndex : 0;
    // isOutside needs the finished boxes, so it follows the layout and relies on the order of this
    // condition. It adds the sideways test that the vertical one above left out.
    if (layoutNetworkActivity(visualizer, context, &row, layout, activity->getCurrentStart(),
                              activity->getCurrentFinish(), activity->isFinished(), progressOf(visualizer, *activity),
                              line, index, shape) &&
        !isOutside(context, band, shape)) {
      shape.activity = activity;
      shape.description = activity->getDescription();
      shape.duration = activity->getDurationAtCompletion();
      const std::int32_t type = activity->getType();
      // The flags must be set before rendering, which picks triangles, bar form and texts by them.
      shape.milestone = type == Activity::StartMilestone || type == Activity::FinishMilestone;
      shape.hammock = type == Activity::Hammock;
      // Start flags count as a start type as well. They are no milestones, so this changes only
      // which tie is picked first.
      shape.startType = type == Activity::StartMilestone || type == Activity::StartFlag;
      renderNetworkActivityShape(visualizer, context, layout, highlight, regions, shape);
      drawn = true;
    }
  }

  if (box) {
    // The arrowheads take the node's size whether or not this box is on screen.
    const double startNodeWidth = nodeWidth(context, layout);
    const double startNodeHeight = nodeHeight(h);
    // Everything is captured by reference, so the visitor must not be kept beyond this call.
    const NetworkLinkVisitor draw = [&](const schedule::NetworkOrganization& network,
                                        const schedule::NetworkLink& link) {
      drawNetworkRelationship(visualizer, context, network, *box, layout, regions, link, startNodeWidth,
                              startNodeHeight, visit.merger);
    };
    if (visit.allLinks)
      forEachShownNetworkLink(visualizer, context, *box, layout, draw);
    else
      forEachShownNetworkLink(visualizer, context, *box, layout, visit.links, draw);
  }
  // Tells whether the box itself was drawn; links queued for a box off screen do not count.
  return drawn;
}

bool drawNetworkActivityPreview(ScheduleVisualizer& visualizer, const RenderContext& context) {
  VisualizerView* view = visualizer.getView();
  if (view == nullptr) return false;
  const GestureRecord gesture = view->getGesture();
  // Only a stroke in progress has a preview; the same gesture type without a stroke draws nothing.
  if (gesture.type != GestureRecord::DrawNetworkActivity || !gesture.drawingStroke) return false;
  schedule::ProjectManager* project = view->getVisualizedProject();
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  schedule::ActivityManager* manager = project ? project->getActiveActivityManager() : nullptr;
  if (layout == nullptr || manager == nullptr) return false;
  const schedule::BaseUnit unit = project->getBaseUnit();

  NetworkActivityShape shape;
  // The null row selects the floating look, so the preview is told apart from real boxes.
  getNetworkActivityStyles(visualizer, *layout, nullptr, false, shape);
  if (!layoutNetworkActivity(visualizer, context, nullptr, *layout, gesture.strokeStart, gesture.strokeFinish, false,
                             schedule::BaseSpan(0, unit), gesture.strokeLine, 0, shape))
    return false;
  const std::int32_t n = schedule::unitsBetween(gesture.strokeStart, gesture.strokeFinish, unit);
  const std::shared_ptr<schedule::Calendar>& calendar = manager->getDefaultCalendar();
  // The stroke's length is turned into working time, so 7 days across a weekend show as "(5)" with
  // a five-day calendar. Without a default calendar the plain count of units is shown.
  shape.duration = calendar ? calendar->getWorkingSpan(schedule::RealBasePeriod(
                                  gesture.strokeStart, schedule::addUnits(gesture.strokeStart, n, unit), unit))
                            : schedule::BaseSpan(n, unit);
  // No region list is passed, so the preview cannot catch the mouse while the stroke goes on.
  renderNetworkActivityShape(visualizer, context, *layout, false, nullptr, shape);
  return true;
}

}  // namespace visualization
