/*
 * Pins down how a mouse region list orders its regions and answers hit tests. Regions go in
 * unsorted; sort() puts the lowest layer first, and findFirstAt and findAllAt then answer front to
 * back, because lookups follow the list's current order. An addition drops the sorted mark, so
 * sort() has to run again before the first hit can be taken as the front-most. The last test
 * follows a relationship region through a clear and shows the same object being handed out again
 * without its former state.
 */
#include "mouseregionlist.h"

#include "activity.h"
#include "logcapture.h"
#include "mouseregionsactivity.h"
#include "mouseregionshapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace visualization {
namespace {

// Regions over the point (50, 50), added out of layer order: two rectangles of
// layer 150 (added first and third), a relationship at 340 and a rectangle in
// front at 110, plus a rectangle elsewhere.
class RegionList : public ::testing::Test {
 protected:
  // Registration order is firstBar, relationship, secondBar, elsewhere, front; layer order is
  // elsewhere (90), front (110), both bars (150), relationship (340). Because the two differ, a
  // result shows which one a lookup followed.
  void SetUp() override {
    firstBar = add(std::make_unique<MR_Rectangle>(0, 0, 100, 100, 150.0));
    relationship = add(std::make_unique<MR_Relationship>(nullptr, nullptr, 2, false, false,
                                                         std::vector<MR_Line>{MR_Line({0, 50}, {100, 50})}, 340.0));
    secondBar = add(std::make_unique<MR_Rectangle>(40, 40, 20, 20, 150.0));
    elsewhere = add(std::make_unique<MR_Rectangle>(500, 500, 10, 10, 90.0));
    front = add(std::make_unique<MR_Rectangle>(45, 45, 10, 10, 110.0));
  }

  // The raw pointer is taken before the move, which leaves the unique_ptr empty. The list owns the
  // region from then on, so the pointer is for comparison while the region is in the list; the
  // tests that empty the list don't use it again.
  MouseRegion* add(std::unique_ptr<MouseRegion> region) {
    MouseRegion* stored = region.get();
    EXPECT_TRUE(list.add(std::move(region)));
    return stored;
  }

  MouseRegionList list;
  MouseRegion* firstBar = nullptr;
  MouseRegion* relationship = nullptr;
  MouseRegion* secondBar = nullptr;
  MouseRegion* elsewhere = nullptr;
  MouseRegion* front = nullptr;
};

TEST_F(RegionList, SortIsStableByLayer) {
  EXPECT_FALSE(list.isSorted());
  EXPECT_TRUE(list.sort());
  EXPECT_TRUE(list.isSorted());
  std::vector<MouseRegion*> order;
  for (const auto& region : list.getRegions()) order.push_back(region.get());
  EXPECT_EQ(order, (std::vector<MouseRegion*>{elsewhere, front, firstBar, secondBar, relationship}));
  list.add(std::make_unique<MR_Rectangle>(0, 0, 1, 1, 1.0));
  EXPECT_FALSE(list.isSorted()) << "an addition unsorts";
}

TEST(MouseRegionList, ManyEqualLayersKeepTheOrderOfRegistration) {
  // Enough regions that a sort is not a plain insertion sort.
  MouseRegionList list;
  // (i * 7) % 3 cycles through 0, 1, 2, so each layer gets 66 or 67 regions. x equals i and
  // thereby records the order of registration.
  for (int i = 0; i < 200; ++i) list.add(std::make_unique<MR_Rectangle>(i, 0, 1, 1, (i * 7) % 3));
  list.sort();
  const auto& regions = list.getRegions();
  for (std::size_t i = 1; i < regions.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& before = dynamic_cast<const MR_Rectangle&>(*regions[i - 1]);
    const auto& after = dynamic_cast<const MR_Rectangle&>(*regions[i]);
    ASSERT_LE(before.getLayer(), after.getLayer());
    if (before.getLayer() == after.getLayer()) {
      // An unstable sort could put x 6 before x 3 on layer 0, which this strict comparison
      // catches.
      ASSERT_LT(before.getX(), after.getX());
    }
  }
}

TEST_F(RegionList, FindFirstAtAnswersTheFrontMostAfterSorting) {
  EXPECT_EQ(list.findFirstAt(50, 50), firstBar) << "unsorted: the first added";
  list.sort();
  EXPECT_EQ(list.findFirstAt(50, 50), front);
  // (42, 42) lies in both bars, but outside front, which starts at 45, and 8 units from the line
  // at y 50.
  EXPECT_EQ(list.findFirstAt(42, 42), firstBar) << "equal layers: the first added";
  EXPECT_EQ(list.findFirstAt(505, 505), elsewhere);
  EXPECT_EQ(list.findFirstAt(300, 300), nullptr);
}

TEST_F(RegionList, FindAllAtFiltersByType) {
  list.sort();
  EXPECT_EQ(list.findAllAt(50, 50, MR_ANY), (std::vector<MouseRegion*>{front, firstBar, secondBar, relationship}));
  EXPECT_EQ(list.findAllAt(50, 50, MR_RELATIONSHIP), (std::vector<MouseRegion*>{relationship}));
  EXPECT_EQ(list.findAllAt(50, 70, MR_RELATIONSHIP), (std::vector<MouseRegion*>{}));
  EXPECT_EQ(list.findAllAt(50, 50, MR_RECTANGLE), (std::vector<MouseRegion*>{front, firstBar, secondBar}));
}

TEST_F(RegionList, FindAllInsideKeepsListOrder) {
  // No sort here: secondBar comes before front because it was added earlier, though its layer is
  // further back. Its bounds equal the search rectangle, so touching edges count as inside.
  EXPECT_EQ(list.findAllInside(40, 40, 20, 20), (std::vector<MouseRegion*>{secondBar, front}));
  EXPECT_EQ(list.findAllInside(-1, -1, 1000, 1000),
            (std::vector<MouseRegion*>{firstBar, relationship, secondBar, elsewhere, front}));
}

TEST_F(RegionList, NullRegionIsRefused) {
  // Has to exist before the refused add in order to record its message.
  LogCapture log;
  EXPECT_FALSE(list.add(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add null mouse region"));
  EXPECT_EQ(list.size(), 5u);
}

TEST_F(RegionList, ClearEmptiesAndUnsorts) {
  list.sort();
  EXPECT_TRUE(list.clear());
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.isSorted());
  EXPECT_EQ(list.findFirstAt(50, 50), nullptr);
  EXPECT_TRUE(list.findAllAt(50, 50, MR_ANY).empty());
}

// Unlike clear(), deleteAll() leaves the mark as it was, so the sort() at the start is what makes
// isSorted() true at the end.
TEST_F(RegionList, DeleteAllKeepsTheSortedMark) {
  list.sort();
  EXPECT_TRUE(list.deleteAll());
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.isSorted());
}

// Relationship regions deleted by a clear are made again by the next paint's
// additions: nothing of the former line may show through, neither its fields
// nor its segments, and the list stays sorted by layer as before.
TEST(MouseRegionList, RelationshipRegionsMadeAgainCarryOnlyTheirNewLine) {
  MouseRegionList list;
  const schedule::Activity a100("A100", schedule::BaseUnit::Days);
  const schedule::Activity a200("A200", schedule::BaseUnit::Days);
  const schedule::Activity* first = &a100;
  const schedule::Activity* second = &a200;
  MR_Relationship& old = list.addRelationship(first, second, MR_Relationship::StartToStart, true, false, 340.0);
  old.addSegment({0, 50}, {100, 50}, 2.0);
  old.addSegment({100, 50}, {100, 90}, 2.0);
  list.add(std::make_unique<MR_Rectangle>(0, 0, 10, 10, 150.0));
  ASSERT_TRUE(list.findFirstAt(50, 50));
  list.clear();

  // Each argument differs from the first call, so a field left over from the former line would
  // fail one of the checks below.
  MR_Relationship& made = list.addRelationship(second, first, MR_Relationship::FinishToFinish, false, true, 343.0);
  // Only the address of old is compared; after the clear its members are not read through this
  // name.
  EXPECT_EQ(&made, &old) << "the deleted region is made again";
  made.addSegment({20, 0}, {20, 30}, 2.0);
  list.add(std::make_unique<MR_Rectangle>(200, 200, 10, 10, 150.0));
  MR_Relationship& fresh = list.addRelationship(first, first, MR_Relationship::FinishToStart, false, false, 342.0);
  fresh.addSegment({40, 0}, {40, 30}, 2.0);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_FALSE(list.isSorted());
  EXPECT_EQ(made.getPredecessor(), second);
  EXPECT_EQ(made.getSuccessor(), first);
  EXPECT_EQ(made.getRelationshipType(), MR_Relationship::FinishToFinish);
  EXPECT_FALSE(made.getRetainsLogic());
  EXPECT_TRUE(made.getIgnoredByRetainedLogic());
  EXPECT_EQ(made.getLayer(), 343.0);
  ASSERT_EQ(made.getSegments().size(), 1u);
  EXPECT_EQ(made.getSegments()[0].getLayer(), 343.0);
  // The new lines run at x 20 and x 40 and the new rectangle starts at 200, so only a leftover
  // segment could answer here.
  EXPECT_EQ(list.findFirstAt(50, 50), nullptr) << "the former line's segments are gone";
  EXPECT_EQ(list.findFirstAt(20, 15), &made);
  EXPECT_EQ(list.findFirstAt(40, 15), &fresh);
  list.sort();
  // made was added before fresh but has the higher layer, 343 against 342, so sort() has to swap
  // them.
  EXPECT_EQ(list.getRegions()[0]->getLayer(), 150.0);
  EXPECT_EQ(list.getRegions()[1].get(), &fresh);
  EXPECT_EQ(list.getRegions()[2].get(), &made);
}

}  // namespace
}  // namespace visualization
