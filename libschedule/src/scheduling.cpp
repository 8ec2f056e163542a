// The graph-based scheduler. The sweeps work on copies of the activities and
// write them back only once the whole run has succeeded: a loop found by the
// sort or a date leaving the calendar's range halfway through a sweep must not
// leave half a schedule behind.

#include "scheduling.h"

#include "activitymanager.h"
#include "calendar.h"
#include "schedulingstops.h"
#include "schedulingsupport.h"

#include "stopwatch.h"

#include <glog/logging.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/topological_sort.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace schedule {

using namespace engine;

namespace {

// Vertex i is the i-th activity in store order; an edge carries the position of
// its relationship in the run's relationship list. vecS keeps every vertex's
// in- and out-edges in insertion order, so the sweeps meet them in list order.
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS, boost::no_property, std::size_t>;
using Vertex = Graph::vertex_descriptor;

// A pair of limits on an activity. Minus infinity stands for no limit in the forward sweep and
// plus infinity in the backward one, so that an absent limit loses every comparison.
struct Dates {
  Instant start;
  Instant finish;
};

// A constraint without a date would turn every "latest of" into
// not-a-date-time, which orders after every proper date: it asks for nothing.
ConstraintType effectiveConstraint(const Activity& activity) {
  return isProperDate(activity.getConstraintDate()) ? activity.getConstraintType() : ConstraintType::AsSoonAsPossible;
}

// These two replace the dates the network gives, where the other constraints only bound them.
bool isMandatory(ConstraintType constraint) {
  return constraint == ConstraintType::MustStartOn || constraint == ConstraintType::MustFinishOn;
}

// Serves a single run, in the order build, sort, forward sweep, backward sweep, writeBack. Each
// step relies on what the one before left in the members, and the manager is only read until
// writeBack.
class GraphScheduler {
 public:
  GraphScheduler(ActivityManager& scheduledManager, const Instant& runDataDate)
      : manager(scheduledManager), dataDate(runDataDate) {}

  // False (logged) when an activity has no calendar or a relationship leads
  // outside the schedule.
  bool build();
  // Throws boost::not_a_dag when the network has a loop.
  void sort();
  // Returns the project finish: the latest early finish.
  Instant GraphForwardSweep();
  void GraphBackwardSweep(const Instant& projectFinish);
  // False when the schedule refused a copy.
  bool writeBack();

 private:
  Dates graphRelaxEarlyDates(Vertex vertex, const Activity& activity, Calendar& calendar) const;
  Dates graphConstrainedEarlyDates(const Activity& activity, Calendar& calendar) const;
  Dates graphRelaxLateDates(Vertex vertex, const Activity& activity, Calendar& calendar) const;
  // The dates the successors' early dates allow: the limit of the free float.
  Dates graphRelaxLateDatesOnEarlyDates(Vertex vertex, const Activity& activity, Calendar& calendar) const;
  Dates graphConstrainedLateDates(const Activity& activity, Calendar& calendar) const;
  template <typename StartOf, typename FinishOf>
  Dates relaxAgainstSuccessors(Vertex vertex, const Activity& activity, Calendar& calendar, StartOf startOf,
                               FinishOf finishOf) const;

  ActivityManager& manager;
  Instant dataDate;
  // Edges refer to this list by position, so it must not be reordered or shortened once build has
  // added them.
  std::vector<Relationship> relationships;
  // By vertex: the stored activity's calendar and the copy this run computes.
  std::vector<std::shared_ptr<Calendar>> calendars;
  // Vertex descriptors of a vecS graph are plain indices, so the same number selects an activity's
  // vertex, calendar and copy.
  std::vector<Activity> copies;
  Graph graph;
  // As the sort lists them: every vertex after all the vertices it reaches.
  std::vector<Vertex> reverseTopologicalOrder;
};

bool GraphScheduler::build() {
  std::vector<Activity*> activities;
  activities.reserve(manager.getActivityCount());
  manager.getActivities(activities);
  manager.getRelationships(relationships);

  // Keyed by the stored activities, because the relationships point at those and not at the
  // copies.
  std::unordered_map<const Activity*, Vertex> vertexOf;
  vertexOf.reserve(activities.size());
  calendars.reserve(activities.size());
  copies.reserve(activities.size());
  for (Activity* activity : activities) {
    // Tested here once for every activity, which is why the sweeps can dereference the calendars
    // without a check.
    auto calendar = manager.getCalendar(activity);
    if (!calendar) {
      LOG(ERROR) << "Scheduling refused: activity " << activity->getId()
                 << " has no calendar and the schedule has no default calendar";
      return false;
    }
    // These three additions must stay together and after the refusal above: the new vertex's index
    // is right for calendars and copies only while all three grow in step.
    vertexOf.emplace(activity, boost::add_vertex(graph));
    calendars.push_back(std::move(calendar));
    copies.emplace_back(*activity);
  }

  for (std::size_t position = 0; position < relationships.size(); ++position) {
    const Relationship& r = relationships[position];
    const auto predecessor = vertexOf.find(r.getPredecessor());
    const auto successor = vertexOf.find(r.getSuccessor());
    if (predecessor == vertexOf.end() || successor == vertexOf.end()) {
      LOG(ERROR) << "Scheduling refused: a " << relationshipTypeToString(r.getType())
                 << " relationship joins an activity that is not in the schedule";
      return false;
    }
    // Parallel edges are kept, so two activities joined by both an SS and an FF relationship are
    // bound by both.
    boost::add_edge(predecessor->second, successor->second, position, graph);
  }
  return true;
}

void GraphScheduler::sort() {
  reverseTopologicalOrder.reserve(copies.size());
  // The algorithm emits a vertex once everything it reaches has been emitted: for A before B
  // before C the list is C, B, A. The backward sweep uses it as it stands, the forward sweep from
  // its end.
  boost::topological_sort(graph, std::back_inserter(reverseTopologicalOrder));
}

// Walking the list from its end means that the early dates of all predecessors are already in
// their copies when an activity is reached.
Instant GraphScheduler::GraphForwardSweep() {
  const base::Stopwatch mark;
  // Complete activities keep their dates on any day, weekends included.
  Calendar sevenDay("7 day calendar");
  // Below any real finish, so the first activity replaces it. An empty schedule returns it
  // unchanged, and the backward sweep then has nothing to visit.
  Instant projectFinish = minusInfinity();
  std::int32_t counter = 0;

  for (auto it = reverseTopologicalOrder.rbegin(); it != reverseTopologicalOrder.rend(); ++it) {
    const Vertex vertex = *it;
    Activity& copy = copies[vertex];
    const BaseUnit unit = copy.getBaseUnit();
    const BaseSpan remaining = copy.getRemainingDuration();
    Calendar& calendar = remaining.count == 0 && copy.isComplete() ? sevenDay : *calendars[vertex];

    // The earliest moment remaining work can go on: a data date on a day the calendar rests moves
    // to the next working start, and the finish is counted from there.
    const Instant dataDateStart = calendar.nextWorkingStart(dataDate, unit);
    const Instant dataDateFinish = calendar.getFinishFromStart(dataDateStart, remaining);
    const Dates predecessorDates = graphRelaxEarlyDates(vertex, copy, calendar);
    const Dates constraintDates = graphConstrainedEarlyDates(copy, calendar);

    // Latest of three lower limits, taken for start and finish alike. With the data date at day 4,
    // predecessors allowing day 6 and no constraint, the start is day 6.
    Dates early{laterOf(laterOf(dataDateStart, predecessorDates.start), constraintDates.start),
                laterOf(laterOf(dataDateFinish, predecessorDates.finish), constraintDates.finish)};
    const ConstraintType constraint = effectiveConstraint(copy);
    // A mandatory date wins even against the predecessors: must start on day 3 gives an early
    // start of day 3 though they allow only day 6. It lets go of the early dates once the actual
    // date it governs exists.
    if ((constraint == ConstraintType::MustStartOn && !copy.isStarted()) ||
        (constraint == ConstraintType::MustFinishOn && !copy.isFinished()))
      early = constraintDates;
    copy.setEarlyPeriod(Period(early.start, early.finish));

    // What has happened outranks what is demanded, and that outranks what is computed: the actual
    // date first, then a mandatory constraint, then the early date.
    const Instant currentStart = copy.isStarted()          ? copy.getActualStart()
                                 : isMandatory(constraint) ? constraintDates.start
                                                           : early.start;
    const Instant currentFinish = copy.isFinished()         ? copy.getActualFinish()
                                  : isMandatory(constraint) ? constraintDates.finish
                                                            : early.finish;
    copy.setCurrentPeriod(Period(currentStart, currentFinish));
    // Numbered from 0 in forward order, so a predecessor's index is below those of all its
    // successors.
    copy.setTopologicalIndex(counter++);
    projectFinish = laterOf(projectFinish, copy.getEarlyFinish());
  }
  LOG(INFO) << "Time to schedule (forward pass): " << mark.milliseconds() << "ms";
  return projectFinish;
}

// Each relationship limits one end of the activity, and the other end follows from the remaining
// duration. Lags are counted in their own unit but on this activity's calendar, not the
// predecessor's. Without predecessors both limits stay at minus infinity.
Dates GraphScheduler::graphRelaxEarlyDates(Vertex vertex, const Activity& activity, Calendar& calendar) const {
  const BaseSpan remaining = activity.getRemainingDuration();
  Dates dates{minusInfinity(), minusInfinity()};
  for (auto [edge, end] = boost::in_edges(vertex, graph); edge != end; ++edge) {
    const Relationship& r = relationships[graph[*edge]];
    const Activity& predecessor = copies[boost::source(*edge, graph)];
    const BaseSpan lag = r.getLag();
    switch (r.getType()) {
      case Relationship::SS: {
        // The working time the predecessor has run up to the data date already
        // counts toward the lag.
        BaseSpan adjustedLag = lag;
        // The early start of a predecessor under way is reckoned from the data date rather than
        // from its actual start, so the full lag would count the time already worked twice. Of a
        // lag of 5 with 3 worked, 2 remain; with 7 worked, 0 and not -2. The elapsed span is asked
        // for in the lag's unit so that the counts can be subtracted.
        if (predecessor.isStarted()) {
          const BaseSpan elapsed = workingSpan(calendar, predecessor.getActualStart(), dataDate, lag.unit);
          adjustedLag.count = lag.count - elapsed.count < 0 ? 0 : lag.count - elapsed.count;
        }
        dates.start = laterOf(dates.start, calendar.addWorkingTime(predecessor.getEarlyStart(), adjustedLag));
        // Counted from the latest start so far, hence after the line above. Taking the later of
        // the two keeps a finish that an earlier relationship has already pushed further out.
        dates.finish = laterOf(dates.finish, calendar.getFinishFromStart(dates.start, remaining));
        break;
      }
      case Relationship::SF:
        dates.finish = laterOf(dates.finish, calendar.getFinishFromStart(predecessor.getEarlyStart(), lag));
        dates.start = laterOf(dates.start, calendar.addWorkingTime(dates.finish, negated(remaining)));
        break;
      // In plain working days, a predecessor finishing on 10 with a lag of 2 and 5 remaining gives
      // a start of 12 and a finish of 17.
      case Relationship::FS:
        dates.start = laterOf(dates.start, calendar.addWorkingTime(predecessor.getEarlyFinish(), lag));
        dates.finish = laterOf(dates.finish, calendar.getFinishFromStart(dates.start, remaining));
        break;
      // Here the finish is fixed first and the start counted back: a predecessor finishing on 10
      // with a lag of 2 and 5 remaining gives a finish of 12 and a start of 7.
      case Relationship::FF:
        dates.finish = laterOf(dates.finish, calendar.getFinishFromStart(predecessor.getEarlyFinish(), lag));
        dates.start = laterOf(dates.start, calendar.addWorkingTime(dates.finish, negated(remaining)));
        break;
      default:
        break;
    }
  }
  return dates;
}

// Only constraints that can hold an activity back matter here; the "no later" kinds reach the
// default and take effect in graphConstrainedLateDates.
Dates GraphScheduler::graphConstrainedEarlyDates(const Activity& activity, Calendar& calendar) const {
  const BaseSpan remaining = activity.getRemainingDuration();
  const Instant& date = activity.getConstraintDate();
  switch (effectiveConstraint(activity)) {
    case ConstraintType::FinishNoEarlier:
    case ConstraintType::MustFinishOn: {
      const Instant finish = calendar.nextWorkingEnd(date, activity.getBaseUnit());
      return {calendar.addWorkingTime(finish, negated(remaining)), finish};
    }
    case ConstraintType::MustStartOn:
    case ConstraintType::StartNoEarlier: {
      const Instant start = calendar.nextWorkingStart(date, activity.getBaseUnit());
      return {start, calendar.getFinishFromStart(start, remaining)};
    }
    default:
      return {minusInfinity(), minusInfinity()};
  }
}

// Needs the forward sweep's early dates in every copy, for the floats. The list runs from the last
// activities to the first, so the late dates of all successors are set before an activity reads
// them.
void GraphScheduler::GraphBackwardSweep(const Instant& projectFinish) {
  const base::Stopwatch mark;
  for (const Vertex vertex : reverseTopologicalOrder) {
    Activity& copy = copies[vertex];
    Calendar& calendar = *calendars[vertex];
    const BaseUnit unit = copy.getBaseUnit();
    const BaseSpan remaining = copy.getRemainingDuration();

    // A span of zero puts the project finish through this activity's own calendar, which may
    // differ from that of the activity finishing last.
    const Instant projectLateFinish = calendar.getFinishFromStart(projectFinish, BaseSpan(0, unit));
    const Instant projectLateStart = calendar.addWorkingTime(projectFinish, negated(remaining));
    const Dates successorDates = graphRelaxLateDates(vertex, copy, calendar);
    const Dates freeFloatLimits = graphRelaxLateDatesOnEarlyDates(vertex, copy, calendar);
    const Dates constraintDates = graphConstrainedLateDates(copy, calendar);

    // Mirror of the forward sweep: the earliest of three upper limits. An activity without
    // successors or constraint is limited by the project finish alone.
    Dates late{earlierOf(earlierOf(projectLateStart, successorDates.start), constraintDates.start),
               earlierOf(earlierOf(projectLateFinish, successorDates.finish), constraintDates.finish)};
    // Applied whatever the actual dates are, unlike in the forward sweep. Before the activity
    // starts, its early and late dates come from the same constraint date and coincide.
    if (isMandatory(effectiveConstraint(copy))) late = constraintDates;
    copy.setLatePeriod(Period(late.start, late.finish));

    // The smallest of three spans: early to late start, early to late finish, and early finish to
    // project finish. Spans of 4, 3 and 6 give 3. All are in the activity's unit, so their counts
    // compare directly, and the result is not held at zero.
    BaseSpan totalFloat = workingSpan(calendar, copy.getEarlyStart(), copy.getLateStart(), unit);
    for (const BaseSpan& candidate : {workingSpan(calendar, copy.getEarlyFinish(), copy.getLateFinish(), unit),
                                      workingSpan(calendar, copy.getEarlyFinish(), projectFinish, unit)}) {
      if (candidate.count < totalFloat.count) totalFloat = candidate;
    }
    copy.setTotalFloat(totalFloat);

    BaseSpan freeFloat(0, unit);
    // No successor limits the finish when it is still plus infinity, and the free float then stays
    // 0. Otherwise it is the room before the first successor would move: an early finish of 10
    // against a limit of 13 gives 3, and a limit already passed gives 0.
    if (!freeFloatLimits.finish.is_pos_infinity()) {
      const BaseSpan room = workingSpan(calendar, copy.getEarlyFinish(), freeFloatLimits.finish, unit);
      if (room.count > 0) freeFloat = room;
    }
    copy.setFreeFloat(freeFloat);
  }
  LOG(INFO) << "Time to schedule (backward pass): " << mark.milliseconds() << "ms";
}

// The backward rules for each relationship type, shared by late dates and free float. The two
// callables choose which of the successor's dates count, so a change to a rule here affects both
// results.
template <typename StartOf, typename FinishOf>
Dates GraphScheduler::relaxAgainstSuccessors(Vertex vertex, const Activity& activity, Calendar& calendar,
                                             StartOf startOf, FinishOf finishOf) const {
  const BaseSpan remaining = activity.getRemainingDuration();
  Dates dates{plusInfinity(), plusInfinity()};
  for (auto [edge, end] = boost::out_edges(vertex, graph); edge != end; ++edge) {
    const Relationship& r = relationships[graph[*edge]];
    const Activity& successor = copies[boost::target(*edge, graph)];
    const BaseSpan backLag = negated(r.getLag());
    switch (r.getType()) {
      case Relationship::SS:
        dates.start = earlierOf(dates.start, calendar.addWorkingTime(startOf(successor), backLag));
        dates.finish = earlierOf(dates.finish, calendar.getFinishFromStart(dates.start, remaining));
        break;
      // The successor's finish limits this activity's start: a finish of 20 with a lag of 3 allows
      // a start of 17 and, with 5 remaining, a finish of 22.
      case Relationship::SF:
        dates.start = earlierOf(dates.start, calendar.addWorkingTime(finishOf(successor), backLag));
        dates.finish = earlierOf(dates.finish, calendar.getFinishFromStart(dates.start, remaining));
        break;
      // The successor's start limits this activity's finish: a start of 20 with a lag of 3 allows
      // a finish of 17 and, with 5 remaining, a start of 12.
      case Relationship::FS:
        dates.finish = earlierOf(dates.finish, calendar.getFinishFromStart(startOf(successor), backLag));
        dates.start = earlierOf(dates.start, calendar.addWorkingTime(dates.finish, negated(remaining)));
        break;
      case Relationship::FF:
        dates.finish = earlierOf(dates.finish, calendar.getFinishFromStart(finishOf(successor), backLag));
        dates.start = earlierOf(dates.start, calendar.addWorkingTime(dates.finish, negated(remaining)));
        break;
      default:
        break;
    }
  }
  return dates;
}

Dates GraphScheduler::graphRelaxLateDates(Vertex vertex, const Activity& activity, Calendar& calendar) const {
  return relaxAgainstSuccessors(
      vertex, activity, calendar, [](const Activity& a) { return a.getLateStart(); },
      [](const Activity& a) { return a.getLateFinish(); });
}

Dates GraphScheduler::graphRelaxLateDatesOnEarlyDates(Vertex vertex, const Activity& activity,
                                                      Calendar& calendar) const {
  // Reads early dates, which the backward sweep never changes, so unlike graphRelaxLateDates it
  // does not depend on the order in which the vertices are visited.
  return relaxAgainstSuccessors(
      vertex, activity, calendar, [](const Activity& a) { return a.getEarlyStart(); },
      [](const Activity& a) { return a.getEarlyFinish(); });
}

// The mandatory kinds use the same calendar calls as graphConstrainedEarlyDates, which makes the
// early and late dates of such an activity agree.
Dates GraphScheduler::graphConstrainedLateDates(const Activity& activity, Calendar& calendar) const {
  const BaseSpan remaining = activity.getRemainingDuration();
  const Instant& date = activity.getConstraintDate();
  switch (effectiveConstraint(activity)) {
    case ConstraintType::FinishNoLater:
    case ConstraintType::MustFinishOn: {
      const Instant finish = calendar.nextWorkingEnd(date, activity.getBaseUnit());
      return {calendar.addWorkingTime(finish, negated(remaining)), finish};
    }
    case ConstraintType::MustStartOn:
    case ConstraintType::StartNoLater: {
      const Instant start = calendar.nextWorkingStart(date, activity.getBaseUnit());
      return {start, calendar.getFinishFromStart(start, remaining)};
    }
    default:
      return {plusInfinity(), plusInfinity()};
  }
}

bool GraphScheduler::writeBack() {
  bool allWritten = true;
  // setActivity stands left of the && so that it runs for every copy; the other way round, the
  // first refusal would skip all the rest.
  for (const Activity& copy : copies) allWritten = manager.setActivity(copy) && allWritten;
  return allWritten;
}

}  // namespace

// The options are not consulted: this scheduler always places remaining
// durations from the data date and honours actuals and constraints.
bool scheduleByGraphChecked(ActivityManager& manager, [[maybe_unused]] const ScheduleOptions& options,
                            const Instant& dataDate) {
  const base::Stopwatch start;
  // Tested before any work because the data date enters the dates of every activity, where a value
  // that is no date would spread through the comparisons.
  if (!isProperDate(dataDate)) {
    LOG(ERROR) << "Scheduling refused: the data date is not a date";
    return false;
  }
  // The scheduler lives inside the lambda, so a refusal or an exception discards its copies.
  // writeBack comes last, after both sweeps have gone through.
  const bool ran = runUntilSchedulingStops([&] {
    GraphScheduler scheduler(manager, dataDate);
    if (!scheduler.build()) return false;
    scheduler.sort();
    LOG(INFO) << "Time to schedule (graph creation): " << start.milliseconds() << "ms";
    // The argument is evaluated first, so the forward sweep has finished before the backward one
    // begins.
    scheduler.GraphBackwardSweep(scheduler.GraphForwardSweep());
    return scheduler.writeBack();
  });
  if (!ran) return false;
  LOG(INFO) << "Time to schedule: " << start.milliseconds() << "ms";
  return true;
}

// Drops the outcome; a caller that must know whether the schedule was updated uses
// scheduleByGraphChecked.
void scheduleByGraph(ActivityManager& manager, const ScheduleOptions& options, const Instant& dataDate) {
  scheduleByGraphChecked(manager, options, dataDate);
}

}  // namespace schedule
