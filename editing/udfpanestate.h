#pragma once
// What the "User Defined Fields" pane shows and writes, on plain data: its
// rows in name order, whether the selected activities agree on each field's
// value, and the conversions between what a row's editor holds and what an
// activity stores.
//
//   std::vector<UserDefinedField> rows = sortedUserDefinedFields(schedule.getUserDefinedFields());
//   std::vector<UdfRowState> states = udfRowStates(selection.getActivities(), rows);
//   if (const UserDefinedValue* value = states[0].shown()) show(udfEntryOf(rows[0].type, *value));
//   std::optional<UserDefinedValue> stored =
//       udfValueOf(rows[0].type, typed, udfDurationUnit(states[0], project.getBaseUnit()));
//
// A row's editor knows text, dates, whole counts, numbers and yes or no; the
// model knows spans with a unit, fractions and thousandths. A conversion that
// would lose or invent a value (a number that is not finite, a count beyond
// 32 bits, an amount beyond the count of thousandths) is refused or clamped
// here, never left to a cast.

#include "activity.h"
#include "timebase.h"
#include "userdefinedfield.h"
#include "userdefinedvalue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace editing {

// The library's fields sorted by name, comparing the UTF-8 bytes: every
// upper-case ASCII letter comes before every lower-case one ("Alpha", "Zeta",
// "alpha"). Names are unique in a library, so the order is total.
std::vector<schedule::UserDefinedField> sortedUserDefinedFields(const schedule::UserDefinedFieldLibrary& library);

// One field over the selected activities.
struct UdfRowState {
  // No two neighbouring activities of the selection, in its order, hold
  // different values: one with a value beside one without differ, two
  // without agree, values of different kinds differ, spans compare count and
  // unit, numbers compare exactly.
  bool same = true;
  // The first selected activity's value; none when it holds none or nothing
  // is selected.
  std::optional<schedule::UserDefinedValue> first;

  // The value the row shows: the first one when all agree; null otherwise,
  // and for a selection that holds no value.
  const schedule::UserDefinedValue* shown() const { return same && first ? &*first : nullptr; }
};

// One state per field of `fields`, in that order. Null entries of the
// selection are skipped. Reads each activity's values in place, once, and
// stops once every field differs.
std::vector<UdfRowState> udfRowStates(std::span<const schedule::Activity* const> selection,
                                      std::span<const schedule::UserDefinedField> fields);

// What a row's editor holds: text (UTF-8), a date, a whole count (Duration),
// a number (Percent, Currency, Number) or yes or no.
using UdfEntry = std::variant<std::string, schedule::Instant, std::int64_t, double, bool>;

// What a row of a field of `type` shows for a stored value: the text, the
// date, the span's count whatever its unit, the fraction x 100, the amount
// (thousandths / 1000), the boolean, the number. None, so that the row shows
// nothing, for a value of another kind than the field's, a date that is no
// date, and a type outside the enumeration.
std::optional<UdfEntry> udfEntryOf(schedule::UserDefinedType type, const schedule::UserDefinedValue& value);

// The unit an entered Duration count is stored in: the unit of the value
// every selected activity holds when they all hold the same span, so that
// the count the row showed keeps its meaning; `projectUnit` otherwise.
schedule::BaseUnit udfDurationUnit(const UdfRowState& row, schedule::BaseUnit projectUnit);

// What an activity stores for an entry typed in a row of a field of `type`;
// a Duration count in `durationUnit`. None for an entry that cannot be
// stored: of the wrong kind for the type, a number that is not finite, a
// count beyond 32 bits, a date that is no date, a type outside the
// enumeration.
std::optional<schedule::UserDefinedValue> udfValueOf(schedule::UserDefinedType type, const UdfEntry& entry,
                                                     schedule::BaseUnit durationUnit);

// An amount in currency units as thousandths: x 1000, halves rounded away
// from zero (0.0005 gives 1, -0.0005 gives -1), clamped to the count's
// limits. None for a number that is not finite.
std::optional<schedule::currency_t> currencyFromAmount(double amount);

}  // namespace editing
