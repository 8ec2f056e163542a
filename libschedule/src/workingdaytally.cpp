/*
 * Counts working dates in closed form. The rules are split into repeating progressions and single
 * scattered dates; the range is cut into runs wherever a progression starts or ends, and each run
 * keeps prefix counts for one period. A count is then whole periods plus a remainder, less the
 * scattered dates before the day, and nth inverts it by binary search. While building, each run
 * takes its starting count from the runs before it, and the scattered dates are filtered last
 * because that needs all the runs.
 */
#include "workingdaytally.h"

#include "nonwork.h"

#include <algorithm>
#include <numeric>

namespace schedule::detail {

namespace {

using gregorian::DayNumber;

// A progression of this few dates costs less as scattered dates than as two
// more run ends.
constexpr std::int64_t fewDates = 64;
// Beyond these the tally would cost more than covering the days it answers.
constexpr DayNumber longestPeriod = 100'000;
// Summed over the runs; at four bytes a count this holds the tables to about 64 MiB.
constexpr std::int64_t mostPeriodDays = std::int64_t(1) << 24;
constexpr std::size_t mostScatteredDates = std::size_t(1) << 22;

// A progression clipped to the date library's range: first is its first date
// in it, end its exclusive end.
struct Clipped {
  DayNumber first;
  DayNumber step;
  DayNumber end;
};

std::optional<Clipped> clip(const DayProgression& p) {
  if (p.step <= 0) return std::nullopt;
  const DayNumber end = std::min(p.end, gregorian::maxDay() + 1);
  DayNumber first = p.first;
  // Rounds up to a whole number of steps, so the dates keep their phase: a step of 7 starting 10
  // days before minDay moves by 14, to 4 days after it.
  if (first < gregorian::minDay()) first += (gregorian::minDay() - first + p.step - 1) / p.step * p.step;
  if (first >= end) return std::nullopt;
  return Clipped{first, p.step, end};
}

// Needs first < end, which clip ensures. From 0 to 15 by 7 gives 14 / 7 + 1 = 3 dates.
std::int64_t dateCount(const Clipped& p) { return (p.end - 1 - p.first) / p.step + 1; }

// The % operator keeps the sign of a, so -3 by 7 is brought to 4.
DayNumber floorMod(DayNumber a, DayNumber b) { return ((a % b) + b) % b; }

}  // namespace

std::optional<WorkingDayTally> WorkingDayTally::of(const Rules& rules) {
  WorkingDayTally tally;
  std::vector<Clipped> progressions;
  // Seeding both ends of the range gives at least one run and leaves no date without one.
  std::vector<DayNumber> ends{gregorian::minDay(), gregorian::maxDay() + 1};
  bool tooMany = false;
  const auto scatter = [&tally, &tooMany](DayNumber d) {
    tally.scattered.push_back(d);
    tooMany = tally.scattered.size() > mostScatteredDates;
    // False tells the rule to stop listing dates once the limit is passed.
    return !tooMany;
  };
  for (const auto& rule : rules) {
    if (rule->getUnit() < BaseUnit::Days) continue;
    const auto progression = rule->progression();
    if (!progression) {
      rule->forEachNonWorkDay(gregorian::minDay(), gregorian::maxDay() + 1, scatter);
    } else if (const auto clipped = clip(*progression)) {
      if (dateCount(*clipped) <= fewDates) {
        for (DayNumber d = clipped->first; d < clipped->end; d += clipped->step) scatter(d);
      } else {
        progressions.push_back(*clipped);
        ends.push_back(clipped->first);
        ends.push_back(clipped->end);
      }
    }
    if (tooMany) return std::nullopt;
  }

  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  std::int64_t periodDays = 0;
  std::int64_t workingBefore = 0;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const DayNumber first = ends[i];
    DayNumber period = 1;
    for (const Clipped& p : progressions) {
      // Both ends of each progression are in ends, so one in force on the run's first date stays
      // in force throughout the run.
      if (p.first > first || p.end <= first) continue;
      period = std::lcm(period, p.step);
      // Checked at each step, so the next lcm starts from a bounded period. Steps of 2 and 7 give
      // 14.
      if (period > longestPeriod) return std::nullopt;
    }
    periodDays += period;
    if (periodDays > mostPeriodDays) return std::nullopt;
    std::vector<std::uint8_t> nonWork(static_cast<std::size_t>(period), 0);
    for (const Clipped& p : progressions) {
      if (p.first > first || p.end <= first) continue;
      // A progression usually began before the run; floorMod finds its first date inside it.
      for (DayNumber d = floorMod(p.first - first, p.step); d < period; d += p.step)
        nonWork[static_cast<std::size_t>(d)] = 1;
    }
    Run run{first, workingBefore, std::vector<std::int32_t>(static_cast<std::size_t>(period) + 1, 0)};
    // With offsets 5 and 6 of a week non-work, working becomes 0, 1, 2, 3, 4, 5, 5, 5; its last
    // entry is the total for a period.
    for (std::size_t d = 0; d < nonWork.size(); ++d) run.working[d + 1] = run.working[d] + (nonWork[d] ? 0 : 1);
    // Must be stored before the next line, which counts up to this run's end through it.
    tally.runs.push_back(std::move(run));
    workingBefore = tally.progressionsBefore(ends[i + 1]);
  }

  auto& dates = tally.scattered;
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  // Drops dates the progressions already make non-work, as before would otherwise take them off
  // twice. Removing keeps the sorted order that its search needs.
  dates.erase(std::remove_if(dates.begin(), dates.end(),
                             [&tally](DayNumber d) {
                               return d < gregorian::minDay() || d > gregorian::maxDay() ||
                                      tally.progressionsBefore(d + 1) == tally.progressionsBefore(d);
                             }),
              dates.end());
  return tally;
}

const WorkingDayTally::Run& WorkingDayTally::runOf(DayNumber day) const {
  const auto after =
      std::upper_bound(runs.begin(), runs.end(), day, [](DayNumber d, const Run& run) { return d < run.first; });
  return after == runs.begin() ? runs.front() : *(after - 1);
}

std::int64_t WorkingDayTally::progressionsBefore(DayNumber day) const {
  day = std::clamp(day, gregorian::minDay(), gregorian::maxDay() + 1);
  const Run& run = runOf(day);
  const DayNumber period = static_cast<DayNumber>(run.working.size()) - 1;
  const DayNumber offset = day - run.first;
  // For that week, offset 17 is two periods of 5 plus working[3], so 13.
  return run.workingBefore + offset / period * run.working.back() +
         run.working[static_cast<std::size_t>(offset % period)];
}

std::int64_t WorkingDayTally::before(DayNumber day) const {
  day = std::clamp(day, gregorian::minDay(), gregorian::maxDay() + 1);
  const auto scatteredBefore = std::lower_bound(scattered.begin(), scattered.end(), day) - scattered.begin();
  return progressionsBefore(day) - scatteredBefore;
}

std::optional<DayNumber> WorkingDayTally::nth(std::int64_t n) const {
  // Ensures an answer exists, so the search below cannot settle on a wrong last date.
  if (n < 0 || n >= before(gregorian::maxDay() + 1)) return std::nullopt;
  // The first date with more than n working dates up to and including it.
  DayNumber lo = gregorian::minDay();
  DayNumber hi = gregorian::maxDay();
  while (lo < hi) {
    const DayNumber mid = lo + (hi - lo) / 2;
    // before never decreases, so the smallest date that passes is the working date with n before
    // it.
    if (before(mid + 1) > n)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace schedule::detail
