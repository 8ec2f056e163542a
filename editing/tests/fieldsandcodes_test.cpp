// User-defined field and activity code commands over one five-activity
// fixture: what each perform changes, that undo gives back exactly the
// schedule and libraries before, and that redo does the change again.
#include "codecommands.h"
#include "commandtesting.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "udfcommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using editing::ActivityCodesManipCommand;
using editing::ActivityUDFManipCommand;
using editing::MultiActivityCodeAssignCommand;
using editing::UdfLibraryAddCommand;
using editing::UdfLibraryManipCommand;
using schedule::Activity;
using schedule::ActivityCode;
using schedule::UserDefinedField;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;
using schedule::Uuid;
using scheduletest::at;
using namespace commandtest;

namespace {

// The panes' calls, in order.
class RecordingPanes : public editing::EditPanes {
 public:
  void rebuildUserDefinedFieldRows() override { calls.push_back("udf rows"); }
  // The flag goes into the recorded text, so one comparison of strings covers the order of the
  // calls and whether the codes were rebuilt.
  void refreshEditPanes(bool rebuildCodes) override {
    calls.push_back(rebuildCodes ? "edit panes, codes" : "edit panes");
  }
  void fitDockPanes() override { calls.push_back("fit"); }
  std::vector<std::string> calls;
};

// Gives any field value as text for comparison, whatever type it holds: 3.0 becomes "3" and a date
// "2024-May-06 00:00:00".
std::string text(const UserDefinedValue& value) {
  std::ostringstream out;
  std::visit(
      [&out](const auto& v) {
        // A span is written by its parts, the count and the unit's number. The constexpr test
        // drops the other branch for this type, so no stream operator for it is needed.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, schedule::BaseSpan>) {
          out << v.count << "/" << static_cast<int>(v.unit);
        } else {
          out << v;
        }
      },
      value);
  return out.str();
}

// Tasks 10 to 50. Date field "Inspection" (10: 2024-02-01, 20: 2024-03-01)
// and text field "Room" (10 and 50: "B12"); code "Area" (North, South),
// code "Phase" (Design); 10 North and Design, 20 South, 30 North.
class Fixture : public CommandTestProject {
 public:
  // All setup goes straight to the schedule and not through commands, so a test starts with an
  // empty history and an unmodified project. Task 40 gets neither a value nor a code, which makes
  // it the case of an activity with nothing to restore.
  Fixture() {
    for (const char* id : {"10", "20", "30", "40", "50"}) add(id);
    EXPECT_TRUE(schedule().addUserDefinedField(inspection));
    EXPECT_TRUE(schedule().addUserDefinedField(room));
    setValue("10", inspection.uuid, at(2024, 2, 1));
    setValue("20", inspection.uuid, at(2024, 3, 1));
    setValue("10", room.uuid, std::string("B12"));
    setValue("50", room.uuid, std::string("B12"));
    // The pair comes back as value first, code second. For South only the value is taken, as the
    // Area code exists by then.
    std::tie(north, area) = schedule().findOrAddActivityCodeValue("Area", "North");
    south = schedule().findOrAddActivityCodeValue("Area", "South").first;
    std::tie(design, phase) = schedule().findOrAddActivityCodeValue("Phase", "Design");
    EXPECT_TRUE(schedule().assignActivityCodes(uuidOf("10"), {{area, north}, {phase, design}}));
    EXPECT_TRUE(schedule().assignActivityCode(uuidOf("20"), area, south));
    EXPECT_TRUE(schedule().assignActivityCode(uuidOf("30"), area, north));
  }

  // Writes past the history, so no undo takes such a value back. Tests use it for values that
  // commands must preserve.
  void setValue(const std::string& id, const Uuid& field, const UserDefinedValue& value) {
    find(id)->setUserDefinedData(field, value);
  }
  Uuid uuidOf(const std::string& id) const { return find(id)->getUuid(); }
  // Keeps the order of the IDs given. The pointers serve to build a command at once and do not
  // outlast a deletion of their activity.
  std::vector<const Activity*> activities(std::initializer_list<const char*> ids) const {
    std::vector<const Activity*> found;
    for (const char* id : ids) found.push_back(find(id));
    return found;
  }
  // "<field name>=<value>" of one activity, by field name, "-" for none.
  std::string value(const std::string& id, const UserDefinedField& field) const {
    // Looks the value up by the field's uuid alone, so it also finds values whose field is not in
    // the library at the moment.
    const auto held = find(id)->getUserDefinedData(field.uuid);
    return held ? text(*held) : "-";
  }
  // The value name of the code an activity holds, "-" for none.
  std::string codeValue(const std::string& id, const Uuid& code) const {
    const Uuid value = schedule().getAssignedCodeValue(uuidOf(id), code);
    // A nil uuid means that nothing is assigned. A value assigned but unknown to the code gives
    // "?" instead, so an assignment left behind by a removed value cannot pass for none.
    if (value.is_nil()) return "-";
    const ActivityCode::Value* found = schedule().getActivityCode(code)->findValue(value);
    return found != nullptr ? found->name : "?";
  }
  // The names keep the library's order, so a value created by a command is expected at the end.
  std::vector<std::string> valueNames(const Uuid& code) const {
    std::vector<std::string> names;
    for (const ActivityCode::Value& v : schedule().getActivityCode(code)->getValues()) names.push_back(v.name);
    return names;
  }
  // The schedule, both libraries and every field value, as text.
  std::string state() const {
    // Two states are equal only if this text is. Since uuids are written beside names, a code or
    // field recreated under a new uuid counts as a difference.
    std::ostringstream out;
    out << canonical();
    for (const UserDefinedField& field : schedule().getUserDefinedFields()) {
      out << "field " << schedule::uuidToString(field.uuid) << " " << field.name << " " << static_cast<int>(field.type)
          << "\n";
    }
    for (const ActivityCode& code : schedule().getActivityCodes()) {
      out << "code " << schedule::uuidToString(code.getUuid()) << " " << code.getName();
      for (const ActivityCode::Value& v : code.getValues())
        out << " " << v.name << "=" << schedule::uuidToString(v.uuid);
      out << "\n";
    }
    // Field values are listed for the five fixture tasks only, and all five have to exist, because
    // the lookup is dereferenced.
    for (const char* id : {"10", "20", "30", "40", "50"}) {
      // Sorted by field uuid, so the order in which an activity stores its values does not affect
      // the comparison.
      std::map<std::string, std::string> values;
      for (const auto& [field, v] : find(id)->getAllUserDefinedData()) values[schedule::uuidToString(field)] = text(v);
      out << id;
      for (const auto& [field, v] : values) out << " " << field << "=" << v;
      out << "\n";
    }
    return out.str();
  }

  // Each fixture makes new uuids, so commands and expectations must take them from the fixture
  // they run on.
  const UserDefinedField inspection{schedule::newUuid(), "Inspection", UserDefinedType::Date};
  const UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  Uuid area, north, south, phase, design;
  RecordingPanes panes;
};

struct Case {
  const char* name;
  // Builds the command from the finished fixture, because the uuids and activity pointers it needs
  // differ from one fixture to the next.
  std::function<std::unique_ptr<editing::Command>(Fixture&)> make;
  const char* label;
  // What the perform made of the fixture; checked after the first perform
  // and again after redo.
  std::function<void(Fixture&)> performed;
  // The table test expects three updates in all, for do, undo and redo: this text, the undo text,
  // then this text again.
  std::string doUpdate;
  std::string undoUpdate;
  // The calls of do, undo and redo together. A command that rebuilds the field rows once each time
  // therefore lists "udf rows" three times, and one without panes lists nothing.
  std::vector<std::string> paneCalls;
};

const Case kCases[] = {
    {"a date set on three activities, one without a value",
     [](Fixture& p) {
       // Tasks 10 and 20 hold different dates and 30 holds none, so undo has to restore two
       // separate values and remove the third.
       return std::make_unique<ActivityUDFManipCommand>(p.activities({"10", "20", "30"}), p.inspection.uuid,
                                                        UserDefinedValue(at(2024, 5, 6)));
     },
     "Activity User Defined Field Change",
     [](Fixture& p) {
       for (const char* id : {"10", "20", "30"}) EXPECT_EQ(p.value(id, p.inspection), "2024-May-06 00:00:00") << id;
       EXPECT_EQ(p.value("40", p.inspection), "-");
       EXPECT_EQ(p.value("10", p.room), "B12");
     },
     "1804 activity udf manipulation command",
     "1804 activity udf manipulation command",
     {}},
    {"a value cleared, also where there is none",
     [](Fixture& p) {
       // Without a value the command clears the field. Task 40 has nothing to clear, and undo must
       // not give it anything.
       return std::make_unique<ActivityUDFManipCommand>(p.activities({"10", "40"}), p.room.uuid);
     },
     "Activity User Defined Field Clear",
     [](Fixture& p) {
       EXPECT_EQ(p.value("10", p.room), "-");
       EXPECT_EQ(p.value("40", p.room), "-");
       EXPECT_EQ(p.value("50", p.room), "B12");
       EXPECT_EQ(p.value("10", p.inspection), "2024-Feb-01 00:00:00");
     },
     "1804 activity udf manipulation command",
     "1804 activity udf manipulation command",
     {}},
    {"a typed value the code lacks, for two activities",
     [](Fixture& p) {
       // The assignment map is empty: the value comes as a code and a typed name, and the command
       // has to find or create it.
       return std::make_unique<MultiActivityCodeAssignCommand>(
           std::vector<Uuid>{p.uuidOf("10"), p.uuidOf("40")}, schedule::CodeAssignmentMap{},
           std::vector<std::pair<Uuid, std::string>>{{p.area, "NewVal"}});
     },
     "Activity code assignment",
     [](Fixture& p) {
       // NewVal appears once although two activities receive it.
       EXPECT_EQ(p.valueNames(p.area), (std::vector<std::string>{"North", "South", "NewVal"}));
       EXPECT_EQ(p.codeValue("10", p.area), "NewVal");
       EXPECT_EQ(p.codeValue("40", p.area), "NewVal");
       EXPECT_EQ(p.codeValue("10", p.phase), "Design");
       EXPECT_EQ(p.codeValue("30", p.area), "North");
     },
     "5914 multiple activity code assignment command do",
     "5914 multiple activity code assignment command undo",
     {}},
    {"a typed value the code holds already, with a value of another code",
     [](Fixture& p) {
       // Typed values and chosen ones can be mixed in one command. The typed name exists in Area
       // already, so it is looked up and not added a second time.
       return std::make_unique<MultiActivityCodeAssignCommand>(
           std::vector<Uuid>{p.uuidOf("10"), p.uuidOf("40")}, schedule::CodeAssignmentMap{{p.phase, p.design}},
           std::vector<std::pair<Uuid, std::string>>{{p.area, "South"}});
     },
     "Activity code assignment",
     [](Fixture& p) {
       EXPECT_EQ(p.valueNames(p.area), (std::vector<std::string>{"North", "South"}));
       // Task 20 held South from the start and was not in the command, while 10 and 40 received
       // it.
       for (const char* id : {"10", "20", "40"}) EXPECT_EQ(p.codeValue(id, p.area), "South") << id;
       EXPECT_EQ(p.codeValue("40", p.phase), "Design");
     },
     "5914 multiple activity code assignment command do",
     "5914 multiple activity code assignment command undo",
     {}},
    {"a code unassigned from activities holding North, South and none, beside a value of another code",
     [](Fixture& p) {
       // A nil value for a code takes the assignment away. The activities come in the reverse of
       // the order they were added, and hold nothing, South and North, so undo must restore each
       // one's own former value.
       return std::make_unique<MultiActivityCodeAssignCommand>(
           std::vector<Uuid>{p.uuidOf("40"), p.uuidOf("20"), p.uuidOf("10")},
           schedule::CodeAssignmentMap{{p.area, Uuid{}}, {p.phase, p.design}},
           std::vector<std::pair<Uuid, std::string>>{});
     },
     "Activity code assignment",
     [](Fixture& p) {
       for (const char* id : {"10", "20", "40"}) {
         EXPECT_EQ(p.codeValue(id, p.area), "-") << id;
         EXPECT_EQ(p.codeValue(id, p.phase), "Design") << id;
       }
       // Task 30 held North too but was not in the command, so it keeps it.
       EXPECT_EQ(p.codeValue("30", p.area), "North");
     },
     "5914 multiple activity code assignment command do",
     "5914 multiple activity code assignment command undo",
     {}},
    {"a value some of the activities hold already",
     [](Fixture& p) {
       // Tasks 30 and 10 hold North already and only 20 changes. Undo must return 20 to South
       // without taking North from the other two.
       return std::make_unique<MultiActivityCodeAssignCommand>(
           std::vector<Uuid>{p.uuidOf("30"), p.uuidOf("20"), p.uuidOf("10")},
           schedule::CodeAssignmentMap{{p.area, p.north}}, std::vector<std::pair<Uuid, std::string>>{});
     },
     "Activity code assignment",
     [](Fixture& p) {
       for (const char* id : {"10", "20", "30"}) EXPECT_EQ(p.codeValue(id, p.area), "North") << id;
       EXPECT_EQ(p.codeValue("10", p.phase), "Design");
       EXPECT_EQ(p.codeValue("40", p.area), "-");
     },
     "5914 multiple activity code assignment command do",
     "5914 multiple activity code assignment command undo",
     {}},
    {"the code library without North and with a new code",
     [](Fixture& p) {
       // A copy is edited and handed over as the wanted library. Area was created first, so it is
       // at index 0.
       std::vector<ActivityCode> library = p.schedule().getActivityCodes();
       library[0].removeValue(p.north);
       library.emplace_back("Crew", schedule::newUuid());
       return std::make_unique<ActivityCodesManipCommand>(library, &p.panes);
     },
     "Activity Codes modification",
     [](Fixture& p) {
       EXPECT_EQ(p.valueNames(p.area), std::vector<std::string>{"South"});
       // Area, Phase and the new Crew.
       EXPECT_EQ(p.schedule().getActivityCodes().size(), 3u);
       // Tasks 10 and 30 held the removed value and lose the assignment with it. Task 20, holding
       // the other Area value, keeps its own.
       EXPECT_EQ(p.codeValue("10", p.area), "-");
       EXPECT_EQ(p.codeValue("30", p.area), "-");
       EXPECT_EQ(p.codeValue("20", p.area), "South");
       EXPECT_EQ(p.codeValue("10", p.phase), "Design");
     },
     "1814 activity codes manipulation command do",
     "1814 activity codes manipulation command undo",
     {"edit panes, codes", "fit", "edit panes, codes", "fit", "edit panes, codes", "fit"}},
    {"the field library without Inspection",
     [](Fixture& p) {
       // Built from nothing with Room alone, so Inspection counts as removed and the dates of 10
       // and 20 go with it. Undo must bring back the definition and both dates.
       schedule::UserDefinedFieldLibrary library;
       library.insert(p.room);
       return std::make_unique<UdfLibraryManipCommand>(library, &p.panes);
     },
     "User Defined Library Change",
     [](Fixture& p) {
       EXPECT_EQ(p.schedule().getUserDefinedFields().size(), 1u);
       EXPECT_EQ(p.value("10", p.inspection), "-");
       EXPECT_EQ(p.value("20", p.inspection), "-");
       EXPECT_EQ(p.value("50", p.room), "B12");
     },
     "1804 udf library manipulation command",
     "1804 udf library manipulation command",
     {"udf rows", "udf rows", "udf rows"}},
    {"a field definition added",
     [](Fixture& p) {
       // The definition's uuid is fixed when the command is built, so a redo adds the same field
       // again.
       return std::make_unique<UdfLibraryAddCommand>(
           UserDefinedField{schedule::newUuid(), "Cost", UserDefinedType::Currency}, &p.panes);
     },
     "Add User Defined Field",
     [](Fixture& p) { EXPECT_NE(p.schedule().getUserDefinedFields().findByName("Cost"), nullptr); },
     "1804 add udf command",
     "1804 add udf command",
     {"udf rows", "udf rows", "udf rows"}},
};

}  // namespace

TEST(FieldAndCodeCommands, UndoGivesBackTheScheduleBeforeAndRedoDoesTheChangeAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so no row sees the changes, updates or pane calls of another.
    Fixture p;
    const std::string before = p.state();
    std::unique_ptr<editing::Command> command = c.make(p);
    EXPECT_EQ(command->getLabel(), c.label);

    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    c.performed(p);
    ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
    EXPECT_EQ(p.state(), before);
    // The fixture starts with no command done, so undoing the only one returns to the unmodified
    // state.
    EXPECT_FALSE(p.edited.isModified());
    // Redo is the same command object done again, and the expectations of the first perform must
    // hold a second time.
    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    c.performed(p);

    EXPECT_EQ(p.updates, (std::vector<std::string>{c.doUpdate, c.undoUpdate, c.doUpdate}));
    EXPECT_EQ(p.panes.calls, c.paneCalls);
  }
}

TEST(MultiActivityCodeAssignCommand, EachPerformCreatesTheTypedValueAnewAndUndoDeletesOnlyThatOne) {
  Fixture p;
  // Task 20 holds South in Area but nothing in Phase, so one undo has to restore a former value
  // for one code and leave the other without any.
  MultiActivityCodeAssignCommand command({p.uuidOf("20")}, {}, {{p.area, "NewVal"}, {p.phase, "Build"}});
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  // The uuid is read now because undo deletes the value, and the end of the test compares it with
  // its successor.
  const Uuid first = p.schedule().getAssignedCodeValue(p.uuidOf("20"), p.area);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.codeValue("20", p.area), "South");
  EXPECT_EQ(p.codeValue("20", p.phase), "-");
  // Only the typed Build is deleted again, while Design, which was there before, stays.
  EXPECT_EQ(p.valueNames(p.phase), std::vector<std::string>{"Design"});

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.codeValue("20", p.area), "NewVal");
  EXPECT_EQ(p.codeValue("20", p.phase), "Build");
  // The redone value has the same name but a new uuid, so a uuid kept from the first perform does
  // not name it.
  EXPECT_NE(p.schedule().getAssignedCodeValue(p.uuidOf("20"), p.area), first);
}

TEST(UdfLibraryManipCommand, UndoBringsBackValuesOfFieldsNoLibraryDefined) {
  Fixture p;
  // A value whose field was never defined, as an old file may carry.
  const Uuid stray = schedule::newUuid();
  p.setValue("30", stray, 4.5);
  const std::string before = p.state();
  // The library handed over equals the present one, yet the perform still drops the stray value,
  // as no field in it defines that uuid. The command also runs without panes.
  UdfLibraryManipCommand command(p.schedule().getUserDefinedFields(), nullptr);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_FALSE(p.find("30")->getUserDefinedData(stray).has_value());
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.state(), before);
}

// Undo meets the dropped values in the order the activities had at perform;
// an activity moved since is found by its uuid, one deleted is logged.
TEST(UdfLibraryManipCommand, UndoPutsBackTheValuesOfActivitiesMovedOrDeletedSincePerform) {
  struct Since {
    const char* name;
    // Moved to the end of the order, or deleted.
    const char* activity;
    // When false, the activity is deleted and added again from a copy, which puts it last in the
    // order.
    bool deleted;
  };
  const Since cases[] = {{"the first holder moved last", "10", false},
                         {"a middle holder moved last", "20", false},
                         {"a holder deleted", "20", true}};
  for (const Since& since : cases) {
    SCOPED_TRACE(since.name);
    Fixture p;
    const Uuid stray = schedule::newUuid();
    // Gives the last task a value as well, so that there is a holder behind each activity that is
    // moved or deleted.
    p.setValue("50", stray, 4.5);
    // A map by field uuid compares contents only, whatever order the activity keeps them in after
    // the restore.
    const auto values = [&p](const std::string& id) {
      std::map<Uuid, std::string> all;
      for (const auto& [field, value] : p.find(id)->getAllUserDefinedData()) all[field] = text(value);
      return all;
    };
    std::map<std::string, std::map<Uuid, std::string>> before;
    for (const char* id : {"10", "20", "30", "40", "50"}) before[id] = values(id);

    // An empty library defines no field, so each task loses all its values, the stray one
    // included.
    UdfLibraryManipCommand command(schedule::UserDefinedFieldLibrary{}, nullptr);
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    for (const char* id : {"10", "20", "30", "40", "50"}) EXPECT_TRUE(values(id).empty()) << id;
    // Uuid and copy are both taken before the deletion, after which the lookup finds nothing under
    // this ID. The copy is made after the perform, so it carries no field values, and those seen
    // after the undo were put back by the command.
    const Uuid moved = p.uuidOf(since.activity);
    const Activity copy(*p.find(since.activity));
    ASSERT_TRUE(p.schedule().deleteActivity(p.find(since.activity)));
    if (!since.deleted) {
      ASSERT_NE(p.schedule().addActivity(copy), nullptr);
    }

    LogCapture log;
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    // The error must appear exactly when the activity was deleted. A moved one has to be found
    // quietly.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Activity " + schedule::uuidToString(moved) +
                                                   " not found in udf library manipulation command Undo"),
              since.deleted);
    EXPECT_EQ(p.schedule().getUserDefinedFields().size(), 2u);
    for (const char* id : {"10", "20", "30", "40", "50"}) {
      // The deleted task has no values to read. The conversion to std::string compares the text of
      // the IDs and not the addresses of the literals.
      if (since.deleted && since.activity == std::string(id)) continue;
      EXPECT_EQ(values(id), before[id]) << id;
    }
  }
}

// Many holders of the dropped value, some of which left it and came back
// before the perform; after the perform one holder is deleted and one moved
// (taken out and stored again under its uuid). Undo gives the value back to
// every holder it finds, logs the deleted one, and a redo drops them again.
TEST(ActivityCodesManipCommand, UndoGivesTheDroppedValueBackToEveryHolderFoundByUuid) {
  Fixture p;
  for (int i = 100; i < 400; ++i) {
    const std::string id = std::to_string(i);
    p.add(id);
    // Multiples of three get South and the rest North: 102 holds South, 104 North.
    ASSERT_TRUE(p.schedule().assignActivityCode(p.uuidOf(id), p.area, i % 3 == 0 ? p.south : p.north));
    // Multiples of seven that hold North leave it and return. Task 112, for example, goes from
    // North to South to North, so it ends as an ordinary holder that joined again later.
    if (i % 7 == 0 && i % 3 != 0) {
      ASSERT_TRUE(p.schedule().assignActivityCode(p.uuidOf(id), p.area, p.south));
      ASSERT_TRUE(p.schedule().assignActivityCode(p.uuidOf(id), p.area, p.north));
    }
    if (i % 5 == 0) {
      ASSERT_TRUE(p.schedule().assignActivityCode(p.uuidOf(id), p.phase, p.design));
    }
  }
  // Task 101 held North and gives it up before the perform, so the undo must leave it without a
  // value.
  p.schedule().unassignActivityCode(p.uuidOf("101"), p.area);
  const auto northHolders = [&p] {
    std::vector<std::string> ids;
    for (const Activity* a : p.schedule().getActivitiesWithCodeValue(p.area, p.north)) ids.push_back(a->getId());
    // Sorted as text, so that the lists compare whatever order the schedule returns the holders
    // in.
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  const std::string before = p.state();
  std::vector<std::string> holders = northHolders();
  // Of the 300 tasks added, 200 get North, 101 loses it, and fixture tasks 10 and 30 add two,
  // which makes 201. The check guards against a setup that leaves too few holders to mean
  // anything.
  ASSERT_GT(holders.size(), 150u);

  std::vector<ActivityCode> library = p.schedule().getActivityCodes();
  ASSERT_TRUE(library[0].removeValue(p.north));
  ActivityCodesManipCommand command(library, nullptr);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(northHolders().empty());
  // One from the fixture's start and end and one from near each end of the added tasks. Task 102
  // below holds South and 105 a Phase value, neither of which the removal touches.
  for (const char* id : {"10", "30", "104", "398"}) EXPECT_EQ(p.codeValue(id, p.area), "-") << id;
  EXPECT_EQ(p.codeValue("102", p.area), "South");
  EXPECT_EQ(p.codeValue("105", p.phase), "Design");

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.state(), before);
  EXPECT_EQ(northHolders(), holders);

  // The redo drops the value again, and only then are holders deleted and moved, so the next undo
  // meets a schedule that differs from the one performed on.
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(northHolders().empty());
  // Kept for the expected message, which names the activity by uuid when it can no longer be
  // looked up.
  const Uuid deleted = p.uuidOf("104");
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("104")));
  const Activity copy(*p.find("110"));
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("110")));
  ASSERT_NE(p.schedule().addActivity(copy), nullptr);

  LogCapture log;
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to assign an activity code to a non-existent activity '" +
                                                   schedule::uuidToString(deleted) + "'"));
  // Task 104 alone is taken off the expected list. Task 110 stays on it, since it came back under
  // its own uuid.
  std::erase(holders, "104");
  EXPECT_EQ(northHolders(), holders);
  EXPECT_EQ(p.codeValue("110", p.area), "North");
  EXPECT_EQ(p.codeValue("101", p.area), "-");
}

// The whole Area code goes. Before the undo, holders are deleted, other
// activities take their slots, and one holder comes back in another slot:
// undo gives each value back to exactly the holders still there, whatever
// slots they are in, and logs each one gone, value by value in uuid order.
TEST(ActivityCodesManipCommand, UndoFindsTheHoldersLeftWhateverSlotsTheyAreIn) {
  Fixture p;
  for (int i = 100; i < 400; ++i) {
    const std::string id = std::to_string(i);
    p.add(id);
    // Every fourth task gets no Area value, so deleted activities below are partly holders and
    // partly not.
    if (i % 4 == 0) continue;
    ASSERT_TRUE(p.schedule().assignActivityCode(p.uuidOf(id), p.area, i % 3 ? p.north : p.south));
  }
  // The values expected after the undo. The loops below adjust this map along with the schedule:
  // deleted tasks leave it and new ones enter with "-".
  std::map<std::string, std::string> before;
  for (int i = 100; i < 400; ++i) before[std::to_string(i)] = p.codeValue(std::to_string(i), p.area);
  std::vector<ActivityCode> library = p.schedule().getActivityCodes();
  // Drops the Area code with both its values, so the command has to remember the holders of North
  // and of South.
  library.erase(library.begin());
  ActivityCodesManipCommand command(library, nullptr);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);

  // (value, holder) of each holder deleted: undo logs them value by value.
  std::vector<std::pair<Uuid, Uuid>> gone;
  for (int i = 101; i < 400; i += 7) {
    // Recorded before the deletion, while the uuid can still be looked up. Task 101 held North and
    // is noted, whereas 108 is a multiple of four, had no value and must cause no message.
    if (i % 4 != 0) gone.emplace_back(i % 3 ? p.north : p.south, p.uuidOf(std::to_string(i)));
    ASSERT_TRUE(p.schedule().deleteActivity(p.find(std::to_string(i))));
    before.erase(std::to_string(i));
  }
  // Task 203 holds North and is not among those deleted by the loop, so it is still expected to
  // get its value back.
  const Activity moved(*p.find("203"));
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("203")));
  // The new tasks come before 203 returns, so they fill the freed slots first. Each is expected to
  // hold nothing, which would fail if undo went by slot instead of uuid.
  for (int i = 0; i < 30; ++i) {
    p.add("new" + std::to_string(i));
    before["new" + std::to_string(i)] = "-";
  }
  ASSERT_NE(p.schedule().addActivity(moved), nullptr);
  // Pairs sort by value uuid first and activity uuid second, the order in which the messages are
  // expected.
  std::sort(gone.begin(), gone.end());

  LogCapture log;
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : log.lines())
    if (line.severity == google::GLOG_ERROR) errors.push_back(line.text);
  // Fatal, because the loop below uses one index for both lists. The deletion loop removes 43
  // tasks, 11 of them without a value, which leaves 32 messages.
  ASSERT_EQ(errors.size(), gone.size());
  for (std::size_t i = 0; i < gone.size(); ++i) {
    EXPECT_NE(errors[i].find(schedule::uuidToString(gone[i].second)), std::string::npos) << i;
  }
  for (const auto& [id, value] : before) EXPECT_EQ(p.codeValue(id, p.area), value) << id;
  std::size_t holders = 0;
  // Adds one for each task expected to hold a value. Of 225 holders at the start 32 were deleted,
  // so this gives 193, and 196 with the three of the fixture.
  for (const auto& [id, value] : before) holders += value != "-";
  EXPECT_EQ(p.schedule().getActivitiesWithCodeValue(p.area, p.north).size() +
                p.schedule().getActivitiesWithCodeValue(p.area, p.south).size(),
            holders + 3);  // and 10, 20 and 30 of the fixture
}

TEST(UdfLibraryAddCommand, UndoLeavesTheValuesEnteredForTheFieldAndATakenNameIsRefused) {
  Fixture p;
  const UserDefinedField cost{schedule::newUuid(), "Cost", UserDefinedType::Number};
  UdfLibraryAddCommand add(cost, &p.panes);
  ASSERT_TRUE(p.edited.doCommand(add).succeeded);
  // Entered between do and undo without a command, so the add command knows nothing of it.
  p.setValue("40", cost.uuid, 3.0);
  ASSERT_TRUE(p.edited.undoCommand(add).succeeded);
  // Only the definition goes. The value stays on the activity under the field's uuid and belongs
  // to a defined field again after the redo, which uses the same uuid.
  EXPECT_FALSE(p.schedule().hasUserDefinedField(cost.uuid));
  EXPECT_EQ(p.value("40", cost), "3");
  ASSERT_TRUE(p.edited.doCommand(add).succeeded);
  EXPECT_EQ(p.value("40", cost), "3");

  // A second field of a taken name: undo would remove by uuid, so the add is
  // refused rather than kept.
  const std::string before = p.state();
  LogCapture log;
  // A new uuid under a name that Room already has.
  UdfLibraryAddCommand again(UserDefinedField{schedule::newUuid(), "Room", UserDefinedType::Text}, &p.panes);
  EXPECT_FALSE(p.edited.doCommand(again).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not add user defined field 'Room' in add udf command Do"));
  EXPECT_EQ(p.state(), before);
  // The reverse case, a free name under the uuid of Cost. The refusal has to leave the existing
  // Cost field in place.
  UdfLibraryAddCommand sameUuid(UserDefinedField{cost.uuid, "Other", UserDefinedType::Text}, &p.panes);
  EXPECT_FALSE(p.edited.doCommand(sameUuid).succeeded);
  EXPECT_TRUE(p.schedule().hasUserDefinedField(cost.uuid));
}

TEST(FieldAndCodeCommands, StayWithTheStorepointTheyChanged) {
  Fixture p;
  ActivityUDFManipCommand command(p.activities({"40"}), p.room.uuid, UserDefinedValue(std::string("C3")));
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  schedule::ProjectManager& project = p.edited.getProjectManager();
  const schedule::Storepoint* current = project.getActiveStorepoint();
  // Copied after the command was done, so the baseline holds an activity 40 with "C3" as well.
  // Only the check of the storepoint keeps the undo from being applied there.
  const schedule::Storepoint* baseline = project.copyActiveStorepoint("Baseline");
  ASSERT_NE(baseline, nullptr);
  project.getActiveLayout()->setActiveStorepoint(baseline->uuid, baseline->name);

  LogCapture log;
  EXPECT_FALSE(p.edited.undoCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "ActivityUDFManipCommand refused: the active storepoint is not the one it changed"));
  EXPECT_EQ(p.value("40", p.room), "C3");

  // The refused undo left the command in the history, so it can be undone as soon as its own
  // storepoint is active again.
  project.getActiveLayout()->setActiveStorepoint(current->uuid, current->name);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.value("40", p.room), "-");
}
