/*
 * Runs the CPM checker over small schedules built in memory and checks its offender lists,
 * statuses, critical share and applied flags. A CheckedSchedule holds the schedule and reaches the
 * checker inside it; a test adds activities, links and explains them, runs the checker, then reads
 * the results and the lists. The checker keeps its findings until the next accepted run, so lists
 * and flags must be read after the run they belong to. No schedule calculation takes place:
 * floats, durations and constraints are set by hand, and criticality is decided by a callback.
 */
#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "layout/layout.h"

#include "logcapture.h"
#include "manualclock.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using OffenderList = const std::vector<Uuid>& (CpmChecker::*)() const;

// A small schedule to check, with the checker it owns.
struct CheckedSchedule {
  // Days matches the unit add() gives its activities and link() gives its default lag.
  ActivityManager schedule{BaseUnit::Days};

  // Shapes a local activity before handing it to the schedule, and returns the pointer the
  // schedule gives back, which is the one to use for links and explanations. An ID starting with
  // "C" makes the activity critical in run().
  Activity* add(const std::string& id, Activity::Type type = Activity::Task,
                const std::function<void(Activity&)>& shape = {}) {
    Activity activity(id, BaseUnit::Days);
    activity.setType(type);
    if (shape) shape(activity);
    return schedule.addActivity(activity);
  }

  // Links finish to start. The ASSERT on failure leaves only this helper, not the calling test,
  // though the test is still marked as failed.
  void link(Activity* predecessor, Activity* successor, BaseSpan lag = BaseSpan(0, BaseUnit::Days)) {
    Relationship r(predecessor, successor);
    r.setType(Relationship::FS);
    r.setLag(lag);
    ASSERT_EQ(schedule.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }

  CpmChecker& checker() { return schedule.getCpmChecker(); }

  // Activities whose ID starts with "C" are critical.
  CheckerResults run(const CheckerSettings& settings = CheckerSettings()) {
    // Deciding by name lets a test choose its critical share without computing any float.
    return checker().run(schedule, settings, [](const Activity* a) { return a->getId().starts_with("C"); });
  }

  // Stores an unapplied explanation; a second one for the same activity and type replaces it, flag
  // included.
  void explain(const Activity* activity, ExplanationType type) {
    ASSERT_TRUE(checker().setExplanation({"Agreed with the client", type}, activity->getUuid()));
  }

  // Needs a stored explanation of that type: at() throws when there is none.
  bool applied(const Activity* activity, ExplanationType type) {
    return checker().getExplanations(type).at(activity->getUuid()).applied;
  }

  // Keeps the order of the list, so tests can compare order as well as content. The identifiers
  // must belong to this schedule, since the lookup result is dereferenced directly.
  std::vector<std::string> ids(const std::vector<Uuid>& uuids) const {
    std::vector<std::string> result;
    for (const Uuid& uuid : uuids) result.push_back((*schedule.getActivityByUuid(uuid))->getId());
    return result;
  }

  // The names of the lists of the last run that hold the activity.
  std::set<std::string> listsHolding(const Activity* activity) {
    // Pairs each list getter with the name the expectations use. A new offender list needs a row
    // here, or an activity wrongly put in it would go unnoticed.
    const std::pair<const char*, OffenderList> lists[] = {
        {"openStarts", &CpmChecker::getOpenStarts},
        {"openFinishes", &CpmChecker::getOpenFinishes},
        {"constraints", &CpmChecker::getConstraints},
        {"excessiveLags", &CpmChecker::getExcessiveLags},
        {"excessiveDurations", &CpmChecker::getExcessiveDurations},
        {"excessiveFreeFloats", &CpmChecker::getExcessiveFreeFloats},
        {"excessiveTotalFloats", &CpmChecker::getExcessiveTotalFloats}};
    std::set<std::string> holding;
    for (const auto& [name, list] : lists) {
      for (const Uuid& uuid : (checker().*list)()) {
        if (uuid == activity->getUuid()) holding.insert(name);
      }
    }
    // An empty set means that no check listed the activity. Being a set, it does not show an
    // activity listed twice in one list.
    return holding;
  }
};

// The statuses that come from comparing a count of offenders with a limit. The critical share is
// left out because it is judged against a range, and the tests assert it separately.
std::vector<CheckStatus> countedStatuses(const CheckerResults& r) {
  return {r.openStarts,     r.openFinishes,    r.constraints,     r.excessLag,
          r.excessDuration, r.excessFreeFloat, r.excessTotalFloat};
}

BaseSpan days(std::int32_t count) { return BaseSpan(count, BaseUnit::Days); }

}  // namespace

TEST(CpmCheckerRun, EmptyScheduleFailsOnlyTheCriticalShare) {
  for (std::int32_t minimum : {10, -1}) {
    SCOPED_TRACE(minimum);
    CheckedSchedule plan;
    CheckerSettings settings;
    settings.minimumPercentCritical = minimum;  // 0 % would lie within (-1, 25): still no share of nothing
    const CheckerResults results = plan.run(settings);

    // No offenders are within any of the default limits, so the counted checks pass.
    for (CheckStatus status : countedStatuses(results)) EXPECT_EQ(status, CheckStatus::Passed);
    EXPECT_EQ(results.percentCritical, CheckStatus::Failed);
    // One failed check is enough to fail the whole run.
    EXPECT_FALSE(results.checkerPassed);
    // The share of an empty schedule is reported as 0 rather than as a division by zero.
    EXPECT_EQ(plan.checker().getPercentCritical(), 0.0);
    EXPECT_TRUE(plan.checker().getOpenStarts().empty());
  }
}

TEST(CpmCheckerRun, FlagsAndHammocksAreNeverExamined) {
  CheckedSchedule plan;
  int asked = 0;
  for (Activity::Type type : {Activity::StartFlag, Activity::FinishFlag, Activity::Hammock}) {
    // Each of these has no links and carries a constraint, so it would offend three checks if it
    // were examined. The type number only makes the IDs distinct.
    plan.add("C-" + std::to_string(type), type, [](Activity& a) { a.setConstraint(ConstraintType::MustStartOn, {}); });
  }
  const CheckerResults results = plan.checker().run(plan.schedule, CheckerSettings(), [&asked](const Activity*) {
    ++asked;
    return true;
  });

  // The callback would call everything critical, but it must not even be asked about these types.
  EXPECT_EQ(asked, 0);
  for (CheckStatus status : countedStatuses(results)) EXPECT_EQ(status, CheckStatus::Passed);
  // None of the three counts as critical, so the share is 0 of 3, below the default minimum of 10.
  EXPECT_EQ(plan.checker().getPercentCritical(), 0.0);
  EXPECT_EQ(results.percentCritical, CheckStatus::Failed);
  EXPECT_TRUE(plan.checker().getOpenStarts().empty());
  EXPECT_TRUE(plan.checker().getConstraints().empty());
}

TEST(CpmCheckerRun, EachCheckListsWhatOffendsIt) {
  struct Case {
    const char* name;
    std::set<std::string> lists;  // of the activity under test, X, with the default limits
    Activity::Type type = Activity::Task;
    std::function<void(Activity&)> shape = {};
    // The fields from type onwards have defaults, so a row can stop after the last one it changes.
    bool hasPredecessor = true;
    bool hasSuccessor = true;
    BaseSpan lagToSuccessor = days(0);
    // Belongs to the link from P to X. A lag is charged to the predecessor of its link, so an
    // excess here must not list X.
    BaseSpan lagFromPredecessor = days(0);
  };
  // A value equal to its limit is accepted: a duration of 45 is not listed but 46 is, and a lag of
  // 30 is not but 31 is. Signs are kept, so a lag of -40 or a float of -50 does not offend through
  // its size. Milestones are not listed for duration, whatever they were given.
  const Case cases[] = {
      {"linked both ways", {}},
      {"no predecessor", {"openStarts"}, Activity::Task, {}, false},
      {"no successor", {"openFinishes"}, Activity::Task, {}, true, false},
      {"unlinked finish milestone", {"openStarts", "openFinishes"}, Activity::FinishMilestone, {}, false, false},
      {"unlinked start flag", {}, Activity::StartFlag, {}, false, false},
      {"unlinked hammock", {}, Activity::Hammock, {}, false, false},
      {"lag 31 to a successor", {"excessiveLags"}, Activity::Task, {}, true, true, days(31)},
      {"lag 30 to a successor", {}, Activity::Task, {}, true, true, days(30)},
      {"lag -40 to a successor", {}, Activity::Task, {}, true, true, days(-40)},
      {"lag 31 hours: counts are compared, not time",
       {"excessiveLags"},
       Activity::Task,
       {},
       true,
       true,
       BaseSpan(31, BaseUnit::Hours)},
      {"lag 31 from a predecessor only", {}, Activity::Task, {}, true, true, days(0), days(31)},
      {"duration 45", {}, Activity::Task, [](Activity& a) { a.setOriginalDuration(days(45)); }},
      {"duration 46", {"excessiveDurations"}, Activity::Task, [](Activity& a) { a.setOriginalDuration(days(46)); }},
      {"milestone given 46", {}, Activity::StartMilestone, [](Activity& a) { a.setOriginalDuration(days(46)); }},
      {"free float 45", {}, Activity::Task, [](Activity& a) { a.setFreeFloat(days(45)); }},
      {"free float 46", {"excessiveFreeFloats"}, Activity::Task, [](Activity& a) { a.setFreeFloat(days(46)); }},
      {"total float 46", {"excessiveTotalFloats"}, Activity::Task, [](Activity& a) { a.setTotalFloat(days(46)); }},
      {"total float -50", {}, Activity::Task, [](Activity& a) { a.setTotalFloat(days(-50)); }},
      {"as late as possible",
       {"constraints"},
       Activity::Task,
       [](Activity& a) { a.setConstraint(ConstraintType::AsLateAsPossible, {}); }},
      {"must start on",
       {"constraints"},
       Activity::Task,
       [](Activity& a) {
         a.setConstraint(ConstraintType::MustStartOn, schedule::Instant(boost::gregorian::date(2024, 1, 1)));
       }},
      {"everything at once",
       {"openStarts", "openFinishes", "constraints", "excessiveDurations", "excessiveFreeFloats",
        "excessiveTotalFloats"},
       Activity::Task,
       [](Activity& a) {
         // 60 is over the default limit of 45 in all three cases. Only excessiveLags is missing
         // from the expected lists, because without a successor there is no link to carry a lag.
         a.setOriginalDuration(days(60));
         a.setFreeFloat(days(60));
         a.setTotalFloat(days(60));
         a.setConstraint(ConstraintType::StartNoEarlier, schedule::Instant(boost::gregorian::date(2024, 1, 1)));
       },
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckedSchedule plan;
    // P and S are added even when they stay unlinked. They have open ends of their own, which is
    // why the test asks only for the lists holding X.
    Activity* predecessor = plan.add("P");
    Activity* x = plan.add("X", c.type, c.shape);
    Activity* successor = plan.add("S");
    if (c.hasPredecessor) plan.link(predecessor, x, c.lagFromPredecessor);
    if (c.hasSuccessor) plan.link(x, successor, c.lagToSuccessor);
    plan.run();
    EXPECT_EQ(plan.listsHolding(x), c.lists);
  }
}

TEST(CpmCheckerRun, ListsFollowTheActivityOrderAndNextRunReplacesThem) {
  CheckedSchedule plan;
  // Added as B, A, C so that the order of adding differs from the alphabetical one.
  Activity* b = plan.add("B");
  Activity* a = plan.add("A");
  Activity* c = plan.add("C");
  plan.run();
  EXPECT_EQ(plan.ids(plan.checker().getOpenStarts()), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(plan.ids(plan.checker().getOpenFinishes()), (std::vector<std::string>{"B", "A", "C"}));
  // Only "C" starts with the critical letter: one activity of three.
  EXPECT_NEAR(plan.checker().getPercentCritical(), 100.0 / 3.0, 1e-9);

  // The chain B, A, C leaves only B without a predecessor and only C without a successor. Had the
  // second run appended to the old lists, all three would still be there.
  plan.link(b, a);
  plan.link(a, c);
  plan.run();
  EXPECT_EQ(plan.ids(plan.checker().getOpenStarts()), std::vector<std::string>{"B"});
  EXPECT_EQ(plan.ids(plan.checker().getOpenFinishes()), std::vector<std::string>{"C"});
}

TEST(CpmCheckerRun, ExplanationsBringAListDownToItsLimit) {
  struct Case {
    const char* name;
    // The offenders are unlinked activities, so each is an open finish as well as an open start.
    int offenders;  // open starts A0, A1, ...
    std::int32_t limit;
    // Indexes into the activities, as in applied below, while remaining holds IDs.
    std::vector<int> explained;
    CheckStatus status;
    std::vector<std::string> remaining;
    std::vector<int> applied;
  };
  // Explanations are counted in list order and only while the count is over the limit. With three
  // offenders, a limit of 1 and all explained, A0 brings the count to 2 and A1 to 1, where
  // counting stops: A2 stays unapplied, yet it leaves the list too. With a limit of 0 and A0 and
  // A2 explained, one offender is left, so the check fails although both explanations were
  // applied.
  const Case cases[] = {
      {"none over the limit", 1, 1, {}, CheckStatus::Passed, {"A0"}, {}},
      {"over the limit, none explained", 2, 1, {}, CheckStatus::Failed, {"A0", "A1"}, {}},
      {"over the limit, the second explained", 2, 1, {1}, CheckStatus::Explained, {"A0"}, {1}},
      {"over the limit, the first explained", 2, 1, {0}, CheckStatus::Explained, {"A1"}, {0}},
      {"explained within the limit: passed, unapplied, still leaves", 1, 1, {0}, CheckStatus::Passed, {}, {}},
      {"limit zero, one explained", 1, 0, {0}, CheckStatus::Explained, {}, {0}},
      {"counting stops at the limit, every explained one leaves", 3, 1, {0, 1, 2}, CheckStatus::Explained, {}, {0, 1}},
      {"too few explained", 3, 0, {0, 2}, CheckStatus::Failed, {"A1"}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckedSchedule plan;
    std::vector<Activity*> activities;
    for (int i = 0; i < c.offenders; ++i) activities.push_back(plan.add("A" + std::to_string(i)));
    for (int i : c.explained) plan.explain(activities[static_cast<std::size_t>(i)], ExplanationType::OpenStart);
    CheckerSettings settings;
    settings.openStarts = c.limit;
    // Every activity here is also an open finish; a limit equal to their number keeps that check
    // at Passed.
    settings.openFinishes = c.offenders;

    const CheckerResults results = plan.run(settings);
    EXPECT_EQ(results.openStarts, c.status);
    EXPECT_EQ(results.openFinishes, CheckStatus::Passed);
    EXPECT_EQ(plan.ids(plan.checker().getOpenStarts()), c.remaining);
    // The open-start explanations must not shorten the list of open finishes.
    EXPECT_EQ(plan.checker().getOpenFinishes().size(), static_cast<std::size_t>(c.offenders));
    for (int i : c.explained) {
      // Explained activities missing from the applied column are checked as well: their flag has
      // to be false.
      const bool expected = std::find(c.applied.begin(), c.applied.end(), i) != c.applied.end();
      EXPECT_EQ(plan.applied(activities[static_cast<std::size_t>(i)], ExplanationType::OpenStart), expected) << i;
    }
  }
}

TEST(CpmCheckerRun, EachCheckHasItsOwnLimitExplanationTypeAndStatus) {
  struct Case {
    const char* name;
    ExplanationType type;
    // A pointer to the status member lets one loop read a different check for each row.
    CheckStatus CheckerResults::*status;
    OffenderList list;
    // Makes an activity offend through its own values; it is empty where a missing link or the lag
    // is the offence.
    std::function<void(Activity&)> offend;
    bool linkPredecessor = true;
    bool linkSuccessor = true;
    BaseSpan lag = days(0);
  };
  // The rows that need a value use 5, well over the limit of 1 set below.
  const Case cases[] = {
      {"open starts", ExplanationType::OpenStart, &CheckerResults::openStarts, &CpmChecker::getOpenStarts, {}, false},
      {"open finishes",
       ExplanationType::OpenFinish,
       &CheckerResults::openFinishes,
       &CpmChecker::getOpenFinishes,
       {},
       true,
       false},
      {"constraints", ExplanationType::NonExemptConstraint, &CheckerResults::constraints, &CpmChecker::getConstraints,
       [](Activity& a) { a.setConstraint(ConstraintType::AsLateAsPossible, {}); }},
      {"excessive lag",
       ExplanationType::ExcessiveLag,
       &CheckerResults::excessLag,
       &CpmChecker::getExcessiveLags,
       {},
       true,
       true,
       days(5)},
      {"excessive duration", ExplanationType::ExcessiveDuration, &CheckerResults::excessDuration,
       &CpmChecker::getExcessiveDurations, [](Activity& a) { a.setOriginalDuration(days(5)); }},
      {"excessive free float", ExplanationType::ExcessiveFreeFloat, &CheckerResults::excessFreeFloat,
       &CpmChecker::getExcessiveFreeFloats, [](Activity& a) { a.setFreeFloat(days(5)); }},
      {"excessive total float", ExplanationType::ExcessiveTotalFloat, &CheckerResults::excessTotalFloat,
       &CpmChecker::getExcessiveTotalFloats, [](Activity& a) { a.setTotalFloat(days(5)); }},
  };
  // Every limit 1: two offenders fail a check unless one of them is explained.
  CheckerSettings settings;
  settings.openStarts = settings.openFinishes = settings.constraints = 1;
  settings.excessLag = settings.excessDuration = settings.excessFreeFloat = settings.excessTotalFloat = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckedSchedule plan;
    // Neither end is added where it would offend the open-end check under test.
    Activity* first = c.linkPredecessor ? plan.add("P") : nullptr;
    // X1 and X2 get the same offence, which puts exactly two activities over the limit of 1.
    Activity* x1 = plan.add("X1", Activity::Task, c.offend);
    Activity* x2 = plan.add("X2", Activity::Task, c.offend);
    Activity* last = c.linkSuccessor ? plan.add("S") : nullptr;
    for (Activity* x : {x1, x2}) {
      if (c.linkPredecessor) plan.link(first, x);
      // The lag goes on the link to S, so that X1 and X2 are charged with it and not P.
      if (c.linkSuccessor) plan.link(x, last, c.lag);
    }
    EXPECT_EQ(plan.run(settings).*c.status, CheckStatus::Failed);
    EXPECT_EQ(plan.ids((plan.checker().*c.list)()), (std::vector<std::string>{"X1", "X2"}));

    // Every other type for X2 excuses nothing here.
    for (int other = 1; other <= 7; ++other) {
      // 1 to 7 are the stored types. 0 is left out because setExplanation refuses it, which would
      // fail the ASSERT in explain().
      if (static_cast<ExplanationType>(other) != c.type) plan.explain(x2, static_cast<ExplanationType>(other));
    }
    EXPECT_EQ(plan.run(settings).*c.status, CheckStatus::Failed);

    plan.explain(x2, c.type);
    // Two offenders less one explained is 1, exactly the limit. The same schedule failed just
    // before, so the matching type alone makes the difference.
    EXPECT_EQ(plan.run(settings).*c.status, CheckStatus::Explained);
    EXPECT_EQ(plan.ids((plan.checker().*c.list)()), std::vector<std::string>{"X1"});
    EXPECT_TRUE(plan.applied(x2, c.type));
  }
}

TEST(CpmCheckerRun, AnOpenStartExplanationDoesNotExcuseAnOpenFinish) {
  CheckedSchedule plan;
  Activity* x = plan.add("X");
  plan.explain(x, ExplanationType::OpenStart);
  CheckerSettings settings;
  // With both limits at zero, the single activity is over the limit in both checks.
  settings.openStarts = settings.openFinishes = 0;
  const CheckerResults results = plan.run(settings);
  EXPECT_EQ(results.openStarts, CheckStatus::Explained);
  EXPECT_EQ(results.openFinishes, CheckStatus::Failed);
  // X left the list its explanation belongs to and stayed in the other.
  EXPECT_EQ(plan.listsHolding(x), std::set<std::string>{"openFinishes"});
}

TEST(CpmCheckerRun, ARunClearsAppliedFlagsOfEarlierRuns) {
  CheckedSchedule plan;
  Activity* x = plan.add("X");
  Activity* start = plan.add("P");
  plan.explain(x, ExplanationType::OpenStart);
  plan.explain(start, ExplanationType::ExcessiveDuration);
  // Sets a flag by hand that the coming run has no reason to set, as P has no excessive duration.
  ASSERT_TRUE(plan.checker().markApplied(ExplanationType::ExcessiveDuration, start->getUuid()));
  CheckerSettings settings;
  // Both activities are open starts, so a limit of 1 makes the run use the explanation of X.
  settings.openStarts = 1;

  EXPECT_EQ(plan.run(settings).openStarts, CheckStatus::Explained);
  EXPECT_TRUE(plan.applied(x, ExplanationType::OpenStart));
  EXPECT_FALSE(plan.applied(start, ExplanationType::ExcessiveDuration));  // never counted, flag from elsewhere

  plan.link(start, x);  // X no longer offends
  EXPECT_EQ(plan.run(settings).openStarts, CheckStatus::Passed);
  // Only P is still an open start, which is within the limit. The flag says what the last run
  // used, so it is cleared, while the explanation itself stays for later runs.
  EXPECT_FALSE(plan.applied(x, ExplanationType::OpenStart));
  EXPECT_TRUE(plan.checker().hasExplanation(ExplanationType::OpenStart, x->getUuid()));
}

TEST(CpmCheckerRun, TheCriticalShareLiesStrictlyWithinItsBounds) {
  struct Case {
    const char* name;
    int tasks;
    int criticalTasks;  // of the tasks
    int criticalFlags;  // besides the tasks: counted in the denominator only
    double percent;
    CheckStatus status;
  };
  // The default bounds of 10 and 25 are both excluded, so shares of exactly 10 and 25 fail. One
  // critical task beside three flags and hammocks gives 1 of 4, or 25; a fourth makes it 1 of 5,
  // or 20, which passes.
  const Case cases[] = {
      {"one in ten is the minimum itself", 10, 1, 0, 10.0, CheckStatus::Failed},
      {"two in ten", 10, 2, 0, 20.0, CheckStatus::Passed},
      {"one in four is the maximum itself", 4, 1, 0, 25.0, CheckStatus::Failed},
      {"flags and hammocks dilute the share", 1, 1, 3, 25.0, CheckStatus::Failed},
      {"flags alone dilute below the maximum", 1, 1, 4, 20.0, CheckStatus::Passed},
      {"none critical", 5, 0, 0, 0.0, CheckStatus::Failed},
      {"all critical", 3, 3, 0, 100.0, CheckStatus::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckedSchedule plan;
    // The first criticalTasks activities get an ID that run() takes as critical, the others one
    // that it does not.
    for (int i = 0; i < c.tasks; ++i) plan.add((i < c.criticalTasks ? "C" : "T") + std::to_string(i));
    for (int i = 0; i < c.criticalFlags; ++i) {
      // The "CF" IDs would pass as critical if the checker asked about them, so counting them
      // above the line as well would raise the share and show up. Flags and hammocks alternate to
      // cover both kinds.
      plan.add("CF" + std::to_string(i), i % 2 == 0 ? Activity::FinishFlag : Activity::Hammock);
    }
    const CheckerResults results = plan.run();
    EXPECT_DOUBLE_EQ(plan.checker().getPercentCritical(), c.percent);
    EXPECT_EQ(results.percentCritical, c.status);
  }
}

TEST(CpmCheckerRun, TheLayoutsCriticalityTestCountsMilestones) {
  CheckedSchedule plan;
  plan.add("M", Activity::StartMilestone, [](Activity& a) { a.setTotalFloat(days(0)); });
  for (const char* id : {"T1", "T2", "T3", "T4"})
    plan.add(id, Activity::Task, [](Activity& a) { a.setTotalFloat(days(3)); });
  schedule::Layout layout("Main", schedule::newUuid());
  // Uses the layout's own test in place of the one by ID. Only the milestone, with a total float
  // of 0, is critical: 1 of 5 activities, or 20 percent.
  const CheckerResults results = plan.checker().run(plan.schedule, CheckerSettings(),
                                                    [&layout](const Activity* a) { return layout.isCritical(a); });
  EXPECT_DOUBLE_EQ(plan.checker().getPercentCritical(), 20.0);
  EXPECT_EQ(results.percentCritical, CheckStatus::Passed);

  // A float equal to the threshold counts as critical, so the four tasks with a float of 3 now
  // join the milestone and the share becomes 5 of 5.
  layout.setCriticalThreshold(3);
  plan.checker().run(plan.schedule, CheckerSettings(), [&layout](const Activity* a) { return layout.isCritical(a); });
  EXPECT_DOUBLE_EQ(plan.checker().getPercentCritical(), 100.0);
}

TEST(CpmCheckerRun, ResultsCarryTheRunTimeTheSettingsAndTheVerdict) {
  CheckedSchedule plan;
  Activity* first = plan.add("C1");
  Activity* middle = plan.add("T2");
  Activity* last = plan.add("T3");
  plan.link(first, middle);
  plan.link(middle, last);
  CheckerSettings settings;
  // The share is about 33.3, which the default maximum of 25 would reject.
  settings.maximumPercentCritical = 50;  // one in three
  // Has no effect on this verdict, as the links have no lag; it sets one more limit apart from its
  // default for the comparison of the settings below.
  settings.excessLag = 7;

  // Must be in place before the run, because the date in the results comes from this clock.
  const basetest::ManualClock clock(scheduletest::at(2025, 3, 12, 14, 5, 9));
  CheckerResults results = plan.run(settings);
  EXPECT_EQ(results.date, scheduletest::at(2025, 3, 12, 14, 5, 9));
  EXPECT_EQ(results.settings, settings);
  for (CheckStatus status : countedStatuses(results)) EXPECT_EQ(status, CheckStatus::Passed);
  EXPECT_EQ(results.percentCritical, CheckStatus::Passed);
  EXPECT_TRUE(results.checkerPassed);

  // In the chain only the first activity is an open start, so a limit of 0 makes its explanation
  // necessary. Explained counts as good as Passed for the verdict.
  settings.openStarts = 0;
  plan.explain(first, ExplanationType::OpenStart);
  results = plan.run(settings);
  EXPECT_EQ(results.openStarts, CheckStatus::Explained);
  EXPECT_TRUE(results.checkerPassed);

  // The last activity is an open finish without an explanation, so one offender over a limit of 0
  // fails its check and with it the whole run.
  settings.openFinishes = 0;
  results = plan.run(settings);
  EXPECT_EQ(results.openFinishes, CheckStatus::Failed);
  EXPECT_FALSE(results.checkerPassed);
}

TEST(CpmCheckerRun, WithoutACriticalityTestTheRunIsRefused) {
  CheckedSchedule plan;
  plan.add("X");
  // Leaves findings behind that the refused run must not touch.
  plan.run();
  ASSERT_EQ(plan.checker().getOpenStarts().size(), 1u);

  // A second open start: had the refused run gone ahead, Y would appear in the list at the end.
  plan.add("Y");
  LogCapture log;
  const CheckerResults results = plan.checker().run(plan.schedule, CheckerSettings(), CriticalityTest());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CPM checker run without a criticality test"));
  // The refusal returns untouched default results, which have no date and a failed verdict.
  EXPECT_EQ(results, CheckerResults());
  EXPECT_EQ(plan.ids(plan.checker().getOpenStarts()), std::vector<std::string>{"X"});
}

TEST(CpmCheckerRun, CopiesKeepTheFindings) {
  CheckedSchedule plan;
  plan.add("C1");
  plan.add("T2");
  plan.run();
  const CpmChecker copy = plan.checker();
  // The copied lists hold identifiers of activities in the original schedule, so the names can be
  // looked up there.
  EXPECT_EQ(plan.ids(copy.getOpenStarts()), (std::vector<std::string>{"C1", "T2"}));
  EXPECT_DOUBLE_EQ(copy.getPercentCritical(), 50.0);

  ActivityManager copied(BaseUnit::Days);
  copied.copyFrom(plan.schedule);
  // Copying a schedule brings the findings of its checker along, with the same identifiers, so the
  // copy needs no run of its own.
  EXPECT_EQ(copied.getCpmChecker().getOpenFinishes(), plan.checker().getOpenFinishes());
  EXPECT_DOUBLE_EQ(copied.getCpmChecker().getPercentCritical(), 50.0);
}
