#include "columns/durationcolumns.h"

#include "activitydateeditor.h"
#include "calendar.h"
#include "columns/cellformat.h"
#include "fields/datedurationfields.h"
#include "workmask.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace schedule {

namespace fields = data::activity;

namespace {

constexpr std::uint8_t readOnlyFlags = Column::Variance | Column::Sortable;
constexpr std::uint8_t editableFlags = Column::Editable | Column::Variance | Column::Sortable;

bool isFloat(detail::SpanField field) {
  return field == detail::SpanField::FreeFloat || field == detail::SpanField::TotalFloat ||
         field == detail::SpanField::PathFloat;
}

// Whether the float cells show a value for the activity.
bool showsFloat(const Activity& activity) {
  return !activity.isComplete() && !Activity::isFlagOrHammock(activity.getType());
}

ColumnCell spanValueCell(const BaseSpan& span) { return makeCell(spanText(span), toColumnValue(span), HAlign::Right); }

ColumnCell notApplicableCell() { return ColumnCell::placeholder("N/A", HAlign::Right); }

// Counts are 32 bits wide: a difference of two of them may not be.
BaseSpan difference(const BaseSpan& a, const BaseSpan& b) {
  const std::int64_t count = std::int64_t(a.count) - b.count;
  const std::int64_t clamped = std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max());
  return BaseSpan(static_cast<std::int32_t>(clamped), a.unit);
}

// Sets the flags of `mask` for the calendar's working units from `lo` up to
// `hi`, asking the calendar unit by unit: no slice of its mask is copied.
void orWorkingFlags(WorkMask& mask, Calendar& calendar, const Instant& lo, const Instant& hi) {
  const BaseUnit unit = mask.getUnit();
  const std::int32_t count = unitsBetween(lo, hi, unit);
  if (count <= 0) return;
  calendar.ensureWorkMask(RealBasePeriod(lo, hi, unit));
  const std::int64_t offset = unitsBetween(mask.getOrigin(), lo, unit);
  const BaseSpan one(1, unit);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int64_t index = offset + i;
    if (index < 0) continue;
    const Instant t = addUnits(lo, i, unit);
    if (calendar.isWorking(Period(t, t + one), unit)) mask.at(static_cast<std::size_t>(index)) = 1;
  }
}

// The union of the members' windows, each on the member's own calendar. The
// mask is widened once to cover every window, so that members starting before
// the origin do not shift it over and over, and the working flags are then
// ORed into it directly.
class WindowUnion {
 public:
  // The group starts at `groupOrigin`, the first member's current start.
  WindowUnion(const Instant& groupOrigin, BaseUnit groupUnit)
      : origin(groupOrigin), unit(groupUnit), first(groupOrigin), last(groupOrigin) {}

  // The units between `from` and `to`, in either order; nothing when either is
  // special.
  void add(std::shared_ptr<Calendar> calendar, const Instant& from, const Instant& to) {
    if (from.is_special() || to.is_special()) return;
    windows.push_back({std::move(calendar), std::min(from, to), std::max(from, to)});
    first = std::min(first, windows.back().lo);
    last = std::max(last, windows.back().hi);
  }

  // Where the last window ends; the origin when none ends later.
  const Instant& end() const { return last; }

  WorkMask mask() const {
    WorkMask mask(origin, unit);
    mask.mergeRange(WorkMask(first, unit));
    mask.mergeRange(WorkMask(last, unit));
    for (const Window& window : windows) orWorkingFlags(mask, *window.calendar, window.lo, window.hi);
    return mask;
  }

 private:
  struct Window {
    std::shared_ptr<Calendar> calendar;
    Instant lo;
    Instant hi;
  };

  Instant origin;
  BaseUnit unit;
  Instant first;
  Instant last;
  std::vector<Window> windows;
};

// The units of the members' windows are counted in the first member's unit;
// members in another unit have no place in that count.
bool haveOneBaseUnit(const char* columnName, const std::vector<Activity*>& activities) {
  const BaseUnit unit = activities.front()->getBaseUnit();
  const auto other = std::find_if(activities.begin(), activities.end(),
                                  [unit](const Activity* a) { return a->getBaseUnit() != unit; });
  if (other == activities.end()) return true;
  LOG(WARNING) << "Column '" << columnName << "': no summary for a group mixing base units ("
               << baseUnitToString(unit, true, 2) << " and " << baseUnitToString((*other)->getBaseUnit(), true, 2)
               << ").";
  return false;
}

// Calls `visit(activity, calendar)` for the members whose windows can be
// placed: proper current dates and a calendar.
template <class Visit>
void forEachPlaceableMember(const std::vector<Activity*>& activities, const ColumnContext& context, Visit visit) {
  for (const Activity* activity : activities) {
    if (activity->getCurrentStart().is_special() || activity->getCurrentFinish().is_special()) continue;
    std::shared_ptr<Calendar> calendar = calendarOf(*activity, context.storepoint);
    if (calendar) visit(*activity, std::move(calendar));
  }
}

std::int32_t durationUnionCount(detail::SpanField field, const std::vector<Activity*>& activities,
                                const ColumnContext& context) {
  std::optional<WindowUnion> work;
  forEachPlaceableMember(activities, context, [&](const Activity& activity, std::shared_ptr<Calendar> calendar) {
    const Instant start = activity.getCurrentStart();
    const Instant finish = activity.getCurrentFinish();
    if (!work) work.emplace(start, activity.getBaseUnit());
    if (field == detail::SpanField::RemainingDuration) {
      const BaseSpan remaining = fields::getRemainingDuration(activity);
      const Instant from = calendar->addWorkingTime(finish, BaseSpan(-remaining.count, remaining.unit));
      work->add(std::move(calendar), from, finish);
    } else {
      const Instant to = calendar->getFinishFromStart(start, detail::spanOf(field, activity));
      work->add(std::move(calendar), start, to);
    }
  });
  return work ? work->mask().getWorkingCount() : 0;
}

// Working units of the members' reach (current start to the float past the
// current finish) at or after the end of their work (current start to the
// duration at completion). Only floats the table shows reach anywhere: a
// finished activity keeps whatever float it last had.
std::int32_t floatBeyondWorkCount(detail::SpanField field, const std::vector<Activity*>& activities,
                                  const ColumnContext& context) {
  std::optional<WindowUnion> reach;
  Instant workEnd;
  forEachPlaceableMember(activities, context, [&](const Activity& activity, std::shared_ptr<Calendar> calendar) {
    const Instant start = activity.getCurrentStart();
    if (!reach) {
      reach.emplace(start, activity.getBaseUnit());
      workEnd = start;
    }
    // Only where the work ends matters, not which of its units are working.
    const Instant workFinish = calendar->getFinishFromStart(start, fields::getDurationAtCompletion(activity));
    if (!workFinish.is_special()) workEnd = std::max({workEnd, start, workFinish});
    if (showsFloat(activity)) {
      const Instant reachFinish =
          calendar->getFinishFromStart(activity.getCurrentFinish(), detail::spanOf(field, activity));
      reach->add(std::move(calendar), start, reachFinish);
    }
  });
  if (!reach) return 0;
  const WorkMask mask = reach->mask();
  const std::int64_t firstBeyond = std::max<std::int64_t>(0, unitsBetween(mask.getOrigin(), workEnd, mask.getUnit()));
  const auto& flags = mask.getFlags();
  if (firstBeyond >= static_cast<std::int64_t>(flags.size())) return 0;
  return static_cast<std::int32_t>(std::count(flags.begin() + firstBeyond, flags.end(), 1));
}

// What a span edit can change, to tell an edit that changed the activity from
// one that left it as it was.
struct DurationState {
  BaseSpan original;
  BaseSpan atCompletion;
  BaseSpan actual;
  BaseSpan remaining;
  Period current;
  Period actualDates;
  currency_t billed;

  explicit DurationState(const Activity& a)
      : original(a.getOriginalDuration()),
        atCompletion(a.getDurationAtCompletion()),
        actual(a.getActualDuration()),
        remaining(a.getRemainingDuration()),
        current(a.getCurrentPeriod()),
        actualDates(a.getActualPeriod()),
        billed(a.getBilled()) {}

  bool operator==(const DurationState&) const = default;
};

// A span in another unit than the activity's would be stored as it is and then
// read as if it were in the activity's unit.
bool fitsActivityUnit(const Activity& activity, const BaseSpan& span, const char* columnName) {
  if (span.unit == activity.getBaseUnit()) return true;
  LOG(ERROR) << "Activity " << activity.getId() << ": " << columnName << " in " << baseUnitToString(span.unit, true, 2)
             << " refused for an activity scheduled in " << baseUnitToString(activity.getBaseUnit(), true, 2) << ".";
  return false;
}

}  // namespace

namespace detail {

BaseSpan spanOf(SpanField field, const Activity& activity) {
  switch (field) {
    case SpanField::OriginalDuration:
      return fields::getOriginalDuration(activity);
    case SpanField::DurationAtCompletion:
      return fields::getDurationAtCompletion(activity);
    case SpanField::ActualDuration:
      return fields::getActualDuration(activity);
    case SpanField::RemainingDuration:
      return fields::getRemainingDuration(activity);
    case SpanField::FreeFloat:
      return fields::getFreeFloat(activity);
    case SpanField::TotalFloat:
      return fields::getTotalFloat(activity);
    case SpanField::PathFloat:
      return fields::getPathFloat(activity);
  }
  return BaseSpan(0, activity.getBaseUnit());
}

ColumnCell spanCell(SpanField field, const Activity& activity) {
  if (isFloat(field)) {
    if (activity.isComplete()) return ColumnCell::empty();
    if (Activity::isFlagOrHammock(activity.getType())) return notApplicableCell();
  }
  return spanValueCell(spanOf(field, activity));
}

ColumnCell spanSummaryCell(SpanField field, const char* columnName, const std::vector<Activity*>& activities,
                           const ColumnContext& context) {
  if (activities.empty() || field == SpanField::FreeFloat) return ColumnCell::empty();
  if (!haveOneBaseUnit(columnName, activities)) return ColumnCell::empty();
  if (isFloat(field) &&
      std::none_of(activities.begin(), activities.end(), [](const Activity* a) { return showsFloat(*a); }))
    return ColumnCell::empty();
  const std::int32_t count = isFloat(field) ? floatBeyondWorkCount(field, activities, context)
                                            : durationUnionCount(field, activities, context);
  return spanValueCell(BaseSpan(count, activities.front()->getBaseUnit()));
}

ColumnCell spanComparisonCell(SpanField field, const Activity& activity, const Activity& counterpart) {
  if (isFloat(field)) {
    if (activity.isComplete() && counterpart.isComplete()) return ColumnCell::empty();
    if (Activity::isFlagOrHammock(activity.getType()) || Activity::isFlagOrHammock(counterpart.getType()))
      return notApplicableCell();
  }
  const BaseSpan mine = spanOf(field, activity);
  const BaseSpan theirs = spanOf(field, counterpart);
  if (mine.unit != theirs.unit) return ColumnCell::empty();
  return spanValueCell(difference(mine, theirs));
}

void sortBySpan(SpanField field, std::vector<Activity*>& activities, bool ascending) {
  // Keyed: comparing the activities themselves would read two of them from
  // anywhere in memory at every step of the sort.
  stableSortActivitiesByKey(activities, ascending,
                            [field](const Activity& activity) { return spanOf(field, activity).count; });
}

}  // namespace detail

OriginalDurationColumn::OriginalDurationColumn() : SpanColumn(editableFlags) {}

bool OriginalDurationColumn::setValue(Activity& activity, const ColumnContext& context,
                                      const std::optional<ColumnValue>& value) const {
  const BaseSpan* duration = columnValueAs<BaseSpan>(value);
  if (duration == nullptr || !fitsActivityUnit(activity, *duration, name())) return false;
  const DurationState before(activity);
  ActivityDateEditor editor(&activity, calendarOf(activity, context.storepoint));
  if (!editor.setOriginalDuration(*duration, ActivityDateEditor::KeepStart)) return false;
  return !(DurationState(activity) == before);
}

DurationAtCompletionColumn::DurationAtCompletionColumn() : SpanColumn(readOnlyFlags) {}

ActualDurationColumn::ActualDurationColumn() : SpanColumn(readOnlyFlags) {}

RemainingDurationColumn::RemainingDurationColumn() : SpanColumn(editableFlags) {}

bool RemainingDurationColumn::setValue(Activity& activity, const ColumnContext&,
                                       const std::optional<ColumnValue>& value) const {
  const BaseSpan* duration = columnValueAs<BaseSpan>(value);
  if (duration == nullptr || !fitsActivityUnit(activity, *duration, name())) return false;
  const DurationState before(activity);
  if (!activity.setRemainingDuration(*duration)) return false;
  return !(DurationState(activity) == before);
}

FreeFloatColumn::FreeFloatColumn() : SpanColumn(readOnlyFlags) {}

TotalFloatColumn::TotalFloatColumn() : SpanColumn(readOnlyFlags) {}

PathFloatColumn::PathFloatColumn() : SpanColumn(readOnlyFlags) {}

}  // namespace schedule
