// What the rubber band and the drag over the table's cells select, on
// activities whose uuid order is not their ID order, so that a focus taken
// by the selection's own rule rather than the gesture's shows.

#include "view/selectiongesturerules.h"
#include "activityselection.h"
#include "columns/identitycolumns.h"
#include "layout/layout.h"
#include "organization/activitycodebarorganization.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::Activity;
using schedule::BaseUnit;

namespace {

// value() throws when the text is not a uuid, so a mistyped constant stops the test instead of
// passing as some other id.
schedule::Uuid uuidOf(const char* text) { return schedule::uuidFromString(text).value(); }

// The IDs are sorted so that a comparison does not depend on the order in which the selection
// keeps its activities.
std::vector<std::string> idsOf(const editing::ActivitySelection& selection) {
  std::vector<std::string> ids;
  for (const Activity* activity : selection.getActivities()) ids.push_back(activity->getId());
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string focusOf(const editing::ActivitySelection& selection) {
  const Activity* focused = selection.getFocusedActivity();
  return focused ? focused->getId() : "none";
}

// Four activities whose uuids fall while their IDs rise: A100 has the highest uuid and A130 the
// lowest. Ordering by uuid would therefore give the reverse of the order by ID.
class BoxSelectionRule : public ::testing::Test {
 protected:
  BoxSelectionRule() {
    const char* uuids[] = {"40000000-0000-4000-8000-000000000000", "30000000-0000-4000-8000-000000000000",
                           "20000000-0000-4000-8000-000000000000", "10000000-0000-4000-8000-000000000000"};
    for (int k = 0; k < 4; ++k) {
      const std::string id = "A" + std::to_string(100 + 10 * k);
      activities[id] = schedule.addActivity(Activity(id, BaseUnit::Days, uuidOf(uuids[k])));
    }
  }

  // Keeps the order given, which matters for the boxed activities: apply takes its focus from one
  // end of that list. at() throws on an ID the fixture did not create.
  std::vector<const Activity*> pick(const std::vector<std::string>& ids) {
    std::vector<const Activity*> picked;
    for (const std::string& id : ids) picked.push_back(activities.at(id));
    return picked;
  }

  schedule::ActivityManager schedule{BaseUnit::Days};
  std::map<std::string, const Activity*> activities;
};

}  // namespace

TEST(BoxBand, TheBandSpansThePressAndThePointerWhicheverWayItIsDragged) {
  // The two calls swap press and pointer. Both have to give the left edge 30 and the width 110 -
  // 30 = 80, never a negative size.
  const BoxBand down = bandBetween(30.0, 0.0, 110.0, 30.0);
  const BoxBand up = bandBetween(110.0, 30.0, 30.0, 0.0);
  for (const BoxBand& band : {down, up}) {
    EXPECT_EQ(band.x, 30.0);
    EXPECT_EQ(band.y, 0.0);
    EXPECT_EQ(band.width, 80.0);
    EXPECT_EQ(band.height, 30.0);
  }
}

TEST_F(BoxSelectionRule, TheKeysOfThePressDecideHowTheBandChangesTheSelection) {
  struct Case {
    const char* what;
    bool control;
    bool shift;
    std::vector<std::string> before;
    std::vector<std::string> boxed;
    // True means the press lies above the boxed bars, so the first of them is nearest and can take
    // the focus; false makes it the last. The first two cases box the same bars and focus A100 and
    // A110 in turn.
    bool draggedDown;
    std::vector<std::string> after;
    const char* focus;
  };
  const Case cases[] = {
      {"a plain band selects what it holds alone",
       false,
       false,
       {"A130"},
       {"A100", "A110"},
       true,
       {"A100", "A110"},
       "A100"},
      {"dragged upward the last bar is nearest the press",
       false,
       false,
       {},
       {"A100", "A110"},
       false,
       {"A100", "A110"},
       "A110"},
      {"an empty plain band clears", false, false, {"A130"}, {}, true, {}, "none"},
      {"Shift adds to the selection", false, true, {"A130"}, {"A100", "A110"}, true, {"A100", "A110", "A130"}, "A100"},
      {"Ctrl over an empty selection focuses the nearest",
       true,
       false,
       {},
       {"A110", "A120"},
       false,
       {"A110", "A120"},
       "A120"},
      {"Ctrl adding to a selection keeps its focus",
       true,
       false,
       {"A110", "A130"},
       {"A120"},
       true,
       {"A110", "A120", "A130"},
       "A130"},
      {"Ctrl takes boxed members out, adds the rest and keeps the focus",
       true,
       false,
       {"A100", "A130"},
       {"A100", "A110"},
       true,
       {"A110", "A130"},
       "A130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editing::ActivitySelection selection(&schedule);
    for (const Activity* activity : pick(c.before)) selection.addActivity(activity);
    // Built before the band changes anything, because it records the selection and the keys as
    // they were at the press. Each later apply works from that record.
    const BoxSelectionStart start(selection, c.control, c.shift);
    start.apply(selection, pick(c.boxed), c.draggedDown);
    EXPECT_EQ(idsOf(selection), c.after);
    EXPECT_EQ(focusOf(selection), c.focus);
  }
}

// With Ctrl held and A100 selected at the press, boxing A100 to A120 takes A100 out and adds the
// other two. Shrinking the band to A110 brings A100 back. Had apply started from its own last
// result, A110 would have been toggled out and only A120 left.
TEST_F(BoxSelectionRule, EveryEventRebuildsFromThePressSoABandThatShrinksLetsGoAgain) {
  editing::ActivitySelection selection(&schedule);
  selection.addActivity(activities.at("A100"));
  const BoxSelectionStart start(selection, true, false);
  start.apply(selection, pick({"A100", "A110", "A120"}), true);
  EXPECT_EQ(idsOf(selection), (std::vector<std::string>{"A110", "A120"}));
  start.apply(selection, pick({"A110"}), true);
  EXPECT_EQ(idsOf(selection), (std::vector<std::string>{"A100", "A110"}));
  // An empty band with Ctrl gives back the selection of the press, whereas an empty plain band
  // clears it.
  start.apply(selection, {}, true);
  EXPECT_EQ(idsOf(selection), (std::vector<std::string>{"A100"}));
}

namespace {

// Gives every character the same width, so the rows do not depend on the fonts of the machine:
// "A100" measures 4 * 7 = 28 wide.
schedule::size_g<double> measure(const std::string& text, const schedule::font_t&) {
  return {7.0 * static_cast<double>(text.size()), 12.6};
}

// Rows by ID under the code Area: heading X over A100 to A130, heading Y
// over B100 to B130; rows 0 and 5 are the headings.
class RowRun : public ::testing::Test {
 protected:
  // The code and its values are added before the activities are assigned to them, and organize
  // runs last because it builds the rows from the finished layout and schedule. The checks are
  // EXPECT because the ASSERT macros cannot be used in a constructor.
  RowRun() {
    current = project.createStorepoint("Current", true);
    EXPECT_TRUE(project.addDefaultLayout());
    layout = project.getActiveLayout();
    layout->setSortColumns({{std::make_shared<schedule::IdColumn>(), true}});
    schedule::ActivityManager& schedule = *current->activityManager;
    schedule::ActivityCode code("Area", area);
    code.addValue({"X", x});
    code.addValue({"Y", y});
    EXPECT_TRUE(schedule.addActivityCode(code));
    schedule::CodeOption option;
    option.codeUuid = area;
    option.shown = true;
    layout->setCodeOptions({option});
    for (const char* group : {"A", "B"}) {
      for (int k = 0; k < 4; ++k) {
        const std::string id = group + std::to_string(100 + 10 * k);
        Activity* added = schedule.addActivity(Activity(id, BaseUnit::Days));
        // The group's letter picks the code value, so A100 to A130 go under X and B100 to B130
        // under Y.
        EXPECT_TRUE(schedule.assignActivityCodes(added->getUuid(), {{area, *group == 'A' ? x : y}}));
        activities[id] = added;
      }
    }
    bars.organize(project, measure);
  }

  schedule::ProjectManager project;
  schedule::Storepoint* current = nullptr;
  schedule::Layout* layout = nullptr;
  schedule::Uuid area = schedule::newUuid();
  schedule::Uuid x = schedule::newUuid();
  schedule::Uuid y = schedule::newUuid();
  std::map<std::string, const Activity*> activities;
  // Holds the rows as of the last organize call, so a test that changes the layout has to organize
  // again.
  schedule::ActivityCodeBarOrganization bars;
};

}  // namespace

TEST_F(RowRun, TheRunCoversTheRowsBetweenAnchorAndPointerPassingOverHeadings) {
  // Eight activities and two headings make ten rows.
  ASSERT_EQ(bars.getRows().size(), 10u);
  struct Case {
    const char* anchor;
    const char* reached;
    std::vector<std::string> selected;
  };
  // B120 to A110 runs upward from row 8 to row 2. These are seven rows, but row 5 is the heading
  // Y, which leaves six activities. The second case covers the same rows downward.
  const Case cases[] = {
      {"B120", "A110", {"A110", "A120", "A130", "B100", "B110", "B120"}},
      {"A110", "B120", {"A110", "A120", "A130", "B100", "B110", "B120"}},
      {"A120", "A120", {"A120"}},
      {"B130", "B100", {"B100", "B110", "B120", "B130"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.anchor) + " to " + c.reached);
    editing::ActivitySelection selection(current->activityManager.get());
    // A100 lies in none of the runs, so its absence afterwards shows that a run replaces the
    // selection instead of adding to it.
    selection.addActivity(activities.at("A100"));
    selectRowRun(selection, bars, activities.at(c.anchor), activities.at(c.reached));
    EXPECT_EQ(idsOf(selection), c.selected);
    // The focus stays on the activity where the drag began, whichever way it went.
    EXPECT_EQ(focusOf(selection), c.anchor);
  }
}

TEST_F(RowRun, AnActivityRolledUpUnderItsHeadingHasNoRowAndSelectsNothingButTheAnchor) {
  // Rolling up X takes the rows of A100 to A130 away once the bars are organized again. B100 still
  // has a row above B110 but is not selected, so the run does not reach toward the heading in
  // place of the hidden activity.
  ASSERT_TRUE(layout->setRolledUp({{area, x}}));
  bars.organize(project, measure);
  editing::ActivitySelection selection(current->activityManager.get());
  selectRowRun(selection, bars, activities.at("B110"), activities.at("A100"));
  EXPECT_EQ(idsOf(selection), (std::vector<std::string>{"B110"}));
  EXPECT_EQ(focusOf(selection), "B110");
}
