#pragma once
// Who an activity is and what it is constrained to: its UUID, ID, constraint
// type and date, the storepoint shown, and its description.
//
//   IdColumn id;
//   id.getCell(activity, context).text;        // "A1010", centred
//   id.sort(rows, true, context);              // natural order: A9 before A10
//
// None of them has a summary or a comparison: those cells are empty.

#include "columns/column.h"

namespace schedule {

// Identity: never filled. Sorted by the 16 bytes as unsigned bytes.
class UuidColumn : public EasyDeserializedColumn<Uuid, UuidColumn> {
 public:
  UuidColumn();
  const char* name() const override { return "UUID"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: a uuid is never edited.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<Uuid> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// Identity: never filled. Sorted naturally by the ID's components.
class IdColumn : public EasyDeserializedColumn<std::string, IdColumn> {
 public:
  IdColumn();
  const char* name() const override { return "ID"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Always false: IDs change through the schedule, which keeps them unique.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<std::string> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ConstraintTypeColumn : public EasyDeserializedColumn<ConstraintType, ConstraintTypeColumn> {
 public:
  ConstraintTypeColumn();
  const char* name() const override { return "Constraint Type"; }
  // Empty for no constraint. A type outside the enumeration is logged and
  // throws std::runtime_error("invalid constraint").
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Turns start constraints of finish milestones and flags into finish
  // constraints and the other way round; an activity without a constraint date
  // takes its current start or finish.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<ConstraintType> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class ConstraintDateColumn : public EasyDeserializedColumn<Instant, ConstraintDateColumn> {
 public:
  ConstraintDateColumn();
  const char* name() const override { return "Constraint Date"; }
  // Empty without a constraint, for As late as possible, and for a date that is
  // unset or infinite.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Keeps the constraint type. An unset or infinite date changes nothing (false).
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<Instant> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

// The name of the storepoint shown, whatever the activity; no value.
class StorepointColumn : public EasyDeserializedColumn<Storepoint*, StorepointColumn> {
 public:
  StorepointColumn();
  const char* name() const override { return "Storepoint"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Not sortable: leaves the order as it is.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<Storepoint*> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

class DescriptionColumn : public EasyDeserializedColumn<std::string, DescriptionColumn> {
 public:
  DescriptionColumn();
  const char* name() const override { return "Description"; }
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Stored without trailing white space.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // Byte-wise: "B" before "a".
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  std::optional<std::string> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
