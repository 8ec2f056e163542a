/*
 * Exercises activity codes and user-defined fields through ActivityManager, comparing what it
 * answers with expected state. Assignments are read from two sides, the values of an activity and
 * the holders of a value, and the tests require both to agree after each kind of change.
 * CodedSchedule gives most code tests the same small starting point. The larger tests apply seeded
 * or patterned changes and update a plain model in step, or run the same input one assignment at a
 * time on a copy of the manager. Holder lists are expected in uuid order, so expected lists are
 * sorted before they are compared.
 */
#include "activitymanager.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

// Takes the list by value, so the caller's own vector keeps its order; the churn tests go on
// indexing theirs after a comparison. Uuid order need not be the order in which the activities
// were added.
std::vector<Activity*> inUuidOrder(std::vector<Activity*> activities) {
  std::sort(activities.begin(), activities.end(),
            [](const Activity* a, const Activity* b) { return a->getUuid() < b->getUuid(); });
  return activities;
}

// Keeps the order of the library, so comparing the result checks the position of each code as well
// as its name.
std::vector<std::string> codeNames(const ActivityManager& manager) {
  std::vector<std::string> names;
  for (const ActivityCode& code : manager.getActivityCodes()) names.push_back(code.getName());
  return names;
}

// Three activities and two codes: Phase (Design, Build) and Area (North, South).
struct CodedSchedule {
  // Members are initialised in the order they are declared. The manager has to come first because
  // the initialisers of a1 to a3 and of the signal connection call it.
  ActivityManager manager{BaseUnit::Days};
  // These point at the activities the manager holds, not at the temporaries passed in. Once a test
  // deletes one through the manager, its pointer must not be read again.
  Activity* a1 = manager.addActivity(Activity("A1", BaseUnit::Days));
  Activity* a2 = manager.addActivity(Activity("A2", BaseUnit::Days));
  Activity* a3 = manager.addActivity(Activity("A3", BaseUnit::Days));
  // The uuids are drawn before any code exists, so a test can name a code or value directly
  // instead of looking it up.
  Uuid phase = newUuid();
  Uuid area = newUuid();
  Uuid design = newUuid();
  Uuid build = newUuid();
  Uuid north = newUuid();
  Uuid south = newUuid();
  // Declared before the connection whose handler writes to it. Members are destroyed in reverse
  // order, so the handler is disconnected while the counter and the manager still exist.
  int changes = 0;
  // The handler captures `this`, so a CodedSchedule has to stay where it was built; the tests use
  // it as a local and never move it.
  boost::signals2::scoped_connection counter = manager.connectChanged([this] { ++changes; });

  // Each code gets its values before it is handed to the manager. The checks are EXPECT and not
  // ASSERT because a fatal assertion returns from the function, which a constructor does not
  // allow.
  CodedSchedule() {
    ActivityCode phaseCode("Phase", phase);
    EXPECT_TRUE(phaseCode.addValue({"Design", design}));
    EXPECT_TRUE(phaseCode.addValue({"Build", build}));
    ActivityCode areaCode("Area", area);
    EXPECT_TRUE(areaCode.addValue({"North", north}));
    EXPECT_TRUE(areaCode.addValue({"South", south}));
    EXPECT_TRUE(manager.addActivityCode(phaseCode));
    EXPECT_TRUE(manager.addActivityCode(areaCode));
    // Adding the two codes raises the changed signal, so the count restarts here and a test sees
    // just its own library edits.
    changes = 0;
  }

  // Looks the code up and dereferences the answer, so the code must be in the library at the time
  // of the call. Each code has its own none value: the one of Area is refused under Phase.
  Uuid none(const Uuid& code) const { return manager.getActivityCode(code)->getNoneValue().uuid; }

  // The three activities and `more` added after them, named `prefix` and a number.
  std::vector<Activity*> withMore(int more, const std::string& prefix) {
    // The fixture's activities take indexes 0 to 2. withMore(21, "R") therefore gives 24
    // activities, with R0 at index 3.
    std::vector<Activity*> activities{a1, a2, a3};
    for (int i = 0; i < more; ++i)
      activities.push_back(manager.addActivity(Activity(prefix + std::to_string(i), BaseUnit::Days)));
    return activities;
  }
};

}  // namespace

// ---- Assignments ----

TEST(ActivityManagerCodes, AssignmentsAreVisibleFromBothSidesAndFollowReassignment) {
  CodedSchedule s;
  EXPECT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, s.design));
  EXPECT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.design));
  EXPECT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.phase, s.build));

  // Two holders need sorting, since nothing fixes which of a1 and a2 has the lower uuid. Lists of
  // one holder are compared as they are.
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder({s.a1, s.a2}));
  EXPECT_EQ(s.manager.getAssignedCodeValue(s.a1->getUuid(), s.phase), s.design);
  EXPECT_TRUE(s.manager.hasCodeValue(s.a3->getUuid(), s.phase, s.build));
  EXPECT_FALSE(s.manager.hasCodeValue(s.a3->getUuid(), s.phase, s.design));
  // Asking for a code the activity holds no value of answers nil.
  EXPECT_EQ(s.manager.getAssignedCodeValue(s.a1->getUuid(), s.area), nilUuid());

  // A second value of the same code replaces the first on both sides.
  EXPECT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, s.build));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), std::vector<Activity*>{s.a2});
  // Build had a3 and now gains a1, while Design keeps a2 alone. An index that added the new holder
  // but left the old entry would fail one line above.
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.build), inUuidOrder({s.a1, s.a3}));
  EXPECT_EQ(s.manager.getCodeAssignments(s.a1->getUuid()), (CodeAssignmentMap{{s.phase, s.build}}));

  // Unassigning takes the activity and the code, with no value: an activity holds at most one
  // value of each code. Phase was the single code a2 held, so its map ends empty.
  s.manager.unassignActivityCode(s.a2->getUuid(), s.phase);
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.design).empty());
  EXPECT_TRUE(s.manager.getCodeAssignments(s.a2->getUuid()).empty());
  EXPECT_EQ(s.changes, 0) << "assignments are not edits of the code library";
}

// The answer does not mean the same as success or change. Nil on a code that is not held changes
// nothing and answers true, while the value already held answers false without a log line. A
// caller cannot take false alone as a sign of bad input.
TEST(ActivityManagerCodes, NilUnassignsAndRepeatingTheHeldValueIsRefusedQuietly) {
  CodedSchedule s;
  const Uuid a1 = s.a1->getUuid();
  EXPECT_TRUE(s.manager.assignActivityCode(a1, s.area, nilUuid())) << "nil on a code not held";
  EXPECT_TRUE(s.manager.getCodeAssignments(a1).empty());

  ASSERT_TRUE(s.manager.assignActivityCode(a1, s.area, s.north));
  // Opened after the first assignment, so the empty log below speaks of the repeated one.
  LogCapture log;
  EXPECT_FALSE(s.manager.assignActivityCode(a1, s.area, s.north));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.area, s.north), std::vector<Activity*>{s.a1});

  // Assigning nil has the effect of unassigning: the value disappears from the activity and the
  // activity from the list of holders.
  EXPECT_TRUE(s.manager.assignActivityCode(a1, s.area, nilUuid()));
  EXPECT_EQ(s.manager.getAssignedCodeValue(a1, s.area), nilUuid());
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.area, s.north).empty());
}

// The none value is a real value with a uuid of its own. Unlike nil, it is stored for the activity
// and has holders that can be looked up.
TEST(ActivityManagerCodes, TheNoneValueIsAssignable) {
  CodedSchedule s;
  const Uuid none = s.none(s.phase);
  EXPECT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, none));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, none), std::vector<Activity*>{s.a1});
}

TEST(ActivityManagerCodes, InvalidAssignmentsAreLoggedAndChangeNothing) {
  CodedSchedule s;
  const Uuid a1 = s.a1->getUuid();
  // One valid assignment made beforehand gives the refusals something to damage. As no case may
  // change it, the cases can share one schedule.
  ASSERT_TRUE(s.manager.assignActivityCode(a1, s.phase, s.design));
  const Uuid stranger = newUuid();
  struct Case {
    const char* name;
    Uuid activity, code, value;
    std::string message;
  };
  // Each case has one fault, so its message shows which check refused it. The last two use values
  // that do exist, but under Area, which proves that a value is looked up within the named code
  // and not across the library.
  const std::vector<Case> cases = {
      {"unknown activity", stranger, s.phase, s.build,
       "Attempt to assign an activity code to a non-existent activity '" + uuidToString(stranger) + "'"},
      {"unknown code", a1, stranger, s.build,
       "Attempt to assign activity (" + uuidToString(a1) + ") to a non-existent activity code (code:" +
           uuidToString(stranger) + " value:" + uuidToString(s.build) + ")"},
      {"unknown value", a1, s.phase, stranger,
       "Attempt to assign activity (" + uuidToString(a1) + ") to a non-existent activity code value (code:" +
           uuidToString(s.phase) + " value:" + uuidToString(stranger) + ")"},
      {"value of another code", a1, s.phase, s.north, "to a non-existent activity code value (code:"},
      {"none value of another code", a1, s.phase, s.none(s.area), "to a non-existent activity code value (code:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps a message logged by an earlier case from satisfying this
    // one.
    LogCapture log;
    EXPECT_FALSE(s.manager.assignActivityCode(c.activity, c.code, c.value));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.message));
    // Comparing the whole map also shows that the unknown activity was not given an entry.
    EXPECT_EQ(s.manager.getAllCodeAssignments(), (ActivityCodeAssignments{{a1, {{s.phase, s.design}}}}));
    EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), std::vector<Activity*>{s.a1});
  }
}

// A batch is not all or nothing: valid entries are applied even when another entry is refused, and
// the answer is true just when none was.
TEST(ActivityManagerCodes, AssignActivityCodesReportsWhetherEveryEntryWasTaken) {
  CodedSchedule s;
  const Uuid a1 = s.a1->getUuid();
  EXPECT_TRUE(s.manager.assignActivityCodes(a1, {{s.phase, s.design}, {s.area, s.south}}));
  // Design belongs to Phase, so the Area entry is refused and Area stays South, while Phase still
  // moves from Design to Build.
  EXPECT_FALSE(s.manager.assignActivityCodes(a1, {{s.phase, s.build}, {s.area, s.design}}));
  EXPECT_EQ(s.manager.getCodeAssignments(a1), (CodeAssignmentMap{{s.phase, s.build}, {s.area, s.south}}));

  s.manager.unassignAllActivityCodes(a1);
  EXPECT_TRUE(s.manager.getCodeAssignments(a1).empty());
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.area, s.south).empty());
}

// Deleting an activity that holds a value must take it out of that value's holders. The later read
// has to skip it without logging, and the other holder stays.
TEST(ActivityManagerCodes, DeletedActivitiesLeaveTheValueIndex) {
  CodedSchedule s;
  ASSERT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, s.design));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.design));
  ASSERT_TRUE(s.manager.deleteActivity(s.a1));
  LogCapture log;
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), std::vector<Activity*>{s.a2});
  EXPECT_TRUE(log.lines().empty());
}

// Many holders of one value leave it in rounds, some coming back before any
// read: each read must give exactly the remaining holders in uuid order.
TEST(ActivityManagerCodes, ManyRemovalsBetweenReadsKeepTheHoldersExact) {
  CodedSchedule s;
  std::vector<Activity*> designers;
  // The 600 activities all take Design, so the list of one value grows long before removals start.
  for (int i = 0; i < 600; ++i) {
    Activity* a = s.manager.addActivity(Activity("D" + std::to_string(i), BaseUnit::Days));
    ASSERT_TRUE(s.manager.assignActivityCode(a->getUuid(), s.phase, s.design));
    designers.push_back(a);
  }
  // Sorts the expected holders on each call, so the vectors below can be kept in whatever order
  // the loops fill them.
  auto expectHolders = [&](const std::vector<Activity*>& holders, const Uuid& value) {
    EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, value), inUuidOrder(holders));
  };
  expectHolders(designers, s.design);

  // Round 1: every third is deleted, every fifth (left) moves to Build and
  // back, every seventh (left) is unassigned and assigned again: no read
  // between the removal and the return.
  std::vector<Activity*> kept;
  // Index 5 goes to Build and back, 7 is unassigned and assigned again, and 35 does both. Index 15
  // is just deleted, because the test for 3 comes first. Of 600 activities 200 go and 400 are
  // kept.
  for (std::size_t i = 0; i < designers.size(); ++i) {
    Activity* a = designers[i];
    if (i % 3 == 0) {
      ASSERT_TRUE(s.manager.deleteActivity(a));
      // The pointer is dead after the deletion, so it must not reach `kept` or the assignments
      // below.
      continue;
    }
    if (i % 5 == 0) {
      ASSERT_TRUE(s.manager.assignActivityCode(a->getUuid(), s.phase, s.build));
      ASSERT_TRUE(s.manager.assignActivityCode(a->getUuid(), s.phase, s.design));
    }
    if (i % 7 == 0) {
      s.manager.unassignActivityCode(a->getUuid(), s.phase);
      ASSERT_TRUE(s.manager.assignActivityCode(a->getUuid(), s.phase, s.design));
    }
    kept.push_back(a);
  }
  expectHolders(kept, s.design);
  // Activities passed through Build on their way back to Design, so the index has seen this value
  // and must still answer that nobody holds it.
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.build).empty());

  // Round 2: removals mixed with new holders, then half moved to Build.
  std::vector<Activity*> designNow;
  std::vector<Activity*> buildNow;
  // Of the 400 kept, the 200 at even indexes are deleted and replaced by new holders of Design.
  // Odd multiples of three, 67 of them, move to Build and the other 133 stay, which leaves 333
  // holders of Design.
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i % 2 == 0) {
      ASSERT_TRUE(s.manager.deleteActivity(kept[i]));
      Activity* added = s.manager.addActivity(Activity("N" + std::to_string(i), BaseUnit::Days));
      ASSERT_TRUE(s.manager.assignActivityCode(added->getUuid(), s.phase, s.design));
      designNow.push_back(added);
    } else if (i % 3 == 0) {
      ASSERT_TRUE(s.manager.assignActivityCode(kept[i]->getUuid(), s.phase, s.build));
      buildNow.push_back(kept[i]);
    } else {
      designNow.push_back(kept[i]);
    }
  }
  expectHolders(designNow, s.design);
  expectHolders(buildNow, s.build);

  // Holders that left Build before it is deleted keep their new value.
  for (std::size_t i = 0; i < buildNow.size(); i += 2) {
    // Every second holder of Build goes back: 34 of the 67. The other 33 still hold Build when the
    // value is deleted.
    ASSERT_TRUE(s.manager.assignActivityCode(buildNow[i]->getUuid(), s.phase, s.design));
    designNow.push_back(buildNow[i]);
  }
  // Deleting the value takes it from its present holders alone. An old entry for one of the 34
  // that left must not cost it the Design it holds now.
  ASSERT_TRUE(s.manager.deleteActivityCodeValue(s.phase, s.build));
  expectHolders(designNow, s.design);
  for (Activity* a : designNow) EXPECT_EQ(s.manager.getAssignedCodeValue(a->getUuid(), s.phase), s.design);
  for (std::size_t i = 1; i < buildNow.size(); i += 2) {
    // Phase was the one code these activities held, so losing Build leaves them with an empty map.
    EXPECT_TRUE(s.manager.getCodeAssignments(buildNow[i]->getUuid()).empty());
  }

  // Every holder removed: the value is empty, and takes holders again.
  for (Activity* a : designNow) ASSERT_TRUE(s.manager.deleteActivity(a));
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.design).empty());
  // a3 has held nothing so far, so the emptied list has to accept a holder it never had.
  ASSERT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.phase, s.design));
  expectHolders({s.a3}, s.design);
}

// Holders move between values, lose them and come back (some deleted and
// added again under their own uuid, as undo and redo do) for many rounds with
// no read between: far more changes than holders, so the lists compact on
// their own on the way. The read after must give exactly the last holders.
TEST(ActivityManagerCodes, LongChurnWithoutReadsKeepsTheHoldersExact) {
  CodedSchedule s;
  std::vector<Activity*> activities;
  for (int i = 0; i < 300; ++i)
    activities.push_back(s.manager.addActivity(Activity("C" + std::to_string(i), BaseUnit::Days)));
  // The third choice is nil, which the loop turns into an unassignment. Activities thus also spend
  // rounds without a value.
  const std::vector<Uuid> values{s.design, s.build, Uuid()};
  constexpr std::size_t kRounds = 20;
  for (std::size_t round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < activities.size(); ++i) {
      // Takes 30 of the 300 activities in each round: 0, 10, 20 and so on in round 0, then 1, 11,
      // 21 in round 1. Over 20 rounds each activity is deleted and added again twice.
      if (i % 10 == round % 10) {
        // The copy has to be made before the deletion ends the object. It carries the same uuid,
        // so the activity added from it answers to that uuid again, but at an address that may
        // differ; hence the pointer is stored anew.
        const Activity copy = *activities[i];
        ASSERT_TRUE(s.manager.deleteActivity(activities[i]));
        activities[i] = s.manager.addActivity(copy);
        ASSERT_NE(activities[i], nullptr);
      }
      // Activity 0 takes Design in round 0, Build in round 1 and nothing in round 2, then starts
      // over. Two rounds in a row never give the same value, so each assignment is a change and
      // must answer true.
      const Uuid& value = values[(i + round) % values.size()];
      if (value.is_nil()) {
        s.manager.unassignActivityCode(activities[i]->getUuid(), s.phase);
      } else {
        ASSERT_TRUE(s.manager.assignActivityCode(activities[i]->getUuid(), s.phase, value));
      }
    }
  }
  std::vector<Activity*> designers;
  std::vector<Activity*> builders;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    // Works out the value given in the last round, number 19, with the formula of the loop. Index
    // 0 gives 19 % 3 = 1, Build; index 1 gives 2, no value; index 2 gives 0, Design. Each group
    // has 100 activities.
    const std::size_t last = (i + kRounds - 1) % values.size();
    if (last == 0) designers.push_back(activities[i]);
    if (last == 1) builders.push_back(activities[i]);
  }
  // Without this, two empty lists would compare equal and the test would prove nothing.
  ASSERT_FALSE(designers.empty());
  ASSERT_FALSE(builders.empty());
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder(designers));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.build), inUuidOrder(builders));
  // A second read, and one after a last change, agree.
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder(designers));
  // Changes a list that has just been read, so an answer kept from the earlier read would show
  // here.
  s.manager.unassignActivityCode(designers.front()->getUuid(), s.phase);
  designers.erase(designers.begin());
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder(designers));
}

// A few activities hold, lose and take back the same values thousands of
// times, some deleted and added again under their own uuid, with reads at
// random moments: the same holder is removed and re-added over and over
// between reads, and the lists compact on their own on the way. Every read
// must give exactly what a plain map of the assignments says.
TEST(ActivityManagerCodes, RandomChurnWithReadsBetweenMatchesAPlainMap) {
  CodedSchedule s;
  std::vector<Activity*> activities = s.withMore(21, "R");
  // Runs parallel to `activities`: held[i] is what activities[i] should hold. Each branch below
  // has to update both sides.
  std::vector<CodeAssignmentMap> held(activities.size());
  const std::vector<std::pair<Uuid, Uuid>> pairs{
      {s.phase, s.design}, {s.phase, s.build}, {s.area, s.north}, {s.area, s.south}};
  // Gives the activities that hold each wanted pair. An empty map would match every activity here,
  // whereas getActivitiesMatchingCodes answers an empty map with no activities, so the two may be
  // compared only for maps with at least one pair.
  auto holdersOf = [&](const CodeAssignmentMap& wanted) {
    std::vector<Activity*> holders;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const bool holds = std::all_of(wanted.begin(), wanted.end(), [&](const auto& pair) {
        const auto found = held[i].find(pair.first);
        return found != held[i].end() && found->second == pair.second;
      });
      if (holds) holders.push_back(activities[i]);
    }
    return inUuidOrder(holders);
  };
  // The seed is fixed and the output of mt19937 is set by the standard, so a failing step can be
  // reproduced. Adding or dropping one call to random() changes all the steps after it.
  std::mt19937 random(42);
  std::size_t reads = 0;
  // With 24 activities, 12000 steps come to about 500 for each, which makes the same holder leave
  // and return many times.
  for (int step = 0; step < 12000; ++step) {
    const std::size_t i = random() % activities.size();
    // This may refer into the activity itself, so the branch that deletes it must not use the name
    // after the deletion.
    const Uuid& uuid = activities[i]->getUuid();
    const auto& [code, value] = pairs[random() % pairs.size()];
    // One step in eight deletes and adds again, two unassign and five assign, so values are held
    // often enough for removals to matter.
    switch (random() % 8) {
      case 0: {
        const Activity copy = *activities[i];
        ASSERT_TRUE(s.manager.deleteActivity(activities[i]));
        activities[i] = s.manager.addActivity(copy);
        ASSERT_NE(activities[i], nullptr);
        // Values go with the deleted activity, and adding the copy does not bring them back,
        // although the uuid is the same.
        held[i].clear();
        break;
      }
      case 1:
      case 2:
        s.manager.unassignActivityCode(uuid, code);
        // Often the code is not held at all. Erasing a key that is absent does nothing, and the
        // unassignment must be just as harmless.
        held[i].erase(code);
        break;
      default: {
        // The expected answer comes from the model before it is updated: the value held already is
        // refused, anything else is taken. Updating held[i] first would make each assignment look
        // like a repeat.
        const auto before = held[i].find(code);
        const bool changes = before == held[i].end() || before->second != value;
        ASSERT_EQ(s.manager.assignActivityCode(uuid, code, value), changes) << "step " << step;
        held[i][code] = value;
      }
    }
    // Reads come about once in 60 steps, some 200 in the run. Reading more often would leave fewer
    // changes to pile up between reads, which is the state under test.
    if (random() % 60 != 0) continue;
    ++reads;
    for (const auto& [readCode, readValue] : pairs) {
      ASSERT_EQ(s.manager.getActivitiesWithCodeValue(readCode, readValue), holdersOf({{readCode, readValue}}))
          << "step " << step;
    }
    // Crosses two codes, so the answer has to be the intersection of two holder lists that changed
    // independently.
    const CodeAssignmentMap both{{s.phase, s.design}, {s.area, s.north}};
    ASSERT_EQ(s.manager.getActivitiesMatchingCodes(both), holdersOf(both)) << "step " << step;
  }
  // Guards the test itself: had the generator led to hardly any reads, the comparisons above would
  // have passed without checking much.
  EXPECT_GT(reads, 100u);
  for (const auto& [code, value] : pairs) {
    EXPECT_EQ(s.manager.getActivitiesWithCodeValue(code, value), holdersOf({{code, value}}));
  }
}

// The same against a plain map with seven codes, so that activities hold more
// values than their lists keep in place, with the edges of the store on the
// way: activities lose their last value, are deleted and replaced by a new
// activity in the freed slot (which must hold nothing), take one value in a
// batch, and whole copies of the schedule are taken. Every read must give
// exactly what the plain map says.
TEST(ActivityManagerCodes, RandomChurnOverManyCodesMatchesAPlainMap) {
  CodedSchedule s;
  std::vector<std::pair<Uuid, Uuid>> pairs{
      {s.phase, s.design}, {s.phase, s.build}, {s.area, s.north}, {s.area, s.south}};
  // Five more codes make seven in all. Each adds three values and its none value, so `pairs` grows
  // from 4 to 4 + 5 * 4 = 24.
  for (int c = 0; c < 5; ++c) {
    ActivityCode* code = s.manager.findOrAddActivityCode("Extra " + std::to_string(c));
    ASSERT_NE(code, nullptr);
    // The uuid is copied out at once, so nothing below relies on the code pointer while the
    // library is still being filled.
    const Uuid codeUuid = code->getUuid();
    for (int v = 0; v < 3; ++v)
      pairs.emplace_back(codeUuid, *s.manager.findOrAddCodeValue(codeUuid, "V" + std::to_string(v)));
    // The none value is treated like the others and has to be stored, replaced and found in the
    // same way.
    pairs.emplace_back(codeUuid, s.none(codeUuid));
  }
  std::vector<Activity*> activities = s.withMore(13, "M");
  std::vector<CodeAssignmentMap> held(activities.size());

  // Leaves out activities without values, because getAllCodeAssignments lists none for them; an
  // empty map in the model would make equal states compare unequal.
  const auto expectedAll = [&] {
    ActivityCodeAssignments all;
    for (std::size_t i = 0; i < activities.size(); ++i)
      if (!held[i].empty()) all.emplace(activities[i]->getUuid(), held[i]);
    return all;
  };
  // Answers uuids and not pointers. The same list can then be compared with a copied manager,
  // whose activities are other objects with the same uuids.
  const auto holdersOf = [&](const Uuid& code, const Uuid& value) {
    std::vector<Uuid> holders;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const auto found = held[i].find(code);
      if (found != held[i].end() && found->second == value) holders.push_back(activities[i]->getUuid());
    }
    std::sort(holders.begin(), holders.end());
    return holders;
  };
  // Keeps the order of the list it is given, so a comparison with the sorted holders also checks
  // that the manager answered in uuid order.
  const auto uuidsOf = [](const std::vector<Activity*>& list) {
    std::vector<Uuid> uuids;
    for (const Activity* a : list) uuids.push_back(a->getUuid());
    return uuids;
  };

  std::mt19937 random(1234);
  int reusedSlots = 0;
  int copies = 0;
  int next = 0;
  for (int step = 0; step < 8000; ++step) {
    SCOPED_TRACE(step);
    const std::size_t i = random() % activities.size();
    const Uuid uuid = activities[i]->getUuid();
    const auto& [code, value] = pairs[random() % pairs.size()];
    // Out of twelve steps, one replaces an activity, one clears it, two unassign one code, one
    // assigns a batch and seven assign a single value.
    switch (random() % 12) {
      case 0: {
        // A new activity takes the freed slot and must not inherit its values.
        Activity* freed = activities[i];
        ASSERT_TRUE(s.manager.deleteActivity(freed));
        activities[i] = s.manager.addActivity(Activity("N" + std::to_string(next++), BaseUnit::Days));
        ASSERT_NE(activities[i], nullptr);
        // Just the address is compared; the deleted activity is never read through `freed`. Equal
        // addresses mean that the new activity took the old one's place.
        if (activities[i] == freed) ++reusedSlots;
        held[i].clear();
        break;
      }
      case 1:
        s.manager.unassignAllActivityCodes(uuid);
        held[i].clear();
        break;
      case 2:
      case 3:
        s.manager.unassignActivityCode(uuid, code);
        held[i].erase(code);
        break;
      // Picks about a third of the activities for one value. Should none be picked, allChange
      // stays true, so an empty batch has to answer true.
      case 4: {
        std::vector<Uuid> some;
        std::vector<std::size_t> at;
        for (std::size_t j = 0; j < activities.size(); ++j) {
          if (random() % 3 != 0) continue;
          some.push_back(activities[j]->getUuid());
          at.push_back(j);
        }
        // One activity that already held the value turns the expected answer to false, yet the
        // others still take it. The model is therefore updated for each index, whatever allChange
        // has become.
        bool allChange = true;
        for (std::size_t j : at) {
          const auto before = held[j].find(code);
          allChange = allChange && (before == held[j].end() || before->second != value);
          held[j][code] = value;
        }
        ASSERT_EQ(s.manager.assignActivityCodeToEach(code, value, some), allChange);
        break;
      }
      default: {
        const auto before = held[i].find(code);
        const bool changes = before == held[i].end() || before->second != value;
        ASSERT_EQ(s.manager.assignActivityCode(uuid, code, value), changes);
        held[i][code] = value;
      }
    }
    if (random() % 40 != 0) continue;
    for (std::size_t j = 0; j < activities.size(); ++j) {
      ASSERT_EQ(s.manager.getCodeAssignments(activities[j]->getUuid()), held[j]);
      // Reads the same values a second way, through the list kept for the activity. A map built
      // from it sorts its entries and would hide a wrong order, so the order by code is checked
      // separately below.
      const HeldCodes inPlace = s.manager.codesOf(*activities[j]);
      CodeAssignmentMap read;
      for (const auto& [c, v] : inPlace) read.emplace_hint(read.end(), c, v);
      ASSERT_EQ(read, held[j]);
      ASSERT_TRUE(std::is_sorted(inPlace.begin(), inPlace.end(),
                                 [](const CodeAssignment& a, const CodeAssignment& b) { return a.code < b.code; }));
    }
    ASSERT_EQ(s.manager.getAllCodeAssignments(), expectedAll());
    for (const auto& [c, v] : pairs) ASSERT_EQ(uuidsOf(s.manager.getActivitiesWithCodeValue(c, v)), holdersOf(c, v));
    // About one step in 40 gets this far and one in four of those goes on, so roughly 50 copies
    // are expected in 8000 steps.
    if (random() % 4 != 0) continue;
    // A copy holds the same values, and its own edits leave this schedule's alone.
    ++copies;
    ActivityManager copy(s.manager);
    ASSERT_EQ(copy.getAllCodeAssignments(), expectedAll());
    for (const auto& [c, v] : pairs) ASSERT_EQ(uuidsOf(copy.getActivitiesWithCodeValue(c, v)), holdersOf(c, v));
    // The activities of the original name those of the copy by uuid. Emptying the copy and then
    // reading the original shows that the two share no lists.
    for (const Activity* a : activities) copy.unassignAllActivityCodes(a->getUuid());
    ASSERT_TRUE(copy.getAllCodeAssignments().empty());
    ASSERT_EQ(s.manager.getAllCodeAssignments(), expectedAll());
  }
  // Near 667 of the 8000 steps replace an activity, so the bound is low. It proves that places
  // really were reused, without which the check for inherited values would be idle.
  EXPECT_GT(reusedSlots, 20);
  EXPECT_GT(copies, 5);
  std::size_t most = 0;
  for (const CodeAssignmentMap& values : held) most = std::max(most, values.size());
  EXPECT_GT(most, 2u) << "some activity held more values than its list keeps in place";
}

// A batch refuses as assignActivityCode refuses, logging in the list's order,
// and leaves an activity that held the value as it was.
TEST(ActivityManagerCodes, AssigningOneValueToEachRefusesAsOneByOne) {
  CodedSchedule s;
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.design));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.phase, s.build));
  const Uuid first = newUuid();
  const Uuid second = newUuid();
  // The strangers stand at positions 0 and 3, around one activity without a value, one that holds
  // Design already and one that holds Build. The list thus covers an unknown activity, a fresh
  // value, a repeat and a replacement.
  const std::vector<Uuid> list{first, s.a1->getUuid(), s.a2->getUuid(), second, s.a3->getUuid()};
  {
    // The inner scope ends this capture before the next one opens, so the counts further down
    // start from an empty log.
    LogCapture log;
    // The strangers and a2's repeat each make the answer false, but the repeat logs nothing. Hence
    // exactly two errors are expected below.
    EXPECT_FALSE(s.manager.assignActivityCodeToEach(s.phase, s.design, list));
    std::vector<std::string> errors;
    for (const LogCapture::Line& line : log.lines())
      if (line.severity == google::GLOG_ERROR) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u);
    // The uuids of the strangers have no set order, so finding the first listed in the first line
    // shows that the log follows the list and not a sorted copy.
    EXPECT_NE(errors[0].find(uuidToString(first)), std::string::npos);
    EXPECT_NE(errors[1].find(uuidToString(second)), std::string::npos);
  }
  for (const Activity* a : {s.a1, s.a2, s.a3})
    EXPECT_EQ(s.manager.getAssignedCodeValue(a->getUuid(), s.phase), s.design);
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder({s.a1, s.a2, s.a3}));
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.build).empty());
  EXPECT_TRUE(s.manager.assignActivityCodeToEach(s.area, s.north, std::vector<Uuid>{s.a1->getUuid()}));

  // A value the code lacks, an unknown code and nil go one by one.
  LogCapture log;
  EXPECT_FALSE(s.manager.assignActivityCodeToEach(s.phase, s.north, list));
  // Five activities are listed but three errors are counted. The two strangers are refused as
  // unknown activities, with another message, before the value is looked at.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "non-existent activity code value"), 3);
  EXPECT_FALSE(s.manager.assignActivityCodeToEach(newUuid(), s.design, std::vector<Uuid>{s.a1->getUuid()}));
  // The bracket straight after "code" matters: the refusals of a value say "activity code value
  // (", so they do not match and the count stays at one.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "non-existent activity code ("), 1);
  // Nil is accepted and takes Design from a1, which leaves it with the Area value it was given
  // before.
  EXPECT_TRUE(s.manager.assignActivityCodeToEach(s.phase, nilUuid(), std::vector<Uuid>{s.a1->getUuid()}));
  EXPECT_EQ(s.manager.getCodeAssignments(s.a1->getUuid()), (CodeAssignmentMap{{s.area, s.north}}));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder({s.a2, s.a3}));
}

namespace {

// Two uuids the uuid look-up table files under the same 32-bit hash: the
// table alone names the first one's slot for the second.
std::pair<Uuid, Uuid> hashTwins() {
  // Draws random uuids until two fall on the same 32-bit value. For an evenly spread hash the
  // first pair is expected after about 80,000 draws, roughly 1.25 times the square root of 2^32,
  // so four million tries leave a wide margin.
  std::mt19937_64 random(43);
  std::unordered_map<std::uint32_t, Uuid> seen;
  for (int tries = 0; tries < 4'000'000; ++tries) {
    Uuid uuid;
    // Fills the uuid eight bytes at a time, two draws for 16 bytes. The size has to be a multiple
    // of eight, or the last copy would write past the end.
    for (std::size_t at = 0; at < uuid.size(); at += 8) {
      const std::uint64_t bits = random();
      std::memcpy(uuid.data + at, &bits, 8);
    }
    const std::uint64_t full = UuidHash{}(uuid);
    // Folds the 64-bit hash to 32 bits by combining its halves. This has to match what the table
    // does, which the test checks through likelySlot. When the key exists, emplace leaves the
    // earlier uuid in place, so `twin` is the other half of the pair.
    const auto [twin, fresh] = seen.emplace(static_cast<std::uint32_t>(full ^ (full >> 32)), uuid);
    // The same uuid drawn twice would also share its hash, but it is no twin.
    if (!fresh && twin->second != uuid) return {twin->second, uuid};
  }
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded and an
  // empty pair goes back.
  ADD_FAILURE() << "no two uuids share a hash";
  return {};
}

// Keeps the order in which the errors were logged and leaves out other severities, so two ways of
// doing the same work may differ in their lesser messages.
std::vector<std::string> errorLines(const LogCapture& log) {
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : log.lines())
    if (line.severity == google::GLOG_ERROR) errors.push_back(line.text);
  return errors;
}

}  // namespace

// Many values put back at once, against one assignActivityCode after
// another on a copy: the same answer, log lines, values and holders. The
// activities were deleted and added again so that neither their slots nor
// the order they were added follow their uuids; the lists hold repeats, a
// stranger, a holder of the value, holders of another value of the code,
// one activity under two values of one code, and an activity whose likely
// slot is its hash twin's.
TEST(ActivityManagerCodes, PuttingManyValuesBackMatchesOneAssignmentAfterAnother) {
  const auto [firstTwin, secondTwin] = hashTwins();
  {
    // A pool and table apart from any manager show the collision directly: with just the first
    // twin stored, the likely slot for the second is the first one's. find must then compare the
    // whole uuid and answer null.
    ActivityPool pool;
    ActivityUuidTable table(pool);
    Activity* first = pool.create(Activity("T1", BaseUnit::Days, firstTwin));
    ASSERT_TRUE(table.insert(first, pool.slotOf(first)));
    ASSERT_EQ(table.likelySlot(secondTwin), pool.slotOf(first)) << "the twins must share the table's hash";
    EXPECT_EQ(table.find(secondTwin), nullptr);
    pool.destroy(first);
  }
  for (const std::size_t every : {std::size_t{1}, std::size_t{40}}) {
    SCOPED_TRACE(every);
    CodedSchedule s;
    std::mt19937 random(7);
    std::vector<Activity*> all{s.a1, s.a2, s.a3};
    // Every activity listed (more than the 4096 holders from which the walk
    // goes in slot order) walks the assignments in slot order; one in forty,
    // holder after holder.
    const std::size_t added = every == 1 ? 4200 : 300;
    for (std::size_t i = 0; i < added; ++i)
      all.push_back(s.manager.addActivity(Activity("B" + std::to_string(i), BaseUnit::Days)));
    // The rounds take turns: 0, 3, 6 put a new activity in place of the deleted one, 1, 4, 7 bring
    // the same uuid back, and 2, 5, 8 leave the place free.
    for (int round = 0; round < 60; ++round) {
      const std::size_t i = random() % all.size();
      const Activity copy(*all[i]);
      ASSERT_TRUE(s.manager.deleteActivity(all[i]));
      if (round % 3 == 0) all[i] = s.manager.addActivity(Activity("N" + std::to_string(round), BaseUnit::Days));
      if (round % 3 == 1) all[i] = s.manager.addActivity(copy);
      if (round % 3 == 2) {
        // The pointer is dead, and leaving it in the list would let a later round delete it again.
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ASSERT_NE(all[i], nullptr);
    }
    // The twins join after the churn and stay out of `all`, so neither is deleted nor given a
    // value beforehand. What they hold at the end can come from the batch alone.
    Activity* twin = s.manager.addActivity(Activity("T1", BaseUnit::Days, firstTwin));
    Activity* secondOfTwins = s.manager.addActivity(Activity("T2", BaseUnit::Days, secondTwin));
    ASSERT_NE(twin, nullptr);
    ASSERT_NE(secondOfTwins, nullptr);
    std::shuffle(all.begin(), all.end(), random);
    // Every fourth activity starts with a value: indexes 0, 8, 16 with Design and 4, 12, 20 with
    // Build. The batch then meets fresh values, repeats and replacements.
    for (std::size_t i = 0; i < all.size(); i += 4) {
      ASSERT_TRUE(s.manager.assignActivityCode(all[i]->getUuid(), s.phase, i % 8 ? s.build : s.design));
    }

    // The order of the groups counts. Phase Build comes after Phase Design, so an activity listed
    // under both must end with Build, as it does when the values are assigned one after another.
    std::vector<CodeValueHolders> groups{{s.phase, s.design, {}}, {s.area, s.north, {}}, {s.phase, s.build, {}}};
    // Index i goes to group i % 3. With a step of 40 the listed indexes 0, 40, 80 and 120 go to
    // groups 0, 1, 2 and 0, so each group still gets some.
    for (std::size_t i = 0; i < all.size(); i += every) groups[i % 3].activities.push_back(all[i]->getUuid());
    groups[0].activities.push_back(all[2]->getUuid());  // also under Build when `every` is 1
    // The same activity is listed twice under one value. The second entry finds it held already,
    // which must lower the answer without adding an error.
    groups[0].activities.push_back(all[5]->getUuid());
    groups[0].activities.push_back(all[5]->getUuid());
    // A uuid without an activity, the one entry that has to log an error.
    groups[1].activities.push_back(newUuid());
    // Its likely slot is the first twin's, so a batch that trusted the slot without comparing
    // uuids would give Build to the wrong activity.
    groups[2].activities.push_back(secondTwin);
    // Sorted by uuid, the form in which setActivityCodes hands holders back. The loop over the
    // copy uses the same order, so the errors can be compared line by line.
    for (CodeValueHolders& group : groups) std::sort(group.activities.begin(), group.activities.end());

    // The copy has to be taken before either way of assigning runs, so that both start from the
    // same state.
    ActivityManager expected(s.manager);
    bool expectedAnswer = true;
    LogCapture expectedLog;
    for (const CodeValueHolders& group : groups) {
      // The assignment stands on the left of `&&`, so it is made for each holder. The other way
      // round, the first refusal would stop all later ones.
      for (const Uuid& activity : group.activities)
        expectedAnswer = expected.assignActivityCode(activity, group.code, group.value) && expectedAnswer;
    }
    const std::vector<std::string> expectedErrors = errorLines(expectedLog);
    ASSERT_EQ(expectedErrors.size(), 1u);

    LogCapture log;
    EXPECT_EQ(s.manager.assignCodeValueHolders(groups), expectedAnswer);
    EXPECT_FALSE(expectedAnswer);
    EXPECT_EQ(errorLines(log), expectedErrors);
    EXPECT_EQ(s.manager.getAllCodeAssignments(), expected.getAllCodeAssignments());
    // The first twin was never listed. A value here would mean that the second one's entry had
    // landed on it.
    EXPECT_EQ(s.manager.getCodeAssignments(firstTwin), CodeAssignmentMap{});
    EXPECT_EQ(s.manager.getCodeAssignments(secondTwin), (CodeAssignmentMap{{s.phase, s.build}}));
    // The two managers hold different activity objects, so the holders are compared by uuid.
    const auto holdersOf = [](const ActivityManager& manager, const Uuid& code, const Uuid& value) {
      std::vector<Uuid> holders;
      for (const Activity* a : manager.getActivitiesWithCodeValue(code, value)) holders.push_back(a->getUuid());
      return holders;
    };
    for (const auto& [code, value] : {std::pair{s.phase, s.design}, {s.phase, s.build}, {s.area, s.north}})
      EXPECT_EQ(holdersOf(s.manager, code, value), holdersOf(expected, code, value));
  }
}

// Rows of values given at once, against assignActivityCodes of each row in
// turn on a copy: the same answer, log lines, values and holders. A1 holds
// Phase Design and A2 Area North beforehand; the rows name their activity
// ("copy of A2": another object of A2's uuid; "stranger": no activity here)
// and their values, "nil" unassigning.
TEST(ActivityManagerCodes, RowsOfValuesMatchAssigningEachRowInTurn) {
  struct Row {
    std::string activity;
    std::vector<std::pair<std::string, std::string>> values;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;
  };
  // A1 starts with Design and A2 with North. In the second case A1's Phase goes from Design to
  // Build and it gains North, so the answer is true. In the third, A1's Design is a repeat: false
  // and no log line, while A3 still takes North.
  const std::vector<Case> cases{
      {"fresh values on several activities",
       {{"A3", {{"Phase", "Build"}, {"Area", "South"}}}, {"A2", {{"Phase", "Design"}}}}},
      {"a held value replaced", {{"A1", {{"Phase", "Build"}, {"Area", "North"}}}}},
      {"the held value again is refused quietly", {{"A1", {{"Phase", "Design"}}}, {"A3", {{"Area", "North"}}}}},
      {"an unknown code and a value of another code",
       {{"A3", {{"Nowhere", "Design"}, {"Phase", "North"}, {"Area", "South"}}}}},
      {"a nil value unassigns", {{"A1", {{"Phase", "nil"}, {"Area", "South"}}}, {"A3", {{"Area", "nil"}}}}},
      {"a code given twice, the last standing", {{"A3", {{"Phase", "Build"}, {"Phase", "Design"}}}}},
      {"an activity of another schedule, by its uuid", {{"copy of A2", {{"Phase", "Build"}, {"Area", "South"}}}}},
      {"an unknown activity", {{"stranger", {{"Phase", "Build"}}}, {"A3", {{"Phase", "Design"}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodedSchedule s;
    ASSERT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, s.design));
    ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.area, s.north));
    // Rows name their activity by pointer, and this one points outside the schedule. The manager
    // has to go by the uuid and give the values to its own A2.
    const Activity copyOfA2(*s.a2);
    const Activity stranger("Z1", BaseUnit::Days);
    const std::map<std::string, const Activity*> activities{
        {"A1", s.a1}, {"A2", s.a2}, {"A3", s.a3}, {"copy of A2", &copyOfA2}, {"stranger", &stranger}};
    const std::map<std::string, Uuid> codes{{"Phase", s.phase}, {"Area", s.area}, {"Nowhere", newUuid()}};
    const std::map<std::string, Uuid> values{
        {"Design", s.design}, {"Build", s.build}, {"North", s.north}, {"South", s.south}, {"nil", Uuid{}}};

    // Holds the value lists for the rows. The lists are completed before the first row is made, so
    // nothing a row may refer to moves or grows afterwards.
    std::vector<std::vector<CodeAssignment>> held;
    for (const Row& row : c.rows) {
      std::vector<CodeAssignment>& list = held.emplace_back();
      for (const auto& [code, value] : row.values) list.push_back({codes.at(code), values.at(value)});
      // The sort has to be stable. For A3 with Phase Build and then Phase Design, both entries
      // have the same code, and the last one stands; a plain sort could swap them and change the
      // result.
      std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    }
    std::vector<ActivityManager::ActivityCodeRow> rows;
    for (std::size_t r = 0; r < c.rows.size(); ++r) rows.push_back({activities.at(c.rows[r].activity), held[r]});

    ActivityManager expected(s.manager);
    bool expectedAnswer = true;
    std::vector<std::string> expectedErrors;
    {
      // The inner scope closes this capture before the batch runs, so each log holds the errors of
      // one way of assigning.
      LogCapture expectedLog;
      for (const ActivityManager::ActivityCodeRow& row : rows) {
        // Goes through the sorted list the batch also gets, so that refusals are logged in the
        // same order on both sides.
        for (const auto& [code, value] : row.values)
          expectedAnswer = expected.assignActivityCode(row.activity->getUuid(), code, value) && expectedAnswer;
      }
      expectedErrors = errorLines(expectedLog);
    }

    LogCapture log;
    EXPECT_EQ(s.manager.assignActivityCodeRows(rows), expectedAnswer);
    EXPECT_EQ(errorLines(log), expectedErrors);
    EXPECT_EQ(s.manager.getAllCodeAssignments(), expected.getAllCodeAssignments());
    const auto holdersOf = [](const ActivityManager& manager, const Uuid& code, const Uuid& value) {
      std::vector<Uuid> holders;
      for (const Activity* a : manager.getActivitiesWithCodeValue(code, value)) holders.push_back(a->getUuid());
      return holders;
    };
    for (const auto& [code, value] :
         {std::pair{s.phase, s.design}, {s.phase, s.build}, {s.area, s.north}, {s.area, s.south}})
      EXPECT_EQ(holdersOf(s.manager, code, value), holdersOf(expected, code, value));
  }
}

// Batches of rows over lists far longer than a compaction's threshold, with
// single changes between them (replacements, unassignments, activities
// deleted and added again under their own uuid, as undo and redo do) and
// reads only now and then: the holders a batch adds must survive the next
// compaction, whichever change or read starts it.
TEST(ActivityManagerCodes, BatchesOfRowsAmongSingleChangesMatchAPlainMap) {
  CodedSchedule s;
  // With the fixture's three that makes 4403 activities. Split over two values, a list gets about
  // 2200 holders.
  std::vector<Activity*> activities = s.withMore(4400, "B");
  std::vector<CodeAssignmentMap> held(activities.size());
  // Nil stands last in each list of options, which lets a draw leave it out by taking the
  // remainder by 2.
  const std::vector<std::pair<Uuid, std::vector<Uuid>>> choices{{s.phase, {s.design, s.build, Uuid{}}},
                                                                {s.area, {s.north, s.south, Uuid{}}}};
  const auto holdersOf = [&](const Uuid& code, const Uuid& value) {
    std::vector<Activity*> holders;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const auto found = held[i].find(code);
      if (found != held[i].end() && found->second == value) holders.push_back(activities[i]);
    }
    return inUuidOrder(holders);
  };

  std::mt19937 random(77);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::vector<CodeAssignment>> values;
    std::vector<std::size_t> at;
    bool expectedAnswer = true;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      // The first batch gives every activity a value of each code.
      if (round > 0 && random() % 4 == 0) continue;
      std::vector<CodeAssignment>& row = values.emplace_back();
      for (const auto& [code, options] : choices) {
        if (round > 0 && random() % 5 == 0) continue;
        // Round 0 draws from the first two options, so nobody is unassigned; later rounds draw
        // from all three.
        const Uuid& value = options[random() % (round == 0 ? 2 : options.size())];
        row.push_back({code, value});
        const auto before = held[i].find(code);
        // Nil goes past the expected answer: unassigning counts as taken even when the code was
        // not held.
        if (value.is_nil()) {
          held[i].erase(code);
          continue;
        }
        // One value that was held already makes the whole batch answer false. The comparison has
        // to come before the model takes the new value.
        expectedAnswer = expectedAnswer && (before == held[i].end() || before->second != value);
        held[i][code] = value;
      }
      // A plain sort is enough here, as each code appears at most once in a row.
      std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
      // Remembers whose row this is. Rows are numbered without gaps although activities were
      // skipped, so at[r] is the activity of values[r].
      at.push_back(i);
    }
    std::vector<ActivityManager::ActivityCodeRow> rows;
    // Built once `values` has stopped growing, for a row may refer to the list it is given.
    for (std::size_t r = 0; r < at.size(); ++r) rows.push_back({activities[at[r]], values[r]});
    ASSERT_EQ(s.manager.assignActivityCodeRows(rows), expectedAnswer);
    if (round == 0) {
      ASSERT_GT(holdersOf(s.phase, s.design).size(), 1024u) << "a list outgrew the threshold";
    }

    for (int change = 0; change < 300; ++change) {
      const std::size_t i = random() % activities.size();
      const auto& [code, options] = choices[random() % choices.size()];
      switch (random() % 3) {
        case 0: {
          const Activity copy = *activities[i];
          // Unlike in the earlier churn tests, the values are read before the deletion and given
          // back afterwards. The model is therefore left as it is in this branch.
          const CodeAssignmentMap kept = s.manager.getCodeAssignments(copy.getUuid());
          ASSERT_EQ(kept, held[i]);
          ASSERT_TRUE(s.manager.deleteActivity(activities[i]));
          activities[i] = s.manager.addActivity(copy);
          ASSERT_NE(activities[i], nullptr);
          s.manager.assignActivityCodes(copy.getUuid(), kept);
          break;
        }
        case 1:
          s.manager.unassignActivityCode(activities[i]->getUuid(), code);
          held[i].erase(code);
          break;
        default: {
          const Uuid& value = options[random() % 2];
          // The answer is not checked, since the draw may hit the value already held, which is
          // refused; the model is right in both cases.
          s.manager.assignActivityCode(activities[i]->getUuid(), code, value);
          held[i][code] = value;
        }
      }
    }
    // Rounds 1, 4 and 7 end without a read. The changes of rounds 1 and 4 thus run into the next
    // batch unread, and those of round 7 reach the last check after the loop.
    if (round % 3 == 1) continue;
    for (const auto& [code, options] : choices) {
      for (const Uuid& value : options) {
        if (value.is_nil()) continue;
        ASSERT_EQ(s.manager.getActivitiesWithCodeValue(code, value), holdersOf(code, value));
      }
    }
  }
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), holdersOf(s.phase, s.design));
}

// Room made at once for a batch, in a schedule with freed slots and more
// than they hold: the lists and keys made before stay with their activities.
TEST(ActivityManagerCodes, RoomReservedForABatchKeepsEveryActivitysKeysAndValues) {
  CodedSchedule s;
  std::vector<Activity*> earlier{s.a1, s.a2, s.a3};
  for (int n = 0; n < 600; ++n)
    earlier.push_back(s.manager.addActivity(Activity("E" + std::to_string(n), BaseUnit::Days)));
  std::vector<Uuid> earlierUuids;
  for (const Activity* activity : earlier) earlierUuids.push_back(activity->getUuid());
  ASSERT_TRUE(s.manager.assignActivityCodeToEach(s.phase, s.design, earlierUuids));
  // Every third freed, its slot left for the batch.
  std::vector<const Activity*> doomed;
  std::vector<Activity*> kept;
  for (std::size_t at = 0; at < earlier.size(); ++at) {
    // Indexes 0, 3, 6 up to 600 are deleted: 201 of the 603, leaving 402.
    if (at % 3 == 0) {
      doomed.push_back(earlier[at]);
    } else {
      kept.push_back(earlier[at]);
    }
  }
  ASSERT_EQ(s.manager.deleteActivities(doomed), doomed.size());

  constexpr std::size_t kBatch = 3000;
  // The 201 free places cannot take 3000 activities, so the reservation has to add room while the
  // earlier activities live on.
  s.manager.reserveActivities(kBatch);
  std::vector<Activity*> batch;
  std::vector<Uuid> batchUuids;
  for (std::size_t n = 0; n < kBatch; ++n) {
    Activity* added = s.manager.addActivity(Activity("B" + std::to_string(n), BaseUnit::Days));
    ASSERT_NE(added, nullptr);
    batch.push_back(added);
    batchUuids.push_back(added->getUuid());
  }
  ASSERT_TRUE(s.manager.assignActivityCodeToEach(s.phase, s.build, batchUuids));
  ASSERT_TRUE(s.manager.assignActivityCodeToEach(s.area, s.north, batchUuids));

  // Compares the pointers taken before the reservation with what the look-ups answer now. They
  // match only if the activities stayed at their addresses and the keys still lead to them.
  for (const Activity* activity : kept) {
    EXPECT_EQ(s.manager.findActivityById(activity->getId()), activity);
    EXPECT_EQ(s.manager.findActivityByUuid(activity->getUuid()), activity);
    EXPECT_EQ(s.manager.getCodeAssignments(activity->getUuid()), (CodeAssignmentMap{{s.phase, s.design}}));
  }
  // The batch has two values each and the earlier activities one. Lists mixed up between old and
  // reused places would show as a wrong map on one side or the other.
  for (const Activity* activity : batch) {
    EXPECT_EQ(s.manager.findActivityById(activity->getId()), activity);
    EXPECT_EQ(s.manager.getCodeAssignments(activity->getUuid()),
              (CodeAssignmentMap{{s.phase, s.build}, {s.area, s.north}}));
  }
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder(kept));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.build), inUuidOrder(batch));
  EXPECT_EQ(s.manager.getActivityCount(), kept.size() + kBatch);
}

// Renaming an activity through setActivity may give it another uuid: its
// values stay with it, under the new uuid on both sides.
TEST(ActivityManagerCodes, AnActivityGivenANewUuidKeepsItsValues) {
  CodedSchedule s;
  // A copy is needed, because the uuid inside a1 changes when the activity is set.
  const Uuid before = s.a1->getUuid();
  ASSERT_TRUE(s.manager.assignActivityCodes(before, {{s.phase, s.design}, {s.area, s.north}}));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.design));
  const Activity renamed("A1R", BaseUnit::Days);
  ASSERT_NE(renamed.getUuid(), before);
  // Puts the content of `renamed` into the activity with the ID "A1". The object stays the same,
  // so s.a1 remains valid and reports the new ID and uuid.
  ASSERT_TRUE(s.manager.setActivity(renamed, "A1"));
  ASSERT_EQ(s.a1->getUuid(), renamed.getUuid());

  LogCapture log;
  EXPECT_EQ(s.manager.getCodeAssignments(renamed.getUuid()),
            (CodeAssignmentMap{{s.phase, s.design}, {s.area, s.north}}));
  EXPECT_TRUE(s.manager.getCodeAssignments(before).empty());
  // Sorted with the new uuid, under which a1 may change places with a2.
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), inUuidOrder({s.a1, s.a2}));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.area, s.north), std::vector<Activity*>{s.a1});
  EXPECT_TRUE(log.lines().empty());
  // Unassigning by the new uuid shows that the holder's entry can still be reached and removed,
  // not just read.
  s.manager.unassignActivityCode(renamed.getUuid(), s.phase);
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), std::vector<Activity*>{s.a2});
}

// ---- Queries ----

TEST(ActivityManagerCodes, MatchingCodesIntersectsTheHoldersOfEveryValue) {
  CodedSchedule s;
  // Build ends up held by nobody: its pair stays in the index with no activities.
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.build));
  // For a2 this replaces Build, which is how that value loses its last holder.
  for (Activity* a : {s.a1, s.a2, s.a3}) ASSERT_TRUE(s.manager.assignActivityCode(a->getUuid(), s.phase, s.design));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.area, s.north));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.area, s.north));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.area, s.south));
  struct Case {
    const char* name;
    CodeAssignmentMap values;
    std::vector<Activity*> expected;
  };
  // All three hold Design, while a1 and a3 hold North, so the two pairs together leave a1 and a3.
  // No pairs at all means no activities and not the whole schedule, and a pair that was never
  // assigned is simply not found.
  const std::vector<Case> cases = {
      {"one pair", {{s.phase, s.design}}, inUuidOrder({s.a1, s.a2, s.a3})},
      {"two pairs", {{s.phase, s.design}, {s.area, s.north}}, inUuidOrder({s.a1, s.a3})},
      {"a pair never assigned", {{s.phase, s.design}, {s.area, newUuid()}}, {}},
      {"a pair held by nobody", {{s.phase, s.build}, {s.area, s.north}}, {}},
      {"no pairs", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.manager.getActivitiesMatchingCodes(c.values), c.expected);
  }
}

TEST(ActivityManagerCodes, AssignmentsCanBeTakenAmongCodesAndForAList) {
  CodedSchedule s;
  const Uuid a1 = s.a1->getUuid();
  ASSERT_TRUE(s.manager.assignActivityCodes(a1, {{s.phase, s.design}, {s.area, s.north}}));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.area, s.south));

  // Phase is held too but not asked for, so it is left out. An activity that holds none of the
  // listed codes gives an empty map.
  EXPECT_EQ(s.manager.getCodeAssignmentsAmong(a1, {s.area}), (CodeAssignmentMap{{s.area, s.north}}));
  EXPECT_TRUE(s.manager.getCodeAssignmentsAmong(s.a2->getUuid(), {s.area}).empty());

  // a2 holds nothing and so has no entry in the answer.
  const ActivityCodeAssignments kept = s.manager.getCodeAssignmentsFor({s.a1, s.a2, s.a3});
  EXPECT_EQ(kept, (ActivityCodeAssignments{{a1, {{s.phase, s.design}, {s.area, s.north}}},
                                           {s.a3->getUuid(), {{s.area, s.south}}}}));

  // The undo path: whatever happened since, setting the kept maps restores them.
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.build));
  ASSERT_TRUE(s.manager.assignActivityCode(a1, s.phase, s.build));
  // Replaces the assignments as a whole and does not merge. a2 is absent from `kept` and loses
  // Build, and a1 goes back from Build to Design.
  s.manager.setCodeAssignments(kept);
  EXPECT_EQ(s.manager.getAllCodeAssignments(), kept);
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.build).empty());
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design), std::vector<Activity*>{s.a1});
}

TEST(ActivityManagerCodes, SetCodeAssignmentsLoadsInBulkAndRefusesInvalidEntries) {
  CodedSchedule s;
  std::vector<Activity*> many;
  ActivityCodeAssignments load;
  for (int i = 0; i < 3000; ++i) {
    std::string id = std::to_string(i);
    id.insert(0, 1, 'B');
    Activity* a = s.manager.addActivity(Activity(id, BaseUnit::Days));
    many.push_back(a);
    // All 3000 take North; those with an even number take Design and the others Build, 1500 each.
    load[a->getUuid()] = {{s.phase, i % 2 == 0 ? s.design : s.build}, {s.area, s.north}};
  }
  const Uuid stranger = newUuid();
  load[stranger] = {{s.phase, s.design}};
  // North is no value of Phase, so that entry is refused, and nil leaves Area without a value.
  // Both entries together must leave a1 with nothing.
  load[s.a1->getUuid()] = {{s.phase, s.north}, {s.area, nilUuid()}};

  LogCapture log;
  // Bad entries are skipped one by one and reported in the log, while the rest of the load goes
  // through.
  s.manager.setCodeAssignments(load);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "non-existent activity '" + uuidToString(stranger) + "'"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "non-existent activity code value (code:" + uuidToString(s.phase)));
  EXPECT_TRUE(s.manager.getCodeAssignments(s.a1->getUuid()).empty());

  std::vector<Activity*> evens;
  for (std::size_t i = 0; i < many.size(); i += 2) evens.push_back(many[i]);
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.area, s.north), inUuidOrder(many));
  EXPECT_EQ(s.manager.getActivitiesMatchingCodes({{s.phase, s.design}, {s.area, s.north}}), inUuidOrder(evens));
  // The index and the activities' maps agree entry by entry, so later edits work.
  EXPECT_TRUE(s.manager.assignActivityCode(many[0]->getUuid(), s.phase, s.build));
  EXPECT_FALSE(s.manager.hasCodeValue(many[0]->getUuid(), s.phase, s.design));
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.design).size(), evens.size() - 1);
}

// Refusals have to come out sorted by the uuid of the activity, whatever order they were put into
// the load, so that the same load logs the same lines.
TEST(ActivityManagerCodes, SetCodeAssignmentsLogsRefusalsInActivityUuidOrder) {
  CodedSchedule s;
  std::vector<Uuid> strangers;
  ActivityCodeAssignments load;
  for (int i = 0; i < 40; ++i) {
    strangers.push_back(newUuid());
    load[strangers.back()] = {{s.phase, s.design}};
  }
  std::sort(strangers.begin(), strangers.end());

  LogCapture log;
  s.manager.setCodeAssignments(load);
  std::vector<std::string> logged;
  for (const LogCapture::Line& line : log.lines()) {
    if (line.severity == google::GLOG_ERROR) logged.push_back(line.text);
  }
  ASSERT_EQ(logged.size(), strangers.size());
  // Compares position by position. Searching the log for each stranger would pass in any order.
  for (std::size_t i = 0; i < strangers.size(); ++i) {
    EXPECT_NE(logged[i].find(uuidToString(strangers[i])), std::string::npos) << "refusal " << i;
  }
}

// ---- The code library ----

TEST(ActivityManagerCodes, AddingCodesAndValuesRefusesClashesAndSignalsChanges) {
  CodedSchedule s;
  LogCapture log;
  // The name clashes here although the uuid is new; in the next line the uuid clashes although the
  // name is new. Either is enough to refuse the code, with a warning and no signal.
  EXPECT_FALSE(s.manager.addActivityCode(ActivityCode("Phase", newUuid())));
  EXPECT_FALSE(s.manager.addActivityCode(ActivityCode("Other name", s.area)));
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Attempt to add activity code which already exists: Phase"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Attempt to add activity code which already exists: Other name"));
  EXPECT_EQ(s.changes, 0);
  EXPECT_TRUE(s.manager.addActivityCode(ActivityCode("Zone", newUuid())));
  EXPECT_EQ(s.changes, 1);

  const Uuid stranger = newUuid();
  // A value for a code that does not exist is an error, where a clash between codes is a warning.
  EXPECT_FALSE(s.manager.addActivityCodeValue(stranger, {"Test", newUuid()}));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add value 'Test' to non-existent activity code '" +
                                                   uuidToString(stranger) + "'"));
  // Values clash by name within their code, and the refusal leaves the count of changes at one.
  EXPECT_FALSE(s.manager.addActivityCodeValue(s.phase, {"Design", newUuid()}));
  EXPECT_EQ(s.changes, 1);
  const Uuid test = newUuid();
  EXPECT_TRUE(s.manager.addActivityCodeValue(s.phase, {"Test", test}));
  EXPECT_EQ(s.changes, 2);
  EXPECT_TRUE(s.manager.assignActivityCode(s.a1->getUuid(), s.phase, test));
}

// The new library decides what survives. a1 loses both values, Design because Phase no longer has
// it and North because Area is gone, while a2 and a3 keep theirs.
TEST(ActivityManagerCodes, ReplacingTheLibraryDropsOnlyAssignmentsItCannotHold) {
  CodedSchedule s;
  ASSERT_TRUE(s.manager.assignActivityCodes(s.a1->getUuid(), {{s.phase, s.design}, {s.area, s.north}}));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a2->getUuid(), s.phase, s.build));
  ASSERT_TRUE(s.manager.assignActivityCode(s.a3->getUuid(), s.phase, s.none(s.phase)));

  // Phase without Design (its "<none>" uuid kept), and no Area at all.
  ActivityCode phase(s.manager.getActivityCode(s.phase)->getName(), s.phase, s.none(s.phase));
  // The constructor above is given the old none uuid on purpose. With another one, a3's assignment
  // would name a value the new Phase lacks and would be dropped.
  ASSERT_TRUE(phase.addValue({"Build", s.build}));
  s.manager.setActivityCodes({phase});

  EXPECT_EQ(codeNames(s.manager), std::vector<std::string>{"Phase"});
  // The whole replacement raises one signal, however many assignments it drops.
  EXPECT_EQ(s.changes, 1);
  EXPECT_EQ(s.manager.getAllCodeAssignments(),
            (ActivityCodeAssignments{{s.a2->getUuid(), {{s.phase, s.build}}},
                                     {s.a3->getUuid(), {{s.phase, s.none(s.phase)}}}}));
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.design).empty());
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.area, s.north).empty());
  EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.build), std::vector<Activity*>{s.a2});
}

// The library change reads the holders from the value index: holders that
// left a value, came back to it or were deleted before the change must be
// answered exactly, and the library of before gives every one of them back.
TEST(ActivityManagerCodes, ReplacingTheLibraryAnswersTheExactHoldersOfEachDroppedValue) {
  CodedSchedule s;
  std::vector<Activity*> all{s.a1, s.a2, s.a3};
  for (int i = 0; i < 300; ++i) all.push_back(s.manager.addActivity(Activity("D" + std::to_string(i), BaseUnit::Days)));
  // Of 303 activities, every third takes Build and the other 202 Design. The even ones also get an
  // Area value: North for multiples of four and South for the rest, 76 each.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Uuid activity = all[i]->getUuid();
    ASSERT_TRUE(s.manager.assignActivityCode(activity, s.phase, i % 3 == 0 ? s.build : s.design));
    if (i % 2 == 0) {
      ASSERT_TRUE(s.manager.assignActivityCode(activity, s.area, i % 4 == 0 ? s.north : s.south));
    }
  }
  // Churn with no read of the holders in between: leave Design for Build,
  // come back, leave for good, lose the value, and get deleted.
  for (std::size_t i = 1; i < all.size(); i += 5) {
    // These hold Build already, so assigning it again would answer false and fail the assertion.
    if (i % 3 == 0) continue;
    ASSERT_TRUE(s.manager.assignActivityCode(all[i]->getUuid(), s.phase, s.build));
    // Indexes 1 and 11 go to Build and return; 16 stays in Build for good.
    if (i % 10 == 1) {
      ASSERT_TRUE(s.manager.assignActivityCode(all[i]->getUuid(), s.phase, s.design));
    }
  }
  // The loop above did not touch 2, 4 and 8, which held Design until now. The first loses Phase
  // and keeps South, the second loses both its values and the third is deleted.
  s.manager.unassignActivityCode(all[2]->getUuid(), s.phase);
  s.manager.unassignAllActivityCodes(all[4]->getUuid());
  ASSERT_TRUE(s.manager.deleteActivity(all[8]));
  all.erase(all.begin() + 8);
  // Both are copies taken before the library changes. The end of the test restores from them and
  // compares with them.
  const ActivityCodeAssignments before = s.manager.getAllCodeAssignments();
  const std::vector<ActivityCode> library = s.manager.getActivityCodes();

  // The holders as the activities themselves tell them.
  const auto holdersOf = [&](const Uuid& code, const Uuid& value) {
    // Asks activity by activity and not through the holder lists, so the expected answer does not
    // depend on the index being tested. It has to be called before the replacement, while the
    // values are still assigned.
    std::vector<Uuid> holders;
    for (const Activity* a : all) {
      if (s.manager.hasCodeValue(a->getUuid(), code, value)) holders.push_back(a->getUuid());
    }
    std::sort(holders.begin(), holders.end());
    return holders;
  };
  std::vector<CodeValueHolders> expected;
  for (const auto& [code, value] : {std::pair{s.phase, s.design}, {s.area, s.north}, {s.area, s.south}})
    expected.push_back({code, value, holdersOf(code, value)});
  // setActivityCodes answers sorted by code and then by value. The uuids differ from run to run,
  // so the order cannot be written down in advance.
  std::sort(expected.begin(), expected.end(), [](const CodeValueHolders& a, const CodeValueHolders& b) {
    return std::tie(a.code, a.value) < std::tie(b.code, b.value);
  });
  // The smallest of the three lists is North with 74 holders, 76 less indexes 4 and 8, so the
  // bound holds whichever list sorts first.
  ASSERT_GT(expected.front().activities.size(), 50u);

  // Phase without Design; no Area.
  ActivityCode phase = library.front();
  // Phase was added first, so it is the front of the library.
  ASSERT_TRUE(phase.removeValue(s.design));
  const std::vector<CodeValueHolders> dropped = s.manager.setActivityCodes({phase});
  EXPECT_EQ(dropped, expected);
  // The returned lists must carry no spare capacity, which a list grown entry by entry would
  // usually have.
  for (const CodeValueHolders& value : dropped) EXPECT_EQ(value.activities.capacity(), value.activities.size());
  for (const auto& [activity, values] : s.manager.getAllCodeAssignments()) {
    // With Design and Area gone, Build is the one assignable value still held, so each remaining
    // map has to be exactly this.
    EXPECT_EQ(values, (CodeAssignmentMap{{s.phase, s.build}})) << uuidToString(activity);
  }
  EXPECT_EQ(s.manager.getAllCodeAssignments().size(), holdersOf(s.phase, s.build).size());
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.design).empty());
  EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.area, s.south).empty());

  // The library of before drops nothing; the holders given back restore
  // both sides of every assignment.
  EXPECT_TRUE(s.manager.setActivityCodes(library).empty());
  for (const CodeValueHolders& value : dropped) {
    for (const Uuid& activity : value.activities)
      EXPECT_TRUE(s.manager.assignActivityCode(activity, value.code, value.value));
  }
  EXPECT_EQ(s.manager.getAllCodeAssignments(), before);
  for (const CodeValueHolders& value : expected) {
    std::vector<Uuid> holders;
    for (const Activity* a : s.manager.getActivitiesWithCodeValue(value.code, value.value))
      holders.push_back(a->getUuid());
    EXPECT_EQ(holders, value.activities);
  }
}

// A value held by a few activities of many is taken off each holder found by
// its uuid; one held by most, by reading every activity's values. Either way
// exactly the dropped values go, from exactly their holders.
TEST(ActivityManagerCodes, ReplacingTheLibraryDropsFromFewOrManyHolders) {
  for (const std::size_t designers : {std::size_t{3}, std::size_t{350}}) {
    SCOPED_TRACE(designers);
    CodedSchedule s;
    std::vector<Activity*> all{s.a1, s.a2, s.a3};
    for (int i = 0; i < 397; ++i)
      all.push_back(s.manager.addActivity(Activity("F" + std::to_string(i), BaseUnit::Days)));
    std::vector<CodeAssignmentMap> expected(all.size());
    std::vector<Uuid> dropped;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const Uuid activity = all[i]->getUuid();
      // There are 400 activities, so the first 3 or the first 350 hold Design and the other 397 or
      // 50 hold Build.
      const Uuid& phase = i % 400 < designers ? s.design : s.build;
      ASSERT_TRUE(s.manager.assignActivityCodes(activity, {{s.phase, phase}, {s.area, i % 2 ? s.north : s.south}}));
      expected[i] = {{s.phase, phase}, {s.area, i % 2 ? s.north : s.south}};
      if (phase == s.design) {
        dropped.push_back(activity);
        // Only the Phase value goes; the Area value of the same activity has to stay.
        expected[i].erase(s.phase);
      }
    }
    std::sort(dropped.begin(), dropped.end());
    ActivityCode phase = s.manager.getActivityCodes().front();
    ASSERT_TRUE(phase.removeValue(s.design));
    // Area is passed on unchanged beside the cut-down Phase. Leaving it out would drop all its
    // assignments as well.
    const std::vector<CodeValueHolders> answered = s.manager.setActivityCodes({phase, s.manager.getActivityCodes()[1]});
    EXPECT_EQ(answered, (std::vector<CodeValueHolders>{{s.phase, s.design, dropped}}));
    for (std::size_t i = 0; i < all.size(); ++i)
      ASSERT_EQ(s.manager.getCodeAssignments(all[i]->getUuid()), expected[i]) << i;
    EXPECT_TRUE(s.manager.getActivitiesWithCodeValue(s.phase, s.design).empty());
    EXPECT_EQ(s.manager.getActivitiesWithCodeValue(s.phase, s.build).size(), all.size() - designers);
  }
}

TEST(ActivityManagerCodes, ReorderingTakesEachCodeExactlyOnce) {
  CodedSchedule s;
  ASSERT_TRUE(s.manager.addActivityCode(ActivityCode("Zone", newUuid())));
  const Uuid zone = s.manager.getActivityCodes().back().getUuid();
  // Adding Zone counted as a change, so the counter starts again before the reorder.
  s.changes = 0;

  EXPECT_TRUE(s.manager.reorderActivityCodes({zone, s.phase, s.area}));
  EXPECT_EQ(codeNames(s.manager), (std::vector<std::string>{"Zone", "Phase", "Area"}));
  EXPECT_EQ(s.manager.getActivityCode(s.phase)->getValues().size(), 2U) << "codes move whole";
  EXPECT_EQ(s.changes, 1);

  // An unknown uuid and a repeated one give the same message. In both cases the list has the right
  // length, so the size check cannot catch them.
  const std::string mismatch =
      "Attempt to reorder activity codes using reorder list with uuids that don't match the code library's uuids";
  struct Case {
    const char* name;
    std::vector<Uuid> order;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"one too few",
       {s.phase, s.area},
       "Attempt to reorder activity codes using reorder list that differs in size (2) from the code list (3)."},
      {"an unknown uuid", {s.phase, s.area, newUuid()}, mismatch},
      {"a repeated uuid", {s.phase, s.area, s.phase}, mismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(s.manager.reorderActivityCodes(c.order));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.message));
    // A refused order must leave the codes as the accepted one put them, without a code lost or
    // moved.
    EXPECT_EQ(codeNames(s.manager), (std::vector<std::string>{"Zone", "Phase", "Area"}));
  }
  EXPECT_EQ(s.changes, 1);
}

TEST(ActivityManagerCodes, FindOrAddCreatesCodesAndValuesOnce) {
  ActivityManager manager(BaseUnit::Days);
  // The pair gives the uuid of the value first and that of the code second. Both are created here,
  // as the manager starts without codes.
  const auto [room, code] = manager.findOrAddActivityCodeValue("Location", "Room 1");
  ASSERT_NE(manager.findActivityCodeByName("Location"), nullptr);
  EXPECT_EQ(manager.findActivityCodeByName("Location")->getUuid(), code);
  // The same names again have to find the existing pair and create nothing, which the two sizes
  // below confirm.
  EXPECT_EQ(manager.findOrAddActivityCodeValue("Location", "Room 1"), std::make_pair(room, code));
  EXPECT_EQ(manager.getActivityCodes().size(), 1U);
  EXPECT_EQ(manager.getActivityCode(code)->getValues().size(), 1U);

  const std::optional<Uuid> again = manager.findOrAddCodeValue(code, "Room 1");
  EXPECT_EQ(again, room);
  EXPECT_EQ(manager.findOrAddActivityCode("Location"), manager.findActivityCodeByName("Location"));

  LogCapture log;
  const Uuid stranger = newUuid();
  // An unknown code gives no uuid at all, in contrast to a refused name further down.
  EXPECT_EQ(manager.findOrAddCodeValue(stranger, "Room 2"), std::nullopt);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid code requested " + uuidToString(stranger)));

  // A name the code refuses still yields a uuid, which no assignment accepts.
  Activity* a = manager.addActivity(Activity("A1", BaseUnit::Days));
  // Having a uuid is no proof that the value exists. The name is refused and the code still has
  // one value, so the mistake surfaces only when the uuid is assigned.
  const std::optional<Uuid> refused = manager.findOrAddCodeValue(code, "<none>");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(*refused, manager.getActivityCode(code)->getNoneValue().uuid);
  EXPECT_EQ(manager.getActivityCode(code)->getValues().size(), 1U);
  EXPECT_FALSE(manager.assignActivityCode(a->getUuid(), code, *refused));
}

// ---- User-defined fields ----

TEST(ActivityManagerUserDefinedFields, EachLibraryRefusesRepeatedUuidsAndNames) {
  ActivityManager manager(BaseUnit::Days);
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  EXPECT_TRUE(manager.addUserDefinedField(room));
  // The same name is refused even with another type, and in the next line the same uuid even with
  // another name.
  EXPECT_FALSE(manager.addUserDefinedField({newUuid(), "Room", UserDefinedType::Number}));
  EXPECT_FALSE(manager.addUserDefinedField({room.uuid, "Other", UserDefinedType::Number}));
  EXPECT_EQ(manager.getUserDefinedFields().size(), 1U);
  EXPECT_TRUE(manager.hasUserDefinedField(room.uuid));
  // Looks at the name alone, so another uuid and type still match. The comparison is exact: "room"
  // is not "Room", although the uuid belongs to the field.
  EXPECT_TRUE(manager.hasUserDefinedFieldNamed({newUuid(), "Room", UserDefinedType::Date}));
  EXPECT_FALSE(manager.hasUserDefinedFieldNamed({room.uuid, "room", UserDefinedType::Text}));

  // The three libraries are separate.
  EXPECT_TRUE(manager.addCodeUserDefinedField(room));
  EXPECT_FALSE(manager.addCodeUserDefinedField(room));
  EXPECT_TRUE(manager.addCodeValueUserDefinedField(room));
  EXPECT_EQ(manager.getCodeUserDefinedFields().size(), 1U);
  EXPECT_EQ(manager.getCodeValueUserDefinedFields().size(), 1U);
}

TEST(ActivityManagerUserDefinedFields, RemovingAFieldKeepsValuesButReplacingTheLibraryDropsThem) {
  ActivityManager manager(BaseUnit::Days);
  const UserDefinedField room{newUuid(), "Room", UserDefinedType::Text};
  const UserDefinedField weight{newUuid(), "Weight", UserDefinedType::Number};
  ASSERT_TRUE(manager.addUserDefinedField(room));
  ASSERT_TRUE(manager.addUserDefinedField(weight));
  Activity edited("A1", BaseUnit::Days);
  edited.setUserDefinedData(room.uuid, std::string("Lab"));
  edited.setUserDefinedData(weight.uuid, 2.5);
  // Points at the activity the manager holds, not at `edited`, so it shows what the calls below do
  // to the values.
  const Activity* a = manager.addActivity(edited);

  // Removing a single field leaves its values on the activities; replacing the whole library drops
  // the values of fields that it lacks.
  EXPECT_TRUE(manager.removeUserDefinedField(room.uuid));
  EXPECT_FALSE(manager.hasUserDefinedField(room.uuid));
  EXPECT_TRUE(a->getUserDefinedData(room.uuid).has_value()) << "undo brings the field back with its values";
  EXPECT_FALSE(manager.removeUserDefinedField(room.uuid));

  UserDefinedFieldLibrary onlyRoom;
  ASSERT_TRUE(onlyRoom.insert(room));
  // Room returns and its old value can be read again, since it was never taken off. Weight is not
  // in the new library, so 2.5 is dropped.
  manager.setUserDefinedFields(onlyRoom);
  EXPECT_TRUE(manager.hasUserDefinedField(room.uuid));
  EXPECT_FALSE(manager.hasUserDefinedField(weight.uuid));
  EXPECT_EQ(a->getUserDefinedData(room.uuid), UserDefinedValue(std::string("Lab")));
  EXPECT_FALSE(a->getUserDefinedData(weight.uuid).has_value());
}

// Rounds of random values on many activities, each followed by a library that
// lacks a random set of the fields: the walk must report exactly the values
// of the missing fields (each once, with its activity), counted as many
// beforehand, leave every other value as it was, and see every activity once
// in the schedule's order.
TEST(ActivityManagerUserDefinedFields, ReplacingTheLibraryDropsAndReportsExactlyTheValuesOfMissingFields) {
  ActivityManager manager(BaseUnit::Days);
  std::mt19937 random(430);
  // Answers a number from 0 to bound - 1, so the bound must be at least 1. Distributions may give
  // different numbers in different standard libraries, which is harmless here because the model
  // records whatever was drawn.
  const auto pick = [&random](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  std::vector<UserDefinedField> fields;
  for (int f = 0; f < 6; ++f) fields.push_back({newUuid(), "F" + std::to_string(f), UserDefinedType::Text});
  for (int a = 0; a < 150; ++a)
    ASSERT_NE(manager.addActivity(Activity("A" + std::to_string(a), BaseUnit::Days)), nullptr);
  // Taken once and used for all rounds, which also requires that replacing the library leaves the
  // order of the activities alone.
  std::vector<Activity*> order;
  for (auto at = manager.activitiesBegin(); at != manager.activitiesEnd(); ++at) order.push_back(*at);

  using Key = std::pair<std::string, Uuid>;  // activity ID, field
  std::map<Key, UserDefinedValue> expected;
  // Gives each value its own ending, so a value left from an earlier round cannot pass for a newer
  // one.
  int next = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (Activity* activity : order) {
      for (const UserDefinedField& field : fields) {
        // Sets about 300 of the 900 combinations of activity and field in each round; the others
        // keep what they had.
        if (pick(3) != 0) continue;
        // Strings of over 30 characters and of a few, such as "vvv0". Common string
        // implementations keep short text inside the object and long text outside, so moving the
        // values out is tried both ways.
        const UserDefinedValue value = std::string(pick(2) == 0 ? 30 : 3, 'v') + std::to_string(next++);
        // Set on the activity directly, also for fields the present library lacks, so a field
        // dropped in one round can have values again in the next.
        activity->setUserDefinedData(field.uuid, value);
        expected.insert_or_assign(Key{activity->getId(), field.uuid}, value);
      }
    }
    UserDefinedFieldLibrary library;
    for (const UserDefinedField& field : fields)
      if (pick(2) == 0) library.insert(field);

    // Has to be counted before the replacement, which takes the values away.
    const std::size_t counted = manager.countUserDefinedValuesOutside(library);
    std::map<Key, UserDefinedValue> reported;
    std::vector<const Activity*> walked;
    // The first callback receives each dropped value as something it may move from. The second is
    // expected for each activity, also for one that loses nothing.
    manager.setUserDefinedFields(
        library,
        [&](const Activity& activity, const Uuid& field, UserDefinedValue&& value) {
          EXPECT_TRUE(reported.emplace(Key{activity.getId(), field}, std::move(value)).second) << "reported twice";
        },
        [&](Activity& activity) { walked.push_back(&activity); });

    // Splits the model by the new library: values of missing fields go to `dropped`, the rest
    // stays expected. The entry is copied before erase, which ends it and answers the next
    // position.
    std::map<Key, UserDefinedValue> dropped;
    for (auto entry = expected.begin(); entry != expected.end();) {
      if (library.contains(entry->first.second)) {
        ++entry;
      } else {
        dropped.insert(*entry);
        entry = expected.erase(entry);
      }
    }
    EXPECT_EQ(reported, dropped);
    EXPECT_EQ(counted, dropped.size());
    EXPECT_EQ(walked, std::vector<const Activity*>(order.begin(), order.end()));
    std::map<Key, UserDefinedValue> held;
    for (const Activity* activity : order) {
      for (const auto& [field, value] : activity->getAllUserDefinedData())
        held.emplace(Key{activity->getId(), field}, value);
    }
    // Stops the test at the first difference, because `expected` carries over to the next round
    // and each later comparison would fail with it.
    ASSERT_EQ(held, expected);
  }
}
