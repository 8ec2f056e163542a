#pragma once
// Column groups: named extra column lists of a layout, each for the activities
// its conditions select. The bar-chart renderer takes, in list order, the groups
// that apply to a row's activity. Kept in memory only, never saved.
//
//   GroupCondition late{GroupValueSource::field(int(ActivityFieldId::TotalFloat)), GroupComparison::Less,
//                       GroupValueSource::fixed(BaseSpan(0, BaseUnit::Days))};
//   layout.addColumnGroup("Late work", {late}, {alwaysTrue}, columns);
//   group.applies(&activity, context);      // every all-condition and at least one any-condition
//
// A condition never reports anything: a missing value, values of different
// alternatives or an unknown comparison code simply make it fail.

#include "columns/column.h"
#include "fields/activityfield.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace schedule {

// The codes stored in a condition. 6 and 7 exist in the numbering but never hold.
enum class GroupComparison : std::int32_t {
  NotEqual = 0,
  Equal = 1,
  Greater = 2,
  GreaterOrEqual = 3,
  Less = 4,
  LessOrEqual = 5,
};

// Compares two field values under a comparison code: both must hold the same
// alternative, and the code must be 0..5; otherwise false. Equality and order
// per alternative: spans are equal by count and unit but ordered by count alone;
// periods are ordered only when they lie wholly apart; calendars, relationship
// lists and resource lists have no order; a NaN is unequal to everything and
// neither less nor greater.
bool compareFieldValues(const ActivityFieldValue& left, std::int32_t comparison, const ActivityFieldValue& right);

// Where one operand of a condition takes its value from.
class GroupValueSource {
 public:
  // A fixed value.
  static GroupValueSource fixed(ActivityFieldValue value);
  // A field of one given activity, read with the given context: the activity
  // under test plays no part.
  static GroupValueSource boundField(ActivityFieldKey key, const Activity* activity,
                                     data::activity::ActivityDataContext context);
  // A field of one given storepoint.
  static GroupValueSource boundStorepointField(std::int32_t fieldId, Storepoint* storepoint);
  // A field of the activity under test, read with the context of the test.
  static GroupValueSource field(ActivityFieldKey key);
  // A field of the storepoint of the test's context.
  static GroupValueSource storepointField(std::int32_t fieldId);

  // No value when the field has none, or when its id is outside the fields
  // (never throws).
  std::optional<ActivityFieldValue> evaluate(const Activity* activity,
                                             const data::activity::ActivityDataContext& context) const;

 private:
  struct Fixed {
    ActivityFieldValue value;
  };
  // Field sources build their getter once: conditions are tested per row while
  // drawing, and building a user-defined field's getter allocates.
  struct BoundField {
    ActivityFieldGetter getter;
    const Activity* activity;
    data::activity::ActivityDataContext context;
  };
  struct BoundStorepointField {
    std::int32_t fieldId;
    Storepoint* storepoint;
  };
  struct Field {
    ActivityFieldGetter getter;
  };
  struct StorepointField {
    std::int32_t fieldId;
  };
  using Source = std::variant<Fixed, BoundField, BoundStorepointField, Field, StorepointField>;

  explicit GroupValueSource(Source source) : source_(std::move(source)) {}

  Source source_;
};

// One value source, or a pair of which only the second is compared.
using GroupOperand = std::variant<GroupValueSource, std::pair<GroupValueSource, GroupValueSource>>;

struct GroupCondition {
  GroupOperand left;
  std::int32_t comparison = static_cast<std::int32_t>(GroupComparison::Equal);
  GroupOperand right;

  GroupCondition(GroupOperand leftOperand, GroupComparison code, GroupOperand rightOperand)
      : left(std::move(leftOperand)), comparison(static_cast<std::int32_t>(code)), right(std::move(rightOperand)) {}
  GroupCondition(GroupOperand leftOperand, std::int32_t code, GroupOperand rightOperand)
      : left(std::move(leftOperand)), comparison(code), right(std::move(rightOperand)) {}

  // Both operands are evaluated first; then compareFieldValues.
  bool holds(const Activity* activity, const data::activity::ActivityDataContext& context) const;
};

struct ColumnGroup {
  enum MatchMode : std::int32_t { Plain = 0, Inverted = 1 };

  std::string name;
  std::vector<GroupCondition> allConditions;
  std::vector<GroupCondition> anyConditions;
  std::int32_t matchMode = Plain;
  std::vector<TableColumn> columns;

  // Every all-condition holds (tried in order up to the first that fails) and
  // at least one any-condition holds (tried up to the first that holds); an
  // empty any-list fails. Inverted in mode 1.
  bool applies(const Activity* activity, const data::activity::ActivityDataContext& context) const;
};

}  // namespace schedule
