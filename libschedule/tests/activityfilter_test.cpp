/*
 * Checks which activities a filter lets through, what it logs on the way, and how it is written to
 * and read from XML. The matching tests build a small set of activities with known texts and
 * numbers, run a filter over it and compare the IDs that come out. Log checks depend on order: the
 * capture has to exist before the call whose messages it counts, and its counts add up over later
 * calls. The evaluator tests bind a filter to a manager first and ask about single activities
 * afterwards. The XML tests start reading from filters with different contents, so that leftovers
 * would show.
 */
#include "filters/activityfilter.h"

#include "activitymanager.h"
#include "failures.h"
#include "filters/filterevaluator.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::compactXml;
using scheduletest::days;
using C = CriteriaComparison;

// Five activities, IDs A to E, described by colours; total floats 0 to 4.
struct Colours {
  ActivityManager manager{BaseUnit::Days};
  // Holds the pointers that addActivity returns, not addresses of the constructor's loop variable,
  // so the entries outlive the loop. They belong with this manager, and a test has to pass the two
  // to apply together.
  ActivitySet all;

  Colours() {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"A", "red"}, {"B", "red blue"}, {"C", "blue"}, {"D", "green"}, {"E", "red green"}};
    int totalFloat = 0;
    for (const auto& [id, description] : rows) {
      Activity activity(id, BaseUnit::Days);
      activity.setDescription(description);
      // The postfix increment hands out the value before stepping, so A gets 0, B gets 1 and so on
      // up to 4 for E. Tests on "Total Float" count on this order of rows.
      activity.setTotalFloat(days(totalFloat++));
      all.insert(manager.addActivity(activity));
    }
  }

  // Turns pointers into IDs, so that expectations can be written as plain letters and do not
  // depend on addresses or on the order of the activity set.
  std::set<std::string> idsOf(const ActivitySet& set) const {
    std::set<std::string> ids;
    for (const Activity* activity : set) ids.insert(activity->getId());
    return ids;
  }
};

// Contains rather than equality lets one colour pick out several rows: "red" matches "red", "red
// blue" and "red green", so A, B and E.
FilterCriterion describedAs(const std::string& colour) { return FilterCriterion("Description", C::Contains, colour); }

// Adds the criteria in the order given. That order decides which criterion is looked at first and
// also counts when two filters are compared, so tests on both rely on it.
ActivityFilter filterOf(bool matchesAll, const std::vector<FilterCriterion>& criteria) {
  ActivityFilter filter("Colours", matchesAll);
  for (const FilterCriterion& criterion : criteria) filter.addCriterion(criterion);
  return filter;
}

TEST(ActivityFilter, PassesOnAllOrAnyCriteria) {
  struct Case {
    std::string name;
    bool matchesAll;
    std::vector<FilterCriterion> criteria;
    std::set<std::string> passed;
  };
  // With no criteria, "all" is true of everything and "any" is true of nothing. In the last row
  // "red" leaves A, B and E, and a total float above 0 then drops A, whose float is 0, leaving B
  // and E.
  const std::vector<Case> cases = {
      {"all of no criteria: everything", true, {}, {"A", "B", "C", "D", "E"}},
      {"any of no criteria: nothing", false, {}, {}},
      {"all: one criterion", true, {describedAs("red")}, {"A", "B", "E"}},
      {"all: both", true, {describedAs("red"), describedAs("blue")}, {"B"}},
      {"any: either", false, {describedAs("blue"), describedAs("green")}, {"B", "C", "D", "E"}},
      {"all: a text and a number",
       true,
       {describedAs("red"), FilterCriterion("Total Float", C::GreaterThan, 0.0)},
       {"B", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Colours colours;
    ActivitySet passed;
    filterOf(c.matchesAll, c.criteria).apply(colours.manager, colours.all, passed);
    EXPECT_EQ(colours.idsOf(passed), c.passed);
  }
}

TEST(ActivityFilter, AddsToTheOutputWithoutClearingIt) {
  Colours colours;
  // The outsider is not in the set being filtered, so it can be in the output afterwards only if
  // apply left the earlier contents alone.
  Activity outsider("Z", BaseUnit::Days);
  ActivitySet passed{&outsider};
  filterOf(true, {describedAs("blue")}).apply(colours.manager, colours.all, passed);
  // "blue" passes B and C, and the outsider already there makes three.
  EXPECT_EQ(passed.size(), 3u);
  EXPECT_TRUE(passed.contains(&outsider));
}

TEST(ActivityFilter, StopsAtTheDecidingCriterion) {
  Colours colours;
  // The unknown code would log if it were evaluated.
  const FilterCriterion unknownCode("Area", C::IsEqualTo, "North");
  {
    LogCapture log;
    ActivitySet passed;
    // No description contains "purple", so under "all" the first criterion already settles each
    // activity as failed and the second is not reached.
    filterOf(true, {describedAs("purple"), unknownCode}).apply(colours.manager, colours.all, passed);
    EXPECT_TRUE(passed.empty());
    EXPECT_TRUE(log.lines().empty());
  }
  {
    LogCapture log;
    ActivitySet passed;
    // The floats run from 0 to 4, so under "any" the first criterion is true for all five
    // activities and settles the answer before the unknown code is reached.
    filterOf(false, {FilterCriterion("Total Float", C::GreaterThanOrEqualTo, 0.0), unknownCode})
        .apply(colours.manager, colours.all, passed);
    EXPECT_EQ(passed.size(), 5u);
    EXPECT_TRUE(log.lines().empty());
  }
  {
    LogCapture log;
    ActivitySet passed;
    // A false criterion settles nothing under "any", so here the evaluation has to go on to the
    // unknown code. That proves the silence in the two blocks above comes from stopping early and
    // not from a criterion that never logs.
    filterOf(false, {describedAs("purple"), unknownCode}).apply(colours.manager, colours.all, passed);
    EXPECT_TRUE(passed.empty());
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid criteria found while filtering"));
  }
}

TEST(ActivityFilter, ReportsAProblemCriterionOncePerRun) {
  Colours colours;
  const ActivityFilter filter = filterOf(true, {FilterCriterion("Area", C::IsEqualTo, "North")});
  LogCapture log;
  ActivitySet passed;
  filter.apply(colours.manager, colours.all, passed);
  // Five activities are filtered, yet the message appears once, because a run reports a problem
  // criterion a single time.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid criteria found while filtering"), 1);
  filter.apply(colours.manager, colours.all, passed);
  // The capture is still the same one, so the second run brings the total to 2. The report is per
  // run, not once for the life of the filter.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid criteria found while filtering"), 2);

  // Criterion by criterion, every evaluation reports.
  for (const Activity* activity : colours.all) filter.getCriteria().front().matches(*activity, colours.manager);
  // The two runs gave 2 messages, and asking the criterion directly for five activities adds 5,
  // which makes 7.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid criteria found while filtering"), 7);
}

TEST(FilterEvaluator, ResolvesCodesWhenBound) {
  Colours colours;
  const ActivityFilter filter = filterOf(true, {FilterCriterion("Area", C::IsEqualTo, "North")});
  // Built while the manager has no "Area" code, so this evaluator is bound to that state.
  const FilterEvaluator before(filter, colours.manager);

  const schedule::Uuid area = colours.manager.findOrAddActivityCode("Area")->getUuid();
  // The result is dereferenced without a check because the fixture has just added A.
  Activity* a = *colours.manager.getActivity("A");
  colours.manager.assignActivityCode(a->getUuid(), area, *colours.manager.findOrAddCodeValue(area, "North"));
  const FilterEvaluator after(filter, colours.manager);

  LogCapture log;
  // Activity A carries "North" by now, but the evaluator bound earlier still answers no. An
  // evaluator therefore has to be built after the codes and values it should know about, and
  // rebuilt when they change.
  EXPECT_FALSE(before.passes(*a));
  EXPECT_TRUE(after.passes(*a));
}

TEST(FilterEvaluator, AnswersCodeCriteriaAlikeForOneActivityAndForARun) {
  // Enough activities that a single question looks up the activity's own
  // assignment while a run over all of them collects the value's holders.
  ActivityManager manager(BaseUnit::Days);
  const schedule::Uuid phase = manager.findOrAddActivityCode("Phase")->getUuid();
  const schedule::Uuid design = *manager.findOrAddCodeValue(phase, "Design");
  const schedule::Uuid build = *manager.findOrAddCodeValue(phase, "Build");
  ActivitySet all;
  // The remainder splits the 30 activities into three groups of ten: remainder 0 gets Design, 1
  // gets Build and 2 gets no phase at all.
  for (int i = 0; i < 30; ++i) {
    Activity* activity = manager.addActivity(Activity("A" + std::to_string(i), BaseUnit::Days));
    all.insert(activity);
    if (i % 3 == 0) manager.assignActivityCode(activity->getUuid(), phase, design);
    if (i % 3 == 1) manager.assignActivityCode(activity->getUuid(), phase, build);
  }
  for (const CriteriaComparison comparison : {C::IsEqualTo, C::IsNotEqualTo}) {
    SCOPED_TRACE(criteriaComparisonName(comparison));
    const ActivityFilter filter = filterOf(true, {FilterCriterion("Phase", comparison, "Design")});
    ActivitySet passed;
    filter.apply(manager, all, passed);
    // Ten is right for both comparisons. "Is not equal to Design" passes just the ten Build
    // activities; the ten without a phase do not count as different, otherwise this would be 20.
    EXPECT_EQ(passed.size(), 10u);
    // The last argument tells the evaluator how many activities it will be asked about. One and
    // thirty should lead to different lookups, and the loop below checks that the answers stay the
    // same as those of apply and of the criterion itself.
    const FilterEvaluator single(filter, manager, 1);
    const FilterEvaluator run(filter, manager, all.size());
    for (Activity* activity : all) {
      SCOPED_TRACE(activity->getId());
      EXPECT_EQ(filter.getCriteria().front().matches(*activity, manager), passed.contains(activity));
      EXPECT_EQ(single.passes(*activity), passed.contains(activity));
      EXPECT_EQ(run.passes(*activity), passed.contains(activity));
    }
  }
}

// ---- XML ----

TEST(ActivityFilter, WritesAFilterElementWithItsCriteria) {
  ActivityFilter filter("Work In-Progress", false);
  filter.addCriterion(FilterCriterion("Percent Complete", C::WithinRange, 0.01, 99.99));
  filter.addCriterion(FilterCriterion("Phase", C::IsEqualTo, "Design"));
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* filters = document.NewElement("filters");
  document.InsertEndChild(filters);
  // An element already in the parent shows that serialize appends behind existing children, which
  // is why the result is fetched as the last child.
  filters->InsertNewChildElement("first");

  EXPECT_TRUE(filter.serialize(filters));
  // A number range is written as value1 and value2, a code criterion as a single value. Numbers
  // carry up to 17 significant digits, enough to get the same double back, so 99.99 appears as
  // 99.989999999999995 while 0.01 stays short.
  EXPECT_EQ(compactXml(filters->LastChildElement()),
            R"(<filter name="Work In-Progress" matches_all="false">)"
            R"(<criteria type="Number" equality="Within Range" field="Percent Complete" value1="0.01" )"
            R"(value2="99.989999999999995"/>)"
            R"(<criteria type="ActivityCode" equality="Is Equal To" field="Phase" value="Design"/></filter>)");
}

TEST(ActivityFilter, LeavesOutCriteriaThatCannotBeReadBack) {
  ActivityFilter filter("Mixed", true);
  // "none" is a text where this field takes a number. Such a criterion is logged and left out, but
  // the rest is still written and serialize returns true.
  filter.addCriterion(FilterCriterion("Total Float", C::IsEqualTo, "none"));
  filter.addCriterion(FilterCriterion("Total Float", C::IsEqualTo, 0.0));
  tinyxml2::XMLDocument document;
  LogCapture log;
  EXPECT_TRUE(filter.serialize(&document));
  EXPECT_EQ(compactXml(&document), R"(<filter name="Mixed" matches_all="true">)"
                                   R"(<criteria type="Number" equality="Is Equal To" field="Total Float" value1="0"/>)"
                                   R"(</filter>)");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "do not fit its kind"));
  // Without a parent there is nowhere to write, and the call reports that by returning false.
  EXPECT_FALSE(filter.serialize(nullptr));
}

TEST(ActivityFilter, RoundTripsThroughXml) {
  ActivityFilter filter("Lookahead", false);
  filter.addCriterion(FilterCriterion("Current Dates", C::WithinRange, at(2024, 1, 31), at(2024, 2, 29)));
  filter.addCriterion(FilterCriterion("Description", C::DoesNotContain, "milestone"));
  filter.addCriterion(FilterCriterion("Calendar", C::IsEqualTo, "6 Day"));
  // One third has no finite decimal form, so it compares equal after the trip only if enough
  // digits were written.
  filter.addCriterion(FilterCriterion("Remaining Duration", C::GreaterThan, 1.0 / 3.0));
  tinyxml2::XMLDocument document;
  ASSERT_TRUE(filter.serialize(&document));

  // Name, mode and criteria all differ from the filter that was written, so the comparison at the
  // end holds only if deserialize replaces all three instead of adding to them.
  ActivityFilter back("Stale", true);
  back.addCriterion(describedAs("stale"));
  ASSERT_TRUE(back.deserialize(document.FirstChildElement("filter")));
  EXPECT_EQ(back, filter);
}

// Copies share their criteria until one of them changes; a change through
// any copy leaves the others as they were.
TEST(ActivityFilter, CopiesKeepTheirOwnCriteriaWhenOneChanges) {
  const ActivityFilter original = filterOf(false, {describedAs("red"), describedAs("blue")});
  // A copy by value, not a reference, so that it cannot change along with the storage it is later
  // compared with.
  const std::vector<FilterCriterion> before = original.getCriteria();

  ActivityFilter added = original;
  // Compares addresses, not contents: right after copying, both filters hand out the very same
  // vector. The change on the next line is what has to separate them.
  EXPECT_EQ(&added.getCriteria(), &original.getCriteria());
  added.addCriterion(describedAs("green"));
  EXPECT_EQ(added.getCriteria().size(), 3u);

  ActivityFilter read = original;
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(R"(<filter name="Read" matches_all="true">)"
                           R"(<criteria type="String" equality="Contains" field="Description" value1="pour"/>)"
                           R"(</filter>)"),
            tinyxml2::XML_SUCCESS);
  ASSERT_TRUE(read.deserialize(document.FirstChildElement()));
  EXPECT_EQ(read.getCriteria(), std::vector<FilterCriterion>{describedAs("pour")});

  ActivityFilter emptied = original;
  // Parsing again discards the elements of the previous parse, so pointers into the document must
  // not be kept across this call. The new element has no criteria children, which empties the list
  // instead of leaving the shared one.
  ASSERT_EQ(document.Parse(R"(<filter name="Empty"/>)"), tinyxml2::XML_SUCCESS);
  ASSERT_TRUE(emptied.deserialize(document.FirstChildElement()));
  EXPECT_TRUE(emptied.getCriteria().empty());

  EXPECT_EQ(original.getCriteria(), before);
  EXPECT_EQ(original.getName(), "Colours");

  // A copy made before another change keeps what it was given, and changing it
  // leaves the filter it came from alone.
  ActivityFilter copyOfAdded = added;
  copyOfAdded.addCriterion(describedAs("black"));
  EXPECT_EQ(added.getCriteria().size(), 3u);
  EXPECT_EQ(copyOfAdded.getCriteria().size(), 4u);
}

TEST(ActivityFilter, EqualsByNameModeAndCriteriaWhetherSharedOrNot) {
  const ActivityFilter filter = filterOf(true, {describedAs("red"), describedAs("blue")});
  const ActivityFilter shared = filter;
  const ActivityFilter rebuilt = filterOf(true, {describedAs("red"), describedAs("blue")});
  EXPECT_EQ(shared, filter);
  EXPECT_EQ(rebuilt, filter);
  // The same two criteria in the other order make a different filter, although both would pass the
  // same activities.
  EXPECT_NE(filterOf(true, {describedAs("blue"), describedAs("red")}), filter);
  EXPECT_NE(filterOf(true, {describedAs("red")}), filter);
  EXPECT_NE(filterOf(false, {describedAs("red"), describedAs("blue")}), filter);
  ActivityFilter renamed = filter;
  renamed.setName("Other");
  EXPECT_NE(renamed, filter);
  // Leaving the criteria out and passing an empty list have to compare equal.
  EXPECT_EQ(ActivityFilter("Colours", true), ActivityFilter("Colours", true, {}));
  EXPECT_NE(ActivityFilter("Colours", true), filter);
}

// Reads into its own copy of the starting filter, so the caller's stays as it was. The document is
// gone once this returns, so the result must not point into it. EXPECT is used because the ASSERT
// macros need a function returning void.
ActivityFilter readFilter(const std::string& xml, ActivityFilter filter = ActivityFilter()) {
  tinyxml2::XMLDocument document;
  EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  EXPECT_TRUE(filter.deserialize(document.FirstChildElement()));
  return filter;
}

TEST(ActivityFilter, ReadsMatchesAllIgnoringCaseAndUnderItsOlderName) {
  struct Case {
    std::string name;
    std::string xml;
    bool matchesAll;
  };
  const std::vector<Case> cases = {
      {"true", R"(<filter name="F" matches_all="true"/>)", true},
      {"TRUE", R"(<filter name="F" matches_all="TRUE"/>)", true},
      {"True", R"(<filter name="F" matches_all="True"/>)", true},
      {"false", R"(<filter name="F" matches_all="false"/>)", false},
      {"yes is not true", R"(<filter name="F" matches_all="yes"/>)", false},
      {"empty text", R"(<filter name="F" matches_all=""/>)", false},
      {"older name", R"(<filter name="F" matchesall="true"/>)", true},
      {"the current name wins", R"(<filter name="F" matches_all="false" matchesall="true"/>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The filter starts in the opposite mode, so the expected one has to come from the XML. For
    // "yes" it starts as true and must end as false.
    EXPECT_EQ(readFilter(c.xml, ActivityFilter("Old", !c.matchesAll)).matchesAll(), c.matchesAll);
  }
}

TEST(ActivityFilter, MissingAttributesKeepTheCurrentValues) {
  // The element has neither a name nor a mode, so both come through from the starting filter.
  const ActivityFilter read = readFilter(R"(<filter/>)", ActivityFilter("Kept", false));
  EXPECT_EQ(read.getName(), "Kept");
  EXPECT_FALSE(read.matchesAll());
  EXPECT_FALSE(ActivityFilter().deserialize(nullptr));
}

TEST(ActivityFilter, ReadsOnlyCriteriaChildrenItUnderstands) {
  ActivityFilter old("Old", true);
  old.addCriterion(describedAs("old"));
  const ActivityFilter read =
      readFilter(R"(<filter name="Mixed" matches_all="true">)"
                 R"(<criteria type="String" equality="Contains" field="Description" value1="pour"/>)"
                 R"(<criterion type="String" equality="Contains" field="Description" value1="other element"/>)"
                 R"(<criteria type="Boolean" equality="Is Equal To" field="Critical" value1="true"/>)"
                 R"(<criteria type="Number" equality="Is Equal To" field="ID" value1="5"/>)"
                 R"(<criteria type="Calendar" equality="Is Not Equal To" field="Calendar" calendar="7 Day"/>)"
                 R"(</filter>)",
                 old);
  EXPECT_EQ(read.getName(), "Mixed");
  // Two of the five children survive: "criterion" is not the element name looked for, a Boolean
  // type is not accepted, and ID does not go with a Number. Skipping them does not fail the read.
  // The calendar name is taken from its own attribute, and the old criterion is gone.
  EXPECT_EQ(read.getCriteria(),
            (std::vector<FilterCriterion>{describedAs("pour"), FilterCriterion("Calendar", C::IsNotEqualTo, "7 Day")}));
}

TEST(ActivityFilter, ABadComparisonEndsTheReadKeepingTheCriteriaBefore) {
  tinyxml2::XMLDocument document;
  document.Parse(R"(<filter name="Bad" matches_all="true">)"
                 R"(<criteria type="String" equality="Contains" field="Description" value1="pour"/>)"
                 R"(<criteria type="String" equality="Starts With" field="Description" value1="p"/>)"
                 R"(<criteria type="String" equality="Contains" field="Description" value1="cure"/>)"
                 R"(</filter>)");
  ActivityFilter filter;
  EXPECT_THROW(filter.deserialize(document.FirstChildElement()), base::file_error);
  // The exception leaves the filter partly read: "pour" came before the bad comparison and is
  // kept, "cure" came after it and is not reached. A caller that catches the error should not
  // expect the previous contents.
  EXPECT_EQ(filter.getCriteria(), std::vector<FilterCriterion>{describedAs("pour")});
}

}  // namespace
