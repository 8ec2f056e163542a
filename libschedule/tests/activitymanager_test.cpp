/*
 * Exercises an in-memory schedule store: adding, replacing, renaming, deleting and copying
 * activities, and the look-ups, date extremes, cost accounts, calendars, codes and relationships
 * kept beside them. Most tests build a small manager, take the pointers it returns as the identity
 * of the stored activities, make a change, and then check that the ways of finding an activity
 * still agree. Signals are watched through Recorder and log messages through LogCapture, both
 * created after the setup whose events should not count. Refusals get as much attention as
 * successes: a refused call must leave the indexes, dates and order as they were. Some loops run
 * at sizes picked around batch boundaries, and the date cases run from a table of edits.
 */
#include "activitymanager.h"

#include "calendar.h"
#include "costaccount.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;

namespace {

// Builds an activity that belongs to no manager yet. A special start, which the default one is,
// leaves the period unset and ignores the finish, so an infinite start cannot be given this way;
// the date cases set one through an edit instead. Two calls with the same ID still give activities
// with different uuids, which several refusal tests rely on.
Activity task(const std::string& id, Instant start = Instant(), Instant finish = Instant()) {
  Activity a(id, BaseUnit::Days);
  if (!start.is_special()) a.setCurrentPeriod(schedule::Period(start, finish));
  return a;
}

// The relationship holds the two pointers it is given, so tests pass activities the manager has
// stored, not the local originals they were copied from.
Relationship fs(Activity* predecessor, Activity* successor) {
  Relationship r(predecessor, successor);
  r.setType(Relationship::FS);
  return r;
}

// Collects the add and remove signals of one source, in the order they arrive. Its callbacks
// capture this, so a Recorder must stay where it was built: moved elsewhere, the callbacks would
// still write to the old object. Activities added before it is built are not recorded, which lets
// a test do its setup first and then expect empty lists.
struct Recorder {
  std::vector<const Activity*> added;
  std::vector<const Activity*> removed;
  // Declared last so that it is destroyed first: the scoped connections disconnect before the
  // vectors their callbacks write to go away.
  std::vector<boost::signals2::scoped_connection> connections;
  explicit Recorder(ActivitySource& source) {
    connections.emplace_back(
        source.connectActivityAdded([this](const Activity* a, const Activity*) { added.push_back(a); }));
    connections.emplace_back(source.connectActivityRemoved([this](const Activity* a) { removed.push_back(a); }));
  }
};

// Reads the IDs by walking the iterators, so it checks the store's order and contents without
// going through the ID look-up that other expectations use.
std::vector<std::string> idsOf(const ActivityManager& manager) {
  std::vector<std::string> ids;
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) ids.push_back((*it)->getId());
  return ids;
}

}  // namespace

// The manager stores its own copy, and the returned pointer is the one that counts afterwards.
// Look-ups by ID and by uuid accept the original's keys, while findActivity goes by identity: the
// original has the same ID and uuid, yet it is not found.
TEST(ActivityManagerStore, AddCopiesTheActivityIndexesItAndAnnouncesIt) {
  ActivityManager manager(BaseUnit::Days);
  Recorder recorder(manager);
  Activity original = task("A10", at(2024, 3, 4), at(2024, 3, 8));
  Activity* added = manager.addActivity(original);

  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, &original);
  EXPECT_EQ(manager.getActivity("A10").value(), added);
  EXPECT_EQ(manager.getActivityByUuid(original.getUuid()).value(), added);
  EXPECT_NE(manager.findActivity(added), manager.activitiesEnd());
  EXPECT_EQ(manager.findActivity(&original), manager.activitiesEnd());
  // Comparing whole vectors proves both the count and the pointer: one signal, carrying the stored
  // copy and not the original.
  EXPECT_EQ(recorder.added, std::vector<const Activity*>{added});
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 4));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
}

// An activity is refused if either its ID or its uuid is taken, and the refusal has to come before
// anything is touched: the count, the root account, the date extremes and the add signal are all
// checked after the two attempts.
TEST(ActivityManagerStore, RefusesDuplicateIdsAndUuidsAsAWhole) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  manager.setRootCostAccount(root);
  Activity* first = manager.addActivity(task("A10", at(2024, 3, 4), at(2024, 3, 8)));
  // Built after the first add, so the list stays empty unless one of the refused activities is
  // announced.
  Recorder recorder(manager);
  LogCapture log;

  Activity sameId = task("A10");
  EXPECT_EQ(manager.addActivity(sameId), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Activity 'A10' (" + schedule::uuidToString(sameId.getUuid()) +
                                                   ") not created. An activity with this ID already exists"));

  // New ID, but the uuid of the stored A10. The period from 2020 to 2030 encloses the stored one
  // on both sides, so if the dates were indexed before the refusal, both extremes would move away
  // from 4 and 8 March 2024.
  Activity sameUuid("A20", BaseUnit::Days, first->getUuid());
  sameUuid.setCurrentPeriod(schedule::Period(at(2020, 1, 1), at(2030, 1, 1)));
  EXPECT_EQ(manager.addActivity(sameUuid), nullptr);
  EXPECT_FALSE(manager.hasActivity("A20"));
  EXPECT_EQ(manager.getActivityCount(), 1u);
  // The root account was charged with the first activity alone; a second entry would mean the
  // refused one was charged before its uuid was checked.
  EXPECT_EQ(root->size(), 1u);
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 4));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
  EXPECT_TRUE(recorder.added.empty());
}

// The overload taking an rvalue has to validate first and move afterwards, or the refusal message
// could name an emptied activity. The first half covers refusals, the second half a successful
// move compared with a copy taken beforehand.
TEST(ActivityManagerStore, AMovedActivityEntersAsACopyDoesAndARefusedOneIsNamed) {
  ActivityManager manager(BaseUnit::Days);
  Activity* held = manager.addActivity(task("A10", at(2024, 3, 4), at(2024, 3, 8)));
  Recorder recorder(manager);

  // Refused for a taken ID, then for a taken uuid: the log names the activity
  // that was moved in, and the store is as it was.
  struct Clash {
    const char* name;
    Activity activity;
    // The word the log message uses for the clashing key, inserted into the expected text below.
    const char* key;
  };
  // The first clash has a fresh uuid and a taken ID, the second a free ID and a taken uuid, so
  // each one meets a single check. The first also has wide dates, which would show in the extremes
  // if it got in.
  Clash clashes[] = {{"same ID", task("A10", at(2020, 1, 1), at(2030, 1, 1)), "ID"},
                     {"same uuid", Activity("A20", BaseUnit::Days, held->getUuid()), "uuid"}};
  for (Clash& clash : clashes) {
    SCOPED_TRACE(clash.name);
    LogCapture log;
    // Built before the call because the activity is given up to the move; reading its ID
    // afterwards could yield an empty string.
    const std::string named = "Activity '" + clash.activity.getId() + "' (" +
                              schedule::uuidToString(clash.activity.getUuid()) +
                              ") not created. An activity with this " + clash.key + " already exists";
    EXPECT_EQ(manager.addActivity(std::move(clash.activity)), nullptr);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, named));
    EXPECT_EQ(idsOf(manager), std::vector<std::string>{"A10"});
    EXPECT_EQ(manager.getActivity("A10").value(), held);
    EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 4));
    EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
  }
  EXPECT_TRUE(recorder.added.empty());

  Activity moving = task("A20", at(2024, 3, 11), at(2024, 3, 15));
  moving.setDescription("Pour the ground floor slab after the formwork is checked");
  // A copy keeps the uuid, so it can stand for the moved activity in the uuid look-up as well as
  // in the field comparisons, without reading the moved-from object.
  const Activity expected(moving);
  Activity* added = manager.addActivity(std::move(moving));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->getDescription(), expected.getDescription());
  EXPECT_EQ(added->getCurrentPeriod(), expected.getCurrentPeriod());
  EXPECT_EQ(manager.getActivity("A20").value(), added);
  EXPECT_EQ(manager.getActivityByUuid(expected.getUuid()).value(), added);
  EXPECT_EQ(recorder.added, std::vector<const Activity*>{added});
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 15));
}

// Follows where an activity is charged in four situations. Without a root account it stays
// uncharged with a nil account. Once there is a root, an activity with no account goes to the
// root, one naming a known account goes there, and one naming an unknown account falls back to the
// root.
TEST(ActivityManagerStore, ChargesUnknownOrMissingAccountsToTheRootOnlyWhenThereIsOne) {
  ActivityManager manager(BaseUnit::Days);
  Activity* loose = manager.addActivity(task("A1"));
  EXPECT_TRUE(loose->getCostAccount().is_nil());

  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &manager);
  // Civil hangs under the root, so the manager can reach it from the one account it is given.
  root->children.push_back(civil);
  manager.setRootCostAccount(root);

  Activity* plain = manager.addActivity(task("A2"));
  Activity charged = task("A3");
  charged.setCostAccount(civil);
  Activity* inCivil = manager.addActivity(charged);
  Activity stray = task("A4");
  // A fresh uuid matches neither the root nor Civil, which makes this the unknown-account case.
  stray.setCostAccountUuid(schedule::newUuid());
  Activity* strayed = manager.addActivity(stray);

  EXPECT_EQ(plain->getCostAccount(), root->getUuid());
  EXPECT_TRUE(root->contains(plain));
  EXPECT_TRUE(civil->contains(inCivil));
  // Being charged to a child does not make an activity show up in its parent: contains answers for
  // the account itself.
  EXPECT_FALSE(root->contains(inCivil));
  // The fallback rewrites the activity's own account field too, so that field and the account's
  // list name the same place.
  EXPECT_EQ(strayed->getCostAccount(), root->getUuid());
  EXPECT_TRUE(root->contains(strayed));
}

// The has calls are probes and write nothing to the log, while the get calls treat an unknown key
// as an error: they return an empty optional and log the key they were asked for. Code that
// expects a key to be missing should probe first.
TEST(ActivityManagerStore, LookUpsOfUnknownKeysAreLoggedButProbesAreNot) {
  ActivityManager manager(BaseUnit::Days);
  LogCapture log;
  EXPECT_FALSE(manager.hasActivity("X"));
  EXPECT_FALSE(manager.hasActivityUuid(schedule::newUuid()));
  // Has to be checked before the get calls below, since those do write to the log.
  EXPECT_EQ(log.lines().size(), 0u);

  EXPECT_FALSE(manager.getActivity("X").has_value());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid Activity requested \"X\" (deleted?)"));
  const auto unknown = schedule::newUuid();
  EXPECT_FALSE(manager.getActivityByUuid(unknown).has_value());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid Activity requested \"" + schedule::uuidToString(unknown)));
}

TEST(ActivityManagerStore, IterationFollowsInsertionOrder) {
  ActivityManager manager(BaseUnit::Days);
  // Neither ascending nor descending, so a store that sorted by ID would fail here.
  const std::vector<std::string> ids{"Z9", "A1", "M5", "B2", "Y0"};
  for (const auto& id : ids) manager.addActivity(task(id));
  EXPECT_EQ(idsOf(manager), ids);

  std::vector<Activity*> all;
  manager.getActivities(all);
  ASSERT_EQ(all.size(), ids.size());
  EXPECT_EQ(all[2]->getId(), "M5");

  std::vector<Activity*> clones;
  // The clones are separate objects with the same uuids, in the same order as the stored ones.
  manager.cloneActivities(clones);
  ASSERT_EQ(clones.size(), ids.size());
  EXPECT_NE(clones[0], all[0]);
  EXPECT_EQ(clones[0]->getUuid(), all[0]->getUuid());
  // The caller owns what cloneActivities hands out; the pointers from getActivities stay with the
  // manager and must not be deleted.
  for (Activity* clone : clones) delete clone;
}

// Replacing writes the new data into the object already stored, so pointers held elsewhere stay
// valid. Relationships are taken from the store, not from the edited copy, and neither an add nor
// a remove is announced.
TEST(ActivityManagerSetActivity, ReplacesDataInPlaceAndKeepsRelationships) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 5)));
  Activity* b = manager.addActivity(task("B", at(2024, 1, 5), at(2024, 1, 9)));
  ASSERT_EQ(manager.addRelationship(fs(a, b), true), RelationshipStatus::RelationshipAdded);
  Recorder recorder(manager);

  Activity edited(*b);
  edited.setDescription("Pour slab");
  edited.setCurrentPeriod(schedule::Period(at(2024, 2, 1), at(2024, 2, 20)));
  // Gives the copy a successor the manager never heard of. If setActivity took over the copy's
  // relationships, B would afterwards lead back to A.
  Relationship stray(&edited, a);
  edited.addSuccessorRelationship(stray);

  ASSERT_TRUE(manager.setActivity(edited));
  EXPECT_EQ(manager.getActivity("B").value(), b);
  EXPECT_EQ(b->getDescription(), "Pour slab");
  EXPECT_TRUE(b->getSuccessors().empty());
  // The predecessor A is still there and still the same pointer, so the relationship survived the
  // replacement of the data around it.
  ASSERT_EQ(b->getPredecessors().size(), 1u);
  EXPECT_EQ(b->getPredecessors()[0].getPredecessor(), a);
  // B's finish moves from 9 January to 20 February, showing that the date extremes are updated
  // together with the data.
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 2, 20));
  EXPECT_TRUE(recorder.added.empty());
  EXPECT_TRUE(recorder.removed.empty());
}

// The second argument says under which ID the activity is stored now, and the copy carries the new
// one. Object, uuid entry and position between A and C stay; the old ID is released.
TEST(ActivityManagerSetActivity, RenamesUnderTheOldIdAndKeepsItsPlace) {
  ActivityManager manager(BaseUnit::Days);
  manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  manager.addActivity(task("C"));

  Activity renamed(*b);
  renamed.setId("B2");
  ASSERT_TRUE(manager.setActivity(renamed, "B"));
  EXPECT_FALSE(manager.hasActivity("B"));
  EXPECT_EQ(manager.getActivity("B2").value(), b);
  EXPECT_EQ(manager.getActivityByUuid(b->getUuid()).value(), b);
  EXPECT_EQ(idsOf(manager), (std::vector<std::string>{"A", "B2", "C"}));
}

// The one-argument form never renames: a copy given another ID names an
// activity of that ID. Only the form given the old ID renames, and the "-1"
// older callers pass means the one-argument form.
TEST(ActivityManagerSetActivity, OnlyTheFormGivenTheOldIdRenames) {
  // One row says which ID the copy gets, which form of the call is used, what it should answer and
  // the IDs expected in the store afterwards.
  struct Case {
    const char* name;
    const char* copyId;
    std::function<bool(ActivityManager&, const Activity&)> set;
    bool answer;
    std::vector<std::string> ids;
  };
  const auto keepingId = [](ActivityManager& m, const Activity& copy) { return m.setActivity(copy); };
  const auto fromB = [](ActivityManager& m, const Activity& copy) { return m.setActivity(copy, "B"); };
  // "-1" is not an ID held here, yet the row with the unchanged ID succeeds, so the value selects
  // the form that keeps the ID and is not looked up.
  const auto fromMinusOne = [](ActivityManager& m, const Activity& copy) { return m.setActivity(copy, "-1"); };
  const Case cases[] = {
      {"keeping the ID, same ID", "B", keepingId, true, {"A", "B", "C"}},
      {"keeping the ID, new ID", "B2", keepingId, false, {"A", "B", "C"}},
      {"from the old ID, new ID", "B2", fromB, true, {"A", "B2", "C"}},
      {"from the old ID, same ID", "B", fromB, true, {"A", "B", "C"}},
      {"from \"-1\", same ID", "B", fromMinusOne, true, {"A", "B", "C"}},
      {"from \"-1\", new ID", "B2", fromMinusOne, false, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager per row, since a successful rename would change the starting point of the next
    // one.
    ActivityManager manager(BaseUnit::Days);
    manager.addActivity(task("A"));
    Activity* b = manager.addActivity(task("B"));
    manager.addActivity(task("C"));
    Activity copy(*b);
    copy.setId(c.copyId);
    // The new description shows whether data was written: a refused call has to leave it empty,
    // even though the uuid of the copy matches B.
    copy.setDescription("Pour slab");
    LogCapture log;

    EXPECT_EQ(c.set(manager, copy), c.answer);
    EXPECT_EQ(idsOf(manager), c.ids);
    EXPECT_EQ(manager.getActivityByUuid(copy.getUuid()).value(), b);
    EXPECT_EQ(b->getDescription(), c.answer ? "Pour slab" : "");
    // Both sides are compared as truth values, so the message must appear in the refused rows and
    // must be missing from the others.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "setActivity attempted on activity that could not be found: B2"),
              !c.answer);
  }
}

TEST(ActivityManagerSetActivity, RefusalsLeaveTheStoreIntact) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  LogCapture log;

  // No activity Q is stored. Setting does not fall back to adding, so the call fails and logs.
  EXPECT_FALSE(manager.setActivity(task("Q")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "setActivity attempted on activity that could not be found: Q"));

  // Renames B to an ID that A holds. Accepting it would leave two activities under one ID; both
  // look-ups are checked to still give their own pointer.
  Activity clash(*b);
  clash.setId("A");
  EXPECT_FALSE(manager.setActivity(clash, "B"));
  EXPECT_EQ(manager.getActivity("A").value(), a);
  EXPECT_EQ(manager.getActivity("B").value(), b);

  // Same ID, other uuid: the uuid index would go stale.
  EXPECT_FALSE(manager.setActivity(task("B")));
  EXPECT_EQ(manager.getActivityByUuid(b->getUuid()).value(), b);
  EXPECT_EQ(manager.getActivityCount(), 2u);
}

// Setting many copies looks the next ones up ahead: every count about the
// look-ahead's width sets each copy once, refuses the same ones as one call
// each would, and leaves the others untouched.
TEST(ActivityManagerSetActivity, SettingManyAnswersAsSettingEachInTurn) {
  // The sizes sit on and next to 8 and 16, with larger ones for several rounds, and include an
  // empty and a single-element list.
  for (const std::size_t count : {0U, 1U, 7U, 8U, 9U, 16U, 17U, 25U, 40U}) {
    SCOPED_TRACE(count);
    ActivityManager manager(BaseUnit::Days);
    std::vector<Activity*> stored;
    // Two activities more than there are copies, so the loop can also check that nothing past the
    // end of the list was changed.
    for (std::size_t i = 0; i < count + 2; ++i) stored.push_back(manager.addActivity(task("A" + std::to_string(i))));
    std::vector<Activity> copies;
    std::size_t refused = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Picks positions 3, 8, 13 and so on for refusal. Odd ones, such as 3, use a stored ID with
      // a different uuid; even ones, such as 8, use an ID nobody holds. Both kinds therefore occur
      // once the count reaches 9.
      if (i % 5 == 3) {
        copies.push_back(task(i % 2 == 0 ? "Gone" + std::to_string(i) : stored[i]->getId()));  // no such ID, other uuid
        ++refused;
        continue;
      }
      copies.emplace_back(*stored[i]);
      copies.back().setDescription("Set " + std::to_string(i));
    }
    LogCapture log;
    // The return value counts the copies that were set. With 9 copies, positions 3 and 8 are
    // refused and 7 is expected; with 40, eight are refused and 32 is expected.
    EXPECT_EQ(manager.setActivities(copies), count - refused);
    for (std::size_t i = 0; i < count + 2; ++i) {
      const bool set = i < count && i % 5 != 3;
      EXPECT_EQ(stored[i]->getDescription(), set ? "Set " + std::to_string(i) : "") << stored[i]->getId();
      // The look-up by ID must still lead to the same pointer, also where a copy with that ID was
      // refused.
      EXPECT_EQ(manager.findActivityById("A" + std::to_string(i)), stored[i]);
    }
    // The first refused position is 3, so a message is expected from four copies on; for 0 and 1
    // the log must not contain one.
    EXPECT_EQ(count > 3, log.contains(google::GLOG_ERROR, "setActivity"));
  }
}

// The walk that loads ahead visits every activity once, in the store's order,
// also after deletions freed slots that later adds took.
TEST(ActivityManagerStore, WalkingAheadVisitsEachActivityOnceInOrder) {
  // For 17, the loops below delete five activities (0, 4, 8, 12 and 16) and add four, leaving a
  // freed slot unused and 16 to visit. For 16, four go and four come. For 1, the single activity
  // goes and nothing replaces it, so the walk is empty.
  for (const int count : {0, 1, 16, 17, 40}) {
    SCOPED_TRACE(count);
    ActivityManager manager(BaseUnit::Days);
    for (int i = 0; i < count; ++i) manager.addActivity(task("A" + std::to_string(i)));
    for (int i = 0; i < count; i += 4) manager.deleteActivity(manager.findActivityById("A" + std::to_string(i)));
    for (int i = 0; i < count / 4; ++i) manager.addActivity(task("B" + std::to_string(i)));
    std::vector<std::string> walked;
    manager.forEachActivity([&](const Activity& activity) { walked.push_back(activity.getId()); });
    // Compared with the plain iterators: a skipped, repeated or reordered activity makes the two
    // lists differ.
    EXPECT_EQ(walked, idsOf(manager));
  }
}

// Works directly on the stored activity instead of an edited copy. Object, position, uuid,
// description and user-defined data stay, while both the ID look-up and the ID's parsed components
// follow the new name.
TEST(ActivityManagerRenameActivity, RenamesInPlaceAndKeepsEverythingElse) {
  ActivityManager manager(BaseUnit::Days);
  manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  manager.addActivity(task("C"));
  b->setDescription("Pour slab");
  const Uuid field = newUuid();
  b->setUserDefinedData(field, std::string("Bay 4"));
  // Keeps the uuid and the user-defined value from before the rename for the comparisons below.
  const Activity before(*b);

  // Trailing spaces go as setId drops them.
  ASSERT_TRUE(manager.renameActivity(*b, "B2  "));
  EXPECT_EQ(b->getId(), "B2");
  EXPECT_FALSE(manager.hasActivity("B"));
  EXPECT_EQ(manager.getActivity("B2").value(), b);
  EXPECT_EQ(manager.getActivityByUuid(before.getUuid()).value(), b);
  EXPECT_EQ(idsOf(manager), (std::vector<std::string>{"A", "B2", "C"}));
  EXPECT_EQ(b->getDescription(), "Pour slab");
  EXPECT_EQ(b->getUserDefinedData(field), before.getUserDefinedData(field));
  // The components are derived from the ID, so a rename that changed only the text would leave
  // them describing "B".
  EXPECT_EQ(b->getIdComponents(), ActivityIdComponents("B2"));

  // Back to the ID it left, then to its own ID: both free for it.
  ASSERT_TRUE(manager.renameActivity(*b, "B"));
  ASSERT_TRUE(manager.renameActivity(*b, "B"));
  EXPECT_EQ(manager.getActivity("B").value(), b);
  EXPECT_FALSE(manager.hasActivity("B2"));
}

// Renaming many looks the next ones up ahead: every count about the
// look-ahead's width renames and refuses as one call each would.
TEST(ActivityManagerRenameActivity, RenamingManyAnswersAsRenamingEachInTurn) {
  // As with setting many, the sizes lie around 8 and 16 and include none and one.
  for (const std::size_t count : {0U, 1U, 8U, 9U, 16U, 17U, 40U}) {
    SCOPED_TRACE(count);
    ActivityManager manager(BaseUnit::Days);
    std::vector<Activity*> stored;
    for (std::size_t i = 0; i < count + 2; ++i) stored.push_back(manager.addActivity(task("A" + std::to_string(i))));
    // Every fifth asks for no ID or for the ID the next one still holds; one
    // keeps its own, one takes the ID an earlier one left.
    std::vector<std::string> ids;
    // Position 3 asks for A4, which is refused because A4 is renamed only in the next step.
    // Position 8 asks for an empty ID. Positions 5 and 6 ask for A0 and A1, which are free by
    // then, since positions 0 and 1 have already become R0 and R1. The outcome therefore depends
    // on handling the list in order.
    for (std::size_t i = 0; i < count; ++i) {
      if (i % 5 == 3) {
        ids.push_back(i % 2 == 0 ? "" : "A" + std::to_string(i + 1));
      } else if (i == 5 || i == 6) {
        ids.push_back("A" + std::to_string(i - 5));
      } else {
        ids.push_back("R" + std::to_string(i));
      }
    }
    // A copy of the manager serves as the model: it gets the same renames one at a time. Its
    // activities are found by uuid, because the copy keeps the uuids but has other pointers.
    ActivityManager expected(manager);
    std::size_t expectedRenamed = 0;
    for (std::size_t i = 0; i < count; ++i)
      expectedRenamed += expected.renameActivity(*expected.findActivityByUuid(stored[i]->getUuid()), ids[i]) ? 1 : 0;
    std::vector<ActivityManager::Renaming> renamings;
    // A renaming points at its new ID instead of holding it, so the list of IDs must be complete
    // before this loop; growing it later could leave the pointers dangling.
    for (std::size_t i = 0; i < count; ++i) renamings.push_back({stored[i], &ids[i]});
    // Created after the model's renames, whose refusals would otherwise put the expected message
    // in the log already.
    LogCapture log;
    EXPECT_EQ(manager.renameActivities(renamings), expectedRenamed);
    EXPECT_EQ(idsOf(manager), idsOf(expected));
    for (const Activity* activity : stored) {
      // First that the manager finds the activity under its present ID, then that this ID is the
      // one the model arrived at.
      EXPECT_EQ(manager.findActivityById(activity->getId()), activity);
      EXPECT_EQ(activity->getId(), expected.findActivityByUuid(activity->getUuid())->getId());
    }
    EXPECT_EQ(count > 3, log.contains(google::GLOG_ERROR, "renameActivity refused"));
  }
}

// A rename to an empty or taken ID is refused. Trailing spaces are dropped before the check, so "A
// " clashes with A and a run of spaces counts as empty, while the message quotes the ID as it was
// asked for.
TEST(ActivityManagerRenameActivity, RefusalsLeaveTheActivityAndTheLookUpsAsTheyWere) {
  struct Refusal {
    const char* name;
    const char* id;
    const char* logged;
  };
  const Refusal refusals[] = {
      {"an ID another activity holds", "A", "renaming activity 'B' to 'A' would leave it no ID or duplicate"},
      {"the same ID with trailing spaces", "A ", "renaming activity 'B' to 'A ' would leave it no ID or duplicate"},
      {"an empty ID", "", "renaming activity 'B' to '' would leave it no ID or duplicate"},
      {"spaces only", "   ", "renaming activity 'B' to '   ' would leave it no ID or duplicate"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    ActivityManager manager(BaseUnit::Days);
    Activity* a = manager.addActivity(task("A"));
    Activity* b = manager.addActivity(task("B"));
    LogCapture log;
    EXPECT_FALSE(manager.renameActivity(*b, refusal.id));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, refusal.logged));
    EXPECT_EQ(b->getId(), "B");
    EXPECT_EQ(manager.getActivity("A").value(), a);
    EXPECT_EQ(manager.getActivity("B").value(), b);
    EXPECT_EQ(idsOf(manager), (std::vector<std::string>{"A", "B"}));
  }
}

// The activity must be the very object the manager stores. The foreign one has the ID A, which
// this manager holds too; going by ID alone would rename the manager's own A in its place.
TEST(ActivityManagerRenameActivity, RefusesAnActivityItDoesNotStore) {
  ActivityManager manager(BaseUnit::Days);
  ActivityManager other(BaseUnit::Days);
  manager.addActivity(task("A"));
  Activity* foreign = other.addActivity(task("A"));
  Activity loose = task("L");
  LogCapture log;
  EXPECT_FALSE(manager.renameActivity(*foreign, "Z"));
  EXPECT_FALSE(manager.renameActivity(loose, "Z"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "renameActivity attempted on activity that could not be found: A"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "renameActivity attempted on activity that could not be found: L"));
  // The other manager is unaffected as well: its activity keeps its name and is still found under
  // it.
  EXPECT_EQ(foreign->getId(), "A");
  EXPECT_EQ(other.getActivity("A").value(), foreign);
  EXPECT_EQ(idsOf(manager), std::vector<std::string>{"A"});
}

// The replaced data names another account, so the activity has to leave the old account's list and
// enter the new one. Doing just one half would leave it charged twice or not at all.
TEST(ActivityManagerSetActivity, MovesTheActivityBetweenCostAccounts) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &manager);
  root->children.push_back(civil);
  manager.setRootCostAccount(root);
  Activity* a = manager.addActivity(task("A"));
  ASSERT_TRUE(root->contains(a));

  Activity moved(*a);
  moved.setCostAccount(civil);
  ASSERT_TRUE(manager.setActivity(moved));
  EXPECT_FALSE(root->contains(a));
  EXPECT_TRUE(civil->contains(a));
}

// Deleting the middle of the chain A, B, C must clear both neighbours first, so that a listener to
// the remove signal never meets a relationship leading to the activity that is going.
TEST(ActivityManagerDelete, RemovesRelationshipsBeforeAnnouncingAndViewsFollow) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  Activity* c = manager.addActivity(task("C"));
  manager.addRelationship(fs(a, b), true);
  manager.addRelationship(fs(b, c), true);
  auto calendar = std::make_shared<schedule::Calendar>("5 Day");
  manager.addCalendar(calendar);
  manager.assignCalendar(b, calendar);

  // Starts false and is set inside the callback, so the test also fails if the signal is not sent.
  bool neighboursCleanWhenAnnounced = false;
  boost::signals2::scoped_connection watch = manager.connectActivityRemoved([&](const Activity* removed) {
    // The pointer is compared while the callback runs; after deleteActivity returns, the test no
    // longer reads through b.
    neighboursCleanWhenAnnounced = removed == b && !a->hasSuccessors() && !c->hasPredecessors();
  });
  ASSERT_TRUE(manager.deleteActivity(b));
  EXPECT_TRUE(neighboursCleanWhenAnnounced);
  EXPECT_FALSE(manager.hasActivity("B"));
  EXPECT_EQ(manager.getActivityCount(), 2u);
  // The calendar's list of activities is kept apart from the store and has to drop the deleted one
  // too.
  EXPECT_TRUE(manager.getActivitiesWithCalendar(calendar).empty());

  LogCapture log;
  // Was never added, so the call answers false and logs instead of removing anything.
  Activity outsider = task("Z");
  EXPECT_FALSE(manager.deleteActivity(&outsider));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to delete an activity not in the ActivityManager."));
}

// With no dated activity both extremes fall back to the project start, and an undated one does not
// change that. Afterwards they follow adds, deletes and edits.
TEST(ActivityManagerDates, IndexesFollowEditsAndIgnoreUnsetDates) {
  ActivityManager manager(BaseUnit::Days);
  const Instant projectStart = manager.getProjectStart();
  EXPECT_EQ(manager.getEarliestStart(), projectStart);
  EXPECT_EQ(manager.getLatestFinish(), projectStart);

  manager.addActivity(task("Undated"));
  EXPECT_EQ(manager.getEarliestStart(), projectStart);
  EXPECT_EQ(manager.getLatestFinish(), projectStart);

  Activity* a = manager.addActivity(task("A", at(2024, 1, 10), at(2024, 1, 20)));
  Activity* b = manager.addActivity(task("B", at(2024, 1, 5), at(2024, 1, 12)));
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 1, 5));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 1, 20));

  // B alone held the start of 5 January, so the next earliest, A's 10 January, has to take over.
  manager.deleteActivity(b);
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 1, 10));

  // A is now the only dated activity, and both its dates move. The old 10 and 20 January must
  // vanish from the extremes, not merely be joined by the new ones.
  Activity later(*a);
  later.setCurrentPeriod(schedule::Period(at(2024, 6, 1), at(2024, 6, 30)));
  manager.setActivity(later);
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 6, 1));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 6, 30));
}

// The numbers belong to IDs of the same shape: "A20X" has something after its number and is left
// out, and B30 has another prefix. The number in the components passed in plays no part, as A1
// gives 10, 20 and 40.
TEST(ActivityManagerIds, NextAvailableIdStepsOverUsedNumbers) {
  ActivityManager manager(BaseUnit::Days);
  for (const char* id : {"A10", "A20", "A40", "B30", "A20X"}) manager.addActivity(task(id));

  std::vector<std::uint32_t> numbers;
  manager.getIdNumbersWithPrefix(numbers, ActivityIdComponents("A1"));
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{10, 20, 40}));

  std::vector<std::uint32_t> used;
  // Starts at 10 and goes up by 10: 10 and 20 are taken, so A30 is free. From 15 the first try is
  // already free, and for B the taken 30 leads to 35.
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("A0"), 10, 10, used), "A30");
  // The call also hands back the taken numbers it found. The test empties the vector before using
  // it for another call.
  EXPECT_EQ(used, numbers);
  used.clear();
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("A0"), 15, 10, used), "A15");
  used.clear();
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("B0"), 30, 5, used), "B35");
}

// Suggests an ID to follow a given one, with three outcomes: halfway into a gap no wider than the
// step, one step on when there is more room, or one step past the highest number when nothing
// alike follows or the given ID is unknown.
TEST(ActivityManagerIds, SuggestsIdsBetweenNeighbours) {
  ActivityManager manager(BaseUnit::Days);
  for (const char* id : {"A10", "A20", "A21", "A22", "A30", "A100", "B5"}) manager.addActivity(task(id));
  struct Case {
    const char* name;
    const char* after;
    std::uint32_t step;
    const char* expected;
  };
  // After A10 the next is A20, and half of the gap of 10 gives 15. After A20 the run 20, 21, 22 is
  // passed over; between 22 and 30 half of 8 gives 26. After A30 the next is A100, a gap of 70, so
  // the step of 10 gives 40. A7 is not stored, so the highest, 100, leads to 110. With nothing
  // like Q1 the step itself comes back without a prefix.
  const Case cases[] = {
      {"halfway to the next", "A10", 10, "A15"},
      {"consecutive run moves on to the first gap", "A20", 10, "A26"},
      {"gap wider than the step", "A30", 10, "A40"},
      {"after the highest", "A100", 10, "A110"},
      {"unknown ID follows the highest alike", "A7", 10, "A110"},
      {"no alike IDs", "Q1", 10, "10"},
      {"single alike ID", "B5", 10, "B15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(suggestActivityId(manager, c.after, c.step), c.expected);
  }
}

// All numbers from 1 to 20000 are taken, so the first gap lies after the last one: 20000 plus the
// step of 10. Rescanning the activities for every number in the run would take some 400 million
// visits here, so the numbers should be gathered once.
TEST(ActivityManagerIds, SuggestionOverALongConsecutiveRunIsImmediate) {
  ActivityManager manager(BaseUnit::Days);
  for (int i = 1; i <= 20000; ++i) {
    std::string id = "A";
    id += std::to_string(i);
    manager.addActivity(task(id));
  }
  EXPECT_EQ(suggestActivityId(manager, "A1", 10), "A20010");
}

// Codes and their values are addressed by uuid, and assignments join an activity, a code and a
// value. The test goes from look-ups through an update to deletions, where the assignments have to
// follow.
TEST(ActivityManagerCodes, LookUpsUpdatesAndDeletions) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  ActivityCode phase("Phase", schedule::newUuid());
  const ActivityCode::Value design{"Design", schedule::newUuid()};
  const ActivityCode::Value build{"Build", schedule::newUuid()};
  phase.addValue(design);
  phase.addValue(build);
  ASSERT_TRUE(manager.addActivityCode(phase));
  ASSERT_TRUE(manager.assignActivityCode(a->getUuid(), phase.getUuid(), design.uuid));
  ASSERT_TRUE(manager.assignActivityCode(b->getUuid(), phase.getUuid(), build.uuid));

  EXPECT_TRUE(manager.hasActivityCode(phase.getUuid()));
  EXPECT_TRUE(manager.hasActivityCodeNamed("Phase"));
  EXPECT_EQ(manager.findActivityCodeByName("Area"), nullptr);
  LogCapture log;
  const auto unknown = schedule::newUuid();
  // Asking for an unknown code gives a null pointer, not an empty optional as for activities, and
  // logs the uuid.
  EXPECT_EQ(manager.getActivityCode(unknown), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid code requested " + schedule::uuidToString(unknown)));

  // Edits a copy and hands it back; the update finds the stored code by the uuid the copy kept.
  // The two values plus the new one make three.
  ActivityCode renamedValues = *manager.getActivityCode(phase.getUuid());
  renamedValues.addValue({"Commission", schedule::newUuid()});
  EXPECT_TRUE(manager.updateActivityCode(renamedValues));
  EXPECT_EQ(manager.getActivityCode(phase.getUuid())->getValues().size(), 3u);
  // This code was never added, and updating does not add it.
  EXPECT_FALSE(manager.updateActivityCode(ActivityCode("Area", schedule::newUuid())));

  int changes = 0;
  // Connected after the update, so the count covers the deletions alone. Of the four attempts
  // below two succeed, and the refused ones must not announce a change, hence the 2 at the end.
  boost::signals2::scoped_connection counting = manager.connectChanged([&] { ++changes; });
  EXPECT_TRUE(manager.deleteActivityCodeValue(phase.getUuid(), design.uuid));
  // Deleting a value unassigns it from the activities that had it, here A; B holds another value
  // of the same code and keeps it.
  EXPECT_TRUE(manager.getAssignedCodeValue(a->getUuid(), phase.getUuid()).is_nil());
  EXPECT_EQ(manager.getAssignedCodeValue(b->getUuid(), phase.getUuid()), build.uuid);
  // The value is already gone, so a second attempt answers false.
  EXPECT_FALSE(manager.deleteActivityCodeValue(phase.getUuid(), design.uuid));

  EXPECT_TRUE(manager.deleteActivityCode(phase.getUuid()));
  EXPECT_TRUE(manager.getCodeAssignments(b->getUuid()).empty());
  EXPECT_TRUE(manager.getActivitiesWithCodeValue(phase.getUuid(), build.uuid).empty());
  EXPECT_FALSE(manager.deleteActivityCode(phase.getUuid()));
  EXPECT_EQ(changes, 2);
}

// A copy keeps uuids, IDs and order, but its objects are its own. The pattern throughout is to
// expect equal keys and different pointers, and for links between objects to expect pointers into
// the copy.
TEST(ActivityManagerCopy, DeepCopySharesNothingAndKeepsEverything) {
  ActivityManager source(BaseUnit::Days);
  auto calendars = makeDefaultCalendars();
  for (const auto& calendar : calendars) source.addCalendar(calendar);
  // The second calendar is made the default and the third is assigned to B, so a copy that fell
  // back to the first one would be noticed.
  source.setDefaultCalendar(calendars[1]);
  auto root = std::make_shared<schedule::CostAccount>("Root", &source);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &source);
  root->children.push_back(civil);
  source.setRootCostAccount(root);

  Activity* a = source.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 3)));
  Activity withAccount = task("B", at(2024, 1, 3), at(2024, 1, 9));
  withAccount.setCostAccount(civil);
  Activity* b = source.addActivity(withAccount);
  Relationship lagged = fs(a, b);
  lagged.setLag(BaseSpan(2, BaseUnit::Days));
  source.addRelationship(lagged, true);
  source.assignCalendar(b, calendars[2]);
  ActivityCode phase("Phase", schedule::newUuid());
  const ActivityCode::Value design{"Design", schedule::newUuid()};
  phase.addValue(design);
  source.addActivityCode(phase);
  source.assignActivityCode(a->getUuid(), phase.getUuid(), design.uuid);
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0,
                                         currency_t(45'000), currency_t(0));
  source.getResourceLibrary().addResource(crew);
  source.getResourceLibrary().addAssignment(
      ResourceAssignment(b, crew, ResourceAssignment::Total, 16.0, ResourceAssignment::Prorated));

  ActivityManager copy(source);

  ASSERT_EQ(copy.getActivityCount(), 2u);
  Activity* copiedA = copy.getActivity("A").value();
  Activity* copiedB = copy.getActivity("B").value();
  EXPECT_NE(copiedA, a);
  EXPECT_EQ(copiedA->getUuid(), a->getUuid());
  ASSERT_EQ(copiedB->getPredecessors().size(), 1u);
  // The relationship must lead to the copied A. Still pointing at the source's A, it would dangle
  // once the source deletes that activity, which the end of this test does.
  EXPECT_EQ(copiedB->getPredecessors()[0].getPredecessor(), copiedA);
  EXPECT_EQ(copiedB->getPredecessors()[0].getLag(), BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(copiedA->getSuccessors().size(), 1u);

  ASSERT_EQ(copy.getCalendars().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(copy.getCalendars()[i], calendars[i]);
  ASSERT_NE(copy.getDefaultCalendar(), nullptr);
  EXPECT_EQ(copy.getDefaultCalendar()->getName(), "6 Day");
  // Compared by position: the assignment leads to the copy's own third calendar, not to the
  // source's.
  EXPECT_EQ(copy.getCalendar(copiedB), copy.getCalendars()[2]);
  EXPECT_TRUE(copy.usesDefaultCalendar(copiedA));

  ASSERT_NE(copy.getRootCostAccount(), nullptr);
  EXPECT_NE(copy.getRootCostAccount(), root);
  // Accounts keep their uuid in the copy, so the source's key finds the counterpart there.
  auto copiedCivil = copy.getRootCostAccount()->findCostAccount(civil->getUuid());
  ASSERT_NE(copiedCivil, nullptr);
  EXPECT_NE(copiedCivil, civil);
  EXPECT_TRUE(copiedCivil->contains(copiedB));
  // A was given no account and was charged to the root when added; the copy's root has to list the
  // copied A.
  EXPECT_TRUE(copy.getRootCostAccount()->contains(copiedA));

  EXPECT_EQ(copy.getAssignedCodeValue(copiedA->getUuid(), phase.getUuid()), design.uuid);
  EXPECT_EQ(copy.getActivitiesWithCodeValue(phase.getUuid(), design.uuid), std::vector<Activity*>{copiedA});
  const ResourceLibrary& resources = copy.getResourceLibrary();
  ASSERT_EQ(resources.getAssignmentCount(), 1u);
  // An assignment refers to both an activity and a resource, and both have to be led over to the
  // copy's own objects.
  EXPECT_EQ(resources.begin()->getActivity(), copiedB);
  EXPECT_NE(resources.begin()->getResource(), crew);
  EXPECT_EQ(copy.getProjectStart(), source.getProjectStart());

  // Deleting from the source leaves the copy whole.
  source.deleteActivity(a);
  EXPECT_EQ(copiedB->getPredecessors().size(), 1u);
}

// The source frees slots and fills them again, so its store order and its
// storage order differ; the copy's look-ups must still lead to its own
// activities, and keep working as the copy changes.
TEST(ActivityManagerCopy, LookUpsOfACopyFindItsOwnActivities) {
  ActivityManager source(BaseUnit::Days);
  std::vector<Activity*> added;
  for (int i = 0; i < 300; ++i) added.push_back(source.addActivity(Activity("A" + std::to_string(i), BaseUnit::Days)));
  // Takes out 100 of the 300; the 50 added next can settle in the freed slots although they come
  // last in the order. That leaves 250 activities for the copy.
  for (int i = 0; i < 300; i += 3) source.deleteActivity(added[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 50; ++i) source.addActivity(Activity("B" + std::to_string(i), BaseUnit::Days));

  ActivityManager copy(source);

  ASSERT_EQ(copy.getActivityCount(), source.getActivityCount());
  for (auto it = source.activitiesBegin(); it != source.activitiesEnd(); ++it) {
    SCOPED_TRACE((*it)->getId());
    ASSERT_TRUE(copy.hasActivity((*it)->getId()));
    Activity* byId = copy.getActivity((*it)->getId()).value();
    // Same ID, other object: the copy's index must not hand out the source's pointer.
    EXPECT_NE(byId, *it);
    EXPECT_EQ(byId->getId(), (*it)->getId());
    EXPECT_NE(copy.findActivity(byId), copy.activitiesEnd());
    EXPECT_EQ(copy.getActivityByUuid((*it)->getUuid()).value(), byId);
  }
  EXPECT_FALSE(copy.hasActivity("A0"));
  // A1 survived the deletions, since 1 is not a multiple of 3, so the copy has to know its ID as
  // taken. A0 was deleted and must not turn up.
  EXPECT_EQ(copy.addActivity(Activity("A1", BaseUnit::Days)), nullptr);
  Activity* fresh = copy.addActivity(Activity("C1", BaseUnit::Days));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(copy.getActivity("C1").value(), fresh);
  // The copy's indexes also have to shrink correctly: B7 goes and its neighbour B8 is still found.
  ASSERT_TRUE(copy.deleteActivity(copy.getActivity("B7").value()));
  EXPECT_FALSE(copy.hasActivity("B7"));
  EXPECT_TRUE(copy.hasActivity("B8"));
}

TEST(ActivityManagerCopy, CopiesAFileLoopWithoutCheckingIt) {
  ActivityManager source(BaseUnit::Days);
  Activity* a = source.addActivity(task("A"));
  Activity* b = source.addActivity(task("B"));
  source.addRelationship(fs(a, b), false);
  // Closes the loop A to B to A. Both relationships are stored with false as the second argument,
  // so the copy has to reproduce a schedule that already contains a loop, and neither of the two
  // may be dropped.
  source.addRelationship(fs(b, a), false);
  ActivityManager copy(source);
  EXPECT_EQ(copy.getActivity("A").value()->getPredecessors().size(), 1u);
  EXPECT_EQ(copy.getActivity("B").value()->getPredecessors().size(), 1u);
}

// Clearing has to reach what is kept beside the activities: the account's list, the calendar's
// list and the date extremes. The accounts and calendars themselves remain.
TEST(ActivityManagerStore, ClearingDropsEverythingKeyedByTheActivities) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  manager.setRootCostAccount(root);
  auto calendar = std::make_shared<schedule::Calendar>("7 Day");
  manager.addCalendar(calendar);
  Activity* a = manager.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 3)));
  manager.assignCalendar(a, calendar);
  ASSERT_EQ(root->size(), 1u);

  manager.clearActivities();
  EXPECT_EQ(manager.getActivityCount(), 0u);
  EXPECT_EQ(root->size(), 0u);
  EXPECT_TRUE(manager.getActivitiesWithCalendar(calendar).empty());
  EXPECT_EQ(manager.getLatestFinish(), manager.getProjectStart());
  // A new activity under the old ID starts afresh: the calendar assigned to the former A must not
  // pass to it.
  EXPECT_TRUE(manager.usesDefaultCalendar(manager.addActivity(task("A"))));
}

namespace {

// One step of a date-extremes case, on a schedule of the activities
// A (1-10 March), B (5-20 March), C (1-20 March) and an undated U.
using ScheduleEdit = std::function<void(ActivityManager&)>;

// Steps look their activity up by ID when they run, because the table is built before the managers
// exist. An ASSERT inside a lambda leaves that lambda alone, so after a failed step the test goes
// on to its later checks.
ScheduleEdit deleting(const std::string& id) {
  return [id](ActivityManager& m) { ASSERT_TRUE(m.deleteActivity(m.getActivity(id).value())); };
}

// Edits a copy and sets it, so the manager sees both the old and the new dates. Writing into the
// stored activity would be another case, tested further down.
ScheduleEdit moving(const std::string& id, Instant start, Instant finish) {
  return [id, start, finish](ActivityManager& m) {
    Activity edited(*m.getActivity(id).value());
    // Asks for an unset date in particular and not for any special value: a start of minus
    // infinity is a real start here and has to reach the second branch.
    if (start.is_not_a_date_time()) {
      edited.setCurrentPeriod(schedule::Period(Instant(), Instant()));
    } else {
      edited.setCurrentPeriod(schedule::Period(start, finish));
    }
    ASSERT_TRUE(m.setActivity(edited));
  };
}

ScheduleEdit adding(const std::string& id, Instant start = Instant(), Instant finish = Instant()) {
  return [id, start, finish](ActivityManager& m) { ASSERT_NE(m.addActivity(task(id, start, finish)), nullptr); };
}

// The edits run in the order listed, and the two dates are what the extremes should be after the
// last one.
struct ExtremesCase {
  std::string name;
  std::vector<ScheduleEdit> edits;
  // Empty: the project start.
  std::optional<Instant> earliestStart;
  std::optional<Instant> latestFinish;
};

}  // namespace

// Two activities share each extreme: A and C start on 1 March, B and C finish on 20 March. An
// extreme must therefore outlive the loss of one holder and move on when the last holder leaves or
// changes.
TEST(ActivityManagerDates, ExtremesFollowAddsEditsAndDeletes) {
  const Instant projectStart = at(2024, 1, 1);
  // Without A and C the earliest start is B's 5 March; without B and C the latest finish is A's 10
  // March. Moving the holders inward leaves starts on 4, 2 and 5 March and finishes on 10, 15 and
  // 12 March, so 2 and 15 March are expected. Moving C off and back must bring the old extremes
  // back.
  const std::vector<ExtremesCase> cases = {
      {"untouched", {}, at(2024, 3, 1), at(2024, 3, 20)},
      {"deleting one holder of a shared extreme keeps it", {deleting("A")}, at(2024, 3, 1), at(2024, 3, 20)},
      {"deleting both holders of the start", {deleting("A"), deleting("C")}, at(2024, 3, 5), at(2024, 3, 20)},
      {"deleting both holders of the finish", {deleting("B"), deleting("C")}, at(2024, 3, 1), at(2024, 3, 10)},
      {"deleting every dated activity", {deleting("A"), deleting("B"), deleting("C")}, {}, {}},
      {"deleting everything", {deleting("A"), deleting("B"), deleting("C"), deleting("U")}, {}, {}},
      {"moving the holders inward",
       {moving("A", at(2024, 3, 4), at(2024, 3, 10)), moving("C", at(2024, 3, 2), at(2024, 3, 15)),
        moving("B", at(2024, 3, 5), at(2024, 3, 12))},
       at(2024, 3, 2),
       at(2024, 3, 15)},
      {"moving a holder outward", {moving("C", at(2024, 2, 1), at(2024, 4, 1))}, at(2024, 2, 1), at(2024, 4, 1)},
      {"moving an inner activity past both extremes",
       {moving("B", at(2024, 2, 10), at(2024, 5, 1))},
       at(2024, 2, 10),
       at(2024, 5, 1)},
      {"moving the holders off their dates and back",
       {moving("A", at(2024, 3, 3), at(2024, 3, 10)), moving("C", at(2024, 3, 3), at(2024, 3, 9)),
        moving("C", at(2024, 3, 1), at(2024, 3, 20))},
       at(2024, 3, 1),
       at(2024, 3, 20)},
      {"clearing the holders' dates",
       {moving("A", Instant(), Instant()), moving("C", Instant(), Instant()), moving("B", Instant(), Instant())},
       {},
       {}},
      {"adding earlier and later activities",
       {adding("D", at(2024, 2, 1), at(2024, 2, 2)), adding("E", at(2024, 6, 1), at(2024, 6, 2))},
       at(2024, 2, 1),
       at(2024, 6, 2)},
      {"adding an undated activity", {adding("E")}, at(2024, 3, 1), at(2024, 3, 20)},
      {"a start of minus infinity",
       {moving("B", Instant(boost::posix_time::neg_infin), at(2024, 3, 20))},
       Instant(boost::posix_time::neg_infin),
       at(2024, 3, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityManager manager(BaseUnit::Days);
    // Set explicitly and earlier than the dates the four activities begin with, so that a fallback
    // to the project start cannot be mistaken for an activity's date.
    manager.setProjectStart(projectStart);
    manager.addActivity(task("A", at(2024, 3, 1), at(2024, 3, 10)));
    manager.addActivity(task("U"));
    manager.addActivity(task("B", at(2024, 3, 5), at(2024, 3, 20)));
    manager.addActivity(task("C", at(2024, 3, 1), at(2024, 3, 20)));
    for (const auto& edit : c.edits) edit(manager);
    EXPECT_EQ(manager.getEarliestStart(), c.earliestStart.value_or(projectStart));
    EXPECT_EQ(manager.getLatestFinish(), c.latestFinish.value_or(projectStart));
    // Recounting from scratch agrees with what the edits kept.
    manager.rebuildDateIndexes();
    // The same expectations as above, now from a full count. If only the first pair fails, the
    // fault lies in how single edits are followed.
    EXPECT_EQ(manager.getEarliestStart(), c.earliestStart.value_or(projectStart));
    EXPECT_EQ(manager.getLatestFinish(), c.latestFinish.value_or(projectStart));
  }
}

// Dates written straight into a stored activity do not pass through setActivity, so the extremes
// need a rebuild afterwards. A shrinks from 1-10 March to 6-7 March, and both extremes then come
// from B, 5 and 8 March.
TEST(ActivityManagerDates, RebuildingCountsDatesChangedInPlace) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A", at(2024, 3, 1), at(2024, 3, 10)));
  manager.addActivity(task("B", at(2024, 3, 5), at(2024, 3, 8)));
  // The scheduling passes write current dates straight into the activities.
  a->setCurrentPeriod(schedule::Period(at(2024, 3, 6), at(2024, 3, 7)));
  manager.rebuildDateIndexes();
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 5));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
}

// A long mix of changes: of 3000 activities 1000 are deleted, 1000 renamed and 1000 left alone,
// and then 500 are added. The ID, uuid and pointer look-ups have to agree for the 2500 that
// remain.
TEST(ActivityManagerStore, LookUpsStayRightThroughManyAddsDeletesAndRenames) {
  ActivityManager manager(BaseUnit::Days);
  std::vector<std::string> kept;
  std::vector<Activity*> all;
  // These pointers are used again after thousands of further adds and deletes, so a stored
  // activity must not move in memory while it lives.
  for (int i = 0; i < 3000; ++i) all.push_back(manager.addActivity(task("A" + std::to_string(i))));
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0) {
      ASSERT_TRUE(manager.deleteActivity(all[i]));
    } else if (i % 3 == 1) {
      // Renames through an edited copy and the old ID, between two deletions, so entries are
      // removed from and put into the ID index in turn.
      Activity renamed(*all[i]);
      renamed.setId("R" + std::to_string(i));
      ASSERT_TRUE(manager.setActivity(renamed, "A" + std::to_string(i)));
      kept.push_back("R" + std::to_string(i));
    } else {
      kept.push_back("A" + std::to_string(i));
    }
  }
  // Freed slots take new activities, which must not inherit anything.
  for (int i = 0; i < 500; ++i) manager.addActivity(task("N" + std::to_string(i)));
  // Put after the others because new activities go to the end of the order, even where they take a
  // freed slot. The list is thus the expected order as well as the expected set.
  for (int i = 0; i < 500; ++i) kept.push_back("N" + std::to_string(i));

  EXPECT_EQ(manager.getActivityCount(), kept.size());
  for (const auto& id : kept) {
    ASSERT_TRUE(manager.hasActivity(id)) << id;
    Activity* found = manager.getActivity(id).value();
    EXPECT_EQ(manager.getActivityByUuid(found->getUuid()).value(), found);
    ASSERT_NE(manager.findActivity(found), manager.activitiesEnd());
    // The iterator has to stand on the activity asked for, not just differ from the end.
    EXPECT_EQ(*manager.findActivity(found), found);
  }
  for (int i = 0; i < 3000; i += 3) EXPECT_FALSE(manager.hasActivity("A" + std::to_string(i)));
  // These are the former IDs of the renamed activities; the loop before covers the deleted ones.
  for (int i = 1; i < 3000; i += 3) EXPECT_FALSE(manager.hasActivity("A" + std::to_string(i)));
  // Renamed activities kept their places; new ones follow.
  std::vector<std::string> order = idsOf(manager);
  EXPECT_EQ(order, kept);
}

// A pointer kept past its activity's deletion, or past clearing, is answered with the end
// iterator. The neighbour B has to stay findable after A goes.
TEST(ActivityManagerStore, PointersOfDeletedOrClearedActivitiesAreNotFound) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  manager.deleteActivity(a);
  EXPECT_EQ(manager.findActivity(a), manager.activitiesEnd());
  EXPECT_NE(manager.findActivity(b), manager.activitiesEnd());

  manager.clearActivities();
  EXPECT_EQ(manager.findActivity(b), manager.activitiesEnd());
  EXPECT_FALSE(manager.hasActivity("B"));
  // May be placed where the old B was, so the test does not compare the two pointers and checks
  // the look-up and the order instead.
  Activity* again = manager.addActivity(task("B"));
  EXPECT_EQ(manager.getActivity("B").value(), again);
  EXPECT_EQ(idsOf(manager), std::vector<std::string>{"B"});
}

// The order within relationship lists and within a calendar's list is data of its own. Here both
// differ from the store's order, so a copy that rebuilt them by walking the activities would give
// another result.
TEST(ActivityManagerCopy, RelationshipListsAndCalendarOrderAreCopiedAsTheyStand) {
  ActivityManager source(BaseUnit::Days);
  auto calendars = makeDefaultCalendars();
  for (const auto& calendar : calendars) source.addCalendar(calendar);
  source.setDefaultCalendar(calendars[0]);
  Activity* a = source.addActivity(task("A"));
  Activity* b = source.addActivity(task("B"));
  Activity* c = source.addActivity(task("C"));
  Activity* d = source.addActivity(task("D"));
  // D's predecessors in the order they were related: C, then A, then B.
  source.addRelationship(fs(c, d), true);
  source.addRelationship(fs(a, d), true);
  Relationship lagged = fs(b, d);
  lagged.setLag(BaseSpan(3, BaseUnit::Days));
  source.addRelationship(lagged, true);
  source.addRelationship(fs(a, b), true);
  // Assigned out of store order.
  source.assignCalendar(c, calendars[2]);
  source.assignCalendar(a, calendars[2]);
  source.assignCalendar(b, calendars[1]);

  ActivityManager copy(source);
  // Reads the IDs at the far end of the relationships in list order, from the predecessor or the
  // successor side.
  const auto idsAlong = [](const RelationshipList& list, bool predecessors) {
    std::vector<std::string> ids;
    for (const Relationship& r : list) ids.push_back((predecessors ? r.getPredecessor() : r.getSuccessor())->getId());
    return ids;
  };
  Activity* copiedD = copy.getActivity("D").value();
  Activity* copiedA = copy.getActivity("A").value();
  EXPECT_EQ(idsAlong(copiedD->getPredecessors(), true), (std::vector<std::string>{"C", "A", "B"}));
  // A was related to D before B, so its successors read D, B. The successor side is a separate
  // list and has to keep its order too.
  EXPECT_EQ(idsAlong(copiedA->getSuccessors(), false), (std::vector<std::string>{"D", "B"}));
  // The lag belongs to the relationship from B, third in the list; it must travel with it and not
  // stay with a position or be lost.
  EXPECT_EQ(copiedD->getPredecessors()[2].getLag(), BaseSpan(3, BaseUnit::Days));
  for (const Relationship& r : copiedD->getPredecessors()) {
    EXPECT_EQ(r.getSuccessor(), copiedD);
    // The far end has to be an activity of the copy, not one of the source with the same ID.
    EXPECT_NE(copy.findActivity(r.getPredecessor()), copy.activitiesEnd());
    EXPECT_TRUE(copy.hasRelationship(r.getPredecessor(), copiedD, Relationship::FS));
  }

  std::vector<std::string> onSevenDay;
  for (const Activity* assigned : copy.getActivitiesWithCalendar(copy.getCalendars()[2]))
    onSevenDay.push_back(assigned->getId());
  EXPECT_EQ(onSevenDay, (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(copy.getCalendar(copy.getActivity("B").value()), copy.getCalendars()[1]);
  // Assignments made on the copy come after the copied ones.
  copy.assignCalendar(copy.getActivity("D").value(), copy.getCalendars()[2]);
  onSevenDay.clear();
  for (const Activity* assigned : copy.getActivitiesWithCalendar(copy.getCalendars()[2]))
    onSevenDay.push_back(assigned->getId());
  EXPECT_EQ(onSevenDay, (std::vector<std::string>{"C", "A", "D"}));
}

// Both managers hold an A and a B with different uuids. The IDs are taken in the target, so its
// own activities stay, with their pointers, and nothing is replaced or added.
TEST(ActivityManagerCopy, CopyingIntoAFilledScheduleKeepsWhatItHas) {
  ActivityManager source(BaseUnit::Days);
  Activity* a = source.addActivity(task("A"));
  Activity* b = source.addActivity(task("B"));
  source.addRelationship(fs(a, b), true);

  ActivityManager target(BaseUnit::Days);
  Activity* ownA = target.addActivity(task("A"));
  Activity* ownB = target.addActivity(task("B"));
  target.addRelationship(fs(ownA, ownB), true);
  // Created once the target is filled, so the message looked for comes from copyFrom.
  LogCapture log;
  target.copyFrom(source);

  EXPECT_EQ(target.getActivityCount(), 2u);
  EXPECT_EQ(target.getActivity("A").value(), ownA);
  // The copied relationship is the one already held: refused, not doubled.
  EXPECT_EQ(ownB->getPredecessors().size(), 1u);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship already exists (A <=FS=> B)"));
}
