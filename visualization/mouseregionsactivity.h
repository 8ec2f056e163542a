#pragma once
// Regions of activities and relationships: a bar of the bar chart, a box of the
// network and a relationship line of either view.
//
// Bars and boxes are composites: they own the shapes of their parts (a bar's two
// end handles and body; a box's body, tie handles and field areas) and record
// the part that answered the last hit test, which tells the window whether a
// press drags an end, draws a relationship or selects.
//
//   MR_BarchartActivity bar(&view, activity, std::move(leftHandle), std::move(rightHandle),
//                           std::move(body), {startX, rowMiddle}, 150.0);
//   if (bar.contains(px, py) && bar.getPart() == MR_BarchartActivity::RightEnd) { ... drag the finish ... }

#include "mouseregion.h"
#include "mouseregionshapes.h"
#include "visualizerview.h"

#include <cstdint>
#include <map>
#include <vector>

namespace schedule {
class Activity;
}  // namespace schedule

namespace visualization {

// A bar of the bar chart. The view's project formats the dates of the end
// tooltips, asked when the tooltip is made; the activity lives in that
// project's active schedule.
class MR_BarchartActivity : public MouseRegion {
 public:
  enum Part : std::int32_t { None = 0, LeftEnd = 1, RightEnd = 2, Body = 3, BodyInside = 4 };

  MR_BarchartActivity(VisualizerView* view, const schedule::Activity* activity, OwnedRegion leftEnd,
                      OwnedRegion rightEnd, OwnedRegion body, RegionPoint anchor, double depth);
  MR_BarchartActivity(const MR_BarchartActivity& other);
  MR_BarchartActivity& operator=(const MR_BarchartActivity&) = delete;

  // The right handle first, except on a Start Milestone or Start Flag, whose
  // drawn right handle must not start a finish drag; then the left handle, then
  // the body. Sets the part (None when nothing answers).
  bool contains(double px, double py) override;
  // Right handle (no type rule), left handle, body; sets the part.
  bool intersects(double rx, double ry, double rw, double rh) override;
  // The body inside the rectangle gives BodyInside; sets the part.
  bool isInside(double rx, double ry, double rw, double rh) override;
  // "A100 Start: <date>" on the left end, "A100 Finish: <last instant>" on the
  // right end, otherwise "A100 - Description" or "A100".
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  const schedule::Activity* getActivity() const { return activity; }
  VisualizerView* getView() const { return view; }
  RegionPoint getAnchor() const { return anchor; }
  Part getPart() const { return part; }

 private:
  VisualizerView* view;
  const schedule::Activity* activity;
  OwnedRegion leftEnd;
  OwnedRegion rightEnd;
  OwnedRegion body;
  RegionPoint anchor;
  Part part = None;
};

// A box of the network diagram: numbered part shapes, tested in ascending number.
class MR_NetworkActivity : public MouseRegion {
 public:
  // The parts the network drawing registers, and the whole-box selection answer.
  enum Part : std::int32_t {
    None = 0,
    Box = 1,
    StartTie = 2,
    FinishTie = 3,
    DescriptionField = 4,
    DurationField = 5,
    Inside = 6
  };

  MR_NetworkActivity(VisualizerView* view, const schedule::Activity* activity, RegionPoint anchor, double depth);
  MR_NetworkActivity(const MR_NetworkActivity& other);
  MR_NetworkActivity& operator=(const MR_NetworkActivity&) = delete;

  // Replaces the shape of a part number.
  void setPart(std::int32_t number, OwnedRegion shape);

  // The first part that accepts, in ascending number, sets the part. A Finish
  // Milestone has no start tie: its part 2 is skipped.
  bool contains(double px, double py) override;
  bool intersects(double rx, double ry, double rw, double rh) override;
  // Every part (but a Finish Milestone's start tie) inside gives Inside; a box
  // without parts is never inside.
  bool isInside(double rx, double ry, double rw, double rh) override;
  // The tie handles: "A100 Start: <date>", "A100 Finish: <last instant>";
  // otherwise "Activity A100 - Description" or "Activity A100".
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  const schedule::Activity* getActivity() const { return activity; }
  VisualizerView* getView() const { return view; }
  RegionPoint getAnchor() const { return anchor; }
  std::int32_t getPart() const { return part; }
  const std::map<std::int32_t, OwnedRegion>& getParts() const { return parts; }

 private:
  bool skips(std::int32_t number) const;
  template <class Test>
  bool firstAccepting(Test test);

  VisualizerView* view;
  const schedule::Activity* activity;
  RegionPoint anchor;
  std::map<std::int32_t, OwnedRegion> parts;
  std::int32_t part = None;
};

// A relationship line: the segments of its drawn polyline, in drawing order.
class MR_Relationship : public MouseRegion {
 public:
  // Relationship types as the model numbers them.
  enum Kind : std::int32_t { StartToStart = 0, StartToFinish = 1, FinishToStart = 2, FinishToFinish = 3 };

  MR_Relationship(const schedule::Activity* predecessor, const schedule::Activity* successor, std::int32_t type,
                  bool retainsLogic, bool ignoredByRetainedLogic, std::vector<MR_Line> segments, double depth);

  // Any segment accepts.
  bool contains(double px, double py) override;
  bool intersects(double rx, double ry, double rw, double rh) override;
  // Every segment inside; a relationship without segments is never inside.
  bool isInside(double rx, double ry, double rw, double rh) override;
  // "A100 to A200 (Finish to Start)", with ", retains logic" or else
  // ", ignored by retained logic" before the closing parenthesis.
  std::string getTooltip() const override;
  std::unique_ptr<MouseRegion> clone() const override;

  const schedule::Activity* getPredecessor() const { return predecessor; }
  const schedule::Activity* getSuccessor() const { return successor; }
  std::int32_t getRelationshipType() const { return relationshipType; }
  bool getRetainsLogic() const { return retainsLogic; }
  bool getIgnoredByRetainedLogic() const { return ignoredByRetainedLogic; }
  const std::vector<MR_Line>& getSegments() const { return segments; }

  // Makes the region another line's, without segments; their storage stays
  // for the next line's (MouseRegionList::addRelationship).
  void reset(const schedule::Activity* from, const schedule::Activity* to, std::int32_t type, bool retains,
             bool ignored, double depth);
  // Appends a segment at the region's layer.
  void addSegment(RegionPoint first, RegionPoint second, double tolerance);

 private:
  const schedule::Activity* predecessor;
  const schedule::Activity* successor;
  std::int32_t relationshipType;
  bool retainsLogic;
  bool ignoredByRetainedLogic;
  std::vector<MR_Line> segments;
};

}  // namespace visualization
