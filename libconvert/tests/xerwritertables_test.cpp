/*
 * Checks the tables of an export one by one: lump sum, resources, activity codes, code assignments
 * and WBS nodes. Most tests set up a small project, write it with exportXer and parse the text
 * with tablesOf into rows that can be read by field name. Ids are compared between tables instead
 * of with fixed numbers, since what matters is that the rows refer to each other correctly. The
 * last test writes to a failing stream.
 */
#include "xerexportfixture.h"

#include "logcapture.h"
#include "xer/xerresourcecolumns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <streambuf>

using namespace xerexport;
using prj_convert::XerExportOptions;
using schedule::BaseSpan;
using schedule::BaseUnit;

namespace {

// The tables of an exported file by name: the field names, then each row's cells.
struct XerTable {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;

  // An unknown field adds a test failure and yields an empty string, so the test goes on. A row
  // that does not exist, or one with fewer cells than fields, throws from at().
  std::string at(std::size_t row, const std::string& field) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i] == field) return rows.at(row).at(i);
    ADD_FAILURE() << "no field " << field;
    return {};
  }
  // Goes through at() for each row, so a table without rows gives an empty list even for a
  // misspelt field.
  std::vector<std::string> column(const std::string& field) const {
    std::vector<std::string> cells;
    for (std::size_t r = 0; r < rows.size(); ++r) cells.push_back(at(r, field));
    return cells;
  }
};

// Empty cells are kept: a line with two tabs in a row has an empty cell between them, and a
// trailing tab gives an empty last one. The result has at least one cell, even for an empty line,
// so tablesOf may read cells[0] unchecked.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t begin = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', begin)) {
    cells.push_back(line.substr(begin, tab - begin));
    begin = tab + 1;
  }
  cells.push_back(line.substr(begin));
  return cells;
}

std::map<std::string, XerTable> tablesOf(const std::string& text) {
  std::map<std::string, XerTable> tables;
  // Points into the map, whose elements stay in place when more tables are added. It is null until
  // the first %T line, so the text must name a table before its fields and rows.
  XerTable* current = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells = split(line);
    // Lines with other markers, such as the closing %E, are passed over.
    if (cells[0] == "%T") {
      current = &tables[cells.at(1)];
    } else if (cells[0] == "%F") {
      // The first cell is the marker, not a field; the rows below drop it as well, so that cell i
      // belongs to field i.
      current->fields.assign(cells.begin() + 1, cells.end());
    } else if (cells[0] == "%R") {
      current->rows.emplace_back(cells.begin() + 1, cells.end());
    }
  }
  return tables;
}

// The option says what to leave out, so the flag is inverted here: true means that the lump sum is
// written.
XerExportOptions withLumpSum(bool exported) {
  XerExportOptions options = demoOptions();
  options.skipLumpSum = !exported;
  return options;
}

// The rate is in thousandths, so the default 12500 is written as a cost of 12.5 per unit. The
// maximum is per day: 8.0 comes out as 1 per hour and 16.0 as 2.
std::shared_ptr<schedule::Resource> addResource(XerExportProject& p, const std::string& name, double maximum = 8.0,
                                                std::int64_t rateThousandths = 12500) {
  auto resource =
      std::make_shared<schedule::Resource>(name, schedule::Resource::Labor, "units", BaseUnit::Days, maximum, 8.0,
                                           schedule::currency_t(rateThousandths), schedule::currency_t(0));
  p.schedule->getResourceLibrary().addResource(resource);
  return resource;
}

// Changes a copy and hands it back to the schedule. A failed ASSERT here leaves only this helper;
// the calling test runs on.
void setTotalCost(XerExportProject& p, schedule::Activity* activity, std::int64_t thousandths) {
  schedule::Activity edited = *activity;
  ASSERT_TRUE(edited.setTotalCost(schedule::currency_t(thousandths)));
  ASSERT_TRUE(p.schedule->setActivity(edited));
}

}  // namespace

TEST(XerWriterTables, EmptyScheduleWritesEveryTableAndTheLumpSumOnlyWhenAsked) {
  XerExportProject empty = makeEmptyExportProject();
  for (const bool lumpSum : {false, true}) {
    const std::string text = exportXer(*empty.project, withLumpSum(lumpSum));
    const auto tables = tablesOf(text);
    // Tables without rows count too: each is still written with its name.
    EXPECT_EQ(tables.size(), 15u);
    EXPECT_EQ(tables.at("OBS").rows.size(), 1u);
    EXPECT_EQ(tables.at("PROJECT").rows.size(), 1u);
    EXPECT_EQ(tables.at("CALENDAR").rows.size(), 1u);
    EXPECT_EQ(tables.at("SCHEDOPTIONS").rows.size(), 1u);
    EXPECT_EQ(tables.at("PROJWBS").rows.size(), 1u);
    EXPECT_EQ(tables.at("RSRC").rows.size(), lumpSum ? 1u : 0u);
    EXPECT_EQ(tables.at("RSRCRATE").rows.size(), lumpSum ? 1u : 0u);
    // 41 is the number of TASK fields when no resource is assigned; an assigned resource adds
    // rsrc_id at the end.
    EXPECT_EQ(tables.at("TASK").fields.size(), 41u);
    for (const char* none : {"TASK", "ACTVCODE", "TASKPRED", "TASKRSRC", "TASKACTV", "ACTVTYPE", "UDFTYPE", "UDFVALUE"})
      EXPECT_TRUE(tables.at(none).rows.empty()) << none;
    // The end marker is the last thing in the file, with no newline after it.
    EXPECT_EQ(text.substr(text.size() - 3), "\n%E");
    if (lumpSum) {
      EXPECT_EQ(tables.at("RSRC").at(0, "rsrc_name"), "Lump Sum");
      // At a price of 1 per unit, the quantity of a lump sum assignment equals its cost.
      EXPECT_EQ(tables.at("RSRCRATE").at(0, "cost_per_qty"), "1");
      EXPECT_EQ(tables.at("RSRCRATE").at(0, "max_qty_per_hr"), "0");
    }
  }
}

TEST(XerWriterTables, CostedActivitiesCarryTheLumpSumWithoutAResourceColumn) {
  XerExportProject p = makeEmptyExportProject();
  schedule::Activity* costed = p.add("A10", "Costed", 2);
  p.add("A20", "Free", 2);
  // 150250 thousandths are 150.25, expected below both as quantity and as cost. A20 has no cost
  // and must get no assignment row.
  setTotalCost(p, costed, 150250);
  p.run();

  const auto exported = tablesOf(exportXer(*p.project, withLumpSum(true)));
  const XerTable& task = exported.at("TASK");
  // The lump sum is not a resource of the schedule, so TASK keeps its 41 fields and gets no
  // rsrc_id.
  EXPECT_EQ(task.fields.size(), 41u);
  const XerTable& assignments = exported.at("TASKRSRC");
  ASSERT_EQ(assignments.rows.size(), 1u);
  EXPECT_EQ(assignments.at(0, "task_id"), task.at(0, "task_id"));
  EXPECT_EQ(assignments.at(0, "rsrc_id"), exported.at("RSRC").at(0, "rsrc_id"));
  EXPECT_EQ(assignments.at(0, "target_qty"), "150.25");
  EXPECT_EQ(assignments.at(0, "target_cost"), "150.25");

  const std::string skipped = exportXer(*p.project, withLumpSum(false));
  // Searching the whole text makes sure the name does not appear in any table.
  EXPECT_EQ(skipped.find("Lump Sum"), std::string::npos);
  EXPECT_TRUE(tablesOf(skipped).at("TASKRSRC").rows.empty());
}

TEST(XerWriterTables, AnActivityWithTwoResourcesShowsTheFirstOnItsTaskRow) {
  XerExportProject p = makeEmptyExportProject();
  schedule::Activity* both = p.add("A10", "Both", 4);
  schedule::Activity* none = p.add("A20", "None", 4);
  const auto crew = addResource(p, "Crew");
  // A rate of 100 thousandths is 0.1, which has no exact binary form. It is written with 17
  // significant digits as 0.10000000000000001, while 12.5 is exact and stays short.
  const auto pump = addResource(p, "Pump", 16.0, 100);
  auto& library = p.schedule->getResourceLibrary();
  library.addAssignment(schedule::ResourceAssignment(both, crew, schedule::ResourceAssignment::Total, 16.0,
                                                     schedule::ResourceAssignment::Prorated));
  library.addAssignment(schedule::ResourceAssignment(both, pump, schedule::ResourceAssignment::Total, 8.0,
                                                     schedule::ResourceAssignment::Prorated));
  p.run();

  const auto tables = tablesOf(exportXer(*p.project, demoOptions()));
  const XerTable& resources = tables.at("RSRC");
  ASSERT_EQ(resources.column("rsrc_name"), (std::vector<std::string>{"Crew", "Pump"}));
  EXPECT_EQ(resources.column("rsrc_short_name"), resources.column("rsrc_name"));
  EXPECT_EQ(resources.column("rsrc_seq_num"), (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(resources.at(0, "guid"), prj_convert::xer::xerGuid(crew->getUuid()));
  const XerTable& rates = tables.at("RSRCRATE");
  EXPECT_EQ(rates.column("rsrc_id"), resources.column("rsrc_id"));
  // Rates have ids of their own and refer to the resource through rsrc_id.
  EXPECT_NE(rates.at(0, "rsrc_rate_id"), rates.at(0, "rsrc_id"));
  EXPECT_EQ(rates.column("max_qty_per_hr"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(rates.column("cost_per_qty"), (std::vector<std::string>{"12.5", "0.10000000000000001"}));

  const XerTable& task = tables.at("TASK");
  ASSERT_EQ(task.fields.back(), "rsrc_id");
  // Which assignment comes first is up to the library's own order, not the order of adding, so the
  // test asks the library instead of expecting Crew.
  const std::string firstResource =
      resources.at(library.getAssignments(both).begin()->getResource() == crew ? 0 : 1, "rsrc_id");
  EXPECT_EQ(task.at(0, "rsrc_id"), firstResource);
  // The column exists for all tasks once it is written, and stays empty for one without a
  // resource.
  EXPECT_EQ(task.at(1, "rsrc_id"), "");
  const XerTable& assignments = tables.at("TASKRSRC");
  ASSERT_EQ(assignments.rows.size(), 2u);
  // Both assignments belong to A10, even though its task row names only one resource.
  EXPECT_EQ(assignments.column("task_id"), (std::vector<std::string>{task.at(0, "task_id"), task.at(0, "task_id")}));
  EXPECT_EQ(assignments.column("rsrc_id"), resources.column("rsrc_id"));
  EXPECT_EQ(assignments.column("cost_per_qty"), (std::vector<std::string>{"12.5", "0.10000000000000001"}));
  // 16 units over 4 days of 8 hours.
  EXPECT_EQ(assignments.at(0, "remain_qty_per_hr"), "0.5");
  EXPECT_EQ(assignments.at(0, "target_qty_per_hr"), "0.5");
  EXPECT_EQ(assignments.at(0, "target_start_date"), task.at(0, "target_start_date"));
  (void)none;
}

namespace {

// Holds a project with one activity for the tests on codes. p must be declared before activity,
// because activity is initialized by a call on p.
struct CodedExport {
  XerExportProject p = makeEmptyExportProject();
  schedule::Activity* activity = p.add("A10", "Coded", 1);

  // The code's uuid: adding a code may move the others.
  schedule::Uuid addCode(const std::string& name, std::initializer_list<const char*> values) {
    const schedule::Uuid code = p.schedule->findOrAddActivityCode(name)->getUuid();
    for (const char* value : values) p.schedule->findOrAddCodeValue(code, value);
    return code;
  }
  // Looks the code up afresh. Take the pointer only after the last addCode, for the reason given
  // there.
  schedule::ActivityCode* code(const schedule::Uuid& uuid) { return p.schedule->getActivityCode(uuid); }
  void assign(const schedule::ActivityCode* code, const schedule::Uuid& value) {
    p.schedule->assignActivityCode(activity->getUuid(), code->getUuid(), value);
  }
  // Exports again at each call, so the result reflects the codes as they are at that moment.
  std::map<std::string, XerTable> tables() { return tablesOf(exportXer(*p.project, demoOptions())); }
};

}  // namespace

TEST(XerWriterTables, CodeValuesGetShortNamesAndEndWithTheirNoneRow) {
  CodedExport coded;
  coded.addCode("Phase", {"Phase 1", "Phase 2", "Design"});
  coded.addCode("WBS Level 3", {"Top"});
  coded.addCode("Area", {"A1", "A-2"});
  coded.addCode("Zone", {"A1", "A 1", "A 2"});
  coded.addCode("WBSLevel 1", {"Kept"});
  const auto tables = coded.tables();
  const XerTable& values = tables.at("ACTVCODE");
  // Spaces are dropped and a name ends at its dash: "Phase 1" becomes "Phase1" and "A-2" becomes
  // "A". Short names may repeat within a code, as "A1" and "A 1" in Zone show. "Top" is missing
  // because its code is a WBS level.
  EXPECT_EQ(values.column("short_name"), (std::vector<std::string>{"Phase1", "Phase2", "Design", " ", "A1", "A", " ",
                                                                   "A1", "A1", "A2", " ", "Kept", " "}));
  EXPECT_EQ(values.column("actv_code_name"), (std::vector<std::string>{"Phase 1", "Phase 2", "Design", " ", "A1", "A-2",
                                                                       " ", "A1", "A 1", "A 2", " ", "Kept", " "}));
  // Numbering starts at 1 for each code and the none row takes the next number: Phase has three
  // values, so its none row is 4.
  EXPECT_EQ(values.column("seq_num"),
            (std::vector<std::string>{"1", "2", "3", "4", "1", "2", "3", "1", "2", "3", "4", "1", "2"}));
  const XerTable& codes = tables.at("ACTVTYPE");
  // "WBSLevel 1" lacks the space of a level code and is therefore written like any other code.
  EXPECT_EQ(codes.column("actv_code_type"), (std::vector<std::string>{"Phase", "Area", "Zone", "WBSLevel 1"}));
  // Positions in the library, the WBS level code counted.
  EXPECT_EQ(codes.column("seq_num"), (std::vector<std::string>{"1", "3", "4", "5"}));
  // The length is that of the longest short name, not of the full name: "A 1" has three characters
  // but counts as "A1", which gives 2 for Zone.
  EXPECT_EQ(codes.column("actv_short_len"), (std::vector<std::string>{"6", "2", "2", "4"}));
  EXPECT_EQ(values.at(0, "actv_code_type_id"), codes.at(0, "actv_code_type_id"));
  // The first value is numbered before its code.
  EXPECT_LT(std::stoi(values.at(0, "actv_code_id")), std::stoi(values.at(0, "actv_code_type_id")));
}

TEST(XerWriterTables, CodeAssignmentsLeaveOutWbsLevelCodesAndKeepNone) {
  CodedExport coded;
  const schedule::Uuid phaseUuid = coded.addCode("Phase", {"Design"});
  const schedule::Uuid levelUuid = coded.addCode("WBS Level 3", {"Top"});
  const schedule::Uuid areaUuid = coded.addCode("Area", {"North"});
  // The pointers are fetched only now that all three codes exist.
  const schedule::ActivityCode* phase = coded.code(phaseUuid);
  const schedule::ActivityCode* level = coded.code(levelUuid);
  const schedule::ActivityCode* area = coded.code(areaUuid);
  coded.assign(phase, phase->findValueByName("Design")->uuid);
  coded.assign(level, level->findValueByName("Top")->uuid);
  // Assigning the none value is not the same as assigning nothing: it gets a row that refers to
  // the code's none row.
  coded.assign(area, area->getNoneValue().uuid);
  const auto tables = coded.tables();
  const XerTable& assignments = tables.at("TASKACTV");
  ASSERT_EQ(assignments.rows.size(), 2u);
  const XerTable& values = tables.at("ACTVCODE");
  std::set<std::string> names;
  for (std::size_t r = 0; r < assignments.rows.size(); ++r) {
    // An assignment holds only ids, so the value's name has to be found through ACTVCODE.
    for (std::size_t v = 0; v < values.rows.size(); ++v)
      if (values.at(v, "actv_code_id") == assignments.at(r, "actv_code_id"))
        names.insert(values.at(v, "actv_code_name"));
  }
  EXPECT_EQ(names, (std::set<std::string>{"Design", " "}));
  EXPECT_EQ(tables.at("ACTVTYPE").rows.size(), 2u);
}

TEST(XerWriterTables, AnActivityHoldingManyCodesGetsOneRowPerCodeInCodeUuidOrder) {
  CodedExport coded;
  // Every fourth code carries a WBS level, so left-out codes lie among the
  // written ones in uuid order.
  std::map<schedule::Uuid, std::string> written;
  // n = 1, 5, 9 and 13 become WBS Level 0 to 3, which leaves 12 of the 16 codes to be written.
  for (int n = 0; n < 16; ++n) {
    const bool level = n % 4 == 1;
    const std::string name = level ? "WBS Level " + std::to_string(n / 4) : "Code " + std::to_string(n);
    const schedule::Uuid uuid = coded.addCode(name, {"Value"});
    coded.assign(coded.code(uuid), coded.code(uuid)->findValueByName("Value")->uuid);
    if (!level) written.emplace(uuid, name);
  }
  const auto tables = coded.tables();
  const XerTable& codes = tables.at("ACTVTYPE");
  const XerTable& values = tables.at("ACTVCODE");
  std::map<std::string, std::string> codeNameById;
  for (std::size_t r = 0; r < codes.rows.size(); ++r)
    codeNameById[codes.at(r, "actv_code_type_id")] = codes.at(r, "actv_code_type");
  // All codes have a value with the same name, so only the id can tell which code a row's value
  // belongs to. None rows are left out of this map; a row that pointed to one would look up an
  // empty code id and fail the check.
  std::map<std::string, std::string> codeIdOfValue;
  for (std::size_t r = 0; r < values.rows.size(); ++r)
    if (values.at(r, "actv_code_name") == "Value")
      codeIdOfValue[values.at(r, "actv_code_id")] = values.at(r, "actv_code_type_id");
  const XerTable& assignments = tables.at("TASKACTV");
  std::vector<std::string> rowCodes;
  for (std::size_t r = 0; r < assignments.rows.size(); ++r) {
    const std::string codeId = assignments.at(r, "actv_code_type_id");
    EXPECT_EQ(codeIdOfValue[assignments.at(r, "actv_code_id")], codeId) << "the value of the row's own code";
    rowCodes.push_back(codeNameById[codeId]);
  }
  // The map iterates in uuid order, which is the order the rows must have. Comparing whole lists
  // also catches a missing, extra or repeated row.
  std::vector<std::string> expected;
  for (const auto& [uuid, name] : written) expected.push_back(name);
  EXPECT_EQ(rowCodes, expected);
}

TEST(XerWriterTables, ImportedNamesAndLengthsOfCodesAreWrittenBack) {
  CodedExport coded;
  const schedule::Uuid plainUuid = coded.addCode("Plain", {"AB", "ABC"});
  coded.addCode("Stated", {"X"});
  const schedule::Uuid fractionUuid = coded.addCode("Fraction", {"X"});
  const schedule::Uuid negativeUuid = coded.addCode("Negative", {"Longer"});
  const schedule::Uuid textUuid = coded.addCode("Text", {"Longest"});
  coded.addCode("Empty", {});
  // As in the other tests, code pointers are taken after the last code was added.
  schedule::ActivityCode* plain = coded.code(plainUuid);
  const schedule::UserDefinedField length{schedule::newUuid(), "XER: Short Length", schedule::UserDefinedType::Number};
  const schedule::UserDefinedField original{schedule::newUuid(), "XER meta: Original Name",
                                            schedule::UserDefinedType::Text};
  ASSERT_TRUE(coded.p.schedule->addCodeUserDefinedField(length));
  ASSERT_TRUE(coded.p.schedule->addCodeValueUserDefinedField(original));
  // The fraction is cut off, not rounded: 4.9 is written as 4.
  coded.code(fractionUuid)->setUserDefinedData(length.uuid, 4.9);
  // A negative number is not used as a length; the six letters of "Longer" count instead.
  coded.code(negativeUuid)->setUserDefinedData(length.uuid, -1.0);
  // Text in a number field is not read as a number, so 12 must not appear as this code's length.
  coded.code(textUuid)->setUserDefinedData(length.uuid, std::string("12"));
  ASSERT_TRUE(plain->setValueUserDefinedData(plain->findValueByName("AB")->uuid, original.uuid, std::string("Design")));
  // The other way round, a number in the text field is not taken as a name, and "ABC" keeps its
  // own.
  ASSERT_TRUE(plain->setValueUserDefinedData(plain->findValueByName("ABC")->uuid, original.uuid, 3.0));
  const auto tables = coded.tables();
  // Plain, Stated and Empty were given no length. With the length field defined they are expected
  // at 7, not at the length of their names.
  EXPECT_EQ(tables.at("ACTVTYPE").column("actv_short_len"), (std::vector<std::string>{"7", "7", "4", "6", "7", "7"}));
  EXPECT_EQ(tables.at("ACTVCODE").at(0, "actv_code_name"), "Design");
  EXPECT_EQ(tables.at("ACTVCODE").at(1, "actv_code_name"), "ABC");

  // Without the length field the names decide: "ABC" gives 3, and Empty, which has only its none
  // value, gives 1.
  CodedExport computed;
  computed.addCode("Plain", {"AB", "ABC"});
  computed.addCode("Empty", {});
  EXPECT_EQ(computed.tables().at("ACTVTYPE").column("actv_short_len"), (std::vector<std::string>{"3", "1"}));
}

TEST(XerWriterTables, WbsNodesAndTheirActivities) {
  XerExportProject p = makeEmptyExportProject();
  schedule::Activity* first = p.add("A10", "First", 1);
  schedule::Activity* second = p.add("A20", "Second", 1);
  const auto* level = p.schedule->findOrAddActivityCode("WBS Level 1");
  const schedule::Uuid north = *p.schedule->findOrAddCodeValue(level->getUuid(), "North");
  // Only A20 gets a value. A10 is left without one and must land on the "No value assigned" node.
  p.schedule->assignActivityCode(second->getUuid(), level->getUuid(), north);
  schedule::CodeOption option;
  option.codeUuid = level->getUuid();
  // The option is not marked as shown, since level codes group without that.
  p.project->getActiveLayout()->setCodeOptions({option});
  XerExportOptions options = demoOptions();
  options.wbsSource = XerExportOptions::kWbsFromLevelCodes;
  const auto tables = tablesOf(exportXer(*p.project, options));
  const XerTable& wbs = tables.at("PROJWBS");
  ASSERT_EQ(wbs.column("wbs_name"), (std::vector<std::string>{"Demo", "North", "No value assigned"}));
  // The root has an empty parent, and both other nodes name the root's id.
  EXPECT_EQ(wbs.column("parent_wbs_id"), (std::vector<std::string>{"", wbs.at(0, "wbs_id"), wbs.at(0, "wbs_id")}));
  // The root has 0 and its children count from 1, in the order of the code's values with the
  // unassigned node last.
  EXPECT_EQ(wbs.column("seq_num"), (std::vector<std::string>{"0", "1", "2"}));
  const XerTable& task = tables.at("TASK");
  // Breadth first: A20 on "North" comes before A10 on "No value assigned".
  EXPECT_EQ(task.column("task_code"), (std::vector<std::string>{"A20", "A10"}));
  EXPECT_EQ(task.column("wbs_id"), (std::vector<std::string>{wbs.at(1, "wbs_id"), wbs.at(2, "wbs_id")}));
  (void)first;
}

namespace {

// A stream whose every write fails, as on a full disk.
class FullDisk : public std::streambuf {
 protected:
  // No buffer is ever set, so each single character ends up here and is refused.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Reporting fewer characters than asked for makes the ostream set its error state.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

TEST(XerWriterTables, AFailedWriteIsReported) {
  const XerExportProject demo = makeDemoProject();
  // Declared before the stream that uses it, so that it is destroyed after it.
  FullDisk disk;
  std::ostream out(&disk);
  // The stream does not throw by default, so the return value is how the caller learns of the
  // failure.
  EXPECT_FALSE(prj_convert::writeXer(out, *demo.project, demoOptions()));
}
