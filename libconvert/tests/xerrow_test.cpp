/*
 * Checks how an IdAllocator numbers schedule objects and how a Row holds them and asks for those
 * numbers. A Row is built on an allocator, its setters fill slots, and getId with one kind bit
 * looks up whatever that slot holds, so rows on the same allocator agree on the numbers. Numbering
 * starts at 1000 on first request, with one counter shared by the kinds that are numbered. The
 * expected values therefore depend on the exact order of requests in a test: an added or moved
 * first request shifts the numbers after it.
 */
#include "xer/xerrow.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "relationship.h"
#include "resources.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace prj_convert::xer;
using schedule::Activity;
using schedule::BaseUnit;
using schedule::Relationship;
using schedule::Resource;
using schedule::ResourceAssignment;
using scheduletest::days;

namespace {

// Each call makes a new object, so two calls with the same name give two different resources. The
// assignment test below relies on that.
std::shared_ptr<Resource> makeResource(const std::string& name) {
  return std::make_shared<Resource>(name, Resource::Labor, "hours", BaseUnit::Days, 1.0, 8.0, schedule::currency_t(0),
                                    schedule::currency_t(0));
}

// GoogleTest builds a new fixture for each test, so numbering starts over every time. The
// allocator must stay declared before the row, which is constructed from it.
class XerIds : public ::testing::Test {
 protected:
  IdAllocator ids;
  Row row{ids, nullptr};
  Activity design{"A1000", BaseUnit::Days};
  Activity build{"A1010", BaseUnit::Days};
};

}  // namespace

TEST_F(XerIds, FirstNumberIs1000AndARepeatedRequestKeepsIt) {
  EXPECT_EQ(ids.getTaskId(&design), 1000);
  EXPECT_EQ(ids.getTaskId(&design), 1000);
  EXPECT_EQ(ids.getTaskId(&build), 1001);
  EXPECT_EQ(ids.getTaskId(&design), 1000);
}

TEST_F(XerIds, ManyActivitiesAskedInAnyOrderKeepTheirFirstNumbers) {
  // More activities than the first table holds, so that it grows while
  // numbers are handed out; none stands between them and keeps its own.
  schedule::ActivityManager schedule(BaseUnit::Days);
  std::vector<const Activity*> stored;
  for (int n = 0; n < 300; ++n)
    stored.push_back(schedule.addActivity(Activity("B" + std::to_string(1000 + n), BaseUnit::Days)));
  // 7919 % 300 is 119, which shares no factor with 300, so the steps 0, 119, 238, 57 and so on
  // reach each index exactly once. Changing the count of 300 to a multiple of 7919 would break
  // this.
  std::vector<std::size_t> order;
  for (std::size_t n = 0; n < stored.size(); ++n) order.push_back((n * 7919) % stored.size());
  std::vector<std::int32_t> numberOf(stored.size(), 0);
  std::int32_t next = IdAllocator::kFirstId;
  for (const std::size_t n : order) {
    // Index 150 comes up halfway, after 150 activities have taken 1000 to 1149. The null request
    // then takes 1150 and the activity itself 1151.
    if (n == 150) {
      EXPECT_EQ(ids.getTaskId(nullptr), next++) << "none, among them";
    }
    numberOf[n] = ids.getTaskId(stored[n]);
    EXPECT_EQ(numberOf[n], next++) << "activity " << n;
  }
  // Second pass, in storage order rather than request order: the numbers must still be those noted
  // during the first pass.
  for (std::size_t n = 0; n < stored.size(); ++n) EXPECT_EQ(ids.getTaskId(stored[n]), numberOf[n]) << n;
  // The null request came directly before activity 150, so its number is one less: 1150 against
  // 1151.
  EXPECT_EQ(ids.getTaskId(nullptr), numberOf[150] - 1);
  // 300 activities and one null make 301 numbers, so the next one is 1301. The repeated requests
  // above took none.
  EXPECT_EQ(ids.peekNextId(), next);
}

TEST_F(XerIds, ActivitiesNumberedByPositionKeepFirstComeOrderWithAllOthers) {
  schedule::ActivityManager schedule(BaseUnit::Days);
  std::vector<const Activity*> stored;
  for (const char* id : {"B100", "B110", "B120", "B130"})
    stored.push_back(schedule.addActivity(Activity(id, BaseUnit::Days)));
  // Built once all four activities are in the schedule, and handed to the allocator before the
  // first request.
  const ActivityPositions positions(schedule);
  ids.numberActivitiesAt(positions);
  auto calendar = std::make_shared<schedule::Calendar>("Standard");
  row.setCalendar(calendar);

  struct Request {
    const char* name;
    const Activity* activity;
    std::int32_t expected;
  };
  // First requests run 1000 for stored[3], 1001 for design, 1002 for stored[0], 1003 for the
  // calendar, 1004 for null, 1005 for stored[2] and 1006 for stored[1]. A number thus follows the
  // order of asking, not the position in the schedule, and an activity outside the schedule takes
  // its turn like the others.
  const std::vector<Request> requests = {
      {"a late stored one first", stored[3], 1000},
      {"one of no schedule", &design, 1001},
      {"the first stored", stored[0], 1002},
      {"none, after a calendar", nullptr, 1004},
      {"the late stored one again", stored[3], 1000},
      {"the one of no schedule again", &design, 1001},
      {"none again", nullptr, 1004},
      {"one not yet asked", stored[2], 1005},
      {"the first stored again", stored[0], 1002},
      {"the last not yet asked", stored[1], 1006},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    // The calendar is asked for just before null, so it draws 1003 and null gets 1004. When null
    // comes round again, the calendar must still answer 1003.
    if (r.activity == nullptr) {
      EXPECT_EQ(row.getId(kind::Calendar), 1003) << "a calendar between the activities";
    }
    EXPECT_EQ(ids.getTaskId(r.activity), r.expected);
  }
  EXPECT_EQ(ids.peekNextId(), 1007);
}

TEST_F(XerIds, AllKindsDrawFromOneCounterInRequestOrder) {
  auto calendar = std::make_shared<schedule::Calendar>("Standard");
  auto crew = makeResource("Crew");
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  phase.addValue({"Design", schedule::newUuid()});
  // Only the address of this int matters; it serves as the identity of the OBS node.
  int obsMarker = 0;
  row.setCalendar(calendar);
  row.setActivity(&design);
  row.setResource(crew);
  row.setActivityCode(&phase);
  row.setCodeValue(&phase.getValues().front());
  row.setObsNode(&obsMarker);

  struct Request {
    const char* name;
    std::uint32_t kind;
    std::int32_t expected;
  };
  // Seven different objects are asked for in nine requests, so the numbers end at 1006. The
  // project slot was never set, yet its null still takes a number.
  const std::vector<Request> requests = {
      {"calendar first", kind::Calendar, 1000},        {"then the activity", kind::Activity, 1001},
      {"the calendar again", kind::Calendar, 1000},    {"the resource", kind::Resource, 1002},
      {"the code", kind::ActivityCode, 1003},          {"the code value", kind::CodeValue, 1004},
      {"the OBS node", kind::ObsNode, 1005},           {"the activity again", kind::Activity, 1001},
      {"the empty project slot", kind::Project, 1006},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(row.getId(r.kind), r.expected);
  }
  EXPECT_EQ(ids.getTaskId(&design), 1001) << "the row and the allocator share one map";
}

TEST_F(XerIds, EmptySlotsAreNumberedLikeObjects) {
  // Eleven kinds give 1000 to 1010. An empty slot gets its own number under each kind, so null as
  // an activity and null as a calendar are not the same entry.
  const std::vector<std::uint32_t> kinds = {kind::Activity,   kind::Relationship, kind::Calendar, kind::Project,
                                            kind::WbsNode,    kind::ObsNode,      kind::Resource, kind::RateOwner,
                                            kind::Assignment, kind::ActivityCode, kind::CodeValue};
  std::int32_t expected = IdAllocator::kFirstId;
  for (const std::uint32_t k : kinds) {
    SCOPED_TRACE(k);
    EXPECT_EQ(row.getId(k), expected);
    EXPECT_EQ(row.getId(k), expected) << "asked twice";
    ++expected;
  }
  Row other(ids, nullptr);
  // Activity was the first kind asked for above, hence the first number.
  EXPECT_EQ(other.getId(kind::Activity), IdAllocator::kFirstId) << "another empty row shares the null key";
}

TEST_F(XerIds, KindsWithoutMapAnswerZeroAndUseNoNumber) {
  schedule::Storepoint* noStorepoint = nullptr;
  row.setStorepoint(noStorepoint);
  row.setSequenceNumber(7);
  // The last value joins two kinds that are numbered separately; getId answers for a single kind
  // bit, so the combination matches none.
  for (const std::uint32_t k : {kind::Storepoint, kind::SequenceNumber, 0u, 0x2000u, kind::Activity | kind::Calendar}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(row.getId(k), 0);
  }
  // The zeros must not have advanced the counter, or numbers given later would have gaps.
  EXPECT_EQ(ids.peekNextId(), IdAllocator::kFirstId);
}

TEST_F(XerIds, OneResourceHasSeparateNumbersAsResourceAndAsRateOwner) {
  auto crew = makeResource("Crew");
  row.setResource(crew);
  row.setRateOwner(crew);
  // The same pointer sits in both slots, but each kind keeps its own entries, so it is numbered
  // twice. Asking the allocator directly below must find the same two entries.
  EXPECT_EQ(row.getId(kind::Resource), 1000);
  EXPECT_EQ(row.getId(kind::RateOwner), 1001);
  EXPECT_EQ(ids.getResourceId(crew.get()), 1000);
  EXPECT_EQ(ids.getRateId(crew.get()), 1001);
}

TEST_F(XerIds, EqualRelationshipValuesShareANumber) {
  // Relationships are numbered by value, not by address. The variants below each change one thing
  // from this one: the lag, the type or the direction.
  Relationship fs(&design, &build);
  fs.setType(Relationship::FS);
  fs.setLag(days(2));
  Relationship sameAgain = fs;
  sameAgain.setVisitCount(5);  // not part of the value
  Relationship otherLag = fs;
  otherLag.setLag(days(3));
  Relationship otherType = fs;
  otherType.setType(Relationship::SS);
  Relationship reversed(&build, &design);
  reversed.setType(Relationship::FS);
  reversed.setLag(days(2));

  // Two rows with separate but equal relationships must both answer 1000; the next three requests
  // each differ in value and move on to 1001, 1002 and 1003.
  Row first(ids, nullptr);
  first.setRelationship(fs);
  Row second(ids, nullptr);
  second.setRelationship(sameAgain);
  EXPECT_EQ(first.getId(kind::Relationship), 1000);
  EXPECT_EQ(second.getId(kind::Relationship), 1000);
  EXPECT_EQ(ids.getRelationshipId(otherLag), 1001);
  EXPECT_EQ(ids.getRelationshipId(otherType), 1002);
  EXPECT_EQ(ids.getRelationshipId(reversed), 1003);
}

TEST_F(XerIds, EqualAssignmentValuesShareANumber) {
  auto crew = makeResource("Crew");
  // Assignments are numbered by value too. The copy shares 1000, while another accrual, another
  // allocation of 3.0 instead of 2.0, or another resource each make a new value.
  const ResourceAssignment assignment(&design, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Prorated);
  const ResourceAssignment copy = assignment;
  const ResourceAssignment otherAccrual(&design, crew, ResourceAssignment::Base, 2.0, ResourceAssignment::Start);
  const ResourceAssignment otherAllocation(&design, crew, ResourceAssignment::Base, 3.0, ResourceAssignment::Prorated);
  // The name matches but the resource is a different object, so the assignment counts as different
  // and gets 1003.
  const ResourceAssignment sameNameOtherResource(&design, makeResource("Crew"), ResourceAssignment::Base, 2.0,
                                                 ResourceAssignment::Prorated);
  row.setAssignment(assignment);
  EXPECT_EQ(row.getId(kind::Assignment), 1000);
  EXPECT_EQ(ids.getAssignmentId(copy), 1000);
  EXPECT_EQ(ids.getAssignmentId(otherAccrual), 1001);
  EXPECT_EQ(ids.getAssignmentId(otherAllocation), 1002);
  EXPECT_EQ(ids.getAssignmentId(sameNameOtherResource), 1003);
}

TEST(XerRow, NewRowHoldsNothing) {
  IdAllocator ids;
  const Row row(ids, nullptr);
  EXPECT_EQ(row.getKindMask(), 0u);
  EXPECT_EQ(&row.getAllocator(), &ids);
  EXPECT_EQ(row.getOptions(), nullptr);
  EXPECT_EQ(row.getActivity(), nullptr);
  EXPECT_EQ(row.getCalendar(), nullptr);
  EXPECT_EQ(row.getStorepoint(), nullptr);
  EXPECT_EQ(row.getProject(), nullptr);
  EXPECT_EQ(row.getObsNode(), nullptr);
  EXPECT_EQ(row.getWbsNode(), nullptr);
  EXPECT_EQ(row.getResource(), nullptr);
  EXPECT_EQ(row.getRateOwner(), nullptr);
  EXPECT_EQ(row.getActivityCode(), nullptr);
  EXPECT_EQ(row.getCodeValue(), nullptr);
  EXPECT_EQ(row.getSequenceNumber(), 0);
  // Relationship and assignment slots hold values rather than pointers, so an empty one reads as a
  // default value: no type, no ends and no lag.
  EXPECT_EQ(row.getRelationship().getType(), Relationship::None);
  EXPECT_EQ(row.getRelationship().getPredecessor(), nullptr);
  EXPECT_EQ(row.getRelationship().getSuccessor(), nullptr);
  EXPECT_EQ(row.getRelationship().getLag(), days(0));
  EXPECT_EQ(row.getAssignment().getActivity(), nullptr);
  EXPECT_EQ(row.getAssignment().getResource(), nullptr);
  // Prorated is what an empty assignment reports, so the accrual alone does not show that the slot
  // is filled.
  EXPECT_EQ(row.getAssignment().getAccrueAt(), ResourceAssignment::Prorated);
}

TEST(XerRow, EachSetterStoresItsObjectAndSetsItsBit) {
  IdAllocator ids;
  Activity activity("A1000", BaseUnit::Days);
  auto calendar = std::make_shared<schedule::Calendar>("Standard");
  auto crew = makeResource("Crew");
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  // Its address stands for objects of several types. The row may only store and return these
  // pointers; following one would read an int as another type.
  int marker = 0;
  Relationship relationship(&activity, &activity);
  // Total and End are chosen over the defaults so that a slot left untouched cannot compare equal.
  const ResourceAssignment assignment(&activity, crew, ResourceAssignment::Total, 1.0, ResourceAssignment::End);
  // The two functions capture the locals above by reference, so the cases must not outlive them.
  struct Case {
    const char* name;
    std::uint32_t bit;
    std::function<void(Row&)> set;
    std::function<bool(const Row&)> holds;
  };
  const std::vector<Case> cases = {
      {"activity", kind::Activity, [&](Row& r) { r.setActivity(&activity); },
       [&](const Row& r) { return r.getActivity() == &activity; }},
      {"relationship", kind::Relationship, [&](Row& r) { r.setRelationship(relationship); },
       [&](const Row& r) { return r.getRelationship() == relationship; }},
      {"calendar", kind::Calendar, [&](Row& r) { r.setCalendar(calendar); },
       [&](const Row& r) { return r.getCalendar() == calendar; }},
      {"storepoint", kind::Storepoint,
       [&](Row& r) { r.setStorepoint(reinterpret_cast<const schedule::Storepoint*>(&marker)); },
       [&](const Row& r) { return r.getStorepoint() == reinterpret_cast<const schedule::Storepoint*>(&marker); }},
      {"project", kind::Project,
       [&](Row& r) { r.setProject(reinterpret_cast<const schedule::ProjectManager*>(&marker)); },
       [&](const Row& r) { return r.getProject() == reinterpret_cast<const schedule::ProjectManager*>(&marker); }},
      {"WBS node", kind::WbsNode, [&](Row& r) { r.setWbsNode(reinterpret_cast<const prj_convert::WbsNode*>(&marker)); },
       [&](const Row& r) { return r.getWbsNode() == reinterpret_cast<const prj_convert::WbsNode*>(&marker); }},
      {"OBS node", kind::ObsNode, [&](Row& r) { r.setObsNode(&marker); },
       [&](const Row& r) { return r.getObsNode() == &marker; }},
      {"resource", kind::Resource, [&](Row& r) { r.setResource(crew); },
       [&](const Row& r) { return r.getResource() == crew; }},
      {"rate owner", kind::RateOwner, [&](Row& r) { r.setRateOwner(crew); },
       [&](const Row& r) { return r.getRateOwner() == crew; }},
      {"assignment", kind::Assignment, [&](Row& r) { r.setAssignment(assignment); },
       [&](const Row& r) { return r.getAssignment() == assignment; }},
      {"activity code", kind::ActivityCode, [&](Row& r) { r.setActivityCode(&phase); },
       [&](const Row& r) { return r.getActivityCode() == &phase; }},
      {"code value", kind::CodeValue, [&](Row& r) { r.setCodeValue(&phase.getNoneValue()); },
       [&](const Row& r) { return r.getCodeValue() == &phase.getNoneValue(); }},
      {"sequence number", kind::SequenceNumber, [&](Row& r) { r.setSequenceNumber(42); },
       [&](const Row& r) { return r.getSequenceNumber() == 42; }},
  };
  Row all(ids, nullptr);
  std::uint32_t mask = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh row shows that a setter touches its own slot and bit. Several cases share the
    // marker's address or the same resource, so a value written to the wrong slot could go unseen
    // in the row that gathers them all.
    Row row(ids, nullptr);
    c.set(row);
    EXPECT_EQ(row.getKindMask(), c.bit);
    EXPECT_TRUE(c.holds(row));
    // The same setter on the gathering row must add its bit and keep the earlier ones.
    c.set(all);
    mask |= c.bit;
    EXPECT_EQ(all.getKindMask(), mask);
  }
  const Row copy = all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.holds(copy)) << "a copied row keeps every slot";
  }
}
