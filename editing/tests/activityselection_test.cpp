/*
 * Follows a selection of activities through adding, removing, focusing and clearing, and through
 * the schedule deleting or editing what is selected. The fixture binds a selection to a
 * three-activity schedule and writes its signals into one list, which takeSignals() hands over and
 * empties. Two rules run through the tests: the selected are listed in uuid order whatever the
 * order of selecting, and when the focused activity leaves, the focus goes to the first one left
 * in that order, or to null when none is left.
 */
#include "activityselection.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using editing::ActivitySelection;
using schedule::Activity;
using schedule::ActivityManager;
using schedule::BaseUnit;
using schedule::Uuid;

namespace {

// value() throws on a text that is no uuid, so a mistyped one ends the test instead of changing
// the order unnoticed.
Uuid uuidOf(const char* text) { return schedule::uuidFromString(text).value(); }

// Three activities whose uuid order (A1010, A1020, A1000) is neither the
// order they were added in nor the order of their IDs, so that a result
// following either shows; and a selection on their schedule whose signals are
// written down, in the order they come, as "added A1000", "removed A1000",
// "changed" and "focus A1000" / "focus null".
class ActivitySelectionTest : public ::testing::Test {
 protected:
  ActivitySelectionTest() {
    a1000 = schedule.addActivity(Activity("A1000", BaseUnit::Days, uuidOf("30000000-0000-4000-8000-000000000000")));
    a1010 = schedule.addActivity(Activity("A1010", BaseUnit::Days, uuidOf("10000000-0000-4000-8000-000000000000")));
    a1020 = schedule.addActivity(Activity("A1020", BaseUnit::Days, uuidOf("20000000-0000-4000-8000-000000000000")));
    listen(selection);
  }

  // Takes the selection as an argument so that a test can listen to another one than the
  // fixture's. The slots share one list, so the order between signals of different kinds is
  // checked as well.
  void listen(ActivitySelection& watched) {
    connections.emplace_back(watched.connectActivityAdded(
        [this](const Activity* a, const Activity*) { signals.push_back("added " + a->getId()); }));
    connections.emplace_back(
        watched.connectActivityRemoved([this](const Activity* a) { signals.push_back("removed " + a->getId()); }));
    connections.emplace_back(watched.connectActivitiesChanged([this] { signals.push_back("changed"); }));
    connections.emplace_back(watched.connectFocusChanged(
        [this](const Activity* a) { signals.push_back("focus " + (a ? a->getId() : std::string("null"))); }));
  }

  // The signals since the last call.
  std::vector<std::string> takeSignals() { return std::exchange(signals, {}); }

  static std::vector<std::string> idsOf(const std::vector<const Activity*>& activities) {
    std::vector<std::string> ids;
    for (const Activity* activity : activities) ids.push_back(activity->getId());
    return ids;
  }

  using Signals = std::vector<std::string>;

  // The selection is given the address of schedule, so schedule is declared before it and
  // destroyed after it. connections stands last and goes first, so no slot can write to signals
  // when that is gone.
  ActivityManager schedule{BaseUnit::Days};
  Activity* a1000 = nullptr;
  Activity* a1010 = nullptr;
  Activity* a1020 = nullptr;
  ActivitySelection selection{&schedule};
  std::vector<std::string> signals;
  std::vector<boost::signals2::scoped_connection> connections;
};

}  // namespace

TEST_F(ActivitySelectionTest, EachChangeSignalsOnceAndTheFocusFollowsTheSetChangeThatMovedIt) {
  struct Step {
    const char* name;
    std::function<bool()> act;
    bool answer;
    Signals signals;
    const Activity* focus;
  };
  // The steps run one after another on the same selection, so each starts from what the one before
  // it left, and a step put in between changes what the later ones must expect. toggleActivity
  // answers whether the activity is selected afterwards; the step that toggles one out negates
  // that to get true.
  const Step steps[] = {
      {"the first one added takes the focus", [&] { return selection.addActivity(a1000); }, true,
       Signals{"added A1000", "focus A1000"}, a1000},
      {"a second one leaves it", [&] { return selection.addActivity(a1020); }, true, Signals{"added A1020"}, a1000},
      {"one already selected is not added again", [&] { return selection.addActivity(a1020); }, false, Signals{},
       a1000},
      {"the focused one leaving passes it on", [&] { return selection.removeActivity(a1000); }, true,
       Signals{"removed A1000", "focus A1020"}, a1020},
      {"one not selected is not removed", [&] { return selection.removeActivity(a1000); }, false, Signals{}, a1020},
      {"the last one leaving leaves no focus", [&] { return selection.removeActivity(a1020); }, true,
       Signals{"removed A1020", "focus null"}, nullptr},
      {"focusing one not selected selects it first, whose focus then comes again",
       [&] { return selection.setFocusedActivity(a1010); }, true, Signals{"added A1010", "focus A1010", "focus A1010"},
       a1010},
      {"focusing the focused one again", [&] { return selection.setFocusedActivity(a1010); }, false, Signals{}, a1010},
      {"focusing a selected one", [&] { return selection.addActivity(a1000) && selection.setFocusedActivity(a1000); },
       true, Signals{"added A1000", "focus A1000"}, a1000},
      {"removing one without the focus", [&] { return selection.removeActivity(a1010); }, true,
       Signals{"removed A1010"}, a1000},
      {"toggling one in", [&] { return selection.toggleActivity(a1020); }, true, Signals{"added A1020"}, a1000},
      {"toggling the focused one out", [&] { return !selection.toggleActivity(a1000); }, true,
       Signals{"removed A1000", "focus A1020"}, a1020},
      {"clearing: a wholesale change, then the focus lost",
       [&] {
         selection.clear();
         return true;
       },
       true, Signals{"changed", "focus null"}, nullptr},
      {"clearing what is empty moves no focus",
       [&] {
         selection.clear();
         return true;
       },
       true, Signals{"changed"}, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // act() has to run before takeSignals(), which also empties the list for the next step.
    EXPECT_EQ(step.act(), step.answer);
    EXPECT_EQ(takeSignals(), step.signals);
    EXPECT_EQ(selection.getFocusedActivity(), step.focus);
    // The focus is always one of the selected, and present while any is.
    EXPECT_EQ(selection.getFocusedActivity() == nullptr, selection.empty());
    if (selection.getFocusedActivity() != nullptr) {
      EXPECT_TRUE(selection.contains(selection.getFocusedActivity()));
    }
  }
}

TEST_F(ActivitySelectionTest, ANullFocusIsRefusedWithAnErrorAndNoSignal) {
  ASSERT_TRUE(selection.addActivity(a1000));
  // Drops the signals of the add above, so an empty list below speaks for the refused focus.
  takeSignals();
  LogCapture log;
  EXPECT_FALSE(selection.setFocusedActivity(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null activity being focused"));
  EXPECT_TRUE(takeSignals().empty());
  EXPECT_EQ(selection.getFocusedActivity(), a1000);
}

TEST_F(ActivitySelectionTest, OnlyTheSchedulesOwnActivitiesAreTaken) {
  // A compared storepoint's schedule holds copies under the same uuids.
  const ActivityManager copy(schedule);
  // The same uuid at another address. Taking it would leave the selection holding a pointer into a
  // schedule it does not follow.
  const Activity* twin = copy.findActivityByUuid(a1000->getUuid());
  ASSERT_NE(twin, nullptr);
  ActivitySelection ofNoSchedule(nullptr);

  EXPECT_FALSE(selection.addActivity(twin));
  EXPECT_FALSE(selection.setFocusedActivity(twin));
  EXPECT_FALSE(selection.addActivity(nullptr));
  EXPECT_FALSE(ofNoSchedule.addActivity(a1000));
  EXPECT_TRUE(selection.empty());
  EXPECT_FALSE(selection.contains(twin));
  EXPECT_TRUE(takeSignals().empty());
}

TEST_F(ActivitySelectionTest, ActivitiesTheScheduleDeletesLeaveWithTheSameFocusRule) {
  for (const Activity* activity : {a1010, a1020, a1000}) ASSERT_TRUE(selection.addActivity(activity));
  // True, as a1010 was added first and has held the focus since. a1000 is the last in uuid order,
  // so a focus passed to the one just before it would show below as A1020 and not A1010.
  ASSERT_TRUE(selection.setFocusedActivity(a1000));
  const Activity* unselected = schedule.addActivity(Activity("A1030", BaseUnit::Days));
  takeSignals();

  ASSERT_TRUE(schedule.deleteActivity(a1000));
  // The slot reads the ID from the pointer it is given, so the signal has to come while the
  // deleted activity still exists.
  EXPECT_EQ(takeSignals(), (Signals{"removed A1000", "focus A1010"}));
  ASSERT_TRUE(schedule.deleteActivity(a1020));
  EXPECT_EQ(takeSignals(), Signals{"removed A1020"});
  ASSERT_TRUE(schedule.deleteActivity(unselected));
  EXPECT_TRUE(takeSignals().empty());
  EXPECT_EQ(idsOf(selection.getActivities()), std::vector<std::string>{"A1010"});

  schedule.clearActivities();
  EXPECT_EQ(takeSignals(), (Signals{"changed", "focus null"}));
  EXPECT_TRUE(selection.empty());
}

TEST_F(ActivitySelectionTest, ManyDeletedAtOnceLeaveWithOneSignalAndTheSameFocusRule) {
  for (const Activity* activity : {a1010, a1020, a1000}) ASSERT_TRUE(selection.addActivity(activity));
  selection.setFocusedActivity(a1010);  // false when the first one added already has the focus
  ASSERT_EQ(selection.getFocusedActivity(), a1010);
  const Activity* unselected = schedule.addActivity(Activity("A1030", BaseUnit::Days));
  takeSignals();

  // Only unselected ones: nothing to tell.
  ASSERT_EQ(schedule.deleteActivities({unselected}), 1u);
  EXPECT_TRUE(takeSignals().empty());
  // The focused one and another: one change, then the focus moves by uuid.
  ASSERT_EQ(schedule.deleteActivities({a1020, a1010}), 2u);
  EXPECT_EQ(takeSignals(), (Signals{"changed", "focus A1000"}));
  EXPECT_EQ(idsOf(selection.getActivities()), std::vector<std::string>{"A1000"});
  // Even a single one deleted through deleteActivities gives "changed", where deleteActivity gives
  // "removed" and the ID.
  ASSERT_EQ(schedule.deleteActivities({a1000}), 1u);
  EXPECT_EQ(takeSignals(), (Signals{"changed", "focus null"}));
  EXPECT_TRUE(selection.empty());
}

TEST_F(ActivitySelectionTest, AnActivityEditedInPlaceStaysSelected) {
  ASSERT_TRUE(selection.addActivity(a1000));
  Activity edited(*a1000);
  edited.setDescription("Excavation, second pass");
  // setActivity finds the activity by the uuid the copy shares and writes into the object already
  // there, so the pointer held by the selection stays good.
  ASSERT_TRUE(schedule.setActivity(edited));
  EXPECT_EQ(selection.getFocusedActivity(), a1000);
  EXPECT_EQ(selection.getFocusedActivity()->getDescription(), "Excavation, second pass");
}

TEST_F(ActivitySelectionTest, WhatTheSelectionListsAndWhereTheFocusMovesDoNotDependOnTheOrderOfSelecting) {
  struct Case {
    const char* name;
    std::array<const Activity*, 3> order;
  };
  const Case cases[] = {
      {"A1000 A1010 A1020", {a1000, a1010, a1020}}, {"A1000 A1020 A1010", {a1000, a1020, a1010}},
      {"A1010 A1000 A1020", {a1010, a1000, a1020}}, {"A1010 A1020 A1000", {a1010, a1020, a1000}},
      {"A1020 A1000 A1010", {a1020, a1000, a1010}}, {"A1020 A1010 A1000", {a1020, a1010, a1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's selection, so each starts by emptying it.
    selection.clear();
    for (const Activity* activity : c.order) ASSERT_TRUE(selection.addActivity(activity));
    EXPECT_EQ(idsOf(selection.getActivities()), (std::vector<std::string>{"A1010", "A1020", "A1000"}));

    // Whichever had the focus, its leaving gives it to the first in uuid
    // order of those left.
    selection.setFocusedActivity(a1000);
    // The result of the focus call above is not asserted, as it is false in the two orders where
    // a1000 came first.
    ASSERT_TRUE(selection.removeActivity(a1000));
    EXPECT_EQ(selection.getFocusedActivity(), a1010);
    ASSERT_TRUE(selection.removeActivity(a1010));
    EXPECT_EQ(selection.getFocusedActivity(), a1020);
  }
}

TEST_F(ActivitySelectionTest, AnActivityMadeWhereADeletedOneWasIsOrderedByItsOwnUuid) {
  for (const Activity* activity : {a1000, a1010, a1020}) ASSERT_TRUE(selection.addActivity(activity));
  // An order the selection may keep between calls is built here, before the deletion, so a stale
  // one would show below.
  ASSERT_EQ(selection.getActivities().size(), 3u);
  ASSERT_TRUE(selection.setFocusedActivity(a1020));

  // The schedule may give the new activity the deleted one's memory.
  ASSERT_TRUE(schedule.deleteActivity(a1010));
  const Activity* first =
      schedule.addActivity(Activity("A1005", BaseUnit::Days, uuidOf("05000000-0000-4000-8000-000000000000")));
  const Activity* last =
      schedule.addActivity(Activity("A1030", BaseUnit::Days, uuidOf("40000000-0000-4000-8000-000000000000")));
  // The last in uuid order is added before the first, so the order of adding cannot pass for the
  // right one. Uuids beginning 05, 20, 30 and 40 give A1005, A1020, A1000, A1030.
  ASSERT_TRUE(selection.addActivity(last));
  ASSERT_TRUE(selection.addActivity(first));

  EXPECT_EQ(idsOf(selection.getActivities()), (std::vector<std::string>{"A1005", "A1020", "A1000", "A1030"}));
  ASSERT_TRUE(selection.removeActivity(a1020));
  EXPECT_EQ(selection.getFocusedActivity(), first);
  ASSERT_TRUE(selection.removeActivity(first));
  EXPECT_EQ(selection.getFocusedActivity(), a1000);
}

TEST_F(ActivitySelectionTest, RoomMadeAheadKeepsWhatIsSelectedAndTakesManyMore) {
  ASSERT_TRUE(selection.addActivity(a1020));
  ASSERT_TRUE(selection.addActivity(a1000));
  // Room is made while two are selected: storage may move, but size, contains, focus and order
  // must come out as before.
  selection.reserve(600);
  EXPECT_EQ(selection.size(), 2u);
  EXPECT_TRUE(selection.contains(a1020));
  EXPECT_TRUE(selection.contains(a1000));
  EXPECT_FALSE(selection.contains(a1010));
  EXPECT_EQ(selection.getFocusedActivity(), a1020);
  EXPECT_EQ(idsOf(selection.getActivities()), (std::vector<std::string>{"A1020", "A1000"}));

  // More than were made room for: the selection grows past its reserve.
  std::vector<const Activity*> more;
  for (int k = 0; k < 700; ++k) more.push_back(schedule.addActivity(Activity("B" + std::to_string(k), BaseUnit::Days)));
  takeSignals();
  for (const Activity* activity : more) ASSERT_TRUE(selection.addActivity(activity));
  // One "added" signal for each and no focus signal, since a1020 still holds the focus. With the 2
  // selected before, the 700 make 702, over the 600 reserved.
  EXPECT_EQ(takeSignals().size(), more.size());
  EXPECT_EQ(selection.size(), 702u);
  for (const Activity* activity : more) EXPECT_TRUE(selection.contains(activity));
  EXPECT_EQ(selection.getFocusedActivity(), a1020);

  // Room made on a selection emptied by clear.
  selection.clear();
  selection.reserve(3);
  for (const Activity* activity : {a1000, a1010}) ASSERT_TRUE(selection.addActivity(activity));
  EXPECT_EQ(idsOf(selection.getActivities()), (std::vector<std::string>{"A1010", "A1000"}));
  EXPECT_EQ(selection.getFocusedActivity(), a1000);
  // B0 was selected before clear, and the room made afterwards must not bring it back.
  EXPECT_FALSE(selection.contains(more.front()));
}

TEST_F(ActivitySelectionTest, AddingManyAtOnceEndsAndSignalsAsAddingThemOneByOne) {
  const ActivityManager copy(schedule);
  const Activity* twin = copy.findActivityByUuid(a1000->getUuid());
  ASSERT_NE(twin, nullptr);
  std::vector<const Activity*> many;
  for (int k = 0; k < 40; ++k) many.push_back(schedule.addActivity(Activity("B" + std::to_string(k), BaseUnit::Days)));
  // Past the first few, each listed twice, some far apart, so that one
  // already entered meets its own look-ahead.
  std::vector<const Activity*> repeated = many;
  // Puts B39 down to B20 after B0 to B39. B39 is repeated at once, at places 39 and 40, and B20 at
  // 20 and 59, so repeats are met both near and far.
  repeated.insert(repeated.end(), many.rbegin(), many.rbegin() + 20);
  // begin() is asked for again at each insert, since the one before may have moved the elements.
  // The null and the twin land early in the list, at 5 and 12.
  repeated.insert(repeated.begin() + 5, nullptr);
  repeated.insert(repeated.begin() + 12, twin);

  struct Case {
    const char* name;
    std::vector<const Activity*> selectedBefore;
    std::vector<const Activity*> added;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"into an empty selection", {}, {a1020, a1000, a1010}},
      {"one selected, one not", {a1010}, {a1010, a1000}},
      {"a null, another schedule's and a repeat", {}, {nullptr, twin, a1000, a1000, a1020}},
      {"only refused ones keep no focus", {}, {nullptr, twin}},
      {"many, some twice, onto a focused selection", {a1020}, repeated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two selections on the same schedule get the same activities; the one filled by single adds
    // sets what addActivities must match in count, signals, list and focus.
    ActivitySelection oneByOne(&schedule);
    ActivitySelection atOnce(&schedule);
    for (const Activity* activity : c.selectedBefore) {
      ASSERT_TRUE(oneByOne.addActivity(activity));
      ASSERT_TRUE(atOnce.addActivity(activity));
    }
    signals.clear();
    // Cuts off the selection listened to before, as the one list must hold the signals of one
    // selection at a time.
    connections.clear();
    listen(oneByOne);
    std::size_t expectedCount = 0;
    // In the last case 62 entries give 40: the null, the twin and the 20 repeats are refused.
    for (const Activity* activity : c.added) expectedCount += oneByOne.addActivity(activity) ? 1 : 0;
    const Signals expectedSignals = takeSignals();
    connections.clear();
    listen(atOnce);

    EXPECT_EQ(atOnce.addActivities(c.added), expectedCount);
    EXPECT_EQ(takeSignals(), expectedSignals);
    EXPECT_EQ(atOnce.getActivities(), oneByOne.getActivities());
    EXPECT_EQ(atOnce.getFocusedActivity(), oneByOne.getFocusedActivity());
    // Where a1000 is selected, its twin has the same uuid, so contains has to tell them apart by
    // the object.
    EXPECT_FALSE(atOnce.contains(twin));
  }
}
