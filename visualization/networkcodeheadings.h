#pragma once
// The activity-code headings of the network diagram: around the activities
// that share a code value, a box with the value's name above it, nested as the
// bar chart groups them.
//
//   drawNetworkCodeHeadings(visualizer, context, regions, barOrganization);   // first among the network passes
//
// The groups are the bar organization's code tree; each activity's place is
// its current dates across and its line of the view's network organization
// down (a box without a line stands below the last line, where the network
// draws it). The layout chooses what shows: "Labels" (a heading strip above the
// box with the name and a clickable region), "Outlines" and "Backgrounds".
// Nothing is written into the layout or the organizations.

#include "layout/colour.h"
#include "rendercontext.h"

#include <cstddef>
#include <memory>

namespace schedule {
class ActivityCodeBarOrganization;
class OrganizedActivityCodeValue;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

inline constexpr int kCodeHeadingLabelLayer = 117;
inline constexpr int kCodeHeadingRegionLayer = 530;
inline constexpr int kCodeHeadingOutlineLayer = 533;
// Plus the number of grouping levels from the heading's own to the last, so
// that inner backgrounds lie over outer ones.
inline constexpr int kCodeHeadingBackgroundLayer = 534;

// A heading's box; width or height 0 is no box at all.
struct HeadingBox {
  double x = -1.0;
  double y = -1.0;
  double width = 0.0;
  double height = 0.0;

  bool isEmpty() const { return width <= 0.0 || height <= 0.0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // The smallest box holding both; an empty box adds nothing.
  HeadingBox united(const HeadingBox& other) const;
  friend bool operator==(const HeadingBox&, const HeadingBox&) = default;
};

// What the headings keep from one paint to the next: for each group of the
// tree, where its own activities stand (their dates across, in chart units,
// and their lines down), so that a paint walks the groups instead of every
// activity. Rebuilt when either organization is organized again (a schedule
// run, which moves the dates, organizes the shown one), or the time axis, the
// filters, the schedule or "work remaining" change.
class NetworkHeadingSpans {
 public:
  NetworkHeadingSpans();
  ~NetworkHeadingSpans();
  NetworkHeadingSpans(const NetworkHeadingSpans&) = delete;
  NetworkHeadingSpans& operator=(const NetworkHeadingSpans&) = delete;

  struct Span;
  struct Key;
  // Empties the spans unless they were made for `key`.
  void follow(const Key& key);
  // The group's span, or null when it has not been worked out yet.
  const Span* find(const schedule::OrganizedActivityCodeValue* group) const;
  const Span& keep(const schedule::OrganizedActivityCodeValue* group, const Span& span);
  std::size_t size() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Draws every heading of the bar organization's tree. False, drawing nothing,
// when the layout shows none of labels, outlines and backgrounds, when the
// tree is missing, or when the view's active organization is not the network.
bool drawNetworkCodeHeadings(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                             const schedule::ActivityCodeBarOrganization& bars);

}  // namespace visualization
