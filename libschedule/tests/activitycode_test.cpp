/*
 * Exercises an activity code: an ordered list of named values, a built-in none value that stands
 * outside the list, and user-defined data held for the code itself and for its values. The tests
 * change a code by uuid and then read it back through the list, the lookups by uuid and by name,
 * the index and the data, so a change that reaches one of these but not another shows up. The nil
 * uuid means no value, a different state from the none value. A LogCapture is created before the
 * call whose log lines it should see.
 */
#include "activitycode.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace schedule;

namespace {

// Keeps the list order, so comparing the result checks the positions of the values as well as
// their names.
std::vector<std::string> valueNames(const ActivityCode& code) {
  std::vector<std::string> names;
  for (const ActivityCode::Value& value : code.getValues()) names.push_back(value.name);
  return names;
}

// A code "Phase" with the values Design, Build and Commission, in that order.
struct PhaseCode {
  ActivityCode code{"Phase", newUuid()};
  // These copies live outside the code, so a test can still ask for a value's uuid after removing
  // it.
  ActivityCode::Value design{"Design", newUuid()};
  ActivityCode::Value build{"Build", newUuid()};
  ActivityCode::Value commission{"Commission", newUuid()};

  // The checks are EXPECT because GoogleTest's fatal ASSERT macros cannot be used in a
  // constructor. A test therefore runs on even if a value was refused here.
  PhaseCode() {
    EXPECT_TRUE(code.addValue(design));
    EXPECT_TRUE(code.addValue(build));
    EXPECT_TRUE(code.addValue(commission));
  }
};

}  // namespace

TEST(ActivityCodeValue, EqualityNeedsBothNameAndUuidWhileSamenessNeedsEither) {
  const ActivityCode::Value design{"Design", newUuid()};
  // Shares only the uuid with design, while the next one shares only the name. Each differs from
  // design in one part, so equality fails, yet the other part is enough for isSameValue.
  const ActivityCode::Value renamed{"Concept", design.uuid};
  const ActivityCode::Value reissued{"Design", newUuid()};
  // The extra parentheses keep the macro from splitting the braced value at its comma.
  EXPECT_EQ(design, (ActivityCode::Value{"Design", design.uuid}));
  EXPECT_NE(design, renamed);
  EXPECT_NE(design, reissued);
  EXPECT_TRUE(design.isSameValue(renamed));
  EXPECT_TRUE(design.isSameValue(reissued));
  EXPECT_FALSE(design.isSameValue({"Build", newUuid()}));
}

TEST(ActivityCode, NoneValueIsNamedNoneAndKeepsAGivenUuid) {
  const Uuid noneUuid = newUuid();
  // The third argument hands the code an existing uuid for its none value. The two codes below
  // leave it out and must each get a fresh one, so the none of one is not mistaken for the none of
  // the other.
  const ActivityCode reread("Phase", newUuid(), noneUuid);
  EXPECT_EQ(reread.getNoneValue(), (ActivityCode::Value{"<none>", noneUuid}));
  EXPECT_TRUE(reread.getValues().empty());

  const ActivityCode first("Phase", newUuid());
  const ActivityCode second("Phase", newUuid());
  EXPECT_EQ(first.getNoneValue().name, "<none>");
  EXPECT_FALSE(first.getNoneValue().uuid.is_nil());
  EXPECT_NE(first.getNoneValue().uuid, second.getNoneValue().uuid);
}

TEST(ActivityCode, NilNoneUuidIsReplacedSoNoneStaysDistinctFromNoValue) {
  // Must exist before the code is built, since the error is logged during construction.
  LogCapture log;
  const ActivityCode code("Phase", newUuid(), nilUuid());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Phase"));
  EXPECT_FALSE(code.getNoneValue().uuid.is_nil());
  // Had the nil uuid been kept for none, this lookup would return the none value instead of
  // nothing.
  EXPECT_EQ(code.findValue(nilUuid()), nullptr);
  // With an empty list, no value has index 0 and none would have index 1, so 0 also shows that nil
  // is not taken for none.
  EXPECT_EQ(code.indexOfValue(nilUuid()), 0u);
}

TEST(ActivityCode, AddValueRefusesReservedAndClashingValues) {
  PhaseCode phase;
  struct Case {
    const char* name;
    ActivityCode::Value value;
  };
  // The uuid cases use the free name Handover, so only the uuid can cause the refusal, and the
  // name cases use a fresh uuid. "present value" clashes in both parts.
  const Case cases[] = {
      {"empty name", {"", newUuid()}},
      {"none name", {"<none>", newUuid()}},
      {"unassigned name", {"<unassigned>", newUuid()}},
      {"present name", {"Build", newUuid()}},
      {"present uuid", {"Handover", phase.build.uuid}},
      {"present value", phase.build},
      {"nil uuid", {"Handover", nilUuid()}},
      {"uuid of none", {"Handover", phase.code.getNoneValue().uuid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(phase.code.addValue(c.value));
    // Exactly one line, even for the value that clashes by name and by uuid: a refusal stops at
    // its first reason.
    EXPECT_EQ(log.lines().size(), 1u);
    // All cases share one code, so the list must be unchanged after each round for the next round
    // to mean anything.
    EXPECT_EQ(valueNames(phase.code), (std::vector<std::string>{"Design", "Build", "Commission"}));
  }
  // The refused nil uuid must not have left an empty data entry behind.
  EXPECT_EQ(phase.code.getValueUserDefinedValues(nilUuid()), nullptr);
}

TEST(ActivityCode, NamesCompareExactly) {
  PhaseCode phase;
  EXPECT_TRUE(phase.code.addValue({"design", newUuid()}));
  EXPECT_TRUE(phase.code.addValue({"<None>", newUuid()}));
  EXPECT_TRUE(phase.code.hasValueNamed("Design"));
  EXPECT_FALSE(phase.code.hasValueNamed("DESIGN"));
  EXPECT_FALSE(phase.code.hasValueNamed("<none>"));
  ASSERT_NE(phase.code.findValueByName("design"), nullptr);
  EXPECT_NE(phase.code.findValueByName("design")->uuid, phase.design.uuid);
}

TEST(ActivityCode, FindValueKnowsNoneButFindByNameDoesNot) {
  PhaseCode phase;
  const Uuid noneUuid = phase.code.getNoneValue().uuid;
  // Stops the test before a null result would be dereferenced on the next line.
  ASSERT_NE(phase.code.findValue(noneUuid), nullptr);
  EXPECT_EQ(*phase.code.findValue(noneUuid), (ActivityCode::Value{"<none>", noneUuid}));
  // The name lookup covers listed values only, so none can be reached by its uuid but not by its
  // name.
  EXPECT_EQ(phase.code.findValueByName("<none>"), nullptr);

  ASSERT_NE(phase.code.findValue(phase.build.uuid), nullptr);
  EXPECT_EQ(*phase.code.findValue(phase.build.uuid), phase.build);
  ASSERT_NE(phase.code.findValueByName("Build"), nullptr);
  EXPECT_EQ(*phase.code.findValueByName("Build"), phase.build);

  EXPECT_EQ(phase.code.findValue(newUuid()), nullptr);
  EXPECT_EQ(phase.code.findValue(nilUuid()), nullptr);
  EXPECT_EQ(phase.code.findValueByName("Handover"), nullptr);
}

TEST(ActivityCode, HasValueAgreesWithFindValueThroughEveryChange) {
  PhaseCode phase;
  const Uuid refused = newUuid();
  EXPECT_FALSE(phase.code.addValue({"Design", refused}));  // a name taken
  ASSERT_TRUE(phase.code.removeValue(phase.build.uuid));
  // Gathered before the clearing, so both stages ask for the same uuids: kept, removed, refused,
  // nil, none and unknown.
  const std::vector<Uuid> probes{phase.design.uuid, phase.build.uuid, phase.commission.uuid,
                                 refused,           nilUuid(),        phase.code.getNoneValue().uuid,
                                 newUuid()};
  auto agree = [&](const char* stage) {
    SCOPED_TRACE(stage);
    for (const Uuid& uuid : probes) EXPECT_EQ(phase.code.hasValue(uuid), phase.code.findValue(uuid) != nullptr);
  };
  agree("after a refusal and a removal");
  // Agreement alone would also hold if both methods were wrong in the same way, so some answers
  // are pinned as well.
  EXPECT_TRUE(phase.code.hasValue(phase.design.uuid));
  EXPECT_FALSE(phase.code.hasValue(phase.build.uuid));
  EXPECT_TRUE(phase.code.hasValue(phase.code.getNoneValue().uuid));
  phase.code.clearValues();
  agree("after clearing");
  EXPECT_FALSE(phase.code.hasValue(phase.design.uuid));
}

TEST(ActivityCode, IndexOrdersValuesThenNoValueThenNone) {
  PhaseCode phase;
  EXPECT_EQ(phase.code.indexOfValue(phase.design.uuid), 0u);
  EXPECT_EQ(phase.code.indexOfValue(phase.build.uuid), 1u);
  EXPECT_EQ(phase.code.indexOfValue(phase.commission.uuid), 2u);
  // Nil and unknown uuids both count as no value and get the list size, here 3. None follows at
  // size + 1, here 4.
  EXPECT_EQ(phase.code.indexOfValue(nilUuid()), 3u);
  EXPECT_EQ(phase.code.indexOfValue(newUuid()), 3u);
  EXPECT_EQ(phase.code.indexOfValue(phase.code.getNoneValue().uuid), 4u);
}

TEST(ActivityCode, RemoveValueMovesLaterValuesUpAndDropsItsData) {
  PhaseCode phase;
  const Uuid room = newUuid();
  // Data goes on the value to be removed and on the one after it, to show that removal drops the
  // first and leaves the second attached to the right uuid.
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.build.uuid, room, std::string("Hall")));
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.commission.uuid, room, std::string("Roof")));

  EXPECT_TRUE(phase.code.removeValue(phase.build.uuid));
  EXPECT_EQ(valueNames(phase.code), (std::vector<std::string>{"Design", "Commission"}));
  EXPECT_EQ(phase.code.indexOfValue(phase.commission.uuid), 1u);
  // Two values are left, so 2 is now the index of no value rather than a position in the list.
  EXPECT_EQ(phase.code.indexOfValue(phase.build.uuid), 2u);
  EXPECT_EQ(phase.code.findValue(phase.build.uuid), nullptr);
  EXPECT_EQ(phase.code.findValueByName("Build"), nullptr);
  // Commission moved from position 2 to 1. A lookup that still held the old position would fail
  // here or return the wrong value.
  ASSERT_NE(phase.code.findValueByName("Commission"), nullptr);
  EXPECT_EQ(phase.code.findValueByName("Commission")->uuid, phase.commission.uuid);
  EXPECT_EQ(phase.code.findValue(phase.commission.uuid)->name, "Commission");
  EXPECT_FALSE(phase.code.getValueUserDefinedData(phase.build.uuid, room).has_value());
  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.commission.uuid, room), UserDefinedValue(std::string("Roof")));

  // Added again, the value starts without data.
  ASSERT_TRUE(phase.code.addValue(phase.build));
  // Goes to the end instead of its former place: Design 0, Commission 1, Build 2.
  EXPECT_EQ(phase.code.indexOfValue(phase.build.uuid), 2u);
  // Compares addresses: the lookup returns a pointer into the code's own list, not to a separate
  // copy.
  EXPECT_EQ(phase.code.findValueByName("Build"), &phase.code.getValues()[2]);
  // A listed value without data gives an empty map, whereas a uuid that is no value gives null.
  ASSERT_NE(phase.code.getValueUserDefinedValues(phase.build.uuid), nullptr);
  EXPECT_TRUE(phase.code.getValueUserDefinedValues(phase.build.uuid)->empty());
}

TEST(ActivityCode, RemovingAnUnknownValueIsRefused) {
  PhaseCode phase;
  // The none value cannot be removed, just like a uuid the code has never seen.
  for (const Uuid& uuid : {newUuid(), phase.code.getNoneValue().uuid}) {
    LogCapture log;
    EXPECT_FALSE(phase.code.removeValue(uuid));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, schedule::uuidToString(uuid)));
  }
  EXPECT_EQ(phase.code.getValues().size(), 3u);
  EXPECT_EQ(phase.code.findValue(phase.code.getNoneValue().uuid)->name, "<none>");
}

TEST(ActivityCode, ClearValuesRemovesValuesAndTheirData) {
  PhaseCode phase;
  const Uuid room = newUuid();
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.design.uuid, room, std::string("Hall")));
  // Uses the same field uuid as the value's data above, so clearing that mixed up the two stores
  // would lose this entry.
  phase.code.setUserDefinedData(room, std::string("Site"));

  phase.code.clearValues();
  EXPECT_TRUE(phase.code.getValues().empty());
  EXPECT_EQ(phase.code.findValue(phase.design.uuid), nullptr);
  EXPECT_EQ(phase.code.getValueUserDefinedValues(phase.design.uuid), nullptr);
  EXPECT_FALSE(phase.code.setValueUserDefinedData(phase.design.uuid, room, std::string("Hall")));
  // The code's own data is not the values' data.
  EXPECT_EQ(phase.code.getUserDefinedData(room), UserDefinedValue(std::string("Site")));
  EXPECT_NE(phase.code.findValue(phase.code.getNoneValue().uuid), nullptr);
}

TEST(ActivityCode, CodeDataIsSetReplacedAndReadByField) {
  ActivityCode code("Phase", newUuid());
  const Uuid owner = newUuid();
  const Uuid budget = newUuid();
  EXPECT_FALSE(code.getUserDefinedData(owner).has_value());

  code.setUserDefinedData(owner, std::string("Site team"));
  code.setUserDefinedData(budget, 1250.5);
  // Replaces the text with a bool: a field is not tied to the type it first held. The size below
  // stays 2 because no entry is added.
  code.setUserDefinedData(owner, true);
  EXPECT_EQ(code.getUserDefinedData(owner), UserDefinedValue(true));
  EXPECT_EQ(code.getUserDefinedData(budget), UserDefinedValue(1250.5));
  EXPECT_EQ(code.getUserDefinedValues().size(), 2u);
}

TEST(ActivityCode, ValueDataIsKeptPerValueAndCleared) {
  PhaseCode phase;
  const Uuid room = newUuid();
  const Uuid share = newUuid();
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.design.uuid, room, std::string("Studio")));
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.design.uuid, share, percent_t(0.25)));
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.build.uuid, room, std::string("Yard")));
  // The second write to the same field wins, so Hall is read back and not Yard.
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.build.uuid, room, std::string("Hall")));

  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.design.uuid, room), UserDefinedValue(std::string("Studio")));
  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.design.uuid, share), UserDefinedValue(percent_t(0.25)));
  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.build.uuid, room), UserDefinedValue(std::string("Hall")));
  EXPECT_FALSE(phase.code.getValueUserDefinedData(phase.build.uuid, share).has_value());
  // Data set on values under this field does not appear as data of the code.
  EXPECT_FALSE(phase.code.getUserDefinedData(room).has_value());

  EXPECT_TRUE(phase.code.clearValueUserDefinedData(phase.design.uuid));
  EXPECT_FALSE(phase.code.getValueUserDefinedData(phase.design.uuid, room).has_value());
  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.build.uuid, room), UserDefinedValue(std::string("Hall")));
}

TEST(ActivityCode, ValueDataOfAUuidThatIsNoValueIsRefused) {
  PhaseCode phase;
  const Uuid room = newUuid();
  struct Case {
    const char* name;
    Uuid uuid;
  };
  const Case cases[] = {{"none value", phase.code.getNoneValue().uuid}, {"unknown", newUuid()}, {"nil", nilUuid()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(phase.code.setValueUserDefinedData(c.uuid, room, std::string("Hall")));
    EXPECT_FALSE(phase.code.clearValueUserDefinedData(c.uuid));
    // One error comes from the set and one from the clear. The capture is new in each round, so
    // the count starts from zero.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "is not a value of activity code 'Phase'"), 2);
    EXPECT_FALSE(phase.code.getValueUserDefinedData(c.uuid, room).has_value());
    EXPECT_EQ(phase.code.getValueUserDefinedValues(c.uuid), nullptr);
  }
}

TEST(ActivityCode, CopiesAreIndependent) {
  PhaseCode phase;
  const Uuid room = newUuid();
  ASSERT_TRUE(phase.code.setValueUserDefinedData(phase.design.uuid, room, std::string("Studio")));

  // The copy is renamed, loses a value and gets new data, one change for each kind of state that
  // might be shared with the original.
  ActivityCode copy = phase.code;
  copy.setName("Stage");
  ASSERT_TRUE(copy.removeValue(phase.build.uuid));
  ASSERT_TRUE(copy.setValueUserDefinedData(phase.design.uuid, room, std::string("Office")));

  EXPECT_EQ(phase.code.getName(), "Phase");
  EXPECT_EQ(valueNames(phase.code), (std::vector<std::string>{"Design", "Build", "Commission"}));
  EXPECT_EQ(phase.code.getValueUserDefinedData(phase.design.uuid, room), UserDefinedValue(std::string("Studio")));
  // A copy keeps the identity of the code and of its none value.
  EXPECT_EQ(copy.getUuid(), phase.code.getUuid());
  EXPECT_EQ(copy.getNoneValue(), phase.code.getNoneValue());
  // The pointer must lead into the copy itself. Equal contents would not reveal a lookup that
  // still points at the original's none value.
  EXPECT_EQ(copy.findValue(copy.getNoneValue().uuid), &copy.getNoneValue());
}
