/*
 * Displays, edits, totals and sorts the value an activity holds for one user-defined field.
 * Reading goes through getValue, which needs a storepoint with a schedule, and the cell is then
 * formatted by the kind of value actually held. Editing looks the field up in the schedule again
 * and converts the input to the type found there, while the type kept at construction decides
 * totals and type comparison. Sorting reads the activities' own data and needs no storepoint.
 * Equality and ordering treat NaN alike, so numbers that count as unchanged also sort as ties.
 */
#include "columns/userdefinedcolumn.h"

#include "columns/cellformat.h"
#include "decimaltext.h"
#include "fields/costresourcefields.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <cmath>
#include <type_traits>

namespace schedule {

namespace fields = data::activity;

namespace {

const ActivityManager* scheduleOf(const Storepoint* storepoint) {
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

// Picks text and alignment from the alternative held, not from the field's declared type, so a
// value left over from an earlier type of the field still shows.
ColumnCell cellOf(const UserDefinedValue& value, const ActivityManager& schedule, const ColumnContext& context) {
  return std::visit(
      [&](const auto& held) -> ColumnCell {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return makeCell(held, toColumnValue(held), HAlign::Left);
        } else if constexpr (std::is_same_v<T, Instant>) {
          return makeCell(dateText(context.layout, held, schedule.getBaseUnit()), toColumnValue(held), HAlign::Right);
        } else if constexpr (std::is_same_v<T, BaseSpan>) {
          return makeCell(spanText(held), toColumnValue(held), HAlign::Right);
        } else if constexpr (std::is_same_v<T, percent_t>) {
          return makeCell(percentText(held), toColumnValue(held), HAlign::Right);
        } else if constexpr (std::is_same_v<T, currency_t>) {
          return makeCell(formatCurrency(held), toColumnValue(held), HAlign::Right);
        } else if constexpr (std::is_same_v<T, bool>) {
          return makeCell(held ? "Yes" : "No", toColumnValue(held), HAlign::Left);
        } else {
          // A new alternative in UserDefinedValue stops the build here instead of being printed as
          // a number.
          static_assert(std::is_same_v<T, double>);
          // Seventeen significant digits are enough to tell any two doubles apart, which is why
          // 0.1 shows as 0.10000000000000001.
          return makeCell(base::realText(held, base::RealDigits::Seventeen), toColumnValue(held), HAlign::Left);
        }
      },
      value);
}

// The value an edit stores: the alternative of the field's type, or nothing.
template <class T>
std::optional<UserDefinedValue> takeAs(const std::optional<ColumnValue>& value) {
  const T* held = columnValueAs<T>(value);
  // Another kind of value is refused, not converted: a bool offered to a Number field yields
  // nothing.
  if (held == nullptr) return std::nullopt;
  return UserDefinedValue(std::in_place_type<T>, *held);
}

std::optional<UserDefinedValue> convertForField(UserDefinedType type, const std::optional<ColumnValue>& value) {
  switch (type) {
    case UserDefinedType::Text:
      return takeAs<std::string>(value);
    case UserDefinedType::Date:
      return takeAs<Instant>(value);
    case UserDefinedType::Duration:
      return takeAs<BaseSpan>(value);
    case UserDefinedType::Percent:
      return takeAs<percent_t>(value);
    case UserDefinedType::Currency:
      return takeAs<currency_t>(value);
    case UserDefinedType::Boolean:
      return takeAs<bool>(value);
    case UserDefinedType::Number:
      return takeAs<double>(value);
  }
  // Reached only if the type holds a number outside the enumerators above.
  return std::nullopt;
}

// NaN after every number and equal to itself, so that sorting and the
// did-it-change test stay well defined for numbers read from files.
bool numberLess(double a, double b) {
  // The order of the tests matters: with two NaNs this one answers false both ways round, making
  // them ties, while 5 against NaN falls to the second test and answers true.
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool sameValue(const std::optional<UserDefinedValue>& a, const UserDefinedValue& b) {
  // A first value, or one of another alternative, counts as a change. Past this line both hold the
  // same alternative, which the std::get calls below rely on.
  if (!a || a->index() != b.index()) return false;
  // A plain comparison calls NaN unequal to itself, so storing NaN over NaN would be reported as a
  // change each time.
  if (const double* number = std::get_if<double>(&*a)) return sameNumber(*number, std::get<double>(b));
  if (const percent_t* percent = std::get_if<percent_t>(&*a))
    return sameNumber(percent->fraction, std::get<percent_t>(b).fraction);
  return *a == b;
}

bool valueLess(const UserDefinedValue& a, const UserDefinedValue& b) {
  // Only equal indexes let the std::get in the visitor succeed, so differing kinds must be settled
  // here.
  if (a.index() != b.index()) return a.index() < b.index();
  return std::visit(
      [&b](const auto& held) -> bool {
        using T = std::decay_t<decltype(held)>;
        const T& other = std::get<T>(b);
        if constexpr (std::is_same_v<T, Instant>) {
          return engine::isEarlier(held, other);
        } else if constexpr (std::is_same_v<T, BaseSpan>) {
          return held.count < other.count;
        } else if constexpr (std::is_same_v<T, percent_t>) {
          return numberLess(held.fraction, other.fraction);
        } else if constexpr (std::is_same_v<T, double>) {
          return numberLess(held, other);
        } else {
          return held < other;
        }
      },
      a);
}

// Points into the activity's own data, which the sort does not change.
struct UserDefinedSortKey {
  const UserDefinedValue* value = nullptr;

  friend bool operator<(const UserDefinedSortKey& a, const UserDefinedSortKey& b) {
    // A missing value sorts before a present one, and two missing values are ties, which the
    // stable sort leaves in their given order.
    if (a.value == nullptr) return b.value != nullptr;
    if (b.value == nullptr) return false;
    return valueLess(*a.value, *b.value);
  }
};

template <class T>
bool isTypedColumnOf(const Column* column) {
  return dynamic_cast<const TypedColumn<T>*>(column) != nullptr;
}

}  // namespace

// The title is copied with its prefix, so renaming the field later leaves an existing column's
// title as it was; lookups go by uuid and are unaffected.
UserDefinedColumn::UserDefinedColumn(const UserDefinedField& field)
    : EasyDeserializedColumn(Editable | Sortable),
      field_(field.uuid),
      fieldName_(field.name),
      fieldType_(field.type),
      name_("User Defined " + field.name) {}

ColumnCell UserDefinedColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  const std::optional<UserDefinedValue> value = getValue(activity, context.storepoint);
  if (!value) return ColumnCell::empty();
  // The schedule can be dereferenced here because getValue returns nothing when there is none.
  return cellOf(*value, *scheduleOf(context.storepoint), context);
}

ColumnCell UserDefinedColumn::getSummaryCell(const std::vector<Activity*>& activities,
                                             const ColumnContext& context) const {
  const ActivityManager* schedule = scheduleOf(context.storepoint);
  if (schedule == nullptr || !schedule->hasUserDefinedField(field_)) return ColumnCell::empty();
  // Only amounts add up to something meaningful.
  if (fieldType_ != UserDefinedType::Currency) return ColumnCell::empty();
  // Stays empty until a first amount is met, which tells amounts that add up to zero from a group
  // holding none. Amounts of 100 and 50 beside an activity without a value give 150.
  std::optional<currency_t> sum;
  for (const Activity* activity : activities) {
    if (activity == nullptr) continue;
    const std::optional<UserDefinedValue> value = fields::getUserDefinedValue(*activity, context.storepoint, field_);
    const currency_t* amount = value ? std::get_if<currency_t>(&*value) : nullptr;
    if (amount == nullptr) continue;
    sum = sum.value_or(currency_t()) + *amount;
  }
  if (!sum) return ColumnCell::empty();
  return makeCell(formatCurrency(*sum), toColumnValue(*sum), HAlign::Right);
}

ColumnCell UserDefinedColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                const Layout&) const {
  return ColumnCell::empty();
}

bool UserDefinedColumn::setValue(Activity& activity, const ColumnContext& context,
                                 const std::optional<ColumnValue>& value) const {
  if (!value) return false;
  const ActivityManager* schedule = scheduleOf(context.storepoint);
  if (schedule == nullptr) return false;
  // The present definition decides, not the type kept in the column: if the field was Text when
  // the column was made and is Number now, a double is accepted and a string refused.
  const UserDefinedField* definition = schedule->getUserDefinedFields().find(field_);
  if (definition == nullptr) return false;
  const std::optional<UserDefinedValue> converted = convertForField(definition->type, value);
  if (!converted || sameValue(activity.getUserDefinedData(field_), *converted)) return false;
  activity.setUserDefinedData(field_, *converted);
  return true;
}

void UserDefinedColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivitiesByKey(activities, ascending, [this](const Activity& activity) {
    const UserDefinedValueList& data = activity.getAllUserDefinedData();
    const auto found = data.find(field_);
    return UserDefinedSortKey{found != data.end() ? &found->second : nullptr};
  });
}

bool UserDefinedColumn::isSameValueType(std::shared_ptr<Column> other) const {
  // A null pointer stays null through the casts, so the answer for it is false.
  const Column* column = other.get();
  switch (fieldType_) {
    case UserDefinedType::Text:
      return isTypedColumnOf<std::string>(column);
    case UserDefinedType::Date:
      return isTypedColumnOf<Instant>(column);
    case UserDefinedType::Duration:
      return isTypedColumnOf<BaseSpan>(column);
    case UserDefinedType::Percent:
      return isTypedColumnOf<percent_t>(column);
    case UserDefinedType::Currency:
      return isTypedColumnOf<currency_t>(column);
    case UserDefinedType::Boolean:
      return isTypedColumnOf<bool>(column);
    case UserDefinedType::Number:
      return isTypedColumnOf<double>(column);
  }
  return false;
}

std::optional<UserDefinedValue> UserDefinedColumn::getValue(const Activity& activity, Storepoint* storepoint) const {
  if (scheduleOf(storepoint) == nullptr) return std::nullopt;
  return fields::getUserDefinedValue(activity, storepoint, field_);
}

}  // namespace schedule
