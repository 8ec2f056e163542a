#pragma once
// One relationship line of the bar chart: an orthogonal line from the
// predecessor's end to the successor's, in the key storepoint's band of both
// rows, with an arrowhead on the successor bar's edge and a clickable region
// along its segments.
//
//   drawBarRelationship(visualizer, context, line, layout.getKeyComparison(), k, n, regions);
//
// The line runs two segments (across, then down or up into the successor) when
// the successor's end lies on the far side of the predecessor's end, else three
// around the predecessor row's top or bottom edge. Driving lines are solid at
// layer 341; the others dotted, at 340 (retained logic, violet), 343 (ignored
// by retained logic, pale) or 342 (grey). A segment is queued only as far as
// it can show in the painted area, and the arrowhead only when it can show;
// the region keeps the whole segments.

#include "layout/linestyle.h"
#include "layout/storepointcomparison.h"
#include "rendercontext.h"
#include "timebase.h"
#include "verticalintervals.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schedule {
class Activity;
class Layout;
class OrganizedBarRelationship;
class ProjectManager;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// Rows grouped by codes put many lines through the same column of the window,
// one over the other. The merger gathers the relationship segments of a paint
// and queues the vertical ones of a column as few lines, wherever that gives
// the same pixels on a whole-unit device grid:
//
// - dotted, non-driving segments (one colour per layer) merge per column,
//   layer and dash phase wherever they overlap;
// - solid driving segments (layer 341) keep their queue order, since their
//   colours vary: an opaque segment joins the earlier ones of its column and
//   colour unless a segment of another colour was queued over that column in
//   between; every other driving segment is queued as it comes. A merged
//   line that later lines of its column and width paint over in every pixel
//   it touches is left out: grouping puts lines of alternating colours
//   through the window's whole height of one column.
//
//   RelationshipLineMerger merger;
//   for (...) drawBarRelationship(visualizer, context, line, key, k, n, regions, &merger);
//   merger.queueAll(visualizer, context.cairo);
class RelationshipLineMerger {
 public:
  // Keeps a segment (x1, y1) to (x2, y2) for queueAll; false, keeping
  // nothing, for one it does not take: a non-driving segment that is not
  // vertical, dotted and 2 wide, has no length, or runs upward to an end
  // inside a dash. Every driving segment is taken.
  bool take(double x1, double y1, double x2, double y2, int layer, const schedule::LineStyle& style);
  // Queues what was taken, and forgets it: the driving lines in their order,
  // then the dotted runs ordered by layer, column, phase and top, as
  // RO_ColumnLines of neighbouring columns.
  void queueAll(ScheduleVisualizer& visualizer, cairo_t* cairo);

 private:
  // A stretch of a column, in pixel edges.
  struct Cover {
    double from;
    double to;
  };

  bool takeDotted(double x, double y1, double y2, int layer, const schedule::LineStyle& style);
  void takeDriving(double x1, double y1, double x2, double y2, const schedule::LineStyle& style);
  // Ends the solid column groups of other colours than `style`'s that a
  // segment over columns [left, right] would draw over.
  void closeGroupsUnder(double left, double right, const schedule::LineStyle& style);
  // Joins each group's members into its lines, in place, and marks the lines
  // that later groups hide.
  void joinAndHideCovered();
  // Whether the spans, sorted and apart, hold the whole stretch [from, to].
  static bool isCovered(const std::vector<Cover>& covered, double from, double to);
  static void addCover(std::vector<Cover>& covered, double from, double to);
  void queueDriving(ScheduleVisualizer& visualizer, cairo_t* cairo);
  void queueDotted(ScheduleVisualizer& visualizer, cairo_t* cairo);

  struct Run {
    int layer;
    double x;
    double phase;
    double from;
    double to;
    schedule::LineStyle style;
  };
  std::vector<Run> runs_;

  // A driving segment queued as it is, or a column group, in queue order.
  struct DrivingEntry {
    double x1;
    double y1;
    double x2;
    double y2;
    schedule::LineStyle style;
    // The group's index, or none for a plain segment.
    std::uint32_t group;
  };
  // The vertical extent of one segment of a group, in drawn units.
  struct Member {
    std::uint32_t group;
    double from;
    double to;
    bool hidden = false;
  };
  // Where a group's lines stand across; groups are opaque and solid.
  struct GroupColumn {
    double x;
    double width;
  };

  struct OpenGroup {
    double x;
    std::uint32_t group;
    schedule::LineStyle style;
  };
  std::vector<DrivingEntry> driving_;
  std::vector<Member> members_;
  std::vector<GroupColumn> columns_;
  // Scratch of joinAndHideCovered, kept for its capacity.
  std::vector<std::uint32_t> firstMember_;
  std::vector<std::uint32_t> byColumn_;
  std::vector<Cover> covered_;
  std::uint32_t groups_ = 0;
  double widestGroup_ = 0.0;
  // The groups still open for more segments, by drawn column; those of one
  // column in the order they were opened.
  std::vector<OpenGroup> open_;
};

// A line as the organize placed it: all drawBarRelationship reads of the
// organized line. The chart passes keep one per line beside their index, so
// that a paint reads a small record in the index's order for each line it
// draws instead of the organized line, which lies anywhere on the heap.
struct PlacedRelationship {
  const schedule::Activity* predecessor = nullptr;
  const schedule::Activity* successor = nullptr;
  double predecessorTop = 0.0;
  double successorTop = 0.0;
  double predecessorHeight = 0.0;
  std::int32_t type = 0;
  // Half the height of the successor's marker on the line's side, truncated.
  std::int32_t arrowHalf = 0;
  bool fromStart = false;
  bool toStart = false;
  bool driving = false;
  bool retainedLogic = false;
  bool ignoredByRetainedLogic = false;
};
PlacedRelationship placedRelationship(const schedule::OrganizedBarRelationship& line);

// The heights a line can reach, whatever comparison band it is drawn in: its
// segments lie between the rows' tops and one predecessor row height below the
// lower top, and its arrowhead reaches half the successor marker's height and
// 5 more beyond the successor's band.
VerticalReach relationshipReach(const schedule::OrganizedBarRelationship& line);

// Where a line's ends stand in time, as drawBarRelationship reads them from
// the two activities. The chart passes keep them with their line index until
// the next organize or clearCaches, so that a paint skips the lines beside the
// window without reading their activities.
struct RelationshipEnds {
  schedule::Instant from;
  schedule::Instant to;
  // Their day numbers, which place them on a daily axis (EndPositions).
  std::int64_t fromDay = 0;
  std::int64_t toDay = 0;
  // False without both activities, and, unless the calendars of the key
  // comparison were given, for a driving line into work in progress, whose
  // end they place.
  bool known = false;
};
RelationshipEnds relationshipEnds(const schedule::OrganizedBarRelationship& line);
RelationshipEnds relationshipEnds(const PlacedRelationship& line);
// The same, with the end of a driving line into work in progress placed by
// the calendars of the storepoint `key` names in `project`, as a paint with
// that key comparison places it.
RelationshipEnds relationshipEnds(const PlacedRelationship& line, schedule::ProjectManager& project,
                                  const schedule::StorepointComparison& key);
// What drawBarRelationship reads from a line's two activities, kept with the
// line index: its ends, and whether both activities were critical by the
// layout's criticality method and threshold of `criticalityOf` (which picks
// the critical colour of a driving line).
struct RelationshipInputs {
  RelationshipEnds ends;
  bool bothCritical = false;
};
RelationshipInputs relationshipInputs(const schedule::OrganizedBarRelationship& line,
                                      const schedule::Layout& criticalityOf);
RelationshipInputs relationshipInputs(const PlacedRelationship& line, const schedule::Layout& criticalityOf);
// With the ends placed under the key comparison `key` of `project`.
RelationshipInputs relationshipInputs(const PlacedRelationship& line, const schedule::Layout& criticalityOf,
                                      schedule::ProjectManager& project, const schedule::StorepointComparison& key);
// Where known ends stand across the chart at the visualizer's scale and
// anchor as they are when it is made (one paint): where the base unit is the
// day, a date's position follows from its day number alone, as
// getDevUnitsForDate places it, without reading the date again; on any other
// axis each date is converted.
class EndPositions {
 public:
  explicit EndPositions(const ScheduleVisualizer& visualizer);
  double from(const RelationshipEnds& ends) const { return at(ends.from, ends.fromDay); }
  double to(const RelationshipEnds& ends) const { return at(ends.to, ends.toDay); }
  // Whether the axis counts days, so that a date's day number alone places it.
  bool isDaily() const { return daily_; }
  // Where the date of day number `day` stands, on a daily axis.
  double atDay(std::int64_t day) const;

 private:
  double at(const schedule::Instant& date, std::int64_t day) const;

  const ScheduleVisualizer& visualizer_;
  bool daily_ = false;
  std::int64_t anchorDay_ = 0;
  double perUnit_ = 0.0;
  double buffer_ = 0.0;
};

// Whether drawBarRelationship leaves a line with these known ends out, for an
// unset end date or for lying wholly left or right of the painted area.
bool liesBeside(const EndPositions& positions, const RenderContext& context, const RelationshipEnds& ends);
// The same for ends that are known dates with these day numbers, on a daily
// axis.
bool liesBesideDays(const EndPositions& positions, const RenderContext& context, std::int64_t fromDay,
                    std::int64_t toDay);

// False, queuing nothing, when either end date is unset or the line lies
// wholly left or right of the painted area; true otherwise. `band` is the key
// comparison's place (from 1) among the `bands` comparisons. With a merger,
// the segments it takes are queued by it instead. With `kept` inputs whose
// ends are known, the activities are not read: the caller vouches that their
// dates and criticality are still those the inputs were taken from, and
// `positions`, when given, places their ends.
bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const schedule::OrganizedBarRelationship& line,
                         const schedule::StorepointComparison& keyComparison, std::size_t band, std::size_t bands,
                         MouseRegionList& regions, RelationshipLineMerger* merger = nullptr,
                         const RelationshipInputs* kept = nullptr, const EndPositions* positions = nullptr);
// The same for the line as placed (placedRelationship).
bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context, const PlacedRelationship& line,
                         const schedule::StorepointComparison& keyComparison, std::size_t band, std::size_t bands,
                         MouseRegionList& regions, RelationshipLineMerger* merger = nullptr,
                         const RelationshipInputs* kept = nullptr, const EndPositions* positions = nullptr);

}  // namespace visualization
