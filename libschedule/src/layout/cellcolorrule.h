#pragma once
// A colour rule of the activity table: the activities it picks by their
// fields, and for each picked activity the table columns it paints in its own
// text and fill colours. The XER comparison and the planner's highlights add
// rules to a layout; they live with the layout in memory and are never written
// to a file.
//
//   CellColorRule late{"Late starts"};
//   late.optionalCriteria.push_back(FilterCriterion("Total Float", CriteriaComparison::LessThan, 0.0));
//   late.entries.push_back({CellColorRule::EntryKind::Column, startColumn, darkRed, lightRed});
//   layout.addCellColorRule(late);
//   if (late.matches(activity, {&project, &storepoint, &layout})) ...

#include "filters/filtercriterion.h"
#include "layout/colour.h"
#include "uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace schedule {

class Activity;
class Column;
class Layout;
class ProjectManager;
class Storepoint;

// What a rule's criteria are evaluated in: the criteria read the activity's
// fields in the storepoint's schedule.
struct CellRuleContext {
  const ProjectManager* project = nullptr;
  const Storepoint* storepoint = nullptr;
  const Layout* layout = nullptr;
};

// Whether an activity's computed date or float agrees with the value a
// user-defined field holds for it, as an imported schedule's own dates are
// kept beside the computed ones. A finish is compared less one microsecond,
// the last instant of its period, which is how such fields hold finishes.
// An activity without a value of the field, or with one of another type,
// satisfies neither relation.
struct ScheduledFieldComparison {
  enum class Field : std::int32_t { EarlyStart, EarlyFinish, LateStart, LateFinish, FreeFloat, TotalFloat };
  enum class Relation : std::int32_t { Differs, Equal };

  Field field = Field::EarlyStart;
  Uuid userField;
  Relation relation = Relation::Differs;

  bool holds(const Activity& activity) const;

  friend bool operator==(const ScheduledFieldComparison&, const ScheduledFieldComparison&) = default;
};

struct CellColorRule {
  // Only column entries colour table cells; the kind keeps room for entries
  // that colour other things.
  enum class EntryKind : std::int32_t { Column = 0 };

  struct Entry {
    EntryKind kind = EntryKind::Column;
    // Matched to the table's columns by name.
    std::shared_ptr<Column> column;
    rgb_t textColour;
    rgb_t fillColour;
    // A second column the entry colours too (the one compared with), or null.
    std::shared_ptr<Column> pairedColumn = nullptr;
    // When set, the entry colours only the rows whose activity satisfies it.
    std::optional<ScheduledFieldComparison> condition = std::nullopt;

    // Whether the entry colours the cell of the column named `columnName` in
    // the activity's row (the rule having accepted the activity).
    bool colours(const Activity& activity, const char* columnName) const;
  };

  std::string name;
  // Every one must hold.
  std::vector<FilterCriterion> requiredCriteria;
  // At least one must hold: a rule without any matches nothing, unless inverted.
  std::vector<FilterCriterion> optionalCriteria;
  // 1 turns the criteria's answer round.
  std::int32_t invert = 0;
  // In the order they apply: of two entries for one column, the later wins.
  std::vector<Entry> entries;

  // The criteria's answer for the activity, turned round when invert is 1.
  // False, whatever invert says, without a storepoint to read fields in.
  bool matches(const Activity& activity, const CellRuleContext& context) const;
};

}  // namespace schedule
