#pragma once
// The value an activity holds for one activity code ("Phase": "Design",
// "Build" ...). One column per code; its name is fixed when it is made.
//
//   ActivityCodeColumn phase(phaseCode);          // "Activity Code Phase"
//   phase.getCell(activity, context).text;        // "Design", right aligned
//   phase.setValue(activity, context, ColumnValue(buildValueUuid));   // assigns in the schedule
//   phase.sort(rows, true, context);              // known values by name, unknown values, no value
//
// The assignments live in the schedule, not in the activity, so the edit
// reaches the stored activity even when given a copy. Summary and comparison
// cells are empty.

#include "columns/column.h"

#include <string>

namespace schedule {

class ActivityCode;

class ActivityCodeColumn : public EasyDeserializedColumn<Uuid, ActivityCodeColumn> {
 public:
  // Keeps the code's uuid and the name "Activity Code " + the code's present
  // name; renaming the code later does not rename the column.
  explicit ActivityCodeColumn(const ActivityCode& code);
  const char* name() const override { return name_.c_str(); }
  // The name of the value held, with its uuid, right aligned; the empty cell
  // when the schedule lacks the code or the activity holds no value the code
  // knows.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Assigns the value with that (non-nil) uuid in the context's schedule. True
  // only when the assignment changed: the value already held, a value or code
  // the schedule does not know (logged there) and the nil uuid give false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Activities holding a value the code knows, by the value's name (bytes),
  // then those holding a value the code does not know, then those without a
  // value. Left as it is when the schedule lacks the code.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // The uuid of the value held (the code's "<none>" value included); absent
  // when the schedule lacks the code or the code does not know the value.
  std::optional<Uuid> getValue(const Activity& activity, Storepoint* storepoint) const override;

  const Uuid& getCodeUuid() const { return code_; }

 private:
  Uuid code_;
  std::string name_;
};

}  // namespace schedule
