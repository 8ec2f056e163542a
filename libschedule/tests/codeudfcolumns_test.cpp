/*
 * Exercises two table columns, one showing an activity code's value and one a user-defined field,
 * on a small ready-made project. The fixtures register the code or the fields with the schedule;
 * tests then build a column from such a definition and drive it with the project's activities and
 * context. Both columns look their definition up by uuid when asked, so tests can rename, redefine
 * or remove it after the column is made. Edits land in different places: a code value is assigned
 * in the schedule, a field value is written into the activity object passed in. Descending sorts
 * are expected as exact mirrors of ascending ones.
 */
#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/identitycolumns.h"
#include "columns/pathcolumns.h"
#include "columns/userdefinedcolumn.h"
#include "columntestproject.h"
#include "globallocale.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/locale/generator.hpp>

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

using columntest::holds;

using columntest::idsOf;

// The test project with a "Phase" code: Design and Build hold "Design", Test
// holds "Build", Manual holds a value the code has since lost, the two
// milestones hold nothing.
struct PhasedProject : columntest::ColumnTestProject {
  // These initializers run before the constructor body, so the uuids exist by the time the code
  // and its values are built from them.
  Uuid phase = schedule::newUuid();
  Uuid designValue = schedule::newUuid();
  Uuid buildValue = schedule::newUuid();
  Uuid lostValue = schedule::newUuid();

  // Checks here are EXPECT_ rather than ASSERT_, because a fatal assertion expands to a return
  // statement that a constructor does not allow.
  PhasedProject() {
    ActivityCode code("Phase", phase);
    code.addValue({"Design", designValue});
    code.addValue({"Build", buildValue});
    code.addValue({"Lost", lostValue});
    EXPECT_TRUE(schedule.addActivityCode(code));
    EXPECT_TRUE(schedule.assignActivityCode(design->getUuid(), phase, designValue));
    EXPECT_TRUE(schedule.assignActivityCode(build->getUuid(), phase, designValue));
    EXPECT_TRUE(schedule.assignActivityCode(test->getUuid(), phase, buildValue));
    // Assigned while the code still lists the value. Manual thereby ends up holding a uuid that no
    // longer has a name.
    EXPECT_TRUE(schedule.assignActivityCode(manual->getUuid(), phase, lostValue));
    // The stored code forgets the value; the assignment stays behind.
    code.removeValue(lostValue);
    // removeValue worked on the local object, so the code has to be handed to the schedule again
    // before columns see the shorter list.
    EXPECT_TRUE(schedule.updateActivityCode(code));
  }

  // Valid only while the schedule holds the code, since the pointer is dereferenced unchecked. A
  // test that deletes the code must build its column first.
  const ActivityCode& code() const { return *schedule.getActivityCode(phase); }
};

// The column takes its title at construction and keeps it, while cell contents are looked up live.
// Cloning copies the stored title: the clone made after the rename still says "Phase", not
// "Stage".
TEST(ActivityCodeColumn, IsNamedAfterTheCodeWhenMade) {
  PhasedProject p;
  schedule::ActivityCodeColumn column(p.code());
  EXPECT_EQ(std::string(column.name()), "Activity Code Phase");
  EXPECT_EQ(column.getFlags(), schedule::Column::Editable | schedule::Column::Sortable);
  p.schedule.findActivityCodeByName("Phase")->setName("Stage");
  EXPECT_EQ(std::string(column.name()), "Activity Code Phase");
  // The cast gives null if clone() returned some other column type, and the assertion then stops
  // the test before the pointer is used.
  const auto clone = std::dynamic_pointer_cast<schedule::ActivityCodeColumn>(column.clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(std::string(clone->name()), "Activity Code Phase");
  EXPECT_EQ(clone->getCodeUuid(), p.phase);
  // The column still finds its code by uuid after the rename.
  EXPECT_EQ(clone->getCell(*p.test, p.context).text, "Build");
}

TEST(ActivityCodeColumn, CellsShowTheValueNameWhenTheCodeKnowsIt) {
  PhasedProject p;
  // The code's own none value is a real value with a uuid. An activity assigned to it therefore
  // has a filled cell, unlike one with no assignment at all.
  const Uuid none = p.code().getNoneValue().uuid;
  ASSERT_TRUE(p.schedule.assignActivityCode(p.handover->getUuid(), p.phase, none));
  schedule::ActivityCodeColumn column(p.code());
  struct Case {
    const char* name;
    const Activity* activity;
    std::string text;
    // Empty means the cell must carry no value. The loop also derives the alignment from it: right
    // with a value, left without.
    std::optional<Uuid> value;
  };
  const Case cases[] = {
      {"a listed value", p.design, "Design", p.designValue},
      {"another listed value", p.test, "Build", p.buildValue},
      {"the code's own <none>", p.handover, "<none>", none},
      {"a value the code lost", p.manual, "", std::nullopt},
      {"no value", p.start, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = column.getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(c.value ? holds(cell.value, *c.value) : !cell.value.has_value());
    EXPECT_EQ(cell.alignment, c.value ? HAlign::Right : HAlign::Left);
    // getValue is given the storepoint instead of the context and must agree with the cell, also
    // in the two cases that yield nothing.
    EXPECT_EQ(column.getValue(*c.activity, &p.storepoint), c.value);
  }
  // This column neither summarises nor compares: both cells stay empty although several rows hold
  // values and the compared activity holds "Build".
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  EXPECT_EQ(column.getComparisonCell(*p.test, &p.storepoint, *p.test, &p.storepoint, p.layout).text, "");
}

TEST(ActivityCodeColumn, EditsAssignInTheScheduleAndReportOnlyChanges) {
  PhasedProject p;
  schedule::ActivityCodeColumn column(p.code());
  // The editing command works on a copy; the assignment reaches the schedule all the same.
  Activity copy = *p.start;
  // The cases build on each other, as they all edit the same activity. The third leaves
  // designValue behind, and the four refused edits after it must find exactly that value still
  // held.
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool changed;
    Uuid held;
  };
  const Case cases[] = {
      {"a value", ColumnValue(p.buildValue), true, p.buildValue},
      {"the value already held", ColumnValue(p.buildValue), false, p.buildValue},
      {"another value", ColumnValue(p.designValue), true, p.designValue},
      {"a uuid the code does not know", ColumnValue(schedule::newUuid()), false, p.designValue},
      {"the nil uuid", ColumnValue(schedule::nilUuid()), false, p.designValue},
      {"a value of another kind", ColumnValue(std::string("Build")), false, p.designValue},
      {"no value", std::nullopt, false, p.designValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(column.setValue(copy, p.context, c.value), c.changed);
    // Read from the schedule under the original's uuid. The copy carries the same uuid, which is
    // how an edit made through it reaches this assignment.
    EXPECT_EQ(p.schedule.getAssignedCodeValue(p.start->getUuid(), p.phase), c.held);
  }
  // Fill: the cell value of one activity given to another.
  EXPECT_TRUE(column.copyValue(*p.test, *p.handover, p.context));
  // Handover held nothing before, so buildValue can only have come from Test.
  EXPECT_EQ(p.schedule.getAssignedCodeValue(p.handover->getUuid(), p.phase), p.buildValue);
  // Nothing to copy from an activity whose value the code lost.
  EXPECT_FALSE(column.copyValue(*p.manual, *p.design, p.context));
  // A refused copy must not clear the target: Design keeps its own value.
  EXPECT_EQ(p.schedule.getAssignedCodeValue(p.design->getUuid(), p.phase), p.designValue);
}

// Three groups are expected in ascending order: named values (Build before Design), then the value
// the code lost, then activities without one. A1000 and A1010 both hold Design and stay in project
// order.
TEST(ActivityCodeColumn, SortsKnownValuesByNameThenUnknownValuesThenNone) {
  PhasedProject p;
  schedule::ActivityCodeColumn column(p.code());
  // rows: M1000 none, A1000 Design, A1010 Design, A1020 Build, M1010 none, A1030 lost
  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "A1000", "A1010", "A1030", "M1000", "M1010"}));

  // The rows are fetched afresh so that the second sort starts from project order, not from the
  // first result. Descending reverses ties too, which puts A1010 before A1000.
  rows = p.rows();
  column.sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"M1010", "M1000", "A1030", "A1010", "A1000", "A1020"}));
}

// A uuid of zeros but for its last byte.
schedule::Uuid uuidEndingWith(std::uint8_t last) {
  schedule::Uuid uuid{};
  // With fifteen equal bytes in front, a bytewise comparison of two such uuids is decided here, 1
  // before 2. That gives the test values a known uuid order.
  uuid.data[15] = last;
  return uuid;
}

TEST(ActivityCodeColumn, SortPlacesTheCodesOwnNoneValueByNameAndKeepsTies) {
  // The values' uuids run against their names, and "2nd floor" sorts before the
  // code's own "<none>" value ('2' < '<'), which sorts before the letters.
  const Uuid roof = uuidEndingWith(1);
  const Uuid none = uuidEndingWith(2);
  const Uuid secondFloor = uuidEndingWith(3);
  const Uuid garage = uuidEndingWith(4);
  const Uuid basement = uuidEndingWith(5);
  const Uuid lostOne = uuidEndingWith(6);
  const Uuid lostTwo = uuidEndingWith(7);
  // The nil uuid marks a row that gets no assignment; the set-up loop skips it.
  const Uuid nothing{};
  struct Case {
    const char* name;
    // The values of M1000, A1000, A1010, A1020, M1010, A1030.
    std::vector<Uuid> held;
    bool ascending;
    std::vector<std::string> expected;
  };
  // The third case shows that lost values count as equal. M1000 holds lostTwo and A1020 holds
  // lostOne; as a tie they would ascend as M1000, A1020, so descending gives A1020, M1000.
  // Comparing their uuids would give the other order.
  const Case cases[] = {
      {"<none> among the values by its name",
       {roof, none, secondFloor, basement, nothing, garage},
       true,
       {"A1010", "A1000", "A1020", "A1030", "M1000", "M1010"}},
      {"activities sharing a value keep their order",
       {garage, basement, garage, basement, secondFloor, basement},
       true,
       {"M1010", "A1000", "A1020", "A1030", "M1000", "A1010"}},
      {"descending: no value, then the lost values as one, then the values, ties reversed",
       {lostTwo, roof, nothing, lostOne, nothing, roof},
       false,
       {"M1010", "A1010", "A1020", "M1000", "A1030", "A1000"}},
      {"descending with <none>: the values reversed, ties included",
       {none, garage, none, secondFloor, garage, lostTwo},
       false,
       {"A1030", "M1010", "A1000", "A1010", "M1000", "A1020"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columntest::ColumnTestProject p;
    const Uuid area = schedule::newUuid();
    // The none value gets its uuid from the third argument, which is why it is absent from the
    // list of values added below.
    ActivityCode code("Area", area, none);
    for (const auto& [name, uuid] : std::vector<std::pair<std::string, Uuid>>{{"Roof", roof},
                                                                              {"2nd floor", secondFloor},
                                                                              {"Garage", garage},
                                                                              {"Basement", basement},
                                                                              {"Lost one", lostOne},
                                                                              {"Lost two", lostTwo}}) {
      ASSERT_TRUE(code.addValue({name, uuid}));
    }
    ASSERT_TRUE(p.schedule.addActivityCode(code));
    std::vector<Activity*> rows = p.rows();
    // held[i] belongs to rows[i], so the lists must match in length before the loop indexes both.
    ASSERT_EQ(rows.size(), c.held.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (c.held[i].is_nil()) continue;
      ASSERT_TRUE(p.schedule.assignActivityCode(rows[i]->getUuid(), area, c.held[i]));
    }
    // The code forgets the lost values; their assignments stay behind.
    ASSERT_TRUE(code.removeValue(lostOne));
    ASSERT_TRUE(code.removeValue(lostTwo));
    ASSERT_TRUE(p.schedule.updateActivityCode(code));

    schedule::ActivityCodeColumn(code).sort(rows, c.ascending, p.context);
    EXPECT_EQ(idsOf(rows), c.expected);
  }
}

// A column may outlive its code. Reads then come back empty, edits are refused, and sorting sees
// all rows as equal and leaves them in the order given.
TEST(ActivityCodeColumn, ADeletedCodeGivesEmptyCellsAndKeepsTheOrder) {
  PhasedProject p;
  schedule::ActivityCodeColumn column(p.code());
  ASSERT_TRUE(p.schedule.deleteActivityCode(p.phase));
  // Capturing starts after the deletion, so only messages from the column's reads and its sort are
  // counted.
  LogCapture log;
  EXPECT_EQ(column.getCell(*p.design, p.context).text, "");
  EXPECT_EQ(column.getValue(*p.design, &p.storepoint), std::nullopt);
  std::vector<Activity*> rows = {p.test, p.design, p.start};
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "A1000", "M1000"}));
  // Painting and sorting a column of a deleted code is not an error.
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  // The edit comes after the count, so whatever a refusal logs is not held against painting and
  // sorting. The uuid itself was a value of the code until the deletion.
  EXPECT_FALSE(column.setValue(*p.design, p.context, ColumnValue(p.buildValue)));
}

// The test project with one user-defined field of each type.
struct FieldedProject : columntest::ColumnTestProject {
  UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  UserDefinedField permit{schedule::newUuid(), "Permit", UserDefinedType::Date};
  UserDefinedField lead{schedule::newUuid(), "Lead", UserDefinedType::Duration};
  UserDefinedField share{schedule::newUuid(), "Share", UserDefinedType::Percent};
  UserDefinedField fee{schedule::newUuid(), "Fee", UserDefinedType::Currency};
  UserDefinedField inspected{schedule::newUuid(), "Inspected", UserDefinedType::Boolean};
  UserDefinedField weight{schedule::newUuid(), "Weight", UserDefinedType::Number};

  FieldedProject() {
    for (const UserDefinedField* field : {&room, &permit, &lead, &share, &fee, &inspected, &weight})
      EXPECT_TRUE(schedule.addUserDefinedField(*field));
  }
};

// The texts must not depend on the global locale: under a German one, numbers still use a point
// ("2.5") and money still reads "$1,234.50".
TEST(UserDefinedColumn, CellsShowTheValueHeldByItsKind) {
  FieldedProject p;
  struct Case {
    const char* name;
    const UserDefinedField& field;
    UserDefinedValue value;
    std::string text;
    HAlign alignment;
  };
  // Amounts are counted in thousandths, so 1'234'500 shows as $1,234.50, and percents are
  // fractions, so 0.45 shows as 45%. Numbers print up to 17 significant digits, enough to restore
  // a double exactly, which is why 0.1 appears with its binary rounding.
  const Case cases[] = {
      {"text", p.room, std::string("North\nwing"), "North\nwing", HAlign::Left},
      {"date in the layout's format", p.permit, at(2024, 1, 15), "01/15/24", HAlign::Right},
      {"duration as a bare count", p.lead, BaseSpan(-3, BaseUnit::Days), "-3", HAlign::Right},
      {"percent", p.share, percent_t(0.45), "45%", HAlign::Right},
      {"currency", p.fee, currency_t(1'234'500), "$1,234.50", HAlign::Right},
      {"boolean true", p.inspected, true, "Yes", HAlign::Left},
      {"boolean false", p.inspected, false, "No", HAlign::Left},
      {"number", p.weight, 2.5, "2.5", HAlign::Left},
      {"number with 17 significant digits", p.weight, 0.1, "0.10000000000000001", HAlign::Left},
      {"large number", p.weight, 1e21, "1e+21", HAlign::Left},
      {"negative whole number", p.weight, -42.0, "-42", HAlign::Left},
      {"infinity", p.weight, std::numeric_limits<double>::infinity(), "inf", HAlign::Left},
      {"not a number", p.weight, std::numeric_limits<double>::quiet_NaN(), "nan", HAlign::Left},
      // A value of another kind than the field's shows as what it is.
      {"text held by a number field", p.weight, std::string("heavy"), "heavy", HAlign::Left},
  };
  // The global locale of a country whose decimal separator is a comma.
  const scheduletest::GlobalLocaleScope comma(boost::locale::generator{}("de_DE.UTF-8"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::UserDefinedColumn column(c.field);
    // The value is stored directly in the activity, bypassing the column's type check. Only so can
    // a number field come to hold text, as in the last case.
    p.build->setUserDefinedData(c.field.uuid, c.value);
    const ColumnCell cell = column.getCell(*p.build, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.alignment, c.alignment);
    EXPECT_FALSE(cell.dimmed);
    ASSERT_TRUE(cell.value.has_value());
    // Only the kind is compared, after converting to the cell's variant type. Comparing contents
    // would fail for the not-a-number case, as NaN differs from itself.
    EXPECT_EQ(cell.value->index(), schedule::toColumnValue(c.value).index());
    EXPECT_TRUE(column.getValue(*p.build, &p.storepoint).has_value());
  }
}

// A cell needs both a held value and a field the schedule defines. Taking away the second empties
// the cell and makes the column refuse even a double, the kind this field used to accept.
TEST(UserDefinedColumn, EmptyWithoutAValueOrWithoutTheField) {
  FieldedProject p;
  schedule::UserDefinedColumn column(p.weight);
  EXPECT_EQ(std::string(column.name()), "User Defined Weight");
  EXPECT_EQ(column.getFlags(), schedule::Column::Editable | schedule::Column::Sortable);
  EXPECT_EQ(column.getCell(*p.test, p.context).text, "");
  EXPECT_FALSE(column.getCell(*p.test, p.context).value.has_value());

  p.test->setUserDefinedData(p.weight.uuid, 7.0);
  EXPECT_EQ(column.getCell(*p.test, p.context).text, "7");
  ASSERT_TRUE(p.schedule.removeUserDefinedField(p.weight.uuid));
  // The activity may still hold the value; the schedule no longer defines it.
  EXPECT_EQ(column.getCell(*p.test, p.context).text, "");
  EXPECT_EQ(column.getValue(*p.test, &p.storepoint), std::nullopt);
  EXPECT_FALSE(column.setValue(*p.test, p.context, ColumnValue(8.0)));
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
}

TEST(UserDefinedColumn, OnlyCurrencyFieldsSumInSummaries) {
  FieldedProject p;
  schedule::UserDefinedColumn fee(p.fee);
  p.design->setUserDefinedData(p.fee.uuid, currency_t(1'000));
  p.test->setUserDefinedData(p.fee.uuid, currency_t(2'000));
  // Build holds no fee and is passed over: 1'000 + 2'000 = 3'000 thousandths, shown as $3.00.
  const std::vector<Activity*> group = {p.design, p.build, p.test};
  const ColumnCell sum = fee.getSummaryCell(group, p.context);
  EXPECT_EQ(sum.text, "$3.00");
  EXPECT_TRUE(holds(sum.value, currency_t(3'000)));
  EXPECT_EQ(sum.alignment, HAlign::Right);
  // A group in which nobody holds a fee gives an empty cell rather than $0.00, and so does an
  // empty group.
  EXPECT_EQ(fee.getSummaryCell({p.build, p.manual}, p.context).text, "");
  EXPECT_FALSE(fee.getSummaryCell({p.build, p.manual}, p.context).value.has_value());
  EXPECT_EQ(fee.getSummaryCell({}, p.context).text, "");

  schedule::UserDefinedColumn weight(p.weight);
  p.design->setUserDefinedData(p.weight.uuid, 1.5);
  // Even a single number is not repeated in the summary, so the empty cell comes from the field's
  // type and not from the size of the group.
  EXPECT_EQ(weight.getSummaryCell({p.design}, p.context).text, "");
  EXPECT_EQ(weight.getSummaryCell(group, p.context).text, "");
}

// An edit is taken only if its kind is exactly the field's: no conversion from text to date,
// double to percent or int to double. An accepted edit that alters nothing reports false.
TEST(UserDefinedColumn, EditsMustMatchTheFieldsType) {
  FieldedProject p;
  struct Case {
    const char* name;
    const UserDefinedField& field;
    std::optional<ColumnValue> value;
    bool changed;
  };
  const Case cases[] = {
      {"a string for a text field", p.room, ColumnValue(std::string("North")), true},
      {"the same string again", p.room, ColumnValue(std::string("North")), false},
      {"a date for a date field", p.permit, ColumnValue(at(2024, 2, 1)), true},
      {"a string for a date field", p.permit, ColumnValue(std::string("2024-02-02")), false},
      {"a span for a duration field", p.lead, ColumnValue(days(4)), true},
      {"a percent for a percent field", p.share, ColumnValue(percent_t(0.3)), true},
      {"a double for a percent field", p.share, ColumnValue(0.4), false},
      {"an amount for a currency field", p.fee, ColumnValue(currency_t(5'000)), true},
      {"a bool for a boolean field", p.inspected, ColumnValue(true), true},
      {"a double for a number field", p.weight, ColumnValue(2.5), true},
      {"an int for a number field", p.weight, ColumnValue(std::int32_t{3}), false},
      {"not a number twice is no change", p.weight, ColumnValue(std::numeric_limits<double>::quiet_NaN()), true},
      {"...the second time", p.weight, ColumnValue(std::numeric_limits<double>::quiet_NaN()), false},
      {"no value", p.weight, std::nullopt, false},
  };
  // One copy serves all cases, so the repeat cases depend on the value left by the case before
  // them. NaN needs this most: a plain comparison would call the second NaN a change.
  Activity copy = *p.build;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::UserDefinedColumn column(c.field);
    const std::optional<UserDefinedValue> before = copy.getUserDefinedData(c.field.uuid);
    EXPECT_EQ(column.setValue(copy, p.context, c.value), c.changed);
    const std::optional<UserDefinedValue> after = copy.getUserDefinedData(c.field.uuid);
    if (c.changed) {
      ASSERT_TRUE(after.has_value());
      // This ties two declarations together: the field types must be numbered in the order of the
      // value variant's alternatives. Reordering either one alone breaks it.
      EXPECT_EQ(after->index(), static_cast<std::size_t>(c.field.type));
      EXPECT_EQ(column.getCell(copy, p.context).value->index(), c.value->index());
    } else if (before && !std::holds_alternative<double>(*before)) {
      // A refused edit must leave the old value in place. Doubles are left out because a held NaN
      // never compares equal, even when untouched.
      EXPECT_EQ(after, before);
    }
  }
  // The stored activity was not touched: edits go to the copy given.
  EXPECT_FALSE(p.build->getUserDefinedData(p.room.uuid).has_value());
}

// The column was made from a text field, yet it must judge edits by the current definition under
// that uuid. After the redefinition text is refused and 12.0 is accepted.
TEST(UserDefinedColumn, EditsFollowTheTypeTheScheduleDefinesNow) {
  FieldedProject p;
  schedule::UserDefinedColumn column(p.room);
  // The field is redefined as a number under the same uuid.
  ASSERT_TRUE(p.schedule.removeUserDefinedField(p.room.uuid));
  ASSERT_TRUE(p.schedule.addUserDefinedField({p.room.uuid, "Room", UserDefinedType::Number}));
  EXPECT_FALSE(column.setValue(*p.build, p.context, ColumnValue(std::string("North"))));
  EXPECT_TRUE(column.setValue(*p.build, p.context, ColumnValue(12.0)));
  EXPECT_EQ(column.getCell(*p.build, p.context).text, "12");
}

TEST(UserDefinedColumn, CopyCellsPairsItWithColumnsOfItsFieldsValueType) {
  FieldedProject p;
  const std::shared_ptr<schedule::Column> description = std::make_shared<schedule::DescriptionColumn>();
  const std::shared_ptr<schedule::Column> constraintDate = std::make_shared<schedule::ConstraintDateColumn>();
  const std::shared_ptr<schedule::Column> longestPath = std::make_shared<schedule::LongestPathColumn>();
  const std::shared_ptr<schedule::Column> topological = std::make_shared<schedule::TopologicalIndexColumn>();
  // Matching goes by the field's type, so the same column class pairs with a text, a date or a
  // yes/no column depending on its field. A number field does not pair with the topological index,
  // and a null column matches nothing.
  EXPECT_TRUE(schedule::UserDefinedColumn(p.room).isSameValueType(description));
  EXPECT_FALSE(schedule::UserDefinedColumn(p.room).isSameValueType(constraintDate));
  EXPECT_TRUE(schedule::UserDefinedColumn(p.permit).isSameValueType(constraintDate));
  EXPECT_TRUE(schedule::UserDefinedColumn(p.inspected).isSameValueType(longestPath));
  EXPECT_FALSE(schedule::UserDefinedColumn(p.weight).isSameValueType(topological));
  EXPECT_FALSE(schedule::UserDefinedColumn(p.weight).isSameValueType(nullptr));

  // The description of an activity copied into its Room field.
  EXPECT_TRUE(description->copyValueTo(*p.build, p.context, std::make_shared<schedule::UserDefinedColumn>(p.room)));
  // Source and target are the same activity here, so its own description, "Build", ends up in its
  // Room field.
  EXPECT_EQ(p.build->getUserDefinedData(p.room.uuid), std::optional<UserDefinedValue>(std::string("Build")));
}

TEST(UserDefinedColumn, SortsWithoutValueFirstThenByKindThenByValue) {
  FieldedProject p;
  const Uuid field = p.weight.uuid;
  // Values of mixed kinds, as a file or a changed definition may leave them.
  p.start->setUserDefinedData(field, 2.0);
  // The two strings differ only in case and sort by character code, "B" before "b". Together they
  // come before the numbers, where NaN is placed after -1 and 2 so that the order stays well
  // defined.
  p.design->setUserDefinedData(field, std::string("b"));
  p.build->setUserDefinedData(field, std::numeric_limits<double>::quiet_NaN());
  p.test->setUserDefinedData(field, std::string("B"));
  p.handover->setUserDefinedData(field, -1.0);
  // manual: no value
  schedule::UserDefinedColumn column(p.weight);

  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1030", "A1020", "A1000", "M1010", "M1000", "A1010"}));
  rows = p.rows();
  column.sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "M1000", "M1010", "A1000", "A1020", "A1030"}));

  // The data is sorted by even where the schedule no longer defines the field.
  ASSERT_TRUE(p.schedule.removeUserDefinedField(field));
  // Cells of a removed field are empty, but sorting reads what the activities hold, so the result
  // equals the first one.
  rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1030", "A1020", "A1000", "M1010", "M1000", "A1010"}));
}

TEST(UserDefinedColumn, SortsSpansByCountAloneAndKeepsTies) {
  FieldedProject p;
  const Uuid field = p.lead.uuid;
  // The unit plays no part: 3 weeks and 3 days tie on 3 and keep project order, M1000 before
  // A1010, while 2 hours goes ahead of both and -1 day ahead of that.
  p.start->setUserDefinedData(field, BaseSpan(3, BaseUnit::Weeks));
  p.design->setUserDefinedData(field, BaseSpan(2, BaseUnit::Hours));
  p.build->setUserDefinedData(field, BaseSpan(3, BaseUnit::Days));
  p.test->setUserDefinedData(field, at(2024, 1, 1));  // a date sorts before every span
  p.handover->setUserDefinedData(field, true);        // a bool after them
  p.manual->setUserDefinedData(field, BaseSpan(-1, BaseUnit::Days));
  schedule::UserDefinedColumn column(p.lead);
  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "A1030", "A1000", "M1000", "A1010", "M1010"}));
}

}  // namespace
