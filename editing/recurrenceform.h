#pragma once
// What the non-work recurrence dialog shows and answers, without a window:
// the kind of rule, how often it repeats, the day of the month or the n-th
// weekday of monthly and yearly rules, and how it ends. The form is filled
// from a rule and builds a new rule from what it holds; the rule it was
// filled from is never changed.
//
//   std::optional<RecurrenceForm> form = RecurrenceForm::fromRule(*rule);
//   if (!form) ...                                   // not a daily, weekly, monthly or yearly rule
//   form->kind = RecurrenceKind::Weekly;
//   if (form->refusal().empty()) calendar.addNonWork(form->buildRule());

#include "nonwork.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <memory>
#include <optional>
#include <string>

namespace editing {

// In the order of the dialog's frequency choice.
enum class RecurrenceKind : int { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

// In the order of the dialog's "Ends:" radio buttons.
enum class RecurrenceEnd : int { Never = 0, After = 1, ByDate = 2 };

// The kind of a daily, weekly, monthly or yearly rule; nothing for any other
// rule (weekday rules among them).
std::optional<RecurrenceKind> recurrenceKindOf(const schedule::NonWork& rule);

inline constexpr const char* kInvalidNonWorkCaption = "Invalid Non-Work";
inline constexpr const char* kInvalidNonWorkMessage =
    "Daily non-work types with an interval of 1 are required to have an expiration.\nWithout an expiration, it is "
    "impossible for any activities with this calendar assigned to them to finish.";

struct RecurrenceForm {
  // A new monthly rule on `start`'s day of the month, snapped to the month's
  // end, repeating every month for ever.
  static std::shared_ptr<schedule::NonWork> newMonthlyRule(const boost::gregorian::date& start);
  // Nothing for a rule of another kind than the four.
  static std::optional<RecurrenceForm> fromRule(const schedule::NonWork& rule);

  // The rule's first date; only the n-th weekday choice moves it.
  boost::gregorian::date start;
  RecurrenceKind kind = RecurrenceKind::Monthly;
  int interval = 1;
  // "Day of the Week" rather than "Day of the Month"; the snap and the two
  // choices below keep their values whichever is on.
  bool dayOfWeek = true;
  bool snap = false;
  // The n-th choice: 0 "First" to 3 "Fourth", 4 "Last".
  int nthChoice = 0;
  // 0 Sunday to 6 Saturday.
  int weekday = 1;
  RecurrenceEnd end = RecurrenceEnd::Never;
  int occurrences = 10;
  // The "By Date:" picker's date; not-a-date-time when none was given.
  boost::gregorian::date endDate;

  // Monthly and yearly rules have day-of-the-month and n-th weekday options.
  bool hasMonthlyOptions() const { return kind == RecurrenceKind::Monthly || kind == RecurrenceKind::Yearly; }
  // "Daily Options" ... "Yearly Options".
  std::string optionsCaption() const;
  // "Day"/"Days" ... "Year"/"Years" by the kind and the interval.
  std::string unitWord() const;
  // The message that keeps the dialog open (kInvalidNonWorkCaption), empty
  // when the form makes a rule that ends.
  std::string refusal() const;
  // The date the new rule starts on: `start`, or with "Day of the Week" on a
  // monthly or yearly rule the chosen occurrence of the chosen weekday in
  // start's month ("Last" the fifth, or the fourth in a month of four).
  boost::gregorian::date ruleStart() const;
  // A new rule of the kind with the form's values.
  std::shared_ptr<schedule::NonWork> buildRule() const;
};

}  // namespace editing
