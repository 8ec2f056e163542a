/*
 * Writes a schedule's activities as "activity" elements and reads them back from files of several
 * format versions. Writing gathers the activities, their codes and calendars and sends each
 * through writeActivityWith. Reading turns an element into an ActivityRead in readActivity, and
 * deserializeActivities then moves the activity into the schedule and attaches its calendar and
 * codes. Calendars and code definitions are looked up in the storepoint, so they must be there
 * before the activities are read. Large sections can be read on several threads, which share the
 * context's tables under one mutex, while the schedule itself is changed by the calling thread
 * alone.
 */
#include "native/activitiesxml.h"

#include "asciicase.h"
#include "calendar.h"
#include "clock.h"
#include "costaccount.h"
#include "datetimetext.h"
#include "deserializationerror.h"
#include "native/activitycodesxml.h"
#include "native/carvedsections.h"
#include "native/currencyunits.h"
#include "native/elementlocation.h"
#include "native/elementrecord.h"
#include "native/filevalues.h"
#include "native/formatthresholds.h"
#include "native/readertext.h"
#include "native/xmlout.h"
#include "paralleljobs.h"
#include "schedulingyears.h"

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace prj_convert {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Calendar;
using schedule::Instant;
using schedule::Period;
using schedule::Uuid;

namespace {

// The current constraint names.
constexpr FormatVersion kConstraintNamesVersion{0, 50};
// Activity uuids are kept in the file.
constexpr FormatVersion kActivityUuidVersion{4, 5};

// Replaces an absent or empty id, before the id is used for the uuid table and for messages.
const char* const kMissingId = "ID_MISSING_01";

// ---- Writing ----

void setDateIfSet(XmlOut& out, const char* name, const Instant& t) {
  // Leaves out only an unset date. An infinite one is written by name, and requireFileDate takes
  // it back.
  if (!t.is_not_a_date_time()) out.attribute(name, dateTimeValue(t).c_str());
}

void setSpan(XmlOut& out, const char* name, const BaseSpan& span) { out.attribute(name, spanValue(span).c_str()); }

void setDouble(XmlOut& out, const char* name, double value) { out.attribute(name, doubleValue(value).c_str()); }

void writeConstraint(XmlOut& out, const Activity& activity) {
  const auto type = static_cast<std::int32_t>(activity.getConstraintType());
  // Type 0 means no constraint: no element is written, and the reader, finding none, sets nothing.
  if (type == 0) return;
  out.open("constraint");
  out.attribute("type", constraintTypeName(type).c_str());
  // A type without its date stays without one: a date made up here would
  // pin the activity to the day of the save once the file is read.
  setDateIfSet(out, "datetime", activity.getConstraintDate());
  out.close();
}

// From a copied map or in place from the schedule: either lists (code, value)
// pairs in code uuid order.
template <class Codes>
void writeCodeAssignments(XmlOut& out, const Codes& codes) {
  for (const auto& [code, value] : codes) {
    // A nil value means the code is not assigned; readCodeAssignments drops such pairs as well.
    if (value.is_nil()) continue;
    out.open("code_assignment");
    out.attribute("code_uuid", uuidValue(code).c_str());
    out.attribute("value_uuid", uuidValue(value).c_str());
    out.close();
  }
}

// ---- Reading ----

// The attributes of one "activity" element, found in one pass: an element
// carries some thirty, and asking tinyxml2 for each name in turn would scan
// them all once per name.
enum class Attr : std::uint8_t {
  // An entry's position is its index both in kAttrNames and in ActivityAttributes::values, so a
  // new entry needs its name at the same place in that list. Many attributes appear twice, under
  // the current name and an older spelling, which either() takes together.
  id,
  type,
  description,
  uuid,
  creation_time,
  creationTime,
  total_cost,
  totalCost,
  billed,
  explicitFlag,
  current_start,
  currentStart,
  current_finish,
  currentFinish,
  actual_start,
  actualStart,
  actual_finish,
  actualFinish,
  early_start,
  earlyStart,
  early_finish,
  earlyFinish,
  late_start,
  lateStart,
  late_finish,
  lateFinish,
  original_duration,
  duration,
  actual_duration,
  actualDuration,
  duration_at_completion,
  durationAtCompletion,
  remaining_duration,
  remainingDuration,
  physical_percent_complete,
  calendar,
  calendarName,
  cost_account,
  costaccount,
  notes,
  free_float,
  freeFloat,
  total_float,
  totalFloat,
  path_float,
  path_float_invalid,
  longest_path,
  baseunit,
  startType,
  finishType,
  start,
  finish,
  // Has to stay last, as it gives both arrays their size.
  count
};
// Must list the names in the order of Attr, because the lookup table casts the index straight to
// an Attr. Two names swapped would still compile and put each text into the other's field; a name
// too few would leave an empty one at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Attr::count)> kAttrNames = {
    "id",
    "type",
    "description",
    "uuid",
    "creation_time",
    "creationTime",
    "total_cost",
    "totalCost",
    "billed",
    "explicit",
    "current_start",
    "currentStart",
    "current_finish",
    "currentFinish",
    "actual_start",
    "actualStart",
    "actual_finish",
    "actualFinish",
    "early_start",
    "earlyStart",
    "early_finish",
    "earlyFinish",
    "late_start",
    "lateStart",
    "late_finish",
    "lateFinish",
    "original_duration",
    "duration",
    "actual_duration",
    "actualDuration",
    "duration_at_completion",
    "durationAtCompletion",
    "remaining_duration",
    "remainingDuration",
    "physical_percent_complete",
    "calendar",
    "calendarName",
    "cost_account",
    "costaccount",
    "notes",
    "free_float",
    "freeFloat",
    "total_float",
    "totalFloat",
    "path_float",
    "path_float_invalid",
    "longest_path",
    "baseunit",
    "startType",
    "finishType",
    "start",
    "finish",
};

// Holds pointers into the element's own text, not copies, so it must not be used after the element
// is gone. A null pointer means that the element lacks the attribute, which the readers tell apart
// from an empty text.
class ActivityAttributes {
 public:
  explicit ActivityAttributes(const RecordedElement& element) {
    // Built once, by the first element read, and only looked up afterwards, so threads can share
    // it without a lock.
    static const std::unordered_map<std::string_view, Attr> slots = [] {
      std::unordered_map<std::string_view, Attr> byName;
      for (std::size_t i = 0; i < kAttrNames.size(); ++i) byName.emplace(kAttrNames[i], static_cast<Attr>(i));
      return byName;
    }();
    element.forEachAttribute([this](const char* name, const char* value) {
      // Attributes with unknown names are passed over, so they do not stop the load.
      const auto slot = slots.find(name);
      if (slot != slots.end()) values[static_cast<std::size_t>(slot->second)] = value;
    });
  }
  const char* operator[](Attr name) const { return values[static_cast<std::size_t>(name)]; }
  // The first name's value, else the older name's.
  const char* either(Attr name, Attr olderName) const {
    // Presence decides, not content: an empty text under the first name still hides the older
    // name's value.
    const char* text = (*this)[name];
    return text != nullptr ? text : (*this)[olderName];
  }

 private:
  std::array<const char*, static_cast<std::size_t>(Attr::count)> values{};
};

// Building a std::string from a null pointer is undefined, hence the test.
std::string textOrEmpty(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// The writer prints the infinities by name, so the reader takes them back.
Instant requireFileDate(const char* text) {
  if (text != nullptr && std::strcmp(text, "+infinity") == 0) return Instant(boost::posix_time::pos_infin);
  if (text != nullptr && std::strcmp(text, "-infinity") == 0) return Instant(boost::posix_time::neg_infin);
  return requireDateTime(text);
}

// A date of the activity; one outside the years the schedule works in
// refuses the file, as a damaged one is refused.
Instant scheduledFileDate(const std::string& id, const Instant& date) {
  if (!schedule::isWithinSchedulingYears(date))
    throw deserialization_user_error(schedule::activityDateOutsideSchedulingYears(id, date));
  return date;
}

Instant optionalFileDate(const ActivityAttributes& element, const std::string& id, Attr name, Attr olderName) {
  const char* text = element.either(name, olderName);
  // An absent attribute is no error and gives an unset date. A present one must convert and lie
  // within the scheduling years; otherwise the failure goes on to the caller with the attribute's
  // current name added to its location.
  if (text == nullptr) return Instant();
  try {
    return scheduledFileDate(id, requireFileDate(text));
  } catch (base::file_error& failure) {
    base::FileLocation attribute;
    attribute.field = kAttrNames[static_cast<std::size_t>(name)];
    failure.locate(attribute);
    throw;
  }
}

// A span of 0.53 and later; `fallback` when the text does not convert.
BaseSpan spanOr(const char* text, const BaseSpan& fallback) {
  if (text == nullptr) return fallback;
  return parseSpanText(text).value_or(fallback);
}

// The fallbacks for text that does not convert: a duration becomes one day, a float zero days.
const BaseSpan kOneDay(1, BaseUnit::Days);
const BaseSpan kZeroDays(0, BaseUnit::Days);

// The money forms: whole cents, halves away from zero.
std::optional<schedule::currency_t> optionalAmount(const char* text) {
  // An absent amount stays distinct from zero, because readCosts leaves the activity's own cost in
  // place when the file names none.
  if (text == nullptr) return std::nullopt;
  return currencyFromUnits(requireDouble(text)).roundToCents();
}

// Files write the fraction times 100; some older ones wrote it scaled up by a
// further power of ten, which is taken back off.
double percentFraction(double written) {
  // 75 gives 0.75 and 100 gives exactly 1.0, and both skip the next step. 7500 gives 75, whose
  // logarithm 1.875 rounds up to 2, so it is divided by 100 to 0.75; 1000 gives 10, divided by 10
  // to 1.0. The result is therefore never above 1.
  double p = written / 100.0;
  if (p > 1.0) p = p / std::pow(10.0, std::ceil(std::log10(p)));
  return p;
}

// Locks the mutex when the context has one and otherwise returns a lock that owns nothing, so
// callers need not know whether they run in parallel. The lock lasts as long as the returned
// object. std::mutex is not recursive: a caller must not hold one such lock while calling a
// function that takes another.
std::unique_lock<std::mutex> holdSharedState(const ActivityReadContext& context) {
  return context.sharedStateGuard != nullptr ? std::unique_lock(*context.sharedStateGuard)
                                             : std::unique_lock<std::mutex>();
}

Uuid readActivityUuid(const ActivityAttributes& element, const std::string& id, const ActivityReadContext& context) {
  const char* text = element[Attr::uuid];
  // From version 4.5 on the file's uuid is used. Otherwise the table hands out one uuid per id:
  // the first request for an id stores a new one, and later requests for the same id get that one
  // back. The table is shared, so it is touched only under the lock.
  if (text != nullptr && !(context.version < kActivityUuidVersion)) return requireUuid(text);
  const auto held = holdSharedState(context);
  return context.activityUuidsById.try_emplace(id, schedule::newUuid()).first->second;
}

BaseUnit readBaseUnit(const ActivityAttributes& element, const ActivityReadContext& context) {
  const char* text = element[Attr::baseunit];
  // Without the attribute the project's unit applies, while an unknown unit text in a newer file
  // means days.
  if (text == nullptr) return context.defaultBaseUnit;
  if (context.version < kIsoDateVersion) return parseUnitName(text);
  return parseUnitText(text).value_or(BaseUnit::Days);
}

// The calendar the older computations and the default actual duration use:
// the named one, else the schedule's default.
Calendar* workingCalendar(const std::string& calendarName, const ActivityReadContext& context) {
  // Null is a valid result, and the callers then do without working time: the late dates equal the
  // early ones and spans count plain units.
  if (context.storepoint == nullptr || !context.storepoint->activityManager) return nullptr;
  const schedule::ActivityManager& manager = *context.storepoint->activityManager;
  if (!calendarName.empty()) {
    // A name the schedule does not know falls through to the default calendar. The raw pointer is
    // used after `named` is gone, so the manager must keep its calendars for the whole read.
    if (auto named = manager.getCalendarByName(calendarName)) return named.get();
  }
  return manager.getDefaultCalendar().get();
}

// Serves both floats through a pointer to the setter. An absent attribute leaves the activity's
// float as it was constructed.
void readFloat(const ActivityAttributes& element, Attr name, Attr olderName, const ActivityReadContext& context,
               void (Activity::*set)(const BaseSpan&), Activity& activity) {
  const char* text = element.either(name, olderName);
  if (text == nullptr) return;
  (activity.*set)(context.version < kIsoDateVersion ? parseLegacySpan(text) : spanOr(text, kZeroDays));
}

// The dates are collected here first because the repairs compare them with each other; setPeriods
// hands them to the activity afterwards. Each starts out as not-a-date-time, which means not
// given.
struct ReadDates {
  Instant currentStart, currentFinish, actualStart, actualFinish, earlyStart, earlyFinish, lateStart, lateFinish;
};

void readCurrentDates(const ActivityAttributes& element, const std::string& id, bool startEarly, bool finishEarly,
                      ReadDates& d) {
  d.currentStart = optionalFileDate(element, id, Attr::current_start, Attr::currentStart);
  d.currentFinish = optionalFileDate(element, id, Attr::current_finish, Attr::currentFinish);
  d.actualStart = optionalFileDate(element, id, Attr::actual_start, Attr::actualStart);
  d.actualFinish = optionalFileDate(element, id, Attr::actual_finish, Attr::actualFinish);
  // startEarly is false only when the file gives both types and the start type is not "Early".
  // Such a start has happened, so a missing actual start is taken from the current one; the finish
  // below is treated alike.
  if (!startEarly && d.actualStart.is_not_a_date_time()) {
    LOG(INFO) << "Repairing missing actual start for activity " << id << " (" << dateTimeText(d.currentStart) << ")";
    d.actualStart = d.currentStart;
  }
  if (!finishEarly && d.actualFinish.is_not_a_date_time()) {
    LOG(INFO) << "Repairing missing actual finish for activity " << id << " (" << dateTimeText(d.currentFinish) << ")";
    d.actualFinish = d.currentFinish;
  }
  // Comes after the two repairs, since the first may have just supplied the start that a finish
  // needs. If the current start was missing too, there is still none, and the finish is dropped.
  if (!d.actualFinish.is_not_a_date_time() && d.actualStart.is_not_a_date_time()) {
    LOG(WARNING) << "Repairing actual finish with no actual start for activity " << id;
    d.actualFinish = Instant();
  }
  d.earlyStart = optionalFileDate(element, id, Attr::early_start, Attr::earlyStart);
  d.earlyFinish = optionalFileDate(element, id, Attr::early_finish, Attr::earlyFinish);
  d.lateStart = optionalFileDate(element, id, Attr::late_start, Attr::lateStart);
  d.lateFinish = optionalFileDate(element, id, Attr::late_finish, Attr::lateFinish);
}

Instant legacyDate(const ActivityAttributes& element, const std::string& id, Attr name) {
  const char* text = element[name];
  if (text == nullptr) return Instant();
  // Text that does not parse is replaced by an unset date before the range check.
  return scheduledFileDate(id, parseLegacyDateTime(text).value_or(Instant()));
}

// Old files keep one start and finish; the late dates lie the total float
// later on the working calendar (without one, on the early dates).
void readLegacyDates(const ActivityAttributes& element, const Activity& activity, bool startEarly, bool finishEarly,
                     Calendar* calendar, ReadDates& d) {
  const Instant start = legacyDate(element, activity.getId(), Attr::start);
  // The old finish names the last unit worked, while the model's period ends where the next unit
  // begins. With days as base unit, a finish of 10 March 00:00 becomes 11 March 00:00.
  const Instant end = legacyDate(element, activity.getId(), Attr::finish) + BaseSpan(1, activity.getBaseUnit());
  d.currentStart = d.earlyStart = start;
  d.currentFinish = d.earlyFinish = end;
  // Start and finish are decided separately here, so an actual finish can come out without an
  // actual start; setPeriods removes it.
  if (!startEarly) d.actualStart = start;
  if (!finishEarly) d.actualFinish = end;
  d.lateStart = start;
  d.lateFinish = end;
  if (calendar == nullptr) return;
  // Uses the activity's total float, which readActivity must have set before this call. Unset
  // dates are skipped, as working time cannot be added to them.
  if (schedule::isProperDate(start)) d.lateStart = calendar->addWorkingTime(start, activity.getTotalFloat());
  if (schedule::isProperDate(end)) d.lateFinish = calendar->getFinishFromStart(end, activity.getTotalFloat());
}

Instant todayAtMidnight() { return Instant(base::currentTime().date()); }

void repairCurrentPeriod(ReadDates& d) {
  using schedule::isProperDate;
  // One improper date is enough to choose both anew. Each end takes its actual date, else its
  // early date, else today for the start and tomorrow for the finish. With an actual start of 5
  // March and only an early finish of 9 March, the period runs from 5 to 9 March. The actual dates
  // must have been repaired before this.
  if (isProperDate(d.currentStart) && isProperDate(d.currentFinish)) return;
  const Instant today = todayAtMidnight();
  d.currentStart = isProperDate(d.actualStart) ? d.actualStart : isProperDate(d.earlyStart) ? d.earlyStart : today;
  d.currentFinish = isProperDate(d.actualFinish)  ? d.actualFinish
                    : isProperDate(d.earlyFinish) ? d.earlyFinish
                                                  : today + BaseSpan(1, BaseUnit::Days);
}

// Expects the current dates to be repaired already. The check on the actual pair is repeated here
// because the legacy path does not make it.
void setPeriods(Activity& activity, ReadDates& d) {
  // An actual finish needs an actual start.
  if (!d.actualFinish.is_not_a_date_time() && d.actualStart.is_not_a_date_time()) d.actualFinish = Instant();
  activity.setCurrentPeriod(Period(d.currentStart, d.currentFinish));
  activity.setActualPeriod(Period(d.actualStart, d.actualFinish));
  activity.setEarlyPeriod(Period(d.earlyStart, d.earlyFinish));
  activity.setLatePeriod(Period(d.lateStart, d.lateFinish));
}

// Runs after setPeriods, because some durations are computed from the activity's own periods: the
// completion duration of a legacy file from the current period, an unreadable actual duration from
// the actual dates.
void readDurations(const ActivityAttributes& element, const ActivityReadContext& context, Calendar* calendar,
                   Activity& activity) {
  const bool legacy = context.version < kIsoDateVersion;
  if (legacy) {
    if (const char* text = element[Attr::duration]) activity.setOriginalDuration(parseLegacySpan(text));
  } else {
    // An absent or unreadable text gives one day here, whereas the legacy branch leaves the
    // constructed value when the attribute is absent.
    activity.setOriginalDuration(spanOr(element.either(Attr::original_duration, Attr::duration), kOneDay));
  }

  const char* actualText = element.either(Attr::actual_duration, Attr::actualDuration);
  // Three cases: absent text leaves the duration alone, readable text is taken as it is, and
  // unreadable text is replaced by a computed duration.
  if (!legacy && actualText != nullptr) {
    if (const auto actual = parseSpanText(actualText)) {
      activity.setActualDuration(*actual);
    } else {
      // The computation runs on a calendar that other threads may be using, hence the lock.
      const auto held = holdSharedState(context);
      activity.setActualDuration(defaultActualDuration(activity, calendar, context.storepoint));
    }
  }

  if (legacy) {
    const auto held = holdSharedState(context);
    // Old files' completion duration is computed, not read: the working time in the current period
    // or, without a calendar, the period's plain count of base units.
    const schedule::RealBasePeriod period(activity.getCurrentPeriod(), activity.getBaseUnit());
    activity.setDurationAtCompletion(calendar != nullptr ? calendar->getWorkingSpan(period)
                                                         : BaseSpan(period.count, period.unit));
  } else {
    const char* text = element.either(Attr::duration_at_completion, Attr::durationAtCompletion);
    // The sources are tried in order: duration_at_completion, durationAtCompletion, then the older
    // actualDuration, and one day when none of them is there or the text found does not convert.
    activity.setDurationAtCompletion(spanOr(text != nullptr ? text : element[Attr::actualDuration], kOneDay));
  }

  if (legacy) {
    if (const char* text = element[Attr::remainingDuration]) activity.restoreRemainingDuration(parseLegacySpan(text));
  } else {
    // Without either attribute the setter is not called at all; one day is used only for text that
    // is there but does not convert.
    const char* text = element.either(Attr::remaining_duration, Attr::remainingDuration);
    if (text != nullptr) activity.restoreRemainingDuration(spanOr(text, kOneDay));
  }
}

void readCosts(const ActivityAttributes& element, Activity& activity) {
  const auto total = optionalAmount(element.either(Attr::total_cost, Attr::totalCost));
  const char* explicitText = element[Attr::explicitFlag];
  const bool isExplicit = explicitText != nullptr && base::equalsIgnoringAsciiCase(explicitText, "true");
  const auto billed = optionalAmount(element[Attr::billed]);
  // setTotalCost may move the billed cost; the billed cost read replaces it.
  const schedule::currency_t billedBefore = activity.getBilled();
  if (total) activity.setTotalCost(*total);
  // Called even when the file names no billed cost, so that the explicit flag is set in each case;
  // the amount then is the one the activity had before the total was set.
  activity.setBilled(billed.value_or(billedBefore), isExplicit);
}

void readPathFloat(const ActivityAttributes& element, Activity& activity) {
  const BaseUnit unit = activity.getBaseUnit();
  // A path float takes precedence over the older longest_path flag. A file with neither gets a
  // float of one base unit.
  if (const char* text = element[Attr::path_float]) {
    activity.setPathFloat(spanOr(text, kZeroDays));
  } else if (const char* longest = element[Attr::longest_path]) {
    activity.setPathFloat(BaseSpan(base::equalsIgnoringAsciiCase(longest, "true") ? 1 : 0, unit));
  } else {
    activity.setPathFloat(BaseSpan(1, unit));
  }
  // Any text but "false" sets the flag, even an empty one, while `explicit` in readCosts counts
  // only when it says "true". Without the attribute the flag is left alone.
  if (const char* invalid = element[Attr::path_float_invalid])
    activity.setPathFloatInvalid(!base::equalsIgnoringAsciiCase(invalid, "false"));
}

// Nil stands for having no schedule or no root account, and readCostAccount relies on that.
Uuid rootAccountUuid(const ActivityReadContext& context) {
  if (context.storepoint == nullptr || !context.storepoint->activityManager) return Uuid{};
  const auto& root = context.storepoint->activityManager->getRootCostAccount();
  return root ? root->getUuid() : Uuid{};
}

void readCostAccount(const ActivityAttributes& element, const ActivityReadContext& context, Activity& activity) {
  // The uuid form wins. The older form is a number that stands for an account only through the
  // legacyCostAccounts table.
  if (const char* text = element[Attr::cost_account]) {
    activity.setCostAccountUuid(requireUuid(text));
    return;
  }
  const char* legacy = element[Attr::costaccount];
  if (legacy == nullptr) return;
  const std::int32_t number = requireInt32(legacy);
  // The root account is the fallback for -1, for a number the table lacks and for an account that
  // is no longer found.
  Uuid account = rootAccountUuid(context);
  const auto known = context.legacyCostAccounts.find(number);
  // The nil test also guards the next line: the uuid is not nil only when the storepoint, its
  // manager and the root account exist, so they can be used there without further checks.
  if (number != -1 && known != context.legacyCostAccounts.end() && !account.is_nil()) {
    if (auto found = context.storepoint->activityManager->getRootCostAccount()->findCostAccount(known->second))
      account = found->getUuid();
  }
  activity.setCostAccountUuid(account);
}

// Releases before 0.53 wrote the old date form; from 0.53 a date-time, or a bare date.
std::optional<Instant> constraintDate(const char* text, FormatVersion version) {
  // Only this branch can come back empty, and readConstraints then skips the constraint. In newer
  // files a bare date that does not parse throws.
  if (version < kIsoDateVersion) return parseLegacyDateTime(text);
  if (std::strchr(text, 'T') == nullptr) {
    if (auto day = parseIsoDate(text)) return day;
    throw conversion_error(std::string("Could not convert constraint date '") + text + "'");
  }
  return requireFileDate(text);
}

// Before 0.50 a constraint was early or late, made mandatory by a flag.
std::int32_t olderConstraintType(const RecordedElement& constraint) {
  const char* typeText = constraint.attribute("type");
  const std::string_view type = typeText != nullptr ? typeText : "";
  const char* mandatory = constraint.attribute("Mandatory");
  const bool isMandatory = mandatory != nullptr && std::strcmp(mandatory, "true") == 0;
  // The numbers are schedule::ConstraintType values, cast in readConstraints, so they must follow
  // any change to that enum. Any other type text gives 0, which the writer treats as no
  // constraint.
  if (type == "EarlyConstraint") return isMandatory ? 4 : 6;
  if (type == "LateConstraint") return isMandatory ? 5 : 2;
  return 0;
}

void readConstraints(const RecordedElement& element, FormatVersion version, Activity& activity) {
  // Each "constraint" child is applied in file order, on top of the one before it.
  for (const auto* c = element.firstChild("constraint"); c != nullptr; c = c->nextSibling("constraint")) {
    const char* dateText = c->attribute("datetime");
    const std::int32_t type = version < kConstraintNamesVersion
                                  ? olderConstraintType(*c)
                                  : constraintTypeFromName(textOrEmpty(c->attribute("type")));
    // A constraint whose type came without a date is written without one.
    const std::optional<Instant> date = dateText != nullptr ? constraintDate(dateText, version) : Instant();
    // Empty only for an old date that did not parse. A constraint without a date attribute has a
    // filled optional that holds an unset date, so it is kept.
    if (!date) continue;
    activity.setConstraint(static_cast<schedule::ConstraintType>(type), scheduledFileDate(activity.getId(), *date));
  }
}

// A code named by its name and a value named by its name; nil for
// "<unassigned>", nothing when either is unknown.
std::optional<std::pair<Uuid, Uuid>> codeByNames(const RecordedElement& e, schedule::Storepoint* storepoint) {
  // The names are looked up in the schedule's own codes, so the code definitions must be loaded
  // before the activities that use them.
  if (storepoint == nullptr || !storepoint->activityManager) return std::nullopt;
  const std::string valueName = textOrEmpty(e.attributeOr("value", "valuecode"));
  if (valueName.empty()) return std::nullopt;
  const schedule::ActivityCode* code =
      storepoint->activityManager->findActivityCodeByName(textOrEmpty(e.attributeOr("code", "activitycode")));
  if (code == nullptr) return std::nullopt;
  if (valueName == "<none>") return std::pair(code->getUuid(), code->getNoneValue().uuid);
  if (valueName == "<unassigned>") return std::pair(code->getUuid(), Uuid{});
  const auto* value = code->findValueByName(valueName);
  if (value == nullptr) return std::nullopt;
  return std::pair(code->getUuid(), value->uuid);
}

schedule::CodeAssignmentMap readCodeAssignments(const RecordedElement& element, schedule::Storepoint* storepoint) {
  schedule::CodeAssignmentMap codes;
  const RecordedElement* first = element.firstChild("code_assignment");
  // Starts at an element of the current name, or of the older name when there is none. From there
  // it walks siblings of every kind, so both spellings are picked up, and the name test in the
  // loop skips the rest.
  for (const auto* e = first != nullptr ? first : element.firstChild("assignedcode"); e != nullptr;
       e = e->nextSibling()) {
    const std::string_view name = e->name();
    if (name != "code_assignment" && name != "assignedcode") continue;
    std::optional<std::pair<Uuid, Uuid>> assignment;
    const char* codeText = e->attribute("code_uuid");
    const char* valueText = e->attribute("value_uuid");
    // Both uuids are needed; with only one of them the pair is looked up by its names.
    if (codeText != nullptr && valueText != nullptr) {
      const Uuid code = requireUuid(codeText);
      assignment = std::pair(code, requireUuid(valueText));
    } else {
      assignment = codeByNames(*e, storepoint);
    }
    // When a code occurs twice, the later value replaces the earlier. A nil value does not remove
    // an assignment made before it.
    if (assignment && !assignment->second.is_nil()) codes.insert_or_assign(assignment->first, assignment->second);
  }
  return codes;
}

// The data of the "field" children of the element's first "user_defined".
void readUserDefinedData(const RecordedElement& element, const schedule::UserDefinedFieldLibrary& fields,
                         Activity& activity) {
  const RecordedElement* data = element.firstChild("user_defined");
  if (data == nullptr) return;
  for (const auto* field = data->firstChild("field"); field != nullptr; field = field->nextSibling("field")) {
    // The lambda is generic because the fields' data have different types, and each is stored
    // through the same call.
    readUserDefinedField(
        field->attribute("uuid"), field->attribute("data"), fields,
        [&activity](const Uuid& uuid, const auto& value) { activity.setUserDefinedData(uuid, value); });
  }
}

// Declared ahead because deserializeActivity calls it before its definition, which follows in a
// second unnamed namespace.
ActivityRead readActivity(const RecordedElement& element, const ActivityReadContext& context);

// What one thread read of one piece: its activities up to the first element
// that failed, and that failure.
struct PieceRead {
  // These still enter the schedule when `failure` is set, just as they would if the elements were
  // read one by one.
  std::vector<ActivityRead> activities;
  std::exception_ptr failure;
};

// Every activity is moved whenever its list grows: the list is made as large
// as the piece can hold. Every activity element starts with this text, so the
// count is never short.
std::size_t mostActivitiesIn(std::string_view piece) {
  // Longer element names that begin the same way are counted too, which only reserves more room
  // than needed.
  constexpr std::string_view kStart = "<activity";
  std::size_t count = 0;
  for (std::size_t at = piece.find(kStart); at != std::string_view::npos; at = piece.find(kStart, at + kStart.size()))
    ++count;
  return count;
}

// Reads the activity straight into the list's room, sparing a move of each:
// the read is the larger part of the load.
template <class Read>
struct ReadInPlace {
  // emplace_back builds the new entry from this object, and the conversion operator then runs the
  // read to produce it. When the read throws, no entry is added and the list keeps those before
  // it. Only a reference is held, so the callable must live until emplace_back returns.
  Read& read;
  operator ActivityRead() const { return read(); }  // NOLINT(google-explicit-constructor)
};

// Compares the whole name, so other elements whose names merely begin with "activity" are passed
// over.
bool isActivity(const RecordedElement& element) { return std::strcmp(element.name(), "activity") == 0; }

// Shared by both writeActivity overloads. The names written here are those the reader looks up
// first, so a renamed attribute needs its old name kept in Attr. All attributes come before the
// first child element, as output that is printed in sequence requires.
template <class Codes>
void writeActivityWith(XmlOut& out, const Activity& activity, const Codes& codes, const Calendar* calendar) {
  out.open("activity");
  out.attribute("id", activity.getId().c_str());
  out.attribute("type", schedule::activityTypeToString(activity.getType()).c_str());
  out.attribute("description", activity.getDescription().c_str());
  out.attribute("uuid", uuidValue(activity.getUuid()).c_str());
  out.attribute("creation_time", dateTimeValue(activity.getCreationTime()).c_str());
  setDouble(out, "total_cost", unitsOfCurrency(activity.getTotalCost()));
  // What goes out as "billed" is the cost to date by completion percentage; readCosts hands it to
  // setBilled together with the explicit flag.
  setDouble(out, "billed",
            unitsOfCurrency(activity.getCostToDate(schedule::CostToDateMethod::AtCompletionPercentComplete)));
  out.attribute("explicit", boolText(activity.isBilledExplicit()));
  setDateIfSet(out, "current_start", activity.getCurrentStart());
  setDateIfSet(out, "current_finish", activity.getCurrentFinish());
  setDateIfSet(out, "actual_start", activity.getActualStart());
  setDateIfSet(out, "actual_finish", activity.getActualFinish());
  setDateIfSet(out, "early_start", activity.getEarlyStart());
  setDateIfSet(out, "early_finish", activity.getEarlyFinish());
  setDateIfSet(out, "late_start", activity.getLateStart());
  setDateIfSet(out, "late_finish", activity.getLateFinish());
  setSpan(out, "original_duration", activity.getOriginalDuration());
  setSpan(out, "actual_duration", activity.getActualDuration());
  setSpan(out, "duration_at_completion", activity.getDurationAtCompletion());
  // Anything below one is written as zero in the activity's own unit: -2 weeks on an activity that
  // counts in days becomes 0 days.
  const BaseSpan remaining = activity.getRemainingDuration();
  setSpan(out, "remaining_duration", remaining.count < 1 ? BaseSpan(0, activity.getBaseUnit()) : remaining);
  // The counterpart of percentFraction: 0.75 is written as 75, and 1.0 as 100, which reads back as
  // exactly 1.0 without being scaled down.
  setDouble(out, "physical_percent_complete", activity.getPhysicalPercentComplete().fraction * 100.0);
  // An empty name stands for the default calendar; on reading, no calendar is assigned for it.
  out.attribute("calendar", calendar != nullptr ? calendar->getName().c_str() : "");
  out.attribute("cost_account", uuidValue(activity.getCostAccount()).c_str());
  out.attribute("notes", activity.getNotes().c_str());
  setSpan(out, "free_float", activity.getFreeFloat());
  setSpan(out, "total_float", activity.getTotalFloat());
  setSpan(out, "path_float", activity.getPathFloat());
  if (activity.isPathFloatInvalid()) out.attribute("path_float_invalid", "true");
  out.attribute("baseunit", schedule::baseUnitToString(activity.getBaseUnit(), false, 2).c_str());
  writeConstraint(out, activity);
  writeCodeAssignments(out, codes);
  writeUserDefinedData(out, activity.getAllUserDefinedData());
  out.close();
}

}  // namespace

// ---- Writing ----

void writeActivity(XmlOut& out, const Activity& activity, const schedule::CodeAssignmentMap& codes,
                   const Calendar* calendar) {
  writeActivityWith(out, activity, codes, calendar);
}

void writeActivity(XmlOut& out, const Activity& activity, schedule::HeldCodes codes, const Calendar* calendar) {
  writeActivityWith(out, activity, codes, calendar);
}

void serializeActivity(tinyxml2::XMLElement* parent, const Activity& activity, const schedule::CodeAssignmentMap& codes,
                       const Calendar* calendar) {
  TreeOut out(parent);
  writeActivity(out, activity, codes, calendar);
}

void serializeActivities(tinyxml2::XMLElement* parent, std::vector<const Activity*> activities,
                         const schedule::ActivityManager& codes, ActivityCalendarLookup calendarOf) {
  // The function passed on owns the list but only points to the activities and refers to the
  // manager, so both must still exist, unchanged, whenever writeSection runs it.
  writeSection(parent, "activities",
               [activities = std::move(activities), &codes, calendarOf = std::move(calendarOf)](XmlOut& out) {
                 for (const Activity* activity : activities)
                   writeActivity(out, *activity, codes.codesOf(*activity), calendarOf(*activity));
               });
}

void serializeStorepointActivities(tinyxml2::XMLElement* storepointElement, const schedule::Storepoint& storepoint) {
  // The storepoint must have an activity manager; it is used here without a check.
  const schedule::ActivityManager& manager = *storepoint.activityManager;
  std::vector<const Activity*> activities;
  activities.reserve(manager.getActivityCount());
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) activities.push_back(*it);
  serializeActivities(storepointElement, std::move(activities), manager,
                      [&manager](const Activity& activity) -> const Calendar* {
                        // Null for an activity on the default calendar, so that the file does not
                        // tie it to that calendar by name.
                        return manager.usesDefaultCalendar(&activity) ? nullptr : manager.getCalendar(&activity).get();
                      });
}

// ---- Reading ----

BaseSpan defaultActualDuration(const Activity& activity, Calendar* calendar, const schedule::Storepoint* storepoint) {
  const BaseUnit unit = activity.getBaseUnit();
  // A finished activity has used its whole completion duration, and one that has not begun has
  // used none. What remains is work in progress, measured in working time from the actual start to
  // the data date.
  if (activity.isStarted() && activity.isFinished()) return activity.getDurationAtCompletion();
  if (!activity.isStarted() && !activity.isFinished()) return BaseSpan(0, unit);
  if (calendar == nullptr || storepoint == nullptr) return BaseSpan(0, unit);
  const schedule::RealBasePeriod period(activity.getActualStart(), storepoint->dataDate, unit);
  const BaseSpan span = calendar->getWorkingSpan(period);
  // A data date at or before the actual start leaves no working time and gives zero, not a
  // negative duration.
  return span.count > 0 ? span : BaseSpan(0, unit);
}

ActivityRead deserializeActivity(const tinyxml2::XMLElement* element, const ActivityReadContext& context) {
  // The recorder can go at the end of this function, since the ActivityRead returned keeps no
  // pointer into the recorded element.
  ElementRecorder recorder;
  recorder.record(*element);
  return readActivity(recorder.root(), context);
}

namespace {

ActivityRead readActivity(const RecordedElement& xml, const ActivityReadContext& context) {
  // The order of the steps matters. The id is settled before the uuid, which may be looked up by
  // it. Floats come before dates, because legacy late dates add the total float. Dates are
  // repaired before they become periods, and periods are set before the durations computed from
  // them. The type follows the durations. The calendar and the codes are only returned, not
  // applied, since they can be assigned only once the schedule holds the activity.
  const ActivityAttributes element(xml);
  const bool legacy = context.version < kIsoDateVersion;
  std::string calendarName = textOrEmpty(element.either(Attr::calendar, Attr::calendarName));
  Calendar* calendar = workingCalendar(calendarName, context);
  const BaseUnit unit = readBaseUnit(element, context);
  std::string id = textOrEmpty(element[Attr::id]);
  if (id.empty()) id = kMissingId;
  const Uuid uuid = readActivityUuid(element, id, context);
  // The calendar name is moved away here, so from this point on it must be read from `read`.
  ActivityRead read{Activity(id, unit, uuid), {}, std::move(calendarName)};
  Activity& activity = read.activity;

  activity.setDescription(textOrEmpty(element[Attr::description]));
  readFloat(element, Attr::total_float, Attr::totalFloat, context, &Activity::setTotalFloat, activity);
  readFloat(element, Attr::free_float, Attr::freeFloat, context, &Activity::setFreeFloat, activity);

  const char* startType = element[Attr::startType];
  const char* finishType = element[Attr::finishType];
  // Unless both types are given, both ends count as early and no actual date is filled in from the
  // current ones.
  const bool typesGiven = startType != nullptr && finishType != nullptr;
  const bool startEarly = !typesGiven || std::strcmp(startType, "Early") == 0;
  const bool finishEarly = !typesGiven || std::strcmp(finishType, "Early") == 0;

  ReadDates dates;
  if (legacy) {
    // Legacy late dates are computed on the shared calendar, so this branch needs the lock; the
    // newer one only parses text.
    const auto held = holdSharedState(context);
    readLegacyDates(element, activity, startEarly, finishEarly, calendar, dates);
  } else {
    readCurrentDates(element, id, startEarly, finishEarly, dates);
  }
  repairCurrentPeriod(dates);
  setPeriods(activity, dates);

  readDurations(element, context, calendar, activity);
  if (const char* text = element[Attr::physical_percent_complete])
    activity.setPhysicalPercentComplete(percentFraction(requireDouble(text)));

  // Milestones and flags take their zero-length actual period only now, once
  // the durations are read against the activity as a task.
  activity.restoreType(static_cast<Activity::Type>(activityTypeFromName(textOrEmpty(element[Attr::type]))));
  activity.setActualStart(activity.getActualStart());

  readCosts(element, activity);
  readPathFloat(element, activity);
  activity.setNotes(textOrEmpty(element[Attr::notes]));
  // Creation times in files of the old date form are not read, and the activity keeps the one it
  // was constructed with.
  if (!legacy) {
    if (const char* text = element.either(Attr::creation_time, Attr::creationTime))
      activity.setCreationTime(requireFileDate(text));
  }
  readCostAccount(element, context, activity);
  readConstraints(xml, context.version, activity);
  read.codes = readCodeAssignments(xml, context.storepoint);
  readUserDefinedData(xml, context.fields, activity);
  return read;
}

}  // namespace

bool deserializeActivities(const tinyxml2::XMLElement* storepointElement, const schedule::ProjectManager& project,
                           schedule::Storepoint& storepoint, LoadTables& tables, FormatVersion version) {
  // Refused before anything is changed: the schedule keeps its activities when this returns false.
  if (version < kSectionsVersion) {
    LOG(ERROR) << "<activities> not loaded";
    return false;
  }
  schedule::ActivityManager& manager = *storepoint.activityManager;
  // Cleared before the section is looked for, so a file without one loads as a schedule with no
  // activities.
  manager.clearActivities();
  const tinyxml2::XMLElement* section = storepointElement->FirstChildElement("activities");
  if (section == nullptr) return true;
  // The number is only checked to be an integer; how many activities are read depends on the
  // elements alone.
  if (const char* count = section->Attribute("numitems")) requireInt32(count);

  const ActivityReadContext context{manager.getUserDefinedFields(), project.getBaseUnit(), tables.legacyCostAccounts,
                                    tables.activityUuidsById,       &storepoint,           version};
  // The schedule charges each activity to the account it names.
  const auto enter = [&](ActivityRead& read) {
    // Only the activity is moved out; the calendar name and the codes in `read` stay valid for the
    // lines below.
    Activity* added = manager.addActivity(std::move(read.activity));
    // The schedule has logged the refusal; the element's data belong to no activity.
    if (added == nullptr) return;
    // In a legacy file the named calendar serves only to compute dates and durations and is not
    // assigned to the activity.
    if (!(version < kIsoDateVersion) && !read.calendarName.empty())
      manager.assignCalendar(added, manager.getCalendarByName(read.calendarName));
    if (!read.codes.empty()) manager.assignActivityCodes(added->getUuid(), read.codes);
  };
  const auto readOne = [](const RecordedElement& element, const ActivityReadContext& readContext) {
    return readingElement(element, [&] { return readActivity(element, readContext); });
  };
  const std::vector<std::size_t>* pieces = carvedPieces(tables.carvedSections, section);
  // Without carved pieces the elements are still in the tinyxml2 tree and are read from there,
  // each entering the schedule before the next is read.
  if (pieces == nullptr) {
    ElementRecorder recorder;
    for (const auto* element = section->FirstChildElement("activity"); element != nullptr;
         element = element->NextSiblingElement("activity")) {
      // Recording happens inside readingElement too, so a failure there is treated like one while
      // reading.
      ActivityRead read = readingElement(*element, [&] {
        recorder.record(*element);
        return readActivity(recorder.root(), context);
      });
      enter(read);
    }
    return true;
  }
  const CarvedSections& carved = *tables.carvedSections;
  // A single piece leaves nothing to share out. On this path no lists are built: each activity
  // enters as soon as it is read.
  if (pieces->size() < 2 || version < kActivityUuidVersion) {
    // Files that name no uuids read on one thread: new uuids are handed out in file order.
    for (const std::size_t piece : *pieces) {
      carved.streamPiece(piece, [&](const RecordedElement& element) {
        if (!isActivity(element)) return;
        ActivityRead read = readOne(element, context);
        enter(read);
      });
    }
    return true;
  }
  // The pieces are read on several threads; their activities enter the
  // schedule in file order, and the first failure in file order ends the load.
  std::mutex guard;
  // A copy of the context with the mutex added; the other paths keep a context without one and
  // therefore never lock.
  ActivityReadContext shared = context;
  shared.sharedStateGuard = &guard;
  std::vector<PieceRead> reads(pieces->size());
  // Each job writes only to its own entry of `reads`, which is not resized meanwhile, so the
  // results need no lock. The jobs look up calendars and codes in the manager without the guard,
  // which holds only because nothing enters the schedule until runJobs has returned.
  runJobs(pieces->size(), [&](std::size_t i) {
    try {
      reads[i].activities.reserve(mostActivitiesIn(carved.pieceText((*pieces)[i])));
      carved.streamPiece((*pieces)[i], [&](const RecordedElement& element) {
        if (!isActivity(element)) return;
        const auto read = [&] { return readOne(element, shared); };
        reads[i].activities.emplace_back(ReadInPlace<decltype(read)>{read});
      });
    } catch (...) {
      // Kept instead of thrown, so the other pieces are read to their end and the loop below
      // decides which failure counts.
      reads[i].failure = std::current_exception();
    }
  });
  // If the third piece fails at its third activity, the first two pieces enter whole, then the two
  // activities read before the failure, and then the exception is thrown again. Later pieces are
  // discarded, even if they were read without failure. The schedule thus ends up as it would after
  // reading on one thread.
  for (PieceRead& piece : reads) {
    for (ActivityRead& read : piece.activities) enter(read);
    if (piece.failure) std::rethrow_exception(piece.failure);
  }
  return true;
}

}  // namespace prj_convert
