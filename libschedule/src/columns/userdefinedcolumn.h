#pragma once
// The value an activity holds for one user-defined field ("Room", "Permit
// date", "Weight" ...). One column per field; its name is fixed when it is made.
//
//   UserDefinedColumn weight(weightField);               // "User Defined Weight"
//   weight.getCell(activity, context).text;              // "0.10000000000000001": 17 significant digits
//   weight.setValue(copy, context, ColumnValue(2.5));    // a Number field takes a double
//   weight.sort(rows, true, context);                    // activities without a value first
//
// The cell shows whatever kind of value the activity holds; edits must match
// the field's type as the schedule defines it now.

#include "columns/column.h"
#include "userdefinedfield.h"

#include <string>

namespace schedule {

class UserDefinedColumn : public EasyDeserializedColumn<UserDefinedValue, UserDefinedColumn> {
 public:
  // Keeps the field's uuid, name and type, and the name "User Defined " + the
  // field's present name.
  explicit UserDefinedColumn(const UserDefinedField& field);
  const char* name() const override { return name_.c_str(); }
  // By the kind of value held:
  //   text      as stored, left              date      the layout's date format, right
  //   duration  the bare count, right        percent   "45%", right
  //   currency  formatCurrency, right        boolean   "Yes"/"No", left
  //   number    "%.17g" whatever the process locale ("inf", "nan" as such), left
  // The empty cell when the schedule does not define the field or the activity
  // holds no value for it.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // A Currency field: the sum of the members' amounts (members without one are
  // skipped), empty when none has one. Every other type: the empty cell, as is
  // the cell of a field the schedule does not define.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Stores a value of the kind the schedule's definition of the field asks for
  // (a string for Text, an Instant for Date, a span for Duration, a percent, an
  // amount, a bool for Boolean, a double for Number). True only when the
  // activity's value changed; false for a field the schedule does not define
  // and for a value of another kind.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Activities without a value first; values of different kinds by the kind's
  // place in UserDefinedValue; alike kinds by their own order (texts as bytes,
  // dates by ticks, spans by count, false before true, NaN after every number).
  // Reads the activities' data whether or not the schedule defines the field.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // True when `other` is a column of the value type of this field's type: a
  // TypedColumn on std::string for Text, Instant for Date, BaseSpan for
  // Duration, percent_t, currency_t, bool for Boolean, double for Number.
  bool isSameValueType(std::shared_ptr<Column> other) const override;
  // Absent when the schedule does not define the field, even if the activity
  // still holds a value for it.
  std::optional<UserDefinedValue> getValue(const Activity& activity, Storepoint* storepoint) const override;

  const Uuid& getFieldUuid() const { return field_; }
  UserDefinedType getFieldType() const { return fieldType_; }
  const std::string& getFieldName() const { return fieldName_; }

 private:
  Uuid field_;
  std::string fieldName_;
  UserDefinedType fieldType_;
  std::string name_;
};

}  // namespace schedule
