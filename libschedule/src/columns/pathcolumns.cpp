/*
 * Answers where an activity stands in the network from floats and an index that it already
 * carries; nothing here changes an activity. The yes/no cells can follow the layout in the
 * ColumnContext, whereas getValue receives no context: the longest path then comes from the field
 * function alone, the critical path from the active layout of the project the column holds. A cell
 * and getValue can therefore disagree on one activity. Sorting compares the floats or the index
 * behind the words, so rows that all show Yes are still ordered among themselves.
 */
#include "columns/pathcolumns.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <charconv>
#include <utility>

namespace schedule {

namespace fields = data::activity;

namespace {

// The cell carries the bool beside its text, so the value need not be read back from the word.
ColumnCell yesNoCell(bool yes) { return makeCell(yes ? "Yes" : "No", toColumnValue(yes), HAlign::Left); }

}  // namespace

// ---- Longest path ----

LongestPathColumn::LongestPathColumn() : EasyDeserializedColumn(Sortable) {}

ColumnCell LongestPathColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  // The null test comes first, so this flag is true only with a layout; that lets the next
  // statement read the threshold without testing the pointer again.
  const bool pathFloatCriticality =
      context.layout != nullptr && context.layout->getCriticalityMethod() == Layout::PathFloatCriticality;
  const std::int32_t limit = pathFloatCriticality ? context.layout->getCriticalThreshold() : 0;
  // Validity is tested before the count, so an invalid path float gives No whatever number it
  // holds. With a threshold of 5, a valid float of 3 gives Yes under path-float criticality but No
  // under another method, where the limit is 0.
  return yesNoCell(!activity.isPathFloatInvalid() && activity.getPathFloat().count <= limit);
}

ColumnCell LongestPathColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell LongestPathColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                const Layout&) const {
  return ColumnCell::empty();
}

bool LongestPathColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void LongestPathColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    return a.getPathFloat().count < b.getPathFloat().count;
  });
}

std::optional<bool> LongestPathColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getLongestPath(activity);
}

// ---- Critical path ----

CriticalPathColumn::CriticalPathColumn(ProjectManager* owningProject)
    : EasyDeserializedColumn(Sortable), project(owningProject) {}

ColumnCell CriticalPathColumn::getCell(const Activity& activity, const ColumnContext& context) const {
  if (context.layout == nullptr) return ColumnCell::empty();
  return yesNoCell(fields::getCriticalPath(activity, context.layout));
}

ColumnCell CriticalPathColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell CriticalPathColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                 const Layout&) const {
  return ColumnCell::empty();
}

bool CriticalPathColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void CriticalPathColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const {
  if (context.layout == nullptr) return;
  // The method is read once, outside the comparators, so one sort uses a single measure for every
  // pair; mixing the two floats could break the strict order a sort relies on.
  switch (context.layout->getCriticalityMethod()) {
    case Layout::TotalFloatCriticality:
      stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
        return a.getTotalFloat().count < b.getTotalFloat().count;
      });
      return;
    case Layout::PathFloatCriticality:
      stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
        return a.getPathFloat().count < b.getPathFloat().count;
      });
      return;
    default:
      return;
  }
}

std::optional<bool> CriticalPathColumn::getValue(const Activity& activity, Storepoint*) const {
  if (project == nullptr) return std::nullopt;
  // Looked up on each call and not kept, so the value follows a change of active layout.
  const Layout* layout = std::as_const(*project).getActiveLayout();
  if (layout == nullptr) return std::nullopt;
  return fields::getCriticalPath(activity, layout);
}

// ---- Topological index ----

TopologicalIndexColumn::TopologicalIndexColumn() : EasyDeserializedColumn(Sortable) {}

ColumnCell TopologicalIndexColumn::getCell(const Activity& activity, const ColumnContext&) const {
  const std::int32_t index = fields::getTopologicalIndex(activity);
  char digits[16];
  // The longest 32-bit value, -2147483648, takes 11 characters, so the 16 here always suffice and
  // the error code needs no check.
  const auto result = std::to_chars(digits, digits + sizeof digits, index);
  // to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr.
  return makeCell(std::string(digits, result.ptr), toColumnValue(index), HAlign::Right);
}

ColumnCell TopologicalIndexColumn::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

ColumnCell TopologicalIndexColumn::getComparisonCell(const Activity&, Storepoint*, const Activity&, Storepoint*,
                                                     const Layout&) const {
  return ColumnCell::empty();
}

bool TopologicalIndexColumn::setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const {
  return false;
}

void TopologicalIndexColumn::sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const {
  stableSortActivities(activities, ascending, [](const Activity& a, const Activity& b) {
    return a.getTopologicalIndex() < b.getTopologicalIndex();
  });
}

std::optional<std::int32_t> TopologicalIndexColumn::getValue(const Activity& activity, Storepoint*) const {
  return fields::getTopologicalIndex(activity);
}

}  // namespace schedule
