/*
 * Translates between a non-work rule and the choices of a dialog. fromRule() reads a rule into the
 * form, the dialog changes the fields, refusal() is asked whether the result is acceptable, and
 * buildRule() makes a fresh rule from them. buildRule() does not call refusal() itself, so the
 * caller must ask first.
 */
#include "recurrenceform.h"

#include "timebase.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <array>

namespace editing {

namespace {

using boost::gregorian::date;

// Indexed by RecurrenceKind's numeric value, as are the captions below; all three must keep the
// same order.
constexpr std::array<schedule::BaseUnit, 4> kUnits = {schedule::BaseUnit::Days, schedule::BaseUnit::Weeks,
                                                      schedule::BaseUnit::Months, schedule::BaseUnit::Years};
constexpr std::array<const char*, 4> kCaptions = {"Daily Options", "Weekly Options", "Monthly Options",
                                                  "Yearly Options"};

std::size_t indexOf(RecurrenceKind kind) { return static_cast<std::size_t>(kind); }

date noEnd() { return date(boost::date_time::pos_infin); }

}  // namespace

std::optional<RecurrenceKind> recurrenceKindOf(const schedule::NonWork& rule) {
  // Exact classes: a rule derived from one of these is still another kind.
  const std::type_info& type = typeid(rule);
  if (type == typeid(schedule::Daily)) return RecurrenceKind::Daily;
  if (type == typeid(schedule::Weekly)) return RecurrenceKind::Weekly;
  if (type == typeid(schedule::Monthly)) return RecurrenceKind::Monthly;
  if (type == typeid(schedule::Yearly)) return RecurrenceKind::Yearly;
  return std::nullopt;
}

std::shared_ptr<schedule::NonWork> RecurrenceForm::newMonthlyRule(const date& start) {
  // Interval 1, no occurrence count, snapping to the month's end, and 0 for no n-th weekday.
  return std::make_shared<schedule::Monthly>(start, noEnd(), 1, 0, true, 0);
}

std::optional<RecurrenceForm> RecurrenceForm::fromRule(const schedule::NonWork& rule) {
  const std::optional<RecurrenceKind> kind = recurrenceKindOf(rule);
  if (!kind) return std::nullopt;
  RecurrenceForm form;
  form.start = rule.getStart().date();
  form.kind = *kind;
  form.interval = rule.getInterval();
  form.dayOfWeek = false;
  form.snap = true;
  // Preselects the weekday choice that matches the start date: the 15th gives (15 - 1) / 7 = 2,
  // "Third", and the 29th to 31st give 4, "Last".
  form.nthChoice = (form.start.day() - 1) / 7;
  form.weekday = form.start.day_of_week().as_number();
  if (const auto* monthly = dynamic_cast<const schedule::MonthlyOptions*>(&rule)) {
    form.snap = monthly->getSnapsToEom();
    // The rule counts occurrences from 1 and uses 0 for a plain day of the month, while the form
    // counts from 0 and keeps that distinction in `dayOfWeek`.
    if (monthly->getNthDow() != 0) {
      form.dayOfWeek = true;
      form.nthChoice = monthly->getNthDow() - 1;
    }
  }
  // A count of 0 means the rule has none. A count takes precedence over an until date.
  if (rule.getCount() != 0) {
    form.end = RecurrenceEnd::After;
    form.occurrences = static_cast<int>(rule.getCount());
  } else if (rule.getUntil().is_pos_infinity()) {
    form.end = RecurrenceEnd::Never;
  } else {
    form.end = RecurrenceEnd::ByDate;
    form.endDate = rule.getUntil().date();
  }
  return form;
}

std::string RecurrenceForm::optionsCaption() const { return kCaptions.at(indexOf(kind)); }

std::string RecurrenceForm::unitWord() const {
  return schedule::baseUnitToString(kUnits.at(indexOf(kind)), false, interval);
}

std::string RecurrenceForm::refusal() const {
  // Such a rule would make every day from its start non-work.
  if (kind == RecurrenceKind::Daily && interval == 1 && end == RecurrenceEnd::Never) return kInvalidNonWorkMessage;
  return {};
}

date RecurrenceForm::ruleStart() const {
  if (!dayOfWeek || !hasMonthlyOptions()) return start;
  using Nth = boost::gregorian::nth_day_of_the_week_in_month;
  // With "Third" (2), Monday (1) and a start in March 2024, this asks for the third Monday and
  // gets 18 March. The start's own day of the month plays no part.
  const Nth occurrence(static_cast<Nth::week_num>(nthChoice + 1), static_cast<unsigned short>(weekday), start.month());
  return occurrence.get_date(start.year());
}

std::shared_ptr<schedule::NonWork> RecurrenceForm::buildRule() const {
  const date until = end == RecurrenceEnd::ByDate && !endDate.is_special() ? endDate : noEnd();
  const auto count = static_cast<std::uint32_t>(end == RecurrenceEnd::After ? occurrences : 0);
  // Undoes the shift made in fromRule(): "First" (0) becomes 1, and 0 is left to mean the day of
  // the month.
  const int nth = dayOfWeek ? nthChoice + 1 : 0;
  const date first = ruleStart();
  switch (kind) {
    case RecurrenceKind::Daily:
      return std::make_shared<schedule::Daily>(first, until, interval, count);
    case RecurrenceKind::Weekly:
      return std::make_shared<schedule::Weekly>(first, until, interval, count);
    case RecurrenceKind::Monthly:
      return std::make_shared<schedule::Monthly>(first, until, interval, count, snap, nth);
    case RecurrenceKind::Yearly:
      return std::make_shared<schedule::Yearly>(first, until, interval, count, snap, nth);
  }
  return nullptr;
}

}  // namespace editing
