/*
 * Checks what renderBackground queues in the visualizer and registers as mouse regions, without
 * looking at pixels. The fixture sets up a small schedule with its dates, sightlines and note,
 * organizes it and hands the result to the view. Helpers turn layers, positions and region types
 * into pass names, so that a paint can be compared with a list of strings. One test holds the
 * queue order of a full paint, the other the rows drawn when only a strip is painted while a box
 * selection runs outside it.
 */
#include "chartbackground.h"

#include "balloonnote.h"
#include "barchartfixture.h"
#include "chartoverlays.h"
#include "clock.h"
#include "datelines.h"
#include "mouseregionsactivity.h"
#include "mouseregionsoverlay.h"
#include "nonworkshading.h"
#include "organization/activitycodebarorganization.h"
#include "organizedpasses.h"
#include "sightlinegrid.h"
#include "testcanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualization {
namespace {

using testing::BarChartFixture;
using At = VisualizerTestView;

// Gives one size for any text and font, so that organizing does not depend on the fonts installed.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

// The fixture organized, A100 -> A110 -> A120 finish to start, on the five-day
// calendar (Saturday 6 and Sunday 7 January shaded), the data date on
// Wednesday 3 January with a proposed one two days later, every date line and
// the default sightlines shown, and one note over A110.
class ChartBackgroundTest : public ::testing::Test {
 protected:
  ChartBackgroundTest() : note("Late", "A110 finishes after its deadline.", 0) {
    fixture.context.cairo = canvas.cr();
    schedule::ActivityManager& schedule = *fixture.view.schedule();
    schedule.setDefaultCalendar(schedule.getCalendarByName("5 Day"));
    for (const auto& [predecessor, successor] : {std::pair{fixture.a100, fixture.a110}, {fixture.a110, fixture.a120}}) {
      schedule::Relationship relationship(predecessor, successor);
      relationship.setType(schedule::Relationship::FS);
      schedule.addRelationship(relationship, false);
    }
    schedule::Layout& layout = *fixture.view.layout();
    layout.setShowRelationships(true);
    layout.setShowNonDrivingRelationships(true);
    schedule::Sightlines sightlines = layout.getSightlines();
    sightlines.todayShown = true;
    sightlines.dataDateLineType = "Solid";
    layout.setSightlines(sightlines);
    schedule::Storepoint& storepoint = *fixture.view.project.getActiveStorepoint();
    storepoint.dataDate = At::at(2024, 1, 3);
    storepoint.proposedDataDate = At::at(2024, 1, 5);
    note.setShown(true);
    note.setOrigin({66, 27});
    fixture.view.notes.push_back(&note);
    // Organizing comes after the calendar, relationships and dates are set, so that the rows and
    // lines are made from the finished schedule.
    organization.organize(fixture.view.project, measure);
    fixture.view.organization = &organization;
  }

  // The passes that queued each operation of one kind, in queue order, a
  // pass named once for a run of its operations.
  template <class Operation, class Name>
  std::vector<std::string> passesOf(Name name) const {
    std::vector<std::string> passes;
    for (const Operation& operation : fixture.queued<Operation>()) {
      const std::string pass = name(operation);
      // Only neighbouring repeats are folded: relationships, data date, relationships stays three
      // names, so a pass split by another one shows up twice and fails the comparison.
      if (passes.empty() || passes.back() != pass) passes.push_back(pass);
    }
    return passes;
  }
  static std::string lineOf(const RO_Line& line) {
    const int layer = line.getLayer();
    if (layer >= 340 && layer <= 343) return "relationships";
    if (layer == kDataDateLayer) return "data date";
    if (layer == kMajorSightlineLayer || layer == kMinorSightlineLayer) return "sightlines";
    // The three date lines share a layer, so their x tells them apart; 54 is 3 January, which the
    // test's clock gives as today. The positions hold for this fixture's dates and scale only, and
    // a line elsewhere is named by its layer and fails the comparison.
    if (layer == kDateLineLayer && line.getFrom().x == 42) return "project start";
    if (layer == kDateLineLayer && line.getFrom().x == 102) return "project finish";
    if (layer == kDateLineLayer && line.getFrom().x == 54) return "today";
    return "other at " + std::to_string(layer);
  }
  static std::string rectangleOf(const RO_Rectangle& rectangle) {
    switch (rectangle.getLayer()) {
      case kUpdateBandLayer:
        return "update band";
      case kNonWorkShadingLayer:
        return "shading";
      case kBoxSelectionLayer:
        return "rubber band";
      default:
        return "other at " + std::to_string(rectangle.getLayer());
    }
  }
  std::vector<std::string> regionKinds() const {
    std::vector<std::string> kinds;
    for (const auto& region : fixture.regions.getRegions()) {
      std::string kind = "other";
      // The casts run in turn and the last match names the region. A region that matches none
      // stays "other" and so breaks the expected list.
      if (dynamic_cast<const MR_BarchartActivity*>(region.get())) kind = "row";
      if (dynamic_cast<const MR_Relationship*>(region.get())) kind = "relationship";
      if (dynamic_cast<const MR_BalloonNote*>(region.get())) kind = "note";
      if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
    }
    return kinds;
  }
  // Reads the rows from the mouse regions they register, without folding repeats, so a row
  // registered twice is listed twice.
  std::vector<std::string> drawnRows() const {
    std::vector<std::string> ids;
    for (const auto& region : fixture.regions.getRegions()) {
      if (const auto* bar = dynamic_cast<const MR_BarchartActivity*>(region.get()))
        ids.push_back(bar->getActivity()->getId());
    }
    return ids;
  }

  testing::Canvas canvas{400, 60};
  BarChartFixture fixture;
  schedule::ActivityCodeBarOrganization organization;
  BalloonNote note;
};

TEST_F(ChartBackgroundTest, QueuesThePassesInTheChartsOrder) {
  const base::ClockOverride clock([] { return At::at(2024, 1, 3); });
  fixture.view.gesture.type = GestureRecord::BoxSelection;
  fixture.view.gesture.source = GestureRecord::BarChart;
  fixture.view.gesture.boxX = 30;
  fixture.view.gesture.boxY = 0;
  fixture.view.gesture.boxWidth = 80;
  fixture.view.gesture.boxHeight = 30;
  ASSERT_TRUE(renderBackground(fixture.visualizer, fixture.context, fixture.regions, schedule::Layout::BarChart));

  // This is the order of queueing. Rendering sorts by layer first and keeps the queue order within
  // a layer, so among these it settles how project start, project finish and today overlap.
  EXPECT_EQ(passesOf<RO_Line>(lineOf), (std::vector<std::string>{"relationships", "data date", "project start",
                                                                 "project finish", "today", "sightlines"}));
  EXPECT_EQ(passesOf<RO_Rectangle>(rectangleOf), (std::vector<std::string>{"update band", "shading", "rubber band"}));
  EXPECT_EQ(passesOf<RO_RotatedText>([](const RO_RotatedText& text) { return text.getText(); }),
            (std::vector<std::string>{"Data Date", "Project Start", "Project Finish", "Today"}));
  EXPECT_EQ(fixture.queued<RO_ActivityBar>().size(), 3u) << "the rows";
  EXPECT_EQ(fixture.queued<RO_BalloonNote>().size(), 1u);
  EXPECT_EQ(regionKinds(), (std::vector<std::string>{"row", "relationship", "note"}));
  EXPECT_EQ(drawnRows(), (std::vector<std::string>{"A100", "A110", "A120"}));
}

TEST_F(ChartBackgroundTest, ABoxSelectionInTheViewAddsTheRowsUnderItsBand) {
  struct Case {
    const char* name;
    std::int32_t type;
    // The height is signed: a drag from y 50 with height -10 covers 40 to 50, just as one from 40
    // with height 10 does.
    double bandY;
    double bandHeight;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {"no gesture: the painted strip's row", GestureRecord::NoGesture, 40, 10, {"A110"}},
      {"a box selection over y 40 to 50 adds A120", GestureRecord::BoxSelection, 40, 10, {"A110", "A120"}},
      {"dragged upwards, from its lower corner", GestureRecord::BoxSelection, 50, -10, {"A110", "A120"}},
      {"an end drag has no band", GestureRecord::ActivityDragRight, 40, 10, {"A110"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarChartFixture& f = fixture;
    // Regions left by the case before would be counted by drawnRows, and rendering empties the
    // queue that case filled.
    f.regions.clear();
    f.visualizer.renderOperations(canvas.cr());
    // The painted strip runs from y 20 to 30 and meets only A110's row, so A120 can come only from
    // the band.
    f.context.paintedY = 20;
    f.context.paintedHeight = 10;
    f.view.gesture = GestureRecord{};
    f.view.gesture.type = c.type;
    f.view.gesture.source = GestureRecord::BarChart;
    f.view.gesture.boxX = 0;
    f.view.gesture.boxY = c.bandY;
    f.view.gesture.boxWidth = 400;
    f.view.gesture.boxHeight = c.bandHeight;
    renderBackground(f.visualizer, f.context, f.regions, schedule::Layout::BarChart);
    EXPECT_EQ(drawnRows(), c.drawn);
  }
}

}  // namespace
}  // namespace visualization
