/*
 * Checks how an ActivityManager adds, refuses, deletes, lists and walks relationships between
 * activities. A relationship is held as one copy in its predecessor's successor list and one in
 * its successor's predecessor list, so the tests look at both ends after an edit. Small cases
 * build a network by hand through the fixture; the larger ones build the same seeded random
 * network in several managers and compare batch calls with the same work done one call at a time.
 * Lists of connected activities are compared with plain walks over simple index or pointer lists.
 * Some lists are spoiled directly through the activities, past the manager's checks, to pin down
 * what deletion does when the two copies disagree.
 */
#include "activitymanager.h"
#include "calendar.h"

#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace schedule;

namespace {

// Each test gets its own fixture object from gtest and so its own empty manager, which is why IDs
// such as "A" can be used again from test to test. Within one test the IDs are kept distinct.
class ScheduleRelationships : public ::testing::Test {
 protected:
  // The type is set before the activity is handed over. The local is gone once this returns, so
  // tests must relate the pointer the manager gives back.
  Activity* add(const std::string& id, Activity::Type type = Activity::Task) {
    Activity activity(id, BaseUnit::Days);
    activity.setType(type);
    return manager.addActivity(activity);
  }

  // Builds a value and touches no list; nothing is stored until the result goes to the manager or
  // to an activity. Null ends and types outside the known ones are accepted here on purpose,
  // because the refusal tests need them. The default lag matters when deleting, since
  // relationships that differ in lag are not equal.
  static Relationship link(Activity* predecessor, Activity* successor, std::int32_t type,
                           BaseSpan lag = BaseSpan(0, BaseUnit::Days)) {
    Relationship r(predecessor, successor);
    r.setType(type);
    r.setLag(lag);
    return r;
  }

  ActivityManager manager{BaseUnit::Days};
};

// Takes a copy in list order, so comparing it with an expected vector checks the order as well as
// the contents, and the copy stays valid when the list is edited later.
std::vector<Relationship> listOf(const RelationshipList& list) { return {list.begin(), list.end()}; }

// The connected list from the starts, checked against what a plain walk
// reaches: each activity once, the callback called with the list, and those
// reached upstream first.
std::vector<const Activity*> expectConnectedList(const ActivityManager& manager,
                                                 const std::vector<const Activity*>& starts,
                                                 const std::unordered_set<const Activity*>& upstream,
                                                 const std::unordered_set<const Activity*>& expected) {
  // Filled by the callback as the walk goes, then compared with the returned list, so both the
  // order and the number of calls must match it.
  std::vector<const Activity*> visited;
  const std::vector<const Activity*> list =
      manager.listConnectedActivities(starts, [&visited](const Activity& listed) { visited.push_back(&listed); });
  // A set hides repeats: a list of A, B, A gives the set {A, B} and would pass here. The size
  // check that follows catches it, as 3 is not 2.
  EXPECT_EQ(std::unordered_set<const Activity*>(list.begin(), list.end()), expected);
  EXPECT_EQ(list.size(), expected.size()) << "an activity listed twice";
  EXPECT_EQ(visited, list);
  // Holds exactly when the upstream activities fill the front of the list. With 3 upstream in a
  // list of 5, positions 0 to 2 must be upstream and 3 and 4 must not. An activity reached both
  // ways counts as upstream, so it belongs in the front part.
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(upstream.contains(list[i]), i < upstream.size()) << i;
  // The slot-order variant is held to the same contents without repeats, but the upstream-first
  // rule is not asked of it.
  const std::vector<const Activity*> inSlotOrder = manager.listConnectedActivitiesInSlotOrder(starts);
  EXPECT_EQ(std::unordered_set<const Activity*>(inSlotOrder.begin(), inSlotOrder.end()), expected) << "in slot order";
  EXPECT_EQ(inSlotOrder.size(), expected.size()) << "an activity listed twice in slot order";
  return list;
}

}  // namespace

TEST_F(ScheduleRelationships, AddStoresOneEqualCopyInEachList) {
  Activity* a = add("A");
  Activity* b = add("B");
  const Relationship r = link(a, b, Relationship::FS, BaseSpan(2, BaseUnit::Days));

  EXPECT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);

  // The lag of 2 days is part of the comparison, so this also shows that the lag reached both
  // copies.
  EXPECT_EQ(listOf(a->getSuccessors()), std::vector<Relationship>{r});
  EXPECT_EQ(listOf(b->getPredecessors()), std::vector<Relationship>{r});
  EXPECT_FALSE(a->hasPredecessors());
  EXPECT_FALSE(b->hasSuccessors());
  EXPECT_TRUE(manager.hasRelationship(a, b, Relationship::FS));
  EXPECT_FALSE(manager.hasRelationship(a, b, Relationship::SS));
  // The question has a direction: A before B does not answer for B before A, although both
  // activities hold a copy.
  EXPECT_FALSE(manager.hasRelationship(b, a, Relationship::FS));
  ASSERT_TRUE(manager.findRelationship(a, b, Relationship::FS).has_value());
  EXPECT_EQ(manager.findRelationship(a, b, Relationship::FS)->getLag(), BaseSpan(2, BaseUnit::Days));
  // A null end gives an empty optional rather than a failure.
  EXPECT_FALSE(manager.findRelationship(nullptr, b, Relationship::FS).has_value());
}

TEST_F(ScheduleRelationships, RefusalsLogAndLeaveTheListsUnchanged) {
  Activity* a = add("A");
  Activity* b = add("B");
  struct Case {
    const char* name;
    Relationship r;
    RelationshipStatus status;
    std::string message;
  };
  // Loop checking is on in every case, yet an activity related to itself must answer
  // RelationshipToSelf and not RelationshipLoop. The missing ends and the unknown types share one
  // status, so the logged message is what tells them apart.
  const Case cases[] = {
      {"to itself", link(a, a, Relationship::FS), RelationshipStatus::RelationshipToSelf,
       "Attempt to relate an activity to itself (A)"},
      {"no predecessor", link(nullptr, b, Relationship::FS), RelationshipStatus::RelationshipInvalidActivity,
       "NULL activity"},
      {"no successor", link(a, nullptr, Relationship::FS), RelationshipStatus::RelationshipInvalidActivity,
       "NULL activity"},
      {"type none", link(a, b, Relationship::None), RelationshipStatus::RelationshipInvalidActivity,
       "Invalid relationship type A -> B."},
      {"type past FF", link(a, b, 4), RelationshipStatus::RelationshipInvalidActivity,
       "Invalid relationship type A -> B."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, because some cases expect the same text and a line left from
    // the previous one would satisfy the check.
    LogCapture log;
    EXPECT_EQ(manager.addRelationship(c.r, true), c.status);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.message));
    // Looks at all four lists: a half-done add would leave a copy at one end, and the self case
    // would leave its copies in A's own two lists.
    EXPECT_FALSE(a->hasSuccessors() || a->hasPredecessors() || b->hasSuccessors() || b->hasPredecessors());
  }
}

TEST_F(ScheduleRelationships, TypeTheActivityTypesDisallowIsLoggedButKept) {
  Activity* task = add("A");
  Activity* milestone = add("M", Activity::FinishMilestone);
  LogCapture log;

  // The combination is reported as an error but the status is still RelationshipAdded, so a caller
  // cannot learn of it from the status. Compare an unknown type, which is refused outright.
  EXPECT_EQ(manager.addRelationship(link(task, milestone, Relationship::SS), true),
            RelationshipStatus::RelationshipAdded);

  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid relationship type A -> M."));
  EXPECT_TRUE(manager.hasRelationship(task, milestone, Relationship::SS));
}

TEST_F(ScheduleRelationships, DuplicateIsSameTypeAndSuccessorWhateverTheLag) {
  Activity* a = add("A");
  Activity* b = add("B");
  struct Case {
    std::int32_t type;
    std::string code;
  };
  // Different types between the same two activities are different relationships and may stand side
  // by side, so each pass adds a new one to the lists left by the pass before.
  for (const Case& c : {Case{Relationship::SS, "SS"}, Case{Relationship::SF, "SF"}, Case{Relationship::FS, "FS"},
                        Case{Relationship::FF, "FF"}}) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(manager.addRelationship(link(a, b, c.type), true), RelationshipStatus::RelationshipAdded);
    LogCapture log;
    // The lag changes from 0 days to 3 hours and the add is still refused. Duplicates are judged
    // by the ends and the type, whereas deletion compares the lag too.
    EXPECT_EQ(manager.addRelationship(link(a, b, c.type, BaseSpan(3, BaseUnit::Hours)), true),
              RelationshipStatus::RelationshipExists);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship already exists (A <=" + c.code + "=> B)"));
  }
  // Eight adds were tried, two for each of four types; the four duplicates must not have reached
  // either list.
  EXPECT_EQ(a->getSuccessors().size(), 4u);
  EXPECT_EQ(b->getPredecessors().size(), 4u);
}

TEST_F(ScheduleRelationships, LoopIsRefusedOnlyWhenChecked) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  ASSERT_EQ(manager.addRelationship(link(a, b, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  ASSERT_EQ(manager.addRelationship(link(b, c, Relationship::FS), true), RelationshipStatus::RelationshipAdded);

  // Started after the two good links, so that it holds nothing but what closing the loop logs.
  LogCapture log;
  EXPECT_EQ(manager.addRelationship(link(c, a, Relationship::FS), true), RelationshipStatus::RelationshipLoop);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "New Relationship would cause a loop in the schedule (C ==FS=> A)"));
  EXPECT_FALSE(c->hasSuccessors());
  EXPECT_FALSE(a->hasPredecessors());

  // With the check turned off the loop is stored. Code that walks the network therefore cannot
  // rely on it being free of loops; the connected-activity tests use this to build looped
  // networks.
  EXPECT_EQ(manager.addRelationship(link(c, a, Relationship::SS), false), RelationshipStatus::RelationshipAdded);
  EXPECT_TRUE(manager.hasRelationship(c, a, Relationship::SS));
}

TEST_F(ScheduleRelationships, EachLoopCheckWalksAfresh) {
  // A chain walked by one check must be walked again by the next: marks left by
  // an earlier check would hide the loop.
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  for (auto [p, s] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}}) {
    ASSERT_EQ(manager.addRelationship(link(p, s, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  }
  // Starting from A the successors lead through B and C to D, which closes the loop. The next
  // check has to pass through B and C again to reach C from A, and the third starts at B.
  EXPECT_EQ(manager.addRelationship(link(d, a, Relationship::FS), true), RelationshipStatus::RelationshipLoop);
  EXPECT_EQ(manager.addRelationship(link(c, a, Relationship::FS), true), RelationshipStatus::RelationshipLoop);
  // The type makes no difference to what counts as a loop: FF from D to B is refused as FS would
  // be, because the check looks at which activities are joined.
  EXPECT_EQ(manager.addRelationship(link(d, b, Relationship::FF), true), RelationshipStatus::RelationshipLoop);
  // Shortcuts and branches that do not close a loop.
  EXPECT_EQ(manager.addRelationship(link(a, d, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  // A second way to C alongside A -> B -> C runs in the same direction, so nothing leads from C
  // back to A.
  EXPECT_EQ(manager.addRelationship(link(a, c, Relationship::SS), true), RelationshipStatus::RelationshipAdded);
}

TEST_F(ScheduleRelationships, WouldCreateLoopFollowsSuccessorLists) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  // Diamond A -> B -> D, A -> C -> D.
  for (auto [p, s] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, d}, std::pair{c, d}}) {
    ASSERT_EQ(manager.addRelationship(link(p, s, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  }
  struct Case {
    const char* name;
    const Activity* predecessor;
    const Activity* successor;
    bool loop;
  };
  // The answer is whether the successor already leads to the predecessor. For B and C the walk
  // from C reaches D alone, so no loop would arise, although the two share both neighbours. A
  // missing end answers false, while an activity paired with itself answers true.
  const Case cases[] = {
      {"same activity", b, b, true},         {"end back to start", d, a, true},   {"middle back to start", c, a, true},
      {"start forward to end", a, d, false}, {"sibling to sibling", b, c, false}, {"no predecessor", nullptr, a, false},
      {"no successor", d, nullptr, false},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(wouldCreateLoop(testCase.predecessor, testCase.successor), testCase.loop);
  }
}

TEST_F(ScheduleRelationships, HammockPredecessorBecomesTheSuccessor) {
  struct Case {
    std::int32_t given;
    std::int32_t stored;
  };
  // Turning the relationship round also turns the type round. Hammock FS task ties the hammock's
  // finish to the task's start; told from the task's side that is start to finish, or SF. SS and
  // FF name the same end twice and stay as they are.
  const Case cases[] = {{Relationship::FS, Relationship::SF},
                        {Relationship::SF, Relationship::FS},
                        {Relationship::SS, Relationship::SS},
                        {Relationship::FF, Relationship::FF}};
  for (const Case& c : cases) {
    // Put into the IDs, as in "HFS" and "TFS", because the pairs of all four passes live in one
    // manager.
    const std::string name = relationshipTypeToAbbreviation(c.given);
    SCOPED_TRACE(name);
    Activity* hammock = add("H" + name, Activity::Hammock);
    Activity* task = add("T" + name);

    EXPECT_EQ(manager.addRelationship(link(hammock, task, c.given, BaseSpan(1, BaseUnit::Days)), true),
              RelationshipStatus::RelationshipAdded);

    // The ends and perhaps the type change, but the lag of 1 day is carried over unaltered.
    const Relationship expected = link(task, hammock, c.stored, BaseSpan(1, BaseUnit::Days));
    EXPECT_EQ(listOf(task->getSuccessors()), std::vector<Relationship>{expected});
    EXPECT_EQ(listOf(hammock->getPredecessors()), std::vector<Relationship>{expected});
    // No copy may stay under the direction that was asked for, or the relationship would be held
    // in both directions.
    EXPECT_FALSE(hammock->hasSuccessors());
    EXPECT_FALSE(task->hasPredecessors());
  }
}

TEST_F(ScheduleRelationships, HammockIsSwappedBeforeTheDuplicateCheck) {
  Activity* hammock = add("H", Activity::Hammock);
  Activity* task = add("T");
  // Already in its stored form, with the task as predecessor, so this one is not turned round.
  ASSERT_EQ(manager.addRelationship(link(task, hammock, Relationship::SF), true),
            RelationshipStatus::RelationshipAdded);
  LogCapture log;

  // Turned round, this is T SF H, which is already held. If the duplicate check ran on the
  // relationship as given, it would look for H FS T, find nothing and store a second copy.
  EXPECT_EQ(manager.addRelationship(link(hammock, task, Relationship::FS), true),
            RelationshipStatus::RelationshipExists);

  // The message names the turned form, T to H, not the one the caller passed in.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Relationship already exists (T <=SF=> H)"));
  EXPECT_EQ(task->getSuccessors().size(), 1u);
}

TEST_F(ScheduleRelationships, DeleteRemovesOnlyFullyEqualCopies) {
  Activity* a = add("A");
  Activity* b = add("B");
  const Relationship r = link(a, b, Relationship::FS, BaseSpan(2, BaseUnit::Days));
  ASSERT_EQ(manager.addRelationship(r, true), RelationshipStatus::RelationshipAdded);

  // Same ends and type, other lag: not this relationship, and not an error.
  EXPECT_TRUE(manager.deleteRelationship(link(a, b, Relationship::FS, BaseSpan(2, BaseUnit::Hours))));
  EXPECT_TRUE(manager.hasRelationship(a, b, Relationship::FS));
  // Reversed ends match neither list, and the answer is still true: a relationship absent from
  // both ends is not a failure.
  EXPECT_TRUE(manager.deleteRelationship(link(b, a, Relationship::FS)));
  EXPECT_TRUE(manager.hasRelationship(a, b, Relationship::FS));

  EXPECT_TRUE(manager.deleteRelationship(r));
  EXPECT_FALSE(a->hasSuccessors());
  EXPECT_FALSE(b->hasPredecessors());
  // Deleting again finds no copy at either end and answers true, so callers may repeat a deletion
  // without harm.
  EXPECT_TRUE(manager.deleteRelationship(r));
}

TEST_F(ScheduleRelationships, DeleteWithoutAnEndIsRefused) {
  Activity* a = add("A");
  LogCapture log;

  EXPECT_FALSE(manager.deleteRelationship(link(a, nullptr, Relationship::FS)));
  // A default relationship has neither end, the call before has a predecessor but no successor;
  // either gap is enough to refuse.
  EXPECT_FALSE(manager.deleteRelationship(Relationship()));

  // One line for each refused call. The text stops before the predecessor's value because what is
  // printed there varies.
  EXPECT_EQ(log.count(google::GLOG_ERROR,
                      "Could not delete relationship due to NULL activities in relationship. Predecessor: "),
            2);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, " Successor: "));
}

TEST_F(ScheduleRelationships, DeleteAcceptsAnElementOfTheEditedList) {
  Activity* a = add("A");
  Activity* x = add("X");
  Activity* b = add("B");
  // Added first, so that this relationship is the front of B's predecessor list and X's comes to
  // the front once it is gone.
  ASSERT_EQ(manager.addRelationship(link(a, b, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  ASSERT_EQ(manager.addRelationship(link(x, b, Relationship::FS), true), RelationshipStatus::RelationshipAdded);

  // The argument refers to an element inside a list the call itself edits. If the call still read
  // it after erasing that element, it could see X's relationship in its place, or nothing valid at
  // all, and then clear the wrong successor list. The checks on X below guard against that.
  EXPECT_TRUE(manager.deleteRelationship(b->getPredecessors().front()));

  EXPECT_FALSE(a->hasSuccessors());
  EXPECT_EQ(x->getSuccessors().size(), 1u);
  EXPECT_EQ(listOf(b->getPredecessors()), std::vector<Relationship>{link(x, b, Relationship::FS)});
}

TEST_F(ScheduleRelationships, DeleteRelationshipsOfClearsBothSidesOfEveryNeighbour) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  // A to D does not touch B and is there to show that it survives in both neighbours' lists.
  for (auto [p, s] : {std::pair{a, b}, std::pair{b, c}, std::pair{b, d}, std::pair{a, d}}) {
    ASSERT_EQ(manager.addRelationship(link(p, s, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  }
  // No run has been made, so there are no replacements, and the deletion must not create an entry
  // while looking for some to forget.
  ASSERT_TRUE(manager.getReplacements().empty());

  EXPECT_TRUE(manager.deleteRelationshipsOf(b));

  EXPECT_FALSE(b->hasPredecessors() || b->hasSuccessors());
  EXPECT_EQ(listOf(a->getSuccessors()), std::vector<Relationship>{link(a, d, Relationship::FS)});
  EXPECT_FALSE(c->hasPredecessors());
  EXPECT_EQ(listOf(d->getPredecessors()), std::vector<Relationship>{link(a, d, Relationship::FS)});
  EXPECT_TRUE(manager.getReplacements().empty());
  // With nothing left to delete the answer is still true.
  EXPECT_TRUE(manager.deleteRelationshipsOf(b));
}

TEST_F(ScheduleRelationships, DeleteRelationshipsOfTakesOnlyItsOwnCopiesOutOfTheNeighboursLists) {
  Activity* h = add("H");
  Activity* p = add("P");
  Activity* q = add("Q");
  Activity* s = add("S");
  Activity* t = add("T");
  Activity* x = add("X");
  // H's copies lie between others in each neighbour's list, and P joins H twice.
  const Relationship px = link(p, x, Relationship::FS);
  const Relationship ph = link(p, h, Relationship::FS);
  const Relationship ps = link(p, s, Relationship::SS);
  const Relationship phStarts = link(p, h, Relationship::SS);
  const Relationship pt = link(p, t, Relationship::FF);
  const Relationship qh = link(q, h, Relationship::FF, BaseSpan(2, BaseUnit::Days));
  const Relationship hs = link(h, s, Relationship::FS);
  const Relationship xs = link(x, s, Relationship::FS);
  const Relationship ht = link(h, t, Relationship::SS);
  const Relationship qt = link(q, t, Relationship::FS);
  // The order of adding fixes the order inside each list. P's successors become X, H, S, H, T,
  // with H's two copies in the middle.
  for (const Relationship& r : {px, ph, ps, phStarts, pt, qh, hs, xs, ht, qt})
    ASSERT_EQ(manager.addRelationship(r, false), RelationshipStatus::RelationshipAdded);
  // Ends and type of one of H's, another lag, and in P's list only: not a
  // copy of anything H holds.
  const Relationship phLater = link(p, h, Relationship::FS, BaseSpan(5, BaseUnit::Days));
  // Goes straight into P's list, past the manager, so H never holds a twin of it. The manager
  // would have refused it as a duplicate, since the ends and type match a relationship already
  // held.
  p->addSuccessorRelationship(phLater);

  EXPECT_TRUE(manager.deleteRelationshipsOf(h));

  using List = std::vector<Relationship>;
  EXPECT_EQ(listOf(h->getPredecessors()), List{});
  EXPECT_EQ(listOf(h->getSuccessors()), List{});
  // Of P's six entries the two that H also holds are gone, and the others keep their order. The
  // one with a lag of 5 days stays even though it names H, because the match is on the whole
  // relationship.
  EXPECT_EQ(listOf(p->getSuccessors()), (List{px, ps, pt, phLater}));
  EXPECT_EQ(listOf(q->getSuccessors()), List{qt});
  // One copy is taken from between two others, and the list must close up without changing their
  // order.
  EXPECT_EQ(listOf(s->getPredecessors()), (List{ps, xs}));
  EXPECT_EQ(listOf(t->getPredecessors()), (List{pt, qt}));
  EXPECT_EQ(listOf(x->getPredecessors()), List{px});
  EXPECT_EQ(listOf(x->getSuccessors()), List{xs});
}

// Lists put together by hand, as a converter or a fault could leave them, with
// a relationship's two lists holding different numbers of its copies.
TEST_F(ScheduleRelationships, DeleteRelationshipsOfAnswersWhetherEveryCopyHadItsTwin) {
  using List = std::vector<Relationship>;
  struct Case {
    const char* name;
    // Spoils the lists of H, which P precedes by FS and S follows by SS;
    // answers what P's successor list keeps.
    std::function<List(Activity* h, Activity* p, Activity* s)> spoil;
    // What the deletion must return: false when some copy H holds finds no partner at the other
    // end, and true otherwise. A surplus copy that only the neighbour holds does not count against
    // it.
    bool answer;
  };
  // The answer depends on the number of copies, not just on whether a match exists. Two copies on
  // H against one on P is false, two against two is true. Whatever the answer, H's own lists must
  // end up empty.
  const Case cases[] = {
      {"in step", [](Activity*, Activity*, Activity*) { return List{}; }, true},
      {"the predecessor lacks the copy H holds",
       [](Activity* h, Activity* p, Activity*) {
         // Written to H's list alone. P still holds its FS copy, but that has another type and is
         // no partner for this one.
         h->addPredecessorRelationship(link(p, h, Relationship::FF));
         return List{};
       },
       false},
      {"the successor lacks the copy H holds",
       [](Activity* h, Activity*, Activity* s) {
         // S holds the SS relationship only, so the FS copy has nothing to match at the far end.
         h->addSuccessorRelationship(link(h, s, Relationship::FS));
         return List{};
       },
       false},
      {"H holds a copy twice",
       [](Activity* h, Activity* p, Activity*) {
         // P has a single FS copy. It serves the first of H's two, and the second is left without
         // a partner.
         h->addPredecessorRelationship(link(p, h, Relationship::FS));
         return List{};
       },
       false},
      {"both hold a copy twice",
       [](Activity* h, Activity* p, Activity*) {
         h->addPredecessorRelationship(link(p, h, Relationship::FS));
         p->addSuccessorRelationship(link(p, h, Relationship::FS));
         return List{};
       },
       true},
      {"only the predecessor holds a copy",
       [](Activity* h, Activity* p, Activity*) {
         // H has no trace of this copy, so nothing leads the deletion to it. It stays in P's list
         // and the answer remains true.
         p->addSuccessorRelationship(link(p, h, Relationship::SF));
         return List{link(p, h, Relationship::SF)};
       },
       true},
      {"H related to itself in both lists",
       [](Activity* h, Activity*, Activity*) {
         // Here both ends are the same activity, so the partner of the copy in one list is in the
         // other list of H itself. Deletion has to cope with editing both of its own lists at
         // once.
         h->addPredecessorRelationship(link(h, h, Relationship::FS));
         h->addSuccessorRelationship(link(h, h, Relationship::FS));
         return List{};
       },
       true},
      {"H related to itself in one list",
       [](Activity* h, Activity*, Activity*) {
         h->addSuccessorRelationship(link(h, h, Relationship::FF));
         return List{};
       },
       false},
  };
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case its own three activities, H1, P1, S1 and so on, so that one spoiled network
    // cannot affect the next.
    const std::string n = std::to_string(++made);
    Activity* h = add("H" + n);
    Activity* p = add("P" + n);
    Activity* s = add("S" + n);
    // Both relationships go in through the manager first, which leaves the lists in step. Only
    // what the case then does can make them differ.
    ASSERT_EQ(manager.addRelationship(link(p, h, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
    ASSERT_EQ(manager.addRelationship(link(h, s, Relationship::SS), false), RelationshipStatus::RelationshipAdded);
    const List kept = c.spoil(h, p, s);

    EXPECT_EQ(manager.deleteRelationshipsOf(h), c.answer);

    EXPECT_EQ(listOf(h->getPredecessors()), List{});
    EXPECT_EQ(listOf(h->getSuccessors()), List{});
    EXPECT_EQ(listOf(p->getSuccessors()), kept);
    EXPECT_EQ(listOf(s->getPredecessors()), List{});
  }
}

namespace {

// The same random network in whichever schedule it is made: tasks with a few
// hammocks and milestones, relationships of any type and lag (loops
// allowed), then lists spoiled by hand: copies on one side only, doubled,
// activities related to themselves, and copies lying in the list of an
// activity they do not touch.
std::vector<Activity*> spoiltNetwork(ActivityManager& manager, unsigned seed) {
  // The generator starts from the seed alone, so two managers given the same seed see the same
  // draws and get matching networks. Any new draw must not depend on anything that differs between
  // managers, such as addresses.
  std::mt19937 random(seed);
  // Now and then a large one, whose first activity follows every other.
  const bool large = seed % 10 == 0;
  // Seeds 10, 20, 30 and so on give 400 activities, the others between 4 and 19.
  const int count = large ? 400 : 4 + static_cast<int>(random() % 16);
  std::vector<Activity*> all;
  for (int i = 0; i < count; ++i) {
    Activity activity("N" + std::to_string(i), BaseUnit::Days);
    // Indexes 3, 10 and 17 become hammocks and 5 and 12 finish milestones. Even the smallest
    // network of 4 activities therefore has one hammock, whose outgoing relationships the manager
    // turns round.
    activity.setType(i % 7 == 3 ? Activity::Hammock : i % 7 == 5 ? Activity::FinishMilestone : Activity::Task);
    all.push_back(manager.addActivity(activity));
  }
  std::uniform_int_distribution<std::size_t> anyOne(0, all.size() - 1);
  // The two ends are drawn independently and may be the same activity. Four types and lags of 0 or
  // 1 day leave few combinations, so equal copies turn up often, which the doubled lists rely on.
  const auto anyRelationship = [&] {
    Relationship r(all[anyOne(random)], all[anyOne(random)]);
    r.setType(static_cast<std::int32_t>(random() % 4));
    r.setLag(BaseSpan(static_cast<std::int32_t>(random() % 2), BaseUnit::Days));
    return r;
  };
  // Adding at random brings self relations, duplicates and disallowed types, and each logs an
  // error. The capture takes these expected lines while the network is made.
  const LogCapture quiet;
  for (int n = 0; n < 3 * count; ++n) manager.addRelationship(anyRelationship(), false);
  // Large networks only: all but the first activity are tied to the first one. Where the other is
  // a hammock the manager turns the relationship round, so the first activity ends up with long
  // lists on both sides.
  for (std::size_t i = 1; large && i < all.size(); ++i) {
    Relationship r(all[i], all[0]);
    r.setType(static_cast<std::int32_t>(random() % 4));
    manager.addRelationship(r, false);
  }
  // For 4 activities this is 3 spoilings, for 400 it is 201.
  for (int n = 0; n < count / 2 + 1; ++n) {
    const Relationship r = anyRelationship();
    // These edits go to the activities directly, so none of the manager's checks apply. Self
    // relations, exact duplicates and hammocks as predecessors can all get in this way, on one
    // side or on both.
    switch (random() % 6) {
      case 0:
        r.getSuccessor()->addPredecessorRelationship(r);
        break;
      case 1:
        r.getPredecessor()->addSuccessorRelationship(r);
        break;
      case 2:
        r.getPredecessor()->addSuccessorRelationship(r);
        r.getSuccessor()->addPredecessorRelationship(r);
        break;
      case 3: {
        Activity* holder = all[anyOne(random)];
        // Doubles a copy at one end without touching the other, which is what makes a later
        // deletion run out of partners.
        if (holder->hasSuccessors()) holder->addSuccessorRelationship(holder->getSuccessors().back());
        break;
      }
      case 4:
        // The holder is drawn apart from the relationship's ends, so the copy may lie with an
        // activity that it does not name.
        all[anyOne(random)]->addPredecessorRelationship(r);
        break;
      default:
        all[anyOne(random)]->addSuccessorRelationship(r);
        break;
    }
  }
  return all;
}

// Every list of the schedule, in store order, by IDs.
std::string listsText(const ActivityManager& manager) {
  // IDs stand in for pointers, as the same activity has a different address in each manager. Just
  // the count of the lag is written, not its unit, so lags that differ only in unit look alike.
  const auto text = [](const Relationship& r) {
    return r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + "+" + std::to_string(r.getLag().count) + " " +
           r.getSuccessor()->getId();
  };
  std::string lists;
  // Both the order of activities and the order inside each list go into the text, so two equal
  // texts mean the lists match entry by entry and not merely as sets.
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    lists += (*it)->getId() + ":";
    for (const Relationship& r : (*it)->getPredecessors()) lists += " [" + text(r) + "]";
    lists += " |";
    for (const Relationship& r : (*it)->getSuccessors()) lists += " [" + text(r) + "]";
    lists += "\n";
  }
  return lists;
}

}  // namespace

// Deleting one at a time is the measure: what it leaves, what it answers and
// what it logs, whatever order the relationships are given in.
TEST_F(ScheduleRelationships, DeletingSeveralAtOnceLeavesWhatDeletingThemOneByOneLeaves) {
  // How often each answer came, so that both are known to be checked.
  int answered[2] = {0, 0};
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    // One manager is edited a call at a time and serves as the measure, one gets the batch in the
    // same order, and one gets it shuffled.
    ActivityManager oneByOne(BaseUnit::Days);
    ActivityManager atOnce(BaseUnit::Days);
    ActivityManager shuffled(BaseUnit::Days);
    const std::vector<Activity*> reference = spoiltNetwork(oneByOne, seed);
    const std::vector<Activity*> together = spoiltNetwork(atOnce, seed);
    const std::vector<Activity*> reordered = spoiltNetwork(shuffled, seed);
    // If the three networks did not start out equal, any later difference would say nothing about
    // the deletions.
    ASSERT_EQ(listsText(atOnce), listsText(oneByOne));

    // What to delete, by the indexes of the ends (-1 for none): copies from
    // any list, repeats, one that is not held and, every other time, one
    // without an end.
    struct Doomed {
      int predecessor;
      int successor;
      std::int32_t type;
      BaseSpan lag;
    };
    std::mt19937 random(seed + 1000);
    // Carries a choice made in the reference network over to the other managers: a pointer becomes
    // an index here and is turned back into each manager's own pointer later.
    std::unordered_map<const Activity*, int> indexOf;
    for (std::size_t i = 0; i < reference.size(); ++i) indexOf[reference[i]] = static_cast<int>(i);
    std::vector<Doomed> doomed;
    for (const Activity* activity : reference) {
      // Both lists are gone through, so a relationship held properly at both ends has two chances
      // of being picked and may be asked for twice.
      for (const RelationshipList* list : {&activity->getPredecessors(), &activity->getSuccessors()}) {
        for (const Relationship& r : *list) {
          if (random() % 3 != 0) continue;
          const Doomed d{indexOf[r.getPredecessor()], indexOf[r.getSuccessor()], r.getType(), r.getLag()};
          doomed.push_back(d);
          // An immediate repeat. The first request may use up the only copy, so the second has to
          // behave as it would one by one.
          if (random() % 4 == 0) doomed.push_back(d);
        }
      }
    }
    // The network's lags are 0 or 1 day, so nothing equals this one with 9 days.
    doomed.push_back({0, 1, Relationship::FS, BaseSpan(9, BaseUnit::Days)});
    // Kept as a number because it is also the expected count of refusal lines: 1 for even seeds, 0
    // for odd.
    const int withoutEnd = seed % 2 == 0 ? 1 : 0;
    if (withoutEnd) doomed.push_back({-1, 1, Relationship::FS, BaseSpan(0, BaseUnit::Days)});
    const auto inSchedule = [](const std::vector<Activity*>& all, const std::vector<Doomed>& list) {
      std::vector<Relationship> relationships;
      for (const Doomed& d : list) {
        Relationship r(d.predecessor < 0 ? nullptr : all[static_cast<std::size_t>(d.predecessor)],
                       all[static_cast<std::size_t>(d.successor)]);
        r.setType(d.type);
        r.setLag(d.lag);
        relationships.push_back(r);
      }
      return relationships;
    };

    // The lines name the ends by address, which differs between schedules.
    const std::string refused = "Could not delete relationship due to NULL activities in relationship.";
    LogCapture log;
    bool expected = true;
    // The deletion stands on the left of the && so that it runs even after an earlier one has
    // answered false. The other way round, the first failure would skip the rest and the reference
    // lists would be wrong.
    for (const Relationship& r : inSchedule(reference, doomed)) expected = oneByOne.deleteRelationship(r) && expected;
    ASSERT_EQ(log.count(google::GLOG_ERROR, refused), withoutEnd);
    ++answered[expected ? 1 : 0];
    log.clear();
    // One answer for the whole batch: true only if each single deletion would have answered true.
    EXPECT_EQ(atOnce.deleteRelationships(inSchedule(together, doomed)), expected);
    EXPECT_EQ(log.count(google::GLOG_ERROR, refused), withoutEnd);
    // The refusal is the only error allowed. Copies that lack a partner show in the answer and not
    // in the log.
    EXPECT_EQ(log.texts(google::GLOG_ERROR).size(), static_cast<std::size_t>(withoutEnd));
    EXPECT_EQ(listsText(atOnce), listsText(oneByOne));
    // The list is rebuilt from the shuffled indexes, so the third manager gets the same requests
    // in another order and must still end with the same lists.
    std::shuffle(doomed.begin(), doomed.end(), random);
    EXPECT_EQ(shuffled.deleteRelationships(inSchedule(reordered, doomed)), expected);
    EXPECT_EQ(listsText(shuffled), listsText(oneByOne));

    // Then every relationship of one activity: its predecessors' copies one
    // by one, then its successors' as the list then stands.
    const std::size_t hub = seed % 10 == 0 ? 0 : random() % reference.size();
    // A copy and not a reference, because the loop deletes from the very list it would otherwise
    // be walking.
    const RelationshipList predecessors = reference[hub]->getPredecessors();
    expected = true;
    for (const Relationship& r : predecessors) expected = oneByOne.deleteRelationship(r) && expected;
    // Read after the first loop on purpose. A relationship of the hub to itself may already have
    // gone from both lists there and must not be asked for a second time.
    const RelationshipList successors = reference[hub]->getSuccessors();
    for (const Relationship& r : successors) expected = oneByOne.deleteRelationship(r) && expected;
    ++answered[expected ? 1 : 0];
    EXPECT_EQ(atOnce.deleteRelationshipsOf(together[hub]), expected);
    EXPECT_EQ(listsText(atOnce), listsText(oneByOne));
  }
  // Each seed gives two answers, 120 in total. If nearly all were the same, one of the outcomes
  // would hardly have been tested.
  EXPECT_GT(answered[0], 5);
  EXPECT_GT(answered[1], 5);
}

// Adding one at a time is the measure: what each answers, what the lists
// hold after and what is logged, in order.
TEST_F(ScheduleRelationships, AddingSeveralAtOnceAnswersAndLogsWhatAddingThemOneByOneDoes) {
  // The lines of a null end name the other by address, which differs between
  // schedules.
  const auto logged = [](const LogCapture& log) {
    std::vector<std::string> texts = log.texts(google::GLOG_ERROR);
    for (std::string& text : texts) {
      // Each search starts two characters past the prefix just handled. Starting at the prefix
      // itself would find it again and never end.
      for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
        // No further character means the address runs to the end of the text. Otherwise, with the
        // prefix at 10 and the first other character at 16, the four digits from 12 to 15 become a
        // single "?".
        const std::size_t digits = text.find_first_not_of("0123456789abcdef", at + 2);
        text.replace(at + 2, (digits == std::string::npos ? text.size() : digits) - at - 2, "?");
      }
    }
    return texts;
  };
  std::map<RelationshipStatus, int> answered;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    ActivityManager oneByOne(BaseUnit::Days);
    ActivityManager atOnce(BaseUnit::Days);
    ActivityManager quietly(BaseUnit::Days);
    const std::vector<Activity*> reference = spoiltNetwork(oneByOne, seed);
    const std::vector<Activity*> together = spoiltNetwork(atOnce, seed);
    const std::vector<Activity*> quiet = spoiltNetwork(quietly, seed);

    // By the indexes of the ends (-1 for none): any two activities, repeats
    // of the batch's own and the ends of relationships held, with any lag.
    struct Added {
      int predecessor;
      int successor;
      std::int32_t type;
      std::int32_t lag;
    };
    std::mt19937 random(seed + 2000);
    const int count = static_cast<int>(reference.size());
    std::unordered_map<const Activity*, int> indexOf;
    for (int i = 0; i < count; ++i) indexOf[reference[static_cast<std::size_t>(i)]] = i;
    std::vector<Added> added;
    // For 10 activities this makes 28 draws. Some add nothing, as when there is nothing yet to
    // repeat or the chosen activity has no successors.
    for (int n = 0; n < 2 * count + 8; ++n) {
      const auto anyOne = [&] { return static_cast<int>(random() % static_cast<unsigned>(count)); };
      const int lag = static_cast<int>(random() % 3);
      switch (random() % 8) {
        case 0:
          // Repeats an earlier entry of the batch with the same lag, so the batch has to notice
          // duplicates among its own entries as well as those already stored.
          if (!added.empty()) added.push_back(added[random() % added.size()]);
          break;
        case 1: {
          const Activity* holder = reference[static_cast<std::size_t>(anyOne())];
          if (!holder->hasSuccessors()) break;
          const Relationship& r = holder->getSuccessors()[random() % holder->getSuccessors().size()];
          // Ends and type come from a stored relationship but the lag is drawn anew, since a
          // duplicate must be recognised whatever its lag.
          added.push_back({indexOf[r.getPredecessor()], indexOf[r.getSuccessor()], r.getType(), lag});
          break;
        }
        case 2:
          // Each end is missing at least half the time, which gives a missing predecessor, a
          // missing successor, both missing, or now and then neither.
          added.push_back({random() % 2 == 0 ? -1 : anyOne(), random() % 2 == 0 ? -1 : anyOne(), Relationship::FS, 0});
          break;
        case 3:
          // Draws types from -1 to 4. The draws elsewhere use 0 to 3, so this reaches one step
          // past them on either side.
          added.push_back({anyOne(), anyOne(), static_cast<std::int32_t>(random() % 6) - 1, lag});
          break;
        default:
          added.push_back({anyOne(), anyOne(), static_cast<std::int32_t>(random() % 4), lag});
          break;
      }
    }
    const auto inSchedule = [&added](const std::vector<Activity*>& all) {
      // Turns -1 into a null end; any other index is looked up in the manager the list is made
      // for.
      const auto end = [&all](int index) { return index < 0 ? nullptr : all[static_cast<std::size_t>(index)]; };
      std::vector<Relationship> relationships;
      for (const Added& a : added) {
        Relationship r(end(a.predecessor), end(a.successor));
        r.setType(a.type);
        r.setLag(BaseSpan(a.lag, BaseUnit::Days));
        relationships.push_back(r);
      }
      return relationships;
    };
    // Only odd seeds check for loops, so they alone can answer RelationshipLoop, while even seeds
    // let loops into the lists.
    const bool checkLoops = seed % 2 == 1;

    LogCapture log;
    std::vector<RelationshipStatus> expected;
    // Each add sees what the earlier ones stored, so a loop or a duplicate may arise from within
    // the batch. The batch call has to answer as if it had worked in this order.
    for (const Relationship& r : inSchedule(reference)) expected.push_back(oneByOne.addRelationship(r, checkLoops));
    const std::vector<std::string> expectedLog = logged(log);
    for (const RelationshipStatus status : expected) ++answered[status];

    log.clear();
    // One status per given relationship, in the order given, compared entry by entry.
    EXPECT_EQ(atOnce.addRelationships(inSchedule(together), checkLoops), expected);
    EXPECT_EQ(logged(log), expectedLog);
    EXPECT_EQ(listsText(atOnce), listsText(oneByOne));

    log.clear();
    // Quiet may change the log and nothing else: statuses and lists must equal those of the
    // reporting call.
    EXPECT_EQ(quietly.addRelationships(inSchedule(quiet), checkLoops, ActivityManager::AddReport::Quiet), expected);
    // Quiet leaves out duplicates and types the activity types do not allow,
    // but still names a type that is no type at all.
    const auto isTypeRefusal = [](const std::string& text) {
      return text.find("Invalid relationship type") != std::string::npos;
    };
    std::vector<std::string> withoutDuplicates;
    for (const std::string& text : expectedLog) {
      // Takes all type refusals out of the reference log, because the text is the same for a
      // disallowed type, which Quiet omits, and for an unknown one, which it keeps. The two cannot
      // be told apart here, so the kept ones are counted separately.
      if (text.find("Relationship already exists") == std::string::npos && !isTypeRefusal(text))
        withoutDuplicates.push_back(text);
    }
    std::vector<std::string> quietLog = logged(log);
    const auto typeRefusals = std::count_if(quietLog.begin(), quietLog.end(), isTypeRefusal);
    std::erase_if(quietLog, isTypeRefusal);
    EXPECT_EQ(quietLog, withoutDuplicates);
    // The expected number comes from the input and not from the log. It counts an unknown type
    // only where both ends are present and differ, which shows that missing ends and self
    // relations are refused before the type is looked at. Duplicates and loops play no part, so
    // the type is judged before those.
    EXPECT_EQ(typeRefusals, std::count_if(added.begin(), added.end(), [](const Added& a) {
                return a.predecessor >= 0 && a.successor >= 0 && a.predecessor != a.successor &&
                       !Relationship::isKnownType(a.type);
              }));
    EXPECT_EQ(listsText(quietly), listsText(oneByOne));
  }
  // Guards the random input: if a change to the draws made one status rare, the comparisons would
  // pass without testing it.
  for (const RelationshipStatus status : {RelationshipStatus::RelationshipAdded, RelationshipStatus::RelationshipExists,
                                          RelationshipStatus::RelationshipToSelf, RelationshipStatus::RelationshipLoop,
                                          RelationshipStatus::RelationshipInvalidActivity}) {
    EXPECT_GT(answered[status], 5) << static_cast<int>(status);
  }
}

// A, finished B's predecessor, is replaced past it by A FS C; E likewise by
// E FS C. Deleting A's relationships leaves only E's replacement.
TEST_F(ScheduleRelationships, DeleteRelationshipsOfForgetsTheReplacementsLeadingToOrFromTheActivity) {
  for (const auto& calendar : makeDefaultCalendars()) manager.addCalendar(calendar);
  manager.setDefaultCalendar(manager.getCalendarByName("5 Day"));
  manager.setProjectStart(scheduletest::at(2024, 1, 1));
  const auto task = [this](const std::string& id) {
    Activity activity(id, BaseUnit::Days);
    activity.setOriginalDuration(scheduletest::days(5));
    activity.setDurationAtCompletion(scheduletest::days(5));
    return manager.addActivity(activity);
  };
  Activity* a = task("A");
  Activity* b = task("B");
  // B has both started and finished before the data date of 10 January, which is what makes the
  // relationships through it subject to replacement.
  b->setActualPeriod(Period(scheduletest::at(2024, 1, 2), scheduletest::at(2024, 1, 4)));
  Activity* c = task("C");
  Activity* e = task("E");
  const Relationship ab = link(a, b, Relationship::FS);
  const Relationship eb = link(e, b, Relationship::FS);
  const Relationship bc = link(b, c, Relationship::FS);
  for (const Relationship& r : {ab, eb, bc})
    ASSERT_EQ(manager.addRelationship(r, false), RelationshipStatus::RelationshipAdded);
  const Instant dataDate = scheduletest::at(2024, 1, 10);
  std::vector<Activity*> hammocks;
  // The reset and the retained logic are called directly, in this order, so that replacements
  // exist without a complete scheduling run.
  manager.resetScheduleData(dataDate, ScheduleOptions(), hammocks);
  manager.applyRetainedLogic(dataDate, ScheduleOptions());
  const Relationship ac = link(a, c, Relationship::FS);
  const Relationship ec = link(e, c, Relationship::FS);
  using List = std::vector<Relationship>;
  // One entry for each relationship touching B: the two leading in each map to one replacement,
  // and the one from B to C maps to both.
  ASSERT_EQ(manager.getReplacements().size(), 3u);
  ASSERT_EQ(manager.getRetainedLogicReplacements(ab), List{ac});
  ASSERT_EQ(manager.getRetainedLogicReplacements(eb), List{ec});
  const List throughB = manager.getRetainedLogicReplacements(bc);
  // Compared as sets because the order of the two replacements is no part of what is promised
  // here.
  ASSERT_EQ(std::unordered_set<Relationship>(throughB.begin(), throughB.end()),
            (std::unordered_set<Relationship>{ac, ec}));

  EXPECT_TRUE(manager.deleteRelationshipsOf(a));

  // Two things have gone: the entry whose key started at A, and A's replacement within the entry
  // for B to C. That entry itself stays, since it still holds the replacement from E.
  EXPECT_EQ(manager.getReplacements(), (ActivityManager::ReplacementMap{{eb, {ec}}, {bc, {ec}}}));
  EXPECT_EQ(manager.getRetainedLogicRelationships(c), List{ec});

  // Deleting a relationship forgets only its own entry.
  EXPECT_TRUE(manager.deleteRelationships(List{eb}));
  // E's replacement remains under B to C, although the entry for E's own relationship was removed.
  EXPECT_EQ(manager.getReplacements(), (ActivityManager::ReplacementMap{{bc, {ec}}}));
}

TEST_F(ScheduleRelationships, ListsFollowTheGivenActivities) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  const Relationship ab = link(a, b, Relationship::FS);
  const Relationship bc = link(b, c, Relationship::SS);
  const Relationship ca = link(c, a, Relationship::FF);
  for (const Relationship& r : {ab, bc, ca})
    ASSERT_EQ(manager.addRelationship(r, false), RelationshipStatus::RelationshipAdded);

  // Successors before predecessors; a relationship between listed activities twice.
  EXPECT_EQ(manager.getRelationshipsOf(b), (std::vector<Relationship>{bc, ab}));
  // For A its successor link and then the one from C; for B the link to C and then the one from A.
  // The link between A and B appears twice because each listed activity contributes it.
  EXPECT_EQ(manager.getRelationshipsOf({a, b}), (std::vector<Relationship>{ab, ca, bc, ab}));
  EXPECT_TRUE(manager.getRelationshipsOf(nullptr).empty());

  // Both ends must be listed, so the links to and from C are left out. Nulls are skipped, and
  // naming B twice does not repeat the result.
  EXPECT_EQ(manager.getRelationshipsAmong({b, a, nullptr, b}), std::vector<Relationship>{ab});
  EXPECT_EQ(manager.getRelationshipsAmong({a, b, c}), (std::vector<Relationship>{ab, bc, ca}));

  // Each once: the listed ones' successors, then predecessors from outside.
  EXPECT_EQ(manager.getRelationshipsTouching({a, b}), (std::vector<Relationship>{ab, bc, ca}));
  EXPECT_EQ(manager.getRelationshipsTouching({b, nullptr, b}), (std::vector<Relationship>{bc, ab}));
  // The order follows the activities as given: C's successors, then A's, then B's. All
  // predecessors are listed themselves, so nothing is left to add from outside.
  EXPECT_EQ(manager.getRelationshipsTouching({c, a, b}), (std::vector<Relationship>{ca, ab, bc}));

  EXPECT_TRUE(manager.areRelated(a, b));
  // Unlike hasRelationship, this one has no direction.
  EXPECT_TRUE(manager.areRelated(b, a));
  EXPECT_FALSE(manager.areRelated(a, add("D")));
  EXPECT_FALSE(manager.areRelated(nullptr, a));

  // Starts with an entry to show that the call appends to the vector and does not clear it.
  std::vector<Relationship> all{ab};
  manager.getRelationships(all);
  EXPECT_EQ(all, (std::vector<Relationship>{ab, ab, bc, ca}));
}

TEST_F(ScheduleRelationships, ConnectedActivitiesAreUpstreamAndDownstreamOnly) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  Activity* e = add("E");
  // Chain A -> B -> C, sibling D -> B, and E alone.
  for (auto [p, s] : {std::pair{a, b}, std::pair{b, c}, std::pair{d, b}}) {
    ASSERT_EQ(manager.addRelationship(link(p, s, Relationship::FS), true), RelationshipStatus::RelationshipAdded);
  }
  using Set = std::unordered_set<const Activity*>;
  EXPECT_EQ(manager.getConnectedActivities(b), (Set{a, b, c, d}));
  // D is left out: it could be reached only by going down to B and then up again, and the walk
  // does not turn round.
  EXPECT_EQ(manager.getConnectedActivities(a), (Set{a, b, c}));
  // From C, going upstream alone passes B and reaches both A and D.
  EXPECT_EQ(manager.getConnectedActivities(c), (Set{a, b, c, d}));
  EXPECT_EQ(manager.getConnectedActivities(e), Set{e});
  EXPECT_TRUE(manager.getConnectedActivities(nullptr).empty());
  // Several at once: the union of each one's, D reaching neither A nor E.
  using List = std::vector<const Activity*>;
  EXPECT_EQ(manager.getConnectedActivities(List{a, d}), (Set{a, b, c, d}));
  // Repeats and nulls among the starts change nothing, and an activity without relationships is
  // still connected to itself.
  EXPECT_EQ(manager.getConnectedActivities(List{e, nullptr, a, a}), (Set{a, b, c, e}));
  EXPECT_TRUE(manager.getConnectedActivities(List{}).empty());
}

TEST_F(ScheduleRelationships, ConnectedActivitiesReachPastALoop) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  ASSERT_EQ(manager.addRelationship(link(a, b, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
  // Closes the loop, which is why these adds leave loop checking off.
  ASSERT_EQ(manager.addRelationship(link(b, a, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
  ASSERT_EQ(manager.addRelationship(link(b, c, Relationship::FS), false), RelationshipStatus::RelationshipAdded);

  // B is upstream of A as well as downstream; what follows B still counts.
  EXPECT_EQ(manager.getConnectedActivities(a), (std::unordered_set<const Activity*>{a, b, c}));
}

TEST_F(ScheduleRelationships, ConnectedActivityListHoldsEachOnceStartsFirst) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  // Related to nothing, so its turning up in a list would show a walk going through the store
  // instead of along relationships.
  add("E");
  // A and B in a loop, both before C; D after C: C is reached by both walks
  // from A, and again through the loop.
  for (auto [p, s] : {std::pair{a, b}, std::pair{b, a}, std::pair{b, c}, std::pair{c, d}}) {
    ASSERT_EQ(manager.addRelationship(link(p, s, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
  }
  // Activities of another schedule are walked as well, through their own
  // relationships.
  ActivityManager other(BaseUnit::Days);
  Activity* x = other.addActivity(Activity("X", BaseUnit::Days));
  Activity* y = other.addActivity(Activity("Y", BaseUnit::Days));
  ASSERT_EQ(other.addRelationship(link(x, y, Relationship::FS), false), RelationshipStatus::RelationshipAdded);

  using List = std::vector<const Activity*>;
  using Set = std::unordered_set<const Activity*>;
  struct Case {
    const char* name;
    List starts;
    Set connected;
  };
  const std::vector<Case> cases = {
      {"from the middle of the loop", {c, b}, {a, b, c, d}},
      {"repeats and nulls", {a, nullptr, a, c}, {a, b, c, d}},
      {"the last alone", {d}, {a, b, c, d}},
      {"another schedule's", {y, nullptr}, {x, y}},
      {"both schedules", {x, d}, {a, b, c, d, x, y}},
      {"nothing", {}, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    const List list = manager.listConnectedActivities(tc.starts);
    EXPECT_EQ(Set(list.begin(), list.end()), tc.connected);
    EXPECT_EQ(list.size(), tc.connected.size()) << "an activity listed twice";
    // The starts as the list should show them: in the given order, without nulls and without
    // repeats. A, null, A, C becomes A, C.
    List starts;
    for (const Activity* start : tc.starts) {
      if (start != nullptr && std::find(starts.begin(), starts.end(), start) == starts.end()) starts.push_back(start);
    }
    // Must stop the test here, because the next line steps that many places into the list and
    // would pass its end if it were shorter.
    ASSERT_GE(list.size(), starts.size());
    EXPECT_EQ(List(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(starts.size())), starts);
    EXPECT_EQ(manager.getConnectedActivities(tc.starts), tc.connected);
    const List inSlotOrder = manager.listConnectedActivitiesInSlotOrder(tc.starts);
    EXPECT_EQ(Set(inSlotOrder.begin(), inSlotOrder.end()), tc.connected);
    EXPECT_EQ(inSlotOrder.size(), tc.connected.size()) << "an activity listed twice in slot order";
    List visited;
    // Having a callback must not change the result, so this list is compared with the one made
    // without it.
    EXPECT_EQ(
        manager.listConnectedActivities(tc.starts, [&visited](const Activity& listed) { visited.push_back(&listed); }),
        list);
    EXPECT_EQ(visited, list);
  }
}

TEST_F(ScheduleRelationships, ConnectedActivityListOfAWideMeshIsWhatEachWalkReaches) {
  // Long queues, fans and loops: every fifth activity starts a fan of links
  // to the next ten, every seventh links back to a third of its number.
  constexpr int count = 120;
  std::vector<Activity*> activities;
  for (int i = 0; i < count; ++i) activities.push_back(add("M" + std::to_string(i)));
  // A second record of the network by index, kept outside the manager, so that the expected answer
  // does not depend on the lists under test.
  std::vector<std::vector<const Activity*>> successors(count), predecessors(count);
  const auto linkOnce = [&](int p, int s) {
    // A repeat would be refused by the manager, and recording it anyway would make the plain lists
    // disagree with the stored ones.
    if (manager.hasRelationship(activities[p], activities[s], Relationship::FS)) return;
    ASSERT_EQ(manager.addRelationship(link(activities[p], activities[s], Relationship::FS), false),
              RelationshipStatus::RelationshipAdded);
    successors[p].push_back(activities[s]);
    predecessors[s].push_back(activities[p]);
  };
  for (int i = 0; i + 1 < count; ++i) {
    if (i % 5 == 0) {
      // Cut off at the last index: 115 links to 116 up to 119 and no further.
      for (int s = i + 1; s <= std::min(i + 10, count - 1); ++s) linkOnce(i, s);
    }
    // Index 6 leads back to 2 and 13 back to 4. Together with the forward fans this closes loops
    // of many lengths.
    if (i % 7 == 6) linkOnce(i, i / 3);
  }
  // One walk over the plain lists, one way.
  const auto reached = [&](const std::vector<const Activity*>& starts,
                           const std::vector<std::vector<const Activity*>>& next) {
    // The starts count as seen from the beginning, so a loop leading back to one does not queue it
    // again.
    std::unordered_set<const Activity*> seen(starts.begin(), starts.end());
    std::vector<const Activity*> queue(starts.begin(), starts.end());
    // Goes by index because the queue grows inside the loop, and adding to a vector can invalidate
    // its iterators.
    for (std::size_t q = 0; q < queue.size(); ++q) {
      const std::size_t index =
          static_cast<std::size_t>(std::find(activities.begin(), activities.end(), queue[q]) - activities.begin());
      for (const Activity* other : next[index]) {
        if (seen.insert(other).second) queue.push_back(other);
      }
    }
    return seen;
  };
  using List = std::vector<const Activity*>;
  for (const List& starts : {List{activities[0]}, List{activities[60]}, List{activities[119], activities[33]},
                             List(activities.begin(), activities.end())}) {
    SCOPED_TRACE(starts.front()->getId());
    std::unordered_set<const Activity*> expected = reached(starts, predecessors);
    // Copied before the downstream activities are merged in, since the check needs to know which
    // ones belong at the front.
    const std::unordered_set<const Activity*> upstream = expected;
    // The downstream walk begins again at the starts and not at what the upstream walk found;
    // otherwise siblings would count as connected.
    for (const Activity* below : reached(starts, successors)) expected.insert(below);
    expectConnectedList(manager, starts, upstream, expected);
  }
}

TEST_F(ScheduleRelationships, ConnectedActivitiesInSlotOrderFollowEveryChangeBetweenTwoCalls) {
  // Each step changes the network or the slots, then both lists must hold
  // what the schedule holds now, not what an earlier call saw.
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  using List = std::vector<const Activity*>;
  using Set = std::unordered_set<const Activity*>;
  // Asks for the slot-order list first and then the walked one at every step, so anything kept
  // from an earlier call would show up against the new expectation.
  const auto expectConnected = [this](const List& starts, const Set& expected) {
    const List inSlotOrder = manager.listConnectedActivitiesInSlotOrder(starts);
    EXPECT_EQ(Set(inSlotOrder.begin(), inSlotOrder.end()), expected);
    EXPECT_EQ(inSlotOrder.size(), expected.size()) << "an activity listed twice";
    const List walked = manager.listConnectedActivities(starts);
    EXPECT_EQ(Set(walked.begin(), walked.end()), expected);
  };
  ASSERT_EQ(manager.addRelationship(link(a, b, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
  expectConnected({b}, {a, b});
  {
    SCOPED_TRACE("a relationship added");
    ASSERT_EQ(manager.addRelationship(link(c, b, Relationship::SS), false), RelationshipStatus::RelationshipAdded);
    expectConnected({b}, {a, b, c});
    // C is now upstream of B, but from A the way leads down to B and stops, so C must not appear.
    expectConnected({a}, {a, b});
  }
  {
    SCOPED_TRACE("a relationship removed");
    ASSERT_TRUE(manager.deleteRelationship(link(a, b, Relationship::FS)));
    expectConnected({b}, {b, c});
    expectConnected({a}, {a});
  }
  {
    SCOPED_TRACE("an activity deleted with its relationships");
    ASSERT_EQ(manager.addRelationship(link(b, d, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
    expectConnected({c}, {b, c, d});
    // B was the only link between C and D, so both must stand alone afterwards.
    ASSERT_TRUE(manager.deleteActivity(b));
    expectConnected({c}, {c});
    expectConnected({d}, {d});
  }
  {
    // The new activities take the freed slot and the first free ones after
    // it; their relationships are not those of the slot's former activity.
    SCOPED_TRACE("activities made in freed slots");
    Activity* e = add("E");
    Activity* f = add("F");
    ASSERT_EQ(manager.addRelationship(link(d, e, Relationship::FS), false), RelationshipStatus::RelationshipAdded);
    ASSERT_EQ(manager.addRelationship(link(e, a, Relationship::FF), false), RelationshipStatus::RelationshipAdded);
    // C was tied to the activity deleted just before. If the new activity in a freed slot
    // inherited old links, C would seem connected again.
    expectConnected({c}, {c});
    expectConnected({e}, {a, d, e});
    expectConnected({d, f}, {a, d, e, f});
    expectConnected({a, c}, {a, c, d, e});
  }
}

namespace {

// `made` activities, one in `share` of them deleted and made again in the
// freed slots, in shuffled order: the storage order is neither the order of
// slots nor that of making.
std::vector<Activity*> madeInFreedSlots(ActivityManager& manager, std::mt19937& random, int made, std::size_t share) {
  std::vector<Activity*> all;
  for (int i = 0; i < made; ++i) all.push_back(manager.addActivity(Activity("R" + std::to_string(i), BaseUnit::Days)));
  std::shuffle(all.begin(), all.end(), random);
  // With 40 activities and a share of 4, 10 are deleted and 10 made again, so the number stays at
  // 40.
  const std::size_t deleted = all.size() / share;
  for (std::size_t i = 0; i < deleted; ++i) EXPECT_TRUE(manager.deleteActivity(all[i]));
  // The deleted activities' pointers are dropped before anything else uses the vector.
  all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(deleted));
  for (std::size_t i = 0; i < deleted; ++i)
    all.push_back(manager.addActivity(Activity("S" + std::to_string(i), BaseUnit::Days)));
  std::shuffle(all.begin(), all.end(), random);
  return all;
}

// `links` tries at a relationship of any type between two of `all` (loops
// allowed); `added` hears of each one added, by the indexes of its ends.
void linkRandomly(ActivityManager& manager, const std::vector<Activity*>& all, std::mt19937& random, std::size_t links,
                  const std::function<void(std::size_t, std::size_t)>& added = {}) {
  // Needs at least one activity: for an empty vector the upper bound would wrap round to a huge
  // index.
  std::uniform_int_distribution<std::size_t> anyOne(0, all.size() - 1);
  for (std::size_t n = 0; n < links; ++n) {
    const std::size_t p = anyOne(random);
    const std::size_t s = anyOne(random);
    // Skipped rather than refused by the manager, so fewer than `links` relationships may result.
    if (p == s) continue;
    Relationship r(all[p], all[s]);
    r.setType(static_cast<std::int32_t>(random() % 4));
    // Refused duplicates are not reported, so the caller's record matches the store. The indexes
    // are those drawn, so they give the stored direction only where the manager does not turn the
    // relationship round, as it does for a hammock predecessor. The test for an empty callback is
    // needed because calling one throws.
    if (manager.addRelationship(r, false) == RelationshipStatus::RelationshipAdded && added) added(p, s);
  }
}

}  // namespace

TEST(ConnectedActivities, RandomNetworksListWhatAPlainWalkReachesWhateverTheStorageOrder) {
  // Relationships in either direction of the order of making, loops
  // included, and activities made in the slots of deleted ones: the storage
  // order is neither the order of the network nor that of making.
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    ActivityManager manager(BaseUnit::Days);
    const int made = 40 + static_cast<int>(random() % 300);
    std::vector<Activity*> all = madeInFreedSlots(manager, random, made, 4);

    const std::size_t count = all.size();
    std::vector<std::vector<std::size_t>> successors(count), predecessors(count);
    std::uniform_int_distribution<std::size_t> anyOne(0, count - 1);
    // Tries half, one or one and a half times as many links as there are activities: 20, 40 or 60
    // for 40 activities. The result ranges from scattered pieces to largely joined networks.
    linkRandomly(manager, all, random, count * (1 + random() % 3) / 2, [&](std::size_t p, std::size_t s) {
      successors[p].push_back(s);
      predecessors[s].push_back(p);
    });
    const auto reached = [&](const std::vector<std::size_t>& starts,
                             const std::vector<std::vector<std::size_t>>& next) {
      std::vector<bool> seen(count, false);
      std::vector<std::size_t> queue;
      for (const std::size_t start : starts) {
        if (!seen[start]) queue.push_back(start);
        seen[start] = true;
      }
      for (std::size_t q = 0; q < queue.size(); ++q) {
        for (const std::size_t other : next[queue[q]]) {
          if (!seen[other]) queue.push_back(other);
          seen[other] = true;
        }
      }
      std::unordered_set<const Activity*> activities;
      for (const std::size_t index : queue) activities.insert(all[index]);
      return activities;
    };

    using List = std::vector<const Activity*>;
    for (const std::size_t startCount : {std::size_t{1}, std::size_t{2}, std::size_t{5}, count}) {
      SCOPED_TRACE(startCount);
      std::vector<std::size_t> startIndexes;
      // Every index once when all activities are starts, otherwise random draws that may repeat.
      for (std::size_t n = 0; n < startCount; ++n) startIndexes.push_back(startCount == count ? n : anyOne(random));
      List starts;
      for (const std::size_t index : startIndexes) starts.push_back(all[index]);
      // Each list of starts gets a null and a repeat of its first entry, neither of which may
      // affect the answer.
      starts.push_back(nullptr);
      starts.push_back(starts.front());

      const std::unordered_set<const Activity*> upstream = reached(startIndexes, predecessors);
      std::unordered_set<const Activity*> expected = upstream;
      for (const Activity* below : reached(startIndexes, successors)) expected.insert(below);
      const List list = expectConnectedList(manager, starts, upstream, expected);
      // The starts lead the upstream part in the order given, which is more than the shared check
      // asks for.
      List distinctStarts;
      for (const Activity* start : starts) {
        if (start != nullptr && std::find(distinctStarts.begin(), distinctStarts.end(), start) == distinctStarts.end())
          distinctStarts.push_back(start);
      }
      ASSERT_GE(list.size(), distinctStarts.size());
      EXPECT_EQ(List(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(distinctStarts.size())), distinctStarts);
    }
  }
}

TEST(ConnectedActivities, TheLastRunsNetworkListsWhatTheStoreListsAndIsLeftAloneOnceStale) {
  // After a run the list is read from the run's network by its places; before
  // any run, and after an edit of the network since, from the store. Both must
  // list the same activities in the same order, loops included, whatever the
  // slots and the order of making.
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    ActivityManager manager(BaseUnit::Days);
    const std::vector<std::shared_ptr<Calendar>> calendars = makeDefaultCalendars();
    for (const auto& calendar : calendars) manager.addCalendar(calendar);
    manager.setDefaultCalendar(calendars[0]);
    manager.setProjectStart(scheduletest::at(2024, 1, 1));
    const int made = 30 + static_cast<int>(random() % 200);
    std::vector<Activity*> all = madeInFreedSlots(manager, random, made, 5);
    std::uniform_int_distribution<std::size_t> anyOne(0, all.size() - 1);
    // Loops allowed: a run orders their members against some links.
    const auto linkAny = [&](std::size_t links) { linkRandomly(manager, all, random, links); };
    linkAny(all.size() * (1 + random() % 3) / 2);

    // One start, three, and every activity.
    using List = std::vector<const Activity*>;
    // Holds indexes and not pointers because one activity is deleted and made again below; looking
    // them up anew picks up its replacement. The empty entry stands for every activity.
    const std::vector<std::vector<std::size_t>> startIndexes = {
        {anyOne(random)}, {anyOne(random), anyOne(random), anyOne(random)}, {}};
    const auto startsOf = [&](const std::vector<std::size_t>& indexes) {
      if (indexes.empty()) return List(all.begin(), all.end());
      List starts;
      for (const std::size_t index : indexes) starts.push_back(all[index]);
      return starts;
    };
    const auto listAll = [&] {
      std::vector<List> lists;
      for (const auto& indexes : startIndexes)
        lists.push_back(manager.listConnectedActivitiesInSlotOrder(startsOf(indexes)));
      return lists;
    };
    // Checks contents and size alone, because the plain walk lists upstream first and has a
    // different order from the slot-order list.
    const auto expectWalked = [&](const std::vector<List>& lists) {
      for (std::size_t i = 0; i < lists.size(); ++i) {
        const List walked = manager.listConnectedActivities(startsOf(startIndexes[i]));
        EXPECT_EQ(std::unordered_set<const Activity*>(lists[i].begin(), lists[i].end()),
                  std::unordered_set<const Activity*>(walked.begin(), walked.end()))
            << i;
        EXPECT_EQ(lists[i].size(), walked.size()) << i;
      }
    };
    const auto schedule = [&] {
      // A loop stops the run after its forward pass; its network stays.
      const LogCapture quiet;
      manager.schedule(scheduletest::at(2024, 1, 1), ScheduleOptions(), base::silentProgress());
    };

    // Taken before any run, so it comes from the store and serves as the reference for the list
    // read after the run.
    const std::vector<List> fromTheStore = listAll();
    expectWalked(fromTheStore);
    schedule();
    // Compares whole vectors: switching from the store to the run's network must not change even
    // the order a caller sees.
    EXPECT_EQ(listAll(), fromTheStore) << "from the run's network";
    {
      // The slot freed is taken again by an activity with other
      // relationships, and the count stays: only the network's revision tells
      // that the run is stale.
      SCOPED_TRACE("an activity made again in a freed slot");
      std::size_t doomed = anyOne(random);
      // Draws again until the activity is not one of the named starts, so the starts themselves
      // are never deleted. With at least 30 activities and at most 4 such starts this ends.
      while (doomed == startIndexes[0][0] ||
             std::find(startIndexes[1].begin(), startIndexes[1].end(), doomed) != startIndexes[1].end())
        doomed = anyOne(random);
      ASSERT_TRUE(manager.deleteActivity(all[doomed]));
      all[doomed] = manager.addActivity(Activity("T", BaseUnit::Days));
      // Puts the new activity directly upstream of the first start. It must then be in that
      // start's list, which a list read from the old run could not show.
      Relationship toTheStart(all[doomed], all[startIndexes[0][0]]);
      toTheStart.setType(Relationship::FS);
      ASSERT_EQ(manager.addRelationship(toTheStart, false), RelationshipStatus::RelationshipAdded);
      // Asked for after the edit and before the next run, when the run's network no longer
      // describes the schedule.
      const std::vector<List> stale = listAll();
      expectWalked(stale);
      EXPECT_NE(std::find(stale[0].begin(), stale[0].end(), all[doomed]), stale[0].end());
      schedule();
      EXPECT_EQ(listAll(), stale) << "from the run's network";
    }
    {
      SCOPED_TRACE("relationships added");
      // Up to four new links, with no activity added or removed, so here the relationships alone
      // make the run stale.
      linkAny(4);
      const std::vector<List> stale = listAll();
      expectWalked(stale);
      schedule();
      EXPECT_EQ(listAll(), stale) << "from the run's network";
    }
  }
}
