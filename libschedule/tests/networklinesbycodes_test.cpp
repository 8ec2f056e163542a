/*
 * Checks how activities are spread over network lines, first within one block and then across
 * blocks formed by activity codes. Each test fills a GroupingTestProject, assigns lines and passes
 * the returned map to expectLines, which looks every activity up by UUID. Tests about blocks call
 * show() before assigning, because the shown codes decide the blocks; without it the activities
 * here share one block. Where a last number is passed, it is the first line to fill.
 */
#include "organization/networklinesbycodes.h"

#include "activity.h"
#include "groupingtestproject.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using groupingtest::GroupingTestProject;
using schedule::Activity;
using schedule::NetworkLines;
using schedule::Uuid;

struct Expected {
  const Activity* activity;
  int line;
};

// Comparing the sizes catches lines given to activities nobody expected. The ASSERT leaves this
// helper before at() is reached with a missing key.
void expectLines(const NetworkLines& lines, const std::vector<Expected>& expected) {
  EXPECT_EQ(lines.size(), expected.size());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.activity->getId());
    ASSERT_TRUE(lines.contains(e.activity->getUuid()));
    EXPECT_EQ(lines.at(e.activity->getUuid()), e.line);
  }
}

TEST(NetworkLinesByCodes, OverlappingActivitiesTakeFurtherLinesAndTheNextBlockLeavesOneEmptyLine) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  Activity* a = p.add("A", {{area, p.x}}, 1, 5);
  Activity* b = p.add("B", {{area, p.x}}, 3, 8);
  Activity* c = p.add("C", {{area, p.x}}, 7, 9);
  Activity* d = p.add("D", {{area, p.y}}, 1, 2);
  p.show({area});
  expectLines(schedule::assignNetworkLinesByActivityCodes(p.layout, p.storepoint, p.activities, 2),
              {{a, 2}, {b, 3}, {c, 2}, {d, 5}});
}

TEST(NetworkLinesByCodes, TouchingActivitiesShareALineOnlyWhenRelated) {
  for (const bool related : {false, true}) {
    SCOPED_TRACE(related ? "related" : "unrelated");
    GroupingTestProject p;
    Activity* first = p.add("A", {}, 1, 5);
    Activity* second = p.add("B", {}, 5, 8);
    if (related) p.link(first, second);
    expectLines(schedule::assignNetworkLinesByActivityCodes(p.layout, p.storepoint, p.activities, 2),
                {{first, 2}, {second, related ? 2 : 3}});
  }
}

TEST(NetworkLinesByCodes, ActivityFittingSeveralLinesTakesTheLastAndBlocksAllOfThem) {
  GroupingTestProject p;
  Activity* a = p.add("A", {}, 1, 5);
  Activity* b = p.add("B", {}, 3, 8);
  Activity* c = p.add("C", {}, 10, 12);
  Activity* d = p.add("D", {}, 11, 13);
  Activity* e = p.add("E", {}, 20, 21);
  // C fits on 7 and 8 and takes 8, but 7 is blocked as well, so the overlapping D has to open 9. E
  // then fits on all three and takes 9.
  expectLines(schedule::assignNetworkLinesByActivityCodes(p.layout, p.storepoint, p.activities, 7),
              {{a, 7}, {b, 8}, {c, 8}, {d, 9}, {e, 9}});
}

TEST(NetworkLinesByCodes, BlocksGoLevelByLevelAndSkipUnknownCodesSilently) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  const Uuid phase = p.phase.getUuid();
  const Uuid phaseNone = p.schedule.getActivityCode(phase)->getNoneValue().uuid;
  Activity* xp = p.add("A1", {{area, p.x}, {phase, p.p}});
  Activity* root = p.add("A2", {{area, p.areaNone()}});
  Activity* x = p.add("A3", {{area, p.x}, {phase, phaseNone}});
  Activity* y = p.add("A4", {{area, p.y}, {phase, phaseNone}});
  // The new UUID in the middle belongs to no code; the levels on either side of it must still
  // count.
  p.show({area, schedule::newUuid(), phase});
  LogCapture log;
  expectLines(schedule::assignNetworkLinesByActivityCodes(p.layout, p.storepoint, p.activities, 1),
              {{root, 1}, {x, 3}, {y, 5}, {xp, 7}});
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Could not look up"));
}

TEST(NetworkLinesByCodes, AllActivitiesStartFromLineTwo) {
  GroupingTestProject p;
  Activity* a = p.add("A", {}, 1, 5);
  Activity* b = p.add("B", {}, 2, 6);
  expectLines(schedule::assignAllNetworkLinesByActivityCodes(p.layout, p.storepoint), {{a, 2}, {b, 3}});
}

TEST(NetworkLinesByCodes, EmptyListGivesNoLines) {
  GroupingTestProject p;
  EXPECT_TRUE(schedule::assignNetworkLinesByActivityCodes(p.layout, p.storepoint, {}, 2).empty());
}

}  // namespace
