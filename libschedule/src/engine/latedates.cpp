#include "engine/latedates.h"

#include "calendar.h"
#include "relationship.h"

#include <algorithm>
#include <optional>

namespace schedule::engine {

namespace {

std::int32_t saturated(std::int64_t count) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The remaining work of a started activity whose actual dates the run does
// not use is placed with its full duration, so it is measured back with it.
BaseSpan remainingOf(const RunActivity& a, const RunContext& context) {
  return a.started && !context.usesActuals ? a.placing() : a.remaining();
}

Ticks remainingStartBefore(const RunActivity& a, Calendar& calendar, Ticks finish, const RunContext& context) {
  return calendar.addWorkingTime(finish, negated(remainingOf(a, context)));
}

// The most float a late constraint leaves: a start no later than its date, or
// a finish by the end of the last working unit on or before its date's day.
std::optional<std::int32_t> constraintLimit(const RunActivity& a, Calendar& calendar, const RunContext& context) {
  if (!a.constrained(context)) return std::nullopt;
  switch (a.constraint()) {
    case ConstraintType::StartNoLater:
    case ConstraintType::MustStartOn:
      return calendar.getWorkingSpan(a.earlyStart, a.constraintDate, a.unit()).count;
    case ConstraintType::FinishNoLater:
    case ConstraintType::MustFinishOn: {
      const BaseUnit u = context.baseUnit;
      const Ticks limit = calendar.getFinishFromStart(addCalendarUnits(a.constraintDate, 1, u), BaseSpan(0, u));
      return calendar.getWorkingSpan(a.earlyFinish, limit, a.unit()).count;
    }
    default:
      return std::nullopt;
  }
}

// Whether the successor's side of a relationship is still open: under
// retained logic until the successor finishes; under progress override until
// it starts for a relationship onto its start, until it finishes otherwise.
bool successorSideOpen(const RunContext& context, std::int32_t type, const RunActivity& successor) {
  if (context.retainedLogic) return !successor.finished;
  if (!context.progressOverride) return false;
  return type == Relationship::SS || type == Relationship::FS ? !successor.started : !successor.finished;
}

}  // namespace

LateCandidate endCandidate(const RunContext& context, const RunActivity& a) {
  Calendar& calendar = context.calendar(a.calendar);
  const std::int32_t toFinish = calendar.getWorkingSpan(a.earlyFinish, context.projectFinish, a.unit()).count;
  std::int32_t allowed = toFinish;
  if (const auto limit = constraintLimit(a, calendar, context)) allowed = std::min(allowed, *limit);
  return {allowed, toFinish, toFinish, allowed >= 0};
}

LateCandidate candidate(const RunContext& context, const RunActivity& p, const RunActivity& s, std::int32_t type,
                        const BaseSpan& lag) {
  if (!Relationship::isKnownType(type) || (context.statusOnCurrent && !successorSideOpen(context, type, s)))
    return endCandidate(context, p);
  Calendar& cp = context.calendar(p.calendar);
  Calendar& cs = context.calendar(s.calendar);
  const BaseUnit unit = p.unit();

  // The successor's early and late dates the relationship hangs on, the
  // predecessor's date it binds, and the working time required between them.
  const bool ontoStart = type == Relationship::SS || type == Relationship::FS;
  const Ticks successorEarly = ontoStart ? remainingStartBefore(s, cs, s.earlyFinish, context) : s.earlyFinish;
  const Ticks successorLate = ontoStart ? remainingStartBefore(s, cs, s.lateFinish, context) : s.lateFinish;
  Ticks predecessorDate = p.earlyFinish;
  BaseSpan gap = lag;
  if (type == Relationship::SS) {
    // The work already done counts toward a start-to-start lag, as it does
    // forward.
    predecessorDate = cp.addWorkingTime(p.earlyFinish, negated(p.remaining()));
    gap.count = saturated(std::int64_t(gap.count) - doneWork(p, cp, context).count);
  } else if (type == Relationship::SF) {
    predecessorDate = remainingStartBefore(p, cp, p.earlyFinish, context);
  }

  const std::int32_t successorFloat = cp.getWorkingSpan(successorEarly, successorLate, s.unit()).count;
  // Where the successor needs the predecessor's date to be: a finish is
  // measured back from the successor's finish as a finish.
  const Ticks needed =
      ontoStart ? cs.addWorkingTime(successorEarly, negated(gap)) : cs.getFinishFromStart(successorEarly, negated(gap));
  std::int32_t room = cp.getWorkingSpan(predecessorDate, needed, unit).count;
  if (p.started)
    room = std::min(room,
                    cp.getWorkingSpan(remainingStartBefore(p, cp, p.earlyFinish, context), successorEarly, unit).count);
  const std::int32_t pathRoom = std::min(room, cs.getWorkingSpan(predecessorDate, needed, unit).count);

  std::int32_t total = saturated(std::int64_t(successorFloat) + room);
  std::int32_t path = saturated(std::int64_t(pathRoom) + s.pathFloat);
  // Nothing floats past the end of the schedule.
  const auto pastTheEnd = [&](std::int32_t floatCount) {
    return cp.getFinishFromStart(p.earlyFinish, BaseSpan(floatCount, unit)) > context.projectFinish;
  };
  const bool totalPast = pastTheEnd(total);
  const bool pathPast = pastTheEnd(path);
  if (totalPast || pathPast) {
    const std::int32_t toFinish = cp.getWorkingSpan(p.earlyFinish, context.projectFinish, unit).count;
    if (totalPast) total = toFinish;
    if (pathPast) path = toFinish;
  }
  if (const auto limit = constraintLimit(p, cp, context)) total = std::min(total, *limit);
  return {total, room, path, pathRoom >= 0 && !s.pathFloatInvalid};
}

void LateCandidates::add(const LateCandidate& c) {
  ++count;
  total = std::min(total, c.total);
  free = std::min(free, c.free);
  anyPath = std::min(anyPath, c.path);
  if (c.pathValid) {
    validPath = std::min(validPath, c.path);
    anyValidPath = true;
  }
}

LateCandidates LateCandidates::of(const RunActivity& a) {
  LateCandidates candidates;
  candidates.count = a.backwardHits;
  candidates.total = a.totalFloat;
  candidates.free = a.freeFloat;
  candidates.anyPath = a.pathFloat;
  if (!a.pathFloatInvalid) {
    candidates.validPath = a.pathFloat;
    candidates.anyValidPath = true;
  }
  return candidates;
}

void placeLateData(RunActivity& a, const LateCandidates& candidates, const RunContext& context) {
  Calendar& calendar = context.calendar(a.calendar);
  if (a.complete() && context.usesActuals) {
    // Finished work cannot move: no room before its successors either.
    a.totalFloat = 0;
    a.freeFloat = 0;
    a.lateFinish = a.actualFinish;
  } else {
    a.totalFloat = candidates.total;
    const BaseSpan totalFloat(a.totalFloat, a.unit());
    // A start milestone has only its start, which the finish follows.
    a.lateFinish = a.isStartPoint() ? calendar.addWorkingTime(a.earlyStart, totalFloat)
                                    : calendar.getFinishFromStart(a.earlyFinish, totalFloat);
    a.freeFloat = std::max(candidates.free, 0);
  }
  a.pathFloatInvalid = !candidates.anyValidPath;
  a.pathFloat = candidates.anyValidPath ? candidates.validPath : candidates.anyPath;
  a.backwardHits = candidates.count;
}

}  // namespace schedule::engine
