#pragma once
// How long an activity takes and how far it may slip: its original, at
// completion, actual and remaining durations and its free, total and path
// floats, each a span in the activity's base unit shown as a bare count.
//
//   OriginalDurationColumn original;
//   original.getCell(task, context).text;                     // "5", right aligned
//   original.getSummaryCell({&a, &b}, context).text;          // "5" when a and b run the same week
//   original.setValue(copy, context, ColumnValue(BaseSpan(8, BaseUnit::Days)));  // the finish moves
//   TotalFloatColumn().sort(rows, /*ascending=*/false, context);                  // largest float first
//
// Group summaries are not sums: they count the working units of the union of
// the members' windows (each on the member's own calendar), so work that
// overlaps counts once. A group whose members have different base units has no
// common unit to count in: its duration and float summaries are empty (a
// WARNING is logged once per summary asked for). Members with unset current
// dates or without a calendar are left out of the union.
//
// The Total and Path Float summaries follow one rule for the group: the union
// D of the members' work (current start to the duration at completion) and the
// union F of their reach (current start to the float past the current finish)
// are built on the members' calendars; the summary counts every working unit of
// F at or after the end of D (the first unit after D included). A single member
// thus shows its own float, a group shows how far its floats reach beyond its
// latest work, and a group whose floats end within its work (negative or
// used-up float) shows 0. Only the floats the cells show reach anywhere: the
// float a finished activity last had, and the float of a flag or hammock, are
// left out of F, and a group with no such float at all has an empty summary.
// The Free Float summary is always empty.
//
// Comparison cells subtract the counterpart's span from the activity's; spans
// of different units are not comparable and give the empty cell. Sorting orders
// by count.

#include "columns/column.h"

#include <optional>
#include <vector>

namespace schedule {

namespace detail {

// Which span a column of this family shows.
enum class SpanField {
  OriginalDuration,
  DurationAtCompletion,
  ActualDuration,
  RemainingDuration,
  FreeFloat,
  TotalFloat,
  PathFloat,
};

BaseSpan spanOf(SpanField field, const Activity& activity);
ColumnCell spanCell(SpanField field, const Activity& activity);
ColumnCell spanSummaryCell(SpanField field, const char* columnName, const std::vector<Activity*>& activities,
                           const ColumnContext& context);
ColumnCell spanComparisonCell(SpanField field, const Activity& activity, const Activity& counterpart);
void sortBySpan(SpanField field, std::vector<Activity*>& activities, bool ascending);

}  // namespace detail

// The behaviour the seven span columns share; each concrete column names its
// span and, for the two editable ones, takes edits.
template <class Self, detail::SpanField field>
class SpanColumn : public EasyDeserializedColumn<BaseSpan, Self> {
 public:
  // Durations: always the value. Floats: empty for a finished activity, a
  // dimmed "N/A" for flags and hammocks, the value otherwise.
  ColumnCell getCell(const Activity& activity, const ColumnContext&) const override {
    return detail::spanCell(field, activity);
  }
  // The working units of the union of the members' windows (see above); empty
  // for an empty group or mixed base units, and for floats nobody shows.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override {
    return detail::spanSummaryCell(field, this->name(), activities, context);
  }
  // The activity's count minus the counterpart's. Floats: empty when both are
  // finished, "N/A" when either is a flag or hammock.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint*, const Activity& counterpart, Storepoint*,
                               const Layout&) const override {
    return detail::spanComparisonCell(field, activity, counterpart);
  }
  // Read-only unless the column says otherwise.
  bool setValue(Activity&, const ColumnContext&, const std::optional<ColumnValue>&) const override { return false; }
  // By count, whatever the units.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const override {
    detail::sortBySpan(field, activities, ascending);
  }
  // Always present: the span in the activity's base unit (zero durations for
  // milestones and flags).
  std::optional<BaseSpan> getValue(const Activity& activity, Storepoint*) const override {
    return detail::spanOf(field, activity);
  }

 protected:
  explicit SpanColumn(std::uint8_t columnFlags) : EasyDeserializedColumn<BaseSpan, Self>(columnFlags) {}
  SpanColumn(const SpanColumn&) = default;
};

class OriginalDurationColumn : public SpanColumn<OriginalDurationColumn, detail::SpanField::OriginalDuration> {
 public:
  OriginalDurationColumn();
  const char* name() const override { return "Original Duration"; }
  // Edits through the activity's calendar: the start stays and the finish
  // moves. Refused (false, unchanged) without a calendar, for a negative span,
  // a span in another unit than the activity's, and when nothing changes (a
  // milestone keeps its zero duration).
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
};

class DurationAtCompletionColumn
    : public SpanColumn<DurationAtCompletionColumn, detail::SpanField::DurationAtCompletion> {
 public:
  DurationAtCompletionColumn();
  const char* name() const override { return "Duration At Completion"; }
};

// The summary window starts at the current start, not the actual start.
class ActualDurationColumn : public SpanColumn<ActualDurationColumn, detail::SpanField::ActualDuration> {
 public:
  ActualDurationColumn();
  const char* name() const override { return "Actual Duration"; }
};

// The summary window ends at the current finish.
class RemainingDurationColumn : public SpanColumn<RemainingDurationColumn, detail::SpanField::RemainingDuration> {
 public:
  RemainingDurationColumn();
  const char* name() const override { return "Remaining Duration"; }
  // Stored by the activity's own rules (zero finishes a task; the billed cost
  // follows). False when nothing changed: a negative span (logged by the
  // activity), a span in another unit than the activity's (logged), a
  // finished activity, the same duration.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
};

class FreeFloatColumn : public SpanColumn<FreeFloatColumn, detail::SpanField::FreeFloat> {
 public:
  FreeFloatColumn();
  const char* name() const override { return "Free Float"; }
};

class TotalFloatColumn : public SpanColumn<TotalFloatColumn, detail::SpanField::TotalFloat> {
 public:
  TotalFloatColumn();
  const char* name() const override { return "Total Float"; }
};

class PathFloatColumn : public SpanColumn<PathFloatColumn, detail::SpanField::PathFloat> {
 public:
  PathFloatColumn();
  const char* name() const override { return "Path Float"; }
};

}  // namespace schedule
