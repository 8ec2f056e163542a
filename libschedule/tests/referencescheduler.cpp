/*
 * Computes a schedule's early dates, late dates and floats with two worklist passes and writes
 * them onto the activities of the manager it is given; the extremes and the texts of replacement
 * relationships come back in a ReferenceRun. Activities, calendars and relationships are first
 * listed by position, and a loop ends the run. Replacement links for out-of-sequence progress join
 * the list before the tables that both passes follow are built. The forward pass settles early
 * dates, and their latest finish becomes the end that the backward pass measures floats to.
 * Hammocks are placed between the two. As-late-as-possible moves come last, each round repeating
 * the backward pass.
 */
#include "referencescheduler.h"

#include "calendar.h"
#include "schedulingsupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace schedule;

using namespace schedule::engine;

namespace scheduletest {

namespace {

// The duration that places an activity: remaining under status on current,
// original under status on master.
BaseSpan placingDuration(const Activity& activity, const ScheduleOptions& options) {
  return options.statusMode == ScheduleOptions::StatusOnMaster ? activity.getOriginalDuration()
                                                               : activity.getRemainingDuration();
}

// The working time an activity has performed, in its unit, measured in
// `calendar`: its actual period when complete, nothing before it starts, and
// while in progress the time up to the data date (never negative) when the
// data date is used, else its duration at completion less its remaining
// duration.
BaseSpan doneWork(const Activity& activity, Calendar& calendar, const Instant& dataDate,
                  const ScheduleOptions& options) {
  const BaseUnit unit = activity.getBaseUnit();
  if (activity.isComplete()) return workingSpan(calendar, activity.getActualStart(), activity.getActualFinish(), unit);
  if (!activity.isStarted()) return BaseSpan(0, unit);
  if (options.usesDataDate()) {
    const BaseSpan done = workingSpan(calendar, activity.getActualStart(), dataDate, unit);
    // An actual start after the data date gives a negative span, which counts as no work done.
    return done.count < 0 ? BaseSpan(0, unit) : done;
  }
  // Without the data date the work done follows from the durations alone: 10 at completion with 4
  // remaining gives 6.
  return BaseSpan(activity.getDurationAtCompletion().count - activity.getRemainingDuration().count, unit);
}

// The first letter of a type is the predecessor's side, the second the successor's. An unknown
// type answers false to both questions and so reads like finish to finish here.
bool leavesFromStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::SF; }
bool arrivesAtStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::FS; }
bool isHammock(const Activity& a) { return a.getType() == Activity::Hammock; }
bool isStartPoint(const Activity& a) { return Activity::isStartPoint(a.getType()); }
bool isFinishPoint(const Activity& a) { return Activity::isFinishPoint(a.getType()); }

// Decides in both passes whether an activity has changed and its neighbours must be visited again.
bool samePeriod(const Period& a, const Period& b) {
  return sameInstant(a.begin(), b.begin()) && sameInstant(a.end(), b.end());
}

// Floats compare by count alone: the spans of one activity share its unit.
const BaseSpan& smallerOf(const BaseSpan& a, const BaseSpan& b) { return b.count < a.count ? b : a; }

// The run and replacementText() share this format, so equal relationships always give equal text.
std::string linkText(const std::string& predecessor, std::int32_t type, const BaseSpan& lag,
                     const std::string& successor) {
  return predecessor + " " + relationshipTypeToAbbreviation(type) + " " + std::to_string(lag.count) + " " +
         schedule::baseUnitToString(lag.unit, true, lag.count) + " " + successor;
}

// A relationship as the passes evaluate it: a stored one or a replacement.
struct Link {
  // Both ends are positions in Reference::activities.
  std::size_t predecessor;
  std::size_t successor;
  std::int32_t type;
  BaseSpan lag;
};

// What one relationship, or the seed, asks of its successor's early dates.
struct Ask {
  // The start wanted of the successor before its constraint is applied; for a finish-side
  // relationship, the finish less the placing duration. Minus infinity loses to every date in
  // laterOf(), so an unknown type asks for nothing.
  Instant asked = minusInfinity();
  // Under retained logic a start-to-start predecessor that has started keeps
  // its successor behind its remaining work; minus infinity otherwise.
  Instant remainingWork = minusInfinity();
  // The finish a finish-to-finish or start-to-finish relationship names.
  Instant finish = minusInfinity();
  // Which side of the successor is named. Interruptible tasks treat the two differently:
  // start-side asks move the start, finish-side asks only stretch the finish.
  bool startSide = false;
  bool finishSide = false;
};

// What one relationship (or the end of the schedule) allows its predecessor.
struct Candidate {
  // Free float is the room towards this one successor, total adds the successor's float to it, and
  // path adds the successor's path float instead.
  BaseSpan free;
  BaseSpan total;
  BaseSpan path;
  // False when there is negative room or the successor's path float is itself invalid. Such a
  // candidate decides the path float only if no valid one exists.
  bool valid = false;
};

// What the backward pass writes on an activity.
struct LateData {
  // Late dates lie total float after the early dates, scratch dates path float after them.
  Period late;
  Period scratch;
  BaseSpan free;
  BaseSpan total;
  BaseSpan path;
  bool invalid;

  // A snapshot of the activity, taken before and after deriveLateData() so that unchanged results
  // do not send the predecessors back into the queue.
  explicit LateData(const Activity& a)
      : late(a.getLatePeriod()),
        scratch(a.getScratchPeriod()),
        free(a.getFreeFloat()),
        total(a.getTotalFloat()),
        path(a.getPathFloat()),
        invalid(a.isPathFloatInvalid()) {}

  bool operator==(const LateData& other) const {
    return samePeriod(late, other.late) && samePeriod(scratch, other.scratch) && free == other.free &&
           total == other.total && path == other.path && invalid == other.invalid;
  }
};

// A first-in first-out queue of activities that holds each at most once.
class ActivityQueue {
 public:
  explicit ActivityQueue(std::size_t size) : queued(size, false) {}
  void push(std::size_t i) {
    // One waiting entry is enough: when popped, the activity reads whatever its neighbours hold by
    // then, so a single visit covers several changes.
    if (queued[i]) return;
    queued[i] = true;
    queue.push_back(i);
  }
  bool empty() const { return queue.empty(); }
  // The queue must not be empty; both passes test empty() first.
  std::size_t pop() {
    const std::size_t i = queue.front();
    queue.pop_front();
    // Cleared on leaving, so that a later change can queue the activity again.
    queued[i] = false;
    return i;
  }

 private:
  std::deque<std::size_t> queue;
  std::vector<bool> queued;
};

// One run over one schedule. It holds raw pointers to the manager's activities and calendars, so
// the manager must outlive it and keep the same activities meanwhile. The lists are filled as
// run() proceeds and are not cleared, so an object serves a single run.
class Reference {
 public:
  Reference(ActivityManager& scheduled, const Instant& runDataDate, const ScheduleOptions& runOptions)
      : manager(scheduled),
        dataDate(runDataDate),
        options(runOptions),
        unit(scheduled.getBaseUnit()),
        projectStart(scheduled.getProjectStart()),
        retained(runOptions.outOfSequenceLogic == ScheduleOptions::RetainedLogic) {}

  std::optional<ReferenceRun> run();

 private:
  bool collect();
  bool isLoopFree() const;
  void retainLogic();
  void replaceFrom(const Relationship& outOfSequence);
  void addReplacement(const Relationship& outOfSequence, const Relationship& reached);
  void connect();

  void forwardPass();
  Ask seedAsk() const;
  Ask askOf(const Link& link) const;
  Instant underConstraint(const Activity& a, Calendar& calendar, const Instant& asked) const;
  Instant finishConstraintStart(const Activity& a, Calendar& calendar) const;
  // A constraint type without a proper date has no effect.
  bool isConstrained(const Activity& a) const {
    return options.usesConstraints() && isProperDate(a.getConstraintDate());
  }
  void deriveEarlyDates(std::size_t i);
  void deriveInterruptedDates(Activity& a, Calendar& calendar, const std::vector<Ask>& asks);
  void pullUpToProjectStart(Activity& a, Calendar& calendar);
  void takeEarlyExtremes();
  void placeHammock(Activity& hammock, Calendar& calendar);

  void backwardPass();
  bool followedByWork(std::size_t i) const;
  bool deriveLateData(std::size_t i);
  Candidate endCandidate(const Activity& a, Calendar& calendar) const;
  Candidate relationshipCandidate(const Link& link) const;
  BaseSpan underLateConstraint(const Activity& a, Calendar& calendar, const BaseSpan& total) const;
  BaseSpan remainingBackward(const Activity& a) const;
  Instant remainingStart(const Activity& a, Calendar& calendar, const Instant& end) const {
    return calendar.addWorkingTime(end, negated(remainingBackward(a)));
  }

  void asLateAsPossiblePass();
  bool moveLater(Activity& a, Calendar& calendar, const Instant& wanted);
  void takeLateExtremes();
  void finishSchedule();

  ActivityManager& manager;
  Instant dataDate;
  ScheduleOptions options;
  // The schedule's own unit, used for constraint dates and hammocks; an activity's dates and
  // floats use the activity's unit.
  BaseUnit unit;
  Instant projectStart;
  bool retained;
  // Not set until takeEarlyExtremes(); every float of the backward pass is measured against it.
  Instant projectFinish;

  std::vector<Activity*> activities;
  std::vector<Calendar*> calendars;
  std::unordered_map<const Activity*, std::size_t> indexOf;
  std::vector<Link> links;
  // By activity position: positions in `links` of the relationships that end there and, in
  // `outgoing`, that leave from there.
  std::vector<std::vector<std::size_t>> incoming;
  std::vector<std::vector<std::size_t>> outgoing;
  std::set<std::tuple<std::size_t, std::size_t, std::int32_t, std::int32_t, BaseUnit>> replacementKeys;
  // By position: whether the forward pass has derived early dates yet. `lateDone` says the same of
  // late data in the current backward pass.
  std::vector<bool> hit;
  std::vector<bool> lateDone;
  ReferenceRun result;
};

std::optional<ReferenceRun> Reference::run() {
  // Both checks come before the first date is written, so a schedule refused here keeps its dates.
  if (!collect() || !isLoopFree()) return std::nullopt;
  try {
    for (Activity* a : activities) {
      // Gives every activity a known start, whatever an earlier run left behind.
      a->setEarlyStart(options.usesDataDate() ? dataDate : projectStart);
      a->setPathFloatInvalid(false);
    }
    // Has to come before connect(): a link added later would be missing from the tables and
    // followed by neither pass.
    retainLogic();
    connect();
    forwardPass();
    takeEarlyExtremes();
    for (std::size_t i = 0; i < activities.size(); ++i)
      if (isHammock(*activities[i])) placeHammock(*activities[i], *calendars[i]);
    backwardPass();
    asLateAsPossiblePass();
    takeLateExtremes();
    finishSchedule();
  } catch (const std::out_of_range&) {
    // Boost reports an impossible date, such as a year out of range, with an exception derived
    // from std::out_of_range. The activities keep what was written before the failure.
    return std::nullopt;
  } catch (const std::range_error&) {
    return std::nullopt;
  }
  // Sorted so that the order in which the manager stores its activities does not show in the
  // result.
  std::sort(result.replacements.begin(), result.replacements.end());
  return result;
}

bool Reference::collect() {
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    Activity* a = *it;
    const auto& calendar = manager.getCalendar(a);
    // Without a calendar an activity cannot be placed, so the whole run is given up.
    if (!calendar) return false;
    indexOf[a] = activities.size();
    activities.push_back(a);
    calendars.push_back(calendar.get());
  }
  // A second loop, because a successor can be stored after its predecessor: every position must be
  // known before one is looked up.
  for (std::size_t i = 0; i < activities.size(); ++i) {
    for (const Relationship& r : activities[i]->getSuccessors())
      links.push_back({i, indexOf.at(r.getSuccessor()), r.getType(), r.getLag()});
  }
  return true;
}

// Removes activities that wait for no predecessor, one at a time; the members of a loop never
// reach zero and are missing from the count. With A to B, B to C and C to B, B waits for two,
// drops to one after A and stays there: one done of three. The passes rely on this, since dates in
// a loop could push each other on without end. Replacements need no check of their own, as they
// lead only to activities already reachable from their predecessor.
bool Reference::isLoopFree() const {
  std::vector<std::size_t> waiting(activities.size(), 0);
  // Two relationships between the same pair count twice here and are taken off twice below.
  for (const Link& link : links) ++waiting[link.successor];
  std::vector<std::size_t> ready;
  for (std::size_t i = 0; i < activities.size(); ++i)
    if (waiting[i] == 0) ready.push_back(i);
  std::size_t done = 0;
  while (!ready.empty()) {
    const std::size_t i = ready.back();
    ready.pop_back();
    ++done;
    for (const Link& link : links)
      if (link.predecessor == i && --waiting[link.successor] == 0) ready.push_back(link.successor);
  }
  return done == activities.size();
}

// ---- Retained logic ----

void Reference::retainLogic() {
  // Replacements exist only under status on current with retained logic; in other modes the result
  // lists none.
  if (options.statusMode != ScheduleOptions::StatusOnCurrent || !retained) return;
  // Replacements go into `links` and not onto the activities, so they neither disturb this
  // iteration nor start walks of their own.
  for (const Activity* a : activities) {
    for (const Relationship& r : a->getSuccessors()) {
      if (r.isPredecessorActive(options.outOfSequenceLogic) && !r.isSuccessorActive(options.outOfSequenceLogic))
        replaceFrom(r);
    }
  }
}

// Walks from an out-of-sequence relationship through finished work to the
// first open relationships; each relationship is met at most once per walk.
void Reference::replaceFrom(const Relationship& outOfSequence) {
  std::vector<const Relationship*> queue{&outOfSequence};
  std::unordered_set<const Relationship*> met{&outOfSequence};
  // The vector grows while it is read, so the loop goes by position; push_back may move the
  // elements and would break an iterator.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const Relationship& reached = *queue[next];
    const Activity* beyond = reached.getSuccessor();
    // A hammock does not end the walk even when the relationship to it is active. It is placed
    // from its stored relationships, so a replacement ending there would have no use, and the walk
    // goes on to its successors.
    if (reached.isSuccessorActive(options.outOfSequenceLogic) && !isHammock(*beyond)) {
      addReplacement(outOfSequence, reached);
      continue;
    }
    for (const Relationship& n : beyond->getSuccessors()) {
      if (!Relationship::isKnownType(n.getType())) continue;
      if (met.insert(&n).second) queue.push_back(&n);
    }
  }
}

void Reference::addReplacement(const Relationship& outOfSequence, const Relationship& reached) {
  Activity* target = reached.getSuccessor();
  // Would link an activity to itself, which only a loop could ask for.
  if (target == outOfSequence.getPredecessor()) return;
  const bool fromStart = leavesFromStart(outOfSequence.getType());
  const bool toStart = arrivesAtStart(reached.getType());
  // The replacement leaves from the side the out-of-sequence relationship leaves from and arrives
  // at the side the reached one arrives at: start-to-start followed by finish-to-finish gives
  // start-to-finish.
  const std::int32_t type =
      fromStart ? (toStart ? Relationship::SS : Relationship::SF) : (toStart ? Relationship::FS : Relationship::FF);

  const Activity* finished = reached.getPredecessor();
  const Instant anchor = leavesFromStart(reached.getType()) ? finished->getActualStart() : finished->getActualFinish();
  // An actual date after the data date is replaced by the data date, so the elapsed time does not
  // turn negative and lengthen the lag.
  const Instant from = earlierOf(dataDate, anchor);
  const std::int64_t elapsed =
      workingSpan(*calendars[indexOf.at(target)], from, dataDate, finished->getBaseUnit()).count;
  // The time since the finished activity's actual date has already used up part of the lag: lags
  // of 2 and 5 with 3 elapsed leave 4. Only the lags at the two ends of the walk count, not those
  // in between. The sum is taken in 64 bits because two 32-bit lags could overflow, and it is
  // capped again below.
  const std::int64_t lag = std::int64_t(outOfSequence.getLag().count) + std::int64_t(reached.getLag().count) - elapsed;
  const BaseSpan kept =
      lag > 0
          ? BaseSpan(static_cast<std::int32_t>(std::min<std::int64_t>(lag, std::numeric_limits<std::int32_t>::max())),
                     outOfSequence.getLag().unit)
          : BaseSpan(0, target->getBaseUnit());

  const std::size_t p = indexOf.at(outOfSequence.getPredecessor());
  const std::size_t s = indexOf.at(target);
  // Different walks can arrive at the same replacement, which is then added and reported once.
  // Another type, lag or unit makes it a different one.
  if (!replacementKeys.insert({p, s, type, kept.count, kept.unit}).second) return;
  links.push_back({p, s, type, kept});
  result.replacements.push_back(linkText(activities[p]->getId(), type, kept, activities[s]->getId()));
}

void Reference::connect() {
  incoming.assign(activities.size(), {});
  outgoing.assign(activities.size(), {});
  for (std::size_t l = 0; l < links.size(); ++l) {
    incoming[links[l].successor].push_back(l);
    outgoing[links[l].predecessor].push_back(l);
  }
}

// ---- Forward pass ----

void Reference::forwardPass() {
  // Dates settle by repeated visits: the activities without predecessors come first, and each
  // activity that changes queues its successors. The passes end because the links contain no loop.
  hit.assign(activities.size(), false);
  ActivityQueue queue(activities.size());
  for (std::size_t i = 0; i < activities.size(); ++i)
    if (!activities[i]->hasPredecessors()) queue.push(i);
  while (!queue.empty()) {
    const std::size_t i = queue.pop();
    Activity& a = *activities[i];
    // A hammock is placed from what it spans once the pass is over.
    if (isHammock(a)) continue;
    const Period before = a.getEarlyPeriod();
    deriveEarlyDates(i);
    // A first visit counts as a change even when the dates happen to equal those already on the
    // activity; otherwise its successors might never be reached.
    const bool changed = !hit[i] || !samePeriod(before, a.getEarlyPeriod());
    hit[i] = true;
    if (!changed) continue;
    for (const std::size_t l : outgoing[i]) queue.push(links[l].successor);
  }
}

Ask Reference::seedAsk() const {
  Ask ask;
  ask.asked = projectStart;
  ask.startSide = true;
  return ask;
}

// Expresses every relationship as a start for the successor, counted in the successor's calendar,
// so that asks of all types can be compared with laterOf(). A finish-side relationship also keeps
// the finish itself, which interruptible tasks need.
Ask Reference::askOf(const Link& link) const {
  const Activity& p = *activities[link.predecessor];
  const Activity& s = *activities[link.successor];
  Calendar& calendar = *calendars[link.successor];
  const BaseSpan& lag = link.lag;
  Ask ask;
  switch (link.type) {
    case Relationship::FS:
      ask.asked = calendar.addWorkingTime(p.getEarlyFinish(), lag);
      ask.startSide = true;
      break;
    case Relationship::SS: {
      // The predecessor's remaining start is a date of its own calendar.
      const BaseSpan remaining = p.getRemainingDuration();
      const Instant remainingStart =
          calendars[link.predecessor]->addWorkingTime(p.getEarlyFinish(), negated(remaining));
      const BaseSpan done = doneWork(p, calendar, dataDate, options);
      // The lag runs from the predecessor's start, but the date at hand is where its remaining
      // work starts, so the work done is taken off: a lag of 5 with 3 done asks for 2 after the
      // remaining start. With more done than the lag, the ask falls before that start.
      ask.asked = calendar.addWorkingTime(remainingStart, BaseSpan(lag.count - done.count, remaining.unit));
      if (p.isStarted()) ask.remainingWork = remainingStart;
      ask.startSide = true;
      break;
    }
    case Relationship::FF: {
      const BaseSpan duration = placingDuration(s, options);
      ask.finish = calendar.getFinishFromStart(p.getEarlyFinish(), lag);
      if (isFinishPoint(s)) {
        ask.asked = calendar.getFinishFromStart(ask.finish, negated(duration));
        // With a lag of zero or more the successor may not ask for a date before the predecessor's
        // finish. A date that fell back is moved to the next working start and one unit on.
        if (lag.count >= 0 && isEarlier(ask.asked, p.getEarlyFinish()))
          ask.asked = calendar.nextWorkingStart(ask.asked, s.getBaseUnit()) + BaseSpan(1, s.getBaseUnit());
      } else {
        ask.asked = calendar.addWorkingTime(ask.finish, negated(duration));
      }
      ask.finishSide = true;
      break;
    }
    case Relationship::SF: {
      const BaseSpan duration = placingDuration(s, options);
      ask.finish = calendar.getFinishFromStart(p.getEarlyStart(), lag);
      ask.asked = isFinishPoint(s) ? calendar.getFinishFromStart(ask.finish, negated(duration))
                                   : calendar.addWorkingTime(ask.finish, negated(duration));
      ask.finishSide = true;
      break;
    }
    default:
      break;
  }
  return ask;
}

// Turns a finish constraint into the start that meets it, so that it can be compared with asks.
// Milestones and flags have no duration to count back.
Instant Reference::finishConstraintStart(const Activity& a, Calendar& calendar) const {
  const Instant finish = calendar.nextWorkingEnd(a.getConstraintDate(), unit);
  if (Activity::isMilestoneOrFlag(a.getType())) return finish;
  return calendar.addWorkingTime(finish, negated(placingDuration(a, options)));
}

// No-earlier constraints can only move an ask later, while must-on constraints replace it, even by
// an earlier date. With working days throughout, an ask for the 10th stays under "start no
// earlier" than the 5th but becomes the 5th under "must start on". No-later constraints act in the
// backward pass and as late as possible in its own pass, so both leave the ask alone.
Instant Reference::underConstraint(const Activity& a, Calendar& calendar, const Instant& asked) const {
  if (!isConstrained(a)) return asked;
  switch (a.getConstraintType()) {
    case ConstraintType::StartNoEarlier:
      return laterOf(asked, calendar.nextWorkingStart(a.getConstraintDate(), unit));
    case ConstraintType::FinishNoEarlier:
      return laterOf(asked, finishConstraintStart(a, calendar));
    case ConstraintType::MustStartOn:
      return calendar.nextWorkingStart(a.getConstraintDate(), unit);
    case ConstraintType::MustFinishOn:
      return finishConstraintStart(a, calendar);
    default:
      return asked;
  }
}

void Reference::deriveEarlyDates(std::size_t i) {
  Activity& a = *activities[i];
  Calendar& calendar = *calendars[i];
  const BaseSpan duration = placingDuration(a, options);

  std::vector<Ask> asks;
  if (!a.hasPredecessors()) asks.push_back(seedAsk());
  // A predecessor without early dates is skipped for now; once placed, it queues this activity
  // again.
  for (const std::size_t l : incoming[i])
    if (hit[links[l].predecessor]) asks.push_back(askOf(links[l]));

  Instant latest = minusInfinity();
  Instant latestFinishSide = minusInfinity();
  for (const Ask& ask : asks) {
    Instant x = underConstraint(a, calendar, ask.asked);
    // Applied after the constraint, so under retained logic not even a must-on date puts the
    // activity ahead of its predecessor's remaining work.
    if (retained) x = laterOf(x, ask.remainingWork);
    latest = laterOf(latest, x);
    if (ask.finishSide) latestFinishSide = laterOf(latestFinishSide, x);
  }

  if (options.usesActuals() && a.isStarted()) {
    // Actual dates are final here, whatever the relationships ask.
    if (a.isFinished()) {
      a.setEarlyStart(a.getActualStart());
      a.setEarlyFinish(a.getActualFinish());
      return;
    }
    Instant from = a.getActualStart();
    if (options.usesDataDate()) from = laterOf(from, dataDate);
    // Under retained logic every ask can hold back the remaining work, otherwise only finish-side
    // asks can. With a data date on the 10th and a start-side ask for the 12th, work resumes on
    // the 12th under retained logic and on the 10th without it.
    from = laterOf(from, retained ? latest : latestFinishSide);
    a.setEarlyStart(a.getActualStart());
    a.setEarlyFinish(calendar.getFinishFromStart(from, duration));
    return;
  }

  // Only tasks stretch; the other types are placed in one piece in this mode too.
  if (options.durationMode == ScheduleOptions::Interruptible && a.getType() == Activity::Task) {
    deriveInterruptedDates(a, calendar, asks);
  } else {
    Instant x = latest;
    if (options.usesDataDate()) x = laterOf(x, dataDate);
    if (!isFinishPoint(a)) a.setEarlyStart(calendar.nextWorkingStart(x, a.getBaseUnit()));
    if (!isStartPoint(a)) a.setEarlyFinish(calendar.getFinishFromStart(x, duration));
  }
  pullUpToProjectStart(a, calendar);
}

// An interruptible task starts as early as its start-side asks allow and
// finishes as late as its finish-side asks want, stretching in between.
void Reference::deriveInterruptedDates(Activity& a, Calendar& calendar, const std::vector<Ask>& asks) {
  const bool constrained = isConstrained(a);
  const ConstraintType constraint = a.getConstraintType();
  // A must-on date overrides the asks on both sides, except for remaining work under retained
  // logic.
  const bool mustOn =
      constrained && (constraint == ConstraintType::MustStartOn || constraint == ConstraintType::MustFinishOn);
  const Instant& date = a.getConstraintDate();

  // Empty until something raises it, which lets the first date in unconditionally.
  std::optional<Instant> floor;
  const auto raise = [&floor](const Instant& t) { floor = floor ? laterOf(*floor, t) : t; };
  // A started task gets here only when actuals are not used, and it is not held to the project
  // start.
  if (!a.isStarted()) raise(projectStart);
  if (constrained && (constraint == ConstraintType::StartNoEarlier || constraint == ConstraintType::MustStartOn))
    raise(calendar.nextWorkingStart(date, unit));
  for (const Ask& ask : asks) {
    if (ask.startSide && !mustOn) raise(retained ? laterOf(ask.asked, ask.remainingWork) : ask.asked);
    // Repeated outside the start-side test so that it also reaches tasks with a must-on
    // constraint.
    if (retained && !ask.remainingWork.is_neg_infinity()) raise(ask.remainingWork);
  }
  if (options.usesDataDate()) raise(dataDate);
  const Instant start = calendar.nextWorkingStart(floor ? *floor : projectStart, a.getBaseUnit());

  Instant finish = calendar.getFinishFromStart(start, placingDuration(a, options));
  // Only the finish moves. With every day a working day, 3 days of work starting on the 1st and a
  // finish asked for the 10th run from the 1st to the 10th; in one piece they would start on the
  // 8th.
  for (const Ask& ask : asks)
    if (ask.finishSide && !mustOn) finish = laterOf(finish, ask.finish);
  // The date can lengthen the task but not shorten it: a must-finish date too early for the
  // duration leaves the finish where the work ends.
  if (constrained && (constraint == ConstraintType::FinishNoEarlier || constraint == ConstraintType::MustFinishOn))
    finish = laterOf(finish, calendar.nextWorkingEnd(date, unit));

  a.setEarlyStart(start);
  a.setEarlyFinish(finish);
}

// Negative lags, finish-side asks and must-on dates can name a start before the project start. An
// activity that has not started is moved up, and its finish is derived again from the new start.
void Reference::pullUpToProjectStart(Activity& a, Calendar& calendar) {
  if (!isEarlier(a.getEarlyStart(), projectStart) || a.isStarted()) return;
  a.setEarlyStart(calendar.nextWorkingStart(projectStart, a.getBaseUnit()));
  // A start milestone is its start: its finish would fall back before it.
  if (!Activity::isStartPoint(a.getType()))
    a.setEarlyFinish(calendar.getFinishFromStart(a.getEarlyStart(), placingDuration(a, options)));
}

// Hammocks are left out, as they are placed later from the dates of others. A default Instant is
// not a date, which marks that no activity has been seen; a schedule without any other activities
// leaves both extremes like that.
void Reference::takeEarlyExtremes() {
  Instant earliest;
  Instant latest;
  for (const Activity* a : activities) {
    if (isHammock(*a)) continue;
    if (earliest.is_not_a_date_time() || isEarlier(a->getEarlyStart(), earliest)) earliest = a->getEarlyStart();
    if (latest.is_not_a_date_time() || isEarlier(latest, a->getEarlyFinish())) latest = a->getEarlyFinish();
  }
  result.earliestEarlyStart = earliest;
  result.latestEarlyFinish = latest;
  // Stays fixed for the rest of the run, so moves to as late as possible do not shift the end that
  // floats are measured to.
  projectFinish = latest;
}

// A hammock spans from the earliest start to the latest finish its
// predecessors name.
void Reference::placeHammock(Activity& hammock, Calendar& calendar) {
  // Each side begins at the infinity that any named date replaces; one still infinite after the
  // loop was named by no relationship.
  Instant start = plusInfinity();
  Instant finish = minusInfinity();
  for (const Relationship& r : hammock.getPredecessors()) {
    const Activity& p = *r.getPredecessor();
    switch (r.getType()) {
      case Relationship::SS:
        start = earlierOf(start, calendar.addWorkingTime(p.getEarlyStart(), r.getLag()));
        break;
      case Relationship::FS:
        start = earlierOf(start, calendar.addWorkingTime(p.getEarlyFinish(), r.getLag()));
        break;
      case Relationship::SF:
        finish = laterOf(finish, calendar.getFinishFromStart(p.getEarlyStart(), r.getLag()));
        break;
      case Relationship::FF:
        finish = laterOf(finish, calendar.getFinishFromStart(p.getEarlyFinish(), r.getLag()));
        break;
      default:
        break;
    }
  }
  if (start.is_pos_infinity()) {
    // With no start named, the hammock begins at the data date under status on current and at the
    // project start under status on master.
    const bool onCurrent = options.statusMode != ScheduleOptions::StatusOnMaster;
    start = calendar.nextWorkingStart(onCurrent ? dataDate : projectStart, unit);
  }
  if (finish.is_neg_infinity()) finish = start;
  // Relationships can name a finish before the start, so the earlier date becomes the start and
  // the later one the finish. Actual dates come before both.
  hammock.setEarlyStart(hammock.isStarted() ? hammock.getActualStart() : earlierOf(start, finish));
  hammock.setEarlyFinish(hammock.isFinished() ? hammock.getActualFinish() : laterOf(start, finish));
  // What a hammock spans is its duration, so the original duration is overwritten on every run.
  hammock.setOriginalDuration(workingSpan(calendar, hammock.getEarlyStart(), hammock.getEarlyFinish(), unit));
}

// ---- Backward pass ----

bool Reference::followedByWork(std::size_t i) const {
  // A hammock does not hold back the activities it spans, so an activity followed by hammocks
  // alone counts as the end of the schedule.
  return std::any_of(outgoing[i].begin(), outgoing[i].end(),
                     [&](std::size_t l) { return !isHammock(*activities[links[l].successor]); });
}

void Reference::backwardPass() {
  // Started afresh each time, since the pass is repeated after every round of as-late-as-possible
  // moves and old late data must not count as derived.
  lateDone.assign(activities.size(), false);
  ActivityQueue queue(activities.size());
  for (std::size_t i = 0; i < activities.size(); ++i)
    if (!isHammock(*activities[i]) && !followedByWork(i)) queue.push(i);
  while (!queue.empty()) {
    const std::size_t i = queue.pop();
    const LateData before(*activities[i]);
    // No successor has late data yet; the first one to get it queues this activity again.
    if (!deriveLateData(i)) continue;
    const bool changed = !lateDone[i] || !(before == LateData(*activities[i]));
    lateDone[i] = true;
    if (!changed) continue;
    for (const std::size_t l : incoming[i]) queue.push(links[l].predecessor);
  }
}

BaseSpan Reference::remainingBackward(const Activity& a) const {
  // A started activity whose actuals are not used was placed by its placing duration, so the way
  // back from its finish has to cover the same span.
  return a.isStarted() && !options.usesActuals() ? placingDuration(a, options) : a.getRemainingDuration();
}

// Caps the total float at the room up to the constraint date: a total of 8 with the date 5 working
// days after the early start becomes 5. A date already passed makes it negative. Free and path
// float are not capped.
BaseSpan Reference::underLateConstraint(const Activity& a, Calendar& calendar, const BaseSpan& total) const {
  if (!isConstrained(a)) return total;
  const Instant& date = a.getConstraintDate();
  switch (a.getConstraintType()) {
    case ConstraintType::StartNoLater:
    case ConstraintType::MustStartOn:
      return smallerOf(total, workingSpan(calendar, a.getEarlyStart(), date, a.getBaseUnit()));
    case ConstraintType::FinishNoLater:
    case ConstraintType::MustFinishOn: {
      // Taken from one unit after the date, so that the finish may still use the constraint date
      // itself.
      const Instant limit = calendar.getFinishFromStart(date + BaseSpan(1, unit), BaseSpan(0, unit));
      return smallerOf(total, workingSpan(calendar, a.getEarlyFinish(), limit, a.getBaseUnit()));
    }
    default:
      return total;
  }
}

Candidate Reference::endCandidate(const Activity& a, Calendar& calendar) const {
  const BaseSpan toFinish = workingSpan(calendar, a.getEarlyFinish(), projectFinish, a.getBaseUnit());
  Candidate candidate;
  candidate.total = underLateConstraint(a, calendar, toFinish);
  candidate.free = toFinish;
  candidate.path = toFinish;
  // Free and path float keep the room without the constraint, but a constraint that cannot be met
  // still makes the path invalid.
  candidate.valid = candidate.total.count >= 0;
  return candidate;
}

// Measures how far the predecessor can slip before this relationship pushes its successor. Take
// finish-to-start with lag 2, a finish on day 5 and a successor start on day 12: the finish is
// needed by day 10, which leaves 5 free, and a successor float of 3 makes a total of 8.
Candidate Reference::relationshipCandidate(const Link& link) const {
  const Activity& p = *activities[link.predecessor];
  const Activity& s = *activities[link.successor];
  Calendar& cp = *calendars[link.predecessor];
  Calendar& cs = *calendars[link.successor];
  const BaseUnit pu = p.getBaseUnit();

  Instant successorEarly;
  Instant successorLate;
  Instant predecessorDate;
  BaseSpan gap = link.lag;
  switch (link.type) {
    case Relationship::SS:
      // Counted back from the finish, so a started successor is measured from where its remaining
      // work starts and not from its actual start.
      successorEarly = remainingStart(s, cs, s.getEarlyFinish());
      successorLate = remainingStart(s, cs, s.getLateFinish());
      predecessorDate = cp.addWorkingTime(p.getEarlyFinish(), negated(p.getRemainingDuration()));
      // As in askOf(), work already done uses up the lag.
      gap.count -= doneWork(p, cp, dataDate, options).count;
      break;
    case Relationship::SF:
      successorEarly = s.getEarlyFinish();
      successorLate = s.getLateFinish();
      predecessorDate = remainingStart(p, cp, p.getEarlyFinish());
      break;
    case Relationship::FS:
      successorEarly = remainingStart(s, cs, s.getEarlyFinish());
      successorLate = remainingStart(s, cs, s.getLateFinish());
      predecessorDate = p.getEarlyFinish();
      break;
    default:  // finish to finish
      successorEarly = s.getEarlyFinish();
      successorLate = s.getLateFinish();
      predecessorDate = p.getEarlyFinish();
      break;
  }
  // Measured again in the predecessor's calendar, because it is added to room counted there: a
  // float over Saturday and Sunday is two days in a 7-day calendar and none for a 5-day
  // predecessor.
  const BaseSpan successorFloat = workingSpan(cp, successorEarly, successorLate, s.getBaseUnit());
  const Instant needed = arrivesAtStart(link.type) ? cs.addWorkingTime(successorEarly, negated(gap))
                                                   : cs.getFinishFromStart(successorEarly, negated(gap));
  BaseSpan room = workingSpan(cp, predecessorDate, needed, pu);
  // Whatever the type and lag, a started predecessor gets no more room than lies between its
  // remaining start and the successor's early date.
  if (p.isStarted())
    room = smallerOf(room, workingSpan(cp, remainingStart(p, cp, p.getEarlyFinish()), successorEarly, pu));
  // Path float takes the smaller of the counts in the two calendars, while free and total float
  // use the predecessor's alone.
  const BaseSpan pathRoom = smallerOf(room, workingSpan(cs, predecessorDate, needed, pu));

  Candidate candidate;
  candidate.free = room;
  candidate.total = BaseSpan(successorFloat.count + room.count, pu);
  candidate.path = BaseSpan(pathRoom.count + s.getPathFloat().count, pu);
  const BaseSpan toFinish = workingSpan(cp, p.getEarlyFinish(), projectFinish, pu);
  // Float that would carry the predecessor past the project finish is cut to what is left until
  // then. The constraint comes after this cut and can lower the total further.
  if (isEarlier(projectFinish, cp.getFinishFromStart(p.getEarlyFinish(), candidate.total))) candidate.total = toFinish;
  if (isEarlier(projectFinish, cp.getFinishFromStart(p.getEarlyFinish(), candidate.path))) candidate.path = toFinish;
  candidate.total = underLateConstraint(p, cp, candidate.total);
  candidate.valid = pathRoom.count >= 0 && !s.isPathFloatInvalid();
  return candidate;
}

// Derives the activity's late data from every relationship whose successor
// has late data by now; false when there is none yet.
bool Reference::deriveLateData(std::size_t i) {
  Activity& a = *activities[i];
  Calendar& calendar = *calendars[i];
  const BaseUnit au = a.getBaseUnit();
  const bool onCurrent = options.statusMode != ScheduleOptions::StatusOnMaster;

  std::vector<Candidate> candidates;
  if (!followedByWork(i)) candidates.push_back(endCandidate(a, calendar));
  for (const std::size_t l : outgoing[i]) {
    const Link& link = links[l];
    if (isHammock(*activities[link.successor])) continue;
    // A link may be a replacement with no stored relationship behind it, so a temporary one is
    // made to answer whether it is active.
    Relationship r(activities[link.predecessor], activities[link.successor]);
    r.setType(link.type);
    // Such a relationship does not bind the predecessor, which may then slip as far as the project
    // finish allows.
    if (!Relationship::isKnownType(link.type) || (onCurrent && !r.isSuccessorActive(options.outOfSequenceLogic))) {
      candidates.push_back(endCandidate(a, calendar));
    } else if (lateDone[link.successor]) {
      candidates.push_back(relationshipCandidate(link));
    }
  }
  if (candidates.empty()) return false;

  BaseSpan total = candidates.front().total;
  BaseSpan free = candidates.front().free;
  for (const Candidate& c : candidates) {
    total = smallerOf(total, c.total);
    free = smallerOf(free, c.free);
  }
  // A complete activity cannot slip, so its late dates are its actual dates. Its path float is
  // still derived from the candidates below.
  if (a.isComplete() && options.usesActuals()) {
    a.setTotalFloat(BaseSpan(0, au));
    a.setFreeFloat(BaseSpan(0, au));
    a.setLateStart(a.getActualStart());
    a.setLateFinish(a.getActualFinish());
  } else {
    // Total float may be negative, which puts the late dates before the early ones; free float
    // stops at zero.
    a.setTotalFloat(total);
    a.setFreeFloat(BaseSpan(std::max(free.count, 0), au));
    if (!isFinishPoint(a)) a.setLateStart(calendar.addWorkingTime(a.getEarlyStart(), total));
    if (!isStartPoint(a)) a.setLateFinish(calendar.getFinishFromStart(a.getEarlyFinish(), total));
  }

  // Valid candidates of 4 and 6 beside an invalid one of -1 give a path float of 4. If all are
  // invalid, the smallest is taken and marked invalid, and the mark passes on to the predecessors
  // through relationshipCandidate().
  const bool anyValid = std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.valid; });
  std::optional<BaseSpan> path;
  for (const Candidate& c : candidates) {
    if (anyValid && !c.valid) continue;
    path = path ? smallerOf(*path, c.path) : c.path;
  }
  // There is a value by now: the candidates are not empty, and if any is valid at least one was
  // kept.
  a.setPathFloat(*path, !anyValid);
  if (!isFinishPoint(a)) a.setScratchStart(calendar.addWorkingTime(a.getEarlyStart(), *path));
  if (!isStartPoint(a)) a.setScratchFinish(calendar.getFinishFromStart(a.getEarlyFinish(), *path));
  return true;
}

// ---- As late as possible ----

void Reference::asLateAsPossiblePass() {
  // Works in rounds because a move frees room before it. If A leads to B and only B has 3 days
  // free, the first round moves B, the repeated backward pass gives those days to A, and the
  // second round moves A.
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const Activity& a = *activities[i];
    if (a.getConstraintType() == ConstraintType::AsLateAsPossible && !a.isComplete() && !isHammock(a))
      candidates.push_back(i);
  }
  if (candidates.empty()) return;
  // A bound in case the moves do not settle. The backward pass has already run when the last round
  // returns, so late data match the final early dates.
  constexpr std::int32_t lastRound = 1000;
  for (std::int32_t round = 1;; ++round) {
    // All moves are fixed before the first is made, so the order of the candidates within a round
    // does not matter.
    std::vector<BaseSpan> moveAtStart;
    for (const std::size_t i : candidates) {
      const Activity& a = *activities[i];
      // A late constraint can push total float below free float, even below zero; the activity
      // then moves by the smaller amount or not at all.
      moveAtStart.push_back(
          smallerOf(a.getFreeFloat(), BaseSpan(std::max(a.getTotalFloat().count, 0), a.getBaseUnit())));
    }
    std::int32_t affected = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (moveAtStart[k].count == 0) continue;
      Activity& a = *activities[candidates[k]];
      Calendar& calendar = *calendars[candidates[k]];
      if (moveLater(a, calendar, calendar.addWorkingTime(a.getEarlyStart(), moveAtStart[k]))) ++affected;
    }
    if (affected == 0) return;
    backwardPass();
    if (round == lastRound) return;
  }
}

// The forward rule for one more seed ask on top of the activity's dates;
// true when its early dates moved.
bool Reference::moveLater(Activity& a, Calendar& calendar, const Instant& wanted) {
  const Period before = a.getEarlyPeriod();
  const BaseSpan duration = placingDuration(a, options);
  if (options.usesActuals() && a.isStarted()) {
    // A started activity can only have its finish moved, and only under retained logic. Otherwise
    // nothing changes and the round does not count it.
    if (retained) {
      Instant from = a.getActualStart();
      if (options.usesDataDate()) from = laterOf(from, dataDate);
      from = laterOf(from, wanted);
      a.setEarlyFinish(laterOf(a.getEarlyFinish(), calendar.getFinishFromStart(from, duration)));
    }
  } else {
    Instant x = wanted;
    if (options.usesDataDate()) x = laterOf(x, dataDate);
    if (isEarlier(a.getEarlyStart(), x)) {
      const Instant finish = a.getEarlyFinish();
      if (!isFinishPoint(a)) a.setEarlyStart(calendar.nextWorkingStart(x, a.getBaseUnit()));
      // An interrupted task may already finish later than its duration needs, and moving its start
      // must not pull that finish in.
      if (!isStartPoint(a)) a.setEarlyFinish(laterOf(finish, calendar.getFinishFromStart(x, duration)));
      pullUpToProjectStart(a, calendar);
    }
  }
  return !samePeriod(before, a.getEarlyPeriod());
}

// Runs after the as-late-as-possible rounds, since each of them rewrites late dates.
void Reference::takeLateExtremes() {
  Instant earliest;
  Instant latest;
  for (const Activity* a : activities) {
    if (isHammock(*a)) continue;
    if (earliest.is_not_a_date_time() || isEarlier(a->getLateStart(), earliest)) earliest = a->getLateStart();
    if (latest.is_not_a_date_time() || isEarlier(latest, a->getLateFinish())) latest = a->getLateFinish();
  }
  result.earliestLateStart = earliest;
  result.latestLateFinish = latest;
}

void Reference::finishSchedule() {
  // Left to the end because both passes read the duration at completion through doneWork() and
  // need the value the activities came with.
  for (std::size_t i = 0; i < activities.size(); ++i) {
    Activity& a = *activities[i];
    Calendar& calendar = *calendars[i];
    a.setCurrentStart(a.getEarlyStart());
    a.setCurrentFinish(a.getEarlyFinish());
    a.setDurationAtCompletion(workingSpan(calendar, a.getCurrentStart(), a.getCurrentFinish(), a.getBaseUnit()));
    // Must follow the line above: for an activity in progress without the data date, doneWork()
    // subtracts the remaining duration from the new duration at completion.
    a.setActualDuration(doneWork(a, calendar, dataDate, options));
  }
}

}  // namespace

// Writes its results into `manager`, so comparing with another scheduling run takes a separate
// schedule for each.
std::optional<ReferenceRun> scheduleByReference(ActivityManager& manager, const Instant& dataDate,
                                                const ScheduleOptions& options) {
  return Reference(manager, dataDate, options).run();
}

// Gives the text that scheduleByReference() lists for the same replacement, so that a stored
// relationship can be looked up there.
std::string replacementText(const Relationship& replacement) {
  return linkText(replacement.getPredecessor()->getId(), replacement.getType(), replacement.getLag(),
                  replacement.getSuccessor()->getId());
}

}  // namespace scheduletest
