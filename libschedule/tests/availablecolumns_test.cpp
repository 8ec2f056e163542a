/*
 * Pins down the list of columns offered for a schedule: which ones appear, in what order and with
 * which flags. Tables hold the expected columns, and helper functions turn them into a flat list
 * that expectColumns compares with the result position by position. The list runs from built-in
 * columns through those taken from the schedule to Blank, followed by variance columns and the
 * topological index when asked for. Leaving out the project drops the columns that need it,
 * wherever they stand. Adding or moving a column means changing both the tables and the counts
 * written out in the tests.
 */
#include "layout/availablecolumns.h"

#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/columncatalogue.h"
#include "columns/datecolumns.h"
#include "columns/userdefinedcolumn.h"
#include "columns/variancecolumn.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "resourcefixtures.h"
#include "resourcelibrary.h"
#include "userdefinedfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace schedule;

namespace {

using columntest::ColumnTestProject;
using enum schedule::Column::Flag;

using Columns = std::vector<std::shared_ptr<Column>>;

// What the list should hold at one position; the index in the vector is the position.
struct Expected {
  std::string name;
  int flags;
};

struct BuiltIn {
  const char* name;
  int flags;
  // True for a column that is left out when no project manager is passed.
  bool needsProject;
};

// Shorthand for the two flag sets most columns in the tables use; the Variance bit is what later
// yields an ascending and a descending variance column.
constexpr int kEditableVariance = Editable | Variance | Sortable;
constexpr int kVarianceOnly = Variance | Sortable;

// Every built-in column, in catalogue order.
constexpr BuiltIn kBuiltIns[] = {
    {"ID", Editable | Identity | Sortable, false},
    {"Description", Editable | Sortable, false},
    {"Original Duration", kEditableVariance, false},
    {"Duration At Completion", kVarianceOnly, false},
    {"Actual Duration", kVarianceOnly, false},
    {"Current Start", kEditableVariance, false},
    {"Current Finish", kEditableVariance, false},
    {"Actual Start", kEditableVariance, false},
    {"Actual Finish", kEditableVariance, false},
    {"Completed Finish", kVarianceOnly, false},
    {"Early Start", kVarianceOnly, false},
    {"Early Finish", kVarianceOnly, false},
    {"Late Start", kVarianceOnly, false},
    {"Late Finish", kVarianceOnly, false},
    {"Remaining Current Start", kEditableVariance, false},
    {"Remaining Early Start", kVarianceOnly, false},
    {"Remaining Late Start", kVarianceOnly, false},
    {"Activity Type", Editable | Sortable, false},
    {"Budgeted Cost", kEditableVariance, false},
    {"Cost To Date", kEditableVariance, true},
    {"Cost To Date Calculated", Editable | Sortable, false},
    {"Cost To Complete", kVarianceOnly, true},
    {"Calendar", Editable | Sortable, false},
    {"Cost Account", Editable | Sortable, false},
    {"Free Float", kVarianceOnly, false},
    {"Total Float", kVarianceOnly, false},
    {"Path Float", kVarianceOnly, false},
    {"Remaining Duration", kEditableVariance, false},
    {"At Completion Percent Complete", kEditableVariance, false},
    {"Original Duration Percent Complete", kEditableVariance, false},
    {"Physical Percent Complete", kEditableVariance, false},
    {"Constraint Type", Editable | Sortable, false},
    {"Constraint Date", Editable | Sortable, false},
    {"Predecessors", 0, false},
    {"Successors", 0, false},
    {"Task Notes", Editable | Sortable, false},
    {"Critical Path", Sortable, true},
    {"Longest Path", Sortable, false},
    {"Storepoint", 0, false},
    {"Current Start Calendar Ordinal", kEditableVariance, false},
    {"Current Finish Calendar Ordinal", kEditableVariance, false},
    {"Actual Start Calendar Ordinal", kEditableVariance, false},
    {"Actual Finish Calendar Ordinal", kEditableVariance, false},
    {"Early Start Calendar Ordinal", kVarianceOnly, false},
    {"Early Finish Calendar Ordinal", kVarianceOnly, false},
    {"Late Start Calendar Ordinal", kVarianceOnly, false},
    {"Late Finish Calendar Ordinal", kVarianceOnly, false},
    {"Current Start Working Ordinal", kEditableVariance, false},
    {"Current Finish Working Ordinal", kEditableVariance, false},
    {"Actual Start Working Ordinal", kEditableVariance, false},
    {"Actual Finish Working Ordinal", kEditableVariance, false},
    {"Early Start Working Ordinal", kVarianceOnly, false},
    {"Early Finish Working Ordinal", kVarianceOnly, false},
    {"Late Start Working Ordinal", kVarianceOnly, false},
    {"Late Finish Working Ordinal", kVarianceOnly, false},
    {"UUID", Editable | Identity | Sortable, false},
};

struct PerResource {
  // Starts with a space because it is joined straight to the resource's name: Crane with the first
  // entry becomes Resource Crane Original Units.
  const char* suffix;
  int flags;
  bool needsProject;
};

// One resource's columns, in catalogue order.
constexpr PerResource kPerResource[] = {
    {" Original Units", kVarianceOnly, false}, {" At Completion Units", kVarianceOnly, false},
    {" Actual Units", kVarianceOnly, true},    {" Remaining Units", kVarianceOnly, true},
    {" Daily Units", kEditableVariance, true}, {" Accrue At", kEditableVariance, false},
    {" Original Cost", kVarianceOnly, false},  {" At Completion Cost", kVarianceOnly, false},
    {" Actual Cost", kVarianceOnly, true},     {" Remaining Cost", kVarianceOnly, true},
    {" Daily Cost", kVarianceOnly, true},      {" Accrue Start", kVarianceOnly, false},
    {" Accrue Finish", kVarianceOnly, false},
};

// Has no flags of its own, as laborTotals() gives each total the same ones.
struct LaborTotal {
  const char* name;
  bool needsProject;
};

constexpr LaborTotal kLaborTotals[] = {
    {"Original Labor Units", false}, {"At Completion Labor Units", false}, {"Actual Labor Units", true},
    {"Remaining Labor Units", true}, {"Original Labor Cost", false},       {"At Completion Labor Cost", false},
    {"Actual Labor Cost", true},     {"Remaining Labor Cost", true},
};

// Filters the table without reordering it: 56 columns with a project, 53 without, since Cost To
// Date, Cost To Complete and Critical Path need one.
std::vector<Expected> builtIns(bool withProject) {
  std::vector<Expected> expected;
  for (const BuiltIn& column : kBuiltIns) {
    if (withProject || !column.needsProject) expected.push_back({column.name, column.flags});
  }
  return expected;
}

// Gives 13 columns for a resource with a project and 7 without, as the actual, remaining and daily
// figures need one in both units and cost.
std::vector<Expected> resourceColumns(const std::string& resource, bool withProject) {
  std::vector<Expected> expected;
  for (const PerResource& column : kPerResource) {
    if (withProject || !column.needsProject) {
      expected.push_back({"Resource " + resource + column.suffix, column.flags});
    }
  }
  return expected;
}

// Gives eight totals with a project and four without, once for the whole schedule and not for each
// resource.
std::vector<Expected> laborTotals(bool withProject) {
  std::vector<Expected> expected;
  for (const LaborTotal& column : kLaborTotals) {
    if (withProject || !column.needsProject) expected.push_back({column.name, kVarianceOnly});
  }
  return expected;
}

void append(std::vector<Expected>& list, const std::vector<Expected>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

std::vector<std::string> namesOf(const Columns& columns) {
  std::vector<std::string> names;
  for (const auto& column : columns) names.emplace_back(column->name());
  return names;
}

// Compares names and flags position by position, so a failure says where the
// list went wrong.
void expectColumns(const Columns& actual, const std::vector<Expected>& expected) {
  // Stops before the loop when the sizes differ, since the loop uses the same index for both
  // lists. An ASSERT leaves just this function, so the calling test carries on after a failure
  // here.
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(namesOf(actual));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    ASSERT_TRUE(actual[i]) << "at " << i;
    EXPECT_EQ(actual[i]->name(), expected[i].name) << "at " << i;
    EXPECT_EQ(actual[i]->getFlags(), expected[i].flags) << "at " << i;
  }
}

// Returns -1 when no name matches exactly, so callers must check the result before using it for
// pointer arithmetic.
std::ptrdiff_t indexOf(const Columns& columns, const std::string& name) {
  const auto found =
      std::find_if(columns.begin(), columns.end(), [&](const auto& column) { return column->name() == name; });
  return found == columns.end() ? -1 : found - columns.begin();
}

// ColumnTestProject's schedule with two codes, two resources and three
// user-defined fields added out of name order.
struct CatalogueProject : ColumnTestProject {
  // Phase is added before Area, so a list sorted by name would show up as a wrong order.
  ActivityCode phase{"Phase", newUuid()};
  ActivityCode area{"Area", newUuid()};

  // Uses EXPECT and not ASSERT because the fatal form returns from the function, which a
  // constructor does not allow.
  CatalogueProject() {
    EXPECT_TRUE(schedule.addActivityCode(phase));
    EXPECT_TRUE(schedule.addActivityCode(area));
    EXPECT_TRUE(schedule.getResourceLibrary().addResource(scheduletest::makeResource("Crane")));
    EXPECT_TRUE(schedule.getResourceLibrary().addResource(scheduletest::makeResource("Crew")));
    // Two names differ only in case, so both must be kept as separate fields and found separately.
    for (const char* field : {"beta", "Alpha", "alpha"}) {
      EXPECT_TRUE(schedule.addUserDefinedField(UserDefinedField{newUuid(), field, UserDefinedType::Text}));
    }
  }

  // Codes and resources keep the order in which they were added, while user-defined fields are
  // sorted. With a project this makes 2 codes, 2 x 13 resource columns, 8 totals and 3 fields, 39
  // in all; without one it is 2 + 14 + 4 + 3 = 23.
  std::vector<Expected> scheduleColumns(bool withProject) const {
    std::vector<Expected> expected{{"Activity Code Phase", Editable | Sortable},
                                   {"Activity Code Area", Editable | Sortable}};
    append(expected, resourceColumns("Crane", withProject));
    append(expected, resourceColumns("Crew", withProject));
    append(expected, laborTotals(withProject));
    for (const char* field : {"Alpha", "alpha", "beta"}) {
      expected.push_back({std::string("User Defined ") + field, Editable | Sortable});
    }
    return expected;
  }
};

TEST(AvailableColumns, BuiltInColumnsComeInOrderWithTheirFlagsThenBlank) {
  ProjectManager project;
  std::vector<Expected> expected = builtIns(true);
  // Guards the table itself: a row lost by accident is caught here and not mistaken for a fault in
  // the list.
  ASSERT_EQ(expected.size(), 56u);
  expected.push_back({"Blank", 0});

  expectColumns(makeAvailableColumns(&project, nullptr, false, false), expected);
}

TEST(AvailableColumns, WithoutProjectTheProjectColumnsAreLeftOut) {
  std::vector<Expected> expected = builtIns(false);
  expected.push_back({"Blank", 0});
  // 56 built-ins less the three that need a project, plus Blank.
  ASSERT_EQ(expected.size(), 54u);

  const Columns columns = makeAvailableColumns(nullptr, nullptr, false, false);
  expectColumns(columns, expected);
  for (const char* left : {"Cost To Date", "Cost To Complete", "Critical Path"}) {
    EXPECT_EQ(indexOf(columns, left), -1) << left;
  }
}

TEST(AvailableColumns, StorepointAddsCodesResourcesLaborTotalsAndFieldsBeforeBlank) {
  CatalogueProject fixture;
  // The project and the storepoint are separate arguments: without the project, the schedule's
  // columns still come from the storepoint.
  for (const bool withProject : {true, false}) {
    SCOPED_TRACE(withProject ? "with project" : "without project");
    std::vector<Expected> expected = builtIns(withProject);
    append(expected, fixture.scheduleColumns(withProject));
    expected.push_back({"Blank", 0});

    expectColumns(makeAvailableColumns(withProject ? &fixture.project : nullptr, &fixture.storepoint, false, false),
                  expected);
  }
}

TEST(AvailableColumns, WithoutProjectEachResourceGivesSevenColumns) {
  CatalogueProject fixture;
  const Columns columns = makeAvailableColumns(nullptr, &fixture.storepoint, false, false);

  const std::ptrdiff_t first = indexOf(columns, "Resource Crane Original Units");
  ASSERT_GE(first, 0);
  // The braces build a short list from a pair of iterators, here the seven columns starting at
  // Crane's first.
  EXPECT_EQ(namesOf({columns.begin() + first, columns.begin() + first + 7}),
            (std::vector<std::string>{"Resource Crane Original Units", "Resource Crane At Completion Units",
                                      "Resource Crane Accrue At", "Resource Crane Original Cost",
                                      "Resource Crane At Completion Cost", "Resource Crane Accrue Start",
                                      "Resource Crane Accrue Finish"}));
  EXPECT_EQ(columns[first + 7]->name(), std::string("Resource Crew Original Units"));
  // Two resources of seven columns each take up 14 places, so the four remaining labor totals
  // start there and end before 18.
  EXPECT_EQ(namesOf({columns.begin() + first + 14, columns.begin() + first + 18}),
            (std::vector<std::string>{"Original Labor Units", "At Completion Labor Units", "Original Labor Cost",
                                      "At Completion Labor Cost"}));
}

TEST(AvailableColumns, ScheduleColumnsKeepWhatTheyStandFor) {
  CatalogueProject fixture;
  const Columns columns = makeAvailableColumns(&fixture.project, &fixture.storepoint, false, false);

  // A column of another type makes the reference cast throw, and a missing name gives -1, which
  // at() refuses as out of range; both fail the test instead of reading a wrong object.
  const auto& phase = dynamic_cast<const ActivityCodeColumn&>(*columns.at(indexOf(columns, "Activity Code Phase")));
  EXPECT_EQ(phase.getCodeUuid(), fixture.phase.getUuid());

  // Looks up the lower-case name although Alpha exists too; comparing uuids proves that the column
  // stands for this field and not its near namesake.
  const UserDefinedField* alpha = fixture.schedule.getUserDefinedFields().findByName("alpha");
  ASSERT_NE(alpha, nullptr);
  const auto& field = dynamic_cast<const UserDefinedColumn&>(*columns.at(indexOf(columns, "User Defined alpha")));
  EXPECT_EQ(field.getFieldUuid(), alpha->uuid);
  EXPECT_EQ(field.getFieldName(), "alpha");
}

TEST(AvailableColumns, UserDefinedFieldsSortByteWiseCapitalsFirst) {
  ColumnTestProject fixture;
  // Chosen to tell orderings apart: by byte value B comes before a, so Beta precedes alpha, and
  // alph comes before alpha because it is a prefix of it.
  for (const char* field : {"beta", "alpha", "Alpha", "alph", "Beta"}) {
    ASSERT_TRUE(fixture.schedule.addUserDefinedField(UserDefinedField{newUuid(), field, UserDefinedType::Number}));
  }
  const Columns columns = makeAvailableColumns(&fixture.project, &fixture.storepoint, false, false);

  std::vector<std::string> fields;
  for (const std::string& name : namesOf(columns)) {
    // 13 is the length of the prefix, counting its trailing space.
    if (name.starts_with("User Defined ")) fields.push_back(name.substr(13));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"Alpha", "Beta", "alph", "alpha", "beta"}));
}

// The two counts the column pickers rely on: 41 (39 without the project)
// built-in columns offer variance, two variance columns each.
TEST(AvailableColumns, VarianceBlockFollowsBlankAscendingFirst) {
  ProjectManager project;
  struct Case {
    const char* name;
    ProjectManager* project;
    std::size_t plain;
    std::size_t total;
  };
  // Each total is the plain list plus two columns for each one that offers variance: 57 + 2 x 41 =
  // 139 and 54 + 2 x 39 = 132. Critical Path goes missing without the project too but offers no
  // variance, so that count falls by two, not three.
  const Case cases[] = {
      {"with project", &project, 57, 139},
      {"without project", nullptr, 54, 132},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Columns plain = makeAvailableColumns(c.project, nullptr, false, false);
    const Columns columns = makeAvailableColumns(c.project, nullptr, true, false);
    ASSERT_EQ(plain.size(), c.plain);
    ASSERT_EQ(columns.size(), c.total);
    // Asking for variance must not disturb the plain part of the list.
    EXPECT_EQ(namesOf({columns.begin(), columns.begin() + plain.size()}), namesOf(plain));
    EXPECT_EQ(columns[plain.size() - 1]->name(), std::string("Blank"));

    std::vector<std::string> capable;
    std::vector<Expected> variances;
    // Derives the expected block from the plain columns, in their order, so the pairs have to
    // follow the order of the catalogue. The expected flags are 0, meaning a variance column
    // cannot be edited or sorted and offers no variance of its own.
    for (const auto& column : plain) {
      if (!column->hasVariance()) continue;
      capable.emplace_back(column->name());
      variances.push_back({capable.back() + " Variance Ascending", 0});
      variances.push_back({capable.back() + " Variance Descending", 0});
    }
    EXPECT_EQ(variances.size(), c.total - c.plain);
    expectColumns({columns.begin() + plain.size(), columns.end()}, variances);

    // Each pair wraps the plain column it is named after, never another variance.
    for (std::size_t i = plain.size(); i < columns.size(); ++i) {
      const auto& variance = dynamic_cast<const VarianceColumn&>(*columns[i]);
      const std::size_t position = i - plain.size();
      // Even positions are ascending with offset -1, odd ones descending with offset 1. Position
      // 5, for example, is the descending half of the third pair and must wrap capable[2].
      EXPECT_EQ(variance.getOffset(), position % 2 == 0 ? -1 : 1);
      ASSERT_TRUE(variance.getComparedColumn());
      EXPECT_EQ(variance.getComparedColumn()->name(), capable[position / 2]);
    }
    // Columns without the Variance flag must not turn up in the block, Blank included.
    for (const char* none : {"ID", "Description", "Blank", "Storepoint", "UUID"}) {
      EXPECT_EQ(indexOf(columns, std::string(none) + " Variance Ascending"), -1) << none;
      EXPECT_EQ(indexOf(columns, std::string(none) + " Variance Descending"), -1) << none;
    }
  }
}

TEST(AvailableColumns, ScheduleColumnsGetVarianceExceptCodesAndFields) {
  CatalogueProject fixture;
  const Columns columns = makeAvailableColumns(&fixture.project, &fixture.storepoint, true, false);

  const std::ptrdiff_t blank = indexOf(columns, "Blank");
  ASSERT_GE(blank, 0);
  // ID and Description offer no variance, so the block begins with the third built-in.
  EXPECT_EQ(columns[blank + 1]->name(), std::string("Original Duration Variance Ascending"));
  for (const char* name : {"Resource Crane Daily Units", "Resource Crew Accrue Finish", "Remaining Labor Cost"}) {
    EXPECT_GT(indexOf(columns, std::string(name) + " Variance Ascending"), blank) << name;
    EXPECT_GT(indexOf(columns, std::string(name) + " Variance Descending"), blank) << name;
  }
  // Codes and fields are editable and sortable but lack the Variance flag.
  for (const char* name : {"Activity Code Phase", "User Defined Alpha"}) {
    EXPECT_EQ(indexOf(columns, std::string(name) + " Variance Ascending"), -1) << name;
  }
  // 41 built-ins, 13 per resource and 8 labor totals offer variance.
  EXPECT_EQ(static_cast<std::size_t>(columns.end() - columns.begin() - blank - 1), 2u * (41 + 2 * 13 + 8));
}

TEST(AvailableColumns, TopologicalIndexComesLast) {
  CatalogueProject fixture;
  for (const bool withVariance : {false, true}) {
    SCOPED_TRACE(withVariance ? "with variance" : "without variance");
    const Columns without = makeAvailableColumns(&fixture.project, &fixture.storepoint, withVariance, false);
    const Columns with = makeAvailableColumns(&fixture.project, &fixture.storepoint, withVariance, true);
    // Exactly one column is added, after the variance block if there is one, and the rest of the
    // list keeps its order.
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_EQ(namesOf({with.begin(), with.end() - 1}), namesOf(without));
    EXPECT_EQ(with.back()->name(), std::string("Topological Index"));
    EXPECT_EQ(with.back()->getFlags(), Sortable);
    EXPECT_EQ(indexOf(without, "Topological Index"), -1);
  }
}

TEST(AvailableColumns, EveryCallMakesNewColumns) {
  ProjectManager project;
  const Columns first = makeAvailableColumns(&project, nullptr, false, false);
  const Columns second = makeAvailableColumns(&project, nullptr, false, false);
  ASSERT_EQ(first.size(), second.size());
  // Compares pointers, not contents: the two lists hold equal names at each position but must not
  // share a column object.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << first[i]->name();
}

TEST(AvailableColumns, StoredNamesResolveExactlyToClones) {
  ProjectManager project;
  const Columns columns = makeAvailableColumns(&project, nullptr, true, false);

  const std::shared_ptr<Column> found = findColumnByName("Early Start", columns);
  ASSERT_TRUE(found);
  // Dereferencing first makes typeid report the actual class of the column rather than its base.
  EXPECT_EQ(typeid(*found), typeid(EarlyStartColumn));
  EXPECT_EQ(found->getFlags(), kVarianceOnly);
  // The result is a clone, so none of the pointers in the list may equal it.
  EXPECT_EQ(std::find(columns.begin(), columns.end(), found), columns.end());

  LogCapture log;
  // Lookup is case-sensitive, and a name that misses gives a null pointer and a logged error.
  EXPECT_FALSE(findColumnByName("early start", columns));
  EXPECT_FALSE(findColumnByName("EARLY START", columns));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'early start' is not a valid column type."));
}

}  // namespace
