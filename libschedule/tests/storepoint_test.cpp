/*
 * Checks Storepoint, a named schedule with a data date, a proposed data date, an identity and free
 * metadata. The tests cover what construction reads from the clock, how the data date setters cut
 * times to days, and the two ways of copying: clone keeps the identity, cloneAs makes a child with
 * a new one. The rest deals with which activities fall in the update window and with the
 * comparisons used for sorting. Time comes from a replaceable clock, which has to be installed
 * before the storepoint or copy under test is made.
 */
#include "storepoint.h"

#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace schedule;

using basetest::ManualClock;
using scheduletest::at;

namespace {

// The storepoint takes ownership of a new, empty schedule that counts in days.
std::unique_ptr<Storepoint> makeStorepoint(const std::string& name) {
  return std::make_unique<Storepoint>(name, std::make_unique<ActivityManager>(BaseUnit::Days));
}

// A storepoint with every copied field away from its default.
std::unique_ptr<Storepoint> makeFilledStorepoint() {
  auto source = makeStorepoint("Update 3");
  // A new storepoint has a nil parent, so a random one shows that clone copies the field and that
  // cloneAs replaces it with the source's own UUID.
  source->parentUuid = schedule::newUuid();
  // Far from the current time, so a copy that read the clock instead of copying the field would
  // differ.
  source->creationTime = at(2020, 5, 6, 7, 8, 9);
  source->setDataDate(at(2024, 3, 4));
  // Differs from the data date, so that mixing up the two fields in a copy is noticed.
  source->setProposedDataDate(at(2024, 3, 11));
  // Stored as an int, and std::any_cast<int> in the tests requires exactly that type.
  source->metadata("legacy-version") = 3;
  source->idIncrement = 5;
  ActivityManager& schedule = *source->activityManager;
  Activity* design = schedule.addActivity(Activity("A1000", BaseUnit::Days));
  Activity* build = schedule.addActivity(Activity("A1010", BaseUnit::Days));
  Relationship r(design, build);
  r.setType(Relationship::FS);
  schedule.addRelationship(r, true);
  return source;
}

// The copy holds its own activities with the source's identities, and its
// relationship joins its own activities.
void expectDeepCopyOfSchedule(const ActivityManager& source, const ActivityManager& copy) {
  // A failing ASSERT leaves only this helper; the calling test carries on.
  ASSERT_NE(&source, &copy);
  // Addresses of the source's objects: a copy that shared an activity would pass the ID and UUID
  // comparisons but is caught here.
  std::set<const Activity*> sourceObjects(source.activitiesBegin(), source.activitiesEnd());
  ASSERT_EQ(copy.getActivityCount(), source.getActivityCount());
  for (auto it = copy.activitiesBegin(); it != copy.activitiesEnd(); ++it) {
    SCOPED_TRACE((*it)->getId());
    EXPECT_FALSE(sourceObjects.contains(*it));
    // Activities are paired by UUID, so nothing is assumed about the order in which the copy lists
    // them.
    auto original = source.getActivityByUuid((*it)->getUuid());
    ASSERT_TRUE(original.has_value());
    EXPECT_EQ((*original)->getId(), (*it)->getId());
  }
  const Activity* build = copy.getActivity("A1010").value();
  ASSERT_EQ(build->getPredecessors().size(), 1u);
  // Compares addresses, not IDs, because a relationship still pointing into the source would show
  // the same ID A1000. This relies on the A1000 to A1010 link made by makeFilledStorepoint.
  EXPECT_EQ(build->getPredecessors().front().getPredecessor(), copy.getActivity("A1000").value());
}

}  // namespace

TEST(Storepoint, NewStorepointIsCreatedNowWithTodayAsDataDates) {
  const ManualClock clock(at(2024, 3, 4, 15, 30, 7));
  auto schedule = std::make_unique<ActivityManager>(BaseUnit::Days);
  // Kept because the move below empties `schedule`; it proves that the storepoint holds the very
  // object it was given.
  const ActivityManager* given = schedule.get();
  Storepoint storepoint("Current", std::move(schedule));

  EXPECT_EQ(storepoint.getName(), "Current");
  EXPECT_EQ(storepoint.activityManager.get(), given);
  EXPECT_NE(storepoint.uuid, schedule::nilUuid());
  // The same name twice still gives two identities.
  EXPECT_NE(storepoint.uuid, makeStorepoint("Current")->uuid);
  EXPECT_EQ(storepoint.parentUuid, schedule::nilUuid());
  EXPECT_EQ(storepoint.idIncrement, 10);
  EXPECT_TRUE(storepoint.metadataValues.empty());

  EXPECT_EQ(storepoint.creationTime, at(2024, 3, 4, 15, 30, 7));
  // The time of day is dropped: 15:30:07 on 4 March becomes midnight of 4 March, while the
  // creation time above keeps it.
  EXPECT_EQ(storepoint.dataDate, at(2024, 3, 4));
  EXPECT_EQ(storepoint.proposedDataDate, at(2024, 3, 4));
}

TEST(Storepoint, DataDatesComeFromTheSameReadingAsTheCreationTime) {
  // Created before the clock is replaced, so building the schedule cannot use up the first
  // reading.
  auto schedule = std::make_unique<ActivityManager>(BaseUnit::Days);
  // A clock that moves on with every reading: a second reading would be the next day.
  Instant time = at(2024, 3, 4, 23, 59, 59);
  // The first reading is 23:59:59 on 4 March and the next would be midnight of 5 March, which
  // would put the data dates a day after the creation time.
  const base::ClockOverride clock([&time] {
    const Instant reading = time;
    time += boost::posix_time::seconds(1);
    return reading;
  });
  const Storepoint storepoint("Current", std::move(schedule));
  EXPECT_EQ(storepoint.creationTime, at(2024, 3, 4, 23, 59, 59));
  EXPECT_EQ(storepoint.dataDate, at(2024, 3, 4));
  EXPECT_EQ(storepoint.proposedDataDate, at(2024, 3, 4));
}

TEST(Storepoint, DataDateSettersKeepOnlyTheDay) {
  struct Case {
    const char* name;
    Instant given;
    Instant stored;
  };
  // Times are cut down, not rounded: one microsecond before 5 March still gives 4 March. The
  // special values have no day to cut to and must come through unchanged. Boost treats two
  // not_a_date_time values as equal, so the unset case can be compared like the others.
  const Case cases[] = {
      {"afternoon", at(2024, 3, 4, 15, 30), at(2024, 3, 4)},
      {"midnight", at(2024, 3, 4), at(2024, 3, 4)},
      {"last microsecond of the day", at(2024, 3, 5) - boost::posix_time::microseconds(1), at(2024, 3, 4)},
      {"unset", Instant(boost::posix_time::not_a_date_time), Instant(boost::posix_time::not_a_date_time)},
      {"plus infinity", Instant(boost::posix_time::pos_infin), Instant(boost::posix_time::pos_infin)},
      {"minus infinity", Instant(boost::posix_time::neg_infin), Instant(boost::posix_time::neg_infin)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto storepoint = makeStorepoint("Current");
    storepoint->setDataDate(c.given);
    storepoint->setProposedDataDate(c.given);
    EXPECT_EQ(storepoint->dataDate, c.stored);
    EXPECT_EQ(storepoint->proposedDataDate, c.stored);
  }
}

// An exact copy includes the UUID and the creation time, so source and copy cannot be told apart
// by identity. cloneAs is the variant that gives a new one.
TEST(Storepoint, CloneIsAnExactCopyWithItsOwnSchedule) {
  auto source = makeFilledStorepoint();
  auto copy = source->clone();

  EXPECT_EQ(copy->name, source->name);
  EXPECT_EQ(copy->uuid, source->uuid);
  EXPECT_EQ(copy->parentUuid, source->parentUuid);
  EXPECT_EQ(copy->creationTime, source->creationTime);
  EXPECT_EQ(copy->dataDate, source->dataDate);
  EXPECT_EQ(copy->proposedDataDate, source->proposedDataDate);
  EXPECT_EQ(copy->idIncrement, 5);
  ASSERT_TRUE(copy->hasMetadata("legacy-version"));
  EXPECT_EQ(std::any_cast<int>(copy->metadata("legacy-version")), 3);
  expectDeepCopyOfSchedule(*source->activityManager, *copy->activityManager);

  // Changes to the source after the copy stay out of it.
  source->activityManager->deleteActivity(source->activityManager->getActivity("A1000").value());
  source->metadata("legacy-version") = 4;
  EXPECT_TRUE(copy->activityManager->hasActivity("A1000"));
  EXPECT_EQ(copy->activityManager->getActivity("A1010").value()->getPredecessors().size(), 1u);
  EXPECT_EQ(std::any_cast<int>(copy->metadata("legacy-version")), 3);
}

// Name, UUID, parent and creation time are set anew by cloneAs; the dates, the ID increment, the
// metadata and the schedule come from the source.
TEST(Storepoint, CloneAsGivesEachCopyANewIdentityUnderTheSource) {
  auto source = makeFilledStorepoint();
  ManualClock clock(at(2024, 3, 12, 10));
  auto first = source->cloneAs("Update 4");
  // Moving the clock between the copies shows that each takes its own reading, 10:00 for the first
  // and 10:01 for the second.
  clock.advance(boost::posix_time::minutes(1));
  auto second = source->cloneAs("Update 4b");

  EXPECT_EQ(first->name, "Update 4");
  EXPECT_EQ(second->name, "Update 4b");
  EXPECT_NE(first->uuid, source->uuid);
  EXPECT_NE(second->uuid, source->uuid);
  EXPECT_NE(first->uuid, second->uuid);
  EXPECT_EQ(first->creationTime, at(2024, 3, 12, 10));
  EXPECT_EQ(second->creationTime, at(2024, 3, 12, 10, 1));
  for (const Storepoint* copy : {first.get(), second.get()}) {
    SCOPED_TRACE(copy->name);
    EXPECT_EQ(copy->parentUuid, source->uuid);
    EXPECT_EQ(copy->dataDate, at(2024, 3, 4));
    EXPECT_EQ(copy->proposedDataDate, at(2024, 3, 11));
    EXPECT_EQ(copy->idIncrement, 5);
    ASSERT_TRUE(copy->hasMetadata("legacy-version"));
    // The copy is const here, so the value is read with at(), which does not insert a missing key.
    EXPECT_EQ(std::any_cast<int>(copy->metadataValues.at("legacy-version")), 3);
    expectDeepCopyOfSchedule(*source->activityManager, *copy->activityManager);
  }
}

TEST(Storepoint, MetadataInsertsAnEmptyValueForAMissingKey) {
  auto storepoint = makeStorepoint("Current");
  EXPECT_FALSE(storepoint->hasMetadata("legacy-revision"));

  // Merely asking for the value creates the entry, as operator[] of a map does. Code that only
  // wants to know whether a key exists has to use hasMetadata.
  EXPECT_FALSE(storepoint->metadata("legacy-revision").has_value());
  EXPECT_TRUE(storepoint->hasMetadata("legacy-revision"));

  storepoint->metadata("legacy-revision") = 12;
  EXPECT_EQ(std::any_cast<int>(storepoint->metadata("legacy-revision")), 12);
  // The reads and the write all went to one entry.
  EXPECT_EQ(storepoint->metadataValues.size(), 1u);
  EXPECT_FALSE(storepoint->hasMetadata("legacy-version"));
}

// An activity is outside when its current start lies after the proposed data date. Otherwise it is
// inside if its current finish lies after the data date, complete or not, or if its work is still
// open.
TEST(Storepoint, UpdateWindowHoldsOpenWorkUpToTheProposedDataDate) {
  const Instant unset;
  const Instant dataDate = at(2024, 3, 4);
  const Instant proposed = at(2024, 3, 11);
  struct Case {
    const char* name;
    Activity::Type type;
    Instant currentStart;
    Instant currentFinish;
    Instant actualStart;
    Instant actualFinish;
    bool inWindow;
  };
  // The window runs from 4 to 11 March. A start on 11 March is in and one on 12 March is out. Work
  // finishing on 8 March is in even when complete, but work that finished on 1 March is in only
  // while it lacks an actual finish. A finish one microsecond into 4 March does not yet count as
  // after the data date. A start milestone needs no actual finish: its actual start alone
  // completes it.
  const Case cases[] = {
      {"runs past the data date", Activity::Task, at(2024, 3, 1), at(2024, 3, 8), unset, unset, true},
      {"starts on the proposed data date", Activity::Task, proposed, at(2024, 3, 15), unset, unset, true},
      {"starts after the proposed data date", Activity::Task, at(2024, 3, 12), at(2024, 3, 15), unset, unset, false},
      {"complete but its dates reach past the data date", Activity::Task, at(2024, 3, 1), at(2024, 3, 8),
       at(2024, 3, 1), at(2024, 3, 8), true},
      {"ends before the data date, started only", Activity::Task, at(2024, 2, 26), at(2024, 3, 1), at(2024, 2, 26),
       unset, true},
      {"ends before the data date, complete", Activity::Task, at(2024, 2, 26), at(2024, 3, 1), at(2024, 2, 26),
       at(2024, 3, 1), false},
      {"ends before the data date, not started", Activity::Task, at(2024, 2, 26), at(2024, 3, 1), unset, unset, true},
      {"last instant on the data date, complete", Activity::Task, at(2024, 2, 26),
       dataDate + boost::posix_time::microseconds(1), at(2024, 2, 26), at(2024, 3, 1), false},
      {"start milestone started before the data date", Activity::StartMilestone, at(2024, 3, 1), at(2024, 3, 1),
       at(2024, 3, 1), unset, false},
      {"no dates, not started", Activity::Task, unset, unset, unset, unset, true},
      {"no dates, complete", Activity::Task, unset, unset, at(2024, 2, 26), at(2024, 3, 1), false},
      // An unset current finish is not after the data date: progress decides.
      {"no current finish, complete", Activity::Task, at(2024, 3, 1), unset, at(2024, 2, 26), at(2024, 3, 1), false},
      // An unset current start is not after the proposed data date.
      {"no current start, ends after the data date", Activity::Task, unset, at(2024, 3, 8), unset, unset, true},
  };
  auto storepoint = makeStorepoint("Current");
  storepoint->setDataDate(dataDate);
  storepoint->setProposedDataDate(proposed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity("A1000", BaseUnit::Days);
    activity.setType(c.type);
    activity.setCurrentPeriod(schedule::Period(c.currentStart, c.currentFinish));
    activity.setActualPeriod(schedule::Period(c.actualStart, c.actualFinish));
    EXPECT_EQ(storepoint->isActivityInWindow(&activity), c.inWindow);
  }
}

// Both activities start on 12 March, one day after the proposed data date used in the other tests,
// and `done` has actual dates as well.
TEST(Storepoint, UnsetWindowDatesExcludeNothingByDate) {
  Activity late("A1000", BaseUnit::Days);
  late.setCurrentPeriod(schedule::Period(at(2024, 3, 12), at(2024, 3, 15)));
  Activity done("A1010", BaseUnit::Days);
  done.setCurrentPeriod(schedule::Period(at(2024, 3, 12), at(2024, 3, 15)));
  done.setActualPeriod(schedule::Period(at(2024, 3, 12), at(2024, 3, 15)));

  auto noProposedDate = makeStorepoint("Current");
  noProposedDate->setDataDate(at(2024, 3, 4));
  noProposedDate->setProposedDataDate(Instant());
  // With no proposed data date there is no upper limit, and the finish on 15 March lies after the
  // data date of 4 March, so even the complete activity is in.
  EXPECT_TRUE(noProposedDate->isActivityInWindow(&late));
  EXPECT_TRUE(noProposedDate->isActivityInWindow(&done));

  // Without a data date only progress counts, whatever the proposed data date.
  auto noDataDate = makeStorepoint("Current");
  noDataDate->setDataDate(Instant());
  noDataDate->setProposedDataDate(at(2024, 3, 11));
  EXPECT_TRUE(noDataDate->isActivityInWindow(&late));
  EXPECT_FALSE(noDataDate->isActivityInWindow(&done));
}

TEST(Storepoint, NullActivityIsLoggedAndOutsideTheWindow) {
  auto storepoint = makeStorepoint("Current");
  // Has to exist before the call, or the message would not be captured.
  LogCapture log;
  EXPECT_FALSE(storepoint->isActivityInWindow(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null activity"));
  // The message carries the UUID, which tells storepoints of the same name apart.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, schedule::uuidToString(storepoint->uuid)));
}

TEST(Storepoint, ProjectStartOfCountsOnlyAProperStart) {
  struct Case {
    const char* name;
    Instant projectStart;
    std::optional<Instant> expected;
  };
  // Boost's infinities are values of the same type as real times, so testing for not_a_date_time
  // alone would let them through as a start.
  const Case cases[] = {
      {"proper", at(2024, 3, 4, 8), at(2024, 3, 4, 8)},
      {"unset", Instant(boost::posix_time::not_a_date_time), std::nullopt},
      {"plus infinity", Instant(boost::posix_time::pos_infin), std::nullopt},
      {"minus infinity", Instant(boost::posix_time::neg_infin), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto storepoint = makeStorepoint("Current");
    storepoint->activityManager->setProjectStart(c.projectStart);
    EXPECT_EQ(projectStartOf(storepoint.get()), c.expected);
  }

  // A missing storepoint and a storepoint without a schedule give the same answer as a schedule
  // without a start, so callers need no checks of their own beforehand.
  EXPECT_EQ(projectStartOf(nullptr), std::nullopt);
  const Storepoint withoutSchedule("Empty", nullptr);
  EXPECT_EQ(projectStartOf(&withoutSchedule), std::nullopt);
}

TEST(Storepoint, NamesOrderByteWiseWithAPrefixFirst) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
  };
  // Z is 0x5A and a is 0x61, so capitals come first whatever the alphabet says. The last name
  // begins with byte 0xC3, which follows z (0x7A) only when bytes are compared as unsigned; as a
  // signed char it would be negative and come first.
  const Case cases[] = {
      {"prefix first", "Base", "Baseline"},
      {"upper case before lower case", "Zeta", "alpha"},
      {"ASCII before a multi-byte character", "zeta", "\xC3\xA9tude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto first = makeStorepoint(c.first);
    auto second = makeStorepoint(c.second);
    EXPECT_TRUE(storepointNameLess(*first, *second));
    EXPECT_FALSE(storepointNameLess(*second, *first));
    // Equal names must not be less than each other, which std::sort and ordered containers demand
    // of a comparison.
    EXPECT_FALSE(storepointNameLess(*first, *makeStorepoint(c.first)));
  }
}

TEST(Storepoint, DatesOrderByTimeWithUnsetDatesLast) {
  auto march = makeStorepoint("March");
  auto april = makeStorepoint("April");
  auto unset = makeStorepoint("Unset");
  auto infinite = makeStorepoint("Infinite");
  march->setDataDate(at(2024, 3, 4));
  april->setDataDate(at(2024, 4, 1));
  unset->setDataDate(Instant());
  infinite->setDataDate(Instant(boost::posix_time::pos_infin));
  // March has the earlier data date but was created one second after April, so a comparison that
  // used the wrong field would give the opposite result.
  march->creationTime = at(2024, 3, 4, 9, 0, 1);
  april->creationTime = at(2024, 3, 4, 9, 0, 0);
  unset->creationTime = Instant();
  infinite->creationTime = Instant(boost::posix_time::pos_infin);

  EXPECT_TRUE(storepointCreationLess(*april, *march));
  EXPECT_FALSE(storepointCreationLess(*march, *april));
  EXPECT_FALSE(storepointCreationLess(*march, *march));

  // Sorting must stay a strict weak ordering when a date is missing.
  std::vector<const Storepoint*> byDataDate = {infinite.get(), unset.get(), april.get(), march.get()};
  // Boost's own < is false both ways when one side is not_a_date_time. Unset would then tie with
  // both March and April although those two differ, and std::sort has undefined behaviour with
  // such a comparison.
  std::sort(byDataDate.begin(), byDataDate.end(),
            [](const Storepoint* a, const Storepoint* b) { return storepointDataDateLess(*a, *b); });
  std::vector<std::string> names;
  for (const Storepoint* storepoint : byDataDate) names.push_back(storepoint->name);
  // An unset date comes after the real dates but before plus infinity. The input was in exactly
  // the reverse order, so nothing is right by luck.
  EXPECT_EQ(names, (std::vector<std::string>{"March", "April", "Unset", "Infinite"}));
  EXPECT_FALSE(storepointDataDateLess(*unset, *unset));

  EXPECT_TRUE(storepointCreationLess(*march, *unset));
  EXPECT_FALSE(storepointCreationLess(*unset, *march));
  EXPECT_TRUE(storepointCreationLess(*unset, *infinite));
}
