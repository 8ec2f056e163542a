#include "engine/earlydates.h"

#include "calendar.h"
#include "relationship.h"

#include <algorithm>

namespace schedule::engine {

namespace {

// The constraint's dates, worked out once per activity.
struct ConstraintDates {
  Ticks start = minusInfinityTicks;   // the earliest start it allows
  Ticks finish = minusInfinityTicks;  // the earliest finish a finish constraint allows
  bool replaces = false;              // must-on: the date stands in for every relationship's ask

  ConstraintDates(const RunActivity& a, Calendar& calendar, const RunContext& context) {
    if (!a.constrained(context)) return;
    const Ticks d = a.constraintDate;
    switch (a.constraint()) {
      case ConstraintType::StartNoEarlier:
      case ConstraintType::MustStartOn:
        start = calendar.nextWorkingStart(d, context.baseUnit);
        break;
      case ConstraintType::FinishNoEarlier:
      case ConstraintType::MustFinishOn:
        finish = calendar.nextWorkingEnd(d, context.baseUnit);
        start = Activity::isMilestoneOrFlag(a.type()) ? finish : calendar.addWorkingTime(finish, negated(a.placing()));
        break;
      default:
        return;  // late constraints belong to the backward pass
    }
    replaces = a.constraint() == ConstraintType::MustStartOn || a.constraint() == ConstraintType::MustFinishOn;
  }

  // The start an ask for `asked` comes to once the constraint has acted.
  Ticks apply(Ticks asked) const { return replaces ? start : std::max(asked, start); }
};

bool placesBothEnds(const RunActivity& a, const RunContext& context) {
  return !context.interruptible || Activity::isMilestoneOrFlag(a.type());
}

void pullUpToProjectStart(RunActivity& a, Calendar& calendar, const RunContext& context) {
  if (a.earlyStart >= context.projectStart || a.started) return;
  setEarlyStart(a, calendar.nextWorkingStart(context.projectStart, a.unit()));
  // A start milestone is its start: a finish from it would fall back to the
  // end of the working time before the project start.
  if (!a.isStartPoint()) setEarlyFinish(a, calendar.getFinishFromStart(a.earlyStart, a.placing()));
}

// The start and finish of an interruptible task: the start follows only what
// asks for its start, the finish whatever asks for its finish.
void placeInterruptibleTask(RunActivity& a, const EarlyAsks& asks, const ConstraintDates& constraint,
                            Calendar& calendar, const RunContext& context) {
  Ticks floor = minusInfinityTicks;
  bool held = false;
  const auto holdAt = [&](Ticks t) {
    floor = std::max(floor, t);
    held = true;
  };
  if (!a.started) holdAt(context.projectStart);
  if (a.constrained(context) &&
      (a.constraint() == ConstraintType::StartNoEarlier || a.constraint() == ConstraintType::MustStartOn))
    holdAt(constraint.start);
  if (!constraint.replaces && asks.count > asks.finishSideCount) holdAt(asks.latestStartSideStart);
  if (context.retainedLogic && asks.latestRemainingFloor != minusInfinityTicks) holdAt(asks.latestRemainingFloor);
  if (context.usesDataDate) holdAt(context.dataDate);
  if (!held) floor = context.projectStart;
  setEarlyStart(a, calendar.nextWorkingStart(floor, a.unit()));

  Ticks finish = calendar.getFinishFromStart(a.earlyStart, a.placing());
  if (!constraint.replaces && asks.finishSideCount > 0) finish = std::max(finish, asks.latestFinish);
  if (a.constrained(context) &&
      (a.constraint() == ConstraintType::FinishNoEarlier || a.constraint() == ConstraintType::MustFinishOn))
    finish = std::max(finish, constraint.finish);
  setEarlyFinish(a, finish);
}

}  // namespace

EarlyAsk ask(const RunContext& context, const RunActivity& predecessor, const RunActivity& successor, std::int32_t type,
             const BaseSpan& lag) {
  Calendar& calendar = context.calendar(successor.calendar);
  const RunActivity& p = predecessor;
  EarlyAsk asked;
  switch (type) {
    case Relationship::FS:
      asked.start = calendar.addWorkingTime(p.earlyFinish, lag);
      break;
    case Relationship::SS: {
      // Only the predecessor's own calendar leads back from its finish to
      // where its remaining work starts: on another calendar that count of
      // working days spans other dates.
      const Ticks remainingStart = context.calendar(p.calendar).addWorkingTime(p.earlyFinish, negated(p.remaining()));
      const BaseSpan done = doneWork(p, calendar, context);
      asked.start = calendar.addWorkingTime(remainingStart, BaseSpan(lag.count - done.count, p.remaining().unit));
      if (p.started) asked.remainingFloor = remainingStart;
      break;
    }
    case Relationship::FF: {
      asked.finishSide = true;
      asked.finish = calendar.getFinishFromStart(p.earlyFinish, lag);
      if (successor.isFinishPoint()) {
        asked.start = calendar.getFinishFromStart(asked.finish, negated(successor.placing()));
        // A finish milestone on another calendar may land on a working
        // boundary before its predecessor really finished.
        if (lag.count >= 0 && asked.start < p.earlyFinish)
          asked.start = addCalendarUnits(calendar.nextWorkingStart(asked.start, successor.unit()), 1, successor.unit());
      } else {
        asked.start = calendar.addWorkingTime(asked.finish, negated(successor.placing()));
      }
      break;
    }
    case Relationship::SF:
      asked.finishSide = true;
      asked.finish = calendar.getFinishFromStart(p.earlyStart, lag);
      asked.start = successor.isFinishPoint() ? calendar.getFinishFromStart(asked.finish, negated(successor.placing()))
                                              : calendar.addWorkingTime(asked.finish, negated(successor.placing()));
      break;
    default:
      break;  // an unknown type binds nothing
  }
  return asked;
}

EarlyAsk seedAsk(const RunContext& context) {
  EarlyAsk asked;
  asked.start = context.projectStart;
  return asked;
}

void EarlyAsks::add(const EarlyAsk& ask) {
  ++count;
  latestStart = std::max(latestStart, ask.start);
  latestRemainingFloor = std::max(latestRemainingFloor, ask.remainingFloor);
  if (ask.finishSide) {
    ++finishSideCount;
    latestFinishSideStart = std::max(latestFinishSideStart, ask.start);
    latestFinish = std::max(latestFinish, ask.finish);
  } else {
    latestStartSideStart = std::max(latestStartSideStart, ask.start);
  }
}

void placeEarlyDates(RunActivity& a, const EarlyAsks& asks, const RunContext& context) {
  Calendar& calendar = context.calendar(a.calendar);
  const ConstraintDates constraint(a, calendar, context);
  // The start every ask comes to, the constraint and the retained-logic
  // floor applied; minus infinity when nothing asks.
  Ticks asked = minusInfinityTicks;
  if (asks.count > 0) {
    asked = constraint.apply(asks.latestStart);
    if (context.retainedLogic) asked = std::max(asked, asks.latestRemainingFloor);
  }

  if (context.usesActuals && a.started) {
    setEarlyStart(a, a.actualStart);
    if (a.finished) {
      setEarlyFinish(a, a.actualFinish);
      return;
    }
    // Under progress override only what asks for the finish still holds
    // back the remaining work.
    Ticks from = a.earlyStart;
    if (context.usesDataDate) from = std::max(from, context.dataDate);
    if (context.retainedLogic) {
      from = std::max(from, asked);
    } else if (asks.finishSideCount > 0) {
      from = std::max(from, constraint.apply(asks.latestFinishSideStart));
    }
    setEarlyFinish(a, calendar.getFinishFromStart(from, a.placing()));
    return;
  }
  if (context.usesActuals && a.finished) return;

  if (placesBothEnds(a, context)) {
    Ticks start = asked;
    if (context.usesDataDate) start = std::max(start, context.dataDate);
    if (!a.isFinishPoint()) setEarlyStart(a, calendar.nextWorkingStart(start, a.unit()));
    if (!a.isStartPoint()) setEarlyFinish(a, calendar.getFinishFromStart(start, a.placing()));
  } else {
    placeInterruptibleTask(a, asks, constraint, calendar, context);
  }
  pullUpToProjectStart(a, calendar, context);
}

bool raiseEarlyDates(RunActivity& a, const EarlyAsk& asked, const RunContext& context) {
  Calendar& calendar = context.calendar(a.calendar);
  const ConstraintDates constraint(a, calendar, context);
  Ticks start = constraint.apply(asked.start);
  if (context.retainedLogic) start = std::max(start, asked.remainingFloor);
  const Ticks before[] = {a.earlyStart, a.earlyFinish};
  const auto changed = [&] { return a.earlyStart != before[0] || a.earlyFinish != before[1]; };

  if (context.usesActuals && a.started) {
    if (a.finished) return false;
    setEarlyStart(a, a.actualStart);
    Ticks from = a.earlyStart;
    if (context.usesDataDate) from = std::max(from, context.dataDate);
    if (context.retainedLogic || asked.finishSide) from = std::max(from, start);
    const Ticks finish = calendar.getFinishFromStart(from, a.placing());
    if (a.earlyFinish < finish) setEarlyFinish(a, finish);
    return changed();
  }
  if (context.usesActuals && a.finished) return false;

  if (placesBothEnds(a, context)) {
    if (context.usesDataDate) start = std::max(start, context.dataDate);
    if (!(a.earlyStart < start)) return false;
    if (!a.isFinishPoint()) setEarlyStart(a, calendar.nextWorkingStart(start, a.unit()));
    const Ticks finish = calendar.getFinishFromStart(start, a.placing());
    if (a.earlyFinish < finish && !a.isStartPoint()) setEarlyFinish(a, finish);
  } else if (asked.finishSide) {
    if (!constraint.replaces) setEarlyFinish(a, std::max(a.earlyFinish, asked.finish));
  } else {
    Ticks floor = constraint.replaces ? minusInfinityTicks : asked.start;
    if (context.retainedLogic) floor = std::max(floor, asked.remainingFloor);
    if (context.usesDataDate) floor = std::max(floor, context.dataDate);
    setEarlyStart(a, std::max(a.earlyStart, calendar.nextWorkingStart(floor, a.unit())));
    setEarlyFinish(a, std::max(a.earlyFinish, calendar.getFinishFromStart(a.earlyStart, a.placing())));
  }
  pullUpToProjectStart(a, calendar, context);
  return changed();
}

}  // namespace schedule::engine
