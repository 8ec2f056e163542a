/*
 * Exercises renumbering in two halves: choosing new ID texts, and choosing the order in which
 * activities receive them. For the first half, takenIds collects the IDs of the activities that
 * are not being renumbered, and computeNewIds counts up from a base text while stepping over that
 * set. For the second, renumberOrder turns a set of activities into a list of uuids that depends
 * on the layout's current view. The tests build small projects through CommandTestProject and
 * compare plain ID strings.
 */
#include "renumberids.h"
#include "renumberorder.h"

#include "commandtesting.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using editing::computeNewIds;
using editing::NewIdsProblem;
using editing::ProposedIds;
using editing::takenIds;
using schedule::Activity;
using namespace commandtest;

namespace {

// Turns the enumerator into text so that a failed comparison prints a readable name. An enumerator
// without a case here comes out as "?", and two such values would compare as equal.
const char* problemName(NewIdsProblem problem) {
  switch (problem) {
    case NewIdsProblem::None:
      return "none";
    case NewIdsProblem::EmptyBase:
      return "empty base";
    case NewIdsProblem::PastLargestNumber:
      return "past largest number";
  }
  return "?";
}

// A schedule of `existing` IDs, of which `renumbered` (in this order) get new
// ones from `base` by `step`.
struct Case {
  const char* name;
  std::vector<std::string> existing;
  // Each of these must also be in `existing`, because the activities are looked up by ID in the
  // project built from that list.
  std::vector<std::string> renumbered;
  std::string base;
  std::uint32_t step;
  // Stays empty when a problem is expected: a failed proposal returns no partial list.
  std::vector<std::string> expected;
  NewIdsProblem problem = NewIdsProblem::None;
};

}  // namespace

TEST(ComputeNewIds, ProposesFromTheBaseStepsTheLastNumberAndAvoidsTheIdsOthersKeep) {
  // With base 4294967290 and step 10, the second ID would need 4294967300, above the 32-bit limit
  // of 4294967295, so even the first ID, which fits, is withdrawn. A base without digits counts as
  // if from 0: "A", then "A10". The non-ASCII texts are split into two literals because a hex
  // escape takes in all hex digits that follow it, and "\xBC10" would be read as one oversized
  // escape.
  const Case cases[] = {
      {"default increment", {"X", "Y", "Z"}, {"X", "Y", "Z"}, "10", 10, {"10", "20", "30"}},
      {"text then number", {"X", "Y", "Z"}, {"X", "Y", "Z"}, "A1000", 10, {"A1000", "A1010", "A1020"}},
      {"only the last number moves", {"X", "Y", "Z"}, {"X", "Y", "Z"}, "ID-5-B", 5, {"ID-5-B", "ID-10-B", "ID-15-B"}},
      {"no digits", {"X", "Y", "Z"}, {"X", "Y", "Z"}, "A", 10, {"A", "A10", "A20"}},
      {"zero padding goes", {"X", "Y", "Z"}, {"X", "Y", "Z"}, "A0010", 10, {"A10", "A20", "A30"}},
      {"every number part loses its padding", {"X", "Y"}, {"X", "Y"}, "A007-0010", 10, {"A7-10", "A7-20"}},
      {"the first keeps 10", {"10", "Y", "Z"}, {"Y", "Z"}, "10", 10, {"20", "30"}},
      {"a kept ID in the middle is skipped", {"20", "Y", "Z"}, {"Y", "Z"}, "10", 10, {"10", "30"}},
      {"IDs of renumbered activities are free", {"30", "20", "10"}, {"30", "20", "10"}, "10", 10, {"10", "20", "30"}},
      {"two activities exchange IDs", {"20", "10"}, {"20", "10"}, "10", 10, {"10", "20"}},
      {"non-ASCII text",
       {"X", "Y"},
       {"X", "Y"},
       "B\xC3\xBC"
       "10",
       10,
       {"B\xC3\xBC"
        "10",
        "B\xC3\xBC"
        "20"}},
      {"trimmed at both ends", {"X", "Y"}, {"X", "Y"}, " \tA1 \n", 1, {"A1", "A2"}},
      {"inner spaces stay", {"X", "Y"}, {"X", "Y"}, "A 1 B", 1, {"A 1 B", "A 2 B"}},
      {"the largest number itself", {"X"}, {"X"}, "4294967295", 10, {"4294967295"}},
      {"the last fitting number", {"X", "Y"}, {"X", "Y"}, "4294967285", 10, {"4294967285", "4294967295"}},
      {"nothing to renumber", {"X"}, {}, "10", 10, {}},
      {"the next number would wrap", {"X", "Y"}, {"X", "Y"}, "4294967290", 10, {}, NewIdsProblem::PastLargestNumber},
      {"skipping a kept ID passes the largest number",
       {"4294967290", "Y"},
       {"Y"},
       "4294967290",
       10,
       {},
       NewIdsProblem::PastLargestNumber},
      {"a digit run too long for a number", {"X"}, {"X"}, "A99999999999", 10, {}, NewIdsProblem::PastLargestNumber},
      {"empty base", {"X", "Y"}, {"X", "Y"}, "", 10, {}, NewIdsProblem::EmptyBase},
      {"blank base", {"X", "Y"}, {"X", "Y"}, "  \t", 10, {}, NewIdsProblem::EmptyBase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject project;
    for (const std::string& id : c.existing) project.add(id);
    std::vector<const Activity*> renumbered;
    for (const std::string& id : c.renumbered) renumbered.push_back(project.find(id));

    // The set has to come from the same list whose size is passed on below; an activity left out
    // of it would count as keeping its ID and block that number.
    const editing::TakenIds taken = takenIds(project.schedule(), renumbered);
    const ProposedIds proposed = computeNewIds(c.base, c.step, renumbered.size(), taken);
    EXPECT_EQ(proposed.ids, c.expected);
    EXPECT_STREQ(problemName(proposed.problem), problemName(c.problem));
  }
}

TEST(ComputeNewIds, TheTakenSetHoldsOnlyTheIdsOfTheActivitiesThatKeepTheirs) {
  CommandTestProject project;
  for (const char* id : {"A", "B", "C", "D"}) project.add(id);
  const std::vector<const Activity*> renumbered = {project.find("D"), project.find("B")};
  const editing::TakenIds taken = takenIds(project.schedule(), renumbered);
  // Copied into an ordered set so that the comparison does not depend on the iteration order of
  // TakenIds.
  EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), (std::set<std::string>{"A", "C"}));
  // With nothing to renumber, D keeps its ID as well and so appears in the set.
  EXPECT_TRUE(takenIds(project.schedule(), std::vector<const Activity*>{}).contains("D"));
}

// Among many kept IDs on the way, every proposal is still new and unique.
TEST(ComputeNewIds, ProposalsNeverRepeatAndNeverMeetAKeptIdAmongManyKeptOnes) {
  CommandTestProject project;
  std::vector<const Activity*> renumbered;
  for (int n = 0; n < 300; ++n) {
    // Every third number on the way is kept, in a padded spelling of its own
    // for some: "A0030" holds the number of "A30" but not its text.
    const std::string id = "A" + std::string(n % 2 == 0 ? "" : "00") + std::to_string(n * 10);
    Activity* activity = project.add(id);
    // Of the 300 activities 200 get new IDs and 100 keep theirs. Half of the kept ones, those with
    // n a multiple of 6, have the unpadded spelling that a proposal can run into.
    if (n % 3 != 0) renumbered.push_back(activity);
  }
  const editing::TakenIds taken = takenIds(project.schedule(), renumbered);
  // Counting starts at a kept ID: "A0" is taken, so the first proposal moves on to "A10".
  const ProposedIds proposed = computeNewIds("A0", 10, renumbered.size(), taken);
  ASSERT_EQ(proposed.problem, NewIdsProblem::None);
  // Fatal, since the fixed indexes at the end would read past a list that is too short.
  ASSERT_EQ(proposed.ids.size(), renumbered.size());
  std::set<std::string> seen;
  for (const std::string& id : proposed.ids) {
    EXPECT_FALSE(taken.contains(id)) << id;
    // insert() reports false in `second` when the text is already there, which is how a repeated
    // proposal shows up.
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
  // The kept unpadded ones ("A0", "A60", ...) are skipped; the padded ones
  // ("A0030") are not in the way of "A30".
  EXPECT_EQ(proposed.ids[0], "A10");
  EXPECT_EQ(proposed.ids[1], "A20");
  EXPECT_EQ(proposed.ids[2], "A30");
  EXPECT_EQ(proposed.ids[3], "A40");
  EXPECT_EQ(proposed.ids[4], "A50");
  EXPECT_EQ(proposed.ids[5], "A70");
}

namespace {

// Takes a day of March 2025, from 1 to 31; Boost throws for day 0, so a row without a start must
// not get here.
schedule::Instant day(int dayOfMonth) { return schedule::Instant(boost::gregorian::date(2025, 3, dayOfMonth)); }

// Maps the order back to readable IDs. The look-up result is dereferenced unchecked, so the uuids
// have to belong to activities of this project.
std::vector<std::string> idsInOrder(const CommandTestProject& project, const std::vector<schedule::Uuid>& order) {
  std::vector<std::string> ids;
  for (const schedule::Uuid& uuid : order) ids.push_back(project.schedule().findActivityByUuid(uuid)->getId());
  return ids;
}

}  // namespace

TEST(RenumberOrder, TheNetworkGoesByLineThenStartAndActivitiesWithoutALineComeLast) {
  CommandTestProject project;
  schedule::ProjectManager& manager = project.edited.getProjectManager();
  schedule::Layout& layout = *manager.getActiveLayout();
  layout.setViewKind(schedule::Layout::Network);
  struct Row {
    const char* id;
    int line;  // -1: none stored
    // Day of the month; 0 leaves the start unset.
    int start;
  };
  // N3 and N5 share line and start: the ID decides.
  const Row rows[] = {{"N5", 1, 3}, {"N1", 2, 1}, {"N4", -1, 1}, {"N2", 1, 5}, {"N3", 1, 3}, {"N6", -1, 0}};
  std::vector<Activity*> activities;
  for (const Row& row : rows) {
    Activity* activity = project.add(row.id);
    if (row.start > 0) activity->setCurrentStart(day(row.start));
    if (row.line >= 0) layout.setNetworkLine(activity->getUuid(), row.line);
    activities.push_back(activity);
  }
  // Counted before ordering, so the check at the end can tell whether renumberOrder stored a line
  // for N4 or N6, which have none.
  const std::size_t storedLines = layout.getStoredNetworkLines().size();
  // N6 has no start: an unset date goes after every date.
  const std::vector<std::string> expected = {"N3", "N5", "N2", "N1", "N4", "N6"};
  // The second turn passes the same activities reversed: the result must depend on line, start and
  // ID, not on the order of the input.
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    const auto order = editing::renumberOrder(activities, *manager.getActiveStorepoint(), layout);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(idsInOrder(project, *order), expected);
    std::reverse(activities.begin(), activities.end());
  }
  EXPECT_EQ(layout.getStoredNetworkLines().size(), storedLines) << "no line is handed out";
}

TEST(RenumberOrder, TheBarChartGoesByItsSortKeysAndAnotherViewHasNoOrder) {
  CommandTestProject project;
  schedule::ProjectManager& manager = project.edited.getProjectManager();
  schedule::Layout& layout = *manager.getActiveLayout();
  std::vector<Activity*> activities;
  for (const char* id : {"C", "A", "B"}) activities.push_back(project.add(id));
  layout.setViewKind(schedule::Layout::BarChart);
  const auto bars = editing::renumberOrder(activities, *manager.getActiveStorepoint(), layout);
  ASSERT_TRUE(bars.has_value());
  // Added as C, A, B and returned as A, B, C: with the layout's sort keys untouched, the bar chart
  // order is not the order of insertion.
  EXPECT_EQ(idsInOrder(project, *bars), (std::vector<std::string>{"A", "B", "C"}));

  // For this view kind the result is an empty optional, not some fallback order, so a caller has
  // to test it before using the list.
  layout.setViewKind(2);
  EXPECT_FALSE(editing::renumberOrder(activities, *manager.getActiveStorepoint(), layout).has_value());
}
