/*
 * Answers working-time questions by turning times into day numbers and then into ranks, where a
 * day's rank is the count of working days before it. Arithmetic is done on ranks and turned back
 * into times; units below a day add their position within the day, and units above a day are
 * counted on the plain calendar. The ranks come from an index derived from the rules, so each
 * change of the rules here ends in invalidate. The first question that needs an origin fixes it,
 * and the ordinal functions answer only after that.
 */
#include "calendar.h"

#include "schedulingyears.h"

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

namespace schedule {

namespace {

using gregorian::DayNumber;

// Relies on the enumerators running from the finest unit to the coarsest, as the comparisons with
// Days below also do.
bool isSubDay(BaseUnit unit) { return unit < BaseUnit::Days; }

// Meant for units below a day only: Days and longer would also get 24, so callers test the unit
// first.
std::int64_t unitsPerDay(BaseUnit unit) {
  switch (unit) {
    case BaseUnit::Seconds:
      return 86'400;
    case BaseUnit::Minutes:
      return 1'440;
    default:
      return 24;
  }
}

std::int64_t unitMicroseconds(BaseUnit unit) { return 86'400'000'000LL / unitsPerDay(unit); }

// Index of the sub-day unit that contains t within its date.
std::int64_t unitOfDay(const Instant& t, BaseUnit unit) {
  return t.time_of_day().total_microseconds() / unitMicroseconds(unit);
}

// Rounds towards minus infinity, where plain division rounds towards zero. Hour -1 belongs to day
// -1: -1 / 24 gives 0, the remainder is not zero and the signs differ, so the result becomes -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

// Span counts are 32-bit. 24,856 working days in seconds come to 2,147,558,400, which is over the
// limit and is clamped to 2,147,483,647 instead of wrapping.
std::int32_t saturate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void checkUnit(BaseUnit unit) {
  if (!isValidBaseUnit(unit)) throw std::range_error("invalid base unit type");
}

const Instant notADateTime(boost::posix_time::not_a_date_time);

}  // namespace

Calendar::Calendar(const std::string& calendarName) : name(calendarName) {}

// The bases start fresh, so neither the connections tracking the other calendar nor its shared
// ownership carry over.
Calendar::Calendar(const Calendar& other)
    : boost::signals2::trackable(), std::enable_shared_from_this<Calendar>(), name(other.name) {
  *this = other;
}

Calendar::~Calendar() = default;

Calendar& Calendar::operator=(const Calendar& other) {
  // Without this test, clearing the rules below would empty the source as well.
  if (this == &other) return *this;
  name = other.name;
  ruleConnections.clear();
  rules.clear();
  for (const auto& rule : other.rules) addNonWork(rule->clone());
  // Needed even though addNonWork invalidates, because the other calendar may have no rules to
  // add.
  invalidate();
  return *this;
}

bool Calendar::operator==(const Calendar& other) const {
  if (name != other.name || rules.size() != other.rules.size()) return false;
  // Rules match in any order. Looking up one side is enough given equal sizes, because addNonWork
  // refuses a rule equal to one already present.
  return std::all_of(rules.begin(), rules.end(), [&other](const auto& mine) {
    return std::any_of(other.rules.begin(), other.rules.end(),
                       [&mine](const auto& theirs) { return mine->equals(*theirs); });
  });
}

void Calendar::initialise(Ticks t) {
  if (origin.is_not_a_date_time()) initialise(toInstant(midnightTicks(dayOf(t))));
}

void Calendar::initialise(const Instant& t) {
  if (!origin.is_not_a_date_time()) return;
  origin = gregorian::midnightOf(gregorian::dayNumberOf(t));
  // The inline tick forms in the header test this flag, so a calendar's first question takes the
  // long path and sets the origin.
  originSet = true;
  // The caches depend on the origin, so they cannot exist earlier. Their index is the numeric
  // value of the unit.
  for (int u = 0; u < 7; ++u) {
    startCaches[u] = std::make_unique<RealStartCache>(BaseUnit(u), origin);
    lastCaches[u] = std::make_unique<RealLastCache>(BaseUnit(u), origin);
  }
}

bool Calendar::checkInitialised(const char* operation) const {
  if (!origin.is_not_a_date_time()) return true;
  LOG(ERROR) << "Calendar '" << name << "' was asked for " << operation << " before its first use.";
  return false;
}

void Calendar::reportNoWorkingTime() {
  if (noWorkingTimeReported) return;
  noWorkingTimeReported = true;
  LOG(ERROR) << "Calendar '" << name << "' has no working time";
}

std::optional<DayNumber> Calendar::workingDayOfRank(std::int64_t rank) {
  auto day = days.dayOfRank(rank);
  if (!day) reportNoWorkingTime();
  return day;
}

// --- Non-work questions ---

bool Calendar::isNonWork(const Period& period, BaseUnit unit) {
  checkUnit(unit);
  const auto applies = [unit](const auto& rule) { return rule->getUnit() >= unit; };
  // With no rule that applies to this unit, nothing can be non-work and the day index need not be
  // consulted.
  if (std::none_of(rules.begin(), rules.end(), applies)) return false;
  const auto range = detail::dayRangeOf(period);
  if (range.empty()) return false;
  // Rules are in days, so the day index answers for every unit up to days;
  // very long periods, and those the index does not reach, are asked of the
  // rules directly rather than indexed.
  if (unit <= BaseUnit::Days && range.end - range.first <= detail::WorkingDayIndex::maxNonWorkRun &&
      range.first >= firstSchedulingDay && range.end <= schedulingEndDay)
    return days.countWorking(range.first, range.end) < range.end - range.first;
  return std::any_of(rules.begin(), rules.end(),
                     [&](const auto& rule) { return applies(rule) && rule->isNonWork(period); });
}

// --- Working-unit arithmetic ---

Instant Calendar::addWorkingUnits(const Instant& t, std::int64_t count, BaseUnit unit) {
  checkUnit(unit);
  if (t.is_special()) return t;
  return toInstant(addWorkingUnits(toTicks(t), count, unit));
}

Ticks Calendar::addWorkingUnitsAnyhow(Ticks t, std::int64_t count, BaseUnit unit) {
  checkUnit(unit);
  if (isSpecialTicks(t)) return t;
  if (unit > BaseUnit::Days) {
    // Never non-work: working ordinals are calendar ordinals.
    const Instant at = toInstant(t);
    initialise(at);
    // The result lies on a unit boundary counted from the origin; the offset of t within its unit
    // is dropped.
    return toTicks(addUnits(origin, std::int64_t(unitsBetween(origin, at, unit)) + count, unit));
  }

  const DayNumber day = dayOf(t);
  // A finish on the last day of the years is the midnight that ends them, and
  // work counted back from it needs no day beyond them: whatever that day is,
  // its rank is the count of the working days before it.
  const bool endOfYears = day == schedulingEndDay;
  if (!endOfYears) days.requireWithinYears(day);
  // A non-working day has the same rank as the next working day. With weekends off, Saturday and
  // the Monday after it share a rank, so looking that rank up moves Saturday on to Monday.
  const std::int64_t rank = days.rank(day);
  const auto firstWorking = endOfYears ? std::optional(day) : workingDayOfRank(rank);
  if (!firstWorking) return notADateTimeTicks;

  if (unit == BaseUnit::Days) {
    // Uses the first working day, not t's own: a first question about a Saturday can put the
    // origin on Monday.
    initialise(midnightTicks(*firstWorking));
    const auto target = workingDayOfRank(rank + count);
    return target ? midnightTicks(*target) : notADateTimeTicks;
  }

  // Seconds, minutes and hours: the units of working days, stepped from t
  // in whole units so that t keeps its offset within its unit.
  const std::int64_t perDay = unitsPerDay(unit);
  const std::int64_t micros = unitMicroseconds(unit);
  Ticks reached = t;
  // Rounds the gap up to whole units. In hours, Saturday 10:30 is 37.5 hours before Monday, so 38
  // hours are added and Monday 00:30 is reached.
  if (*firstWorking != day) {
    const std::int64_t gap = midnightTicks(*firstWorking) - t;
    reached = t + ((gap + micros - 1) / micros) * micros;
  }
  initialise(reached);
  // Numbers the working units in one sequence. If Friday has rank 4, Friday 22:00 plus 3 hours is
  // 4 * 24 + 22 + 3 = 121, which is rank 5 with 1 hour left: Monday 01:00.
  const std::int64_t target = rank * perDay + timeOfDayTicks(reached) / micros + count;
  const std::int64_t targetRank = floorDiv(target, perDay);
  const auto targetDay = workingDayOfRank(targetRank);
  if (!targetDay) return notADateTimeTicks;
  return midnightTicks(*targetDay) + (target - targetRank * perDay) * micros;
}

Instant Calendar::nextWorkingInstant(const Instant& t, const BaseSpan& span) {
  // The last step is a calendar unit, so the end of a working Friday is Saturday 00:00, not
  // Monday.
  return addWorkingUnits(t, span.count, span.unit) + BaseSpan(1, span.unit);
}

Instant Calendar::getFinishFromStart(const Instant& start, const BaseSpan& duration) {
  checkUnit(duration.unit);
  if (start.is_special()) return start;
  return toInstant(getFinishFromStart(toTicks(start), duration));
}

Instant Calendar::getLastFromStart(const Instant& start, const BaseSpan& duration) {
  const Instant finish = getFinishFromStart(start, duration);
  return finish.is_special() ? finish : finish - boost::posix_time::microseconds(1);
}

// --- Working spans and masks ---

BaseSpan Calendar::getWorkingSpan(const RealBasePeriod& period) {
  return getWorkingSpan(toTicks(period.begin), toTicks(period.end), period.unit);
}

BaseSpan Calendar::getWorkingSpanAnyhow(Ticks from, Ticks to, BaseUnit unit) {
  if (!isValidBaseUnit(unit)) throw std::runtime_error("invalid base unit type specified");
  if (isSpecialTicks(from) || isSpecialTicks(to)) return BaseSpan(0, unit);
  // Counting runs from the earlier to the later instant; the sign is put back at the end.
  const Ticks lo = std::min(from, to);
  const Ticks hi = std::max(from, to);
  initialise(lo);
  std::int64_t n = 0;
  if (unit > BaseUnit::Days) {
    n = unitsBetween(toInstant(lo), toInstant(hi), unit);
  } else {
    const DayNumber first = dayOf(lo);
    const DayNumber last = dayOf(hi);
    n = days.countWorking(first, last);
    if (isSubDay(unit)) {
      // Counts whole days, then corrects both ends. Friday 22:00 to Monday 03:00 in hours is 24 -
      // 22 + 3 = 5. An end on a non-working day needs no correction, as that day counted for
      // nothing.
      n *= unitsPerDay(unit);
      if (days.isWorking(first)) n -= timeOfDayTicks(lo) / unitMicroseconds(unit);
      if (days.isWorking(last)) n += timeOfDayTicks(hi) / unitMicroseconds(unit);
    }
  }
  return BaseSpan(saturate(to < from ? -n : n), unit);
}

void Calendar::ensureWorkMask(const RealBasePeriod& period) {
  checkUnit(period.unit);
  const Instant& lo = std::min(period.begin, period.end);
  const Instant& hi = std::max(period.begin, period.end);
  if (lo.is_special() || hi.is_special()) return;
  initialise(lo);
  // The end is exclusive, so the 1 brings in the day of the later instant.
  if (period.unit <= BaseUnit::Days) days.cover(gregorian::dayNumberOf(lo), gregorian::dayNumberOf(hi) + 1);
}

WorkMask Calendar::getWorkMask(const RealBasePeriod& period) {
  const BaseUnit unit = period.unit;
  checkUnit(unit);
  const Instant& lo = std::min(period.begin, period.end);
  const Instant& hi = std::max(period.begin, period.end);
  WorkMask mask(lo, unit);
  if (lo.is_special() || hi.is_special()) return mask;
  ensureWorkMask(period);
  const std::int32_t count = unitsBetween(lo, hi, unit);
  if (count <= 0) return mask;
  // Touching the last flag first brings the mask to its full length before the loop fills it.
  mask.at(static_cast<std::size_t>(count - 1)) = 0;
  const DayNumber first = gregorian::dayNumberOf(lo);
  const std::int64_t perDay = isSubDay(unit) ? unitsPerDay(unit) : 1;
  const std::int64_t firstUnit = isSubDay(unit) ? unitOfDay(lo, unit) : 0;
  // Units run on across midnight: from 22:00 in hours, flag 3 is (22 + 3) / 24 = 1, so it belongs
  // to the next day.
  for (std::int32_t i = 0; i < count; ++i)
    mask.at(static_cast<std::size_t>(i)) =
        unit > BaseUnit::Days || days.isWorking(first + (firstUnit + i) / perDay) ? 1 : 0;
  return mask;
}

WorkMask Calendar::buildWorkMask(const RealBasePeriod& period) {
  checkUnit(period.unit);
  WorkMask mask(period.begin, period.unit);
  if (period.begin.is_special()) return mask;
  const BaseSpan one(1, period.unit);
  // Each flag asks about a full unit from begin, not about the day holding it. With days from
  // Friday noon, the first flag is 0 when Saturday is non-work.
  for (std::int32_t i = 0; i < period.count; ++i) {
    const Instant t = addUnits(period.begin, i, period.unit);
    mask.at(static_cast<std::size_t>(i)) = isWorking(Period(t, t + one), period.unit) ? 1 : 0;
  }
  return mask;
}

// --- Rules ---

bool Calendar::addNonWork(const std::shared_ptr<NonWork>& rule) {
  if (!rule) {
    LOG(ERROR) << "Attempt to add a null non-work rule to calendar '" << name << "'.";
    return false;
  }
  for (const auto& present : rules)
    if (present == rule || present->equals(*rule)) return false;
  // A rule and its connection share the same index in the two vectors, and both removal methods
  // depend on that.
  rules.push_back(rule);
  // The scoped connection ends with the calendar, so a shared rule that outlives it cannot call
  // back into it.
  ruleConnections.emplace_back(rule->connectChanged([this](NonWork&) { invalidate(); }));
  invalidate();
  return true;
}

bool Calendar::removeNonWork(const std::shared_ptr<NonWork>& rule) {
  // Compares pointers, so an equal rule held in another object is not found.
  const auto it = std::find(rules.begin(), rules.end(), rule);
  if (it == rules.end()) return false;
  const auto index = it - rules.begin();
  ruleConnections.erase(ruleConnections.begin() + index);
  rules.erase(it);
  invalidate();
  return true;
}

bool Calendar::removeNonWorkCovering(const Period& period) {
  bool removed = false;
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = rules.size(); i-- > 0;) {
    if (!rules[i]->isNonWork(period)) continue;
    ruleConnections.erase(ruleConnections.begin() + static_cast<std::ptrdiff_t>(i));
    rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) invalidate();
  return removed;
}

void Calendar::invalidate() {
  static std::atomic<std::uint64_t> lastStamp{0};
  days.reset();
  noWorkingTimeReported = false;
  // The counter is shared by all calendars and starts at 1, leaving 0 for a calendar that has not
  // been invalidated yet. Relaxed order is enough because only the uniqueness of the number
  // matters.
  stamp = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// --- Ordinals ---

Instant Calendar::calendarOrdinalStart(std::int64_t ordinal, BaseUnit unit) {
  checkUnit(unit);
  // The caches are null until the origin is set, so this test must come before the lookup.
  if (!checkInitialised("the start of a calendar ordinal")) return notADateTime;
  return startCaches[static_cast<int>(unit)]->get(ordinal);
}

Instant Calendar::calendarOrdinalLast(std::int64_t ordinal, BaseUnit unit) {
  checkUnit(unit);
  if (!checkInitialised("the last instant of a calendar ordinal")) return notADateTime;
  return lastCaches[static_cast<int>(unit)]->get(ordinal);
}

std::optional<std::int64_t> Calendar::workingToCalendarOrdinal(std::int64_t workingOrdinal, BaseUnit unit) {
  checkUnit(unit);
  if (!checkInitialised("a working ordinal")) return std::nullopt;
  if (unit > BaseUnit::Days) return workingOrdinal;
  const DayNumber originDay = gregorian::dayNumberOf(origin);
  const std::int64_t perDay = isSubDay(unit) ? unitsPerDay(unit) : 1;
  const std::int64_t dayOrdinal = floorDiv(workingOrdinal, perDay);
  const auto day = workingDayOfRank(days.rank(originDay) + dayOrdinal);
  if (!day) return std::nullopt;
  // With the origin on a Friday and weekends off, working hour 25 has day ordinal 1, which is
  // Monday, 3 days on: 3 * 24 + (25 - 24) = 73.
  return (*day - originDay) * perDay + (workingOrdinal - dayOrdinal * perDay);
}

Instant Calendar::workingOrdinalToTime(std::int64_t workingOrdinal, BaseUnit unit) {
  const auto ordinal = workingToCalendarOrdinal(workingOrdinal, unit);
  return ordinal ? calendarOrdinalStart(*ordinal, unit) : notADateTime;
}

}  // namespace schedule
