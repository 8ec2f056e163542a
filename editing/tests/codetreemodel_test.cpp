// The code library's working copy: names, adds, renames, deletes and moves
// on rows that keep their addresses, the merge of another project's codes,
// and the library built back with the data of every surviving row.
#include "codetreemodel.h"

#include "activity.h"
#include "activitymanager.h"
#include "userdefinedvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using editing::CodeTreeModel;
using editing::CodeTreeRow;
using schedule::Activity;
using schedule::ActivityCode;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Uuid;

namespace {

// "Code: value, value | Code: ..." in tree order.
std::string outline(const CodeTreeModel& tree) {
  std::string text;
  for (const auto& code : tree.codes()) {
    if (!text.empty()) text += " | ";
    text += code->name + ":";
    // The first value is told apart by its row handle, not by its name, so separators stay right
    // even if two values shared a name. A code without values ends at its colon, as in "New Code
    // 1:".
    for (const auto& value : code->values) text += (value == code->values.front() ? " " : ", ") + value->name;
  }
  return text;
}

std::string outline(const std::vector<ActivityCode>& codes) {
  std::string text;
  for (const ActivityCode& code : codes) {
    if (!text.empty()) text += " | ";
    text += code.getName() + ":";
    // The first value is recognised by its address, which relies on both getValues() calls
    // reaching the same stored elements rather than separate copies.
    for (const auto& value : code.getValues()) text += (&value == &code.getValues().front() ? " " : ", ") + value.name;
  }
  return text;
}

// Every call makes new uuids, so two codes built with the same names still differ by uuid. The
// expectation inside the loop makes a test fail when a value is refused, instead of letting it run
// on with a shorter code than it asked for.
ActivityCode code(const std::string& name, const std::vector<std::string>& values) {
  ActivityCode made(name, schedule::newUuid());
  for (const std::string& value : values) EXPECT_TRUE(made.addValue({value, schedule::newUuid()}));
  return made;
}

// Leaves the second constructor argument empty. Tests that need real counts per value build their
// model from the schedule of CodedSchedule instead.
CodeTreeModel tree(const std::vector<ActivityCode>& library) { return CodeTreeModel(library, {}); }

// The index is resolved at the time of the call: after an add, delete or move the same index may
// give another row. Keep the returned reference, not the index, to follow one row; it must not be
// used once that row is deleted. An index out of range throws.
const CodeTreeRow& codeRow(const CodeTreeModel& model, std::size_t index) { return *model.codes().at(index); }
const CodeTreeRow& valueRow(const CodeTreeModel& model, std::size_t code, std::size_t value) {
  return *model.codes().at(code)->values.at(value);
}

// Phase (Design, Build, Test) and Area (North); three activities hold values.
class CodedSchedule : public ::testing::Test {
 protected:
  // The codes enter the schedule before the assignments that name them by uuid. The resulting
  // holders are two for Design (A1, A2), one for Build and one for North (both A3), and none for
  // Test. A4 stays without a value, so not every activity counts.
  CodedSchedule() {
    phase = code("Phase", {"Design", "Build", "Test"});
    area = code("Area", {"North"});
    EXPECT_TRUE(schedule.addActivityCode(phase));
    EXPECT_TRUE(schedule.addActivityCode(area));
    const Uuid design = phase.getValues()[0].uuid;
    const Uuid build = phase.getValues()[1].uuid;
    const Uuid north = area.getValues()[0].uuid;
    for (const char* id : {"A1", "A2", "A3", "A4"}) schedule.addActivity(Activity(id, BaseUnit::Days));
    EXPECT_TRUE(schedule.assignActivityCode((*schedule.getActivity("A1"))->getUuid(), phase.getUuid(), design));
    EXPECT_TRUE(schedule.assignActivityCode((*schedule.getActivity("A2"))->getUuid(), phase.getUuid(), design));
    EXPECT_TRUE(schedule.assignActivityCode((*schedule.getActivity("A3"))->getUuid(), phase.getUuid(), build));
    EXPECT_TRUE(schedule.assignActivityCode((*schedule.getActivity("A3"))->getUuid(), area.getUuid(), north));
  }

  ActivityManager schedule{BaseUnit::Days};
  // Nameless until the constructor body assigns the real codes. The tests read the expected uuids
  // from these two members, which therefore have to stay equal to what was added to the schedule.
  ActivityCode phase{"", schedule::newUuid()};
  ActivityCode area{"", schedule::newUuid()};
};

TEST_F(CodedSchedule, TakesTheLibraryWithHowManyActivitiesHoldEachValue) {
  const CodeTreeModel model(schedule);
  EXPECT_EQ(outline(model), "Phase: Design, Build, Test | Area: North");
  EXPECT_EQ(codeRow(model, 0).uuid, phase.getUuid());
  EXPECT_EQ(codeRow(model, 0).noneUuid, phase.getNoneValue().uuid);
  EXPECT_EQ(valueRow(model, 0, 1).uuid, phase.getValues()[1].uuid);
  // The parent link is compared by address: a value points at the very row that the model lists as
  // its code.
  EXPECT_EQ(valueRow(model, 0, 1).parent, &codeRow(model, 0));

  EXPECT_EQ(model.usage(valueRow(model, 0, 0)), 2u);
  EXPECT_EQ(model.usage(valueRow(model, 0, 1)), 1u);
  EXPECT_EQ(model.usage(valueRow(model, 0, 2)), 0u);
  EXPECT_EQ(model.usage(valueRow(model, 1, 0)), 1u);
  // Usage belongs to values only. The code row answers 0 although three activities hold one of its
  // values.
  EXPECT_EQ(model.usage(codeRow(model, 0)), 0u);

  const editing::CodeUsageCounts counts = editing::countCodeUsage(schedule);
  // Three entries for four values: Design, Build and North. Test has no holder and so has no entry
  // at all, not one of zero, which is why a lookup has to cope with a missing key. The key is the
  // pair of code uuid and value uuid.
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.at({area.getUuid(), area.getValues()[0].uuid}), 1u);
}

// Design starts with two holders and Build with one. After Build moves up, place 0 answers 1 and
// place 1 answers 2, so the count follows the value and not its position.
TEST_F(CodedSchedule, AMoveCarriesTheUsageWithTheValue) {
  CodeTreeModel model(schedule);
  const CodeTreeRow* moved = model.moveUp(valueRow(model, 0, 1));
  // Stops the test here on a null result, since the next lines read through the pointer.
  ASSERT_EQ(moved, &valueRow(model, 0, 0));
  EXPECT_EQ(moved->name, "Build");
  EXPECT_EQ(model.usage(*moved), 1u);
  EXPECT_EQ(model.usage(valueRow(model, 0, 1)), 2u);
}

TEST(CodeTreeModel, NewNamesTakeTheSmallestFreeNumberComparedExactly) {
  // Numbering fills gaps: with 1 and 3 taken the answer is 2. Only an exact match takes a number,
  // so "new code 1" leaves 1 free. In the last case "New Code 1 " with its trailing space takes
  // nothing, but the other two names take 1 and 2, which gives 3 whatever their order.
  const struct {
    std::vector<std::string> codes;
    std::string expected;
  } cases[] = {
      {{}, "New Code 1"},
      {{"New Code 1", "New Code 3"}, "New Code 2"},
      {{"new code 1"}, "New Code 1"},
      {{"New Code 1 ", "New Code 2", "New Code 1"}, "New Code 3"},
  };
  for (const auto& each : cases) {
    std::vector<ActivityCode> library;
    for (const std::string& name : each.codes) library.push_back(code(name, {}));
    EXPECT_EQ(tree(library).newCodeName(), each.expected) << testing::PrintToString(each.codes);
  }
}

// Phase already has 1 and 2 and is offered 3, while the empty Area starts at 1. Names used in one
// code don't count in the other.
TEST(CodeTreeModel, ValueNamesAreCountedPerCode) {
  CodeTreeModel model = tree({code("Phase", {"New Value 1", "New Value 2"}), code("Area", {})});
  EXPECT_EQ(model.newValueName(codeRow(model, 0)), "New Value 3");
  EXPECT_EQ(model.addValue(&codeRow(model, 1))->name, "New Value 1");
  EXPECT_EQ(model.addValue(&codeRow(model, 1))->name, "New Value 2");
  // A deleted value's name is free again.
  model.deleteRow(valueRow(model, 0, 0));
  EXPECT_EQ(model.newValueName(codeRow(model, 0)), "New Value 1");
  // So is a renamed one's.
  ASSERT_TRUE(model.renameValue(valueRow(model, 1, 0), "East"));
  EXPECT_EQ(model.addValue(&codeRow(model, 1))->name, "New Value 1");
  // The number says nothing about the place: the reused "New Value 1" stands last because an add
  // on a code row appends.
  EXPECT_EQ(outline(model), "Phase: New Value 2 | Area: East, New Value 2, New Value 1");
}

// The selected row decides the place. A selected value stands for its code when a code is added,
// and marks the place to insert after when a value is added. A selected code gets a new code right
// behind it, or a new value at its end.
TEST(CodeTreeModel, AddsGoNextToTheSelection) {
  CodeTreeModel model = tree({code("Phase", {"Design", "Build"}), code("Area", {"North"})});
  // Without a selection there is no code to hold the value, so nothing is added and the result is
  // null. A new code has no such need and goes to the end of the tree.
  EXPECT_EQ(model.addValue(nullptr), nullptr);
  EXPECT_EQ(model.addCode(&valueRow(model, 0, 0))->name, "New Code 1");
  // Index 2 is Area by now, because New Code 1 was put in at index 1 just before.
  EXPECT_EQ(model.addCode(&codeRow(model, 2))->name, "New Code 2");
  EXPECT_EQ(model.addCode(nullptr)->name, "New Code 3");
  EXPECT_EQ(model.addValue(&valueRow(model, 0, 0))->name, "New Value 1");
  EXPECT_EQ(model.addValue(&codeRow(model, 0))->name, "New Value 2");
  EXPECT_EQ(outline(model),
            "Phase: Design, New Value 1, Build, New Value 2 | New Code 1: | Area: North | New Code 2: | New Code 3:");

  // Every new row has uuids of its own.
  const CodeTreeRow& added = codeRow(model, 1);
  EXPECT_FALSE(added.uuid.is_nil());
  EXPECT_FALSE(added.noneUuid.is_nil());
  // A code row carries two uuids, its own and that of its none value, and they must not coincide.
  EXPECT_NE(added.uuid, added.noneUuid);
  EXPECT_NE(valueRow(model, 0, 1).uuid, valueRow(model, 0, 3).uuid);
  EXPECT_EQ(model.usage(valueRow(model, 0, 1)), 0u);
}

TEST(CodeTreeModel, RefusesValueNamesTheLibraryCouldNotKeep) {
  const std::string problem = "Code values must have a unique name other than <none> and <unassigned>.";
  // Names are compared as typed. "  Build" and "build" pass beside "Build", yet a name of blanks
  // alone is refused. "Design" passes because a row doesn't clash with its own present name.
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"", false},      {"   ", false},    {"<none>", false}, {"<unassigned>", false}, {"Build", false},
      {"Design", true}, {"  Build", true}, {"build", true},   {"Design work", true},
  };
  for (const auto& each : cases) {
    // A new tree for each case, so that an accepted rename can't change the names the next case is
    // checked against.
    CodeTreeModel model = tree({code("Phase", {"Design", "Build"}), code("Area", {"Dock"})});
    const CodeTreeRow& design = valueRow(model, 0, 0);
    EXPECT_EQ(model.valueNameProblem(design, each.name), each.accepted ? "" : problem) << each.name;
    EXPECT_EQ(model.renameValue(design, each.name), each.accepted) << each.name;
    // A refused rename leaves the old name in place.
    EXPECT_EQ(design.name, each.accepted ? each.name : "Design") << each.name;
    // A value of another code may share the name.
    EXPECT_TRUE(model.renameValue(valueRow(model, 1, 0), "Build"));
  }
}

TEST(CodeTreeModel, CodeNamesAreNotChecked) {
  CodeTreeModel model = tree({code("Phase", {}), code("Area", {})});
  // Both codes are called Phase for a moment, and the second rename then empties the first name;
  // neither step is refused. An empty code name also passes the build.
  model.renameCode(codeRow(model, 1), "Phase");
  model.renameCode(codeRow(model, 0), "");
  EXPECT_EQ(outline(model), ": | Phase:");
  EXPECT_EQ(outline(model.buildCodes().codes), ": | Phase:");
  EXPECT_TRUE(model.buildCodes().refused.empty());
}

TEST(CodeTreeModel, DeleteSelectsTheNextSiblingElseThePreviousOne) {
  CodeTreeModel model = tree({code("Phase", {"Design", "Build", "Test"}), code("Area", {"North"})});
  // The answer has to be fetched while the row still exists. Build gives Test, its next sibling;
  // Test is last and gives Build. North has no sibling and gives null, not its parent code.
  EXPECT_EQ(model.rowAfterDelete(valueRow(model, 0, 1)), &valueRow(model, 0, 2));
  EXPECT_EQ(model.rowAfterDelete(valueRow(model, 0, 2)), &valueRow(model, 0, 1));
  EXPECT_EQ(model.rowAfterDelete(valueRow(model, 1, 0)), nullptr);
  EXPECT_EQ(model.rowAfterDelete(codeRow(model, 1)), &codeRow(model, 0));
  EXPECT_EQ(model.rowAfterDelete(codeRow(model, 0)), &codeRow(model, 1));

  // Takes the address before Build is deleted. Test then slides from index 2 to index 1, and the
  // comparison shows that it is still the same row object.
  const CodeTreeRow* test = &valueRow(model, 0, 2);
  model.deleteRow(valueRow(model, 0, 1));
  EXPECT_EQ(&valueRow(model, 0, 1), test);
  model.deleteRow(codeRow(model, 0));
  EXPECT_EQ(outline(model), "Area: North");
  EXPECT_EQ(model.newCodeName(), "New Code 1");
  EXPECT_EQ(outline(model.buildCodes().codes), "Area: North");
}

TEST(CodeTreeModel, MovesStepOnePlaceWithinTheCode) {
  const struct {
    bool up;
    std::size_t from;
    std::string order;  // empty: no move
  } cases[] = {
      {true, 0, ""},
      {true, 1, "B, A, C, D"},
      {true, 3, "A, B, D, C"},
      {false, 0, "B, A, C, D"},
      {false, 2, "A, B, D, C"},
      {false, 3, ""},
  };
  for (const auto& each : cases) {
    CodeTreeModel model = tree({code("Phase", {"A", "B", "C", "D"})});
    const CodeTreeRow& row = valueRow(model, 0, each.from);
    // Name and uuid are copied before the move, so the later checks compare with the state before
    // it and not with whatever the reference shows afterwards.
    const std::string name = row.name;
    const Uuid uuid = row.uuid;
    // The can-move answer has to agree with the move itself: it is true exactly where the table
    // expects a new order, and a move that can't be made returns null and changes nothing.
    EXPECT_EQ(each.up ? model.canMoveUp(row) : model.canMoveDown(row), !each.order.empty()) << each.from;
    const CodeTreeRow* moved = each.up ? model.moveUp(row) : model.moveDown(row);
    if (each.order.empty()) {
      EXPECT_EQ(moved, nullptr);
      EXPECT_EQ(outline(model), "Phase: A, B, C, D");
      continue;
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->name, name);
    EXPECT_EQ(moved->uuid, uuid);
    EXPECT_EQ(model.indexOf(*moved), each.up ? each.from - 1 : each.from + 1);
    EXPECT_EQ(outline(model), "Phase: " + each.order);
    EXPECT_EQ(outline(model.buildCodes().codes), "Phase: " + each.order);
  }
  CodeTreeModel model = tree({code("Phase", {"A"})});
  // A lone code has nowhere to go in either direction.
  EXPECT_EQ(model.moveUp(codeRow(model, 0)), nullptr);
  EXPECT_FALSE(model.canMoveDown(codeRow(model, 0)));
}

TEST(CodeTreeModel, ImportMergesByNameAndAddsNothingTheSecondTime) {
  CodeTreeModel model = tree({code("Phase", {"Design", "Build"}), code("Area", {"North"})});
  const Uuid phase = codeRow(model, 0).uuid;
  const Uuid design = valueRow(model, 0, 0).uuid;
  const std::vector<ActivityCode> source = {code("Area", {"South", "North"}), code("Phase", {"Test", "Design"}),
                                            code("Owner", {"Me", "You"})};

  std::vector<std::string> added;
  // The callback runs for rows the import creates, not for those matched by name. It follows the
  // order of the source, a code before its values: South, Test, then Owner, Me, You.
  model.importCodes(source, [&](const CodeTreeRow& row) { added.push_back(row.name); });
  EXPECT_EQ(outline(model), "Phase: Design, Build, Test | Area: North, South | Owner: Me, You");
  EXPECT_EQ(added, (std::vector<std::string>{"South", "Test", "Owner", "Me", "You"}));
  // A matched row keeps its own uuid, although the source code of the same name has a different
  // one.
  EXPECT_EQ(codeRow(model, 0).uuid, phase);
  EXPECT_EQ(valueRow(model, 0, 0).uuid, design);
  // New rows keep the source's uuids when they are free.
  EXPECT_EQ(codeRow(model, 2).uuid, source[2].getUuid());
  EXPECT_EQ(codeRow(model, 2).noneUuid, source[2].getNoneValue().uuid);
  EXPECT_EQ(valueRow(model, 2, 1).uuid, source[2].getValues()[1].uuid);
  EXPECT_EQ(model.usage(valueRow(model, 1, 1)), 0u);

  // Emptied first, so that the check below speaks for the second import alone. By then every
  // source name has a match in the tree.
  added.clear();
  model.importCodes(source, [&](const CodeTreeRow& row) { added.push_back(row.name); });
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(outline(model), "Phase: Design, Build, Test | Area: North, South | Owner: Me, You");
}

TEST(CodeTreeModel, ImportMergesIntoTheFirstCodeOfTheName) {
  CodeTreeModel model = tree({code("Phase", {"A"}), code("Phase", {"B"})});
  model.importCodes({code("Phase", {"A", "B", "C"})});
  // B is not added to the first Phase while the second one holds it. C is in neither and joins the
  // first.
  EXPECT_EQ(outline(model), "Phase: A, C | Phase: B");
}

TEST(CodeTreeModel, ImportGivesNewUuidsWhereTheTreeHoldsTheSourceOnes) {
  CodeTreeModel model = tree({code("Phase", {"Design", "Build"})});
  const Uuid phase = codeRow(model, 0).uuid;
  const Uuid design = valueRow(model, 0, 0).uuid;
  const Uuid build = valueRow(model, 0, 1).uuid;
  const Uuid phaseNone = codeRow(model, 0).noneUuid;
  // The uuid was copied above because the row is gone after this. It still counts as taken: the
  // import below must not hand it to another row.
  model.deleteRow(valueRow(model, 0, 1));

  // A file derived from this project, in which the code and its values got
  // other names: the value uuid as a code, the code's as a value, and a
  // deleted value's.
  ActivityCode renamed("Stage", design, phaseNone);
  ASSERT_TRUE(renamed.addValue({"Draft", phase}));
  ASSERT_TRUE(renamed.addValue({"Make", build}));
  model.importCodes({renamed});

  ASSERT_EQ(outline(model), "Phase: Design | Stage: Draft, Make");
  // Starts with the uuids that are taken, the deleted value's included. Each new row is checked
  // and then appended, so the rows are also compared with one another and not just with the old
  // ones.
  std::vector<Uuid> uuids = {phase, design, phaseNone, build};
  for (const CodeTreeRow* row : {&codeRow(model, 1), &valueRow(model, 1, 0), &valueRow(model, 1, 1)}) {
    EXPECT_EQ(std::count(uuids.begin(), uuids.end(), row->uuid), 0) << row->name;
    uuids.push_back(row->uuid);
  }
  EXPECT_EQ(std::count(uuids.begin(), uuids.end(), codeRow(model, 1).noneUuid), 0);
  const editing::BuiltCodes built = model.buildCodes();
  EXPECT_TRUE(built.refused.empty());
  EXPECT_EQ(outline(built.codes), "Phase: Design | Stage: Draft, Make");
}

TEST(CodeTreeModel, BuildKeepsTheDataOfEveryRowThatStays) {
  const Uuid field = schedule::newUuid();
  ActivityCode phase = code("Phase", {"Design", "Build"});
  phase.setUserDefinedData(field, schedule::UserDefinedValue(std::string("phase data")));
  ASSERT_TRUE(phase.setValueUserDefinedData(phase.getValues()[0].uuid, field, std::string("design data")));
  ASSERT_TRUE(phase.setValueUserDefinedData(phase.getValues()[1].uuid, field, 2.5));
  CodeTreeModel model = tree({phase});

  // The edits change name, place and number of rows but no uuid of an existing row, so the build
  // can still find the data that belongs to each.
  model.renameCode(codeRow(model, 0), "Stage");
  ASSERT_TRUE(model.renameValue(valueRow(model, 0, 0), "Drafting"));
  model.moveDown(valueRow(model, 0, 0));
  model.addValue(&codeRow(model, 0));
  model.addCode(nullptr);

  const editing::BuiltCodes built = model.buildCodes();
  ASSERT_EQ(outline(built.codes), "Stage: Build, Drafting, New Value 1 | New Code 1:");
  const ActivityCode& stage = built.codes[0];
  EXPECT_EQ(stage.getUuid(), phase.getUuid());
  EXPECT_EQ(stage.getNoneValue().uuid, phase.getNoneValue().uuid);
  EXPECT_EQ(stage.getUserDefinedData(field), schedule::UserDefinedValue(std::string("phase data")));
  // The move swapped the two values, so the design data is now expected at index 1 and Build's 2.5
  // at index 0. Index 2 is the added value, which has no data.
  EXPECT_EQ(stage.getValueUserDefinedData(stage.getValues()[1].uuid, field),
            schedule::UserDefinedValue(std::string("design data")));
  EXPECT_EQ(stage.getValueUserDefinedData(stage.getValues()[0].uuid, field), schedule::UserDefinedValue(2.5));
  EXPECT_FALSE(stage.getValueUserDefinedData(stage.getValues()[2].uuid, field).has_value());
  EXPECT_TRUE(built.codes[1].getUserDefinedValues().empty());
}

}  // namespace
