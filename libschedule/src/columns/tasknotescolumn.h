#pragma once
// The planner's free-text notes of an activity, line breaks included.
//
//   TaskNotesColumn notes;
//   notes.setValue(copy, context, ColumnValue(std::string("Waiting for\npermits ")));   // stored as given
//   notes.sort(rows, true, context);    // byte-wise: "B..." before "a...", "" first
//
// Summary and comparison cells are empty.

#include "columns/column.h"

namespace schedule {

class TaskNotesColumn : public EasyDeserializedColumn<std::string, TaskNotesColumn> {
 public:
  TaskNotesColumn();
  const char* name() const override { return "Task Notes"; }
  // The notes as stored, left aligned.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // A string replaces the notes exactly as given (nothing trimmed); true when
  // they differ from the notes held.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the notes as unsigned bytes; a proper prefix first.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<std::string> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
