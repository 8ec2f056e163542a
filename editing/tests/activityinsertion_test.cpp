/*
 * Tests where a new activity goes and what it is made of. placeInsertedActivity picks a free ID
 * and a start from the focused activity, the last row or neither; makeInsertedActivity builds the
 * activity from that place; ActivityCreateCommand puts one into the schedule and takes it out
 * again. Each test makes its own project from the menu fixture, whose A100, A110 and A120 the
 * expected IDs are worked out from.
 */
#include "activityinsertion.h"

#include "activitycommands.h"
#include "commandtesting.h"
#include "menufixture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using editing::InsertionPlace;
using schedule::Activity;
using scheduletest::at;
using scheduletest::days;

namespace {

class MenuFixtureProject {
 public:
  MenuFixtureProject() { EXPECT_TRUE(edited.takeOver(menufixture::project())); }
  schedule::ActivityManager& schedule() const { return *edited.getProjectManager().getActiveActivityManager(); }
  Activity* find(const std::string& id) const { return schedule().findActivityById(id); }

  editing::EditedProject edited;
  commandtest::RecordingMessages messages;
};

}  // namespace

TEST(ActivityInsertion, TheIdAndStartFollowTheFocusedActivityOrTheLastRowAndAreNeverTaken) {
  MenuFixtureProject p;
  menufixture::addTask(p.schedule(), "B7", at(2024, 1, 2), 1);
  menufixture::addTask(p.schedule(), "C5", at(2024, 1, 2), 1);
  menufixture::addTask(p.schedule(), "C15", at(2024, 1, 2), 1);
  struct Case {
    const char* name;
    const char* focused;
    const char* lastRow;
    bool network;
    InsertionPlace expected;
  };
  // The step is 10. From A110 the next ID is A120, so halfway is A115; A120 has none after it and
  // gives A130. From the last row, A100 goes past the taken A110 and A120 to A130. The first case
  // gives both and shows that the focused activity wins over the last row.
  const Case cases[] = {
      {"halfway to the next ID after the focused one", "A110", "A100", false, {"A115", at(2024, 1, 4)}},
      {"after the last ID of its kind: the step", "A120", nullptr, false, {"A130", at(2024, 1, 8)}},
      {"in the network it starts where the focused one finishes",
       "A110",
       nullptr,
       true,
       {"A115", p.find("A110")->getCurrentFinish()}},
      {"nothing focused: the last row's ID raised, at the project start",
       nullptr,
       "B7",
       false,
       {"B17", at(2024, 1, 1)}},
      {"the last row's raised ID is taken: raised until free", nullptr, "A100", false, {"A130", at(2024, 1, 1)}},
      {"C5 raised is C15, taken: C25", nullptr, "C5", false, {"C25", at(2024, 1, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<InsertionPlace> place = editing::placeInsertedActivity(
        p.schedule(), c.focused ? p.find(c.focused) : nullptr, c.lastRow ? p.find(c.lastRow) : nullptr, 10, c.network);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->id, c.expected.id);
    EXPECT_EQ(place->start, c.expected.start);
  }
}

TEST(ActivityInsertion, AnEmptyScheduleStartsAtTenOnTheProjectStart) {
  MenuFixtureProject p;
  for (const char* id : {"A100", "A110", "A120"}) p.schedule().deleteActivity(p.find(id));
  const auto place = editing::placeInsertedActivity(p.schedule(), nullptr, nullptr, 10, false);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(*place, (InsertionPlace{"10", at(2024, 1, 1)}));
}

TEST(ActivityInsertion, NoFreeIdIsFoundWithAStepThatNeverMoves) {
  MenuFixtureProject p;
  // A step of 0 would try the taken A100 again without end, so there is no answer. The free A105
  // comes back as it is: the given ID is tried before the step is added.
  EXPECT_EQ(editing::freeActivityId(p.schedule(), "A100", 0), std::nullopt);
  EXPECT_EQ(editing::freeActivityId(p.schedule(), "A105", 0), "A105");
  // A100, A110 and A120 are taken.
  EXPECT_EQ(editing::freeActivityId(p.schedule(), "A100", 10), "A130");
}

TEST(ActivityInsertion, TheNewActivityLastsOneUnitFromItsStartByTheDefaultCalendar) {
  MenuFixtureProject p;
  const Activity fresh =
      editing::makeInsertedActivity(p.schedule(), {"A115", at(2024, 1, 5)}, schedule::BaseUnit::Days);
  EXPECT_EQ(fresh.getId(), "A115");
  EXPECT_EQ(fresh.getOriginalDuration(), days(1));
  EXPECT_EQ(fresh.getRemainingDuration(), days(1));
  EXPECT_EQ(fresh.getCurrentStart(), at(2024, 1, 5));
  // Friday's one working day ends that evening, not over the weekend.
  EXPECT_EQ(fresh.getCurrentFinish(), at(2024, 1, 6));
}

TEST(ActivityCreateCommand, CodeValuesGivenWithTheActivityComeAndGoWithItOnUndoAndRedo) {
  MenuFixtureProject p;
  const Activity* a110 = p.find("A110");
  const schedule::CodeAssignmentMap codes = p.schedule().getCodeAssignments(a110->getUuid());
  // An empty map here would make the comparisons below hold without any code value having been
  // carried.
  ASSERT_EQ(codes.size(), 1u);
  const Activity fresh =
      editing::makeInsertedActivity(p.schedule(), {"A115", at(2024, 1, 4)}, schedule::BaseUnit::Days);
  const std::string before = commandtest::canonicalSchedule(p.schedule());

  // The codes go to the command beside the activity, as the schedule gives out assignments by the
  // activity's uuid.
  editing::ActivityCreateCommand create(fresh, &p.edited, &p.messages, codes);
  EXPECT_EQ(create.getLabel(), "New Activity");
  ASSERT_TRUE(p.edited.doCommand(create).succeeded);
  EXPECT_EQ(p.schedule().getCodeAssignments(fresh.getUuid()), codes);
  const std::string done = commandtest::canonicalSchedule(p.schedule());

  ASSERT_TRUE(p.edited.undoCommand(create).succeeded);
  EXPECT_EQ(commandtest::canonicalSchedule(p.schedule()), before);
  // fresh still knows the uuid after the activity has gone, so an assignment left behind by undo
  // can be asked for here.
  EXPECT_TRUE(p.schedule().getCodeAssignments(fresh.getUuid()).empty());

  ASSERT_TRUE(p.edited.doCommand(create).succeeded);
  EXPECT_EQ(commandtest::canonicalSchedule(p.schedule()), done);
  // Found under the same uuid, so redo puts back the same activity and not a new one like it.
  EXPECT_EQ(p.schedule().getCodeAssignments(fresh.getUuid()), codes);
}
