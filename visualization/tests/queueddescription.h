/*
 * Turns a paint that has not been flushed into vectors of strings, so that a test can compare
 * whole paints with one equality check and read the difference. describeQueue walks the render
 * pools one type after another and sends each operation through a shared lambda that builds its
 * line; describeRegions does the same for a region list and picks the details by dynamic type.
 * Both only read their argument. Take the queue's description before renderOperations runs,
 * because that flush leaves the pools empty.
 */
#pragma once
// What a paint queued and registered, as text lines: two paints that give the
// same lines queued the same operations in the same order (pool by pool, each
// in queue order, which is the flush order for equal layers) and registered the
// same regions.
//
//   EXPECT_EQ(describeQueue(indexed), describeQueue(walked));

#include "activity.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "schedulevisualizer.h"

#include <sstream>
#include <string>
#include <vector>

namespace visualization::testing {

// The channels go through a default stream, which keeps six significant digits, so opaque red
// reads 1/0/0/1 and smaller differences between two colours vanish from the text.
inline std::string describeColour(const schedule::rgb_t& c) {
  std::ostringstream out;
  out << c.red << '/' << c.green << '/' << c.blue << '/' << c.alpha;
  return out.str();
}

inline std::vector<std::string> describeQueue(const ScheduleVisualizer& visualizer) {
  const VisualizerRenderPools& pools = visualizer.getPools();
  std::vector<std::string> lines;
  // Writes the shared prefix, the pool's name and the layer, then lets the caller's write append
  // its own fields. The write lambdas capture the loop's operation by reference, which works
  // because add calls them before it returns.
  const auto add = [&](const char* name, const RenderOperation& op, const auto& write) {
    std::ostringstream out;
    out << name << " @" << op.getLayer() << ' ';
    write(out);
    lines.push_back(out.str());
  };
  for (const RO_Line& op : pools.pool<RO_Line>())
    add("line", op, [&](std::ostream& out) {
      out << op.getFrom().x << ',' << op.getFrom().y << "->" << op.getTo().x << ',' << op.getTo().y << " style "
          << op.getStyle().style << " width " << op.getStyle().width << ' ' << describeColour(op.getStyle().color);
    });
  for (const RO_ColumnLines& op : pools.pool<RO_ColumnLines>())
    add("column lines", op, [&](std::ostream& out) {
      // One operation can hold many lines, and they all go into its single text line. The same
      // lines queued as separate RO_Line operations would therefore give a different description.
      for (const RO_ColumnLines::Line& line : op.getLines())
        out << line.x << ',' << line.from << "->" << line.to << ' ';
      out << "style " << op.getStyle().style << " width " << op.getStyle().width << ' '
          << describeColour(op.getStyle().color);
    });
  for (const RO_Rectangle& op : pools.pool<RO_Rectangle>())
    add("rectangle", op, [&](std::ostream& out) {
      out << op.getX() << ',' << op.getY() << ' ' << op.getWidth() << 'x' << op.getHeight() << " edges";
      for (double edge : op.getRunEdges()) out << ' ' << edge;
    });
  for (const RO_Text& op : pools.pool<RO_Text>())
    add("text", op, [&](std::ostream& out) { out << op.getText() << " at " << op.getX() << ',' << op.getY(); });
  for (const RO_Triangle& op : pools.pool<RO_Triangle>())
    add("triangle", op, [&](std::ostream& out) {
      for (int i = 0; i < 3; ++i) out << op.corner(i).x << ',' << op.corner(i).y << ' ';
      out << describeColour(op.getFill().color);
    });
  for (const RO_ActivityBar& op : pools.pool<RO_ActivityBar>())
    add("bar", op, [&](std::ostream& out) {
      out << "y " << op.getY() << " h " << op.getHeight();
      // A segment at 42 that is 19 long reads [42+19]. Segments stay in the order the operation
      // holds them, so two bars with the same segments in another order differ.
      for (const BarSegment& segment : op.getSegments()) out << " [" << segment.x << '+' << segment.length << ']';
    });
  for (const RO_ActivityEndpoint& op : pools.pool<RO_ActivityEndpoint>())
    add("endpoint", op, [&](std::ostream& out) {
      out << op.getX() << ',' << op.getY() << ' ' << op.getWidth() << 'x' << op.getHeight();
    });
  // The other pools: how many, which layers.
  for (const RO_RotatedText& op : pools.pool<RO_RotatedText>())
    add("rotated", op, [&](std::ostream& out) { out << op.getText() << " at " << op.getX() << ',' << op.getY(); });
  for (const RO_ClippedText& op : pools.pool<RO_ClippedText>())
    add("clipped", op, [&](std::ostream& out) { out << op.getText() << " at " << op.getX() << ',' << op.getY(); });
  for (const RO_RegionsText& op : pools.pool<RO_RegionsText>()) add("regions text", op, [](std::ostream&) {});
  for (const RO_Circle& op : pools.pool<RO_Circle>()) add("circle", op, [](std::ostream&) {});
  for (const RO_RoundedRectangle& op : pools.pool<RO_RoundedRectangle>())
    add("rounded", op, [&](std::ostream& out) {
      out << op.getX() << ',' << op.getY() << ' ' << op.getWidth() << 'x' << op.getHeight();
    });
  return lines;
}

inline std::vector<std::string> describeRegions(const MouseRegionList& regions) {
  std::vector<std::string> lines;
  for (const auto& region : regions.getRegions()) {
    std::ostringstream out;
    out << "type " << region->getType() << " @" << region->getLayer();
    // Each cast gives null for a region of another class, so a region that matches none of the
    // three is described by its type and layer alone.
    if (const auto* bar = dynamic_cast<const MR_BarchartActivity*>(region.get()))
      out << ' ' << bar->getActivity()->getId();
    if (const auto* box = dynamic_cast<const MR_NetworkActivity*>(region.get()))
      out << ' ' << box->getActivity()->getId() << " at " << box->getAnchor().x << ',' << box->getAnchor().y;
    if (const auto* line = dynamic_cast<const MR_Relationship*>(region.get())) {
      // The arrow runs from predecessor to successor, so swapping the two ends changes the text
      // even where the segments are equal.
      out << ' ' << line->getPredecessor()->getId() << '>' << line->getSuccessor()->getId();
      for (const MR_Line& segment : line->getSegments())
        out << " (" << segment.getFirst().x << ',' << segment.getFirst().y << ' ' << segment.getSecond().x << ','
            << segment.getSecond().y << ')';
    }
    lines.push_back(out.str());
  }
  return lines;
}

}  // namespace visualization::testing
