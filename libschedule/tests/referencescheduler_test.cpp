/*
 * Schedules networks made from seeds through the engine and through the reference, and fails with
 * a readable report where two runs disagree. Both schedulers are wrapped to give an Outcome, so a
 * Comparison can set any two runs side by side: the outcomes first, then the activities of the two
 * managers, which must therefore still hold their results. checkRandomNetworks drives the seeds
 * and tallies the fields that differed, while the check passed to it builds, runs and reports one
 * network. The checks cover engine against reference, the order activities are added in, and
 * repeated runs with RandomEdits in between. A few small networks with dates worked out by hand
 * test the reference on its own.
 */
#include "referencescheduler.h"

#include "activitymanager.h"
#include "randomnetwork.h"
#include "relationshiprules.h"
#include "scheduleresults.h"
#include "smallnetwork.h"

#include <gtest/gtest.h>
#include "scheduletime.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace schedule;

using scheduletest::ActivityDifference;
using scheduletest::AddingOrder;
using scheduletest::at;
using scheduletest::days;
using scheduletest::DifferenceTally;
using scheduletest::RandomNetwork;
using scheduletest::RandomNetworkOptions;
using scheduletest::SmallNetwork;

namespace {

// What a run leaves beside the activities' fields.
struct Outcome {
  // Stays false when a run is refused; the fields below then carry no result and Comparison drops
  // them.
  bool scheduled = false;
  schedule::Instant earliestEarlyStart;
  schedule::Instant latestEarlyFinish;
  schedule::Instant earliestLateStart;
  schedule::Instant latestLateFinish;
  std::vector<std::string> replacements;
};

using Scheduler = std::function<Outcome(ActivityManager&, const RandomNetwork&)>;

// The dates are read back whether or not the run succeeded, because Comparison looks at them only
// when both sides were scheduled.
Outcome runEngine(ActivityManager& manager, const RandomNetwork& network) {
  Outcome outcome;
  outcome.scheduled = manager.schedule(network.dataDate, network.scheduleOptions, {});
  outcome.earliestEarlyStart = manager.getEarliestEarlyStart();
  outcome.latestEarlyFinish = manager.getLatestEarlyFinish();
  outcome.earliestLateStart = manager.getEarliestLateStart();
  outcome.latestLateFinish = manager.getLatestLateFinish();
  // The manager groups replacements by the relationship they replace, and the same text may come
  // up under several. The set drops repeats and sorts the texts, which gives the form
  // ReferenceRun::replacements is in, so the two lists can be compared as joined text.
  std::set<std::string> replacements;
  for (const auto& [replaced, standIns] : manager.getReplacements())
    for (const Relationship& r : standIns) replacements.insert(scheduletest::replacementText(r));
  outcome.replacements.assign(replacements.begin(), replacements.end());
  return outcome;
}

Outcome runReference(ActivityManager& manager, const RandomNetwork& network) {
  Outcome outcome;
  const auto run = scheduletest::scheduleByReference(manager, network.dataDate, network.scheduleOptions);
  // An empty result is the reference's refusal. The default Outcome says so through its false
  // scheduled flag.
  if (!run) return outcome;
  outcome.scheduled = true;
  outcome.earliestEarlyStart = run->earliestEarlyStart;
  outcome.latestEarlyFinish = run->latestEarlyFinish;
  outcome.earliestLateStart = run->earliestLateStart;
  outcome.latestLateFinish = run->latestLateFinish;
  outcome.replacements = run->replacements;
  return outcome;
}

// Order counts, since two lists are compared by this text: both sides must come in sorted. An
// empty list reads "none", so a report shows a word there and not a blank.
std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : "; ") + text;
  return out.empty() ? "none" : out;
}

// Where two runs of one network differ.
struct Comparison {
  ActivityDifference schedule;  // the outcome, under the ID "schedule"
  std::vector<ActivityDifference> activities;

  // Expected comes before actual in the managers, the outcomes and each row. The managers must
  // already have been scheduled, as the activities' result fields are read from them here.
  Comparison(const ActivityManager& expectedManager, const Outcome& expected, const ActivityManager& actualManager,
             const Outcome& actual) {
    using scheduletest::instantText;
    schedule.id = "schedule";
    schedule.rows = {
        {"scheduled", expected.scheduled ? "yes" : "no", actual.scheduled ? "yes" : "no"},
        {"earliest early start", instantText(expected.earliestEarlyStart), instantText(actual.earliestEarlyStart)},
        {"latest early finish", instantText(expected.latestEarlyFinish), instantText(actual.latestEarlyFinish)},
        {"earliest late start", instantText(expected.earliestLateStart), instantText(actual.earliestLateStart)},
        {"latest late finish", instantText(expected.latestLateFinish), instantText(actual.latestLateFinish)},
        {"replacements", joined(expected.replacements), joined(actual.replacements)},
    };
    // A refused run leaves nothing to compare but the refusal.
    if (!expected.scheduled || !actual.scheduled) {
      // Keeps the "scheduled" row alone, so that row has to stay first in the list. Two refused
      // runs therefore agree, while one refusal against one success differs in this single row.
      schedule.rows.resize(1);
      return;
    }
    // Holds the activities that differ and no others: agrees() takes an empty list to mean that
    // the schedules match.
    activities = compareActivities(expectedManager, actualManager, scheduletest::cpmResultFields());
  }

  bool agrees() const { return schedule.differingFields().empty() && activities.empty(); }

  // Names are repeated on purpose: a field that differs in three activities is listed three times,
  // after the fields of the schedule itself.
  std::vector<std::string> fields() const {
    std::vector<std::string> names = schedule.differingFields();
    for (const ActivityDifference& d : activities)
      for (const std::string& field : d.differingFields()) names.push_back(field);
    return names;
  }

  // The first differing activity in full (every one when `all`), the others by ID.
  std::string report(const RandomNetwork& network, const std::string& expectedName, const std::string& actualName,
                     bool all) const {
    std::ostringstream out;
    out << network.describe() << '\n';
    if (!schedule.differingFields().empty()) out << schedule.table(expectedName, actualName);
    // The minimum covers the case where only the schedule rows differ: with no activity to show,
    // inFull is 0 and the loop below is skipped.
    const std::size_t inFull = all ? activities.size() : std::min<std::size_t>(activities.size(), 1);
    for (std::size_t i = 0; i < inFull; ++i) {
      out << (i == 0 ? "first differing activity " : "") << network.describeActivity(activities[i].id) << '\n'
          << activities[i].table(expectedName, actualName);
    }
    // With five differing activities and `all` false, one is shown in full and this prints "4 more
    // differ:" with their IDs.
    if (activities.size() > inFull) {
      out << activities.size() - inFull << " more differ:";
      for (std::size_t i = inFull; i < activities.size(); ++i) out << ' ' << activities[i].id;
      out << '\n';
    }
    return out.str();
  }
};

// What a check of one random network found: the fields that differed, none
// when its runs agreed (it reports its own failures).
using NetworkCheck =
    std::function<std::vector<std::string>(const RandomNetwork&, const scheduletest::RandomRunSettings&)>;

// Checks the network of every seed, and sums up the failing ones under `name`.
void checkRandomNetworks(std::uint32_t defaultSeedCount, const std::string& name, const NetworkCheck& check) {
  const auto settings = scheduletest::randomRunSettings(defaultSeedCount);
  const RandomNetworkOptions options = scheduletest::randomNetworkOptionsFromEnvironment({});
  // A named local, so that it lives until the function returns and covers each seed's run.
  const scheduletest::QuietInfoLog quiet;
  DifferenceTally tally(settings.maxFailures);
  std::uint32_t checked = 0;
  // The end is exclusive: a first seed of 1 and a count of 200 check seeds 1 to 200.
  for (std::uint32_t seed = settings.firstSeed; seed < settings.firstSeed + settings.seedCount; ++seed) {
    ++checked;
    // The network follows from the seed and the options alone, so running one failing seed again
    // with the same options rebuilds it.
    const std::vector<std::string> fields = check(scheduletest::makeRandomNetwork(seed, options), settings);
    // A false answer from the tally ends the run early. The seed was counted before its check, so
    // the summary's total includes the failing one.
    if (!fields.empty() && !tally.record(fields)) break;
  }
  if (tally.failures() > 0) ADD_FAILURE() << name << ": " << tally.summary(checked);
}

// Builds every network of the seeds in the three adding orders, schedules each
// and reports where a run differs from the run of the network as generated.
void expectSameResultsInEveryAddingOrder(const Scheduler& scheduler, const std::string& name) {
  checkRandomNetworks(200, name, [&](const RandomNetwork& network, const scheduletest::RandomRunSettings& settings) {
    const std::uint32_t seed = network.seed;
    // Scheduled once and compared twice. The manager is kept for the whole check because
    // Comparison reads the expected activities from it, not from the Outcome.
    auto asGenerated = scheduletest::buildNetwork(network);
    const Outcome expected = scheduler(*asGenerated, network);
    std::vector<std::string> fields;
    for (const auto& [orderName, order] :
         {std::pair{"reversed", AddingOrder::Reversed}, std::pair{"shuffled", AddingOrder::Shuffled}}) {
      // Passing the network's own seed makes the shuffled order repeatable along with the network.
      auto reordered = scheduletest::buildNetwork(network, order, seed);
      const Outcome actual = scheduler(*reordered, network);
      const Comparison comparison(*asGenerated, expected, *reordered, actual);
      if (comparison.agrees()) continue;
      ADD_FAILURE() << name << ", activities and relationships added " << orderName << ": "
                    << comparison.report(network, "as generated", orderName, settings.allDifferences);
      const std::vector<std::string> differing = comparison.fields();
      // Both orders are tried even when the first one differs, and their fields are handed to the
      // tally together as one network's result.
      fields.insert(fields.end(), differing.begin(), differing.end());
    }
    return fields;
  });
}

// The edits a planner makes between runs, drawn at random: each changes the
// schedule through the manager, as the editing commands do, and answers what
// it did for a failure's report.
class RandomEdits {
 public:
  // Keeps a reference to the manager, which must outlive this object, but copies the dates it
  // needs from the network.
  RandomEdits(ActivityManager& edited, const RandomNetwork& network, std::uint32_t seed)
      : manager(edited), dataDate(network.dataDate), projectStart(network.projectStart), random(seed) {}

  std::string next() {
    // A table of member functions, drawn from with equal chance. The upper bound comes from the
    // table's size, so another kind of edit needs no more than an entry here.
    static constexpr std::string (RandomEdits::*kinds[])() = {
        &RandomEdits::changeDuration,  &RandomEdits::changeConstraint,   &RandomEdits::progress,
        &RandomEdits::changeCalendar,  &RandomEdits::addActivity,        &RandomEdits::deleteActivity,
        &RandomEdits::addRelationship, &RandomEdits::deleteRelationship, &RandomEdits::changeLag};
    return (this->*kinds[between(0, static_cast<std::int32_t>(std::size(kinds)) - 1)])();
  }

 private:
  // Both ends are included: between(0, 2) gives 0, 1 or 2. low must not be above high, so callers
  // rule out empty ranges first.
  std::int32_t between(std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  }
  // Answers the manager's own activity, not a copy, and needs at least one to exist.
  // deleteActivity keeps that true by refusing to go below two.
  Activity& anyActivity() {
    auto it = manager.activitiesBegin();
    std::advance(it, between(0, static_cast<std::int32_t>(manager.getActivityCount()) - 1));
    return **it;
  }

  std::string changeDuration() {
    // A copy: the change reaches the manager through setActivity below, as in the other edits that
    // alter an activity's own fields.
    Activity edited = anyActivity();
    if (!edited.hasDuration()) return "nothing (" + edited.getId() + " has no duration)";
    // Zero is drawn too, so a task that has a duration may come to last no time at all.
    const std::int32_t duration = between(0, 12);
    edited.setOriginalDuration(days(duration));
    edited.setDurationAtCompletion(days(duration));
    manager.setActivity(edited);
    return edited.getId() + " lasts " + std::to_string(duration) + " days";
  }
  std::string changeConstraint() {
    Activity edited = anyActivity();
    static const ConstraintType types[] = {ConstraintType::AsSoonAsPossible, ConstraintType::AsLateAsPossible,
                                           ConstraintType::StartNoEarlier,   ConstraintType::FinishNoLater,
                                           ConstraintType::MustStartOn,      ConstraintType::MustFinishOn};
    // The bounds match the six types listed above and must change with them.
    const ConstraintType type = types[between(0, 5)];
    // Drawn and set for the as-soon and as-late types as well. The range begins five days before
    // the project start, so a constraint can also fall ahead of it.
    const std::int32_t day = between(-5, 60);
    edited.setConstraint(type, projectStart + boost::gregorian::days(day));
    manager.setActivity(edited);
    return edited.getId() + " constrained " + constraintTypeToString(type) + " on day " + std::to_string(day);
  }
  std::string progress() {
    Activity edited = anyActivity();
    // At least one day before the data date, so a new start lies in the past. It is drawn in each
    // call, including those that finish or reset the activity and do not use it.
    const Instant start = dataDate - boost::gregorian::days(between(1, 20));
    std::string what;
    if (edited.getActualStart().is_special()) {
      edited.setActualStart(start);
      // An activity without a duration starts and finishes at the same instant, so it goes
      // straight to finished and its next turn here resets it.
      if (!edited.hasDuration()) edited.setActualFinish(start);
      what = " started";
    } else if (edited.getActualFinish().is_special()) {
      Instant finish = edited.getActualStart() + boost::gregorian::days(between(0, 6));
      // Work cannot be reported finished after the data date. An activity started two days before
      // it and drawn to take six days is finished on the data date itself.
      if (dataDate < finish) finish = dataDate;
      edited.setActualFinish(finish);
      what = " finished";
    } else {
      // A default Instant stands for "not set", which is what the is_special() tests above look
      // for. Both dates are cleared, so the activity can be started again by a later edit.
      edited.setActualFinish(Instant());
      edited.setActualStart(Instant());
      what = " not started";
    }
    manager.setActivity(edited);
    return edited.getId() + what;
  }
  std::string changeCalendar() {
    const Activity& activity = anyActivity();
    static const char* const names[] = {"6 Day", "7 Day"};
    // One time in three the calendar is taken away; otherwise one of the two named calendars is
    // assigned, which may be the one the activity already has.
    if (between(0, 2) == 0) {
      manager.unassignCalendar(&activity);
      return activity.getId() + " on the default calendar";
    }
    const char* name = names[between(0, 1)];
    manager.assignCalendar(&activity, manager.getCalendarByName(name));
    return activity.getId() + " on " + name;
  }
  std::string addActivity() {
    // The counter belongs to this object and only goes up, so the IDs N1, N2 and so on are not
    // used twice, even after one of them is deleted.
    Activity made("N" + std::to_string(++madeCount), schedule::BaseUnit::Days);
    made.setOriginalDuration(days(between(0, 8)));
    made.setDurationAtCompletion(made.getOriginalDuration());
    // Relationships point at activities, so relate() must get the manager's own object returned
    // here and not the local `made`.
    Activity* added = manager.addActivity(made);
    return "added " + added->getId() + (between(0, 1) == 0 ? "" : " after " + relate(anyActivity(), *added));
  }
  std::string deleteActivity() {
    // With three or more, at least two are left after the deletion, so anyActivity() has something
    // to draw from.
    if (manager.getActivityCount() < 3) return "nothing (too few activities to delete one)";
    const Activity& doomed = anyActivity();
    // Copied before the deletion, because `doomed` refers to the activity being deleted.
    const std::string id = doomed.getId();
    manager.deleteActivity(&doomed);
    return "deleted " + id;
  }
  std::string addRelationship() {
    // Drawn in a statement of its own: C++ leaves the order of function arguments open, and two
    // draws in one call could swap the ends between builds.
    Activity& predecessor = anyActivity();
    return "related " + relate(predecessor, anyActivity());
  }
  std::string deleteRelationship() {
    const Activity& activity = anyActivity();
    if (activity.getSuccessors().empty()) return "nothing (" + activity.getId() + " has no successor)";
    // Taken by value, since deleting the relationship changes the list it sits in; the copy still
    // names the successor for the report. The test for an empty list above keeps the upper bound
    // from becoming -1.
    const Relationship doomed = activity.getSuccessors()[static_cast<std::size_t>(
        between(0, static_cast<std::int32_t>(activity.getSuccessors().size()) - 1))];
    manager.deleteRelationship(doomed);
    return "unrelated " + activity.getId() + " and " + doomed.getSuccessor()->getId();
  }
  // The same ends and type, another lag: deleted and added again, as the
  // relationship commands change one.
  std::string changeLag() {
    const Activity& activity = anyActivity();
    if (activity.getSuccessors().empty()) return "nothing (" + activity.getId() + " has no successor)";
    const Relationship old = activity.getSuccessors()[static_cast<std::size_t>(
        between(0, static_cast<std::int32_t>(activity.getSuccessors().size()) - 1))];
    Relationship changed = old;
    // At least one is added, so the lag really changes: a count of -2 becomes -1, 0, 1 or 2.
    changed.setLag(days(old.getLag().count + between(1, 4)));
    // Deletion comes first so that the changed relationship does not meet the old one between the
    // same two activities.
    manager.deleteRelationship(old);
    manager.addRelationship(changed, false);
    return "lag of " + activity.getId() + ' ' + relationshipTypeToAbbreviation(old.getType()) + ' ' +
           old.getSuccessor()->getId() + " now " + std::to_string(changed.getLag().count) + " days";
  }
  // A relationship the types allow between activities not yet related, which
  // closes no loop either way round (a hammock end may be swapped).
  std::string relate(Activity& predecessor, Activity& successor) {
    const auto allowed = allowedRelationshipTypes(predecessor.getType(), successor.getType());
    // One type is drawn and not drawn again if it is not allowed. The edit is then reported as
    // "nothing" and still counts as one of its round's edits.
    const std::int32_t type = between(Relationship::SS, Relationship::FF);
    if (!allowed.test(static_cast<std::size_t>(type)) || manager.areRelated(&predecessor, &successor) ||
        wouldCreateLoop(&predecessor, &successor) || wouldCreateLoop(&successor, &predecessor))
      return "nothing";
    Relationship r(&predecessor, &successor);
    r.setType(type);
    r.setLag(days(between(-2, 3)));
    // What passed the checks above must be accepted by the manager. A refusal fails the test here,
    // next to its cause, instead of showing up later as a puzzling report.
    EXPECT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
    return predecessor.getId() + ' ' + relationshipTypeToAbbreviation(type) + ' ' + successor.getId();
  }

  ActivityManager& manager;
  schedule::Instant dataDate;
  schedule::Instant projectStart;
  // One generator serves all the draws, so adding or removing a draw changes each edit that
  // follows it for the same seed.
  std::mt19937 random;
  std::int32_t madeCount = 0;
};

}  // namespace

// Hand-worked answers on rules where the first engine, order-dependent, cannot
// vouch for the reference.
TEST(ReferenceScheduler, FollowsTheOrderIndependentRulesOnSmallNetworks) {
  // Dates are instants, so a finish is the start of the day after the last one worked: five days
  // from 1 January end at 6 January. The floats are whole days and may be negative.
  struct Expected {
    const char* id;
    schedule::Instant earlyStart;
    schedule::Instant earlyFinish;
    std::int32_t totalFloat;
    std::int32_t freeFloat;
  };
  struct Case {
    const char* name;
    std::function<void(SmallNetwork&)> build;
    std::int32_t durationMode;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"a must-start-on date replaces what every predecessor asks",
       [](SmallNetwork& n) {
         // A finishes on 6 January, yet B is held to start on 3 January. A would have to finish by
         // then, three days sooner, which gives its total float of -3.
         n.task("A", 5).task("C", 2).task("B", 2, ConstraintType::MustStartOn, at(2024, 1, 3));
         n.relate("A", Relationship::FS, "B").relate("C", Relationship::FS, "B");
       },
       ScheduleOptions::Contiguous,
       // B ends a day before A ends the schedule: its date leaves it no total
       // float, the end of the schedule a day of free float.
       {{"B", at(2024, 1, 3), at(2024, 1, 5), 0, 1}, {"A", at(2024, 1, 1), at(2024, 1, 6), -3, 0}}},
      {"an interruptible task starts as its start-side predecessors allow and finishes as its finish-side ones ask",
       [](SmallNetwork& n) {
         // A lets T start on 3 January, and B, finishing on 11 January, holds T's finish there.
         // T's three days of work are spread over eight. It ends with the schedule, so no float is
         // left.
         n.task("A", 2).task("B", 10).task("T", 3);
         n.relate("A", Relationship::FS, "T").relate("B", Relationship::FF, "T");
       },
       ScheduleOptions::Interruptible,
       {{"T", at(2024, 1, 3), at(2024, 1, 11), 0, 0}}},
      {"free float is the room before the successor, whatever a finish-no-later date does to total float",
       [](SmallNetwork& n) {
         // The deadline includes the whole of 3 January, so A's finish on 6 January is two days
         // late: total float -2. B cannot start before 8 January, which leaves A two days free. C
         // runs to 11 January and gives B its two days.
         n.task("A", 5, ConstraintType::FinishNoLater, at(2024, 1, 3))
             .task("B", 1, ConstraintType::StartNoEarlier, at(2024, 1, 8))
             .task("C", 10);
         n.relate("A", Relationship::FS, "B");
       },
       ScheduleOptions::Contiguous,
       {{"A", at(2024, 1, 1), at(2024, 1, 6), -2, 2}, {"B", at(2024, 1, 8), at(2024, 1, 9), 2, 2}}},
      {"an as-late-as-possible task moves by its free float and keeps none",
       [](SmallNetwork& n) {
         // A could run from 1 to 3 January, but C waits for B until 6 January. A's three days of
         // free float move it to 4 to 6 January and are used up.
         n.task("A", 2, ConstraintType::AsLateAsPossible).task("B", 5).task("C", 1);
         n.relate("A", Relationship::FS, "C").relate("B", Relationship::FS, "C");
       },
       ScheduleOptions::Contiguous,
       {{"A", at(2024, 1, 4), at(2024, 1, 6), 0, 0}, {"C", at(2024, 1, 6), at(2024, 1, 7), 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallNetwork network;
    c.build(network);
    ScheduleOptions options;
    options.durationMode = c.durationMode;
    // ASSERT leaves the test at once, so a refused case also keeps the cases after it from
    // running. The activities hold nothing worth comparing then.
    ASSERT_TRUE(scheduletest::scheduleByReference(network.manager, at(2024, 1, 1), options));
    for (const Expected& e : c.expected) {
      SCOPED_TRACE(e.id);
      // value() throws when the ID is not in the network, so a mistyped ID in the table fails the
      // test.
      const Activity& a = *network.manager.getActivity(e.id).value();
      EXPECT_EQ(a.getEarlyStart(), e.earlyStart);
      EXPECT_EQ(a.getEarlyFinish(), e.earlyFinish);
      EXPECT_EQ(a.getTotalFloat(), days(e.totalFloat));
      EXPECT_EQ(a.getFreeFloat(), days(e.freeFloat));
    }
  }
}

TEST(ScheduleEngine, AgreesWithTheLabelCorrectingReferenceOnRandomNetworks) {
  checkRandomNetworks(300, "engine", [](const RandomNetwork& network, const scheduletest::RandomRunSettings& settings) {
    auto engine = scheduletest::buildNetwork(network);
    // Copied before the engine runs, so both schedulers start from the same unscheduled network
    // and the reference cannot pick up dates the engine wrote.
    ActivityManager reference(*engine);
    const Outcome engineOutcome = runEngine(*engine, network);
    const Outcome referenceOutcome = runReference(reference, network);
    const Comparison comparison(reference, referenceOutcome, *engine, engineOutcome);
    // The vector type is spelled out because the lambda's return type is deduced, and both returns
    // must agree on it.
    if (comparison.agrees()) return std::vector<std::string>();
    ADD_FAILURE() << comparison.report(network, "reference", "engine", settings.allDifferences);
    return comparison.fields();
  });
}

TEST(ScheduleEngine, ResultsDoNotDependOnTheOrderActivitiesWereAdded) {
  expectSameResultsInEveryAddingOrder(runEngine, "engine");
}

// The reference is only a check if its own answer cannot depend on the order
// its queues meet the activities in.
TEST(ReferenceScheduler, ResultsDoNotDependOnTheOrderActivitiesWereAdded) {
  expectSameResultsInEveryAddingOrder(runReference, "reference");
}

// A schedule run after edits may reuse what the last run packed; it must
// reach what a run of a fresh copy and the reference reach.
TEST(ScheduleEngine, RunsAfterEditsAgreeWithFreshRunsAndTheReference) {
  checkRandomNetworks(
      120, "runs after edits", [](const RandomNetwork& network, const scheduletest::RandomRunSettings& settings) {
        auto engine = scheduletest::buildNetwork(network);
        // Gives the edited runs an earlier run to build on; without it the first round would not
        // test a repeated run. Its outcome is not needed.
        runEngine(*engine, network);
        RandomEdits edits(*engine, network, network.seed);
        std::string history;
        std::vector<std::string> fields;
        // Stops after the first round that differs, since the edits pile up in one manager and
        // later rounds would likely report the same trouble again.
        for (std::int32_t round = 1; round <= 6 && fields.empty(); ++round) {
          // Some rounds change values only, which leaves the network as it was.
          const std::int32_t editCount = round % 2 == 0 ? 1 : 3;
          // The history covers the rounds so far and not just the latest, because a failure can
          // depend on an edit made several rounds before.
          history += "\nround " + std::to_string(round) + ":";
          for (std::int32_t i = 0; i < editCount; ++i) history += " " + edits.next() + ";";
          // The copies below are taken after this run and before the next edits, so the three
          // managers hold the same network.
          const Outcome kept = runEngine(*engine, network);
          ActivityManager fresh(*engine);
          const Outcome freshOutcome = runEngine(fresh, network);
          ActivityManager reference(*engine);
          const Outcome referenceOutcome = runReference(reference, network);
          // The tuple types are written out so that they hold references; deduced ones would copy
          // both managers and outcomes.
          for (const auto& [name, expectedManager, expected] :
               {std::tuple<std::string, const ActivityManager&, const Outcome&>{"fresh run", fresh, freshOutcome},
                std::tuple<std::string, const ActivityManager&, const Outcome&>{"reference", reference,
                                                                                referenceOutcome}}) {
            const Comparison comparison(expectedManager, expected, *engine, kept);
            if (comparison.agrees()) continue;
            ADD_FAILURE() << "after the edits" << history << "\n"
                          << comparison.report(network, name, "run after edits", settings.allDifferences);
            // The fields from both comparisons are gathered before the loop's condition sees them,
            // so a round reports its differences from the fresh run and from the reference.
            const std::vector<std::string> differing = comparison.fields();
            fields.insert(fields.end(), differing.begin(), differing.end());
          }
        }
        return fields;
      });
}
