/*
 * Answers working-day questions from two arrays over the covered dates, ranks and working, which
 * cover, extendHigh and extendLow grow contiguously at either end. Dates far from the cover go to
 * a tally built from the same rules; subtracting anchorTally puts its counts on the scale of the
 * arrays. The first cover fixes the anchor, so dayOfRank has an answer only after some date has
 * been covered. The rules are held by reference and their answers cached, so reset must follow a
 * change to them.
 */
#include "workingdayindex.h"

#include "nonwork.h"
#include "schedulingyears.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace schedule::detail {

// The constructor's default name; the index keeps a reference to it, so it needs static storage.
const std::string WorkingDayIndex::unnamed;

namespace {

std::string outsideYearsSentence(const std::string& calendar, gregorian::DayNumber day) {
  // A day beyond the date library's own years is named by its nearest one.
  const gregorian::DayNumber named = std::clamp(day, gregorian::minDay(), gregorian::maxDay());
  return outsideSchedulingYears("Calendar '" + calendar + "' was asked about", gregorian::midnightOf(named));
}

}  // namespace

void WorkingDayIndex::reportOutsideYears(DayNumber day) {
  if (outsideYearsReported) return;
  outsideYearsReported = true;
  LOG(ERROR) << outsideYearsSentence(name, day);
}

// Throws on each call, though the log line appears once per reset.
void WorkingDayIndex::refuseOutsideYears(DayNumber day) {
  reportOutsideYears(day);
  throw std::out_of_range(outsideYearsSentence(name, day));
}

// schedulingEndDay itself is refused here, while rank accepts it as an exclusive end.
void WorkingDayIndex::requireWithinYears(DayNumber day) {
  if (day < firstSchedulingDay || day >= schedulingEndDay) refuseOutsideYears(day);
}

// lo, hi and anchor keep their old values; the empty flag keeps them from being read until cover
// sets them again. The tally goes too, because anchorTally belongs to the old anchor and rules.
void WorkingDayIndex::reset() {
  outsideYearsReported = false;
  empty = true;
  ranks.clear();
  ranks.shrink_to_fit();
  working.clear();
  working.shrink_to_fit();
  rulesTally.reset();
  tallyTried = false;
}

// Needs a cover first, since anchorTally is taken at the anchor. tallyTried also remembers a
// failure, so rules that cannot be tallied are not tried again on each question.
const WorkingDayTally* WorkingDayIndex::tally() {
  if (!tallyTried) {
    tallyTried = true;
    rulesTally = WorkingDayTally::of(rules);
    if (rulesTally) anchorTally = rulesTally->before(anchor);
  }
  return rulesTally ? &*rulesTally : nullptr;
}

std::vector<std::uint8_t> WorkingDayIndex::nonWorkFlags(DayNumber first, DayNumber end) const {
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(end - first), 0);
  for (const auto& rule : rules) {
    // Rules in units shorter than a day do not make a whole date non-work. WorkingDayTally::of
    // skips the same rules, and the two must agree because their ranks are mixed.
    if (rule->getUnit() < BaseUnit::Days) continue;
    rule->forEachNonWorkDay(first, end, [&flags, first](DayNumber d) {
      flags[static_cast<std::size_t>(d - first)] = 1;
      return true;
    });
  }
  return flags;
}

void WorkingDayIndex::cover(DayNumber first, DayNumber end) {
  // rank(schedulingEndDay) is kept with the dates before it, so asking up to it
  // asks nothing outside the years.
  if (first < firstSchedulingDay) reportOutsideYears(first);
  if (end > schedulingEndDay + 1) reportOutsideYears(end - 1);
  first = std::max(first, firstSchedulingDay);
  end = std::min(end, schedulingEndDay);
  if (first >= end) return;
  if (empty) {
    // ranks holds one entry more than there are covered dates, so an empty cover starts with the
    // single rank 0 of the anchor.
    lo = hi = anchor = first;
    ranks.assign(1, 0);
    empty = false;
  }
  // With 400 dates covered, asking for one more adds 400; with 100 covered, it adds 366.
  if (end > hi) extendHigh(std::min(std::max(end, hi + growth()), schedulingEndDay));
  if (first < lo) extendLow(std::max(std::min(first, lo - growth()), firstSchedulingDay));
}

void WorkingDayIndex::extendHigh(DayNumber newHi) {
  const auto flags = nonWorkFlags(hi, newHi);
  ranks.reserve(static_cast<std::size_t>(newHi - lo + 1));
  // ranks.back() is rank(hi), so each step appends the rank of the date after d. From rank 5,
  // dates working, non-work, working append 6, 6, 7.
  std::int32_t r = ranks.back();
  for (DayNumber d = hi; d < newHi; ++d) {
    if (!flags[static_cast<std::size_t>(d - hi)]) {
      working.push_back(static_cast<std::int32_t>(d));
      ++r;
    }
    ranks.push_back(r);
  }
  hi = newHi;
}

void WorkingDayIndex::extendLow(DayNumber newLo) {
  const auto flags = nonWorkFlags(newLo, lo);
  const std::size_t added = static_cast<std::size_t>(lo - newLo);
  std::vector<std::int32_t> newRanks(added);
  newRanks.reserve(added + ranks.size());
  std::vector<std::int32_t> newWorking;
  std::int32_t r = ranks.front();
  // Going down, a working date ranks one below its successor and a non-work date the same. From
  // rank 0, working, non-work, working give -1, -1, -2.
  for (DayNumber d = lo - 1; d >= newLo; --d) {
    const std::size_t i = static_cast<std::size_t>(d - newLo);
    if (!flags[i]) {
      newWorking.push_back(static_cast<std::int32_t>(d));
      --r;
    }
    newRanks[i] = r;
  }
  newRanks.insert(newRanks.end(), ranks.begin(), ranks.end());
  ranks = std::move(newRanks);
  // The dates were collected latest first; working must ascend for the lookup by rank to hold.
  std::reverse(newWorking.begin(), newWorking.end());
  newWorking.insert(newWorking.end(), working.begin(), working.end());
  working = std::move(newWorking);
  lo = newLo;
}

std::int64_t WorkingDayIndex::rank(DayNumber day) {
  if (day < firstSchedulingDay || day > schedulingEndDay) {
    reportOutsideYears(day);
    day = std::clamp(day, firstSchedulingDay, schedulingEndDay);
  }
  // Asked after the clamp, so a wild date is tallied at the end of the years.
  if (!empty && (day < lo - farReach || day > hi + farReach))
    if (const WorkingDayTally* counted = tally()) return counted->before(day) - anchorTally;
  // For schedulingEndDay the range starts a date earlier; otherwise cover would clip it to nothing
  // and leave rank(hi) unstored.
  if (empty || day < lo || day > hi) cover(std::min(day, schedulingEndDay - 1), day + 1);
  // rank(hi) is stored too, so the day after the last covered one needs no cover.
  return ranks[static_cast<std::size_t>(std::clamp(day, lo, hi) - lo)];
}

std::optional<WorkingDayIndex::DayNumber> WorkingDayIndex::dayOfRank(std::int64_t r) {
  if (empty) return std::nullopt;
  if (r >= ranks.back() || r < ranks.front())
    if (const auto far = farDayOfRank(r)) return far;
  while (r >= ranks.back()) {
    const DayNumber lastWorking = working.empty() ? lo - 1 : working.back();
    // Counts the non-work dates at the covered end. Tested before the limit of the years, so a
    // calendar with no working time left gives nothing instead of throwing.
    if (hi - 1 - lastWorking >= maxNonWorkRun) return std::nullopt;
    if (hi >= schedulingEndDay) refuseOutsideYears(hi);
    extendHigh(std::min(hi + growth(), schedulingEndDay));
  }
  while (r < ranks.front()) {
    const DayNumber firstWorking = working.empty() ? hi : working.front();
    if (firstWorking - lo >= maxNonWorkRun) return std::nullopt;
    if (lo <= firstSchedulingDay) refuseOutsideYears(lo - 1);
    extendLow(std::max(lo - growth(), firstSchedulingDay));
  }
  return working[static_cast<std::size_t>(r - ranks.front())];
}

// An empty result means the cover must decide, not that the date does not exist.
std::optional<WorkingDayIndex::DayNumber> WorkingDayIndex::farDayOfRank(std::int64_t r) {
  const WorkingDayTally* counted = tally();
  if (counted == nullptr) return std::nullopt;
  const auto day = counted->nth(anchorTally + r);
  if (!day) return std::nullopt;
  // The cover gives up on a run of maxNonWorkRun non-work dates; any such run
  // holds a whole window of half that length.
  DayNumber first = *day + 1;
  DayNumber end = working.empty() ? hi : working.front();
  if (*day >= hi) {
    first = working.empty() ? lo : working.back() + 1;
    end = *day;
  }
  if (*day >= hi ? *day - hi <= farReach : lo - *day <= farReach) return std::nullopt;
  constexpr DayNumber window = maxNonWorkRun / 2;
  // Equal counts at both ends of a window mean it has no working date. A run of 2000 dates may
  // also stop here, though it is shorter than maxNonWorkRun; the cover then settles it exactly.
  for (DayNumber from = first; from + window <= end; from += window)
    if (counted->before(from + window) == counted->before(from)) return std::nullopt;
  requireWithinYears(*day);
  return day;
}

}  // namespace schedule::detail
