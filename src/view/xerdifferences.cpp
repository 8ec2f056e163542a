/*
 * Rebuilds a layout's table as a side-by-side comparison of computed and imported values. The
 * table kComparedFields drives the work: each row whose imported field exists in the schedule
 * yields a pair of columns and one colour rule. Rules go into the layout during that loop, while
 * the columns are gathered in a list that replaces the table's old columns at the end. With all
 * six fields present the table gets 4 + 2 * 6 = 16 columns, with none just the first four.
 */
#include "view/xerdifferences.h"

#include "activitymanager.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/pathcolumns.h"
#include "columns/userdefinedcolumn.h"
#include "layout/cellcolorrule.h"
#include "layout/layout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace orvanto {

namespace {

using Comparison = schedule::ScheduledFieldComparison;

constexpr int kColumnWidth = 65;

// One compared value. The name is a lookup key as well as a label: with " (XER)" added it must
// match the schedule's field name, and the rule's name is built from it too. The title only heads
// the columns.
struct ComparedField {
  const char* name;
  const char* title;
  Comparison::Field field;
  std::shared_ptr<schedule::Column> (*makeColumn)();
};

// Gives the table below a plain function pointer for each column class, so that every run makes
// new column objects.
template <class C>
std::shared_ptr<schedule::Column> make() {
  return std::make_shared<C>();
}

// In the order the table shows them.
const ComparedField kComparedFields[] = {
    {"Early Start", "Early Start", Comparison::Field::EarlyStart, &make<schedule::EarlyStartColumn>},
    {"Early Finish", "Early Finish", Comparison::Field::EarlyFinish, &make<schedule::EarlyFinishColumn>},
    {"Late Start", "Late Start", Comparison::Field::LateStart, &make<schedule::LateStartColumn>},
    {"Late Finish", "Late Finish", Comparison::Field::LateFinish, &make<schedule::LateFinishColumn>},
    {"Free Float", "Free Float", Comparison::Field::FreeFloat, &make<schedule::FreeFloatColumn>},
    {"Total Float", "Total Float", Comparison::Field::TotalFloat, &make<schedule::TotalFloatColumn>},
};

schedule::CellColorRule::Entry entry(const std::shared_ptr<schedule::Column>& computed,
                                     const std::shared_ptr<schedule::Column>& imported, const schedule::rgb_t& text,
                                     const schedule::rgb_t& fill, Comparison comparison) {
  schedule::CellColorRule::Entry made;
  made.column = computed;
  made.pairedColumn = imported;
  made.textColour = text;
  made.fillColour = fill;
  made.condition = comparison;
  return made;
}

// Works on a copy of the rules and puts the new one last. Running the comparison twice therefore
// leaves one rule of each name, and rules with other names keep their order.
void replaceRule(schedule::Layout& layout, schedule::CellColorRule rule) {
  std::vector<schedule::CellColorRule> rules = layout.getCellColorRules();
  std::erase_if(rules, [&](const schedule::CellColorRule& each) { return each.name == rule.name; });
  rules.push_back(std::move(rule));
  layout.setCellColorRules(std::move(rules));
}

}  // namespace

void showXerDifferences(const schedule::ActivityManager& schedule, schedule::Layout& layout) {
  const auto topological = std::make_shared<schedule::TopologicalIndexColumn>();
  std::vector<schedule::TableColumn> columns = {
      {topological, "Topological\nIndex", 65},
      {std::make_shared<schedule::IdColumn>(), "ID", 50},
      {std::make_shared<schedule::DescriptionColumn>(), "Description", 200},
      {std::make_shared<schedule::OriginalDurationColumn>(), "Original\nDuration", 65},
  };

  for (const ComparedField& compared : kComparedFields) {
    const std::string fieldName = std::string(compared.name) + " (XER)";
    const schedule::UserDefinedField* field = schedule.getUserDefinedFields().findByName(fieldName);
    // Without its imported field a row adds neither columns nor a rule; a rule of that name from
    // an earlier run stays in the layout.
    if (field == nullptr) continue;
    // These same two column objects go into the rule's entries and into the table's list.
    const std::shared_ptr<schedule::Column> computed = compared.makeColumn();
    const auto imported = std::make_shared<schedule::UserDefinedColumn>(*field);

    schedule::CellColorRule rule;
    rule.name = std::string("XER ") + compared.name + " Differences";
    // No criteria, turned round: the rule accepts every activity, and its
    // entries' comparisons choose the colours.
    rule.invert = 1;
    rule.entries.push_back(entry(computed, imported, kXerDifferentText, kXerDifferentFill,
                                 {compared.field, field->uuid, Comparison::Relation::Differs}));
    rule.entries.push_back(entry(computed, imported, kXerEqualText, kXerEqualFill,
                                 {compared.field, field->uuid, Comparison::Relation::Equal}));
    replaceRule(layout, std::move(rule));

    columns.emplace_back(computed, compared.title, kColumnWidth);
    columns.emplace_back(imported, std::string(compared.title) + "\n(XER)", kColumnWidth);
  }

  layout.setSortColumns({schedule::SortColumn{topological, true}});

  schedule::TableManager& table = layout.getTableManager();
  // A copy, so that the loop does not walk the table's own list while removeColumn() shortens it.
  const std::vector<schedule::TableColumn> old = table.getColumns();
  for (const schedule::TableColumn& each : old) table.removeColumn(each);
  for (const schedule::TableColumn& each : columns) table.addColumn(each);
}

}  // namespace orvanto
