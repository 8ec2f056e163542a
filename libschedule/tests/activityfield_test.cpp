/*
 * Checks the table that maps a field key to a getter and the value such a getter reads from an
 * activity and its context. A key is a built-in id, the uuid of an activity code or a user-defined
 * field, and getFieldGetter turns it into a callable that getFieldValue applies at once. Results
 * are optional variants, so the tests separate no value at all from a value that happens to be
 * null or unset. FieldProject supplies a populated schedule and contexts, while storepoint fields
 * go through a small parallel pair of functions. Alternatives are checked by their index in the
 * variant, so reordering its types breaks these tests.
 */
#include "fields/activityfield.h"

#include "activitycode.h"
#include "columntestproject.h"
#include "costaccount.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

using namespace schedule;

namespace {

using schedule::data::activity::ActivityDataContext;
using scheduletest::at;
using scheduletest::days;

// Keys take plain integers, so the enumerator is converted here; the tests that walk ranges of ids
// rely on the same numbering.
int fieldKey(ActivityFieldId id) { return static_cast<int>(id); }

// The fixture with a crew (Labor) assigned to Design, a cost account tree and
// a context that fills every member.
struct FieldProject : columntest::ColumnTestProject {
  std::shared_ptr<Resource> crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Days, 10.0,
                                                              1.0, currency_t(100'000), currency_t(0));
  // The account takes the address of the schedule, which belongs to the base class. Base classes
  // are constructed before members, so the schedule already exists at this point.
  std::shared_ptr<schedule::CostAccount> root = std::make_shared<schedule::CostAccount>("Project", &schedule);

  FieldProject() {
    schedule.getResourceLibrary().addResource(crew);
    // The 40 units assigned here give the expected values further down: 40.0 units at completion,
    // and with the crew's 100'000 an original labor cost of 40 * 100'000 = 4'000'000.
    schedule.getResourceLibrary().addAssignment(
        ResourceAssignment(design, crew, ResourceAssignment::Total, 40.0, ResourceAssignment::Start));
    schedule.setRootCostAccount(root);
  }

  ActivityDataContext fullContext(const Activity* activity) {
    // The context points into this fixture and must not outlive it. The calendar is looked up for
    // the activity passed in, so a context made for one activity may not suit another; the crew is
    // given whether or not it is assigned to that activity.
    return ActivityDataContext{&project, &storepoint, &layout, schedule.getCalendar(activity), crew};
  }
};

// The alternative of every built-in field, by ranges of ids.
struct AlternativeRange {
  // Both ends are inclusive, and a single field has the same id at both.
  int first;
  int last;
  std::size_t alternative;
};
// The ranges join without gap or overlap from 0 to 90, which makes 91 ids. A new field needs an
// entry here with the index of the type it yields, or the count at the end of the first test no
// longer matches.
const std::vector<AlternativeRange> kAlternatives = {
    {0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 3, 6},    {4, 4, 1},    {5, 7, 4},    {8, 24, 6},   {25, 36, 5},
    {37, 48, 4},  {49, 49, 7},  {50, 51, 9},  {52, 52, 17}, {53, 53, 9},  {54, 54, 10}, {55, 55, 11}, {56, 56, 15},
    {57, 57, 13}, {58, 58, 16}, {59, 62, 13}, {63, 67, 9},  {68, 69, 6},  {70, 73, 13}, {74, 77, 9},  {78, 81, 4},
    {82, 84, 8},  {85, 86, 14}, {87, 87, 1},  {88, 89, 17}, {90, 90, 12},
};

// The general case is false. The specialization below takes a variant apart and compares T with
// each alternative exactly, with no conversions considered.
template <class T, class Variant>
constexpr bool isAlternativeOf = false;
template <class T, class... Alternatives>
constexpr bool isAlternativeOf<T, std::variant<Alternatives...>> = (std::is_same_v<T, Alternatives> || ...);

// The field value back as the user-defined value it came from, when its type is one.
std::optional<UserDefinedValue> asUserDefinedValue(const ActivityFieldValue& value) {
  return std::visit(
      [](const auto& held) -> std::optional<UserDefinedValue> {
        using T = std::decay_t<decltype(held)>;
        // The choice has to be made at compile time, because the visitor is instantiated for every
        // alternative of the field value and building a UserDefinedValue from a type it cannot
        // hold would not compile.
        if constexpr (isAlternativeOf<T, UserDefinedValue>) {
          // Naming the type keeps the alternative exact, where an ordinary conversion could select
          // a different one.
          return UserDefinedValue(std::in_place_type<T>, held);
        } else {
          return std::nullopt;
        }
      },
      value);
}

}  // namespace

TEST(ActivityField, EveryBuiltInFieldYieldsItsAlternative) {
  FieldProject p;
  // Design is complete: only its remaining starts have no value.
  const std::set<int> emptyForComplete = {fieldKey(ActivityFieldId::RemainingCurrentStart),
                                          fieldKey(ActivityFieldId::RemainingEarlyStart),
                                          fieldKey(ActivityFieldId::RemainingLateStart)};
  int checked = 0;
  for (const AlternativeRange& range : kAlternatives) {
    for (int id = range.first; id <= range.last; ++id, ++checked) {
      SCOPED_TRACE("field " + std::to_string(id));
      const ActivityFieldGetter getter = schedule::getFieldGetter(id);
      ASSERT_TRUE(getter);
      // Called with a full context, so a missing value is due to the field and not to an absent
      // calendar, layout or resource.
      const std::optional<ActivityFieldValue> value = getter(p.design, p.fullContext(p.design));
      if (emptyForComplete.count(id)) {
        EXPECT_FALSE(value);
      } else {
        ASSERT_TRUE(value);
        EXPECT_EQ(value->index(), range.alternative);
      }
    }
  }
  // Guards the table above: a field added to the enumeration without a range would otherwise go
  // untested unnoticed.
  EXPECT_EQ(checked, kActivityFieldCount);
}

TEST(ActivityField, GettersPassTheRightContextMembers) {
  FieldProject p;
  const ActivityDataContext context = p.fullContext(p.build);
  // Works on a copy, so the fixture stays as it was. Floats of 1, 2 and 3 days make a getter that
  // reads the wrong one of the three visible.
  Activity floating = *p.manual;
  floating.setFreeFloat(days(1));
  floating.setTotalFloat(days(2));
  floating.setPathFloat(days(3));
  // Builds a new context for whichever activity is asked about, so the calendar belongs to that
  // activity.
  auto get = [&](ActivityFieldId id, const Activity* activity) {
    return schedule::getFieldValue(activity, p.fullContext(activity), fieldKey(id));
  };
  struct Case {
    std::string name;
    ActivityFieldId id;
    const Activity* activity;
    std::function<bool(const ActivityFieldValue&)> holds;
  };
  // Ordinals count from zero at the project start, 1 January. Calendar ordinal 17 is therefore 18
  // January, and its working ordinal is 13: five days in each of the first two weeks and then 15
  // to 17 January. A current finish is the last microsecond before the exclusive end, and the end
  // has a field of its own.
  const std::vector<Case> cases = {
      {"id text", ActivityFieldId::Id, p.build, [](auto& v) { return std::get<std::string>(v) == "A1010"; }},
      {"remaining current start uses the calendar", ActivityFieldId::RemainingCurrentStart, p.build,
       [](auto& v) { return std::get<Instant>(v) == at(2024, 1, 10); }},
      {"completed finish end uses the calendar", ActivityFieldId::CompletedFinishEnd, p.build,
       [](auto& v) { return std::get<Instant>(v) == at(2024, 1, 10); }},
      {"current finish is the last instant", ActivityFieldId::CurrentFinish, p.build,
       [](auto& v) { return std::get<Instant>(v) == at(2024, 1, 18) - boost::posix_time::microseconds(1); }},
      {"current finish end", ActivityFieldId::CurrentFinishEnd, p.build,
       [](auto& v) { return std::get<Instant>(v) == at(2024, 1, 18); }},
      {"late start", ActivityFieldId::LateStart, p.manual,
       [](auto& v) { return std::get<Instant>(v) == at(2024, 1, 19); }},
      {"calendar ordinal uses the storepoint", ActivityFieldId::CurrentStartCalendarOrdinal, p.test,
       [](auto& v) { return std::get<schedule::RealBasePeriod>(v).count == 17; }},
      {"late finish end calendar ordinal", ActivityFieldId::LateFinishEndCalendarOrdinal, p.manual,
       [](auto& v) { return std::get<schedule::RealBasePeriod>(v).count == 23; }},
      {"working ordinal uses the calendar", ActivityFieldId::CurrentStartWorkingOrdinal, p.test,
       [](auto& v) { return std::get<BaseSpan>(v) == days(13); }},
      {"early start working ordinal", ActivityFieldId::EarlyStartWorkingOrdinal, p.manual,
       [](auto& v) { return std::get<BaseSpan>(v) == days(7); }},
      {"duration at completion", ActivityFieldId::DurationAtCompletion, p.build,
       [](auto& v) { return std::get<BaseSpan>(v) == days(8); }},
      {"free float", ActivityFieldId::FreeFloat, &floating, [](auto& v) { return std::get<BaseSpan>(v) == days(1); }},
      {"total float", ActivityFieldId::TotalFloat, &floating, [](auto& v) { return std::get<BaseSpan>(v) == days(2); }},
      {"path float", ActivityFieldId::PathFloat, &floating, [](auto& v) { return std::get<BaseSpan>(v) == days(3); }},
      {"calendar is the context's", ActivityFieldId::Calendar, p.build,
       [&](auto& v) { return std::get<std::shared_ptr<schedule::Calendar>>(v) == context.calendar; }},
      {"resource units use the context's resource", ActivityFieldId::ResourceAtCompletionUnits, p.design,
       [](auto& v) { return std::get<double>(v) == 40.0; }},
      {"labor sum", ActivityFieldId::LaborResourcesOriginalCost, p.design,
       [](auto& v) { return std::get<currency_t>(v) == currency_t(4'000'000); }},
      {"resources", ActivityFieldId::Resources, p.design,
       [&](auto& v) { return std::get<std::vector<std::shared_ptr<Resource>>>(v) == std::vector{p.crew}; }},
      {"critical path uses the layout", ActivityFieldId::CriticalPath, p.manual,
       [](auto& v) { return std::get<bool>(v) == false; }},
      {"longest path", ActivityFieldId::LongestPath, p.build, [](auto& v) { return std::get<bool>(v); }},
      {"successors", ActivityFieldId::Successors, p.design,
       [](auto& v) { return std::get<RelationshipList>(v).size() == 2; }},
      {"activity type", ActivityFieldId::ActivityType, p.handover,
       [](auto& v) { return std::get<Activity::Type>(v) == Activity::FinishMilestone; }},
  };
  // The ASSERT comes before the predicate because reading an empty optional is undefined, and the
  // predicate itself throws if the value holds another type.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ActivityFieldValue> value = get(c.id, c.activity);
    ASSERT_TRUE(value);
    EXPECT_TRUE(c.holds(*value));
  }
}

TEST(ActivityField, DatesAndOrdinalsFollowTheirKindAndPoint) {
  FieldProject p;
  // Kind k (0 current, 1 actual, 2 early, 3 late) runs from 1 + k January for five days.
  Activity dated = *p.design;
  const std::vector<std::function<void(const schedule::Period&)>> setPeriod = {
      [&](const auto& period) { dated.setCurrentPeriod(period); },
      [&](const auto& period) { dated.setActualPeriod(period); },
      [&](const auto& period) { dated.setEarlyPeriod(period); },
      [&](const auto& period) { dated.setLatePeriod(period); },
  };
  // The periods overlap but no two share a start or an end, so reading the wrong kind is always
  // off by at least a day. Kind 2, for example, runs from 3 to 8 January.
  for (int k = 0; k < 4; ++k) setPeriod[k](schedule::Period(at(2024, 1, 1 + k), at(2024, 1, 6 + k)));
  // The first ids are not evenly spaced, so they are listed. The last instant and the exclusive
  // end follow each one directly.
  const int startIds[] = {8, 12, 17, 21};
  // Working days from Monday 1 January to the end of each kind (6 to 9 January).
  const std::int32_t workingDaysToEnd[] = {5, 5, 5, 6};

  const ActivityDataContext context = p.fullContext(p.design);
  auto value = [&](int id) {
    auto v = schedule::getFieldValue(&dated, context, id);
    // An EXPECT is needed because ASSERT macros return without a value and cannot be used in a
    // lambda that returns one. On a missing value the default variant is returned, and the
    // std::get at the caller then throws instead of reading an empty optional.
    EXPECT_TRUE(v) << "field " << id;
    return v ? *v : ActivityFieldValue();
  };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("kind " + std::to_string(k));
    const Instant start = at(2024, 1, 1 + k);
    const Instant end = at(2024, 1, 6 + k);
    EXPECT_EQ(std::get<Instant>(value(startIds[k])), start);
    EXPECT_EQ(std::get<Instant>(value(startIds[k] + 1)), end - boost::posix_time::microseconds(1));
    EXPECT_EQ(std::get<Instant>(value(startIds[k] + 2)), end);
    for (int point = 0; point < 3; ++point) {
      SCOPED_TRACE("point " + std::to_string(point));
      // Start, last instant and end in that order. The last instant falls on the day before the
      // end, so kind 1, from 2 to 7 January, gives 1, 5 and 6.
      const std::int32_t days = point == 0 ? k : point == 1 ? 4 + k : 5 + k;
      // Ids are laid out by kind and then by point, three to a kind: kind 2 with point 1 is 25 + 6
      // + 1 = 32. The working ordinals repeat the layout from 37.
      EXPECT_EQ(std::get<schedule::RealBasePeriod>(value(25 + 3 * k + point)).count, days);
    }
    // The four starts, 1 to 4 January, are all weekdays with no weekend before them, so the
    // working ordinal equals the calendar one.
    EXPECT_EQ(std::get<BaseSpan>(value(37 + 3 * k)), BaseSpan(k, BaseUnit::Days));
    EXPECT_EQ(std::get<BaseSpan>(value(37 + 3 * k + 2)), BaseSpan(workingDaysToEnd[k], BaseUnit::Days));
  }
}

TEST(ActivityField, EmptyAndUnsetResultsStayApart) {
  FieldProject p;
  auto get = [&](ActivityFieldId id, const Activity* activity, ActivityDataContext context) {
    return schedule::getFieldValue(activity, context, fieldKey(id));
  };
  // These have nothing to report: no actual date has been recorded, or no resource is assigned.
  // The optional itself must be empty, even though the context offers a crew.
  EXPECT_FALSE(get(ActivityFieldId::ActualStart, p.test, p.fullContext(p.test)));
  EXPECT_FALSE(get(ActivityFieldId::ActualStartCalendarOrdinal, p.test, p.fullContext(p.test)));
  EXPECT_FALSE(get(ActivityFieldId::ResourceDailyUnits, p.build, p.fullContext(p.build)));
  EXPECT_FALSE(get(ActivityFieldId::LaborResourcesActualUnits, p.build, p.fullContext(p.build)));

  const auto constraintDate = get(ActivityFieldId::ConstraintDate, p.test, p.fullContext(p.test));
  ASSERT_TRUE(constraintDate);
  // An unset constraint date is still a value, so callers have to look inside the Instant and
  // cannot rely on the optional alone.
  EXPECT_TRUE(std::get<Instant>(*constraintDate).is_not_a_date_time());

  // The current ordinals are never empty, whatever the progress.
  for (const Activity* activity : p.rows()) {
    SCOPED_TRACE(activity->getId());
    // The first three ids are the calendar ordinals of the current dates, the last three their
    // working ordinals.
    for (int id : {25, 26, 27, 37, 38, 39}) {
      EXPECT_TRUE(schedule::getFieldValue(activity, p.fullContext(activity), id));
    }
  }

  ActivityDataContext withoutCalendar = p.fullContext(p.build);
  // The getter passes on what the context holds, so a null calendar comes back as a present value
  // holding a null pointer.
  withoutCalendar.calendar = nullptr;
  const auto calendar = get(ActivityFieldId::Calendar, p.build, withoutCalendar);
  ASSERT_TRUE(calendar);
  EXPECT_EQ(std::get<std::shared_ptr<schedule::Calendar>>(*calendar), nullptr);

  Activity unaccounted = *p.build;
  // The uuid is new and matches no account in the tree, which yields a null account inside a
  // present value, not an empty result.
  unaccounted.setCostAccountUuid(schedule::newUuid());
  const auto account = get(ActivityFieldId::CostAccount, &unaccounted, p.fullContext(p.build));
  ASSERT_TRUE(account);
  EXPECT_EQ(std::get<std::shared_ptr<schedule::CostAccount>>(*account), nullptr);
}

TEST(ActivityField, OneGetterServesManyActivitiesAndReadsTheModelEachCall) {
  FieldProject p;
  const ActivityFieldGetter getter = schedule::getFieldGetter(fieldKey(ActivityFieldId::Description));
  // The copy is used for another activity, since a getter is bound to a field and not to the
  // activity it is first called with.
  const ActivityFieldGetter copy = getter;
  EXPECT_EQ(std::get<std::string>(*getter(p.build, p.fullContext(p.build))), "Build");
  EXPECT_EQ(std::get<std::string>(*copy(p.test, p.fullContext(p.test))), "Test");
  // Changed after the getter was made and already called, so a getter that remembered its first
  // result would return the old text.
  p.build->setDescription("Build walls");
  EXPECT_EQ(std::get<std::string>(*getter(p.build, p.fullContext(p.build))), "Build walls");
}

TEST(ActivityField, IdsOutsideTheTableHaveNoGetter) {
  // The ids are the nearest on both sides, -1 and the count itself, and two far ones. The smallest
  // integer catches an index check that tests only the upper end.
  for (int id : {-1, kActivityFieldCount, 1000, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(schedule::getFieldGetter(id));
  }
  for (int id : {-1, 2}) EXPECT_FALSE(schedule::getStorepointFieldGetter(id));
  EXPECT_TRUE(schedule::getFieldGetter(0));
  EXPECT_TRUE(schedule::getFieldGetter(kActivityFieldCount - 1));
}

// An unknown id gives an empty getter, and calling an empty std::function throws. Callers that
// cannot vouch for an id should test the getter first instead of evaluating directly.
TEST(ActivityField, EvaluatingAnUnknownIdThrowsBadFunctionCall) {
  FieldProject p;
  EXPECT_THROW(schedule::getFieldValue(p.build, p.fullContext(p.build), kActivityFieldCount), std::bad_function_call);
  EXPECT_THROW(schedule::getFieldValue(p.build, p.fullContext(p.build), -1), std::bad_function_call);
  EXPECT_THROW(schedule::getStorepointFieldValue(2, &p.storepoint), std::bad_function_call);
}

TEST(ActivityField, ANullActivityIsRefused) {
  FieldProject p;
  const UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  // One key of each kind, so the null check has to hold on each path. The uuid and the room field
  // are unknown to the schedule, yet the message must still name the activity as the cause.
  for (const ActivityFieldKey& key :
       {ActivityFieldKey(0), ActivityFieldKey(schedule::newUuid()), ActivityFieldKey(room)}) {
    SCOPED_TRACE(key.index());
    LogCapture log;
    EXPECT_FALSE(schedule::getFieldValue(nullptr, p.fullContext(p.build), key));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null activity"));
  }
}

TEST(ActivityField, CodeKeysGiveTheHeldValue) {
  FieldProject p;
  const schedule::Uuid phase = schedule::newUuid();
  const ActivityCode::Value buildValue{"Build", schedule::newUuid()};
  // The code has to exist before it can take a value, and the value before it can be assigned, so
  // these three steps depend on their order.
  ASSERT_TRUE(p.schedule.addActivityCode(ActivityCode("Phase", phase)));
  ASSERT_TRUE(p.schedule.addActivityCodeValue(phase, buildValue));
  ASSERT_TRUE(p.schedule.assignActivityCode(p.build->getUuid(), phase, buildValue.uuid));

  const ActivityFieldGetter getter = schedule::getFieldGetter(ActivityFieldKey(phase));
  const auto held = getter(p.build, p.fullContext(p.build));
  ASSERT_TRUE(held);
  EXPECT_EQ(held->index(), 0u);
  EXPECT_EQ(std::get<schedule::Uuid>(*held), buildValue.uuid);
  // Test holds no value of this code, and the next line asks for a code the schedule does not
  // know. Both come back empty without throwing, unlike an unknown built-in id.
  EXPECT_FALSE(getter(p.test, p.fullContext(p.test)));
  EXPECT_FALSE(schedule::getFieldValue(p.build, p.fullContext(p.build), schedule::newUuid()));

  // The getter made earlier stays callable after the code is gone. It consults the schedule on
  // each call, so the assignment it returned before no longer appears.
  ASSERT_TRUE(p.schedule.deleteActivityCode(phase));
  EXPECT_FALSE(getter(p.build, p.fullContext(p.build)));
}

TEST(ActivityField, UserDefinedKeysConvertByTheValuesType) {
  FieldProject p;
  struct Case {
    std::string name;
    UserDefinedType type;
    UserDefinedValue value;
    std::size_t alternative;
  };
  const std::vector<Case> cases = {
      {"text", UserDefinedType::Text, std::string("North wing"), 1},
      {"date", UserDefinedType::Date, at(2024, 3, 1), 6},
      {"duration", UserDefinedType::Duration, days(3), 4},
      {"percent", UserDefinedType::Percent, percent_t(0.25), 8},
      {"currency", UserDefinedType::Currency, currency_t(12'340), 9},
      {"boolean", UserDefinedType::Boolean, true, 17},
      {"number", UserDefinedType::Number, 2.5, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserDefinedField field{schedule::newUuid(), c.name, c.type};
    ASSERT_TRUE(p.schedule.addUserDefinedField(field));
    // The held value matches the declared type of the field in each case, and the index expected
    // for it is that of the field value variant, not of UserDefinedValue.
    p.build->setUserDefinedData(field.uuid, c.value);
    const auto value = schedule::getFieldValue(p.build, p.fullContext(p.build), field);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->index(), c.alternative);
    // Converting back and comparing shows that the content survived as well as the type, with one
    // check that serves all seven types.
    EXPECT_EQ(asUserDefinedValue(*value), c.value);
    EXPECT_FALSE(schedule::getFieldValue(p.test, p.fullContext(p.test), field));
  }
  // The case names double as field names, so the definitions registered in the loop can be found
  // again. Looking them up also shows that a definition taken from the schedule works as a key.
  EXPECT_EQ(std::get<std::string>(*schedule::getFieldValue(p.build, p.fullContext(p.build),
                                                           *p.schedule.getUserDefinedFields().findByName("text"))),
            "North wing");
  EXPECT_EQ(std::get<double>(*schedule::getFieldValue(p.build, p.fullContext(p.build),
                                                      *p.schedule.getUserDefinedFields().findByName("number"))),
            2.5);
}

TEST(ActivityField, UserDefinedKeyOfARemovedDefinitionIsEmpty) {
  FieldProject p;
  const UserDefinedField room{schedule::newUuid(), "Room", UserDefinedType::Text};
  // The activity holds a value for a field the schedule never defined.
  p.build->setUserDefinedData(room.uuid, std::string("North wing"));
  // The definition decides, not the stored data: the activity does hold a text under this uuid,
  // but the schedule has no such field.
  EXPECT_FALSE(schedule::getFieldValue(p.build, p.fullContext(p.build), room));
}

TEST(ActivityField, StorepointFields) {
  FieldProject p;
  const auto uuid =
      schedule::getStorepointFieldValue(static_cast<int>(StorepointFieldId::StorepointUuid), &p.storepoint);
  ASSERT_TRUE(uuid);
  EXPECT_EQ(std::get<schedule::Uuid>(*uuid), p.storepoint.uuid);
  const auto start =
      schedule::getStorepointFieldValue(static_cast<int>(StorepointFieldId::StorepointProjectStart), &p.storepoint);
  ASSERT_TRUE(start);
  EXPECT_EQ(std::get<Instant>(*start), at(2024, 1, 1));

  LogCapture log;
  // Here the id is valid and only the storepoint is missing, so the result is empty with a log
  // entry. An unknown id throws instead.
  EXPECT_FALSE(schedule::getStorepointFieldValue(0, nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "without a storepoint"));
}
