/*
 * Checks the columns that show, edit and sort by an activity's own fields: its UUID, ID,
 * constraint type, constraint date and description, plus the storepoint it is viewed in. Tests
 * give a column an activity and a context, then compare the returned cell, or the activity's
 * fields after setValue. Tests that need a storepoint or a layout take them from a
 * ColumnTestProject; the others pass a default ColumnContext. Sort tests hand a vector of pointers
 * to a column and compare the resulting order of IDs. Case tables carry a name that SCOPED_TRACE
 * adds to a failure message.
 */
#include "columns/identitycolumns.h"

#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "schedulingsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;

using columntest::idsOf;

// The three special values of a Boost time. A constraint can store them, but the date column shows
// them as blank and refuses them as edits, so the tests need each one by itself.
Instant notADateTime() { return Instant(boost::posix_time::not_a_date_time); }
Instant plusInfinity() { return Instant(boost::posix_time::pos_infin); }
Instant minusInfinity() { return Instant(boost::posix_time::neg_infin); }

// Calls go through the base class pointer, so one loop covers the six columns. Only the storepoint
// column has no flags at all, which agrees with the later test where it refuses an edit and leaves
// the row order alone.
TEST(IdentityColumns, NamesFlagsAndAlignment) {
  using enum schedule::Column::Flag;
  columntest::ColumnTestProject project;
  Activity& activity = *project.build;
  // Without a constraint the two constraint cells would be blank, and the check below that each
  // cell has text would fail for them.
  activity.setConstraint(ConstraintType::StartNoEarlier, at(2024, 1, 15));
  struct Case {
    std::shared_ptr<schedule::Column> column;
    std::string name;
    int flags;
    schedule::HAlign alignment;
  };
  // Editable only describes the column: the UUID and ID columns carry it, yet their setValue
  // returns false for the values tried in a later test.
  const Case cases[] = {
      {std::make_shared<schedule::UuidColumn>(), "UUID", Editable | Identity | Sortable, schedule::HAlign::Center},
      {std::make_shared<schedule::IdColumn>(), "ID", Editable | Identity | Sortable, schedule::HAlign::Center},
      {std::make_shared<schedule::ConstraintTypeColumn>(), "Constraint Type", Editable | Sortable,
       schedule::HAlign::Left},
      {std::make_shared<schedule::ConstraintDateColumn>(), "Constraint Date", Editable | Sortable,
       schedule::HAlign::Left},
      {std::make_shared<schedule::StorepointColumn>(), "Storepoint", 0, schedule::HAlign::Left},
      {std::make_shared<schedule::DescriptionColumn>(), "Description", Editable | Sortable, schedule::HAlign::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.column->name(), c.name);
    EXPECT_EQ(c.column->getFlags(), c.flags);
    const ColumnCell cell = c.column->getCell(activity, project.context);
    EXPECT_EQ(cell.alignment, c.alignment);
    EXPECT_FALSE(cell.dimmed);
    EXPECT_FALSE(cell.bold);
    EXPECT_FALSE(cell.text.empty());
    // None of them aggregates or compares.
    const ColumnCell summary = c.column->getSummaryCell(project.rows(), project.context);
    // Both the text and the value must be missing, since a cell can carry either without the
    // other: the storepoint cell has text but no value.
    EXPECT_TRUE(summary.text.empty());
    EXPECT_FALSE(summary.value.has_value());
    const ColumnCell comparison = c.column->getComparisonCell(activity, &project.storepoint, *project.design,
                                                              &project.storepoint, project.layout);
    EXPECT_TRUE(comparison.text.empty());
    EXPECT_FALSE(comparison.value.has_value());
  }
}

TEST(IdentityColumns, UuidTextIsLowerCaseHexInGroupsOfEightFourFourFourTwelve) {
  schedule::Uuid uuid{};
  // Byte i holds the number i, so a swapped or dropped byte shows in the text. The first four
  // bytes give the group 00010203, and byte 10 gives 0a, which proves both the leading zero and
  // the lower case.
  for (std::size_t i = 0; i < uuid.size(); ++i) uuid.data[i] = static_cast<std::uint8_t>(i);
  const Activity activity("A1", BaseUnit::Days, uuid);
  const ColumnCell cell = schedule::UuidColumn().getCell(activity, ColumnContext{});
  EXPECT_EQ(cell.text, "00010203-0405-0607-0809-0a0b0c0d0e0f");
  ASSERT_TRUE(cell.value.has_value());
  // std::get throws if the variant holds another alternative, so this line checks the type of the
  // value as well as its content.
  EXPECT_EQ(std::get<schedule::Uuid>(*cell.value), uuid);
}

TEST(IdentityColumns, IdCellCarriesTheIdAndIdentityColumnsRefuseEveryValue) {
  Activity activity("A1010", BaseUnit::Days);
  const schedule::IdColumn id;
  const schedule::UuidColumn uuid;
  const ColumnCell cell = id.getCell(activity, ColumnContext{});
  EXPECT_EQ(cell.text, "A1010");
  ASSERT_TRUE(cell.value.has_value());
  EXPECT_EQ(std::get<std::string>(*cell.value), "A1010");

  // The constructor was given no UUID here, so the one it has is read first to compare with after
  // the refused edits.
  const schedule::Uuid before = activity.getUuid();
  // Each column is offered the alternative its own cells carry, so the refusal cannot be put down
  // to a value of the wrong type.
  EXPECT_FALSE(id.setValue(activity, ColumnContext{}, ColumnValue(std::string("B2000"))));
  EXPECT_FALSE(uuid.setValue(activity, ColumnContext{}, ColumnValue(schedule::newUuid())));
  EXPECT_EQ(activity.getId(), "A1010");
  EXPECT_EQ(activity.getUuid(), before);
}

TEST(IdentityColumns, ConstraintCells) {
  columntest::ColumnTestProject project;
  struct Case {
    const char* name;
    ConstraintType type;
    Instant date;
    std::string typeText;
    std::string dateText;
  };
  // Two separate rules blank the cells. The type cell is blank only for AsSoonAsPossible. The date
  // cell is blank for AsSoonAsPossible and AsLateAsPossible even when a date is stored, and for
  // the other types when the date is not finite. So MustStartOn at plus infinity still shows "Must
  // start on" beside an empty date.
  const Case cases[] = {
      {"no constraint", ConstraintType::AsSoonAsPossible, at(2024, 1, 15), "", ""},
      {"as late as possible hides a stored date", ConstraintType::AsLateAsPossible, at(2024, 1, 15),
       "As late as possible", ""},
      {"start no earlier", ConstraintType::StartNoEarlier, at(2024, 1, 15), "Start no earlier", "01/15/24"},
      {"must finish on", ConstraintType::MustFinishOn, at(2024, 2, 29), "Must finish on", "02/29/24"},
      {"unset date", ConstraintType::FinishNoLater, notADateTime(), "Finish no later", ""},
      {"date at plus infinity", ConstraintType::MustStartOn, plusInfinity(), "Must start on", ""},
      {"date at minus infinity", ConstraintType::StartNoLater, minusInfinity(), "Start no later", ""},
  };
  const schedule::ConstraintTypeColumn typeColumn;
  const schedule::ConstraintDateColumn dateColumn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy for each case keeps the project's activity unchanged and stops one case's constraint
    // from reaching the next.
    Activity activity(*project.test);
    activity.setConstraint(c.type, c.date);

    const ColumnCell typeCell = typeColumn.getCell(activity, project.context);
    EXPECT_EQ(typeCell.text, c.typeText);
    // Text and value come and go together: a blank cell must not carry a hidden value.
    EXPECT_EQ(typeCell.value.has_value(), !c.typeText.empty());
    if (typeCell.value) {
      EXPECT_EQ(std::get<ConstraintType>(*typeCell.value), c.type);
    }

    const ColumnCell dateCell = dateColumn.getCell(activity, project.context);
    EXPECT_EQ(dateCell.text, c.dateText);
    EXPECT_EQ(dateCell.value.has_value(), !c.dateText.empty());
    if (dateCell.value) {
      // Comparing with == is enough here, because a date cell has a value only in the cases with a
      // finite date.
      EXPECT_EQ(std::get<Instant>(*dateCell.value), c.date);
    }

    // The values are there whatever the cells show.
    EXPECT_EQ(typeColumn.getValue(activity, &project.storepoint), c.type);
    const std::optional<Instant> value = dateColumn.getValue(activity, &project.storepoint);
    // A fatal check, because the next step dereferences the optional.
    ASSERT_TRUE(value.has_value());
    // By ticks: not-a-date-time is not equal to itself under ==.
    EXPECT_EQ(schedule::engine::tickKey(*value), schedule::engine::tickKey(c.date));
  }
}

// setConstraint stores the number as given, so the bad value is noticed only when a cell is asked
// for. The caller gets an exception and the log gets an error.
TEST(IdentityColumns, ConstraintTypeOutsideTheEnumerationIsLoggedAndThrows) {
  Activity activity("A1", BaseUnit::Days);
  activity.setConstraint(static_cast<ConstraintType>(9), at(2024, 1, 15));
  // Must exist before getCell runs, so that the message logged on the way to the exception is
  // captured.
  LogCapture log;
  try {
    schedule::ConstraintTypeColumn().getCell(activity, ColumnContext{});
    // Reached only when getCell returns normally; without it the test would pass with no exception
    // thrown.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "invalid constraint");
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid constraint while trying getCell"));
}

// An edit may store another type than the one requested. Finish milestones and flags turn a start
// constraint into its finish counterpart, start milestones and flags do the reverse, and tasks and
// hammocks keep the request. A finite stored date survives; otherwise a date is taken from the
// current period. For a task, StartNoEarlier on January 22 changed to FinishNoLater keeps January
// 22, while an infinite date changed to StartNoLater becomes January 8.
TEST(IdentityColumns, ConstraintTypeEditFitsTheActivityTypeAndChoosesTheDate) {
  const Instant start = at(2024, 1, 8);
  // Differs from the start so that a case shows which end was taken. Only the task cases with a
  // finish constraint or AsLateAsPossible expect this one; the milestone and flag cases expect the
  // start whichever type was requested.
  const Instant finish = at(2024, 1, 13);  // end of the current dates
  const Instant kept = at(2024, 1, 22);
  struct Case {
    const char* name;
    Activity::Type activityType;
    // An empty initializer means no constraint and no usable date, so the edit has to find a date
    // itself.
    ActivityConstraint before;
    ConstraintType requested;
    // Differs from the requested type where the activity has only the other end to constrain, for
    // example StartNoLater on a finish flag stored as FinishNoLater.
    ConstraintType storedType;
    Instant storedDate;
  };
  const Case cases[] = {
      {"start constraint on a task takes the start",
       Activity::Task,
       {},
       ConstraintType::MustStartOn,
       ConstraintType::MustStartOn,
       start},
      {"finish constraint on a task takes the finish",
       Activity::Task,
       {},
       ConstraintType::FinishNoLater,
       ConstraintType::FinishNoLater,
       finish},
      {"as late as possible takes the finish",
       Activity::Task,
       {},
       ConstraintType::AsLateAsPossible,
       ConstraintType::AsLateAsPossible,
       finish},
      {"a stored date is kept",
       Activity::Task,
       {ConstraintType::StartNoEarlier, kept},
       ConstraintType::FinishNoLater,
       ConstraintType::FinishNoLater,
       kept},
      {"an infinite stored date is replaced",
       Activity::Task,
       {ConstraintType::StartNoEarlier, plusInfinity()},
       ConstraintType::StartNoLater,
       ConstraintType::StartNoLater,
       start},
      {"hammock keeps a start constraint",
       Activity::Hammock,
       {},
       ConstraintType::StartNoEarlier,
       ConstraintType::StartNoEarlier,
       start},
      {"finish milestone: start no earlier",
       Activity::FinishMilestone,
       {},
       ConstraintType::StartNoEarlier,
       ConstraintType::FinishNoEarlier,
       start},
      {"finish flag: start no later",
       Activity::FinishFlag,
       {},
       ConstraintType::StartNoLater,
       ConstraintType::FinishNoLater,
       start},
      {"finish milestone: must start on",
       Activity::FinishMilestone,
       {},
       ConstraintType::MustStartOn,
       ConstraintType::MustFinishOn,
       start},
      {"start flag: must finish on",
       Activity::StartFlag,
       {},
       ConstraintType::MustFinishOn,
       ConstraintType::MustStartOn,
       start},
      {"start milestone: finish no earlier",
       Activity::StartMilestone,
       {},
       ConstraintType::FinishNoEarlier,
       ConstraintType::StartNoEarlier,
       start},
      {"start milestone: finish no later",
       Activity::StartMilestone,
       {},
       ConstraintType::FinishNoLater,
       ConstraintType::StartNoLater,
       start},
      {"start flag keeps as late as possible",
       Activity::StartFlag,
       {},
       ConstraintType::AsLateAsPossible,
       ConstraintType::AsLateAsPossible,
       start},
  };
  const schedule::ConstraintTypeColumn column;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity("A1", BaseUnit::Days);
    activity.setType(c.activityType);
    // The activity type and the period have to be in place before setValue, which derives the
    // stored type and date from them.
    activity.setCurrentPeriod(schedule::Period(start, finish));
    activity.setConstraint(c.before);
    EXPECT_TRUE(column.setValue(activity, ColumnContext{}, ColumnValue(c.requested)));
    EXPECT_EQ(activity.getConstraintType(), c.storedType);
    // The dates can be compared with == because each expected one is finite.
    EXPECT_EQ(activity.getConstraintDate(), c.storedDate);
  }
}

// A refused edit returns false and leaves the type and the date as they were. One activity serves
// all four cases, since none of them may change it.
TEST(IdentityColumns, ConstraintTypeEditRefusals) {
  Activity activity("A1", BaseUnit::Days);
  activity.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 13)));
  // January 12 is neither end of the period, so a refusal that still replaced the date with the
  // start or the finish would be noticed.
  activity.setConstraint(ConstraintType::FinishNoLater, at(2024, 1, 12));
  const ActivityConstraint before = activity.getConstraint();
  const schedule::ConstraintTypeColumn column;
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
  };
  // The string case uses the wording the type cell displays, which shows that setValue does not
  // parse text. The last case returns false, whereas getCell throws for a stored type outside the
  // enumeration.
  const Case cases[] = {
      {"empty value", std::nullopt},
      {"another alternative", ColumnValue(std::string("Must start on"))},
      {"the type it already has", ColumnValue(ConstraintType::FinishNoLater)},
      {"a number outside the enumeration", ColumnValue(static_cast<ConstraintType>(8))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(column.setValue(activity, ColumnContext{}, c.value));
    EXPECT_EQ(activity.getConstraint(), before);
  }
}

// The return value tells whether anything changed, so a valid date equal to the stored one also
// gives false. Missing, infinite and wrongly typed values are refused in the same way.
TEST(IdentityColumns, ConstraintDateEditKeepsTheTypeAndIgnoresUnusableDates) {
  const schedule::ConstraintDateColumn column;
  struct Case {
    const char* name;
    ActivityConstraint before;
    std::optional<ColumnValue> value;
    bool changed;
    // Given in full, type included, so that a case also fails if the edit disturbs the type.
    ActivityConstraint after;
  };
  const Case cases[] = {
      {"a date for a constraint",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(at(2024, 1, 9)),
       true,
       {ConstraintType::MustFinishOn, at(2024, 1, 9)}},
      {"a date without a constraint is stored",
       {},
       ColumnValue(at(2024, 1, 9)),
       true,
       {ConstraintType::AsSoonAsPossible, at(2024, 1, 9)}},
      {"the same date",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(at(2024, 1, 5)),
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
      {"not-a-date-time",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(notADateTime()),
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
      {"plus infinity",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(plusInfinity()),
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
      {"minus infinity",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(minusInfinity()),
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
      {"empty value",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       std::nullopt,
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
      {"another alternative",
       {ConstraintType::MustFinishOn, at(2024, 1, 5)},
       ColumnValue(ConstraintType::MustStartOn),
       false,
       {ConstraintType::MustFinishOn, at(2024, 1, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity activity("A1", BaseUnit::Days);
    activity.setConstraint(c.before);
    EXPECT_EQ(column.setValue(activity, ColumnContext{}, c.value), c.changed);
    EXPECT_EQ(activity.getConstraint(), c.after);
  }

  // A date stored without a constraint stays out of sight until a type is set.
  Activity activity("A1", BaseUnit::Days);
  ASSERT_TRUE(column.setValue(activity, ColumnContext{}, ColumnValue(at(2024, 1, 9))));
  // The type is still AsSoonAsPossible, which blanks the cell although the date is stored.
  EXPECT_TRUE(column.getCell(activity, ColumnContext{}).text.empty());
  // Passes the stored date back in, because setConstraint takes the type and the date together.
  activity.setConstraint(ConstraintType::FinishNoEarlier, activity.getConstraintDate());
  EXPECT_EQ(column.getCell(activity, ColumnContext{}).text, "01/09/24");
}

TEST(IdentityColumns, DescriptionEdits) {
  const schedule::DescriptionColumn column;
  Activity activity("A1", BaseUnit::Days);
  activity.setDescription("Pour slab");

  // Trailing spaces and tabs are cut before the text is stored, and the edit counts as a change
  // because "Cure slab" differs from "Pour slab".
  EXPECT_TRUE(column.setValue(activity, ColumnContext{}, ColumnValue(std::string("Cure slab  \t "))));
  EXPECT_EQ(activity.getDescription(), "Cure slab");
  // The same text again (trailing blanks aside) changes nothing.
  EXPECT_FALSE(column.setValue(activity, ColumnContext{}, ColumnValue(std::string("Cure slab "))));
  // A missing value does not clear the description; like a value of another alternative, it is
  // refused.
  EXPECT_FALSE(column.setValue(activity, ColumnContext{}, std::nullopt));
  EXPECT_FALSE(column.setValue(activity, ColumnContext{}, ColumnValue(schedule::newUuid())));
  EXPECT_EQ(activity.getDescription(), "Cure slab");

  const ColumnCell cell = column.getCell(activity, ColumnContext{});
  EXPECT_EQ(cell.text, "Cure slab");
  ASSERT_TRUE(cell.value.has_value());
  EXPECT_EQ(std::get<std::string>(*cell.value), "Cure slab");
}

TEST(IdentityColumns, StorepointColumnShowsTheContextStorepointAndTakesNothing) {
  columntest::ColumnTestProject project;
  const schedule::StorepointColumn column;
  for (Activity* activity : project.rows()) {
    SCOPED_TRACE(activity->getId());
    const ColumnCell cell = column.getCell(*activity, project.context);
    EXPECT_EQ(cell.text, "Current");
    // The cell offers only text, although getValue does return the storepoint pointer.
    EXPECT_FALSE(cell.value.has_value());
    EXPECT_EQ(column.getValue(*activity, &project.storepoint), &project.storepoint);
    // Even the storepoint already shown, in the alternative getValue returns, is refused.
    EXPECT_FALSE(column.setValue(*activity, project.context, ColumnValue(&project.storepoint)));
  }
  // Whatever storepoint it is asked about, the value is that storepoint.
  EXPECT_EQ(column.getValue(*project.build, nullptr), std::optional<Storepoint*>(nullptr));
  // The text comes from the context, so a default context leaves it empty.
  EXPECT_TRUE(column.getCell(*project.build, ColumnContext{}).text.empty());

  // These rows are in neither ascending nor descending order of ID, so a sort by ID in either
  // direction would move them. The descending call must not reverse them either, unlike equal keys
  // in the sortable columns.
  std::vector<Activity*> rows = {project.test, project.start, project.manual};
  column.sort(rows, true, project.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "M1000", "A1030"}));
  column.sort(rows, false, project.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "M1000", "A1030"}));
}

// The bytes between the first and the last stay zero, so two UUIDs with the same first byte differ
// only in the last one. A sort has to compare the full length to order them.
schedule::Uuid uuidStartingWith(std::uint8_t first, std::uint8_t last) {
  schedule::Uuid uuid{};
  uuid.data[0] = first;
  uuid.data[15] = last;
  return uuid;
}

// Activities with the given IDs; the test sets the other fields.
struct Rows {
  // Owns the activities for as long as the test uses the pointers. Each one is allocated
  // separately, so its address stays the same when the vector grows.
  std::vector<std::unique_ptr<Activity>> owned;
  // The vector handed to sort, which reorders these pointers while the owning vector keeps its
  // order.
  std::vector<Activity*> pointers;

  // The default argument is evaluated on each call, so rows added without a UUID get one of their
  // own. The returned reference stays valid after later calls.
  Activity& add(const std::string& id, const schedule::Uuid& uuid = schedule::newUuid()) {
    owned.push_back(std::make_unique<Activity>(id, BaseUnit::Days, uuid));
    pointers.push_back(owned.back().get());
    return *owned.back();
  }
};

TEST(IdentityColumns, SortKeys) {
  struct Entry {
    std::string id;
    // Compared as unsigned bytes: "B" comes before "Ba" as its prefix, both come before "a", and
    // the byte 0xc3 comes after the ASCII letters.
    std::string description;
    // Dates sort by their ticks, which place minus infinity first, then finite dates, then
    // not-a-date-time, then plus infinity. A row without a constraint therefore lands between
    // March 1 and plus infinity.
    ActivityConstraint constraint;
    schedule::Uuid uuid;
  };
  struct Case {
    const char* name;
    std::shared_ptr<schedule::Column> column;
    bool ascending;
    std::vector<Entry> rows;
    std::vector<std::string> expected;
  };
  // Shared by the rows of the cases that are not about UUIDs, so that their order cannot come from
  // it.
  const schedule::Uuid nil{};
  // Natural order compares digit runs as numbers, so A9 comes before A10 and A100, where plain
  // text order would put it last of the three. A descending sort is the ascending result reversed,
  // ties included: X, Y, X, X sorts up to 1, 3, 4, 2 and therefore down to 2, 4, 3, 1. For UUIDs,
  // 0x80 must follow 0x01; as a signed byte it would be negative and come first.
  const Case cases[] = {
      {"ID in natural order",
       std::make_shared<schedule::IdColumn>(),
       true,
       {{"A10", "", {}, nil}, {"B1", "", {}, nil}, {"A9", "", {}, nil}, {"A100", "", {}, nil}},
       {"A9", "A10", "A100", "B1"}},
      {"ID descending",
       std::make_shared<schedule::IdColumn>(),
       false,
       {{"A10", "", {}, nil}, {"B1", "", {}, nil}, {"A9", "", {}, nil}},
       {"B1", "A10", "A9"}},
      {"description byte-wise: upper case first, shorter first, high bytes last",
       std::make_shared<schedule::DescriptionColumn>(),
       true,
       {{"1", "a", {}, nil}, {"2", "\xc3\xa9tude", {}, nil}, {"3", "B", {}, nil}, {"4", "Ba", {}, nil}},
       {"3", "4", "1", "2"}},
      {"equal descriptions descending come in reverse order",
       std::make_shared<schedule::DescriptionColumn>(),
       false,
       {{"1", "X", {}, nil}, {"2", "Y", {}, nil}, {"3", "X", {}, nil}, {"4", "X", {}, nil}},
       {"2", "4", "3", "1"}},
      {"constraint type: none first",
       std::make_shared<schedule::ConstraintTypeColumn>(),
       true,
       {{"1", "", {ConstraintType::StartNoLater, {}}, nil},
        {"2", "", {}, nil},
        {"3", "", {ConstraintType::AsLateAsPossible, {}}, nil},
        {"4", "", {ConstraintType::MustStartOn, {}}, nil}},
       {"2", "3", "4", "1"}},
      {"constraint date by ticks whatever the type",
       std::make_shared<schedule::ConstraintDateColumn>(),
       true,
       {{"1", "", {ConstraintType::MustStartOn, plusInfinity()}, nil},
        {"2", "", {}, nil},
        {"3", "", {ConstraintType::AsSoonAsPossible, at(2024, 3, 1)}, nil},
        {"4", "", {ConstraintType::FinishNoLater, minusInfinity()}, nil},
        {"5", "", {ConstraintType::MustStartOn, at(2024, 1, 1)}, nil}},
       {"4", "5", "3", "2", "1"}},
      {"uuid bytes compare unsigned",
       std::make_shared<schedule::UuidColumn>(),
       true,
       {{"1", "", {}, uuidStartingWith(0x80, 0)},
        {"2", "", {}, uuidStartingWith(0x01, 2)},
        {"3", "", {}, uuidStartingWith(0x01, 1)},
        {"4", "", {}, uuidStartingWith(0xff, 0)}},
       {"3", "2", "1", "4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    for (const Entry& entry : c.rows) {
      Activity& activity = rows.add(entry.id, entry.uuid);
      activity.setDescription(entry.description);
      activity.setConstraint(entry.constraint);
    }
    c.column->sort(rows.pointers, c.ascending, ColumnContext{});
    EXPECT_EQ(idsOf(rows.pointers), c.expected);
  }
}

TEST(IdentityColumns, IdSortFollowsTheComponentsOfLongAndUnusualIds) {
  // IDs that agree over their first 20-odd bytes, NUL and high bytes, a digit
  // run too long for a number, and one ID spelled twice (A7 and A007, whose
  // order the input decides).
  const std::string head21 = "ABCDEFGHIJKLMNOPQRSTU";
  // This prefix is 23 bytes long and the one above 21, so the IDs built from them can be told
  // apart only by what follows: 3 against 20 must still compare as numbers.
  const std::string head23 = "LongCommonPrefixOfText-";
  // The IDs with a NUL are built with an explicit length, because the constructor that takes only
  // a pointer would stop at the NUL. A7 stands before A007 here, and that alone puts it first in
  // the ascending result.
  const std::vector<std::string> given = {head23 + "20",
                                          head21 + "1",
                                          "A7",
                                          "X99999999999Y",
                                          head21 + "V",
                                          head23 + "3",
                                          std::string("A\0B", 3),
                                          head21,
                                          std::string("A\0", 2),
                                          "\xc3\xa9t\xc3\xa9",
                                          "A007",
                                          head21 + "0",
                                          "X5",
                                          "A",
                                          "7",
                                          "z",
                                          "A\x01"};
  // A digit run sorts ahead of other bytes, even smaller ones: A7 comes before A followed by NUL.
  // An ID that ends sorts before one that continues, so A leads its group. X5 precedes
  // X99999999999Y by number, and the ID starting with 0xc3 comes last because bytes compare
  // unsigned.
  const std::vector<std::string> ascending = {"7",
                                              "A",
                                              "A7",
                                              "A007",
                                              std::string("A\0", 2),
                                              std::string("A\0B", 3),
                                              "A\x01",
                                              head21,
                                              head21 + "0",
                                              head21 + "1",
                                              head21 + "V",
                                              head23 + "3",
                                              head23 + "20",
                                              "X5",
                                              "X99999999999Y",
                                              "z",
                                              "\xc3\xa9t\xc3\xa9"};
  struct Case {
    const char* name;
    bool ascending;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"ascending", true, ascending},
      {"descending: the ascending order reversed, equal IDs included", false,
       std::vector<std::string>(ascending.rbegin(), ascending.rend())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows rows;
    // Adds the rows in the given order, which the sort relies on to settle A7 against A007.
    for (const std::string& id : given) rows.add(id);
    schedule::IdColumn().sort(rows.pointers, c.ascending, ColumnContext{});
    EXPECT_EQ(idsOf(rows.pointers), c.expected);
  }
}

// Both calls sort descending, so the step that reverses the order also has to cope with no rows
// and with one.
TEST(IdentityColumns, SortLeavesEmptyAndSingleVectorsAlone) {
  std::vector<Activity*> none;
  schedule::IdColumn().sort(none, false, ColumnContext{});
  EXPECT_TRUE(none.empty());
  Activity only("A1", BaseUnit::Days);
  std::vector<Activity*> one = {&only};
  schedule::DescriptionColumn().sort(one, false, ColumnContext{});
  // Compares the pointer itself, so the row must be the same activity and not merely one row.
  EXPECT_EQ(one, std::vector<Activity*>{&only});
}

}  // namespace
