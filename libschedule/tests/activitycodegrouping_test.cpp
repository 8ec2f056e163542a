/*
 * Checks how activities are arranged under headings for the activity codes a layout shows.
 * organizeByActivityCodes returns a flat list of entries, either an activity uuid or a value and
 * code pair, each with a level, while orderActivitiesByActivityCodes returns just the activity
 * uuids in the same sequence. Each test builds its own GroupingTestProject, names the shown codes
 * through show where it needs them, and compares whole vectors, so a wrong order, a wrong level or
 * an extra heading fails alike.
 */
#include "organization/activitycodegrouping.h"

#include "activity.h"
#include "groupingtestproject.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using groupingtest::GroupingTestProject;
using schedule::Activity;
using schedule::OrganizedEntry;
using schedule::Uuid;

OrganizedEntry row(const Activity* activity, int level) { return {activity->getUuid(), level}; }
OrganizedEntry heading(const Uuid& value, const Uuid& code, int level) {
  return {OrganizedEntry::Heading{value, code}, level};
}

std::vector<Uuid> uuidsOf(const std::vector<Activity*>& activities) {
  std::vector<Uuid> uuids;
  for (const Activity* activity : activities) uuids.push_back(activity->getUuid());
  return uuids;
}

TEST(ActivityCodeGrouping, WithoutShownCodesEveryActivityIsARootRowInSortedOrder) {
  GroupingTestProject p;
  Activity* b = p.add("B1", {{p.area.getUuid(), p.x}});
  // Added after B1 but expected before it, so the result follows the sort and not the order of
  // adding. B1 holds a value of area, which makes no heading while that code is not shown.
  Activity* a = p.add("A1");
  EXPECT_EQ(schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout),
            (std::vector<OrganizedEntry>{row(a, 1), row(b, 1)}));
  EXPECT_EQ(schedule::orderActivitiesByActivityCodes(p.activities, p.storepoint, p.layout), uuidsOf({a, b}));
}

// Three treatments meet here. Z1 holds the none value of area and comes first, without a heading
// but still at level 1. X and Y follow as headings at level 0 with their rows at level 1. N1 has
// no assignment and goes last, under a heading whose value is a default uuid.
TEST(ActivityCodeGrouping, NoneValueFirstThenValuesInCodeOrderThenTheHeadingWithoutValue) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  Activity* n1 = p.add("N1");
  Activity* y1 = p.add("Y1", {{area, p.y}});
  Activity* x2 = p.add("X2", {{area, p.x}});
  Activity* x1 = p.add("X1", {{area, p.x}});
  Activity* none = p.add("Z1", {{area, p.areaNone()}});
  p.show({area});
  EXPECT_EQ(schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout),
            (std::vector<OrganizedEntry>{row(none, 1), heading(p.x, area, 0), row(x1, 1), row(x2, 1),
                                         heading(p.y, area, 0), row(y1, 1), heading(Uuid{}, area, 0), row(n1, 1)}));
  EXPECT_EQ(schedule::orderActivitiesByActivityCodes(p.activities, p.storepoint, p.layout),
            uuidsOf({none, x1, x2, y1, n1}));
}

TEST(ActivityCodeGrouping, UnlistedValueStaysVisibleUnderTheHeadingWithoutValue) {
  // Both orders of meeting the shared heading: the unlisted value first, and
  // the missing value first.
  for (const bool unlistedFirst : {true, false}) {
    SCOPED_TRACE(unlistedFirst ? "unlisted value sorts first" : "missing value sorts first");
    GroupingTestProject p;
    const Uuid area = p.area.getUuid();
    Activity* unlisted = p.add(unlistedFirst ? "A1" : "B1");
    Activity* missing = p.add(unlistedFirst ? "B1" : "A1");
    Activity* x1 = p.add("X1", {{area, p.x}});
    // One activity gets a value the code does not list, the other has no value. Both must land
    // under a single heading in sorted order instead of opening two.
    p.assignUnlisted(unlisted, area);
    p.show({area});
    const Activity* first = unlistedFirst ? unlisted : missing;
    const Activity* second = unlistedFirst ? missing : unlisted;
    EXPECT_EQ(schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout),
              (std::vector<OrganizedEntry>{heading(p.x, area, 0), row(x1, 1), heading(Uuid{}, area, 0), row(first, 1),
                                           row(second, 1)}));
  }
}

TEST(ActivityCodeGrouping, SecondCodeNestsOneLevelDeeper) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  const Uuid phase = p.phase.getUuid();
  Activity* xq = p.add("A1", {{area, p.x}, {phase, p.q}});
  Activity* xp = p.add("A2", {{area, p.x}, {phase, p.p}});
  // The none value of the second code adds no heading, so A3 sits at level 1 directly under X,
  // ahead of P and Q. A4 has no phase at all and does get a heading without value at level 1,
  // which puts its row at level 2.
  Activity* xNone = p.add("A3", {{area, p.x}, {phase, p.schedule.getActivityCode(phase)->getNoneValue().uuid}});
  Activity* y = p.add("A4", {{area, p.y}});
  p.show({area, phase});
  EXPECT_EQ(schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout),
            (std::vector<OrganizedEntry>{heading(p.x, area, 0), row(xNone, 1), heading(p.p, phase, 1), row(xp, 2),
                                         heading(p.q, phase, 1), row(xq, 2), heading(p.y, area, 0),
                                         heading(Uuid{}, phase, 1), row(y, 2)}));
}

TEST(ActivityCodeGrouping, UnknownShownCodeIsLoggedForEachActivityAndSkipped) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  const Uuid unknown = schedule::newUuid();
  Activity* x1 = p.add("X1", {{area, p.x}});
  Activity* n1 = p.add("N1");
  // The unknown code still counts for depth: area, at position 1, gives headings at level 1 and
  // rows at level 2 although nothing stands at level 0.
  p.show({unknown, area});
  LogCapture log;
  EXPECT_EQ(schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout),
            (std::vector<OrganizedEntry>{heading(p.x, area, 1), row(x1, 2), heading(Uuid{}, area, 1), row(n1, 2)}));
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Could not look up " + schedule::uuidToString(unknown) + " found in displayed code"),
            2);
}

TEST(ActivityCodeGrouping, ResultDoesNotDependOnTheOrderOfTheGivenActivities) {
  GroupingTestProject p;
  const Uuid area = p.area.getUuid();
  const Uuid phase = p.phase.getUuid();
  p.add("A1", {{area, p.y}, {phase, p.p}});
  p.add("A2", {{area, p.x}});
  p.add("A3", {{phase, p.q}});
  p.add("A4");
  p.assignUnlisted(p.add("A5"), area);
  p.add("A6", {{area, p.x}, {phase, p.q}});
  p.show({area, phase});
  const auto expected = schedule::organizeByActivityCodes(p.activities, p.storepoint, p.layout);
  std::vector<Activity*> shuffled = p.activities;
  // Starting from A1 to A6, reversing and then moving the first two to the back gives A4, A3, A2,
  // A1, A6, A5, which is neither sorted nor plainly reversed.
  std::reverse(shuffled.begin(), shuffled.end());
  std::rotate(shuffled.begin(), shuffled.begin() + 2, shuffled.end());
  EXPECT_EQ(schedule::organizeByActivityCodes(shuffled, p.storepoint, p.layout), expected);
  EXPECT_EQ(schedule::orderActivitiesByActivityCodes(shuffled, p.storepoint, p.layout),
            schedule::orderActivitiesByActivityCodes(p.activities, p.storepoint, p.layout));
}

TEST(ActivityCodeGrouping, EmptyListGivesEmptyResults) {
  GroupingTestProject p;
  p.show({p.area.getUuid()});
  // A shown code creates no heading by itself; headings appear only with activities to put under
  // them.
  EXPECT_TRUE(schedule::organizeByActivityCodes({}, p.storepoint, p.layout).empty());
  EXPECT_TRUE(schedule::orderActivitiesByActivityCodes({}, p.storepoint, p.layout).empty());
}

}  // namespace
