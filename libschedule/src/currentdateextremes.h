#pragma once
// The earliest current start and the latest current finish of a set of
// activities, kept as two instants. The schedule answers getEarliestStart and
// getLatestFinish from one; the CPM engine, which writes every activity's
// current dates at the end of a run, fills one on the way and hands it over.
//
//   CurrentDateExtremes extremes;
//   for (const Activity* a : activities) extremes.include(a->getCurrentStart(), a->getCurrentFinish());
//   extremes.earliestStart(projectStart);   // the project start when nothing had a start
//
// Instants order by their ticks: -infinity, proper dates, not-a-date-time,
// +infinity. So an activity without dates (not-a-date-time) is the earliest
// start only when no other start is earlier, and then the project start
// answers; and it is never the latest finish.
//
// Including can only move an extreme outward. When an activity leaves or its
// dates move inward, the extremes cannot follow on their own: restsOnStart and
// restsOnFinish tell the owner when the dates that left may have held an
// extreme, and it then recomputes them from the activities that remain.

#include "timebase.h"

namespace schedule {

class CurrentDateExtremes {
 public:
  // Counts one activity's current start and finish.
  void include(const Instant& start, const Instant& finish);

  // The smallest start counted; `projectStart` when nothing was counted or
  // the smallest is not-a-date-time.
  Instant earliestStart(const Instant& projectStart) const;
  // The largest finish counted other than not-a-date-time; `projectStart`
  // when there is none.
  Instant latestFinish(const Instant& projectStart) const;

  // Whether the earliest start may be this start, or the latest finish this
  // finish: then losing it needs a recount.
  bool restsOnStart(const Instant& start) const { return anyStart && start == earliest; }
  bool restsOnFinish(const Instant& finish) const { return !latest.is_not_a_date_time() && finish == latest; }

 private:
  bool anyStart = false;
  Instant earliest;  // meaningful once anyStart
  Instant latest;    // not-a-date-time until a finish counts
};

}  // namespace schedule
