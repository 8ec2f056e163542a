#pragma once
// The renderer of one project view. It has two jobs that every drawing pass
// relies on:
//
// 1. Mapping instants to horizontal chart positions (device units) and back.
//    Position 0 is the chart start: the origin (the project start) minus a
//    buffer of base units. One base unit is exactly "device units per base
//    unit" wide (6.0 by default, one value per view type).
//
//      visualizer.attachView(&view);                        // origin := project start
//      double x = visualizer.getDevUnitsForDate(start);     // 42 for the origin's day
//      Instant t = visualizer.getDateForDevUnits(pointerX); // start of the unit under x
//
// 2. Owning the render queue. Passes never draw: they queue operations, and one
//    flush per paint sorts them by layer (greater first; equal layers in pool
//    order, then queue order) and draws them.
//
//      visualizer.queue<RO_Line>(context.cairo, x, top, x, bottom, 460, style);
//      visualizer.addActivityBar(context, x, y, bar, length);
//      int drawn = visualizer.renderOperations(cr);
//
// The project's base unit and the active layout's view type are read from the
// view on every call, never cached. Refusals are logged at ERROR; nothing here
// throws. GUI thread only.

#include "activitybaroperations.h"
#include "balloonnoteoperation.h"
#include "chartpasscaches.h"
#include "imageoperation.h"
#include "rendercontext.h"
#include "renderpools.h"
#include "shapeoperations.h"
#include "textoperations.h"
#include "timebase.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace schedule {
class Activity;
class OrganizedActivityCodeValue;
class OrganizedBarActivity;
struct CodeOption;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class VisualizerView;

// The pools in their drawing order for equal layers. A pool exists together
// with its class: to add one, include the class's header above and put the
// class at its place in this list; queue<Op>, the flush and the capacity
// follow by themselves.
using VisualizerRenderPools =
    RenderPools<RO_Line, RO_ColumnLines, RO_Rectangle, RO_RoundedRectangle, RO_BalloonNote, RO_Text, RO_RotatedText,
                RO_ClippedText, RO_RegionsText, RO_Circle, RO_Triangle, RO_Image, RO_ActivityBar, RO_ActivityEndpoint>;

struct ScrollPosition {
  std::int32_t line = 0;
  std::int32_t column = 0;
  friend bool operator==(const ScrollPosition&, const ScrollPosition&) = default;
};

class ScheduleVisualizer {
 public:
  static constexpr double defaultDevUnitsPerBaseUnit = 6.0;
  static constexpr std::int32_t defaultBuffer = 7;
  // Layers of the bars and endpoints the queuing calls give.
  static constexpr int barLayer = 150;
  static constexpr int segmentedBarLayer = 151;
  static constexpr int endpointLayer = 120;
  static constexpr int raisedEndpointLayer = 118;

  // Not anchored until attached: the origin is not-a-date-time. The view is
  // not owned; null is allowed until attachView.
  explicit ScheduleVisualizer(VisualizerView* view);
  ScheduleVisualizer(const ScheduleVisualizer&) = delete;
  ScheduleVisualizer& operator=(const ScheduleVisualizer&) = delete;

  // Stores the view and re-anchors as updateCaches does. Always true.
  bool attachView(VisualizerView* view);
  // The view drawn for; null until attached.
  VisualizerView* getView() const { return view_; }
  // Re-anchors: origin := the active schedule's project start (not-a-date-time
  // when there is none), buffer := the default buffer. After switches of
  // layout or storepoint and changes of the project start, calendars or
  // sightlines; clearCaches and refreshCaches are the same under the names
  // their callers use. Also forgets what the chart passes derived from the
  // schedule (rolled-up summaries and row and line indexes).
  void updateCaches();
  void clearCaches() { updateCaches(); }
  void refreshCaches() { updateCaches(); }
  // Anchors the axis at `origin` with `buffer` units before it, until the next
  // re-anchoring (the printout, for the printed range).
  void setOrigin(const schedule::Instant& origin, std::int32_t buffer);
  void setOriginForPrint(const schedule::Instant& origin, std::int32_t buffer) { setOrigin(origin, buffer); }

  // ---- Scale ----

  // The value of the active layout's view type (0 bar chart, 1 network, any
  // other type a third value that nothing changes).
  double getDevUnitsPerBaseUnit() const;
  // Sets the current view type's value and marks the active layout modified.
  bool setDevUnitsPerBaseUnit(double value);
  // Refuses values not above 0.025, and values that are not finite, with
  // "Attempt to set the device units per base unit to <= 0.025 (<value>)";
  // refuses 1000 and above silently. View types other than 0 and 1 store
  // nothing but still answer true. Unless quiet, marks the active layout
  // modified.
  bool setDevUnitsPerBaseUnit(std::int32_t viewType, double value, bool quiet);
  // The value that makes `width` device units span the chart start to `date`:
  // width divided by the whole base units between them. With no whole unit
  // between them (the date at or before the chart start) the current value.
  double getDevUnitsPerBaseUnitToFit(int width, const schedule::Instant& date) const;

  // ---- Mapping ----

  // The position of `date`: the value × (units from the origin to the date +
  // buffer). With an explicit origin the buffer is -1. Every time of a unit
  // maps to the unit's start.
  double getDevUnitsForDate(const schedule::Instant& date, const schedule::Instant& origin = schedule::Instant(
                                                               boost::date_time::not_a_date_time)) const;
  // The width of `span` starting at `date` (calendar time).
  double getDevUnitsForSpan(const schedule::Instant& date, const schedule::BaseSpan& span) const;
  // The start of the base unit under x; not-a-date-time left of the chart.
  // Positions are truncated toward zero, so the unit just before the origin
  // (36 < x < 48 with the defaults) folds onto the origin.
  schedule::Instant getDateForDevUnits(double x) const;
  // Signed whole base units from the origin to x, truncated toward zero. A
  // negative x logs "Negative device units passed into dev to base unit
  // conversion function." and gives -buffer - 1.
  std::int32_t getBaseUnitsForDevUnits(
      double x, const schedule::Instant& origin = schedule::Instant(boost::date_time::not_a_date_time)) const;
  // The chart start: the origin minus the buffer (calendar time). The
  // timescale and the graphs start their axes here.
  schedule::Instant getOrigin() const;
  // The instant position buffer × scale stands for: the project start, or the
  // printed range's start while printing.
  const schedule::Instant& getAnchor() const { return origin_; }
  std::int32_t getBuffer() const { return buffer_; }
  // The unit positions are counted in: the visualized project's.
  schedule::BaseUnit getBaseUnit() const { return currentBaseUnit(); }
  // The width of one horizontal scroll step of the chart window.
  static constexpr int getScrollUnitWidth() { return 15; }
  // Where the view scrolls to show the activity: its row in the active
  // organization (0, logged "Couldn't find "<ID>" vertical line number." when
  // it has none) and the scroll column of its finish (Finish Milestone and
  // Finish Flag) or start (every other type).
  ScrollPosition getActivityScrollPosition(const schedule::Activity& activity) const;

  // ---- Activity table ----

  // The table's rows and code headings that meet the painted area, in row
  // order, with a region per cell and per heading. `screen` culls a row by its
  // top (a row partly above the area is drawn); otherwise, for the printout, by
  // its bottom edge (a printed page holds only whole rows). `columnLimit` caps
  // the columns drawn from the left, -1 for all; `interactive` draws the
  // selection's colours and the focus ring. Only queues: the caller flushes.
  // Always true.
  bool drawColumnRows(const RenderContext& context, bool screen, std::int32_t columnLimit, bool interactive,
                      MouseRegionList& regions);
  // One activity row: a band per comparison of the active layout, a cell per
  // table column. False, drawing nothing, for a row rolled up into its heading.
  bool drawColumnRow(const RenderContext& context, const schedule::OrganizedBarActivity& row, std::int32_t columnLimit,
                     bool interactive, MouseRegionList& regions);
  // One code heading: its band over the whole group at `level` (0 for the
  // outermost grouping) with its label, and for a rolled-up group the expander,
  // the count and a line of summary cells per comparison. False, drawing
  // nothing, when the heading's parent is rolled up.
  bool drawColumnCodeHeading(const RenderContext& context, const schedule::OrganizedActivityCodeValue& heading,
                             const schedule::CodeOption& option, std::int32_t level, std::int32_t columnLimit,
                             MouseRegionList& regions);

  // ---- Render queue ----

  // Constructs an operation at the end of its class's pool. The passes give
  // the context's cairo context and the layer first, as each class's
  // constructor takes them.
  template <class Operation, class... Args>
  Operation& queue(Args&&... args) {
    return pools_.emplace<Operation>(std::forward<Args>(args)...);
  }
  // A one-segment bar of `length` from x, only for a bar of type 1. Layer -1
  // means 150, height -1 the bar's own height. Always true.
  bool addActivityBar(const RenderContext& context, double x, double y, const schedule::BarDrawingInfo::BarInfo& bar,
                      double length, int layer = -1, double height = -1.0);
  // A bar of the caller's segments (taken over), only for a bar of type 1, at
  // layer 151; no height means the bar's own height. Always true.
  bool addActivityBarSegments(const RenderContext& context, BarSegments&& segments,
                              const schedule::BarDrawingInfo::BarInfo& bar, double y,
                              std::optional<double> height = std::nullopt);
  // An endpoint centred in the box, at layer 118 when raised, else 120.
  // Always true.
  bool addActivityEndpoint(const RenderContext& context, double x, double y, double width, double height,
                           const schedule::EndpointInfo& endpoint, bool raised);

  // Draws everything queued, greater layers first, equal layers in pool order
  // and then in queue order, each operation in a saved and restored state;
  // empties the queue keeping its capacity and answers the number drawn.
  // Logs one ERROR when the context is in an error state afterwards.
  int renderOperations(cairo_t* cr);
  // A refusal that every row of a paint would repeat is logged once per paint:
  // the first call for a notice answers true, later ones false until the next
  // flush.
  enum class PaintNotice : unsigned { NoComparison = 0, NetworkLineHeight = 1 };
  bool isFirstNoticeOfPaint(PaintNotice notice);
  // The operations the pools hold room for (the statistics overlay).
  std::size_t getRenderCapacity() const { return pools_.capacity(); }
  const VisualizerRenderPools& getPools() const { return pools_; }
  // What the rows and relationships passes keep between paints.
  ChartPassCaches& getPassCaches() { return passCaches_; }

 private:
  struct QueuedOperation {
    int layer;
    std::uint32_t sequence;
    const RenderOperation* operation;
  };

  std::int32_t currentViewType() const;
  schedule::BaseUnit currentBaseUnit() const;
  double scaleOf(std::int32_t viewType) const;

  // The scratch list of the flush; reserved once and emptied after each flush.
  std::vector<QueuedOperation> renderList_;
  VisualizerRenderPools pools_;
  ChartPassCaches passCaches_;
  unsigned paintNotices_ = 0;
  double devUnitsOther_ = defaultDevUnitsPerBaseUnit;
  double devUnitsNetwork_ = defaultDevUnitsPerBaseUnit;
  double devUnitsBarChart_ = defaultDevUnitsPerBaseUnit;
  schedule::Instant origin_{boost::date_time::not_a_date_time};
  std::int32_t buffer_ = defaultBuffer;
  std::int32_t defaultBuffer_ = defaultBuffer;
  VisualizerView* view_;
};

}  // namespace visualization
