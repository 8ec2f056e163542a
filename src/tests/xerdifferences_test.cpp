/*
 * Imports minimal.xer with or without its comparison fields, runs showXerDifferences on the
 * project's active schedule and layout, and checks the columns, the sorting and the cell colour
 * rules that come out. The helpers turn a layout into plain strings and colours, so one equality
 * check covers order, wording and count together. The tests clear the layout's modified flag
 * before the call, because the shared sorting check also expects the call to set it. The last test
 * needs no import: it builds an activity by hand and asks ScheduledFieldComparison directly.
 */
#include "view/xerdifferences.h"

#include "activitymanager.h"
#include "app/xerimportcommand.h"
#include "columns/column.h"
#include "layout/cellcolorrule.h"
#include "layout/layout.h"
#include "progress.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "userdefinedfield.h"
#include "xer/xerimport.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using namespace orvanto;
using schedule::CellColorRule;
using schedule::ScheduledFieldComparison;

namespace {

using Project = std::unique_ptr<schedule::ProjectManager>;

// Gives null when the outcome holds anything but a project, so callers assert on the pointer
// before they use it. The chooser ignores the list of projects it is offered and answers with the
// options alone.
Project importMinimalXer(bool comparisonFields) {
  prj_convert::XerImportOptions options;
  options.createComparisonFields = comparisonFields ? 1 : 0;
  const prj_convert::XerProjectChooser chooser = [options](const prj_convert::XerProjectList&) {
    return prj_convert::XerImportChoice(options);
  };
  XerImportOutcome outcome = importXerFile(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "minimal.xer",
                                           chooser, base::silentProgress());
  // get_if points into the local outcome, so the project has to be moved out before the outcome
  // goes at the end of the function.
  Project* project = std::get_if<Project>(&outcome);
  if (project == nullptr) return nullptr;
  return std::move(*project);
}

// Joins label and width, so a column labelled "ID" and 50 wide becomes "ID 50", and a wrong width
// fails the same comparison as a wrong label or order.
std::vector<std::string> headers(const schedule::Layout& layout) {
  std::vector<std::string> labels;
  for (const schedule::TableColumn& column : layout.getTableManager().getColumns()) {
    labels.push_back(column.label + " " + std::to_string(column.width));
  }
  return labels;
}

// A failed ASSERT leaves only this helper, not the test that called it; it is there to guard the
// [0] below. The isModified check means something only if the caller reset the flag before the
// call under test.
void expectSortedByTopologicalIndexAlone(const schedule::Layout& layout) {
  ASSERT_EQ(layout.getSortColumns().size(), 1u);
  EXPECT_STREQ(layout.getSortColumns()[0].column->name(), "Topological Index");
  EXPECT_TRUE(layout.getSortColumns()[0].ascending);
  EXPECT_TRUE(layout.isModified());
}

// The colours of the entries that colour the column's cell in the activity's
// row, in order.
std::vector<schedule::rgb_t> fills(const schedule::Layout& layout, const schedule::Activity& activity,
                                   const char* column) {
  // Gathers across all rules without stopping at the first hit, so a cell coloured by two entries
  // gives two elements and fails a comparison with a one-element vector.
  std::vector<schedule::rgb_t> found;
  for (const CellColorRule& rule : layout.getCellColorRules()) {
    for (const CellColorRule::Entry& entry : rule.entries) {
      if (entry.colours(activity, column)) found.push_back(entry.fillColour);
    }
  }
  return found;
}

}  // namespace

TEST(XerDifferences, AProjectWithoutXerFieldsShowsTheFourBaseColumnsAndNoRule) {
  const Project project = importMinimalXer(false);
  ASSERT_NE(project, nullptr);
  schedule::Layout& layout = *project->getActiveLayout();
  // Importing may leave the flag set; cleared here, it can only be set again by the call under
  // test.
  layout.setModified(false);
  showXerDifferences(*project->getActiveActivityManager(), layout);
  EXPECT_EQ(headers(layout),
            (std::vector<std::string>{"Topological\nIndex 65", "ID 50", "Description 200", "Original\nDuration 65"}));
  expectSortedByTopologicalIndexAlone(layout);
  EXPECT_TRUE(layout.getCellColorRules().empty());
}

TEST(XerDifferences, AnImportWithXerFieldsComparesEachFieldAndPaintsAgreementGreenAndDifferenceRed) {
  const Project project = importMinimalXer(true);
  ASSERT_NE(project, nullptr);
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  schedule::Layout& layout = *project->getActiveLayout();
  layout.setModified(false);
  showXerDifferences(schedule, layout);

  // Four base columns, then six pairs of computed field and imported field, 16 in all. The
  // computed column comes first in each pair.
  EXPECT_EQ(headers(layout), (std::vector<std::string>{
                                 "Topological\nIndex 65", "ID 50", "Description 200", "Original\nDuration 65",
                                 "Early Start 65", "Early Start\n(XER) 65", "Early Finish 65", "Early Finish\n(XER) 65",
                                 "Late Start 65", "Late Start\n(XER) 65", "Late Finish 65", "Late Finish\n(XER) 65",
                                 "Free Float 65", "Free Float\n(XER) 65", "Total Float 65", "Total Float\n(XER) 65"}));
  expectSortedByTopologicalIndexAlone(layout);

  // In the order of the column pairs above, since the loop below uses one index for both the rule
  // and its columns.
  const std::vector<std::string> names = {"XER Early Start Differences", "XER Early Finish Differences",
                                          "XER Late Start Differences",  "XER Late Finish Differences",
                                          "XER Free Float Differences",  "XER Total Float Differences"};
  // Fatal on purpose: the loop indexes the rules by the size of names.
  ASSERT_EQ(layout.getCellColorRules().size(), names.size());
  // The base columns take places 0 to 3, so field i has its own column at 4 + 2 * i and the
  // imported one right after: 4 and 5 for Early Start, 14 and 15 for Total Float.
  const auto& columns = layout.getTableManager().getColumns();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const CellColorRule& rule = layout.getCellColorRules()[i];
    EXPECT_EQ(rule.name, names[i]);
    ASSERT_EQ(rule.entries.size(), 2u) << rule.name;
    // Channels run from 0 to 1, hence byte values over 255. The divisor must be a double, as 156 /
    // 255 in integers would be 0. Entry 0 is the reddish one for a difference, entry 1 the
    // greenish one for agreement.
    EXPECT_EQ(rule.entries[0].textColour, schedule::rgb_t(156 / 255.0, 0, 6 / 255.0, 1));
    EXPECT_EQ(rule.entries[0].fillColour, schedule::rgb_t(1, 199 / 255.0, 206 / 255.0, 1));
    EXPECT_EQ(rule.entries[1].textColour, schedule::rgb_t(0, 97 / 255.0, 0, 1));
    EXPECT_EQ(rule.entries[1].fillColour, schedule::rgb_t(198 / 255.0, 239 / 255.0, 206 / 255.0, 1));
    for (const CellColorRule::Entry& entry : rule.entries) {
      // The field's column and its "(XER)" column, as the table shows them.
      EXPECT_EQ(entry.column, columns[4 + 2 * i].column) << rule.name;
      EXPECT_EQ(entry.pairedColumn, columns[5 + 2 * i].column) << rule.name;
    }
    EXPECT_EQ(rule.entries[0].condition->relation, ScheduledFieldComparison::Relation::Differs);
    EXPECT_EQ(rule.entries[1].condition->relation, ScheduledFieldComparison::Relation::Equal);
  }

  // The import's own dates agree; the finish is held as its last instant.
  schedule::Activity& footings = *schedule.findActivityById("A1010");
  const schedule::CellRuleContext context{project.get(), project->getActiveStorepoint(), &layout};
  EXPECT_TRUE(layout.getCellColorRules()[0].matches(footings, context));
  EXPECT_EQ(fills(layout, footings, "Early Start"), std::vector<schedule::rgb_t>{kXerEqualFill});
  // Cells are looked up by the column's name, which is not the header label: this column's header
  // reads "Early Start\n(XER)". Both cells of a pair take the same colour.
  EXPECT_EQ(fills(layout, footings, "User Defined Early Start (XER)"), std::vector<schedule::rgb_t>{kXerEqualFill});
  EXPECT_EQ(fills(layout, footings, "Early Finish"), std::vector<schedule::rgb_t>{kXerEqualFill});
  // The file has no late dates: those cells stay as they are.
  EXPECT_TRUE(fills(layout, footings, "Late Start").empty());
  // No rule names this column, so nothing may spill over to it.
  EXPECT_TRUE(fills(layout, footings, "Description").empty());

  // Only the computed date moves; the imported one stays. Both cells of the pair must turn from
  // the equal to the different fill, though the rules themselves were not rebuilt.
  footings.setEarlyStart(footings.getEarlyStart() + boost::gregorian::days(1));
  EXPECT_EQ(fills(layout, footings, "Early Start"), std::vector<schedule::rgb_t>{kXerDifferentFill});
  EXPECT_EQ(fills(layout, footings, "User Defined Early Start (XER)"), std::vector<schedule::rgb_t>{kXerDifferentFill});

  // A second run replaces the rules rather than adding more.
  showXerDifferences(schedule, layout);
  EXPECT_EQ(layout.getCellColorRules().size(), names.size());
  // The rules go with a copy of the layout.
  EXPECT_EQ(schedule::Layout(layout).getCellColorRules().size(), names.size());
}

// Every case is asked both relations, because Equal is not simply the opposite of Differs: with no
// value, or one of the wrong type, neither holds and the cell stays uncoloured.
TEST(ScheduledFieldComparison, ComparesTheComputedValueWithTheFieldsValue) {
  using Field = ScheduledFieldComparison::Field;
  const schedule::Uuid date = schedule::newUuid();
  const schedule::Uuid span = schedule::newUuid();
  const schedule::Instant start(boost::gregorian::date(2024, 1, 1), boost::posix_time::hours(8));
  const schedule::Instant finish(boost::gregorian::date(2024, 1, 3), boost::posix_time::hours(17));
  // A stored finish is the last instant before the computed one. For a finish at 17:00, a stored
  // 16:59:59.999999 counts as equal, while a stored 17:00 counts as different. Starts are compared
  // without this shift.
  const boost::posix_time::microseconds micro(1);
  schedule::Activity activity("A", schedule::BaseUnit::Days);
  activity.setEarlyStart(start);
  activity.setEarlyFinish(finish);
  activity.setTotalFloat(schedule::BaseSpan(2, schedule::BaseUnit::Days));

  struct Case {
    const char* name;
    Field field;
    schedule::Uuid uuid;
    // Empty means the field is never set on the activity, which is not the same as a field holding
    // zero: a float of 0 days is a value and differs from 2 days.
    std::optional<schedule::UserDefinedValue> stored;
    bool differs;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same start", Field::EarlyStart, date, schedule::UserDefinedValue(start), false, true},
      {"start a day later", Field::EarlyStart, date, schedule::UserDefinedValue(start + boost::gregorian::days(1)),
       true, false},
      {"finish held as its last instant", Field::EarlyFinish, date, schedule::UserDefinedValue(finish - micro), false,
       true},
      {"finish held as the finish itself", Field::EarlyFinish, date, schedule::UserDefinedValue(finish), true, false},
      {"same float", Field::TotalFloat, span,
       schedule::UserDefinedValue(schedule::BaseSpan(2, schedule::BaseUnit::Days)), false, true},
      {"other float", Field::TotalFloat, span,
       schedule::UserDefinedValue(schedule::BaseSpan(0, schedule::BaseUnit::Days)), true, false},
      {"no value", Field::EarlyStart, date, std::nullopt, false, false},
      {"a value of another type", Field::EarlyStart, date, schedule::UserDefinedValue(std::string("x")), false, false},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a value stored by one case cannot be seen by the next,
    // which may use the same field.
    schedule::Activity copy = activity;
    if (c.stored) copy.setUserDefinedData(c.uuid, *c.stored);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the initializer would otherwise split the macro's arguments.
    EXPECT_EQ((ScheduledFieldComparison{c.field, c.uuid, ScheduledFieldComparison::Relation::Differs}.holds(copy)),
              c.differs)
        << c.name;
    EXPECT_EQ((ScheduledFieldComparison{c.field, c.uuid, ScheduledFieldComparison::Relation::Equal}.holds(copy)),
              c.equal)
        << c.name;
  }
}
