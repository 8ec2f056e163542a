/*
 * Probes balloon note and data date regions with points and rectangles at their edges, to pin down
 * where a hit begins.
 */
#include "mouseregionsoverlay.h"

#include <gtest/gtest.h>

namespace visualization {
namespace {

TEST(MouseRegionsOverlay, BalloonRegionsTestTheirRoundedShape) {
  // Corner radius 10: the bounding box's corner is outside the note.
  MR_BalloonNote note(nullptr, MR_RoundedRectangle(0, 0, 100, 60, 10), 100.0);
  MR_BalloonNoteButton button(nullptr, MR_RoundedRectangle(0, 0, 100, 60, 10), 0x2000, 99.0);
  for (MouseRegion* region : {static_cast<MouseRegion*>(&note), static_cast<MouseRegion*>(&button)}) {
    SCOPED_TRACE(region->getType());
    EXPECT_TRUE(region->contains(50, 30));
    // The corner's arc is centred on (10, 10); (1, 1) is about 12.7 away, beyond the radius of 10.
    EXPECT_FALSE(region->contains(1, 1));
    EXPECT_FALSE(region->intersects(-5, -5, 6, 6));
    EXPECT_TRUE(region->intersects(40, -5, 5, 6));
    EXPECT_TRUE(region->isInside(0, 0, 100, 60));
    EXPECT_EQ(region->getTooltip(), "");
  }
  EXPECT_EQ(button.getButton(), 0x2000);
}

TEST(MouseRegionsOverlay, DataDateOffersTheProposedDate) {
  MR_DataDate line(98, 0, 5, 400, 410.0);
  EXPECT_EQ(line.getTooltip(), "Proposed Data Date");
  // The right edge is included: 98 + 5 = 103.
  EXPECT_TRUE(line.contains(103, 400));
  EXPECT_FALSE(line.contains(104, 10));
}

}  // namespace
}  // namespace visualization
