/*
 * Turns recurrence rules into whole days, handled as day numbers. Each concrete rule supplies one
 * ordered walk, forEachNonWorkDay, over a half-open window, and the base class answers its queries
 * (whether a period is touched, a mask, a list of days) by handing that walk a visitor, which can
 * stop it by returning false. Rules with a fixed day step can also describe themselves as a
 * DayProgression, which has to yield the same days as their walk. Monthly and yearly rules step by
 * months instead and share that stepping through MonthlyOptions.
 */
#include "nonwork.h"

#include <algorithm>

namespace schedule {

using gregorian::DayNumber;

namespace detail {

// Works from the period's last instant, not its end, so a period that ends at midnight leaves out
// the date beginning there: 1 May 00:00 to 2 May 00:00 gives 1 May alone.
DayRange dayRangeOf(const Period& period) {
  const Instant& begin = period.begin();
  const Instant& last = period.last();
  if (begin.is_not_a_date_time() || last.is_not_a_date_time() || begin.is_pos_infinity()) return {};
  const DayNumber first = begin.is_neg_infinity() ? gregorian::minDay() : gregorian::dayNumberOf(begin);
  DayNumber lastDay = first;
  if (last.is_pos_infinity())
    lastDay = gregorian::maxDay();
  else if (!last.is_neg_infinity())
    lastDay = std::max(first, gregorian::dayNumberOf(last));  // a null period still touches its begin's date
  return {std::max(first, gregorian::minDay()), std::min(lastDay, gregorian::maxDay()) + 1};
}

}  // namespace detail

namespace {

// The rules' dates as day numbers; an unset or infinite start has no first day.
bool startDayOf(const Instant& start, DayNumber& day) {
  if (start.is_special()) return false;
  day = gregorian::dayNumberOf(start);
  return true;
}

// The bounds are the years 1400 to 9999, which Boost's date library can represent.
bool monthsInRange(std::int64_t monthIndex) { return monthIndex >= 1400 * 12 && monthIndex < 10000 * 12; }

// Occurrences start + k * step, k = 0, 1, ... (at most `count` when set).
void forEachStep(DayNumber s0, DayNumber step, std::uint32_t count, DayNumber first, DayNumber limit,
                 const NonWork::DayVisitor& visit) {
  const DayNumber lo = std::max(first, s0);
  if (lo >= limit) return;
  // Rounds up to the first occurrence on or after lo without visiting earlier ones. With s0 100,
  // step 7 and first 110, k is (10 + 6) / 7 = 2 and the walk begins at day 114.
  std::int64_t k = (lo - s0 + step - 1) / step;
  for (DayNumber d = s0 + k * step; d < limit; d += step, ++k) {
    // k numbers occurrences from the rule's start, not from the window, so a count of 3 allows k =
    // 0, 1 and 2 wherever first lies.
    if (count != 0 && k >= count) return;
    if (!visit(d)) return;
  }
}

// The progression that forEachStep walks, ended by the count, the until day or
// the end of the date library's range, whichever comes first.
DayProgression progressionOf(DayNumber s0, DayNumber step, std::uint32_t count, DayNumber limit) {
  DayProgression p{s0, step, std::min(limit, gregorian::maxDay() + 1)};
  // Moves the end only if the count runs out first; the division tests this without multiplying a
  // huge count. From day 100 with step 7 and end 130 the quotient is 4: a count of 3 moves the end
  // to 121 (days 100, 107, 114), while a count of 5 leaves it at 130, where just five days fit.
  if (count != 0 && std::int64_t(count) <= (p.end - s0) / step) p.end = s0 + std::int64_t(count) * step;
  return p;
}

}  // namespace

NonWork::NonWork(const Instant& ruleStart, const Instant& ruleUntil, std::int32_t ruleInterval, std::uint32_t ruleCount)
    : start(ruleStart), until(ruleUntil), interval(ruleInterval > 0 ? ruleInterval : 1), count(ruleCount) {
  const Instant earliestUntil = ruleStart + boost::gregorian::days(1);
  if (this->until < earliestUntil) this->until = earliestUntil;
}

// Written out because a signal cannot be copied, so a defaulted copy would be deleted. A field
// added to NonWork must be added here too, or clones silently get its default value.
NonWork::NonWork(const NonWork& other)
    : unit(other.unit),
      silent(other.silent),
      start(other.start),
      until(other.until),
      interval(other.interval),
      count(other.count) {}

// An exclusive limit. The time of day is dropped, so an until of 10 May 15:00 already rules out 10
// May itself. No limit is expressed as the day after the last representable one, and an until of
// minus infinity leaves no days.
DayNumber NonWork::untilDay() const {
  if (until.is_not_a_date_time() || until.is_pos_infinity()) return gregorian::maxDay() + 1;
  if (until.is_neg_infinity()) return gregorian::minDay();
  return gregorian::dayNumberOf(until);
}

bool NonWork::isNonWork(const Period& period) const {
  const auto range = detail::dayRangeOf(period);
  if (range.empty()) return false;
  bool found = false;
  // One occurrence settles the answer, so the visitor stops the walk at once.
  forEachNonWorkDay(range.first, range.end, [&found](DayNumber) {
    found = true;
    return false;
  });
  return found;
}

WorkMask NonWork::getNonWorkMask(const Period& period) const {
  if (period.begin().is_special()) return WorkMask(period.begin(), unit);
  const DayNumber first = gregorian::dayNumberOf(period.begin());
  WorkMask mask(gregorian::midnightOf(first), unit);
  const std::int32_t size = unitsBetween(period.begin(), period.end(), BaseUnit::Days);
  if (size <= 0) return mask;
  // Must come before the walk: written afterwards, it would erase an occurrence on the last day.
  mask.at(static_cast<std::size_t>(size - 1)) = 0;
  forEachNonWorkDay(first, first + size, [&mask, first](DayNumber d) {
    // Flags are indexed by days since the mask's midnight: with first 100, an occurrence on day
    // 102 sets flag 2.
    mask.at(static_cast<std::size_t>(d - first)) = 1;
    return true;
  });
  return mask;
}

// Compares fields only; the overrides add the class check. Connected listeners play no part.
bool NonWork::equals(const NonWork& other) const {
  return unit == other.unit && silent == other.silent && start == other.start && until == other.until &&
         interval == other.interval && count == other.count;
}

// Unlike isNonWork, the date of the period's end is left out even if the end falls later that day:
// a period up to 3 May 12:00 lists nothing after 2 May.
std::vector<Period> NonWork::getNonWorkDays(const Period& period) const {
  std::vector<Period> days;
  const Instant lo = std::max(start, period.begin());
  const Instant hi = std::min(period.end(), until);
  if (lo.is_not_a_date_time() || hi.is_not_a_date_time() || lo.is_pos_infinity() || hi.is_neg_infinity()) return days;
  const DayNumber first = lo.is_neg_infinity() ? gregorian::minDay() : gregorian::dayNumberOf(lo);
  const DayNumber end = hi.is_pos_infinity() ? gregorian::maxDay() + 1 : gregorian::dayNumberOf(hi);
  forEachNonWorkDay(std::max(first, gregorian::minDay()), std::min(end, gregorian::maxDay() + 1),
                    [this, &days](DayNumber d) {
                      days.emplace_back(gregorian::midnightOf(d), boost::posix_time::hours(24));
                      return count == 0 || days.size() < count;
                    });
  return days;
}

bool NonWork::setStart(const Instant& newStart) {
  if (newStart == start) return false;
  start = newStart;
  const Instant earliestUntil = start + boost::gregorian::days(1);
  if (until < earliestUntil) until = earliestUntil;
  // Comes last so that listeners already see the adjusted until.
  notifyChanged();
  return true;
}

// Any nonzero silent value mutes the rule, and changes made meanwhile are not announced later.
void NonWork::notifyChanged() {
  if (silent == 0) changed(*this);
}

// --- Daily and Weekly ---

Daily::Daily(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
             std::int32_t ruleInterval, std::uint32_t ruleCount)
    : NonWork(Instant(ruleStart), Instant(ruleUntil), ruleInterval, ruleCount) {}

std::shared_ptr<NonWork> Daily::clone() const { return std::make_shared<Daily>(*this); }

// The class check matters because a Daily and a Weekly rule can hold identical fields.
bool Daily::equals(const NonWork& other) const {
  return dynamic_cast<const Daily*>(&other) != nullptr && NonWork::equals(other);
}

void Daily::forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const {
  DayNumber s0;
  if (startDayOf(start, s0)) forEachStep(s0, interval, count, first, std::min(end, untilDay()), visit);
}

std::optional<DayProgression> Daily::progression() const {
  DayNumber s0;
  // An empty progression, not nullopt: without a usable start the rule has no days, whereas
  // nullopt means the rule cannot be expressed as a progression.
  if (!startDayOf(start, s0)) return DayProgression{};
  return progressionOf(s0, interval, count, untilDay());
}

Weekly::Weekly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
               std::int32_t ruleInterval, std::uint32_t ruleCount)
    : NonWork(Instant(ruleStart), Instant(ruleUntil), ruleInterval, ruleCount) {}

std::shared_ptr<NonWork> Weekly::clone() const { return std::make_shared<Weekly>(*this); }

bool Weekly::equals(const NonWork& other) const {
  return dynamic_cast<const Weekly*>(&other) != nullptr && NonWork::equals(other);
}

void Weekly::forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const {
  DayNumber s0;
  // A fixed step of whole weeks keeps the start's weekday: an interval of 2 steps 14 days.
  if (startDayOf(start, s0)) forEachStep(s0, 7 * DayNumber(interval), count, first, std::min(end, untilDay()), visit);
}

std::optional<DayProgression> Weekly::progression() const {
  DayNumber s0;
  if (!startDayOf(start, s0)) return DayProgression{};
  return progressionOf(s0, 7 * DayNumber(interval), count, untilDay());
}

// --- InternalWeekly ---

InternalWeekly::InternalWeekly(std::int16_t ruleWeekday)
    : NonWork(Instant(boost::posix_time::neg_infin), Instant(boost::posix_time::pos_infin), 1, 0),
      weekday(ruleWeekday) {}

std::shared_ptr<NonWork> InternalWeekly::clone() const { return std::make_shared<InternalWeekly>(*this); }

bool InternalWeekly::equals(const NonWork& other) const {
  const auto* o = dynamic_cast<const InternalWeekly*>(&other);
  return o != nullptr && NonWork::equals(other) && weekday == o->weekday;
}

void InternalWeekly::forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const {
  // A weekday outside 0 to 6 has no occurrences; progression() applies the same test.
  if (weekday < 0 || weekday > 6 || first >= end) return;
  // Adding 7 keeps the remainder from going negative. If first is a Thursday (4) and weekday is 1,
  // (1 - 4 + 7) % 7 = 4 days lead to the Monday.
  for (DayNumber d = first + (weekday - gregorian::weekdayOf(first) + 7) % 7; d < end; d += 7)
    if (!visit(d)) return;
}

std::optional<DayProgression> InternalWeekly::progression() const {
  if (weekday < 0 || weekday > 6) return DayProgression{};
  const DayNumber first = gregorian::minDay() + (weekday - gregorian::weekdayOf(gregorian::minDay()) + 7) % 7;
  return DayProgression{first, 7, gregorian::maxDay() + 1};
}

// --- Monthly and Yearly ---

MonthlyOptions::MonthlyOptions(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
                               std::int32_t ruleInterval, std::uint32_t ruleCount, bool ruleSnapsToEom,
                               std::int32_t ruleNthDow)
    : NonWork(Instant(ruleStart), Instant(ruleUntil), ruleInterval, ruleCount),
      snapsToEom(ruleSnapsToEom),
      nthDow(ruleNthDow >= 0 && ruleNthDow < 6 ? ruleNthDow : 0) {}

// Accepts any MonthlyOptions, so Monthly and Yearly each add their own cast to tell themselves
// apart.
bool MonthlyOptions::equals(const NonWork& other) const {
  const auto* o = dynamic_cast<const MonthlyOptions*>(&other);
  return o != nullptr && NonWork::equals(other) && snapsToEom == o->snapsToEom && nthDow == o->nthDow;
}

void MonthlyOptions::forEachStep(DayNumber first, std::int64_t stepMonths, const StepVisitor& visit) const {
  DayNumber s0;
  if (!startDayOf(start, s0)) return;
  const gregorian::Ymd origin = gregorian::toYmd(s0);
  const gregorian::MonthStepper stepper(origin);
  const std::int64_t originMonth = gregorian::monthIndex(origin.year, origin.month);
  // Without a count limit nothing depends on the steps before `first`.
  std::int64_t step = 0;
  if (count == 0) {
    const gregorian::Ymd from = gregorian::toYmd(first);
    // Starts one step early as a margin. From January 2020 in steps of 3 months, a first in
    // November 2021 is 22 months on: 22 / 3 - 1 = 6, which is July 2021. With a count, stepping
    // begins at 0 because the visitors have to tally earlier occurrences.
    step = std::max<std::int64_t>(0, (gregorian::monthIndex(from.year, from.month) - originMonth) / stepMonths - 1);
  }
  for (;; ++step) {
    // Checked before the date is computed, and ends the walk even if the visitor never does.
    if (!monthsInRange(originMonth + step * stepMonths)) return;
    if (!visit(step, step == 0 ? origin : stepper.at(step * stepMonths))) return;
  }
}

void MonthlyOptions::forEachDayOfMonth(DayNumber first, DayNumber end, std::int64_t stepMonths, bool yearly,
                                       const DayVisitor& visit) const {
  DayNumber s0;
  if (!startDayOf(start, s0)) return;
  const gregorian::Ymd origin = gregorian::toYmd(s0);
  // A yearly start on 28 February of a common year steps on month ends; its
  // snapped occurrences stay on the 28th in leap years too.
  const bool keepFeb28 = yearly && snapsToEom && origin.month == 2 && origin.day == 28;
  const DayNumber limit = std::min(end, untilDay());
  std::uint32_t occurrences = 0;
  forEachStep(first, stepMonths, [&](std::int64_t step, const gregorian::Ymd& reached) {
    // A reached day differing from the start's marks a month that is skipped unless snapping is
    // on: a start on 31 January reaches February on its last day.
    const bool occurs = step == 0 || snapsToEom || reached.day == origin.day;
    DayNumber d = gregorian::fromYmd(reached.year, reached.month, reached.day);
    if (keepFeb28 && reached.day == 29) --d;
    // Tested before skipped months are passed over, so that they too can end the walk.
    if (d >= limit) return false;
    if (!occurs) return true;
    // Skipped months do not use up the count: 31 January with a count of 3 and no snapping gives
    // 31 January, 31 March and 31 May.
    if (count != 0 && occurrences >= count) return false;
    ++occurrences;
    // Occurrences before the window are tallied but not visited.
    return d < first || visit(d);
  });
}

Monthly::Monthly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
                 std::int32_t ruleInterval, std::uint32_t ruleCount, bool ruleSnapsToEom, std::int32_t ruleNthDow)
    : MonthlyOptions(ruleStart, ruleUntil, ruleInterval, ruleCount, ruleSnapsToEom, ruleNthDow) {}

std::shared_ptr<NonWork> Monthly::clone() const { return std::make_shared<Monthly>(*this); }

bool Monthly::equals(const NonWork& other) const {
  return dynamic_cast<const Monthly*>(&other) != nullptr && MonthlyOptions::equals(other);
}

void Monthly::forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const {
  if (nthDow == 0) return forEachDayOfMonth(first, end, interval, false, visit);
  // The start itself, then the nth weekday of each month reached.
  DayNumber s0;
  if (!startDayOf(start, s0)) return;
  const int weekday = gregorian::weekdayOf(s0);
  const DayNumber limit = std::min(end, untilDay());
  std::uint32_t occurrences = 0;
  forEachStep(first, interval, [&](std::int64_t step, const gregorian::Ymd& reached) {
    // The start counts even when it is not the nth weekday: Tuesday 14 May 2024 with nthDow 1
    // gives 14 May, then 4 June.
    const DayNumber d = step == 0 ? s0 : gregorian::nthWeekdayOfMonth(reached.year, reached.month, weekday, nthDow);
    if (d >= limit) return false;
    if (count != 0 && occurrences >= count) return false;
    ++occurrences;
    return d < first || visit(d);
  });
}

Yearly::Yearly(const boost::gregorian::date& ruleStart, const boost::gregorian::date& ruleUntil,
               std::int32_t ruleInterval, std::uint32_t ruleCount, bool ruleSnapsToEom, std::int32_t ruleNthDow)
    : MonthlyOptions(ruleStart, ruleUntil, ruleInterval, ruleCount, ruleSnapsToEom, ruleNthDow) {}

std::shared_ptr<NonWork> Yearly::clone() const { return std::make_shared<Yearly>(*this); }

bool Yearly::equals(const NonWork& other) const {
  return dynamic_cast<const Yearly*>(&other) != nullptr && MonthlyOptions::equals(other);
}

void Yearly::forEachNonWorkDay(DayNumber first, DayNumber end, const DayVisitor& visit) const {
  // Widened first, since 12 times a large interval would overflow 32 bits.
  const std::int64_t stepMonths = 12 * std::int64_t(interval);
  if (nthDow == 0) return forEachDayOfMonth(first, end, stepMonths, true, visit);
  // The nth weekday of the start's month in every stepped year; the until
  // limit applies to the stepped date, the period to the occurrence.
  DayNumber s0;
  if (!startDayOf(start, s0) || first >= end) return;
  const int month = gregorian::toYmd(s0).month;
  const int weekday = gregorian::weekdayOf(s0);
  const DayNumber untilLimit = untilDay();
  // The window's end is exclusive, so an end of 1 January 2027 makes 2026 the last year tried.
  const int lastYear = gregorian::toYmd(end - 1).year;
  std::uint32_t tried = 0;
  forEachStep(first, stepMonths, [&](std::int64_t, const gregorian::Ymd& reached) {
    if (count != 0 && tried >= count) return false;
    if (gregorian::fromYmd(reached.year, reached.month, reached.day) >= untilLimit || reached.year > lastYear)
      return false;
    ++tried;
    // The start has no special place here, unlike in Monthly: Wednesday 25 December 2024 is marked
    // with nthDow 4 but not with nthDow 1.
    const DayNumber d = gregorian::nthWeekdayOfMonth(reached.year, month, weekday, nthDow);
    // A day past the window does not stop the walk; the year test above does so on a later step.
    return d < first || d >= end || visit(d);
  });
}

}  // namespace schedule
