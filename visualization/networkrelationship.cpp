/*
 * Draws one link between two activities as a bent line with an arrowhead, an optional lag label
 * and a mouse region. The link's type picks a date at each end, which with the network lines gives
 * P at the predecessor and T at the successor. One of three routines then lays the route,
 * depending on whether T is lower, higher or on the same line, and also fixes the arrowhead's side
 * and the label's place, so these three must be changed together. Only the parts that meet the
 * visible area are queued, while the region takes the whole route.
 */
#include "networkrelationship.h"

#include "activity.h"
#include "barrelationship.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "schedulevisualizer.h"
#include "shapeoperations.h"
#include "textmeasuring.h"
#include "textoperations.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::LineStyle;
using schedule::rgb_t;

constexpr rgb_t ordinaryColour(0.706, 0.706, 0.706, 1.0);
constexpr rgb_t retainedLogicColour(0.659, 0.224, 1.0, 1.0);
constexpr double lineWidth = 2.0;
// Lower layers lie over higher ones, so critical links cover driving ones, and those cover the
// ordinary ones.
constexpr int ordinaryLayer = 342;
constexpr int retainedLogicLayer = 343;
constexpr int drivingLayer = 341;
constexpr int criticalLayer = 340;
// The arrowhead's outline and the lag label are this much darker in every
// channel than the line.
constexpr double outlineDarkening = 0.314;
constexpr double arrowLong = 7.5;
constexpr double arrowShort = 2.5;

struct Point {
  double x;
  double y;
};

// P, up to four bends, T.
struct Route {
  std::array<Point, 6> points{};
  std::size_t count = 0;
  // The count is not checked against the array, so a route may have at most four bends between P
  // and T.
  void add(double x, double y) { points[count++] = Point{x, y}; }
};

// Which side of T the arrowhead stands on: the signs of its offset.
struct Corner {
  double dx;
  double dy;
};
// Down is positive, so a dy of 1 puts the arrowhead below T. The corner must be the side from
// which the route's last segment arrives.
constexpr Corner lowerRight{1.0, 1.0};
constexpr Corner lowerLeft{-1.0, 1.0};
constexpr Corner upperLeft{-1.0, -1.0};
constexpr Corner upperRight{1.0, -1.0};

// Where the lag label's top-left goes, once its size is known.
enum class LabelPlace {
  LowerBack,
  LowerForward,
  LowerAligned,
  HigherBackClose,
  HigherBackFar,
  HigherAligned,
  HigherForwardClose,
  HigherForwardFar,
  SameBack,
  SameForward,
};

struct Geometry {
  Route route;
  Corner corner;
  LabelPlace label;
  double a = 0.0;  // the higher-line diagonal, which places the close labels
};

double trunc(double v) { return std::trunc(v); }

// Whether the box from (left, top) to (right, bottom), grown by `margin`, meets
// the visible area. A route across a large diagram has most of its segments,
// and often its arrowhead and label, far outside the window: they are not
// queued, since flushing them would cost as much as what shows.
bool meetsVisibleArea(const RenderContext& context, double left, double top, double right, double bottom,
                      double margin) {
  // Touching counts as meeting, and a vertical or horizontal segment, whose box has no width or
  // height, passes as well.
  return right + margin >= context.visibleX && left - margin <= context.visibleX + context.visibleWidth &&
         bottom + margin >= context.visibleY && top - margin <= context.visibleY + context.visibleHeight;
}

// Without a lag the route runs across above P's line and then drops to T; with a lag it drops
// first and runs across below T's line, where the label goes. The backward and forward branches
// mirror each other. s is half a line height.
Geometry routeToLowerLine(double px, double py, double tx, double ty, double s, bool lagged) {
  Geometry g{};
  g.route.add(px, py);
  if (px > tx) {
    g.label = LabelPlace::LowerBack;
    g.corner = lagged ? lowerRight : upperLeft;
    const bool close = px - tx <= s;
    // Half the way from P to the far side of T, so a short route makes one peak instead of a flat
    // run. With s 20, px 110 and tx 100, k is 15: the line climbs to 95, py - 15 and is back on
    // P's line at 80.
    const double k = trunc((px - tx + s) / 2.0);
    if (!lagged && close) {
      g.route.add(px - k, py - k);
      g.route.add(tx - s, py);
      g.route.add(tx - s, ty - s);
    } else if (!lagged) {
      g.route.add(px - s, py - s);
      g.route.add(tx, py - s);
      g.route.add(tx - s, py);
      g.route.add(tx - s, ty - s);
    } else if (close) {
      g.route.add(px + s, py + s);
      g.route.add(px + s, ty);
      g.route.add(tx + k, ty + k);
    } else {
      g.route.add(px + s, py + s);
      g.route.add(px + s, ty);
      g.route.add(px, ty + s);
      g.route.add(tx + s, ty + s);
    }
  } else if (px < tx) {
    g.label = LabelPlace::LowerForward;
    g.corner = lagged ? lowerLeft : upperRight;
    const bool close = tx - px <= s;
    const double k = trunc((tx - px + s) / 2.0);
    if (!lagged && close) {
      g.route.add(px + k, py - k);
      g.route.add(tx + s, py);
      g.route.add(tx + s, ty - s);
    } else if (!lagged) {
      g.route.add(px + s, py - s);
      g.route.add(tx, py - s);
      g.route.add(tx + s, py);
      g.route.add(tx + s, ty - s);
    } else if (close) {
      g.route.add(px - s, py + s);
      g.route.add(px - s, ty);
      g.route.add(tx - k, ty + k);
    } else {
      g.route.add(px - s, py + s);
      g.route.add(px - s, ty);
      g.route.add(px, ty + s);
      g.route.add(tx - s, ty + s);
    }
  } else {
    g.label = LabelPlace::LowerAligned;
    g.corner = upperRight;
    // Equal dates bend out to the right here and to the left in routeToHigherLine, which keeps
    // downward and upward links apart.
    g.route.add(px + s, py + s);
    g.route.add(tx + s, ty - s);
  }
  g.route.add(tx, ty);
  return g;
}

Geometry routeToHigherLine(double px, double py, double tx, double ty, double s, double h, bool lagged) {
  Geometry g{};
  g.route.add(px, py);
  const double across = std::abs(px - tx);
  const double up = py - ty;
  // Half the shorter distance, so the two diagonals use it up and a straight piece covers the
  // rest. With 30 across and 80 up, a is 15 and the middle piece is vertical.
  g.a = trunc((across <= up ? across : up) / 2.0);
  // The far route spends one and a half line heights on bends in each direction; with less room
  // its straight pieces would run backwards.
  const bool close = across < 1.5 * h || py < ty + 1.5 * h;
  if (px > tx) {
    g.corner = lowerRight;
    if (close) {
      g.label = LabelPlace::HigherBackClose;
      g.route.add(px - g.a, py - g.a);
      g.route.add(tx + g.a, ty + g.a);
    } else {
      g.label = LabelPlace::HigherBackFar;
      g.route.add(px - s, py - s);
      // A lagged link rises beside P first and then runs across under T's line, leaving a level
      // piece for the label; the other runs across above P's line and rises beside T.
      if (lagged) {
        g.route.add(px - s, ty + h);
        g.route.add(px - h, ty + s);
      } else {
        g.route.add(tx + h, py - s);
        g.route.add(tx + s, py - h);
      }
      g.route.add(tx + s, ty + s);
    }
  } else if (px < tx) {
    g.corner = lowerLeft;
    if (close) {
      g.label = LabelPlace::HigherForwardClose;
      g.route.add(px + g.a, py - g.a);
      g.route.add(tx - g.a, ty + g.a);
    } else {
      g.label = LabelPlace::HigherForwardFar;
      g.route.add(px + s, py - s);
      if (lagged) {
        g.route.add(px + s, ty + h);
        g.route.add(px + h, ty + s);
      } else {
        g.route.add(tx - h, py - s);
        g.route.add(tx - s, py - h);
      }
      g.route.add(tx - s, ty + s);
    }
  } else {
    g.corner = lowerLeft;
    g.label = LabelPlace::HigherAligned;
    g.route.add(px - s, py - s);
    g.route.add(tx - s, ty + s);
  }
  g.route.add(tx, ty);
  return g;
}

// px != tx: coincident ends are never routed.
Geometry routeOnSameLine(double px, double py, double tx, double s, double h) {
  Geometry g{};
  g.route.add(px, py);
  if (px > tx) {
    g.corner = lowerRight;
    g.label = LabelPlace::SameBack;
    // Within one line height there is no room for two diagonals of s each, so a single bend
    // halfway does: px 130 and tx 100 dip to 115, py + 15. Backward links pass below the line and
    // forward ones above, with or without a lag.
    if (px <= tx + h) {
      const double k = trunc((px - tx) / 2.0);
      g.route.add(px - k, py + k);
    } else {
      g.route.add(px - s, py + s);
      g.route.add(tx + s, py + s);
    }
  } else {
    g.corner = upperLeft;
    g.label = LabelPlace::SameForward;
    if (tx <= px + h) {
      const double k = trunc((tx - px) / 2.0);
      g.route.add(px + k, py - k);
    } else {
      g.route.add(px + s, py - s);
      g.route.add(tx - s, py - s);
    }
  }
  g.route.add(tx, py);
  return g;
}

Point labelPosition(LabelPlace place, double px, double tx, double ty, double s, double h, double a, TextSize size) {
  const double tw = size.width;
  // Both heights leave 2 units between the label and a run half a line from T's line; above also
  // subtracts the label's height because the result is its top.
  const double below = ty + s + 2.0;
  const double above = ty - s - 2.0 - size.height;
  switch (place) {
    case LabelPlace::LowerBack:
      // Centred between tx and px + s, the span of the lagged route: with s 20, px 200 and tx 100
      // the centre is 160.
      return {(px + s - tx) / 2.0 + tx - tw / 2.0, below};
    case LabelPlace::LowerForward:
      return {(s + tx - px) / 2.0 + px - s - tw / 2.0, below};
    case LabelPlace::LowerAligned:
      return {tx + s + 5.0, above};
    case LabelPlace::HigherBackClose:
      return {tx + a - 5.0 - tw, below};
    case LabelPlace::HigherBackFar: {
      // A label wider than the run along the lower line stands clear of its bend.
      const double run = px - 1.5 * h - tx;
      return {tw > run ? px - h - tw : run / 2.0 + tx + s - tw / 2.0, below};
    }
    case LabelPlace::HigherAligned:
      return {tx - s - 5.0 - tw, below};
    case LabelPlace::HigherForwardClose:
      return {px + a + 5.0, below};
    case LabelPlace::HigherForwardFar: {
      const double run = tx - 1.5 * h - px;
      return {tw > run ? px + h : tx - run / 2.0 - s - tw / 2.0, below};
    }
    case LabelPlace::SameBack:
      return {(px - tx) / 2.0 + tx - tw / 2.0, below};
    case LabelPlace::SameForward:
      return {(tx - px) / 2.0 + px - tw / 2.0, above};
  }
  return {0.0, 0.0};
}

schedule::font_t lagFont() {
  schedule::font_t font;
  font.face = "Arial";
  font.points = 7;
  font.family = schedule::font_t::Swiss;
  font.weight = schedule::font_t::NormalWeight;
  font.style = schedule::font_t::NormalStyle;
  font.underline = false;
  return font;
}

rgb_t darkened(const rgb_t& colour) {
  // Channels stop at 0: the ordinary grey goes from 0.706 to 0.392, but the retained-logic green
  // of 0.224 becomes 0.
  return rgb_t(std::max(0.0, colour.red - outlineDarkening), std::max(0.0, colour.green - outlineDarkening),
               std::max(0.0, colour.blue - outlineDarkening), 1.0);
}

}  // namespace

bool drawNetworkRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const schedule::NetworkOrganization& network,
                             const schedule::OrganizedNetworkActivity& row, const schedule::Layout& layout,
                             MouseRegionList* regions, const schedule::NetworkLink& link, double startNodeWidth,
                             double startNodeHeight, RelationshipLineMerger* merger) {
  const schedule::Activity* predecessor = row.getActivity();
  if (!predecessor) {
    LOG(ERROR) << "Invalid predecessor drawing network relationship";
    return false;
  }
  const schedule::Activity* successor = link.successor;
  if (!successor) {
    LOG(ERROR) << "Invalid successor drawing network relationship";
    return false;
  }
  // A retained-logic link that does not drive shows nothing the schedule used.
  if (link.retainedLogic && !link.driving) return false;
  const bool fromStart = link.type == MR_Relationship::StartToStart || link.type == MR_Relationship::StartToFinish;
  const bool toStart = link.type == MR_Relationship::StartToStart || link.type == MR_Relationship::FinishToStart;
  const schedule::Instant from = fromStart ? predecessor->getCurrentStart() : predecessor->getCurrentFinish();
  const schedule::Instant to = toStart ? successor->getCurrentStart() : successor->getCurrentFinish();
  // An unset date has no place on the time axis.
  if (from.is_special() || to.is_special()) return false;

  const double h = networkLineHeight(layout, visualizer);
  const double highest = trunc(network.getMaxLine());
  const double py = row.line >= 1 ? h * row.line : h * (row.unassignedIndex + 2.0 + highest);
  const double ty = link.successorLine >= 1 ? h * link.successorLine : h * (highest - link.successorLine + 2.0);
  const double px = visualizer.getDevUnitsForDate(from);
  const double tx = visualizer.getDevUnitsForDate(to);

  // Drops a link whose two ends lie beyond the same side of the visible area, before any routing
  // or measuring.
  if (std::max(px, tx) < context.visibleX || std::min(px, tx) > context.visibleX + context.visibleWidth ||
      std::max(py, ty) < context.visibleY || std::min(py, ty) > context.visibleY + context.visibleHeight)
    return false;
  // Counts as drawn although nothing is queued or registered; routeOnSameLine relies on the ends
  // being apart.
  if (py == ty && px == tx) return true;

  const double s = h / 2.0;
  const bool lagged = link.lag.count != 0;
  const Geometry geometry = ty > py   ? routeToLowerLine(px, py, tx, ty, s, lagged)
                            : ty < py ? routeToHigherLine(px, py, tx, ty, s, h, lagged)
                                      : routeOnSameLine(px, py, tx, s, h);

  rgb_t colour = ordinaryColour;
  int layer = ordinaryLayer;
  LineStyle::Style dash = LineStyle::Dot;
  if (link.retainedLogic) {
    colour = retainedLogicColour;
    layer = retainedLogicLayer;
  }
  // A retained-logic link gets this far only when it drives, so it keeps its colour but is solid
  // and on the driving layer.
  if (link.driving) {
    dash = LineStyle::Solid;
    layer = drivingLayer;
  }
  // Comes last so that critical overrides the colour and layer chosen above; the dash still tells
  // whether the link drives.
  if (layout.getCriticalRelationships() && layout.isCritical(predecessor) && layout.isCritical(successor)) {
    colour = layout.getCriticalColor();
    layer = criticalLayer;
  }
  const LineStyle style(colour, lineWidth, dash);

  for (std::size_t i = 1; i < geometry.route.count; ++i) {
    const Point a = geometry.route.points[i - 1];
    const Point b = geometry.route.points[i];
    if (meetsVisibleArea(context, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                         lineWidth + 1.0)) {
      // The merger is offered only segments on the driving and ordinary layers; one it takes is
      // not queued here.
      const bool merged =
          merger && (layer == drivingLayer || layer == ordinaryLayer) && merger->take(a.x, a.y, b.x, b.y, layer, style);
      if (!merged) visualizer.queue<RO_Line>(context.cairo, a.x, a.y, b.x, b.y, layer, style);
    }
  }

  const rgb_t outline = darkened(colour);
  // Moves the tip diagonally off T by half the node's smaller side. For a 20 by 12 node, T at 100,
  // 80 and the lower right corner, the tip is at 106, 86 and the other points at 113.5, 88.5 and
  // 108.5, 93.5.
  const double r = std::min(startNodeWidth, startNodeHeight) / 2.0;
  const double tipX = tx + geometry.corner.dx * r;
  const double tipY = ty + geometry.corner.dy * r;
  const double farX = tipX + geometry.corner.dx * arrowLong;
  const double farY = tipY + geometry.corner.dy * arrowLong;
  if (meetsVisibleArea(context, std::min(tipX, farX), std::min(tipY, farY), std::max(tipX, farX), std::max(tipY, farY),
                       2.0))
    visualizer.queue<RO_Triangle>(
        context.cairo, tipX, tipY, tipX + geometry.corner.dx * arrowLong, tipY + geometry.corner.dy * arrowShort,
        tipX + geometry.corner.dx * arrowShort, tipY + geometry.corner.dy * arrowLong, layer,
        LineStyle(outline, 1.0, LineStyle::Solid), schedule::FillStyle(colour, schedule::FillStyle::Solid));

  if (lagged) {
    const std::string text = "Lag (" + std::to_string(link.lag.count) + ")";
    const schedule::font_t font = lagFont();
    const TextSize size = measureTextSize(context.cairo, font, text);
    const Point at = labelPosition(geometry.label, px, tx, ty, s, h, geometry.a, size);
    // The measured size is the ink's: a margin covers the glyphs' bearings.
    if (meetsVisibleArea(context, at.x, at.y, at.x + size.width, at.y + size.height, size.height + 4.0))
      visualizer.queue<RO_Text>(context.cairo, text, layer, outline, font, at.x, at.y);
  }

  if (regions) {
    MR_Relationship& region =
        regions->addRelationship(predecessor, successor, link.type, link.retainedLogic, link.ignoredByRetainedLogic,
                                 static_cast<double>(kNetworkRelationshipRegionLayer));
    // Takes each segment, including those outside the visible area and those the merger took.
    for (std::size_t i = 1; i < geometry.route.count; ++i) {
      const Point a = geometry.route.points[i - 1];
      const Point b = geometry.route.points[i];
      region.addSegment(RegionPoint{a.x, a.y}, RegionPoint{b.x, b.y}, 2.0);
    }
  }
  return true;
}

}  // namespace visualization
