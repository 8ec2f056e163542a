/*
 * Shows, edits and sorts the free-text notes of an activity. The cell and the typed value both
 * read through the field function, whereas editing and sorting work on the activity's own notes
 * directly. No method consults the context or the storepoint, so the result depends on the
 * activities alone.
 */
#include "columns/tasknotescolumn.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"

namespace schedule {

namespace fields = data::activity;

TaskNotesColumn::TaskNotesColumn() : EasyDeserializedColumn(Editable | Sortable) {}

ColumnCell TaskNotesColumn::getCell(const Activity& activity, const ColumnContext&) const {
  std::string notes = fields::getTaskNotes(activity);
  // Converted before the text is moved into the cell below; the other order would build the value
  // from a moved-from string.
  ColumnValue value = toColumnValue(notes);
  return makeCell(std::move(notes), std::move(value), HAlign::Left);
}

ColumnCell TaskNotesColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell TaskNotesColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                              const Layout&) const {
  return ColumnCell::empty();
}

bool TaskNotesColumn::setValue(Activity& activity, const ColumnContext&,
                               const std::optional<ColumnValue>& value) const {
  const std::string* notes = columnValueAs<std::string>(value);
  // An edit without a string, or with one equal to the notes held, returns false without calling
  // the setter.
  if (notes == nullptr || *notes == activity.getNotes()) return false;
  activity.setNotes(*notes);
  return true;
}

void TaskNotesColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  // std::string compares as unsigned bytes, then the shorter text first.
  stableSortActivities(activities, ascending,
                       [](const Activity& a, const Activity& b) { return a.getNotes() < b.getNotes(); });
}

std::optional<std::string> TaskNotesColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getTaskNotes(activity);
}

}  // namespace schedule
