/*
 * Checks how columns are made or found from text. makeColumn takes type ids and makeLegacyColumn
 * takes older names, while findColumnByName, findAvailableColumn and readColumn look a display
 * name up in a list of columns. Two tables pair each key with the name, flags and class expected,
 * and expectColumn holds a made column against one row. Logging is part of what is tested:
 * makeColumn and findAvailableColumn stay silent on unknown text, whereas the other three log an
 * error and answer null.
 */
#include "columns/columncatalogue.h"

#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/activitytypecolumn.h"
#include "columns/blankcolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/ordinalcolumns.h"
#include "columns/pathcolumns.h"
#include "columns/percentcolumns.h"
#include "columns/relationshipcolumns.h"
#include "columns/resourcecolumns.h"
#include "columns/tasknotescolumn.h"
#include "columns/variancecolumn.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "resourcelibrary.h"
#include "resources.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace schedule;

namespace {

// Tests for exactly class C: typeid of a reference to a polymorphic object gives its dynamic
// class, and unlike a dynamic_cast it does not accept a class derived from C.
template <class C>
bool is(const Column& column) {
  return typeid(column) == typeid(C);
}
using ClassTest = bool (*)(const Column&);
using enum schedule::Column::Flag;

// One expected result. The key and the name are separate because they can differ: the legacy key
// "Percent Complete" makes a column named "At Completion Percent Complete". The flags are compared
// for equality, so a flag too many fails just like one too few.
struct CatalogueEntry {
  std::string key;  // type id or legacy name
  std::string name;
  int flags;
  ClassTest isClass;
};

// Every type id, in the order the factory tries them.
const std::vector<CatalogueEntry> kTypeIds = {
    {"constraint", "Constraint Type", Editable | Sortable, is<schedule::ConstraintTypeColumn>},
    {"id", "ID", Editable | Identity | Sortable, is<schedule::IdColumn>},
    {"storepoint", "Storepoint", 0, is<schedule::StorepointColumn>},
    {"description", "Description", Editable | Sortable, is<schedule::DescriptionColumn>},
    {"original-duration", "Original Duration", Editable | Variance | Sortable, is<schedule::OriginalDurationColumn>},
    {"duration-at-completion", "Duration At Completion", Variance | Sortable, is<schedule::DurationAtCompletionColumn>},
    {"actual-duration", "Actual Duration", Variance | Sortable, is<schedule::ActualDurationColumn>},
    {"current-start", "Current Start", Editable | Variance | Sortable, is<schedule::CurrentStartColumn>},
    {"current-finish", "Current Finish", Editable | Variance | Sortable, is<schedule::CurrentFinishColumn>},
    {"actual-start", "Actual Start", Editable | Variance | Sortable, is<schedule::ActualStartColumn>},
    {"actual-finish", "Actual Finish", Editable | Variance | Sortable, is<schedule::ActualFinishColumn>},
    {"early-start", "Early Start", Variance | Sortable, is<schedule::EarlyStartColumn>},
    {"early-finish", "Early Finish", Variance | Sortable, is<schedule::EarlyFinishColumn>},
    {"late-start", "Late Start", Variance | Sortable, is<schedule::LateStartColumn>},
    {"late-finish", "Late Finish", Variance | Sortable, is<schedule::LateFinishColumn>},
    {"current-start-calendar-ordinal", "Current Start Calendar Ordinal", Editable | Variance | Sortable,
     is<schedule::CurrentStartCalendarOrdinalColumn>},
    {"current-finish-calendar-ordinal", "Current Finish Calendar Ordinal", Editable | Variance | Sortable,
     is<schedule::CurrentFinishCalendarOrdinalColumn>},
    {"actual-start-calendar-ordinal", "Actual Start Calendar Ordinal", Editable | Variance | Sortable,
     is<schedule::ActualStartCalendarOrdinalColumn>},
    {"actual-finish-calendar-ordinal", "Actual Finish Calendar Ordinal", Editable | Variance | Sortable,
     is<schedule::ActualFinishCalendarOrdinalColumn>},
    {"early-start-calendar-ordinal", "Early Start Calendar Ordinal", Variance | Sortable,
     is<schedule::EarlyStartCalendarOrdinalColumn>},
    {"early-finish-calendar-ordinal", "Early Finish Calendar Ordinal", Variance | Sortable,
     is<schedule::EarlyFinishCalendarOrdinalColumn>},
    {"late-start-calendar-ordinal", "Late Start Calendar Ordinal", Variance | Sortable,
     is<schedule::LateStartCalendarOrdinalColumn>},
    {"late-finish-calendar-ordinal", "Late Finish Calendar Ordinal", Variance | Sortable,
     is<schedule::LateFinishCalendarOrdinalColumn>},
    {"current-start-working-ordinal", "Current Start Working Ordinal", Editable | Variance | Sortable,
     is<schedule::CurrentStartWorkingOrdinalColumn>},
    {"current-finish-working-ordinal", "Current Finish Working Ordinal", Editable | Variance | Sortable,
     is<schedule::CurrentFinishWorkingOrdinalColumn>},
    {"actual-start-working-ordinal", "Actual Start Working Ordinal", Editable | Variance | Sortable,
     is<schedule::ActualStartWorkingOrdinalColumn>},
    {"actual-finish-working-ordinal", "Actual Finish Working Ordinal", Editable | Variance | Sortable,
     is<schedule::ActualFinishWorkingOrdinalColumn>},
    {"early-start-working-ordinal", "Early Start Working Ordinal", Variance | Sortable,
     is<schedule::EarlyStartWorkingOrdinalColumn>},
    {"early-finish-working-ordinal", "Early Finish Working Ordinal", Variance | Sortable,
     is<schedule::EarlyFinishWorkingOrdinalColumn>},
    {"late-start-working-ordinal", "Late Start Working Ordinal", Variance | Sortable,
     is<schedule::LateStartWorkingOrdinalColumn>},
    {"late-finish-working-ordinal", "Late Finish Working Ordinal", Variance | Sortable,
     is<schedule::LateFinishWorkingOrdinalColumn>},
    {"activity-type", "Activity Type", Editable | Sortable, is<schedule::ActivityTypeColumn>},
    {"budgeted-cost", "Budgeted Cost", Editable | Variance | Sortable, is<schedule::BudgetedCostColumn>},
    {"cost-to-date", "Cost To Date", Editable | Variance | Sortable, is<schedule::CostToDateColumn>},
    {"calendar", "Calendar", Editable | Sortable, is<schedule::CalendarColumn>},
    {"cost-account", "Cost Account", Editable | Sortable, is<schedule::CostAccountColumn>},
    {"free-float", "Free Float", Variance | Sortable, is<schedule::FreeFloatColumn>},
    {"total-float", "Total Float", Variance | Sortable, is<schedule::TotalFloatColumn>},
    {"path-float", "Path Float", Variance | Sortable, is<schedule::PathFloatColumn>},
    {"remaining-duration", "Remaining Duration", Editable | Variance | Sortable, is<schedule::RemainingDurationColumn>},
    {"at-completion-percent-complete", "At Completion Percent Complete", Editable | Variance | Sortable,
     is<schedule::AtCompletionPercentCompleteColumn>},
    {"original-duration-percent-complete", "Original Duration Percent Complete", Editable | Variance | Sortable,
     is<schedule::OriginalPercentCompleteColumn>},
    {"predecessors", "Predecessors", 0, is<schedule::PredecessorsColumn>},
    {"successors", "Successors", 0, is<schedule::SuccessorsColumn>},
    {"task-notes", "Task Notes", Editable | Sortable, is<schedule::TaskNotesColumn>},
    {"longest-path", "Longest Path", Sortable, is<schedule::LongestPathColumn>},
    {"critical-path", "Critical Path", Sortable, is<schedule::CriticalPathColumn>},
    {"blank", "Blank", 0, is<schedule::BlankColumn>},
};

// The fixed legacy names of older layout files ("Activity Code" and the
// resource patterns are tested apart).
const std::vector<CatalogueEntry> kLegacyNames = {
    {"Constraint", "Constraint Type", Editable | Sortable, is<schedule::ConstraintTypeColumn>},
    {"ID", "ID", Editable | Identity | Sortable, is<schedule::IdColumn>},
    {"Storepoint", "Storepoint", 0, is<schedule::StorepointColumn>},
    {"Description", "Description", Editable | Sortable, is<schedule::DescriptionColumn>},
    {"Original Duration", "Original Duration", Editable | Variance | Sortable, is<schedule::OriginalDurationColumn>},
    {"Duration At Completion", "Duration At Completion", Variance | Sortable, is<schedule::DurationAtCompletionColumn>},
    {"Actual Duration", "Actual Duration", Variance | Sortable, is<schedule::ActualDurationColumn>},
    {"Current Start", "Current Start", Editable | Variance | Sortable, is<schedule::CurrentStartColumn>},
    {"Current Finish", "Current Finish", Editable | Variance | Sortable, is<schedule::CurrentFinishColumn>},
    {"Actual Start", "Actual Start", Editable | Variance | Sortable, is<schedule::ActualStartColumn>},
    {"Actual Finish", "Actual Finish", Editable | Variance | Sortable, is<schedule::ActualFinishColumn>},
    {"Early Start", "Early Start", Variance | Sortable, is<schedule::EarlyStartColumn>},
    {"Early Finish", "Early Finish", Variance | Sortable, is<schedule::EarlyFinishColumn>},
    {"Late Start", "Late Start", Variance | Sortable, is<schedule::LateStartColumn>},
    {"Late Finish", "Late Finish", Variance | Sortable, is<schedule::LateFinishColumn>},
    {"Activity Type", "Activity Type", Editable | Sortable, is<schedule::ActivityTypeColumn>},
    {"Budgeted Cost", "Budgeted Cost", Editable | Variance | Sortable, is<schedule::BudgetedCostColumn>},
    {"Cost To Date", "Cost To Date", Editable | Variance | Sortable, is<schedule::CostToDateColumn>},
    {"Calendar", "Calendar", Editable | Sortable, is<schedule::CalendarColumn>},
    {"Cost Account", "Cost Account", Editable | Sortable, is<schedule::CostAccountColumn>},
    {"Free Float", "Free Float", Variance | Sortable, is<schedule::FreeFloatColumn>},
    {"Total Float", "Total Float", Variance | Sortable, is<schedule::TotalFloatColumn>},
    {"Path Float", "Path Float", Variance | Sortable, is<schedule::PathFloatColumn>},
    {"Remaining Duration", "Remaining Duration", Editable | Variance | Sortable, is<schedule::RemainingDurationColumn>},
    {"Percent Complete", "At Completion Percent Complete", Editable | Variance | Sortable,
     is<schedule::AtCompletionPercentCompleteColumn>},
    {"Original Percent Complete", "Original Duration Percent Complete", Editable | Variance | Sortable,
     is<schedule::OriginalPercentCompleteColumn>},
    {"Predecessors", "Predecessors", 0, is<schedule::PredecessorsColumn>},
    {"Successors", "Successors", 0, is<schedule::SuccessorsColumn>},
    {"Task Notes", "Task Notes", Editable | Sortable, is<schedule::TaskNotesColumn>},
    {"Longest Path", "Longest Path", Sortable, is<schedule::LongestPathColumn>},
    {"Critical Path", "Critical Path", Sortable, is<schedule::CriticalPathColumn>},
    {"Blank", "Blank", 0, is<schedule::BlankColumn>},
};

// The tests tell resources apart by name, so the remaining arguments are the same for each one.
std::shared_ptr<Resource> makeResource(const std::string& name) {
  return std::make_shared<Resource>(name, Resource::Labor, "h", schedule::BaseUnit::Days, 1.0, 8.0, currency_t(),
                                    currency_t());
}

// Holds a made column against one table row. The key is not read here, so callers may leave it
// empty. The ASSERT ends only this helper, which protects the dereferences below from a null
// column, but the calling test runs on after it.
void expectColumn(const std::shared_ptr<Column>& column, const CatalogueEntry& entry) {
  ASSERT_TRUE(column);
  EXPECT_STREQ(column->name(), entry.name.c_str());
  EXPECT_EQ(column->getFlags(), entry.flags);
  // The class name is printed on failure because two classes could agree in name and flags.
  EXPECT_TRUE(entry.isClass(*column)) << typeid(*column).name();
}

TEST(ColumnCatalogue, EveryTypeIdMakesItsColumn) {
  ProjectManager project;
  // Pins the length of the table, so a row lost by accident does not quietly shrink the test. The
  // loop cannot notice a type id that the factory knows and the table lacks, so a new id needs a
  // row and a new number here.
  ASSERT_EQ(kTypeIds.size(), 48u);
  // Spans the whole loop: making a column from a known id must not log, and the check comes once
  // at the end.
  LogCapture log;
  for (const CatalogueEntry& entry : kTypeIds) {
    SCOPED_TRACE(entry.key);
    const std::shared_ptr<Column> column = schedule::makeColumn(&project, entry.key);
    expectColumn(column, entry);
    // A new column each time.
    EXPECT_NE(schedule::makeColumn(&project, entry.key), column);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(ColumnCatalogue, OtherTextsAreNoTypeIdAndAreNotLogged) {
  ProjectManager project;
  LogCapture log;
  // Near misses of several kinds: display names, blanks before and after an id, and a plural.
  // "uuid" and "constraint-date" are refused although UuidColumn and ConstraintDateColumn exist,
  // so not each column class can be made from a type id.
  for (const std::string text : {"", "ID", "Early Start", "early start", "early-start ", " id", "blanks", "uuid",
                                 "constraint-date", "physical-percent-complete", "Blank"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(schedule::makeColumn(&project, text));
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(ColumnCatalogue, CostToDateReadsTheProjectItWasMadeFor) {
  columntest::ColumnTestProject fixture;
  const std::shared_ptr<Column> column = schedule::makeColumn(&fixture.project, "cost-to-date");
  ASSERT_TRUE(column);
  Activity activity(*fixture.test);  // not started: nothing done by duration
  // With 25 percent physically complete, the cost to date is 0.25 * 200000 = 50000. By duration
  // nothing is done yet, which gives zero.
  activity.setTotalCost(currency_t(200000));
  activity.setPhysicalPercentComplete(percent_t(0.25));

  // The method is switched twice after the column was made, and both cells must follow. The column
  // therefore has to look at the project on each getCell instead of keeping the setting it saw at
  // construction, and the project must outlive it.
  fixture.project.costToDateCalculation = CostToDateMethod::AtCompletionPercentComplete;
  const auto byDuration = column->getCell(activity, fixture.context).value;
  fixture.project.costToDateCalculation = CostToDateMethod::PhysicalPercentComplete;
  const auto byPhysical = column->getCell(activity, fixture.context).value;
  // Both optionals are checked first because the lines below dereference them.
  ASSERT_TRUE(byDuration && byPhysical);
  EXPECT_EQ(std::get<currency_t>(*byDuration), currency_t());
  EXPECT_EQ(std::get<currency_t>(*byPhysical), currency_t(50000));
}

// Shares a project and a library of two resources among the tests of makeLegacyColumn. One
// resource name contains the other, so a lookup that settles for part of a name would pick the
// wrong resource.
class LegacyColumns : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so both resources already exist
  // although they are declared further down.
  LegacyColumns() {
    resources.addResource(crane);
    resources.addResource(towerCrane);
  }

  ProjectManager project;
  ResourceLibrary resources;
  std::shared_ptr<Resource> crane = makeResource("Crane");
  std::shared_ptr<Resource> towerCrane = makeResource("Tower Crane 2");
};

TEST_F(LegacyColumns, FixedNamesMakeTheirColumns) {
  // Pins the table length as for the type ids. "Activity Code" and the resource patterns are not
  // counted, since their columns depend on more than the name.
  ASSERT_EQ(kLegacyNames.size(), 32u);
  LogCapture log;
  for (const CatalogueEntry& entry : kLegacyNames) {
    SCOPED_TRACE(entry.key);
    // No activity code is passed, so a fixed name must not need one.
    expectColumn(schedule::makeLegacyColumn(entry.key, &project, nullptr, resources), entry);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LegacyColumns, ActivityCodeMakesAColumnOfTheGivenCode) {
  const auto code = std::make_shared<ActivityCode>("Phase", schedule::newUuid());
  const std::shared_ptr<Column> column = schedule::makeLegacyColumn("Activity Code", &project, code, resources);
  // The column's name is built from the code's name, "Activity Code" followed by "Phase". The
  // first field repeats the key but is not checked.
  expectColumn(column, {"Activity Code", "Activity Code Phase", Editable | Sortable, is<schedule::ActivityCodeColumn>});
  // The name would also fit another code called "Phase", so the UUID shows that the column belongs
  // to this one.
  EXPECT_EQ(static_cast<const schedule::ActivityCodeColumn&>(*column).getCodeUuid(), code->getUuid());
}

TEST_F(LegacyColumns, ActivityCodeWithoutACodeIsRefused) {
  LogCapture log;
  // The name is a known one, but without a code there is nothing to show, and the refusal reads
  // the same as for an unknown name.
  EXPECT_FALSE(schedule::makeLegacyColumn("Activity Code", &project, nullptr, resources));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'Activity Code' is not a valid legacy column type."));
}

TEST_F(LegacyColumns, ResourcePatterns) {
  struct Case {
    const char* name;
    std::string legacy;
    CatalogueEntry expected;  // empty name: refused
  };
  // The resource name is what stands between "Resource " and the allocation suffix, and it may
  // hold blanks and digits. In "Resource  Total Allocation" the two blanks leave an empty name
  // between them. Total Allocation turns into At Completion Units, which is not editable, and
  // Daily Allocation into Daily Units, which is. The empty braces leave the expected name empty
  // and so mark a refusal.
  const Case cases[] = {
      {"total allocation",
       "Resource Crane Total Allocation",
       {"", "Resource Crane At Completion Units", Variance | Sortable, is<schedule::ResourceAtCompletionUnitsColumn>}},
      {"daily allocation",
       "Resource Crane Daily Allocation",
       {"", "Resource Crane Daily Units", Editable | Variance | Sortable, is<schedule::ResourceDailyUnitsColumn>}},
      {"a name with blanks and digits",
       "Resource Tower Crane 2 Daily Allocation",
       {"", "Resource Tower Crane 2 Daily Units", Editable | Variance | Sortable,
        is<schedule::ResourceDailyUnitsColumn>}},
      {"an unknown resource", "Resource Ghost Total Allocation", {}},
      {"an unknown resource, daily", "Resource Ghost Daily Allocation", {}},
      {"resource names are case-sensitive", "Resource crane Total Allocation", {}},
      {"the pattern is case-sensitive", "resource Crane Total Allocation", {}},
      {"the whole name must match", "Resource Crane Total Allocation ", {}},
      {"a name is needed", "Resource  Total Allocation", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case starts the count at zero, which the exact count below relies on.
    LogCapture log;
    const std::shared_ptr<Column> column = schedule::makeLegacyColumn(c.legacy, &project, nullptr, resources);
    if (c.expected.name.empty()) {
      EXPECT_FALSE(column);
      // Exactly one error is allowed. A text that fits the pattern but names an unknown resource
      // must not be reported once for the resource and again for the name.
      EXPECT_EQ(log.count(google::GLOG_ERROR, "Column '" + c.legacy + "' is not a valid legacy column type."), 1);
    } else {
      expectColumn(column, c.expected);
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(LegacyColumns, UnknownNamesAreLoggedAndRefused) {
  // Display names that differ from the legacy names are not legacy names.
  for (const std::string name :
       {"", "Constraint Type", "At Completion Percent Complete", "Original Duration Percent Complete", "constraint",
        "id", "UUID", "early-start", "Activity Code Phase", "Blank "}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(schedule::makeLegacyColumn(name, &project, nullptr, resources));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column '" + name + "' is not a valid legacy column type."));
  }
}

TEST(FindColumnByName, ClonesTheFirstColumnOfThatNameExactly) {
  // Two separate compared columns give the two variance columns below the same name, while
  // getComparedColumn still tells which of them was cloned.
  const auto firstCompared = std::make_shared<schedule::EarlyStartColumn>();
  const auto secondCompared = std::make_shared<schedule::EarlyStartColumn>();
  const auto earlyStart = std::make_shared<schedule::EarlyStartColumn>();
  // The null entry stands before the columns searched for, so the search has to step over it and
  // must not read its name.
  const std::vector<std::shared_ptr<Column>> available = {
      std::make_shared<schedule::IdColumn>(),
      nullptr,
      earlyStart,
      std::make_shared<schedule::VarianceColumn>(firstCompared, true),
      std::make_shared<schedule::VarianceColumn>(secondCompared, true),
  };

  const std::shared_ptr<Column> found = schedule::findColumnByName("Early Start", available);
  ASSERT_TRUE(found);
  // The caller gets a clone, so changing the found column leaves the list's own one alone.
  EXPECT_NE(found, earlyStart);
  EXPECT_TRUE(is<schedule::EarlyStartColumn>(*found));
  EXPECT_EQ(found->getFlags(), earlyStart->getFlags());

  // The name is that of the compared column with " Variance Ascending" added, which the
  // constructor argument true selects. It does not collide with plain "Early Start", as the whole
  // name has to match.
  const std::shared_ptr<Column> variance = schedule::findColumnByName("Early Start Variance Ascending", available);
  ASSERT_TRUE(variance);
  // A clone shares its compared column with the original, so this pointer reveals that the first
  // of the two was taken.
  EXPECT_EQ(static_cast<const schedule::VarianceColumn&>(*variance).getComparedColumn(), firstCompared);

  struct Case {
    const char* name;
    const char* text;
  };
  const Case refused[] = {
      {"another letter case", "early start"},
      {"a trailing blank", "Early Start "},
      {"a prefix", "Early"},
      {"empty", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(schedule::findColumnByName(c.text, available));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, std::string("Column '") + c.text + "' is not a valid column type."));
  }

  // A null name and an empty list are both ordinary failures: each answers null and logs one line,
  // which makes two.
  LogCapture log;
  EXPECT_FALSE(schedule::findColumnByName(nullptr, available));
  EXPECT_FALSE(schedule::findColumnByName("ID", {}));
  EXPECT_EQ(log.lines().size(), 2u);
}

// Unlike findColumnByName this returns the list's own pointer and logs nothing on a miss, so it
// suits a caller for whom not finding the name is no error. The list holds a second Early Start
// column to show that the first one wins.
TEST(FindAvailableColumn, GivesTheListsOwnFirstColumnOfThatNameSilently) {
  const auto earlyStart = std::make_shared<schedule::EarlyStartColumn>();
  const std::vector<std::shared_ptr<Column>> available = {std::make_shared<schedule::IdColumn>(), nullptr, earlyStart,
                                                          std::make_shared<schedule::EarlyStartColumn>()};

  EXPECT_EQ(schedule::findAvailableColumn("Early Start", available), earlyStart);
  // Captured after the successful lookup, so the empty log speaks for the four misses.
  LogCapture log;
  for (const char* text : {"early start", "Early Start ", "Early", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(schedule::findAvailableColumn(text, available), nullptr);
  }
  EXPECT_TRUE(log.lines().empty());
}

// Takes 53 columns, the 48 with a type id and five made directly, through TableColumn::serialize,
// XML text and readColumn. Class, name and flags have to come back unchanged.
TEST(ReadColumn, TableColumnsWrittenAndReadBackKeepClassNameAndFlags) {
  ProjectManager project;
  const ActivityCode code("Phase", schedule::newUuid());
  const auto crane = makeResource("Crane");
  std::vector<std::shared_ptr<Column>> available;
  // The read goes by display name, not by type id, so the comparison below works as long as no two
  // columns in this list share a name.
  for (const CatalogueEntry& entry : kTypeIds) available.push_back(schedule::makeColumn(&project, entry.key));
  available.push_back(std::make_shared<schedule::UuidColumn>());
  available.push_back(std::make_shared<schedule::ConstraintDateColumn>());
  available.push_back(std::make_shared<schedule::ActivityCodeColumn>(code));
  available.push_back(std::make_shared<schedule::ResourceDailyUnitsColumn>(crane, &project));
  // The first entry is the Constraint Type column, so this adds a variance column over it. The
  // argument is built before push_back can move the list's storage, which keeps front() valid.
  available.push_back(std::make_shared<schedule::VarianceColumn>(available.front(), false));

  // Written in a document, saved as text and parsed again, as a layout file is.
  std::string text;
  {
    // This document ends with the block, so the reading half has nothing but the text to work
    // from. Its elements belong to it and need no delete.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* table = document.NewElement("table");
    document.InsertEndChild(table);
    for (const auto& column : available) {
      // The newline in the label must survive being written and parsed as an attribute, since
      // labels may run over two lines.
      ASSERT_TRUE(schedule::TableColumn(column, std::string(column->name()) + "\nlabel", 75).serialize(table));
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStr() points into the printer's buffer, which goes away at the end of the block, so the
    // text is copied out here.
    text = printer.CStr();
  }
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);

  // Counts along with the elements. Columns were written in list order, so the element at a
  // position belongs to the column at the same index.
  std::size_t index = 0;
  for (const tinyxml2::XMLElement* element = document.FirstChildElement("table")->FirstChildElement("column");
       element != nullptr; element = element->NextSiblingElement("column"), ++index) {
    // Stops the test before the list is read past its end, should the document hold more elements
    // than were written.
    ASSERT_LT(index, available.size());
    const Column& original = *available[index];
    SCOPED_TRACE(original.name());
    EXPECT_EQ(std::string(element->Attribute("label")), std::string(original.name()) + "\nlabel");
    EXPECT_EQ(element->IntAttribute("width"), 75);
    const std::shared_ptr<Column> read = schedule::readColumn(element, available);
    ASSERT_TRUE(read);
    // readColumn hands out a new column, not the entry in the list.
    EXPECT_NE(read.get(), &original);
    EXPECT_EQ(typeid(*read), typeid(original));
    EXPECT_STREQ(read->name(), original.name());
    EXPECT_EQ(read->getFlags(), original.getFlags());
  }
  // Without this check a document with no column elements would skip the loop and pass.
  EXPECT_EQ(index, available.size());
}

TEST(ReadColumn, ElementsNamingNoAvailableColumnAreLoggedAndAnswerNull) {
  const std::vector<std::shared_ptr<Column>> available = {std::make_shared<schedule::IdColumn>()};
  tinyxml2::XMLDocument document;
  // Three elements for three outcomes: a column name that is not in the list, no "data" attribute
  // at all, and a name that is found.
  ASSERT_EQ(document.Parse("<table>"
                           "<column label=\"Phase\" width=\"60\" data=\"Activity Code Phase\"/>"
                           "<column label=\"Nameless\" width=\"60\"/>"
                           "<column label=\"ID\" width=\"60\" data=\"ID\"/>"
                           "</table>"),
            tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* removed = document.FirstChildElement("table")->FirstChildElement("column");
  const tinyxml2::XMLElement* nameless = removed->NextSiblingElement("column");
  const tinyxml2::XMLElement* id = nameless->NextSiblingElement("column");

  LogCapture log;
  EXPECT_FALSE(schedule::readColumn(removed, available));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Column 'Activity Code Phase' is not a valid column type."));
  // Emptied between the calls, so each check sees only the message of the call just before it.
  log.clear();
  EXPECT_FALSE(schedule::readColumn(nameless, available));
  // The message names the attribute, since the element gives no column name to report.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "'data'"));
  log.clear();
  EXPECT_FALSE(schedule::readColumn(nullptr, available));
  // A null element is reported once and not followed any further.
  EXPECT_EQ(log.lines().size(), 1u);

  // The same list and document give a column once the name fits, so the refusals above come from
  // the elements and not from the setup.
  const std::shared_ptr<Column> read = schedule::readColumn(id, available);
  ASSERT_TRUE(read);
  EXPECT_STREQ(read->name(), "ID");
}

}  // namespace
