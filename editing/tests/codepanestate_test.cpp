// What the activity code pane shows for a selection and what its boxes ask
// of the schedule, over tasks A to D with codes "Phase" (Design, Build) and
// "Area" (abc, ABC).
#include "codepanestate.h"
#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <initializer_list>
#include <string>
#include <vector>

using editing::CodeBoxText;
using editing::SelectedCodeValue;
using editing::WantedCodeState;
using schedule::ActivityCode;
using schedule::Uuid;

namespace {

// Holds the uuids of both codes and their values for the tests to compare with. `lower` and
// `upper` are two values of "Area" that differ only in case, so a lookup that ignored case would
// pick the wrong one or merge them.
class CodePaneState : public ::testing::Test {
 protected:
  CodePaneState() {
    for (const char* id : {"A", "B", "C", "D"}) project.add(id);
    // The call returns the value's uuid first and the code's second. The first call for each code
    // fills both; later ones for the same code need just the value.
    std::tie(design, phase) = plan().findOrAddActivityCodeValue("Phase", "Design");
    build = plan().findOrAddActivityCodeValue("Phase", "Build").first;
    std::tie(lower, area) = plan().findOrAddActivityCodeValue("Area", "abc");
    upper = plan().findOrAddActivityCodeValue("Area", "ABC").first;
    none = plan().getActivityCode(phase)->getNoneValue().uuid;
  }

  schedule::ActivityManager& plan() const { return project.schedule(); }
  std::vector<const schedule::Activity*> pick(std::initializer_list<const char*> ids) const {
    std::vector<const schedule::Activity*> picked;
    for (const char* id : ids) picked.push_back(project.find(id));
    return picked;
  }
  // The assertion ends this helper alone; the calling test carries on after a failure.
  void give(const char* id, const Uuid& code, const Uuid& value) const {
    ASSERT_TRUE(plan().assignActivityCode(project.find(id)->getUuid(), code, value)) << id;
  }

  commandtest::CommandTestProject project;
  Uuid phase, area, design, build, lower, upper, none;
};

TEST_F(CodePaneState, TheSelectionSharesAValueOrDiffers) {
  give("A", phase, design);
  give("B", phase, design);
  give("C", phase, build);
  give("A", area, lower);
  give("B", area, upper);
  give("D", phase, none);
  // The pairs give the expected value and whether the selection is mixed. A nil value that is not
  // mixed means that all the selected activities lack one, as C and D do for Area.
  struct Case {
    const char* name;
    std::vector<const char*> ids;
    SelectedCodeValue phase;
    SelectedCodeValue area;
  };
  const Case cases[] = {
      {"one activity", {"A"}, {design, false}, {lower, false}},
      {"the same value", {"A", "B"}, {design, false}, {{}, true}},
      {"different values", {"B", "C"}, {{}, true}, {{}, true}},
      // A missing value is a value of its own: a shared one would be written
      // over the activity without one.
      {"a value beside none", {"A", "C"}, {{}, true}, {{}, true}},
      {"both without", {"C", "D"}, {{}, true}, {{}, false}},
      {"<none> shared", {"D"}, {none, false}, {{}, false}},
  };
  for (const Case& c : cases) {
    std::vector<const schedule::Activity*> selection;
    for (const char* id : c.ids) selection.push_back(project.find(id));
    const editing::SelectedCodeValues shown = editing::selectedCodeValues(plan(), selection);
    // Both codes have an entry even if no selected activity holds a value: D alone has no Area and
    // still gets one.
    ASSERT_EQ(shown.size(), 2u) << c.name;
    const SelectedCodeValue shownPhase = shown.at(phase), shownArea = shown.at(area);
    EXPECT_EQ(shownPhase.mixed, c.phase.mixed) << c.name;
    EXPECT_EQ(shownArea.mixed, c.area.mixed) << c.name;
    // The value is compared only where it is shared; for a mixed selection the test asks nothing
    // of it.
    if (!c.phase.mixed) {
      EXPECT_EQ(shownPhase.value, c.phase.value) << c.name;
    }
    if (!c.area.mixed) {
      EXPECT_EQ(shownArea.value, c.area.value) << c.name;
    }
  }
  // With no activities there are no entries at all, rather than one unassigned entry for each
  // code.
  EXPECT_TRUE(editing::selectedCodeValues(plan(), {}).empty());
}

// Far more activities than are looked up ahead, and enough to be read in the
// order of memory: the one that differs counts wherever it stands in the
// selection, and the answer is the same for the selection reversed.
TEST(CodePaneStateOfALongSelection, EveryActivityCountsWhereverItStands) {
  for (const int count : {40, 5000}) {
    // Counted in order of creation: 0, 20 and 39 for 40 activities. The sort by uuid below then
    // decides where that activity stands in the selection.
    for (const int differing : {0, count / 2, count - 1}) {
      SCOPED_TRACE(std::to_string(count) + " activities, differing at " + std::to_string(differing));
      commandtest::CommandTestProject many;
      schedule::ActivityManager& schedule = many.schedule();
      const auto [design, phase] = schedule.findOrAddActivityCodeValue("Phase", "Design");
      const Uuid build = schedule.findOrAddActivityCodeValue("Phase", "Build").first;
      const auto [lower, area] = schedule.findOrAddActivityCodeValue("Area", "abc");
      std::vector<const schedule::Activity*> selection;
      for (int k = 0; k < count; ++k) {
        const std::string id = "X" + std::to_string(k);
        many.add(id);
        const Uuid uuid = many.find(id)->getUuid();
        ASSERT_TRUE(schedule.assignActivityCode(uuid, phase, k == differing ? build : design));
        // Area is the same for everyone, so it must stay shared while Phase is mixed: one code's
        // difference may not spill over to another.
        ASSERT_TRUE(schedule.assignActivityCode(uuid, area, lower));
        selection.push_back(many.find(id));
      }
      // The schedule's own order of the selection: by uuid.
      std::sort(selection.begin(), selection.end(),
                [](const schedule::Activity* a, const schedule::Activity* b) { return a->getUuid() < b->getUuid(); });
      for (const bool reversed : {false, true}) {
        if (reversed) std::reverse(selection.begin(), selection.end());
        const editing::SelectedCodeValues shown = editing::selectedCodeValues(schedule, selection);
        EXPECT_TRUE(shown.at(phase).mixed);
        EXPECT_EQ(shown.at(area), (SelectedCodeValue{lower, false}));
      }
      // Without the one activity that differs, Phase is shared again, which shows that it alone
      // made the selection mixed.
      const std::string differingId = "X" + std::to_string(differing);
      std::erase_if(selection, [&](const schedule::Activity* a) { return a->getId() == differingId; });
      EXPECT_EQ(editing::selectedCodeValues(schedule, selection).at(phase), (SelectedCodeValue{design, false}));
    }
  }
}

TEST_F(CodePaneState, TheBoxesNameValuesExactly) {
  LogCapture log;
  // Belongs to no code in the schedule. Its box is logged and left out, and the other boxes are
  // still read.
  const Uuid gone = schedule::newUuid();
  const std::vector<CodeBoxText> boxes = {
      {phase, "<unassigned>"},
      {area, "ABC"},
      {gone, "Design"},
  };
  WantedCodeState wanted = editing::wantedCodeState(plan(), boxes);
  // "<unassigned>" asks for the nil uuid, which is an assignment in its own right and stays in the
  // map. "ABC" finds `upper`, not `lower`.
  EXPECT_EQ(wanted.assignments, (schedule::CodeAssignmentMap{{phase, Uuid{}}, {area, upper}}));
  EXPECT_TRUE(wanted.newValues.empty());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not look up code found in ActivityCodeSelector (" +
                                                   schedule::uuidToString(gone) + ")"));

  const std::vector<CodeBoxText> typed = {{phase, "<none>"}, {area, "Abc"}};
  wanted = editing::wantedCodeState(plan(), typed);
  EXPECT_EQ(wanted.assignments, (schedule::CodeAssignmentMap{{phase, none}}));
  ASSERT_EQ(wanted.newValues.size(), 1u);
  EXPECT_EQ(wanted.newValues[0], std::make_pair(area, std::string("Abc")));

  const std::vector<CodeBoxText> empty = {{phase, ""}, {area, ""}};
  wanted = editing::wantedCodeState(plan(), empty);
  EXPECT_TRUE(wanted.assignments.empty());
  EXPECT_TRUE(wanted.newValues.empty());
}

TEST_F(CodePaneState, OnlyARealDifferenceAsksForACommand) {
  give("A", phase, design);
  give("B", phase, design);
  give("A", area, lower);
  // Both hold Design, but only A has an Area value, so clearing Area changes something for A
  // although B already has none.
  const auto ab = pick({"A", "B"});
  struct Case {
    const char* name;
    // In the braces below, new values come first and assignments second.
    WantedCodeState wanted;
    bool changes;
  };
  const Case cases[] = {
      {"the values held", {{}, {{phase, design}}}, false},
      {"nothing wanted", {{}, {}}, false},
      // B holds no Area value: the nil value is what it has.
      {"unassigned where one holds a value", {{}, {{area, Uuid{}}}}, true},
      {"another value", {{}, {{phase, build}}}, true},
      {"a new value", {{{area, "xyz"}}, {}}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editing::needsCodeAssignment(plan(), ab, c.wanted), c.changes) << c.name;
  }
  // C and D hold neither code, so asking for nil on both is what they have already.
  EXPECT_FALSE(editing::needsCodeAssignment(plan(), pick({"C", "D"}), {{}, {{area, Uuid{}}, {phase, Uuid{}}}}));
  // Even a new value asks for no command when there is no activity to give it to.
  EXPECT_FALSE(editing::needsCodeAssignment(plan(), {}, {{{area, "xyz"}}, {}}));
}

TEST_F(CodePaneState, TheBoxesChangedOnlyWhenTheyDifferFromWhatWasShown) {
  const schedule::CodeAssignmentMap shown{{phase, design}, {area, Uuid{}}};
  EXPECT_FALSE(editing::codeBoxesChanged({{}, shown}, shown));
  // A code that was shown but is no longer among the wanted assignments counts as a change.
  EXPECT_TRUE(editing::codeBoxesChanged({{}, {{phase, design}}}, shown));
  EXPECT_TRUE(editing::codeBoxesChanged({{}, {{phase, design}, {area, lower}}}, shown));
  // The assignments equal what was shown, so the new value alone makes the difference.
  EXPECT_TRUE(editing::codeBoxesChanged({{{phase, "Test"}}, {{area, Uuid{}}}}, {{area, Uuid{}}}));
}

}  // namespace
