#pragma once
// What each activity's assignment of one resource amounts to: its units and
// costs (original, at completion, actual, remaining and per base unit), how its
// cost accrues, and the dates at which it accrues. One column object stands for
// one resource of the schedule and carries its name in its display name.
//
//   ResourceAtCompletionUnitsColumn units(crane);           // "Resource Crane At Completion Units"
//   units.getCell(activity, context).text;                  // "13" for 12.5 units; empty when unassigned
//   ResourceActualCostColumn actual(crane, &project);       // follows project.resourceStatusing
//   ResourceAccrueAtColumn accrual(crane);
//   accrual.setValue(activity, context, ColumnValue(std::string("prorated")));   // any letter case
//
// A column keeps the resource's uuid, never the resource: every cell finds the
// resource and the activity's assignment anew in the resource library of the
// storepoint at hand. The assignment is keyed by the activity object itself,
// so only the activity held by the schedule has one; a copy (as the fill command
// makes) counts as unassigned, as does every activity once the resource has left
// the library. The display name keeps the resource's name as it was when the
// column was made.
//
// Summary cells are always empty. Only the accrual kind can be edited. The
// columns that follow the project's resource statusing read it on every call,
// so a change of the setting shows in the next cell.

#include "columns/cellformat.h"
#include "columns/column.h"
#include "resources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {

class ProjectManager;

// Which resource a per-resource column stands for.
class ResourceColumnKey {
 public:
  // "Resource " + the resource's name + `suffix`. A null resource is logged and
  // gives a key that finds nothing.
  ResourceColumnKey(const std::shared_ptr<Resource>& resource, const char* suffix);

  const Uuid& getUuid() const { return uuid; }
  const char* name() const { return displayName.c_str(); }
  // The resource of that uuid in the storepoint's schedule; null without a
  // storepoint or once the resource has left the library.
  std::shared_ptr<Resource> find(const Storepoint* storepoint) const;

 private:
  Uuid uuid;
  std::string displayName;
};

// How a figure reads in a cell.
enum class FigureText {
  // Rounded to a whole number, halves away from zero, no separators: 2.5 reads "3", -2.5 "-3".
  WholeNumber,
  // General notation with 17 significant digits: 8 reads "8", one third "0.33333333333333331".
  SignificantDigits,
  // formatCurrency: "$1,234.57", "($5.00)".
  Currency,
};

// The texts of FigureText, independent of the process locale. Amounts always
// read in the Currency style.
std::string figureText(double value, FigureText style);
std::string figureText(currency_t value, FigureText style);

// The behaviour of every column showing one amount per activity computed from
// its resource assignments (units as double, costs as currency_t); the concrete
// class supplies name() and getValue().
template <class T, class Self, FigureText Text>
class AssignmentFigureColumn : public EasyDeserializedColumn<T, Self> {
 public:
  // The figure in the style of the column, right aligned; the empty cell
  // when the activity has no value.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // Always empty.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  // The activity's figure in its storepoint minus the counterpart's in the
  // compared one, a missing value counting as zero; never empty, right aligned.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: figures are computed, never entered.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the figure in the context's storepoint, a missing value counting as
  // zero; each figure is computed once per sort.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;

 protected:
  // `owningProject` is the one whose resource statusing the figure follows; null for
  // the figures that do not depend on it.
  AssignmentFigureColumn(std::uint8_t columnFlags, const ProjectManager* owningProject)
      : EasyDeserializedColumn<T, Self>(columnFlags), project(owningProject) {}
  AssignmentFigureColumn(const AssignmentFigureColumn&) = default;

  // Not owned; must outlive the column.
  const ProjectManager* project;
};

// A figure of the activity's assignment of one resource; empty without one.
template <class T, class Self, FigureText Text>
class ResourceFigureColumn : public AssignmentFigureColumn<T, Self, Text> {
 public:
  const char* name() const override { return key.name(); }

 protected:
  ResourceFigureColumn(std::uint8_t columnFlags, const std::shared_ptr<Resource>& resource, const char* suffix,
                       const ProjectManager* owningProject)
      : AssignmentFigureColumn<T, Self, Text>(columnFlags, owningProject), key(resource, suffix) {}
  ResourceFigureColumn(const ResourceFigureColumn&) = default;

  ResourceColumnKey key;
};

// Units figures. The Original figures measure against the original duration
// and the At Completion ones against the duration at completion, whatever the
// project says; Actual, Remaining and Daily follow its resource statusing.

class ResourceOriginalUnitsColumn
    : public ResourceFigureColumn<double, ResourceOriginalUnitsColumn, FigureText::WholeNumber> {
 public:
  explicit ResourceOriginalUnitsColumn(const std::shared_ptr<Resource>& resource);
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceAtCompletionUnitsColumn
    : public ResourceFigureColumn<double, ResourceAtCompletionUnitsColumn, FigureText::WholeNumber> {
 public:
  explicit ResourceAtCompletionUnitsColumn(const std::shared_ptr<Resource>& resource);
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceActualUnitsColumn
    : public ResourceFigureColumn<double, ResourceActualUnitsColumn, FigureText::WholeNumber> {
 public:
  ResourceActualUnitsColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceRemainingUnitsColumn
    : public ResourceFigureColumn<double, ResourceRemainingUnitsColumn, FigureText::WholeNumber> {
 public:
  ResourceRemainingUnitsColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// Units per base unit of the activity's duration. Flagged Editable like the
// other allocation column of older layouts, but it takes no value.
class ResourceDailyUnitsColumn
    : public ResourceFigureColumn<double, ResourceDailyUnitsColumn, FigureText::SignificantDigits> {
 public:
  ResourceDailyUnitsColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<double> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// Cost figures, as the units figures.

class ResourceOriginalCostColumn
    : public ResourceFigureColumn<currency_t, ResourceOriginalCostColumn, FigureText::Currency> {
 public:
  explicit ResourceOriginalCostColumn(const std::shared_ptr<Resource>& resource);
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceAtCompletionCostColumn
    : public ResourceFigureColumn<currency_t, ResourceAtCompletionCostColumn, FigureText::Currency> {
 public:
  explicit ResourceAtCompletionCostColumn(const std::shared_ptr<Resource>& resource);
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceActualCostColumn
    : public ResourceFigureColumn<currency_t, ResourceActualCostColumn, FigureText::Currency> {
 public:
  ResourceActualCostColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ResourceRemainingCostColumn
    : public ResourceFigureColumn<currency_t, ResourceRemainingCostColumn, FigureText::Currency> {
 public:
  ResourceRemainingCostColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// Cost per base unit of the activity's duration.
class ResourceDailyCostColumn : public ResourceFigureColumn<currency_t, ResourceDailyCostColumn, FigureText::Currency> {
 public:
  ResourceDailyCostColumn(const std::shared_ptr<Resource>& resource, ProjectManager* owningProject);
  std::optional<currency_t> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// How the assignment's cost accrues: "Start", "End" or "Prorated". The one
// editable resource column.
class ResourceAccrueAtColumn : public EasyDeserializedColumn<std::string, ResourceAccrueAtColumn> {
 public:
  explicit ResourceAccrueAtColumn(const std::shared_ptr<Resource>& resource);
  const char* name() const override { return key.name(); }
  // The accrual kind, left aligned; an unassigned activity gets an empty text
  // with the empty string as value.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // Always empty.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  // Always empty.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Takes a string naming a kind in any letter case ("END", "prorated") and
  // replaces the assignment by a copy with that kind (the library signals the
  // added assignment). False when the activity held by the context's schedule
  // has no assignment, when the kind is the one it already has, and for a text
  // naming no kind (logged at ERROR, assignment unchanged): text around the
  // word, a trailing blank included, names no kind.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the kind's number (Start, End, Prorated); an unassigned activity sorts with Start.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Always present: the kind's text, or the empty string without an assignment.
  std::optional<std::string> getValue(const Activity& activity, Storepoint* storepoint) const override;

 private:
  ResourceColumnKey key;
};

// The date at which the assignment's cost starts or ends accruing, shown in
// the layout's date format, right aligned; the empty cell without an
// assignment.
template <class Self>
class ResourceAccrualDateColumn : public EasyDeserializedColumn<Instant, Self> {
 public:
  const char* name() const override { return key.name(); }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // Always empty.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  // The working span from the activity's date to the counterpart's on the
  // activity's calendar in its storepoint (a later counterpart is positive).
  // Empty when either side is unassigned or its date is unset or infinite, and
  // when the activity has no calendar.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: the dates follow the activity's current dates.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By the date's ticks; an unassigned activity counts as unset, after every date.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;

 protected:
  ResourceAccrualDateColumn(const std::shared_ptr<Resource>& resource, const char* suffix)
      : EasyDeserializedColumn<Instant, Self>(Column::Variance | Column::Sortable), key(resource, suffix) {}
  ResourceAccrualDateColumn(const ResourceAccrualDateColumn&) = default;

  ResourceColumnKey key;
};

// The current start for Start and Prorated, the current finish's last instant for End.
class ResourceAccrueStartColumn : public ResourceAccrualDateColumn<ResourceAccrueStartColumn> {
 public:
  explicit ResourceAccrueStartColumn(const std::shared_ptr<Resource>& resource);
  std::optional<Instant> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// The current start for Start, the current finish's last instant for End and Prorated.
class ResourceAccrueFinishColumn : public ResourceAccrualDateColumn<ResourceAccrueFinishColumn> {
 public:
  explicit ResourceAccrueFinishColumn(const std::shared_ptr<Resource>& resource);
  std::optional<Instant> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// ---- Template definitions (the accrual dates' are in the .cpp) ----

template <class T, class Self, FigureText Text>
ColumnCell AssignmentFigureColumn<T, Self, Text>::getCell(const Activity& activity,
                                                          const ColumnContext& context) const {
  const std::optional<T> value = this->getValue(activity, context.storepoint);
  if (!value) return ColumnCell::empty();
  return makeCell(figureText(*value, Text), toColumnValue(*value), HAlign::Right);
}

template <class T, class Self, FigureText Text>
ColumnCell AssignmentFigureColumn<T, Self, Text>::getSummaryCell(const std::vector<Activity*>&,
                                                                 const ColumnContext&) const {
  return ColumnCell::empty();
}

template <class T, class Self, FigureText Text>
ColumnCell AssignmentFigureColumn<T, Self, Text>::getComparisonCell(const Activity& activity, Storepoint* storepoint,
                                                                    const Activity& counterpart,
                                                                    Storepoint* comparedStorepoint,
                                                                    const Layout&) const {
  const T difference = this->getValue(activity, storepoint).value_or(T{}) -
                       this->getValue(counterpart, comparedStorepoint).value_or(T{});
  return makeCell(figureText(difference, Text), toColumnValue(difference), HAlign::Right);
}

template <class T, class Self, FigureText Text>
bool AssignmentFigureColumn<T, Self, Text>::setValue(Activity&, const ColumnContext&,
                                                     const std::optional<ColumnValue>&) const {
  return false;
}

template <class T, class Self, FigureText Text>
void AssignmentFigureColumn<T, Self, Text>::sort(std::vector<Activity*>& activities, bool ascending,
                                                 const ColumnContext& context) const {
  stableSortActivitiesByKey(activities, ascending, [this, &context](const Activity& activity) {
    return this->getValue(activity, context.storepoint).value_or(T{});
  });
}

}  // namespace schedule
