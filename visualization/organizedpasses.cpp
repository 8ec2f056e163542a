/*
 * Runs the passes that draw a chart's organized items and the relationship lines between bars. The
 * item pass picks the walk by view type: bar chart rows go through a row index and are drawn one
 * at a time, while a network gets its band of unassigned lines, an indexed walk and a preview. The
 * relationship pass serves the bar chart alone and skips lines that lie beside the window. Both
 * passes take indexes and the line merger from the visualizer's pass caches, and merged lines must
 * be queued once their walk is done.
 */
#include "organizedpasses.h"

#include "barchartactivityrow.h"
#include "barrelationship.h"
#include "chartpasscaches.h"
#include "layout/layout.h"
#include "networkactivity.h"
#include "networklineheight.h"
#include "networkrowindex.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"
#include "projectmanager.h"
#include "rolledupheading.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <algorithm>
#include <cmath>

namespace visualization {

namespace {

using schedule::OrganizedItem;

constexpr int unassignedLineLayer = 509;
constexpr int unassignedBackgroundLayer = 652;
constexpr const char* unassignedLabel = "Line numbers unassigned";

// The rows to draw reach from `top` down to `bottom`: the painted area's, or,
// during a box selection, from the higher to the lower of its and the band's.
struct RowWindow {
  double paintedTop;
  double paintedBottom;
  std::optional<double> bandTop;
  std::optional<double> bandBottom;

  // Rows are in top order: after one that starts below both, every later row
  // does too.
  bool endsWalk(const RowExtent& row) const {
    const double top = static_cast<double>(row.top);
    return top > paintedBottom && (!bandBottom || top > *bandBottom);
  }
  // Tests only the lower edge, so it relies on endsWalk having been asked first. With a painted
  // area of 100 to 300 and a band of 500 to 600, a row from 350 to 380 passes, since the window
  // includes the gap between the two.
  bool reaches(const RowExtent& row) const {
    const double bottom = static_cast<double>(row.bottom);
    return bottom >= paintedTop || (bandTop && bottom >= *bandTop);
  }
  // Where the search for the first row starts; a band above the painted area moves it up.
  double highest() const { return bandTop ? std::min(paintedTop, *bandTop) : paintedTop; }
};

// The band's height is negative when it was dragged upwards, hence the sorting of its two edges.
RowWindow rowWindowOf(const RenderContext& context, const std::optional<RubberBand>& band) {
  RowWindow window{context.paintedY, context.paintedY + context.paintedHeight, std::nullopt, std::nullopt};
  if (band) {
    window.bandTop = std::min(band->y, band->y + band->height);
    window.bandBottom = std::max(band->y, band->y + band->height);
  }
  return window;
}

// Jumps to the first row that can reach the window and stops at the first that starts below it, so
// the cost follows the rows shown and not the length of the chart.
void drawBarChartRows(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      const schedule::ActivityCodeBarOrganization& organization, bool interactive,
                      const std::optional<RubberBand>& band) {
  const RowWindow window = rowWindowOf(context, band);
  const BarRowIndex& rows = visualizer.getPassCaches().rowsOf(organization);
  for (std::size_t i = rows.firstReaching(window.highest()); i < rows.size(); ++i) {
    const OrganizedItem& item = rows.row(i);
    RowExtent extent;
    // An item without an extent cannot be placed against the window, so it is passed over without
    // ending the walk.
    if (!rowExtentOf(item, extent)) continue;
    if (window.endsWalk(extent)) break;
    if (window.reaches(extent)) drawOrganizedItem(visualizer, context, regions, item, organization, interactive, band);
  }
}

// True only while a drag of either end of an activity is still going on; a finished gesture no
// longer counts.
bool endDragRuns(const GestureRecord& gesture) {
  return !gesture.finished &&
         (gesture.type == GestureRecord::ActivityDragRight || gesture.type == GestureRecord::ActivityDragLeft);
}

}  // namespace

bool drawUnassignedBand(ScheduleVisualizer& visualizer, const RenderContext& context, double highestLine,
                        double unassignedLines, double lineHeight) {
  // The negated test refuses a NaN count as well as zero and negative ones.
  if (!(unassignedLines > 0)) return false;
  const double b = std::trunc((highestLine + 1.0) * lineHeight + 5.0);
  const double x = context.visibleX;
  const double width = context.visibleWidth;
  visualizer.queue<RO_Line>(
      context.cairo, x, b, x + width, b, unassignedLineLayer,
      schedule::LineStyle(schedule::rgb_t(0.549, 0.627, 0.784, 1.0), 1.0, schedule::LineStyle::Solid));
  schedule::font_t font;
  font.points = 12;
  font.family = schedule::font_t::Swiss;
  font.style = schedule::font_t::Italic;
  font.weight = schedule::font_t::NormalWeight;
  const TextSize size = measureTextSize(context.cairo, font, unassignedLabel);
  // Half the measured width is taken off the middle of the visible area, so the label stays
  // centred however far the chart is scrolled.
  visualizer.queue<RO_Text>(context.cairo, unassignedLabel, unassignedLineLayer,
                            schedule::rgb_t(0.392, 0.471, 0.627, 1.0), font, x + width / 2.0 - size.width / 2.0, b);
  // Fills from the line down to the bottom of the visible area, on a layer of its own apart from
  // the line and the label.
  visualizer.queue<RO_Rectangle>(
      context.cairo, x, b, width, context.visibleY + context.visibleHeight - b, unassignedBackgroundLayer,
      schedule::LineStyle(), schedule::FillStyle(schedule::rgb_t(0.961, 0.98, 1.0, 1.0), schedule::FillStyle::Solid));
  return true;
}

// Dispatches on the organization first and the item's kind second, because the static casts below
// are valid only for the kind just tested. False also covers an item that does not belong to the
// organization, and a network without an active layout.
bool drawOrganizedItem(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       const OrganizedItem& item, const schedule::Organization& organization, bool interactive,
                       const std::optional<RubberBand>& band) {
  if (dynamic_cast<const schedule::NetworkOrganization*>(&organization) != nullptr) {
    if (item.kind() != OrganizedItem::NetworkActivity && item.kind() != OrganizedItem::LooseNetworkActivity)
      return false;
    VisualizerView* view = visualizer.getView();
    schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
    const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
    return layout && drawNetworkActivity(visualizer, context, &regions, item, *layout, interactive, band);
  }
  if (dynamic_cast<const schedule::ActivityCodeBarOrganization*>(&organization) == nullptr) return false;
  switch (item.kind()) {
    case OrganizedItem::BarActivity:
      return drawBarActivity(visualizer, context, regions, static_cast<const schedule::OrganizedBarActivity&>(item),
                             interactive);
    case OrganizedItem::ActivityCodeValue:
      return drawRolledUpHeading(visualizer, context, static_cast<const schedule::OrganizedActivityCodeValue&>(item));
    default:
      return false;
  }
}

// The answer is true on every path, including those where there is nothing to draw or the
// organization does not fit the view type.
bool drawOrganizedItems(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                        std::int32_t viewType, bool interactive, const std::optional<RubberBand>& band) {
  VisualizerView* view = visualizer.getView();
  const schedule::Organization* organization = view ? view->getActiveOrganization() : nullptr;
  // A missing view ends here too, which is why the network branch below can use `view` without a
  // check.
  if (organization == nullptr) return true;
  if (viewType == 0) {
    if (const auto* bars = dynamic_cast<const schedule::ActivityCodeBarOrganization*>(organization))
      drawBarChartRows(visualizer, context, regions, *bars, interactive, band);
  } else if (viewType == 1) {
    schedule::ProjectManager* project = view->getVisualizedProject();
    const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
    const auto* network = dynamic_cast<const schedule::NetworkOrganization*>(organization);
    if (network && layout) {
      drawUnassignedBand(visualizer, context, network->getMaxLine(), network->getUnassignedLineCount(),
                         networkLineHeight(*layout, visualizer));
      // The counts of this walk replace those kept from the one before.
      visualizer.getPassCaches().lastNetworkWalk() =
          drawIndexedNetworkRows(visualizer, context, regions, *network, *layout, interactive, band);
      drawNetworkActivityPreview(visualizer, context);
    }
  }
  return true;
}

// Gathers what each line's drawing needs once for the whole pass, then lets the cached
// relationships call back for those meeting the painted height. True is returned even when nothing
// is to be shown.
bool drawRelationships(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       std::int32_t viewType) {
  if (viewType != 0) return true;
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? project->getActiveLayout() : nullptr;
  const auto* organization =
      view ? dynamic_cast<const schedule::ActivityCodeBarOrganization*>(view->getActiveOrganization()) : nullptr;
  // An organization can only have come from a view, so passing this test also makes the later use
  // of `view` valid.
  if (!layout || !organization || !layout->getShowRelationships()) return true;
  const int key = layout->getKeyComparisonNumber();
  // The number is cast to an unsigned size below, where a negative one would turn into a huge
  // index.
  if (key <= 0) return true;
  const schedule::StorepointComparison keyComparison = layout->getKeyComparison();
  const std::size_t bands = layout->getComparisonCount();
  RelationshipLineMerger& merger = visualizer.getPassCaches().lineMerger();
  // An end drag moves its activity's dates on every mouse move without
  // organizing again: the ends and criticality kept since the organize may be
  // stale then.
  const bool endsKept = !endDragRuns(view->getGesture());
  const EndPositions positions(visualizer);
  // Skips a line only on ends that are known and current; otherwise it answers false and the line
  // stays in.
  const auto beside = [&](const RelationshipEnds& ends) {
    return endsKept && ends.known && liesBeside(positions, context, ends);
  };
  // The same test on day numbers, usable only when positions are daily. It answers with no value,
  // which differs from false, when days cannot decide the matter.
  const auto besideByDays = [&](std::int64_t fromDay, std::int64_t toDay) -> std::optional<bool> {
    if (!endsKept || !positions.isDaily()) return std::nullopt;
    return liesBesideDays(positions, context, fromDay, toDay);
  };
  // Visibility depends on layout settings and is tested per line here. During an end drag the kept
  // inputs are withheld by passing null, so stale dates do not reach the drawing.
  const auto draw = [&](const PlacedRelationship& line, const RelationshipInputs& inputs) {
    if (isRelationshipShown(*layout, line.driving, line.retainedLogic))
      drawBarRelationship(visualizer, context, line, keyComparison, static_cast<std::size_t>(key), bands, regions,
                          &merger, endsKept ? &inputs : nullptr, &positions);
  };
  visualizer.getPassCaches()
      .relationshipsOf(*organization, *layout, project, &keyComparison)
      .forEachMeetingExcept(context.paintedY, context.paintedY + context.paintedHeight, besideByDays, beside, draw);
  // Ordering matters: the lines drawn above may have left segments in the merger, and they are
  // queued only now.
  merger.queueAll(visualizer, context.cairo);
  return true;
}

bool isRelationshipShown(const schedule::Layout& layout, const schedule::OrganizedBarRelationship& line) {
  return isRelationshipShown(layout, line.driving, line.retainedLogic);
}

// A line that is not driving needs the non-driving setting. Retained logic is stricter: it shows
// only when the line is driving and its own setting is on, so a non-driving retained-logic line is
// hidden under every setting.
bool isRelationshipShown(const schedule::Layout& layout, bool driving, bool retainedLogic) {
  if (!driving && !layout.getShowNonDrivingRelationships()) return false;
  return !retainedLogic || (driving && layout.getShowRetainedLogicRelationships());
}

}  // namespace visualization
