/*
 * Tests how a storepoint's activities are written as XML and read back, from the current format
 * and from older ones. newStorepoint supplies the calendars, code, field and accounts that
 * activities refer to, under fixed uuids, so a source and a target made separately agree on every
 * reference. Round trips go through roundTrip and expectSameActivity; the reading tests hand
 * readActivities a fragment of XML and a format version. LoadTables holds what one load remembers,
 * so sharing one between reads means the same load and a new one means another.
 */
#include "native/activitiesxml.h"

#include "activitymanager.h"
#include "calendar.h"
#include "clock.h"
#include "commalocale.h"
#include "costaccount.h"
#include "globallocale.h"
#include "logcapture.h"
#include "native/filevalues.h"
#include "nonwork.h"
#include "sectionroundtrip.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::ActivityCode;
using schedule::ActivityManager;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Calendar;
using schedule::ConstraintType;
using schedule::CostAccount;
using schedule::Instant;
using schedule::Period;
using schedule::Storepoint;
using schedule::Uuid;

namespace {

Instant at(const char* text) { return requireDateTime(text); }

Uuid uuidOf(const char* text) { return requireUuid(text); }

// The uuids are fixed so that XML in the tests can name them literally, as the duplicate ID test
// does with the Phase code, its Design value and the Civil account.
const Uuid kPhase = uuidOf("00000000-0000-4000-8000-000000000001");
const Uuid kDesign = uuidOf("00000000-0000-4000-8000-000000000002");
// The Phase code's own value for none, which a file's "none" in angle brackets has to resolve to.
const Uuid kPhaseNone = uuidOf("00000000-0000-4000-8000-000000000003");
const Uuid kCostField = uuidOf("00000000-0000-4000-8000-000000000004");
const Uuid kRootAccount = uuidOf("00000000-0000-4000-8000-000000000005");
const Uuid kCivilAccount = uuidOf("00000000-0000-4000-8000-000000000006");

// A schedule with what activities refer to: a five-day default calendar and a
// seven-day one, a code with one value, a currency field and two cost accounts.
std::unique_ptr<Storepoint> newStorepoint() {
  auto storepoint = std::make_unique<Storepoint>("Current", std::make_unique<ActivityManager>(BaseUnit::Days));
  ActivityManager& manager = *storepoint->activityManager;
  auto fiveDay = std::make_shared<Calendar>("5 Day");
  // Days 0 and 6 are Sunday and Saturday. Expected working spans rest on this: Monday 2 March to
  // Wednesday 11 March 2015 is 7 days.
  fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  manager.addCalendar(fiveDay);
  // An activity that names no calendar falls to this one, so a test can tell an assigned "7 Day"
  // from no assignment.
  manager.setDefaultCalendar(fiveDay);
  manager.addCalendar(std::make_shared<Calendar>("7 Day"));
  ActivityCode phase("Phase", kPhase, kPhaseNone);
  phase.addValue({"Design", kDesign});
  manager.setActivityCodes({phase});
  manager.addUserDefinedField({kCostField, "Estimate", schedule::UserDefinedType::Currency});
  auto root = std::make_shared<CostAccount>("Project", kRootAccount, &manager);
  // Civil lies below the root because an activity without an account ends at the root; only
  // another account shows that a reference was read.
  root->addChild(std::make_shared<CostAccount>("Civil", kCivilAccount, &manager));
  manager.setRootCostAccount(root);
  // A Wednesday. It ends the working span of a started activity whose actual duration cannot be
  // read.
  storepoint->setDataDate(at("2015-03-11T00:00:00"));
  return storepoint;
}

// Writes the source's activities, reads the text into the target and answers the text.
std::string roundTrip(const Storepoint& source, Storepoint& target) {
  // The project and tables are new for each trip, so the target receives only what the text
  // carries and what newStorepoint put there.
  schedule::ProjectManager project;
  LoadTables tables;
  return converttest::writeSectionAndReadBack(
      "activities", [&](tinyxml2::XMLElement* e) { serializeStorepointActivities(e, source); },
      [&](const tinyxml2::XMLElement* e) {
        EXPECT_TRUE(deserializeActivities(e, project, target, tables, kCurrentFormatVersion));
      });
}

// Reads "activities" holding `inner` (or `inner` itself when it is the
// whole section) as a file of `version` would.
bool readActivities(const std::string& inner, FormatVersion version, Storepoint& target, LoadTables& tables) {
  schedule::ProjectManager project;
  // Only a text that begins with the activities tag counts as the whole section; with a blank in
  // front it would be wrapped a second time.
  const bool whole = inner.rfind("<activities", 0) == 0;
  scheduletest::WrappedXml xml("storepoint", whole ? inner : "<activities>" + inner + "</activities>");
  return deserializeActivities(xml.root(), project, target, tables, version);
}

const Activity& only(const Storepoint& storepoint) {
  const ActivityManager& manager = *storepoint.activityManager;
  // The count is checked so that an extra activity fails the test instead of being passed over.
  // The manager must not be empty, since the first activity is taken whatever the count.
  EXPECT_EQ(manager.getActivityCount(), 1u);
  return **manager.activitiesBegin();
}

// A task with every field set, on the seven-day calendar with a code value.
void fullTask(ActivityManager& manager) {
  Activity a("A1000", BaseUnit::Hours, uuidOf("00000000-0000-4000-8000-0000000000a1"));
  // The angle brackets, ampersand and quotes all need escaping in an XML attribute.
  a.setDescription("Pour <slab> & \"cure\"");
  // The quarter second checks that fractions of a second survive the text.
  a.setCreationTime(at("2015-02-01T09:30:00.250000"));
  a.setCurrentPeriod(Period(at("2015-03-02T08:00:00"), at("2015-03-12T17:00:00")));
  a.setActualPeriod(Period(at("2015-03-02T08:00:00"), at("2015-03-12T17:00:00")));
  a.setEarlyPeriod(Period(at("2015-03-03T08:00:00"), at("2015-03-13T17:00:00")));
  a.setLatePeriod(Period(at("2015-03-04T08:00:00"), at("2015-03-14T17:00:00")));
  // The spans from here on mix hours, days and weeks, so each written value has to carry its unit
  // and cannot rely on the activity's base unit.
  a.setOriginalDuration(BaseSpan(40, BaseUnit::Hours));
  a.setActualDuration(BaseSpan(16, BaseUnit::Hours));
  a.setDurationAtCompletion(BaseSpan(48, BaseUnit::Days));
  a.restoreRemainingDuration(BaseSpan(24, BaseUnit::Hours));
  a.setPhysicalPercentComplete(0.5);
  // Currency counts thousandths: 1'234'500 is 1234.5, the text that the comma locale test looks
  // for.
  a.setTotalCost(1'234'500);
  a.setBilled(10'250, true);
  a.setCostAccountUuid(kCivilAccount);
  a.setNotes("Check the forms\nfirst");
  a.setFreeFloat(BaseSpan(-2, BaseUnit::Hours));
  a.setTotalFloat(BaseSpan(3, BaseUnit::Weeks));
  a.setPathFloat(BaseSpan(5, BaseUnit::Hours), true);
  a.setConstraint(ConstraintType::MustStartOn, at("2015-03-02T08:00:00"));
  a.setUserDefinedData(kCostField, schedule::currency_t(12'300));
  // The manager, not the activity, keeps calendar and code assignments, so both are made after
  // adding, through the stored activity.
  Activity* stored = manager.addActivity(a);
  manager.assignCalendar(stored, manager.getCalendarByName("7 Day"));
  manager.assignActivityCode(stored->getUuid(), kPhase, kDesign);
}

// Uses EXPECT throughout, so one run reports every field that differs. Calendar and codes belong
// to the manager and are left to the calling test.
void expectSameActivity(const Activity& read, const Activity& written) {
  EXPECT_EQ(read.getId(), written.getId());
  EXPECT_EQ(read.getUuid(), written.getUuid());
  EXPECT_EQ(read.getType(), written.getType());
  EXPECT_EQ(read.getBaseUnit(), written.getBaseUnit());
  EXPECT_EQ(read.getDescription(), written.getDescription());
  EXPECT_EQ(read.getCreationTime(), written.getCreationTime());
  EXPECT_EQ(read.getCurrentPeriod(), written.getCurrentPeriod());
  EXPECT_EQ(read.getActualPeriod(), written.getActualPeriod());
  EXPECT_EQ(read.getEarlyPeriod(), written.getEarlyPeriod());
  EXPECT_EQ(read.getLatePeriod(), written.getLatePeriod());
  EXPECT_EQ(read.getOriginalDuration(), written.getOriginalDuration());
  EXPECT_EQ(read.getActualDuration(), written.getActualDuration());
  EXPECT_EQ(read.getDurationAtCompletion(), written.getDurationAtCompletion());
  EXPECT_EQ(read.getRemainingDuration(), written.getRemainingDuration());
  // The fractions are compared exactly, which suits 0.5 because it has an exact binary form.
  EXPECT_EQ(read.getPhysicalPercentComplete().fraction, written.getPhysicalPercentComplete().fraction);
  EXPECT_EQ(read.getTotalCost(), written.getTotalCost());
  // The amount read is held against the written activity's cost to date by this method, not its
  // billed amount. This also covers the milestone M1, for which no billed amount was set.
  EXPECT_EQ(read.getBilled(), written.getCostToDate(schedule::CostToDateMethod::AtCompletionPercentComplete));
  EXPECT_EQ(read.isBilledExplicit(), written.isBilledExplicit());
  EXPECT_EQ(read.getCostAccount(), written.getCostAccount());
  EXPECT_EQ(read.getNotes(), written.getNotes());
  EXPECT_EQ(read.getFreeFloat(), written.getFreeFloat());
  EXPECT_EQ(read.getTotalFloat(), written.getTotalFloat());
  EXPECT_EQ(read.getPathFloat(), written.getPathFloat());
  EXPECT_EQ(read.isPathFloatInvalid(), written.isPathFloatInvalid());
  EXPECT_EQ(read.getConstraint(), written.getConstraint());
  EXPECT_EQ(read.getAllUserDefinedData(), written.getAllUserDefinedData());
}

// Pairs a task that has every field set with a milestone that has few, so both the filled and the
// empty forms of the elements are written.
TEST(ActivitiesXml, RoundTripKeepsEveryField) {
  auto source = newStorepoint();
  ActivityManager& manager = *source->activityManager;
  fullTask(manager);
  Activity milestone("M1", BaseUnit::Days);
  milestone.restoreType(Activity::FinishMilestone);
  milestone.setCurrentPeriod(Period(at("2015-04-01T00:00:00"), at("2015-04-01T00:00:00")));
  // Only the start is set; a milestone has a single moment, as its current period of no length
  // shows.
  milestone.setActualStart(at("2015-04-01T00:00:00"));
  milestone.setTotalCost(100);
  manager.addActivity(milestone);

  auto target = newStorepoint();
  const std::string text = roundTrip(*source, *target);
  const ActivityManager& read = *target->activityManager;
  // Stops here on a wrong count, before the lookups below are dereferenced.
  ASSERT_EQ(read.getActivityCount(), 2u);
  const Activity& readTask = *read.findActivityById("A1000");
  expectSameActivity(readTask, *manager.findActivityById("A1000"));
  expectSameActivity(*read.findActivityById("M1"), *manager.findActivityById("M1"));
  EXPECT_EQ(read.getCalendar(&readTask)->getName(), "7 Day");
  // M1 has no calendar of its own and must not pick up the one read for A1000.
  EXPECT_TRUE(read.usesDefaultCalendar(read.findActivityById("M1")));
  EXPECT_EQ(read.getAssignedCodeValue(readTask.getUuid(), kPhase), kDesign);
  // The fraction 0.5 is written as a percentage.
  EXPECT_NE(text.find("physical_percent_complete=\"50\""), std::string::npos) << text;
  // This comes from M1: the default calendar is written as an empty name, not as "5 Day".
  EXPECT_NE(text.find("calendar=\"\""), std::string::npos) << text;
  // M1 again, whose user defined element is written even though it holds no data.
  EXPECT_NE(text.find("<user_defined/>"), std::string::npos) << text;
  // The search starts at M1's ID because A1000, written before it, does have a constraint.
  EXPECT_EQ(text.find("<constraint", text.find("id=\"M1\"")), std::string::npos) << text;
}

TEST(ActivitiesXml, WritesRemainingBelowOneAsZeroOfTheBaseUnitAndLeavesNilCodesOut) {
  auto source = newStorepoint();
  ActivityManager& manager = *source->activityManager;
  Activity a("A1", BaseUnit::Days);
  a.setCurrentPeriod(Period(at("2015-03-02T00:00:00"), at("2015-03-03T00:00:00")));
  // Below one unit, and in hours although the base unit is days: the text must say "0 days", not
  // "-3 hours" or "0 hours".
  a.restoreRemainingDuration(BaseSpan(-3, BaseUnit::Hours));
  Activity* stored = manager.addActivity(a);
  // Sets the assignment table directly to get a nil value under a real code; the writer has to
  // leave that pair out.
  manager.setCodeAssignments({{stored->getUuid(), {{kPhase, Uuid{}}}}});
  auto target = newStorepoint();
  const std::string text = roundTrip(*source, *target);
  EXPECT_NE(text.find("remaining_duration=\"0 days\""), std::string::npos) << text;
  EXPECT_EQ(text.find("code_assignment"), std::string::npos) << text;
}

TEST(ActivitiesXml, NumbersRoundTripUnderACommaDecimalLocale) {
  // Stays in force for writing and reading alike. Code that followed the locale could write 1234.5
  // with a comma, or stop reading at the point.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  auto source = newStorepoint();
  fullTask(*source->activityManager);
  auto target = newStorepoint();
  const std::string text = roundTrip(*source, *target);
  EXPECT_NE(text.find("total_cost=\"1234.5\""), std::string::npos) << text;
  expectSameActivity(only(*target), only(*source));
}

// One row of the table below. The version is part of the row because the same attributes are read
// differently by different formats.
struct OlderFormCase {
  const char* name;
  FormatVersion version;
  std::string inner;
  std::function<void(const Storepoint&, const LogCapture&)> check;
};

// Does not check the count, so rows with several activities look them up by ID instead.
const Activity& first(const Storepoint& s) { return **s.activityManager->activitiesBegin(); }

// The lambda keeps the pointer and not a copy of the text, so `date` must outlive the table; the
// string literals passed here do.
std::function<void(const Storepoint&, const LogCapture&)> constraintIs(ConstraintType type, const char* date) {
  return [type, date](const Storepoint& s, const LogCapture&) {
    EXPECT_EQ(first(s).getConstraint(), (schedule::ActivityConstraint{type, at(date)}));
  };
}

TEST(ActivitiesXml, ReadsOlderFormsAndRepairs) {
  // Made from the date alone, so it is midnight. Rows in which the reader fills in a date compare
  // with it.
  const Instant today(base::currentTime().date());
  const std::vector<OlderFormCase> cases = {
      {"an empty ID becomes ID_MISSING_01",
       {4, 6},
       R"(<activity id="" type="Task"/>)",
       [](const Storepoint& s, const LogCapture&) { EXPECT_EQ(first(s).getId(), "ID_MISSING_01"); }},
      {"percent above 100 is scaled back by its power of ten",
       {4, 6},
       R"(<activity id="A" physical_percent_complete="150"/><activity id="B" physical_percent_complete="5000"/>
          <activity id="C" physical_percent_complete="100"/>)",
       [](const Storepoint& s, const LogCapture&) {
         // 150 is divided by 1000 and 5000 by 10000, which gives 0.15 and 0.5.
         EXPECT_DOUBLE_EQ(s.activityManager->findActivityById("A")->getPhysicalPercentComplete().fraction, 0.15);
         EXPECT_DOUBLE_EQ(s.activityManager->findActivityById("B")->getPhysicalPercentComplete().fraction, 0.5);
         // 100 is not above the limit, so it is an ordinary percentage and gives 1.0.
         EXPECT_DOUBLE_EQ(s.activityManager->findActivityById("C")->getPhysicalPercentComplete().fraction, 1.0);
       }},
      {"costs round to whole cents, halves away from zero",
       {4, 6},
       R"(<activity id="A" total_cost="10.004" billed="10.006" explicit="TRUE"/>)",
       [](const Storepoint& s, const LogCapture&) {
         // In thousandths: 10.004 drops to 10.00, which is 10'000, and 10.006 rises to 10.01,
         // which is 10'010.
         EXPECT_EQ(first(s).getTotalCost(), schedule::currency_t(10'000));
         EXPECT_EQ(first(s).getBilled(), schedule::currency_t(10'010));
         // The flag is written in capitals in this row and still counts as true.
         EXPECT_TRUE(first(s).isBilledExplicit());
       }},
      {"path float flags and the legacy longest path",
       {4, 6},
       R"(<activity id="A" path_float="2 days" path_float_invalid="FaLsE"/>
          <activity id="B" path_float="x" path_float_invalid="yes"/>
          <activity id="C" longest_path="True" baseunit="Hours"/><activity id="D" longest_path="no"/>
          <activity id="E"/>)",
       [](const Storepoint& s, const LogCapture&) {
         const ActivityManager& m = *s.activityManager;
         EXPECT_EQ(m.findActivityById("A")->getPathFloat(), BaseSpan(2, BaseUnit::Days));
         // The odd spelling shows that the flag is read without regard to case.
         EXPECT_FALSE(m.findActivityById("A")->isPathFloatInvalid());
         // A span that does not convert becomes 0 in the base unit; its flag "yes" is read as
         // true.
         EXPECT_EQ(m.findActivityById("B")->getPathFloat(), BaseSpan(0, BaseUnit::Days));
         EXPECT_TRUE(m.findActivityById("B")->isPathFloatInvalid());
         // The legacy flag turns into a number: on the longest path gives 1, off it gives 0, in
         // the activity's base unit, here hours.
         EXPECT_EQ(m.findActivityById("C")->getPathFloat(), BaseSpan(1, BaseUnit::Hours));
         EXPECT_EQ(m.findActivityById("D")->getPathFloat(), BaseSpan(0, BaseUnit::Days));
         // With neither attribute the path float is 1, the same as for an activity on the longest
         // path and unlike the 0 of D.
         EXPECT_EQ(m.findActivityById("E")->getPathFloat(), BaseSpan(1, BaseUnit::Days));
       }},
      {"a constraint date without a time is midnight; the last constraint stays",
       {0, 53},
       R"(<activity id="A"><constraint type="StartNoLater" datetime="2015-01-01T08:00:00"/>
          <constraint type="FinishNoLater" datetime="2015-03-02"/></activity>)",
       constraintIs(ConstraintType::FinishNoLater, "2015-03-02T00:00:00")},
      {"a constraint written without a date keeps its type and has no date",
       {4, 6},
       R"(<activity id="A"><constraint type="MustStartOn"/></activity>)",
       [](const Storepoint& s, const LogCapture&) {
         // A default Instant stands for no date, so the type is kept even though nothing dates it.
         EXPECT_EQ(first(s).getConstraint(), (schedule::ActivityConstraint{ConstraintType::MustStartOn, Instant()}));
       }},
      {"0.50 reads the old constraint date and skips one that does not convert",
       {0, 50},
       R"(<activity id="A" start="Mon, 02 Mar 2015 08:00:00" finish="Mon, 02 Mar 2015 08:00:00">
          <constraint type="StartNoEarlier" datetime="Mon, 02 Mar 2015 08:00:00"/>
          <constraint type="MustFinishOn" datetime="2015-03-09"/></activity>)",
       constraintIs(ConstraintType::StartNoEarlier, "2015-03-02T08:00:00")},
      {"before 0.50 a mandatory early constraint is must start on",
       {0, 49},
       R"(<activity id="A" start="Mon, 02 Mar 2015 08:00:00" finish="Mon, 02 Mar 2015 08:00:00">
          <constraint type="EarlyConstraint" Mandatory="true" datetime="Mon, 02 Mar 2015 08:00:00"/></activity>
          <activity id="B" start="Mon, 02 Mar 2015 08:00:00" finish="Mon, 02 Mar 2015 08:00:00">
          <constraint type="LateConstraint" Mandatory="True" datetime="Mon, 02 Mar 2015 08:00:00"/></activity>)",
       [](const Storepoint& s, const LogCapture&) {
         EXPECT_EQ(s.activityManager->findActivityById("A")->getConstraintType(), ConstraintType::MustStartOn);
         // A late constraint takes another path: with its flag spelt "True" it reads as finish no
         // earlier, not as a must finish type.
         EXPECT_EQ(s.activityManager->findActivityById("B")->getConstraintType(), ConstraintType::FinishNoEarlier);
       }},
      {"a start type other than Early repairs the missing actual start",
       {0, 53},
       R"(<activity id="A" startType="Actual" finishType="Early" current_start="2015-03-02T08:00:00"
          current_finish="2015-03-04T08:00:00"/>
          <activity id="B" startType="Actual" current_start="2015-03-02T08:00:00" current_finish="2015-03-04T08:00:00"/>)",
       [](const Storepoint& s, const LogCapture& log) {
         // The file has no actual start, so the current start is copied into it, and the repair is
         // logged as information.
         EXPECT_EQ(s.activityManager->findActivityById("A")->getActualStart(), at("2015-03-02T08:00:00"));
         EXPECT_TRUE(
             log.contains(google::GLOG_INFO, "Repairing missing actual start for activity A (2015-03-02T08:00:00)"));
         // B differs in having no finishType; a startType alone repairs nothing.
         EXPECT_TRUE(s.activityManager->findActivityById("B")->getActualStart().is_not_a_date_time());
       }},
      {"an actual finish without an actual start is dropped",
       {4, 6},
       R"(<activity id="A" current_start="2015-03-02T08:00:00" current_finish="2015-03-04T08:00:00"
          actual_finish="2015-03-04T08:00:00"/>)",
       [](const Storepoint& s, const LogCapture& log) {
         // The row has a current start, but the repair does not borrow it: the finish goes, and a
         // warning names the activity.
         EXPECT_TRUE(first(s).getActualFinish().is_not_a_date_time());
         EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Repairing actual finish with no actual start for activity A"));
       }},
      {"without any dates the current period is today to tomorrow",
       {4, 6},
       R"(<activity id="A"/>)",
       [today](const Storepoint& s, const LogCapture&) {
         EXPECT_EQ(first(s).getCurrentStart(), today);
         // One day long, so an activity without dates still gets a period with a length.
         EXPECT_EQ(first(s).getCurrentFinish(), today + BaseSpan(1, BaseUnit::Days));
       }},
      {"the current period falls back to the early dates",
       {4, 6},
       R"(<activity id="A" early_start="2015-03-02T08:00:00" early_finish="2015-03-03T08:00:00"/>)",
       [](const Storepoint& s, const LogCapture&) {
         // The row gives no current dates, so both ends must come from the early ones and not from
         // today.
         EXPECT_EQ(first(s).getCurrentPeriod(), Period(at("2015-03-02T08:00:00"), at("2015-03-03T08:00:00")));
       }},
      {"camel-case names of 0.53",
       {0, 53},
       R"(<activity id="A" currentStart="2015-03-02T08:00:00" currentFinish="2015-03-04T08:00:00"
          totalFloat="2 days" freeFloat="1 day" duration="3 days" remainingDuration="2 days"
          actualDuration="1 day" creationTime="2015-01-01T00:00:00" calendarName="7 Day"/>)",
       [](const Storepoint& s, const LogCapture&) {
         const Activity& a = first(s);
         EXPECT_EQ(a.getCurrentPeriod(), Period(at("2015-03-02T08:00:00"), at("2015-03-04T08:00:00")));
         EXPECT_EQ(a.getTotalFloat(), BaseSpan(2, BaseUnit::Days));
         EXPECT_EQ(a.getFreeFloat(), BaseSpan(1, BaseUnit::Days));
         EXPECT_EQ(a.getOriginalDuration(), BaseSpan(3, BaseUnit::Days));
         EXPECT_EQ(a.getRemainingDuration(), BaseSpan(2, BaseUnit::Days));
         // The row has no attribute for the duration at completion. The expected 1 day is neither
         // the 3 days of duration nor the 2 days remaining.
         EXPECT_EQ(a.getDurationAtCompletion(), BaseSpan(1, BaseUnit::Days));
         EXPECT_EQ(a.getCreationTime(), at("2015-01-01T00:00:00"));
         // This calendar is found by name; compare the row before 0.53, where the same attribute
         // ends with the default calendar.
         EXPECT_EQ(s.activityManager->getCalendar(&a)->getName(), "7 Day");
       }},
      {"spans that do not convert take their defaults",
       {4, 6},
       R"(<activity id="A" original_duration="x" remaining_duration="x" duration_at_completion="x"
          total_float="x" baseunit="fortnights"/>)",
       [](const Storepoint& s, const LogCapture&) {
         const Activity& a = first(s);
         // An unknown base unit falls back to days, and the defaults below are then counted in
         // days.
         EXPECT_EQ(a.getBaseUnit(), BaseUnit::Days);
         EXPECT_EQ(a.getOriginalDuration(), BaseSpan(1, BaseUnit::Days));
         EXPECT_EQ(a.getRemainingDuration(), BaseSpan(1, BaseUnit::Days));
         EXPECT_EQ(a.getDurationAtCompletion(), BaseSpan(1, BaseUnit::Days));
         // Floats default to 0 where the durations above default to 1.
         EXPECT_EQ(a.getTotalFloat(), BaseSpan(0, BaseUnit::Days));
       }},
      {"an actual duration that does not convert: 0 before the start, the working span once started, the "
       "starting duration at completion once finished",
       {4, 6},
       R"(<activity id="A" current_start="2015-03-02T00:00:00" current_finish="2015-03-04T00:00:00"
          actual_duration="x"/>
          <activity id="B" current_start="2015-03-02T00:00:00" current_finish="2015-03-20T00:00:00"
          actual_start="2015-03-02T00:00:00" actual_duration="x"/>
          <activity id="C" current_start="2015-03-02T00:00:00" current_finish="2015-03-20T00:00:00"
          actual_start="2015-03-02T00:00:00" actual_finish="2015-03-20T00:00:00" actual_duration="x"
          duration_at_completion="9 days" baseunit="Hours"/>)",
       [](const Storepoint& s, const LogCapture&) {
         // A has no actual start, so its two-day current period does not count as work done.
         EXPECT_EQ(s.activityManager->findActivityById("A")->getActualDuration(), BaseSpan(0, BaseUnit::Days));
         // Monday 2 March to the data date, Wednesday 11 March, on the five-day calendar.
         EXPECT_EQ(s.activityManager->findActivityById("B")->getActualDuration(), BaseSpan(7, BaseUnit::Days));
         // A finished one takes the duration at completion from before its own is read.
         EXPECT_EQ(s.activityManager->findActivityById("C")->getActualDuration(), BaseSpan(1, BaseUnit::Hours));
       }},
      {"a milestone's actual period collapses onto its start once the type is read",
       {4, 6},
       R"(<activity id="A" type="StartMilestone" current_start="2015-03-02T00:00:00"
          current_finish="2015-03-04T00:00:00" actual_start="2015-03-02T00:00:00" actual_finish="2015-03-04T00:00:00"/>)",
       [](const Storepoint& s, const LogCapture&) {
         EXPECT_EQ(first(s).getType(), Activity::StartMilestone);
         // The file gives an actual finish on 4 March, but a start milestone keeps only the start,
         // so both ends are 2 March.
         EXPECT_EQ(first(s).getActualPeriod(), Period(at("2015-03-02T00:00:00"), at("2015-03-02T00:00:00")));
         // The current period is left as the file has it, two days long even for a milestone.
         EXPECT_EQ(first(s).getCurrentPeriod(), Period(at("2015-03-02T00:00:00"), at("2015-03-04T00:00:00")));
       }},
      {"codes named by names: <none>, <unassigned>, unknown, the older element",
       {4, 6},
       R"(<activity id="A"><code_assignment code="Phase" value="&lt;none&gt;"/></activity>
          <activity id="B"><assignedcode activitycode="Phase" valuecode="Design"/></activity>
          <activity id="C"><code_assignment code="Nope" value="Design"/>
            <code_assignment code="Phase" value="Nope"/></activity>
          <activity id="D"><code_assignment code="Phase" value="Design"/>
            <code_assignment code="Phase" value="&lt;unassigned&gt;"/></activity>)",
       [](const Storepoint& s, const LogCapture&) {
         const ActivityManager& m = *s.activityManager;
         // None is a real value of the code and is recorded, unlike the unassigned of D.
         EXPECT_EQ(m.getAssignedCodeValue(m.findActivityById("A")->getUuid(), kPhase), kPhaseNone);
         // The older element has other attribute names, but its names resolve in the same way.
         EXPECT_EQ(m.getAssignedCodeValue(m.findActivityById("B")->getUuid(), kPhase), kDesign);
         // An unknown code and an unknown value each drop their assignment without failing the
         // load.
         EXPECT_TRUE(m.getCodeAssignments(m.findActivityById("C")->getUuid()).empty());
         EXPECT_EQ(m.getAssignedCodeValue(m.findActivityById("D")->getUuid(), kPhase), kDesign)
             << "an unassigned value records nothing";
       }},
      {"before 0.53: legacy dates, spans and late dates on the working calendar",
       {0, 52},
       R"(<activity id="A" start="Mon, 02 Mar 2015 00:00:00" finish="Wed, 04 Mar 2015 00:00:00" duration="d3"
          remainingDuration="d12" totalFloat="d2" startType="Actual" finishType="Early" baseunit="days"
          calendarName="7 Day" creation_time="2001-01-01T00:00:00"/>)",
       [today](const Storepoint& s, const LogCapture&) {
         const Activity& a = first(s);
         // The finish moves on a day, from 4 to 5 March, so the period covers the three days that
         // the duration "d3" states.
         EXPECT_EQ(a.getCurrentPeriod(), Period(at("2015-03-02T00:00:00"), at("2015-03-05T00:00:00")));
         // Taken from the start, since the row has a startType of Actual and no actual date.
         EXPECT_EQ(a.getActualStart(), at("2015-03-02T00:00:00"));
         EXPECT_EQ(a.getOriginalDuration(), BaseSpan(3, BaseUnit::Days));
         // Taken from the file as it stands, although 12 days exceed the whole duration of 3.
         EXPECT_EQ(a.getRemainingDuration(), BaseSpan(12, BaseUnit::Days));
         EXPECT_EQ(a.getDurationAtCompletion(), BaseSpan(3, BaseUnit::Days));  // the 7 Day calendar
         // The start on 2 March plus the two days of total float.
         EXPECT_EQ(a.getLateStart(), at("2015-03-04T00:00:00"));
         // The row names "7 Day", yet the activity ends on the default calendar, unlike in the
         // 0.53 row.
         EXPECT_TRUE(s.activityManager->usesDefaultCalendar(&a));
         // The 2001 time in the file is not used. The activity gets a time from the load itself,
         // which cannot lie before today's midnight.
         EXPECT_GE(a.getCreationTime(), today);
       }},
      {"numitems is checked but not used",
       {4, 6},
       R"(<activities numitems="12"><activity id="A"/><activity id="B"/><activity id="C"/></activities>)",
       [](const Storepoint& s, const LogCapture&) { EXPECT_EQ(s.activityManager->getActivityCount(), 3u); }},
  };
  for (const auto& c : cases) {
    // Adds the row's name to each failure, which the shared check code could not tell by itself.
    SCOPED_TRACE(c.name);
    // New for each row, so IDs, tables and log messages do not carry over. The log capture has to
    // exist before the read whose messages it is asked for.
    auto target = newStorepoint();
    LoadTables tables;
    LogCapture log;
    // A load that fails ends the whole test, since the checks dereference activities that would
    // not be there.
    ASSERT_TRUE(readActivities(c.inner, c.version, *target, tables));
    c.check(*target, log);
  }
}

// Uses a bare storepoint because newStorepoint always sets a default calendar. Computations that
// need working time then have nothing to count with.
TEST(ActivitiesXml, WithoutAnyCalendarOldComputationsTakePlainDefaults) {
  auto target = std::make_unique<Storepoint>("Bare", std::make_unique<ActivityManager>(BaseUnit::Days));
  LoadTables tables;
  ASSERT_TRUE(readActivities(R"(<activity id="A" start="Fri, 06 Mar 2015 00:00:00" finish="Mon, 09 Mar 2015 00:00:00"
      totalFloat="d2" duration="d2"/>)",
                             {0, 52}, *target, tables));
  const Activity& legacy = only(*target);
  // Without a calendar the two days of total float are not applied, so the late dates equal the
  // early ones.
  EXPECT_EQ(legacy.getLatePeriod(), legacy.getEarlyPeriod());
  // Friday 6 to Monday 9 March, both included, is 4 days; a five-day calendar would count 2.
  EXPECT_EQ(legacy.getDurationAtCompletion(), BaseSpan(4, BaseUnit::Days)) << "calendar days, weekend included";

  // Reads into the same storepoint. A is gone afterwards, as the single activity expected below
  // shows, so `legacy` must not be used from here on.
  ASSERT_TRUE(readActivities(R"(<activity id="B" current_start="2015-03-02T00:00:00"
      current_finish="2015-03-20T00:00:00" actual_start="2015-03-02T00:00:00" actual_duration="x"/>)",
                             {4, 6}, *target, tables));
  // With the calendar and data date of newStorepoint the same dates give 7 days, as in the table
  // above.
  EXPECT_EQ(only(*target).getActualDuration(), BaseSpan(0, BaseUnit::Days));
}

TEST(ActivitiesXml, UuidsComeFromTheFileFrom45AndFromTheIdTableBefore) {
  const std::string inner = R"(<activity id="A" uuid="00000000-0000-4000-8000-0000000000a1"/>)";
  // Each call has a new target, so the tables passed in are the only thing two calls can share.
  // The uuid is returned by value because the target ends with the call.
  auto read = [&](FormatVersion version, LoadTables& tables) {
    auto target = newStorepoint();
    EXPECT_TRUE(readActivities(inner, version, *target, tables));
    return only(*target).getUuid();
  };
  LoadTables first;
  LoadTables second;
  // 4.5 is the first version whose uuid attribute counts; one step below, in 4.4, the same text
  // gives a different uuid.
  EXPECT_EQ(read({4, 5}, first), uuidOf("00000000-0000-4000-8000-0000000000a1"));
  const Uuid old = read({4, 4}, first);
  EXPECT_NE(old, uuidOf("00000000-0000-4000-8000-0000000000a1"));
  // References by ID within one load depend on this: the table has to answer the same uuid each
  // time it is asked for "A".
  EXPECT_EQ(read({4, 4}, first), old) << "the same load gives the same ID the same uuid";
  EXPECT_NE(read({4, 4}, second), old) << "another load draws new uuids";
}

TEST(ActivitiesXml, ADuplicateIdAppliesNothingOfItsElement) {
  auto target = newStorepoint();
  LoadTables tables;
  LogCapture log;
  // All that the second element refers to exists in the storepoint, so the repeated ID alone can
  // keep it from being applied.
  ASSERT_TRUE(readActivities(R"(<activity id="A" description="first"/>
      <activity id="A" description="second" calendar="7 Day" cost_account="00000000-0000-4000-8000-000000000006">
      <code_assignment code_uuid="00000000-0000-4000-8000-000000000001"
                       value_uuid="00000000-0000-4000-8000-000000000002"/></activity>)",
                             {4, 6}, *target, tables));
  const ActivityManager& m = *target->activityManager;
  const Activity& a = only(*target);
  EXPECT_EQ(a.getDescription(), "first");
  EXPECT_TRUE(m.usesDefaultCalendar(&a));
  // The root is what an activity without an account gets, so the second element's Civil account
  // did not reach the first activity.
  EXPECT_EQ(a.getCostAccount(), kRootAccount);
  EXPECT_TRUE(m.getCodeAssignments(a.getUuid()).empty());
  // The repeat is logged as an error, but the load itself succeeds, as the ASSERT_TRUE above
  // requires.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "already exists"));
}

TEST(ActivitiesXml, LegacyCostAccountNumbersFindTheirAccounts) {
  auto target = newStorepoint();
  LoadTables tables;
  // Older files refer to accounts by number. The table that turns numbers into uuids is filled by
  // hand here, with 7 as its single entry.
  tables.legacyCostAccounts[7] = kCivilAccount;
  ASSERT_TRUE(readActivities(R"(<activity id="A" costaccount="7"/><activity id="B" costaccount="-1"/>
      <activity id="C" costaccount="8"/><activity id="D"/>)",
                             {4, 6}, *target, tables));
  const ActivityManager& m = *target->activityManager;
  EXPECT_EQ(m.findActivityById("A")->getCostAccount(), kCivilAccount);
  // -1 has no entry in the table and ends at the root.
  EXPECT_EQ(m.findActivityById("B")->getCostAccount(), kRootAccount);
  // 8 is a valid number without an entry, which does not fail the load. Text that is no number
  // does, as the refusal test shows.
  EXPECT_EQ(m.findActivityById("C")->getCostAccount(), kRootAccount);
  EXPECT_EQ(m.findActivityById("D")->getCostAccount(), kRootAccount) << "the schedule files it under the root";
}

// The fragment is the offending value or its start, which the error's message has to quote.
struct RefusalCase {
  const char* name;
  std::string inner;
  const char* fragment;
};

// The opposite of the repairs above: dates, uuids, amounts and percentages that do not convert
// stop the load, whereas spans take defaults.
TEST(ActivitiesXml, ValuesThatDoNotConvertFailTheLoad) {
  const std::vector<RefusalCase> cases = {
      {"uuid", R"(<activity id="A" uuid="nope"/>)", "nope"},
      {"current start", R"(<activity id="A" current_start="2015-13-45T00:00:00"/>)", "2015-13-45"},
      {"creation time", R"(<activity id="A" creation_time="yesterday"/>)", "yesterday"},
      {"cost account", R"(<activity id="A" cost_account="12"/>)", "12"},
      {"legacy cost account", R"(<activity id="A" costaccount="seven"/>)", "seven"},
      {"total cost", R"(<activity id="A" total_cost="1,5"/>)", "1,5"},
      {"percent", R"(<activity id="A" physical_percent_complete="half"/>)", "half"},
      {"constraint date", R"(<activity id="A"><constraint type="MustStartOn" datetime="03/02/2015"/></activity>)",
       "03/02/2015"},
      {"code uuid", R"(<activity id="A"><code_assignment code_uuid="x" value_uuid="y"/></activity>)", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto target = newStorepoint();
    LoadTables tables;
    try {
      readActivities(c.inner, {4, 6}, *target, tables);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the next row.
      ADD_FAILURE() << "no conversion error";
    } catch (const conversion_error& e) {
      // Looks for the bad value in the message, so that whoever loads the file can find it there.
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

// The count is parsed even though it is not used: 12 loads with three activities in the table
// above, while "12x" fails.
TEST(ActivitiesXml, ANumitemsThatIsNotAnIntegerFailsTheLoad) {
  auto target = newStorepoint();
  LoadTables tables;
  schedule::ProjectManager project;
  scheduletest::WrappedXml xml("storepoint", R"(<activities numitems="12x"><activity id="A"/></activities>)");
  // Calls the reader directly and in the current format, so the check is not limited to old files.
  EXPECT_THROW(deserializeActivities(xml.root(), project, *target, tables, kCurrentFormatVersion), conversion_error);
}

TEST(ActivitiesXml, FilesBefore025LoadNoActivities) {
  auto target = newStorepoint();
  // Put there beforehand to tell a refused section from one that was emptied and then not filled.
  target->activityManager->addActivity(Activity("KEEP", BaseUnit::Days));
  LoadTables tables;
  LogCapture log;
  // An unsupported version answers false and does not throw, unlike a value that cannot be
  // converted.
  EXPECT_FALSE(readActivities(R"(<activity id="A"/>)", {0, 24}, *target, tables));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "<activities> not loaded"));
  // A successful read replaces the activities, so a refusal has to come before anything is
  // cleared.
  EXPECT_NE(target->activityManager->findActivityById("KEEP"), nullptr);
}

}  // namespace
