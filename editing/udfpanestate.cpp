/*
 * Works out what each user-defined field's row shows for the selected activities, and converts
 * between stored values and the entries a user edits. The row states follow the order of the
 * fields passed in, which the sorting function can supply by name. The two conversions mirror each
 * other, except that a duration's entry carries only its count, so its unit has to be supplied
 * separately on the way back.
 */
#include "udfpanestate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>

namespace editing {

using schedule::UserDefinedField;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;

std::vector<UserDefinedField> sortedUserDefinedFields(const schedule::UserDefinedFieldLibrary& library) {
  std::vector<UserDefinedField> fields(library.begin(), library.end());
  // std::string compares its chars as unsigned bytes, which is the UTF-8
  // byte order.
  std::sort(fields.begin(), fields.end(),
            [](const UserDefinedField& a, const UserDefinedField& b) { return a.name < b.name; });
  return fields;
}

// Each row takes the first non-null activity's value, and loses its `same` mark as soon as a later
// activity differs from the one before it. With values 5, 5, 7 the third clears the mark while
// `first` stays 5. Null activities are skipped.
std::vector<UdfRowState> udfRowStates(std::span<const schedule::Activity* const> selection,
                                      std::span<const UserDefinedField> fields) {
  std::vector<UdfRowState> states(fields.size());
  if (fields.empty()) return states;
  // The fields still agreeing, in uuid order: each activity holds its values
  // in that order, so one merge walk per activity finds them all.
  std::vector<std::size_t> open(fields.size());
  std::iota(open.begin(), open.end(), std::size_t{0});
  // The walk below only moves forward through an activity's values, so a field out of uuid order
  // would be missed. `open` holds indexes, which leaves the rows in the caller's order.
  std::sort(open.begin(), open.end(), [&](std::size_t a, std::size_t b) { return fields[a].uuid < fields[b].uuid; });
  // Point into the activities' own lists, which nothing changes meanwhile.
  std::vector<const UserDefinedValue*> previous(fields.size(), nullptr);
  std::vector<const UserDefinedValue*> current(fields.size(), nullptr);
  bool seenOne = false;
  for (const schedule::Activity* activity : selection) {
    if (activity == nullptr) continue;
    const schedule::UserDefinedValueList& values = activity->getAllUserDefinedData();
    auto at = values.begin();
    for (const std::size_t field : open) {
      const schedule::Uuid& uuid = fields[field].uuid;
      while (at != values.end() && at->first < uuid) ++at;
      // Null records that the activity has no value for the field.
      current[field] = at != values.end() && at->first == uuid ? &at->second : nullptr;
    }
    if (!seenOne) {
      seenOne = true;
      for (const std::size_t field : open) {
        if (current[field] != nullptr) states[field].first = *current[field];
      }
    } else {
      // Erasing keeps the uuid order of the remaining fields. Comparing neighbours is enough,
      // since a field still open has agreed all the way from the first activity.
      std::erase_if(open, [&](std::size_t field) {
        const UserDefinedValue* before = previous[field];
        const UserDefinedValue* now = current[field];
        // Two missing values agree; a missing one differs from any present one.
        const bool differ = (before == nullptr) != (now == nullptr) || (before != nullptr && !(*before == *now));
        if (differ) states[field].same = false;
        return differ;
      });
      if (open.empty()) break;
    }
    // The stale pointers now in `current` are harmless: the next round overwrites those of every
    // open field, and closed fields are not read again.
    std::swap(previous, current);
  }
  return states;
}

namespace {

bool isKnownType(UserDefinedType type) {
  return static_cast<std::int32_t>(type) >= 0 && static_cast<std::size_t>(type) < std::variant_size_v<UserDefinedValue>;
}

template <class T>
const T* entryAs(const UdfEntry& entry) {
  return std::get_if<T>(&entry);
}

std::optional<double> finiteNumber(const UdfEntry& entry) {
  const double* number = entryAs<double>(entry);
  if (number == nullptr || !std::isfinite(*number)) return std::nullopt;
  return *number;
}

}  // namespace

std::optional<UdfEntry> udfEntryOf(UserDefinedType type, const UserDefinedValue& value) {
  // The type's number doubles as the variant's index, so a value of another type yields nothing
  // here instead of making std::get throw.
  if (!isKnownType(type) || value.index() != static_cast<std::size_t>(type)) return std::nullopt;
  switch (type) {
    case UserDefinedType::Text:
      return UdfEntry(std::get<std::string>(value));
    case UserDefinedType::Date: {
      const schedule::Instant& date = std::get<schedule::Instant>(value);
      if (date.is_special()) return std::nullopt;
      return UdfEntry(date);
    }
    case UserDefinedType::Duration:
      return UdfEntry(std::int64_t{std::get<schedule::BaseSpan>(value).count});
    case UserDefinedType::Percent:
      // A stored fraction of 0.25 is edited as 25; udfValueOf divides by 100 again.
      return UdfEntry(std::get<schedule::percent_t>(value).fraction * 100.0);
    case UserDefinedType::Currency:
      // 12500 thousandths become 12.5.
      return UdfEntry(static_cast<double>(std::get<schedule::currency_t>(value).thousandths) / 1000.0);
    case UserDefinedType::Boolean:
      return UdfEntry(std::get<bool>(value));
    case UserDefinedType::Number:
      return UdfEntry(std::get<double>(value));
  }
  return std::nullopt;
}

// Keeps the unit of the duration the row shows, and falls back to the project's when the row shows
// none or a value of another type.
schedule::BaseUnit udfDurationUnit(const UdfRowState& row, schedule::BaseUnit projectUnit) {
  const UserDefinedValue* shown = row.shown();
  const schedule::BaseSpan* span = shown ? std::get_if<schedule::BaseSpan>(shown) : nullptr;
  return span ? span->unit : projectUnit;
}

// Gives nothing when the entry's alternative does not fit the type, or its content cannot be
// stored: a special date, a count beyond 32 bits, a number that is not finite.
std::optional<UserDefinedValue> udfValueOf(UserDefinedType type, const UdfEntry& entry,
                                           schedule::BaseUnit durationUnit) {
  switch (type) {
    case UserDefinedType::Text:
      if (const std::string* text = entryAs<std::string>(entry)) return UserDefinedValue(*text);
      return std::nullopt;
    case UserDefinedType::Date: {
      const schedule::Instant* date = entryAs<schedule::Instant>(entry);
      if (date == nullptr || date->is_special()) return std::nullopt;
      return UserDefinedValue(*date);
    }
    case UserDefinedType::Duration: {
      const std::int64_t* count = entryAs<std::int64_t>(entry);
      // Checked before the narrowing cast, which would otherwise turn 2147483648 into a different
      // count.
      if (count == nullptr || *count < std::numeric_limits<std::int32_t>::min() ||
          *count > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
      }
      return UserDefinedValue(schedule::BaseSpan(static_cast<std::int32_t>(*count), durationUnit));
    }
    case UserDefinedType::Percent:
      if (const std::optional<double> number = finiteNumber(entry)) {
        return UserDefinedValue(schedule::percent_t(*number / 100.0));
      }
      return std::nullopt;
    case UserDefinedType::Currency:
      if (const std::optional<double> number = finiteNumber(entry)) {
        if (const std::optional<schedule::currency_t> amount = currencyFromAmount(*number)) {
          return UserDefinedValue(*amount);
        }
      }
      return std::nullopt;
    case UserDefinedType::Boolean:
      if (const bool* yes = entryAs<bool>(entry)) return UserDefinedValue(*yes);
      return std::nullopt;
    case UserDefinedType::Number:
      if (const std::optional<double> number = finiteNumber(entry)) return UserDefinedValue(*number);
      return std::nullopt;
  }
  return std::nullopt;
}

// Rounds to the nearest thousandth, halves away from zero: 12.3456 gives 12346. Finite amounts too
// large for the count are clamped, not refused.
std::optional<schedule::currency_t> currencyFromAmount(double amount) {
  if (!std::isfinite(amount)) return std::nullopt;
  // Beyond the count's range the product may be infinite; the clamp below
  // takes it by its sign.
  const double thousandths = std::round(amount * 1000.0);
  // 2^63 is exact in a double; the largest count is not.
  constexpr double kLimit = 9223372036854775808.0;
  // Equality must clamp too, as casting 2^63 to a 64-bit signed integer is undefined.
  if (thousandths >= kLimit) return schedule::currency_t(std::numeric_limits<std::int64_t>::max());
  if (thousandths <= -kLimit) return schedule::currency_t(std::numeric_limits<std::int64_t>::min());
  return schedule::currency_t(static_cast<std::int64_t>(thousandths));
}

}  // namespace editing
