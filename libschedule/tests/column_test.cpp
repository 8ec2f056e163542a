/*
 * Checks the behaviour that column classes share, and the TableColumn that holds a column with its
 * label and width. A cell carries an optional variant value beside its text, and the tests follow
 * such values from one column's cell into another activity or another column, where an empty value
 * or another alternative must leave the activity as it was. They also cover cloning, comparison of
 * value types, writing to XML and the two sorting helpers. Tests that edit do so on copies of the
 * fixture's activities, so the fixture itself stays unchanged.
 */
#include "columns/column.h"

#include "columns/blankcolumn.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/tasknotescolumn.h"
#include "columns/variancecolumn.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

// A placeholder has text but no value, so the text alone does not tell whether a cell holds data.
// Code that sorts or copies has to ask the value.
TEST(ColumnCell, EmptyAndPlaceholderCells) {
  const ColumnCell& empty = ColumnCell::empty();
  EXPECT_TRUE(empty.text.empty());
  EXPECT_FALSE(empty.value.has_value());
  EXPECT_FALSE(empty.dimmed);
  EXPECT_FALSE(empty.bold);
  EXPECT_EQ(empty.alignment, schedule::HAlign::Left);

  const ColumnCell placeholder = ColumnCell::placeholder("N/A", schedule::HAlign::Right);
  EXPECT_EQ(placeholder.text, "N/A");
  EXPECT_FALSE(placeholder.value.has_value());
  EXPECT_TRUE(placeholder.dimmed);
  EXPECT_FALSE(placeholder.bold);
  EXPECT_EQ(placeholder.alignment, schedule::HAlign::Right);
}

TEST(ColumnValue, UserDefinedValuesBecomeTheAlternativeTheyHold) {
  struct Case {
    const char* name;
    UserDefinedValue value;
    std::size_t index;
  };
  // The index is the position of the alternative in ColumnValue, so inserting a new alternative
  // before one of these shifts the numbers expected here.
  const Case cases[] = {
      {"text", UserDefinedValue(std::string("Zone 4")), 1},
      {"date", UserDefinedValue(at(2024, 1, 3)), 6},
      {"duration", UserDefinedValue(days(3)), 4},
      {"percent", UserDefinedValue(percent_t(0.25)), 8},
      {"currency", UserDefinedValue(currency_t(1250)), 9},
      {"boolean", UserDefinedValue(true), 15},
      {"number", UserDefinedValue(2.5), 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(schedule::toColumnValue(c.value).index(), c.index);
  }
  EXPECT_EQ(std::get<std::string>(schedule::toColumnValue(UserDefinedValue(std::string("Zone 4")))), "Zone 4");
  EXPECT_EQ(std::get<double>(schedule::toColumnValue(UserDefinedValue(2.5))), 2.5);
  // An empty optional stays empty instead of turning into a value of 0.0.
  EXPECT_FALSE(schedule::toColumnValue(std::optional<double>()).has_value());
}

TEST(ColumnValue, ColumnValueAsAnswersOnlyForItsOwnAlternative) {
  const std::optional<ColumnValue> text = ColumnValue(std::string("x"));
  ASSERT_NE(schedule::columnValueAs<std::string>(text), nullptr);
  EXPECT_EQ(*schedule::columnValueAs<std::string>(text), "x");
  EXPECT_EQ(schedule::columnValueAs<schedule::Instant>(text), nullptr);
  // An empty value and another alternative both answer nullptr, so a caller needs one check for
  // the two cases.
  EXPECT_EQ(schedule::columnValueAs<std::string>(std::nullopt), nullptr);
  // int and bool are different alternatives.
  EXPECT_EQ(schedule::columnValueAs<bool>(std::optional<ColumnValue>(ColumnValue(std::int32_t{1}))), nullptr);
}

TEST(Column, SameValueTypeIsADynamicTestOnTheValueType) {
  const auto earlyStart = std::make_shared<schedule::EarlyStartColumn>();
  const auto lateFinish = std::make_shared<schedule::LateFinishColumn>();
  const auto constraintDate = std::make_shared<schedule::ConstraintDateColumn>();
  const auto totalFloat = std::make_shared<schedule::TotalFloatColumn>();
  const auto id = std::make_shared<schedule::IdColumn>();
  const auto notes = std::make_shared<schedule::TaskNotesColumn>();
  const auto blank = std::make_shared<schedule::BlankColumn>();
  // The variance column compares a date column but has no value type itself. It therefore matches
  // the blank column and not Early Start, as the table below shows.
  const auto variance = std::make_shared<schedule::VarianceColumn>(earlyStart, true);
  struct Case {
    const char* name;
    std::shared_ptr<Column> column;
    std::shared_ptr<Column> other;
    bool same;
  };
  // The test is about the type of the value, not its meaning: an ID and a note match because both
  // are text. Two void columns match even when their classes differ, while an empty pointer
  // matches neither a typed nor a void column.
  const Case cases[] = {
      {"two date columns", earlyStart, lateFinish, true},
      {"date and constraint date", earlyStart, constraintDate, true},
      {"date and float", earlyStart, totalFloat, false},
      {"two text columns", id, notes, true},
      {"itself", totalFloat, totalFloat, true},
      {"empty pointer", earlyStart, nullptr, false},
      {"void columns match each other", blank, variance, true},
      {"void with itself", variance, variance, true},
      {"void and typed", blank, earlyStart, false},
      {"typed and void", earlyStart, variance, false},
      {"void and empty pointer", blank, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.column->isSameValueType(c.other), c.same);
  }
}

TEST(Column, CloneIsANewColumnOfTheSameClassAnsweringTheSame) {
  columntest::ColumnTestProject project;
  const std::shared_ptr<Column> columns[] = {
      std::make_shared<schedule::IdColumn>(),         std::make_shared<schedule::EarlyStartColumn>(),
      std::make_shared<schedule::TotalFloatColumn>(), std::make_shared<schedule::StorepointColumn>(),
      std::make_shared<schedule::BlankColumn>(),
  };
  for (const auto& column : columns) {
    SCOPED_TRACE(column->name());
    const std::shared_ptr<Column> clone = column->clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), column.get());
    // typeid of a dereferenced polymorphic pointer gives the dynamic class, so a clone() inherited
    // from a base class and making only the base would fail here.
    EXPECT_EQ(typeid(*clone), typeid(*column));
    EXPECT_STREQ(clone->name(), column->name());
    EXPECT_EQ(clone->getFlags(), column->getFlags());
    for (Activity* activity : project.rows()) {
      EXPECT_EQ(clone->getCell(*activity, project.context).text, column->getCell(*activity, project.context).text);
    }
  }
}

TEST(Column, CloneSharesTheMembersOfTheOriginal) {
  columntest::ColumnTestProject project;
  const auto compared = std::make_shared<schedule::EarlyStartColumn>();
  const auto variance = std::make_shared<schedule::VarianceColumn>(compared, false);
  // Counted after the variance column was made, so its share is already included and the clone has
  // to add exactly one. A deep copy of the compared column would leave the count as it is.
  const long holders = compared.use_count();

  const std::shared_ptr<Column> clone = variance->clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(typeid(*clone), typeid(schedule::VarianceColumn));
  EXPECT_STREQ(clone->name(), "Early Start Variance Descending");
  EXPECT_EQ(clone->getFlags(), 0);
  // The clone holds the same compared column, not a copy of it.
  EXPECT_EQ(compared.use_count(), holders + 1);
  EXPECT_EQ(static_cast<const schedule::VarianceColumn&>(*clone).getComparedColumn(), compared);
}

TEST(Column, SetValueRefusesEmptyValuesAndOtherAlternatives) {
  columntest::ColumnTestProject project;
  struct Case {
    const char* name;
    std::shared_ptr<Column> column;
    ColumnValue otherAlternative;
  };
  // Many of the wrong values could be converted with a little effort, such as the int holding a
  // ConstraintType, a date written as text, or 4.0 as a duration. setValue must refuse them as
  // they stand, since the alternative decides and not the content.
  const Case cases[] = {
      {"description given a date", std::make_shared<schedule::DescriptionColumn>(), ColumnValue(at(2024, 2, 1))},
      {"task notes given a uuid", std::make_shared<schedule::TaskNotesColumn>(), ColumnValue(schedule::newUuid())},
      {"constraint type given an int", std::make_shared<schedule::ConstraintTypeColumn>(),
       ColumnValue(static_cast<std::int32_t>(ConstraintType::StartNoEarlier))},
      {"constraint date given a string", std::make_shared<schedule::ConstraintDateColumn>(),
       ColumnValue(std::string("02/01/24"))},
      {"current start given a span", std::make_shared<schedule::CurrentStartColumn>(), ColumnValue(days(2))},
      {"current finish given a string", std::make_shared<schedule::CurrentFinishColumn>(),
       ColumnValue(std::string("02/01/24"))},
      {"original duration given a double", std::make_shared<schedule::OriginalDurationColumn>(), ColumnValue(4.0)},
      {"remaining duration given a calendar period", std::make_shared<schedule::RemainingDurationColumn>(),
       ColumnValue(schedule::RealBasePeriod(at(2024, 1, 1), at(2024, 1, 3), BaseUnit::Days))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps a wrongly accepted value from reaching the next case or the
    // fixture.
    Activity activity(*project.test);
    // The cell is taken before and after both calls, so a refusal that still altered the activity
    // is caught by its text, its dimming or the presence of a value.
    const ColumnCell before = c.column->getCell(activity, project.context);
    EXPECT_FALSE(c.column->setValue(activity, project.context, std::nullopt));
    EXPECT_FALSE(c.column->setValue(activity, project.context, c.otherAlternative));
    const ColumnCell after = c.column->getCell(activity, project.context);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.dimmed, before.dimmed);
    EXPECT_EQ(after.value.has_value(), before.value.has_value());
  }
}

// copyValue answers whether the target changed, not whether the columns fit together. A repeated
// copy, a source cell without a value and a column that takes no values therefore all return
// false.
TEST(Column, CopyValueFillsTheSameColumnOfAnotherActivity) {
  columntest::ColumnTestProject project;
  const schedule::DescriptionColumn description;
  Activity target(*project.manual);
  EXPECT_TRUE(description.copyValue(*project.build, target, project.context));
  EXPECT_EQ(target.getDescription(), "Build");
  // Copying it again changes nothing.
  EXPECT_FALSE(description.copyValue(*project.build, target, project.context));

  // A cell without a value (an empty constraint) fills nothing.
  const schedule::ConstraintTypeColumn constraint;
  // The target gets a constraint first, so that a copy which cleared it instead of leaving it
  // alone would be noticed.
  target.setConstraint(ConstraintType::MustStartOn, at(2024, 1, 15));
  EXPECT_FALSE(constraint.copyValue(*project.build, target, project.context));
  EXPECT_EQ(target.getConstraintType(), ConstraintType::MustStartOn);

  // Identity columns take nothing.
  const schedule::IdColumn id;
  EXPECT_FALSE(id.copyValue(*project.build, target, project.context));
  // A1030 is the ID the target took over from the manual activity it was copied from.
  EXPECT_EQ(target.getId(), "A1030");
}

TEST(Column, CopyValueToGivesTheCellToAnotherColumnOfTheSameActivity) {
  columntest::ColumnTestProject project;
  const auto description = std::make_shared<schedule::DescriptionColumn>();
  const auto notes = std::make_shared<schedule::TaskNotesColumn>();
  const auto lateStart = std::make_shared<schedule::LateStartColumn>();
  Activity activity(*project.test);
  // These notes differ from the description "Test", so the first copy has something to overwrite
  // and can return true.
  activity.setNotes("Check rig first");

  // Equal value types are the precondition for the copies between these two columns. The date
  // column further down does not meet it.
  ASSERT_TRUE(description->isSameValueType(notes));
  EXPECT_TRUE(description->copyValueTo(activity, project.context, notes));
  EXPECT_EQ(activity.getNotes(), "Test");

  // The same text again: no change.
  EXPECT_FALSE(notes->copyValueTo(activity, project.context, description));
  // The notes end in two blanks and the description arrives without them, so the text is trimmed
  // on its way. A later comparison of the two fields must allow for that.
  activity.setNotes("Rig ready  ");
  EXPECT_TRUE(notes->copyValueTo(activity, project.context, description));
  EXPECT_EQ(activity.getDescription(), "Rig ready");

  // A value of another type is refused by the target.
  EXPECT_FALSE(lateStart->copyValueTo(activity, project.context, description));
  EXPECT_EQ(activity.getDescription(), "Rig ready");

  // Captured from here on, so the message checked belongs to the call with the null target. It
  // names the source column, as there is no target to name.
  LogCapture log;
  EXPECT_FALSE(description->copyValueTo(activity, project.context, nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Description"));
}

TEST(Column, SerializeSetsOrReplacesTheDataAttribute) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("sort");
  document.InsertEndChild(element);
  // An element that already names a column stands for a layout saved again: the old name must give
  // way, and the other attribute must stay.
  element->SetAttribute("data", "Old Name");
  element->SetAttribute("ascending", "true");

  EXPECT_TRUE(schedule::EarlyStartColumn().serialize(element));
  EXPECT_STREQ(element->Attribute("data"), "Early Start");
  EXPECT_STREQ(element->Attribute("ascending"), "true");
  // Attribute() returns the first match, so a second "data" attribute would go unnoticed without
  // counting them.
  int dataAttributes = 0;
  for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
    if (std::string(a->Name()) == "data") ++dataAttributes;
  }
  EXPECT_EQ(dataAttributes, 1);

  LogCapture log;
  EXPECT_FALSE(schedule::EarlyStartColumn().serialize(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Early Start"));
}

TEST(TableColumn, SerializeWritesLabelWidthAndDataInOrderAsTheLastChild) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* table = document.NewElement("table");
  document.InsertEndChild(table);
  // An existing child makes the position testable: the new element must come after it, not in
  // front of it or in its place.
  table->InsertEndChild(document.NewElement("first"));

  const TableColumn column(std::make_shared<schedule::OriginalDurationColumn>(), "Original\nDuration", 80);
  EXPECT_FALSE(column.flag);
  ASSERT_TRUE(column.serialize(table));

  const tinyxml2::XMLElement* written = table->LastChildElement();
  ASSERT_NE(written, nullptr);
  EXPECT_STREQ(written->Name(), "column");
  // Gathered in document order and compared as a sequence, so a changed order of label, width and
  // data fails as well as a changed value.
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const tinyxml2::XMLAttribute* a = written->FirstAttribute(); a != nullptr; a = a->Next()) {
    attributes.emplace_back(a->Name(), a->Value());
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"label", "Original\nDuration"}, {"width", "80"}, {"data", "Original Duration"}};
  EXPECT_EQ(attributes, expected);
  EXPECT_STREQ(table->FirstChildElement()->Name(), "first");
}

TEST(TableColumn, SerializeRefusesAMissingParentOrColumn) {
  LogCapture log;
  const TableColumn column(std::make_shared<schedule::IdColumn>(), "ID", 60);
  EXPECT_FALSE(column.serialize(nullptr));

  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* table = document.NewElement("table");
  document.InsertEndChild(table);
  // Has a label but no column, hence no name for the "data" attribute. The error can identify it
  // by its label alone.
  const TableColumn withoutColumn(nullptr, "Lost", 60);
  EXPECT_FALSE(withoutColumn.serialize(table));
  // The refusal has to come before an element is inserted, or the table would keep a half-written
  // column.
  EXPECT_EQ(table->FirstChildElement(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Lost"));
}

TEST(TableColumn, EqualWhenTheyHoldTheSameColumnObjectLabelWidthAndFlag) {
  const auto id = std::make_shared<schedule::IdColumn>();
  const TableColumn reference(id, "ID", 60);
  // The flag is not a constructor argument, so it is set afterwards on a copy that is otherwise
  // equal.
  TableColumn flagged(id, "ID", 60);
  flagged.flag = true;
  struct Case {
    const char* name;
    TableColumn other;
    bool equal;
  };
  // Columns are compared by pointer. A clone of the same class and name makes the table column
  // unequal, so code that clones columns cannot rely on == to find them again.
  const Case cases[] = {
      {"same everything", TableColumn(id, "ID", 60), true},
      {"another column object of the same class", TableColumn(id->clone(), "ID", 60), false},
      {"another label", TableColumn(id, "Activity\nID", 60), false},
      {"another width", TableColumn(id, "ID", 61), false},
      {"another flag", flagged, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reference == c.other, c.equal);
  }
}

// The sorting helpers every family uses: descending is the ascending order
// reversed, ties included, and the keyed variant computes each key once.
TEST(ColumnSortHelpers, DescendingReversesTiesAndKeyedSortComputesEachKeyOnce) {
  // Owns the activities, while rows holds plain pointers for the helpers to reorder. The pointers
  // stay valid as this vector grows because each activity has its own allocation.
  std::vector<std::unique_ptr<Activity>> owned;
  std::vector<Activity*> rows;
  // (ID, total float): ties on 2.
  for (const auto& [id, floatDays] :
       std::vector<std::pair<std::string, int>>{{"A1", 2}, {"A2", 0}, {"A3", 2}, {"A4", 5}, {"A5", 2}}) {
    owned.push_back(std::make_unique<Activity>(id, BaseUnit::Days));
    owned.back()->setTotalFloat(days(floatDays));
    rows.push_back(owned.back().get());
  }
  const auto ids = [](const std::vector<Activity*>& v) {
    std::vector<std::string> out;
    for (const Activity* a : v) out.push_back(a->getId());
    return out;
  };
  const auto less = [](const Activity& a, const Activity& b) {
    return a.getTotalFloat().count < b.getTotalFloat().count;
  };
  // Captured by reference in keyOf, so it goes on counting even if the helper copies the function
  // object.
  int keysComputed = 0;
  const auto keyOf = [&keysComputed](const Activity& a) {
    ++keysComputed;
    return a.getTotalFloat().count;
  };
  struct Case {
    const char* name;
    bool ascending;
    std::vector<std::string> expected;
  };
  // Ascending, the floats are 0, 2, 2, 2, 5. Descending is that list read backwards, giving A4,
  // A5, A3, A1, A2. A stable sort with the comparison turned round would keep the ties as A1, A3,
  // A5 and fail.
  const Case cases[] = {
      {"ascending keeps ties in order", true, {"A2", "A1", "A3", "A5", "A4"}},
      {"descending reverses ties", false, {"A4", "A5", "A3", "A1", "A2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both helpers start from the original order, since the expected order of ties depends on it.
    std::vector<Activity*> compared = rows;
    schedule::stableSortActivities(compared, c.ascending, less);
    EXPECT_EQ(ids(compared), c.expected);

    std::vector<Activity*> keyed = rows;
    keysComputed = 0;
    schedule::stableSortActivitiesByKey(keyed, c.ascending, keyOf);
    EXPECT_EQ(ids(keyed), c.expected);
    // Five rows need five keys. Computing keys inside the comparison would take two for each of at
    // least four comparisons, so eight or more.
    EXPECT_EQ(keysComputed, static_cast<int>(rows.size()));
  }

  // An empty list must pass through the descending branch too, where the reversal has nothing to
  // work on.
  std::vector<Activity*> none;
  schedule::stableSortActivitiesByKey(none, false, keyOf);
  EXPECT_TRUE(none.empty());
}

}  // namespace
