/*
 * Implements a schedule's activity: its periods, durations, progress, costs and rarely set extras.
 * The type decides how stored values are read and written: milestones and flags keep both ends of
 * a period equal, and types without a duration report zero whatever is stored. Progress runs one
 * way, from a percentage to a remaining duration, then to the finish of a task that has none left,
 * and last to the billed amount. Costs follow progress until an amount is billed explicitly.
 * Rarely set fields live in a separate allocation made on first need.
 */
#include "activity.h"

#include "activitychangelog.h"
#include "activitytext.h"
#include "clock.h"

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace schedule {

namespace {

// The position of a name is the numeric value of its ConstraintType, and lookups rely on this in
// both directions. Reordering the list would change what stored text means.
constexpr std::array<std::string_view, 8> constraintStorageNames = {
    "AsSoonAsPossible", "AsLateAsPossible", "FinishNoEarlier", "FinishNoLater",
    "MustStartOn",      "MustFinishOn",     "StartNoEarlier",  "StartNoLater",
};

// No constraint shows as an empty cell.
constexpr std::array<std::string_view, 8> constraintDisplayNames = {
    "",
    "As late as possible",
    "Finish no earlier",
    "Finish no later",
    "Must start on",
    "Must finish on",
    "Start no earlier",
    "Start no later",
};

// Also indexed by the enumeration's value, so "Hammock" at position 5 stands for type 5.
constexpr std::array<std::string_view, 6> activityTypeNames = {
    "Task", "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag", "Hammock",
};

// A constraint value outside the enumeration cannot come from the model, so it
// is treated as a broken program rather than as a refusal.
[[noreturn]] void failOnConstraintType(ConstraintType type, const char* operation) {
  const std::string text =
      std::string(operation) + ": invalid constraint type " + std::to_string(static_cast<std::int32_t>(type));
  LOG(ERROR) << text;
  throw std::runtime_error(text);
}

// Both ends are default instants, the same value clearActualFinish stores for a removed date.
Period unsetPeriod() { return Period(Instant(), Instant()); }

// The fraction with six decimals, as C's "%f" writes it in the classic locale.
std::string sixDecimals(double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that is
  // 317 characters, so the conversion always fits and its error code needs no check.
  char text[400];
  const auto result = std::to_chars(text, std::end(text), value, std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

// What remains of `total` once the fraction `done` (within 0 to 1) of it is
// done, dropping the fraction of a unit. 1 - 0.9 is 0.09999999999999998 in
// binary floating point, so the plain product would leave 0 of 10 days at 90 %
// and finish the activity: a product within rounding noise of a whole unit
// counts as that unit.
BaseSpan remainingPart(const BaseSpan& total, double done) {
  const double exact = static_cast<double>(total.count) * (1.0 - done);
  const double nearest = std::round(exact);
  // For 10 units at 0.9 the product is 0.9999999999999998, within the tolerance of 1, so one unit
  // remains. For 10 at 0.25 it is 7.5, far from a whole unit, and the multiplication below drops
  // the half. The tolerance grows with the count because the rounding error does.
  if (std::abs(exact - nearest) <= 1e-12 * std::max(1.0, std::abs(static_cast<double>(total.count))))
    return BaseSpan(static_cast<std::int32_t>(nearest), total.unit);
  // Cannot throw: the product lies between 0 and the count.
  return total * (1.0 - done);
}

}  // namespace

std::string withoutTrailingSpace(const std::string& text) {
  // A default-constructed locale copies the global one, so the program's locale decides what
  // counts as space.
  const std::locale global;
  // Only the end is trimmed; leading space stays, and a text of nothing but space becomes empty.
  auto end = text.end();
  while (end != text.begin() && std::isspace(*(end - 1), global)) --end;
  return std::string(text.begin(), end);
}

std::string constraintTypeToString(ConstraintType type) {
  if (!isValidConstraintType(static_cast<std::int32_t>(type))) failOnConstraintType(type, "constraintTypeToString");
  return std::string(constraintStorageNames[static_cast<std::size_t>(type)]);
}

// The match is exact and case-sensitive, against the storage names only; a display name gives no
// value.
std::optional<ConstraintType> constraintTypeFromString(const std::string& text) {
  const auto found = std::find(constraintStorageNames.begin(), constraintStorageNames.end(), text);
  if (found == constraintStorageNames.end()) return std::nullopt;
  return static_cast<ConstraintType>(found - constraintStorageNames.begin());
}

std::string constraintTypeDisplayName(ConstraintType type) {
  if (!isValidConstraintType(static_cast<std::int32_t>(type))) failOnConstraintType(type, "constraintTypeDisplayName");
  return std::string(constraintDisplayNames[static_cast<std::size_t>(type)]);
}

std::string activityTypeToString(std::int32_t type) {
  // Takes a plain number, so a value outside the enumeration is answered with an empty text
  // instead of the exception that constraints raise.
  if (!Activity::isValidType(type)) return "";
  return std::string(activityTypeNames[static_cast<std::size_t>(type)]);
}

std::optional<Activity::Type> activityTypeFromString(const std::string& text) {
  const auto found = std::find(activityTypeNames.begin(), activityTypeNames.end(), text);
  if (found == activityTypeNames.end()) return std::nullopt;
  return static_cast<Activity::Type>(found - activityTypeNames.begin());
}

// Every activity of a schedule carries these bytes, and every walk of a large
// schedule reads them from memory: a new member belongs with the rarely set
// fields unless most activities have a value for it.
static_assert(sizeof(Activity) <= 496);

Activity::Activity(const std::string& activityId, BaseUnit unit) : Activity(activityId, unit, newUuid()) {}

// A new activity is one unit long with all of it remaining, which reads as 0 % done. Original and
// remaining duration start equal, and setOriginalDuration keeps them in step while they are.
Activity::Activity(const std::string& activityId, BaseUnit unit, const Uuid& activityUuid)
    : id(activityId),
      currentPeriod(unsetPeriod()),
      actualPeriod(unsetPeriod()),
      earlyPeriod(unsetPeriod()),
      latePeriod(unsetPeriod()),
      scratchPeriod(unsetPeriod()),
      originalDuration(1, unit),
      actualDuration(0, unit),
      durationAtCompletion(1, unit),
      remainingDuration(1, unit),
      freeFloat(1, unit),
      totalFloat(1, unit),
      pathFloat(1, unit),
      creationTime(base::currentTime()),
      uuid(activityUuid),
      baseUnit(unit) {}

// Copying, moving and assigning all go through here, so a new member must be added to this list or
// it is silently lost in each of them.
template <class Source>
void Activity::takeFieldsFrom(Source&& other) {
  // Forwarding `other` repeatedly is sound because each line takes just one member out of it.
  id = std::forward<Source>(other).id;
  uuid = std::forward<Source>(other).uuid;
  baseUnit = std::forward<Source>(other).baseUnit;
  description = std::forward<Source>(other).description;
  currentPeriod = std::forward<Source>(other).currentPeriod;
  actualPeriod = std::forward<Source>(other).actualPeriod;
  earlyPeriod = std::forward<Source>(other).earlyPeriod;
  latePeriod = std::forward<Source>(other).latePeriod;
  scratchPeriod = std::forward<Source>(other).scratchPeriod;
  originalDuration = std::forward<Source>(other).originalDuration;
  actualDuration = std::forward<Source>(other).actualDuration;
  durationAtCompletion = std::forward<Source>(other).durationAtCompletion;
  remainingDuration = std::forward<Source>(other).remainingDuration;
  physicalPercentComplete = std::forward<Source>(other).physicalPercentComplete;
  freeFloat = std::forward<Source>(other).freeFloat;
  totalFloat = std::forward<Source>(other).totalFloat;
  pathFloat = std::forward<Source>(other).pathFloat;
  pathFloatInvalid = std::forward<Source>(other).pathFloatInvalid;
  type = std::forward<Source>(other).type;
  constraint = std::forward<Source>(other).constraint;
  totalCost = std::forward<Source>(other).totalCost;
  billed = std::forward<Source>(other).billed;
  billedExplicit = std::forward<Source>(other).billedExplicit;
  costAccount = std::forward<Source>(other).costAccount;
  creationTime = std::forward<Source>(other).creationTime;
  // Passes on the whole object but touches only its rarely set fields, so the members read after
  // it are still intact.
  takeRarelySetFrom(std::forward<Source>(other));
  forwardHits = std::forward<Source>(other).forwardHits;
  backwardHits = std::forward<Source>(other).backwardHits;
  topologicalIndex = std::forward<Source>(other).topologicalIndex;
}

// A reference handed out to the fields stays valid while this activity lives:
// once allocated, the fields are emptied rather than freed when the source has
// none, and replaced only when this activity has none yet.
template <class Source>
void Activity::takeRarelySetFrom(Source&& other) {
  // For a const source, Source&& collapses to an lvalue reference and the fields are copied; only
  // a true rvalue is moved from.
  constexpr bool moving = std::is_rvalue_reference_v<Source&&>;
  if (!other.rarelySetFields) {
    if (rarelySetFields) *rarelySetFields = RarelySetFields();
  } else if (rarelySetFields) {
    if constexpr (moving)
      *rarelySetFields = std::move(*other.rarelySetFields);
    else
      *rarelySetFields = *other.rarelySetFields;
  } else if constexpr (moving) {
    // The allocation itself changes hands, so the source is left without rarely set fields.
    rarelySetFields = std::move(other.rarelySetFields);
  } else {
    rarelySetFields = std::make_unique<RarelySetFields>(*other.rarelySetFields);
  }
}

// One empty set, made on first use and shared by its readers. It is const because a write through
// it would show in all of them; writers go through rarelySetForWriting.
const Activity::RarelySetFields& Activity::noRarelySetFields() {
  static const RarelySetFields none;
  return none;
}

Activity::RarelySetFields& Activity::rarelySetForWriting() {
  if (!rarelySetFields) rarelySetFields = std::make_unique<RarelySetFields>();
  return *rarelySetFields;
}

void Activity::setNotes(const std::string& text) {
  // Clearing notes that were never set must not allocate the fields for an empty text.
  if (rarelySetFields || !text.empty()) rarelySetForWriting().notes = text;
}

Activity::Activity(const Activity& other)
    : currentPeriod(other.currentPeriod),
      actualPeriod(other.actualPeriod),
      earlyPeriod(other.earlyPeriod),
      latePeriod(other.latePeriod),
      scratchPeriod(other.scratchPeriod) {
  takeFieldsFrom(other);
}

// The noexcept matters to std::vector, which on growth would otherwise copy activities instead of
// moving them.
Activity::Activity(Activity&& other) noexcept
    : currentPeriod(other.currentPeriod),
      actualPeriod(other.actualPeriod),
      earlyPeriod(other.earlyPeriod),
      latePeriod(other.latePeriod),
      scratchPeriod(other.scratchPeriod) {
  takeFieldsFrom(std::move(other));
}

Activity& Activity::operator=(const Activity& other) {
  if (this != &other) takeFieldsFrom(other);
  return *this;
}

Activity::~Activity() = default;

// Some setters call this before they check their input, so an entry does not prove that a value
// changed.
void Activity::valuesChanged() { ActivityChangeLog::record(this); }

// A blank id is refused and the old one kept, since the trimming works on a copy.
bool Activity::setId(const std::string& text) {
  std::string trimmed = withoutTrailingSpace(text);
  if (trimmed.empty()) return false;
  id = std::move(trimmed);
  return true;
}

void Activity::setDescription(const std::string& text) { description = withoutTrailingSpace(text); }

std::string Activity::getTypeName() const { return activityTypeToString(type); }

void Activity::setType(Type newType) {
  const Type oldType = type;
  // The new type must be in place before the queries below, because isStarted, isFinished and the
  // duration getters answer by the current type.
  type = newType;
  valuesChanged();
  if (isMilestoneOrFlag(oldType) && (newType == Task || newType == Hammock)) {
    // A zero duration fits a point in time but not a task or hammock, so it becomes one unit.
    if (getOriginalDuration().count == 0) setOriginalDuration(BaseSpan(1, baseUnit));
    if (isStartPoint(oldType)) {
      // A start milestone was finished by starting; as a task it ends where it began.
      if (isStarted())
        markFinished(getActualStart());
      else
        clearActualFinish();
    } else {
      // The mirror case: a finish milestone was started by finishing, so its finish date also
      // becomes the start.
      if (isFinished())
        markStarted(getActualFinish());
      else
        clearActualStart();
    }
  }
  // The actual period was shaped by the old type's rule.
  if (isProperDate(getActualStart())) setActualStart(getActualStart());
  if (isProperDate(getActualFinish())) setActualFinish(getActualFinish());
}

// Finish points defer to isFinished and start points there defer back to this, which ends only
// because no type may be both.
bool Activity::isStarted() const {
  if (isFinishPoint(type)) return isFinished();
  return isProperDate(actualPeriod.begin());
}

// Other types need both dates: an actual finish without an actual start does not count as
// finished.
bool Activity::isFinished() const {
  if (isStartPoint(type)) return isStarted();
  return isProperDate(actualPeriod.end()) && isProperDate(actualPeriod.begin());
}

// With a period from day 1 to day 5, setting the start to day 3 gives 3 to 5 for a task, but 3 to
// 3 for a milestone or flag.
void Activity::setStartOf(Period& period, const Instant& t) const {
  period = isMilestoneOrFlag(type) ? Period(t, t) : Period(t, period.end());
}

void Activity::setFinishOf(Period& period, const Instant& t) const {
  period = isMilestoneOrFlag(type) ? Period(t, t) : Period(period.begin(), t);
}

void Activity::setWholeOf(Period& period, const Period& p) const {
  period = isMilestoneOrFlag(type) ? Period(p.begin(), p.begin()) : p;
}

void Activity::markFinished(const Instant& t) {
  setActualFinish(t);
  // isFinished needs a start as well, so an activity finished without one is taken to have begun
  // at its current start.
  if (!isStarted()) markStarted(getCurrentStart());
}

void Activity::clearActualFinish() {
  setActualFinish(Instant());
  setOriginalDuration(getOriginalDuration());
}

BaseSpan Activity::getOriginalDuration() const { return hasDuration() ? originalDuration : zero(); }

void Activity::setOriginalDuration(const BaseSpan& d) {
  // While the two are equal no progress has been entered, so the remaining duration follows: 5 of
  // 5 becomes 8 of 8, but 3 of 5 becomes 3 of 8. The comparison needs the old original duration
  // and so comes first.
  if (remainingDuration == originalDuration) remainingDuration = d;
  originalDuration = d;
  valuesChanged();
}

BaseSpan Activity::getActualDuration() const { return hasDuration() && !isNotStarted() ? actualDuration : zero(); }

BaseSpan Activity::getDurationAtCompletion() const { return hasDuration() ? durationAtCompletion : zero(); }

BaseSpan Activity::getRemainingDuration() const { return hasDuration() && !isFinished() ? remainingDuration : zero(); }

// Returns false only for a negative duration on an unfinished activity. A finished one stores zero
// whatever is passed.
bool Activity::setRemainingDuration(const BaseSpan& d) {
  valuesChanged();
  if (isFinished()) {
    remainingDuration = zero();
    return true;
  }
  if (d.count < 0) {
    LOG(ERROR) << "Attempt to set a negative remaining duration.";
    return false;
  }
  remainingDuration = d;
  // Milestones have no remaining work to run out of, and a hammock's dates come
  // from the activities it spans.
  if (getRemainingDuration().count == 0 && !isFinished() && type == Task) markFinished(getCurrentFinish());
  // Billing comes after the possible finish, so that a task just completed is billed at 100 %.
  billFromProgress();
  return true;
}

// With 4 of 10 units remaining this gives 0.6; with 12 of 10 it would be -0.2 and is clamped to 0.
// Asking for the finish first lets a finished milestone, whose total is zero, count as complete.
percent_t Activity::percentCompleteAgainst(const BaseSpan& total) const {
  if (isFinished()) return 1.0;
  if (total.count == 0) return 0.0;
  const double whole = static_cast<double>(total.count);
  const double done = (whole - static_cast<double>(getRemainingDuration().count)) / whole;
  return std::clamp(done, 0.0, 1.0);
}

percent_t Activity::getAtCompletionPercentComplete() const { return percentCompleteAgainst(getDurationAtCompletion()); }

percent_t Activity::getOriginalDurationPercentComplete() const { return percentCompleteAgainst(getOriginalDuration()); }

// Returns true on every path; an invalid percentage is logged and leaves the durations as they
// were.
bool Activity::setPercentCompleteAgainst(const BaseSpan& total, percent_t p) {
  valuesChanged();
  if (isFinished()) {
    remainingDuration = zero();
    return true;
  }
  // Written as a negation so that NaN, for which both comparisons are false, is refused too.
  if (!(p.fraction >= 0.0 && p.fraction <= 1.0)) {
    LOG(ERROR) << "Activity " << id << ": Invalid percent value ( " << sixDecimals(p.fraction) << " ).";
    return true;
  }
  // Going through setRemainingDuration also finishes a task at 100 % and updates the billing.
  // Whole units limit what reads back: 25 % of 10 leaves 7 units, which is then 30 %.
  setRemainingDuration(remainingPart(total, p.fraction));
  return true;
}

bool Activity::setAtCompletionPercentComplete(percent_t p) {
  return setPercentCompleteAgainst(getDurationAtCompletion(), p);
}

bool Activity::setOriginalDurationPercentComplete(percent_t p) {
  return setPercentCompleteAgainst(getOriginalDuration(), p);
}

void Activity::billFromProgress() {
  if (billedExplicit) return;
  billed = (totalCost * getAtCompletionPercentComplete()).roundToCents();
}

bool Activity::setTotalCost(const currency_t& amount) {
  // Uses `amount` because totalCost still holds the old value here: 200 at 25 % bills 50.
  if (!billedExplicit) billed = (amount * getAtCompletionPercentComplete()).roundToCents();
  totalCost = amount;
  return true;
}

// With isExplicit false the amount lasts only until progress or the total cost next changes.
bool Activity::setBilled(const currency_t& amount, bool isExplicit) {
  billed = amount;
  billedExplicit = isExplicit;
  return true;
}

currency_t Activity::getCostToDate(CostToDateMethod method) const {
  // An explicit amount wins over every method; otherwise the cost is worked out afresh, since
  // `billed` reflects only the at-completion percentage.
  if (billedExplicit) return billed;
  switch (method) {
    case CostToDateMethod::AtCompletionPercentComplete:
      return (totalCost * getAtCompletionPercentComplete()).roundToCents();
    case CostToDateMethod::OriginalDurationPercentComplete:
      return (totalCost * getOriginalDurationPercentComplete()).roundToCents();
    case CostToDateMethod::PhysicalPercentComplete:
      return (totalCost * physicalPercentComplete).roundToCents();
  }
  // Reached only if `method` holds none of the three named values.
  return billed;
}

std::optional<UserDefinedValue> Activity::getUserDefinedData(const Uuid& field) const {
  const UserDefinedValueList& values = rarelySet().userDefinedData;
  const auto found = values.find(field);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void Activity::setUserDefinedData(const Uuid& field, const UserDefinedValue& value) {
  // Allocates the rarely set fields if needed and replaces a value already stored for the field.
  rarelySetForWriting().userDefinedData.insert_or_assign(field, value);
}

void Activity::setUserDefinedData(const Uuid& field, UserDefinedValue&& value) {
  rarelySetForWriting().userDefinedData.insert_or_assign(field, std::move(value));
}

// Tests the pointer first, so removing from an activity without such fields allocates nothing. The
// result tells whether a value was there.
bool Activity::removeUserDefinedData(const Uuid& field) {
  return rarelySetFields && rarelySetFields->userDefinedData.erase(field) > 0;
}

}  // namespace schedule
