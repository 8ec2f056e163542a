/*
 * Checks how a link between two activities is stored, compared, hashed and named, when it counts
 * as active or driving, and which link types a pair of activity kinds permits. Most tests walk a
 * table of cases, build fresh activities for each one, set their dates or progress, and then query
 * a relationship pointing at them. A relationship keeps the addresses of its activities, so each
 * test declares the activities first and lets them outlive it. The tests share only constant dates
 * and small builders, so they can run in any order. Bad input is expected to give a plain result
 * plus a logged error.
 */
#include "relationship.h"

#include "activity.h"
#include "calendar.h"
#include "logcapture.h"
#include "relationshiprules.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <initializer_list>
#include <memory>
#include <unordered_set>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;

namespace {

// March 2024: Monday the 4th to Tuesday the 12th.
const Instant mon4 = at(2024, 3, 4), thu7 = at(2024, 3, 7), sat9 = at(2024, 3, 9);
// Each instant stands at the start of its day, so a finish of sat9 means that work ended with
// Friday. On a five-day calendar no working time lies between sat9 and mon11, which the driving
// cases rely on.
const Instant mon11 = at(2024, 3, 11), tue12 = at(2024, 3, 12);

// Days count from Sunday as 0, so 0 and 6 take out the weekend. Each call builds a new calendar,
// so no test can affect another through it.
std::shared_ptr<Calendar> fiveDay() {
  auto cal = std::make_shared<Calendar>("5 Day");
  cal->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  cal->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  return cal;
}

std::shared_ptr<Calendar> sevenDay() { return std::make_shared<Calendar>("7 Day"); }

// The numeric value of a type is its bit position, so only the four real types may be passed, not
// None.
RelationshipTypeSet typeSet(std::initializer_list<Relationship::Type> types) {
  RelationshipTypeSet set;
  for (const auto type : types) set.set(static_cast<std::size_t>(type));
  return set;
}

// The order matters: the values 0, 1 and 2 index the three expected results in the activity table.
enum class Progress { NotStarted, InProgress, Finished };

// Progress builds up: a finished activity is marked started first and then finished, so it carries
// both dates. Nothing here undoes progress, so the caller needs a new activity for each state.
void apply(Progress progress, Activity& a) {
  if (progress != Progress::NotStarted) a.markStarted(mon4);
  if (progress == Progress::Finished) a.markFinished(sat9);
}

// Whether the relationship is active in each progress state: not started, in
// progress, finished.

}  // namespace

TEST(Relationship, StartsWithoutTypeAndWithAZeroDayLag) {
  Activity a("A1", BaseUnit::Hours), b("B1", BaseUnit::Hours);
  // The one-argument form sets the successor and leaves the predecessor null. The activities are
  // in hours, yet the default lag is still expected in days, so it does not follow their unit.
  for (const Relationship& r : {Relationship(), Relationship(&a, &b), Relationship(&b)}) {
    EXPECT_EQ(r.getType(), Relationship::None);
    EXPECT_EQ(r.getLag(), days(0));
    EXPECT_EQ(r.getVisitCount(), 0);
    EXPECT_EQ(r.getSecondCounter(), 0);
  }
  EXPECT_EQ(Relationship(&a, &b).getPredecessor(), &a);
  EXPECT_EQ(Relationship(&b).getPredecessor(), nullptr);
  EXPECT_EQ(Relationship(&b).getSuccessor(), &b);
}

TEST(Relationship, NullEndsAreLoggedButStored) {
  Activity a("A1", BaseUnit::Days), b("B1", BaseUnit::Days);
  Relationship r(&a, &b);
  // Capturing starts once the relationship has been built with valid ends, so the messages checked
  // below belong to the two setters.
  LogCapture log;
  r.setPredecessor(nullptr);
  r.setSuccessor(nullptr);
  EXPECT_EQ(r.getPredecessor(), nullptr);
  EXPECT_EQ(r.getSuccessor(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null predecessor"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null successor"));
}

TEST(Relationship, EqualityIgnoresTheCounters) {
  Activity a("A1", BaseUnit::Days), b("B1", BaseUnit::Days);
  Relationship r(&a, &b);
  r.setType(Relationship::FS);
  Relationship counted = r;
  // The count goes to 5 and then up by one to 6, while equality and hash stay put. Code may
  // therefore update the counters of a relationship without changing its identity as a key.
  counted.setVisitCount(5);
  counted.incrementVisitCount();
  counted.setSecondCounter(2);
  EXPECT_EQ(counted.getVisitCount(), 6);
  EXPECT_EQ(counted, r);
  EXPECT_EQ(RelationshipHash{}(counted), RelationshipHash{}(r));

  // Both lags are zero and only the unit differs, so the unit is part of equality even where the
  // length of time is the same.
  Relationship otherUnit = r;
  otherUnit.setLag(BaseSpan(0, BaseUnit::Hours));
  EXPECT_NE(otherUnit, r);
  Relationship otherType = r;
  otherType.setType(Relationship::SS);
  EXPECT_NE(otherType, r);
  EXPECT_NE(Relationship(&b, &a), Relationship(&a, &b));
}

// Equal relationships must hash alike, but unequal ones may collide. Leaving out the lag is
// therefore allowed, as long as equality still tells the entries apart.
TEST(Relationship, HashLeavesOutTheLag) {
  Activity a("A1", BaseUnit::Days), b("B1", BaseUnit::Days);
  Relationship r(&a, &b);
  r.setType(Relationship::FF);
  Relationship lagged = r;
  lagged.setLag(days(3));
  EXPECT_EQ(std::hash<Relationship>{}(lagged), std::hash<Relationship>{}(r));

  Relationship otherType = r;
  otherType.setType(Relationship::SF);
  EXPECT_NE(std::hash<Relationship>{}(otherType), std::hash<Relationship>{}(r));
  // Swapping the ends must change the hash, so the two activities cannot be combined in a way that
  // ignores their order.
  EXPECT_NE(std::hash<Relationship>{}(Relationship(&b, &a)), std::hash<Relationship>{}(Relationship(&a, &b)));

  // r and lagged have the same hash and land in the same bucket, so the set must fall back on
  // equality to keep both. The type alone separates otherType, which gives three entries.
  const std::unordered_set<Relationship> set = {r, lagged, otherType};
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(set.count(lagged), 1u);
}

TEST(RelationshipTypeText, NamesAndAbbreviations) {
  struct Case {
    std::int32_t type;
    const char* name;
    const char* abbreviation;
  };
  const Case cases[] = {
      {Relationship::SS, "Start to Start", "SS"},  {Relationship::SF, "Start to Finish", "SF"},
      {Relationship::FS, "Finish to Start", "FS"}, {Relationship::FF, "Finish to Finish", "FF"},
      {Relationship::None, "Unknown", "Unknown"},  {4, "Unknown", "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(relationshipTypeToString(c.type), c.name);
    EXPECT_EQ(relationshipTypeToAbbreviation(c.type), c.abbreviation);
    Relationship r;
    // setType takes a value outside the enum, such as 4, without refusing it; the text functions
    // then report it as "Unknown".
    r.setType(c.type);
    EXPECT_EQ(r.getTypeName(), c.name);
    EXPECT_EQ(r.getTypeAbbreviation(), c.abbreviation);
    // Only the values 0 to 3 survive the trip to text and back. "Unknown" stands for several
    // values, so it cannot be turned back into the one it came from.
    if (c.type >= 0 && c.type <= 3) {
      EXPECT_EQ(relationshipTypeFromString(c.name), c.type);
      EXPECT_EQ(relationshipTypeFromString(c.abbreviation), c.type);
    }
  }
  // Matching is exact: lower case as in "ss" or a trailing blank as in "FS " is enough to be
  // refused, and the answer is then -1 rather than a guess.
  for (const char* text : {"Unknown", "ss", "start to start", "", "FS "}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(relationshipTypeFromString(text), -1);
  }
}

// Which end's progress is set, and which question is asked of that end.
enum class End { Predecessor, Successor };

// Under retained logic an end stays active until it finishes, whatever the type. Under progress
// override it stays active only until the event the link uses has happened. For example, SF uses
// the predecessor's start and the successor's finish, so an activity in progress is inactive as
// predecessor but still active as successor.
TEST(Relationship, ActivityOfEachEndUnderEachLogic) {
  struct Case {
    const char* name;
    End end;
    std::int32_t logic;
    Relationship::Type type;
    bool active[3];  // not started, in progress, finished
  };
  const Case cases[] = {
      {"predecessor, retained SS",
       End::Predecessor,
       ScheduleOptions::RetainedLogic,
       Relationship::SS,
       {true, true, false}},
      {"predecessor, retained SF",
       End::Predecessor,
       ScheduleOptions::RetainedLogic,
       Relationship::SF,
       {true, true, false}},
      {"predecessor, retained FS",
       End::Predecessor,
       ScheduleOptions::RetainedLogic,
       Relationship::FS,
       {true, true, false}},
      {"predecessor, retained FF",
       End::Predecessor,
       ScheduleOptions::RetainedLogic,
       Relationship::FF,
       {true, true, false}},
      {"predecessor, override SS",
       End::Predecessor,
       ScheduleOptions::ProgressOverride,
       Relationship::SS,
       {true, false, false}},
      {"predecessor, override SF",
       End::Predecessor,
       ScheduleOptions::ProgressOverride,
       Relationship::SF,
       {true, false, false}},
      {"predecessor, override FS",
       End::Predecessor,
       ScheduleOptions::ProgressOverride,
       Relationship::FS,
       {true, true, false}},
      {"predecessor, override FF",
       End::Predecessor,
       ScheduleOptions::ProgressOverride,
       Relationship::FF,
       {true, true, false}},
      {"successor, retained SS", End::Successor, ScheduleOptions::RetainedLogic, Relationship::SS, {true, true, false}},
      {"successor, retained SF", End::Successor, ScheduleOptions::RetainedLogic, Relationship::SF, {true, true, false}},
      {"successor, retained FS", End::Successor, ScheduleOptions::RetainedLogic, Relationship::FS, {true, true, false}},
      {"successor, retained FF", End::Successor, ScheduleOptions::RetainedLogic, Relationship::FF, {true, true, false}},
      {"successor, override SS",
       End::Successor,
       ScheduleOptions::ProgressOverride,
       Relationship::SS,
       {true, false, false}},
      {"successor, override SF",
       End::Successor,
       ScheduleOptions::ProgressOverride,
       Relationship::SF,
       {true, true, false}},
      {"successor, override FS",
       End::Successor,
       ScheduleOptions::ProgressOverride,
       Relationship::FS,
       {true, false, false}},
      {"successor, override FF",
       End::Successor,
       ScheduleOptions::ProgressOverride,
       Relationship::FF,
       {true, true, false}},
  };
  for (const auto& c : cases) {
    for (const Progress progress : {Progress::NotStarted, Progress::InProgress, Progress::Finished}) {
      SCOPED_TRACE(std::string(c.name) + ", progress " + std::to_string(static_cast<int>(progress)));
      Activity predecessor("A1", BaseUnit::Days), successor("B1", BaseUnit::Days);
      const bool askPredecessor = c.end == End::Predecessor;
      // Only the end being asked about gets progress. The other stays not started, so the answer
      // can come from nothing but the state under test.
      apply(progress, askPredecessor ? predecessor : successor);
      Relationship r(&predecessor, &successor);
      r.setType(c.type);
      const bool active = askPredecessor ? r.isPredecessorActive(c.logic) : r.isSuccessorActive(c.logic);
      EXPECT_EQ(active, c.active[static_cast<int>(progress)]);
    }
  }
}

// A milestone has a single event, so one actual date completes it. Under retained logic an
// ordinary activity that has merely started would still be active; the started start milestone is
// not, because it already counts as finished.
TEST(Relationship, MilestoneProgressCountsByItsOwnRule) {
  Activity start("M1", BaseUnit::Days), finish("M2", BaseUnit::Days);
  start.setType(Activity::StartMilestone);
  finish.setType(Activity::FinishMilestone);
  start.markStarted(mon4);  // a started start milestone is finished
  Relationship r(&start, &finish);
  r.setType(Relationship::SF);
  EXPECT_FALSE(r.isPredecessorActive(ScheduleOptions::RetainedLogic));
  finish.setActualFinish(sat9);  // a finished finish milestone is started
  EXPECT_FALSE(r.isSuccessorActive(ScheduleOptions::RetainedLogic));
}

TEST(Relationship, UnknownTypeOrLogicIsLoggedAndInactive) {
  Activity a("A1", BaseUnit::Days), b("B1", BaseUnit::Days);
  Relationship unknownType(&a, &b);
  unknownType.setType(7);
  // This link has a valid type, so the failures it shows below can only come from the logic value,
  // 2 or -1.
  Relationship fs(&a, &b);
  fs.setType(Relationship::FS);

  LogCapture log;
  EXPECT_FALSE(unknownType.isPredecessorActive(ScheduleOptions::RetainedLogic));
  EXPECT_FALSE(unknownType.isPredecessorActive(ScheduleOptions::ProgressOverride));
  // Two messages are expected because the type is checked under both logics, once for each of the
  // calls above.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid relationship type in isPredecessorActive()"), 2);
  EXPECT_FALSE(unknownType.isSuccessorActive(ScheduleOptions::RetainedLogic));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid relationship type in isSuccessorActive()"));
  EXPECT_FALSE(fs.isPredecessorActive(2));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid OutOfSequenceLogic in isPredecessorActive()"));
  EXPECT_FALSE(fs.isSuccessorActive(-1));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid OutOfSequenceLogic in isSuccessorActive()"));
}

// The type is valid and the logic is known, so the missing predecessor alone makes the answer
// false. It must be logged and must not be dereferenced.
TEST(Relationship, SeedWithoutPredecessorIsNeverActive) {
  Activity b("B1", BaseUnit::Days);
  Relationship seed(&b);
  seed.setType(Relationship::FS);
  LogCapture log;
  EXPECT_FALSE(seed.isPredecessorActive(ScheduleOptions::RetainedLogic));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null predecessor"));
}

// The type picks one date at each end, the lag is added to the predecessor's date, and the link
// drives if the result meets the successor's date in at least one of the two calendars. Meeting
// means that no working time lies between them, not that the instants are equal.
TEST(Relationship, DrivingWhenTheLaggedDateMeetsTheSuccessorInEitherCalendar) {
  struct Case {
    const char* name;
    Relationship::Type type;
    BaseSpan lag;
    Period predecessorEarly;
    Period successorEarly;
    bool successorStarted;
    bool predecessorOnFiveDay;
    bool successorOnFiveDay;
    bool driving;
  };
  // The smallest step used here shows that the comparison has no tolerance: a successor starting
  // one microsecond into Monday is no longer driven.
  const boost::posix_time::time_duration us = boost::posix_time::microseconds(1);
  // Some traces: FS with two days' lag runs from thu7 over Thursday and Friday to sat9, which
  // meets mon11 across the weekend. FF with one day's lag from sat9 uses up Monday on a five-day
  // calendar and ends at tue12, so a finish of mon11 is a day short; in calendar days it ends on
  // the 10th. SF takes the start, mon4, plus three days to thu7.
  const Case cases[] = {
      {"FS over a weekend in the successor's calendar only", Relationship::FS, days(0), Period(mon4, sat9),
       Period(mon11, tue12), false, false, true, true},
      {"FS over a weekend in the predecessor's calendar only", Relationship::FS, days(0), Period(mon4, sat9),
       Period(mon11, tue12), false, true, false, true},
      {"FS over a weekend in neither calendar", Relationship::FS, days(0), Period(mon4, sat9), Period(mon11, tue12),
       false, false, false, false},
      {"FS a day later is not driven", Relationship::FS, days(0), Period(mon4, sat9), Period(tue12, at(2024, 3, 13)),
       false, true, true, false},
      {"FS with a two-day lag", Relationship::FS, days(2), Period(mon4, thu7), Period(mon11, tue12), false, true, true,
       true},
      {"FS a microsecond off is not driven", Relationship::FS, days(2), Period(mon4, thu7), Period(mon11 + us, tue12),
       false, true, true, false},
      {"SS to an unstarted successor's early start", Relationship::SS, days(0), Period(mon4, thu7), Period(mon4, sat9),
       false, true, true, true},
      {"SS to a started successor's remaining start", Relationship::SS, days(0), Period(thu7, sat9), Period(mon4, sat9),
       true, true, true, true},
      {"SS to a started successor's early start is not driving", Relationship::SS, days(0), Period(mon4, thu7),
       Period(mon4, sat9), true, true, true, false},
      {"SF meets the successor's finish", Relationship::SF, days(3), Period(mon4, sat9), Period(mon4, thu7), false,
       true, true, true},
      {"FF with a one-day lag over a weekend", Relationship::FF, days(1), Period(mon4, sat9), Period(mon4, tue12),
       false, true, true, true},
      {"FF with a one-day lag in calendar days", Relationship::FF, days(1), Period(mon4, sat9),
       Period(mon4, at(2024, 3, 10)), false, false, false, true},
      {"FF one day short", Relationship::FF, days(1), Period(mon4, sat9), Period(mon4, mon11), false, true, true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity predecessor("A1", BaseUnit::Days), successor("B1", BaseUnit::Days);
    predecessor.setEarlyPeriod(c.predecessorEarly);
    successor.setEarlyPeriod(c.successorEarly);
    // Once started, the successor is measured by its remaining start, counted back from its early
    // finish. With sat9 and two days left that is thu7, so a predecessor starting on thu7 drives
    // it and one starting on mon4 does not, although mon4 is the early start.
    if (c.successorStarted) {
      successor.markStarted(mon4);
      successor.setRemainingDuration(days(2));  // two working days before Saturday: Thursday
    }
    Relationship r(&predecessor, &successor);
    r.setType(c.type);
    r.setLag(c.lag);
    // The calendars go in as predecessor first, successor second. Either flag alone can make the
    // FS weekend cases driving.
    EXPECT_EQ(
        r.isDriving(c.predecessorOnFiveDay ? fiveDay() : sevenDay(), c.successorOnFiveDay ? fiveDay() : sevenDay()),
        c.driving);
  }
}

TEST(Relationship, NoDrivingWithoutEarlyDates) {
  const auto cal = fiveDay();
  // Each end takes its turn as the one without an early finish, so a check on one side only would
  // not pass.
  for (const bool predecessorScheduled : {false, true}) {
    SCOPED_TRACE(predecessorScheduled ? "successor unscheduled" : "predecessor unscheduled");
    Activity predecessor("A1", BaseUnit::Days), successor("B1", BaseUnit::Days);
    (predecessorScheduled ? predecessor : successor).setEarlyPeriod(Period(mon4, sat9));
    // An early start alone is not enough: the finish matters too.
    (predecessorScheduled ? successor : predecessor).setEarlyStart(mon4);
    // SS is the telling case: both early starts are mon4 and the lag is untouched at zero, so the
    // dates it uses do meet. It must still be refused because one finish is missing.
    for (const auto type : {Relationship::SS, Relationship::SF, Relationship::FS, Relationship::FF}) {
      Relationship r(&predecessor, &successor);
      r.setType(type);
      EXPECT_FALSE(r.isDriving(cal, cal)) << r.getTypeAbbreviation();
    }
  }
}

TEST(Relationship, DrivingRefusesUnknownTypesAndMissingCalendars) {
  Activity predecessor("A1", BaseUnit::Days), successor("B1", BaseUnit::Days);
  // The predecessor has no length, but both ends start on mon4, so SS has matching dates and full
  // early periods to work with.
  predecessor.setEarlyPeriod(Period(mon4, mon4));
  successor.setEarlyPeriod(Period(mon4, thu7));
  Relationship r(&predecessor, &successor);
  LogCapture log;
  EXPECT_FALSE(r.isDriving(fiveDay(), fiveDay()));  // type None
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid relationship type in isDriving()"));
  r.setType(Relationship::SS);
  // This passing call is the control: with the same dates and type, the next one can fail only
  // because a calendar is null.
  EXPECT_TRUE(r.isDriving(fiveDay(), fiveDay()));
  EXPECT_FALSE(r.isDriving(nullptr, fiveDay()));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null calendar"));
}

// Each milestone narrows one letter of the type. A start milestone as predecessor leaves SS and
// SF, a finish milestone as successor leaves SF and FF, and together they leave SF alone. Flags
// and hammocks permit nothing as predecessors, but as successors they restrict nothing. An unknown
// kind is treated as a task at either end.
TEST(RelationshipRules, AllowedTypesBetweenActivityTypes) {
  using R = Relationship;
  const RelationshipTypeSet all = typeSet({R::SS, R::SF, R::FS, R::FF});
  struct Case {
    const char* name;
    std::int32_t predecessor;
    std::int32_t successor;
    RelationshipTypeSet allowed;
  };
  const Case cases[] = {
      {"task to task", Activity::Task, Activity::Task, all},
      {"task to start milestone", Activity::Task, Activity::StartMilestone, typeSet({R::SS, R::FS})},
      {"task to finish milestone", Activity::Task, Activity::FinishMilestone, typeSet({R::SF, R::FF})},
      {"task to start flag", Activity::Task, Activity::StartFlag, all},
      {"task to hammock", Activity::Task, Activity::Hammock, all},
      {"unknown predecessor acts as a task", 9, Activity::FinishMilestone, typeSet({R::SF, R::FF})},
      {"task to unknown successor", Activity::Task, -1, all},
      {"start milestone to start milestone", Activity::StartMilestone, Activity::StartMilestone, typeSet({R::SS})},
      {"start milestone to finish milestone", Activity::StartMilestone, Activity::FinishMilestone, typeSet({R::SF})},
      {"start milestone to task", Activity::StartMilestone, Activity::Task, typeSet({R::SS, R::SF})},
      {"finish milestone to start milestone", Activity::FinishMilestone, Activity::StartMilestone, typeSet({R::FS})},
      {"finish milestone to finish milestone", Activity::FinishMilestone, Activity::FinishMilestone, typeSet({R::FF})},
      {"finish milestone to finish flag", Activity::FinishMilestone, Activity::FinishFlag, typeSet({R::FS, R::FF})},
      {"start flag to task", Activity::StartFlag, Activity::Task, {}},
      {"finish flag to task", Activity::FinishFlag, Activity::Task, {}},
      {"hammock to start milestone", Activity::Hammock, Activity::StartMilestone, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(allowedRelationshipTypes(c.predecessor, c.successor), c.allowed);
  }
}

// A wanted type that is allowed is kept. Otherwise the types that differ from it at one end are
// tried before the one that differs at both. FS from a start milestone to a task may become SS or
// SF, and SS wins because it keeps the successor's end. None results when the predecessor permits
// nothing or the wanted type is not a real one.
TEST(RelationshipRules, CoercionTakesTheNearestAllowedType) {
  using R = Relationship;
  struct Case {
    const char* name;
    std::int32_t predecessor;
    std::int32_t successor;
    std::int32_t wanted;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"allowed type kept", Activity::Task, Activity::Task, R::SF, R::SF},
      {"SS to a finish milestone: FS refused, SF taken", Activity::Task, Activity::FinishMilestone, R::SS, R::SF},
      {"FS to a finish milestone becomes FF", Activity::Task, Activity::FinishMilestone, R::FS, R::FF},
      {"SF to a start milestone becomes SS", Activity::Task, Activity::StartMilestone, R::SF, R::SS},
      {"FF to a start milestone becomes FS", Activity::Task, Activity::StartMilestone, R::FF, R::FS},
      {"FF between start milestones falls through to SS", Activity::StartMilestone, Activity::StartMilestone, R::FF,
       R::SS},
      {"SS between finish milestones falls through to FF", Activity::FinishMilestone, Activity::FinishMilestone, R::SS,
       R::FF},
      {"FS from a start milestone to a finish milestone becomes SF", Activity::StartMilestone,
       Activity::FinishMilestone, R::FS, R::SF},
      {"SF from a finish milestone becomes FF", Activity::FinishMilestone, Activity::Task, R::SF, R::FF},
      {"FS from a start milestone to a task becomes SS before SF", Activity::StartMilestone, Activity::Task, R::FS,
       R::SS},
      {"FF from a start milestone to a task becomes SF before SS", Activity::StartMilestone, Activity::Task, R::FF,
       R::SF},
      {"hammock predecessor", Activity::Hammock, Activity::Task, R::FS, R::None},
      {"start flag predecessor", Activity::StartFlag, Activity::Task, R::SS, R::None},
      {"finish flag predecessor", Activity::FinishFlag, Activity::Hammock, R::FF, R::None},
      {"no type wanted", Activity::Task, Activity::Task, R::None, R::None},
      {"unknown type wanted", Activity::Task, Activity::Task, 4, R::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(coerceRelationshipType(c.predecessor, c.successor, c.wanted), c.expected);
  }
}
