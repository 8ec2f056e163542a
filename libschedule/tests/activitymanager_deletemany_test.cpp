/*
 * Checks that deleting several activities in one call leaves a schedule as deleting them one at a
 * time does, and whether a loop lies downstream of given activities. For deletion, two schedules
 * are filled alike, one is reduced step by step and the other at once, and both are rendered to
 * text that must match. The text uses IDs, because the schedules share the code library but not
 * the uuids of their activities. A further test listens to the signals a joint deletion sends. For
 * loops, random schedules from a fixed seed compare the answer with a plain graph walk.
 */
#include "activitymanager.h"

#include "calendar.h"
#include "costaccount.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;

namespace {

// The code library both schedules of a comparison share, so that their
// assignments read alike.
struct Codes {
  ActivityCode phase{"Phase", newUuid()};
  Uuid design = newUuid();
  Uuid build = newUuid();
  Codes() {
    // Both value uuids are default member initialisers, so they are already drawn when the
    // constructor body registers them with the code.
    phase.addValue({"Design", design});
    phase.addValue({"Build", build});
  }
};

// One definition with one uuid serves both schedules, so the field has the same key in each.
const UserDefinedField kNote{newUuid(), "Note", UserDefinedType::Text};

// A to H dated in March, charged to a root account, with two code values,
// a calendar of their own on some, relationships inside and across any
// deleted set, two resources and a user-defined value on some.
void fill(ActivityManager& m, const Codes& codes) {
  // Nothing below charges an activity to an account by hand, yet the tests expect all eight in the
  // root account, which is in place before the first activity is added.
  m.setRootCostAccount(std::make_shared<CostAccount>("Root", &m));
  const auto fiveDay = std::make_shared<Calendar>("5 Day");
  const auto site = std::make_shared<Calendar>("Site");
  m.addCalendar(fiveDay);
  m.addCalendar(site);
  m.setDefaultCalendar(fiveDay);
  m.addUserDefinedField(kNote);
  m.addActivityCode(codes.phase);
  auto& library = m.getResourceLibrary();
  const auto crew =
      std::make_shared<Resource>("Crew", Resource::Labor, "h", BaseUnit::Days, 4.0, 8.0, currency_t{}, currency_t{});
  const auto crane =
      std::make_shared<Resource>("Crane", Resource::Labor, "h", BaseUnit::Days, 1.0, 8.0, currency_t{}, currency_t{});
  library.addResource(crew);
  library.addResource(crane);
  // Holds the stored activities that addActivity returns, not the local ones passed in, so index k
  // stands for letter 'A' + k in the relationships and assignments below.
  std::vector<Activity*> all;
  for (int k = 0; k < 8; ++k) {
    Activity a(std::string(1, static_cast<char>('A' + k)), BaseUnit::Days);
    // Starts and finishes both grow with k: A runs from 1 to 10 March, H from 8 to 24 March.
    // Deleting A therefore moves the earliest start to B's 2 March, and deleting H moves the
    // latest finish to G's 22 March, so stale extremes would show in the comparison.
    a.setCurrentPeriod(Period(at(2024, 3, 1 + k), at(2024, 3, 10 + 2 * k)));
    if (k % 3 == 0) a.setUserDefinedData(kNote.uuid, std::string("note ") + a.getId());
    all.push_back(m.addActivity(a));
  }
  // A failed ASSERT leaves only this lambda, not fill, so the remaining relationships are still
  // tried and the failure is recorded by the test.
  const auto relate = [&](int from, int to, std::int32_t type, std::int32_t lag) {
    Relationship r(all[static_cast<std::size_t>(from)], all[static_cast<std::size_t>(to)]);
    r.setType(type);
    r.setLag(BaseSpan(lag, BaseUnit::Days));
    ASSERT_EQ(m.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  };
  // A heads two branches, through B and through E, that meet again in H. H ends with three
  // predecessors, D, F and G, and C has two successors, so a deletion can cut a chain in the
  // middle, at its head or where branches join.
  relate(0, 1, Relationship::FS, 0);
  relate(1, 2, Relationship::FS, 1);
  relate(2, 3, Relationship::SS, 0);
  relate(0, 4, Relationship::FF, 2);
  relate(4, 5, Relationship::FS, 0);
  relate(2, 6, Relationship::FS, -1);
  relate(6, 7, Relationship::SF, 0);
  relate(3, 7, Relationship::FS, 3);
  relate(5, 7, Relationship::FS, 0);
  for (int k = 0; k < 8; ++k) {
    Activity* a = all[static_cast<std::size_t>(k)];
    // Design goes to A, C, E and G, and Build to B, E and H. E is thus given both values of the
    // same code in turn, while D and F get none.
    if (k % 2 == 0) m.assignActivityCode(a->getUuid(), codes.phase.getUuid(), codes.design);
    if (k % 3 == 1) m.assignActivityCode(a->getUuid(), codes.phase.getUuid(), codes.build);
    if (k % 3 == 2) m.assignCalendar(a, site);
    library.addAssignment(ResourceAssignment(a, crew, ResourceAssignment::Base, 1.0, ResourceAssignment::Prorated));
    // The crane goes to B, D, F and H, so these have two assignments to lose and the others have
    // one.
    if (k % 2 == 1)
      library.addAssignment(ResourceAssignment(a, crane, ResourceAssignment::Total, 2.0, ResourceAssignment::Start));
  }
}

std::string ids(const std::vector<const Activity*>& activities) {
  std::string text;
  for (const Activity* a : activities) text += a->getId() + " ";
  return text;
}

std::string ids(const std::vector<Activity*>& activities) {
  // A vector of mutable pointers does not convert to a vector of const ones, hence the copy before
  // the other overload builds the text.
  return ids(std::vector<const Activity*>(activities.begin(), activities.end()));
}

std::string relationshipText(const Relationship& r) {
  return r.getPredecessor()->getId() + r.getTypeAbbreviation() + r.getSuccessor()->getId() + "+" +
         std::to_string(r.getLag().count) + " ";
}

// Everything a deletion touches, in every order the schedule keeps, from both
// sides of each two-sided store.
std::string everything(const ActivityManager& m, const Codes& codes) {
  std::ostringstream out;
  for (auto it = m.activitiesBegin(); it != m.activitiesEnd(); ++it) {
    const Activity* a = *it;
    // Each stored activity must be found again by uuid and by ID as the same object. An index that
    // lost or mixed up a survivor adds "(uuid lost)" or "(ID lost)" to the text and breaks the
    // comparison.
    out << a->getId() << (m.findActivityByUuid(a->getUuid()) == a ? "" : " (uuid lost)")
        << (m.findActivityById(a->getId()) == a ? "" : " (ID lost)") << " calendar "
        << (m.usesDefaultCalendar(a) ? std::string("default") : m.getCalendar(a)->getName()) << " udf "
        << a->getAllUserDefinedData().size() << " codes";
    for (const auto& [code, value] : m.getCodeAssignments(a->getUuid()))
      out << " " << (value == codes.design ? "Design" : value == codes.build ? "Build" : "?");
    out << " predecessors ";
    // A relationship is printed from its successor here and from its predecessor below, so one
    // removed on a single side shows as a difference.
    for (const Relationship& r : a->getPredecessors()) out << relationshipText(r);
    out << "successors ";
    for (const Relationship& r : a->getSuccessors()) out << relationshipText(r);
    out << "\n";
  }
  out << "assigned codes " << m.getAllCodeAssignments().size() << "\n";
  for (const Uuid& value : {codes.design, codes.build}) {
    // Holders come in uuid order, and each schedule draws its own uuids.
    std::vector<Activity*> holders = m.getActivitiesWithCodeValue(codes.phase.getUuid(), value);
    std::sort(holders.begin(), holders.end(),
              [](const Activity* a, const Activity* b) { return a->getId() < b->getId(); });
    out << "holders " << ids(holders) << "\n";
  }
  for (const auto& calendar : m.getCalendars())
    out << calendar->getName() << ": " << ids(m.getActivitiesWithCalendar(calendar)) << "\n";
  out << "assignments ";
  for (const ResourceAssignment& r : m.getResourceLibrary())
    out << r.getActivity()->getId() << "/" << r.getResource()->getName() << " ";
  out << "\naccount ";
  for (const Activity* a : *m.getRootCostAccount()) out << a->getId() << " ";
  out << "\nextremes " << boost::posix_time::to_simple_string(m.getEarliestStart()) << " "
      << boost::posix_time::to_simple_string(m.getLatestFinish()) << "\n";
  std::vector<Relationship> relationships;
  m.getRelationships(relationships);
  out << "relationships " << relationships.size() << " loops " << m.findLoops().size() << "\n";
  return out.str();
}

// What a list names: an activity of the schedule by ID, "copy X" a copy of X
// (found by its ID), "stranger" an activity of no schedule.
struct DeleteManyCase {
  const char* name;
  std::vector<std::string> listed;
  // Counts the distinct stored activities named by the list. Each remaining entry must be logged
  // as an error, so the expected number of messages is the list's size less this.
  std::size_t deleted;
};

}  // namespace

TEST(ActivityManagerDeleteMany, LeavesTheScheduleAsDeletingOneByOneDoes) {
  const std::vector<DeleteManyCase> cases = {
      {"nothing", {}, 0},
      {"one in the middle of a chain", {"C"}, 1},
      {"a chain and its branch, related among themselves", {"A", "B", "E", "F"}, 4},
      {"related across the set only", {"B", "D", "G"}, 3},
      {"the finish of several relationships and a start", {"H", "A"}, 2},
      {"every activity", {"H", "G", "F", "E", "D", "C", "B", "A"}, 8},
      {"a copy stands for its ID, a repeat and a stranger are skipped", {"copy D", "C", "D", "stranger", "C"}, 2},
  };
  const Codes codes;
  for (const DeleteManyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityManager oneByOne(BaseUnit::Days);
    ActivityManager atOnce(BaseUnit::Days);
    fill(oneByOne, codes);
    fill(atOnce, codes);
    // Without equal starting points, a later difference could come from the filling instead of the
    // deletion.
    ASSERT_EQ(everything(oneByOne, codes), everything(atOnce, codes));

    std::set<std::string> gone;
    std::vector<Uuid> goneUuids;
    for (const std::string& entry : c.listed) {
      // "copy D" becomes "D", since the prefix is five characters long. The one-by-one side then
      // skips unknown IDs and those already in the set, so the last case deletes D, then C, and
      // nothing more.
      const std::string id = entry.starts_with("copy ") ? entry.substr(5) : entry;
      Activity* own = oneByOne.findActivityById(id);
      if (own == nullptr || !gone.insert(id).second) continue;
      // The uuid has to be read from the other schedule now, while its activity still exists; it
      // is looked up again after the joint deletion.
      goneUuids.push_back(atOnce.findActivityById(id)->getUuid());
      ASSERT_TRUE(oneByOne.deleteActivity(own));
    }

    std::vector<Activity> copies;
    // The list keeps pointers into this vector, so it must not reallocate while copies are added.
    // The number of listed entries is an upper bound for the copies.
    copies.reserve(c.listed.size());
    const Activity stranger("Z", BaseUnit::Days);
    std::vector<const Activity*> list;
    for (const std::string& entry : c.listed) {
      if (entry == "stranger") {
        list.push_back(&stranger);
      } else if (entry.starts_with("copy ")) {
        list.push_back(&copies.emplace_back(*atOnce.findActivityById(entry.substr(5))));
      } else {
        list.push_back(atOnce.findActivityById(entry));
      }
    }
    LogCapture log;
    EXPECT_EQ(atOnce.deleteActivities(list), c.deleted);
    EXPECT_EQ(everything(atOnce, codes), everything(oneByOne, codes));
    // The text above walks only activities still stored, so a uuid entry left behind for a deleted
    // one would not appear there and is looked up directly.
    for (const Uuid& uuid : goneUuids) EXPECT_EQ(atOnce.findActivityByUuid(uuid), nullptr);
    // In the last case five entries delete two activities, which leaves three messages: the second
    // D, the stranger and the second C.
    EXPECT_EQ(static_cast<std::size_t>(
                  log.count(google::GLOG_ERROR, "Attempt to delete an activity not in the ActivityManager.")),
              c.listed.size() - c.deleted);
  }
}

TEST(ActivityManagerDeleteMany, AnnouncesAllOnceAfterTheyLeftAndBeforeTheyAreFreed) {
  const Codes codes;
  ActivityManager m(BaseUnit::Days);
  fill(m, codes);
  Activity* a = m.findActivityById("A");
  Activity* b = m.findActivityById("B");
  Activity* c = m.findActivityById("C");
  Activity* e = m.findActivityById("E");
  // The view holds only A, which is not deleted, so the joint deletion must leave it silent and
  // unchanged.
  ExplicitActivityView<ActivityManager> survivors(&m);
  survivors.addActivity(a);
  int singles = 0;
  int accountChanges = 0;
  int survivorSignals = 0;
  std::vector<std::string> announced;
  // Declared after the counters and the text that the slots capture by reference, so the
  // connections are cut before those go out of scope.
  std::vector<boost::signals2::scoped_connection> connections;
  // The same counter serves the single-removal signals of the schedule and of the account, so zero
  // at the end means that neither sent one for a joint deletion.
  connections.emplace_back(m.connectActivityRemoved([&](const Activity*) { ++singles; }));
  connections.emplace_back(m.getRootCostAccount()->connectActivitiesChanged([&] { ++accountChanges; }));
  connections.emplace_back(m.getRootCostAccount()->connectActivityRemoved([&](const Activity*) { ++singles; }));
  connections.emplace_back(survivors.connectActivitiesChanged([&] { ++survivorSignals; }));
  connections.emplace_back(survivors.connectActivityRemoved([&](const Activity*) { ++survivorSignals; }));
  connections.emplace_back(m.connectActivitiesRemoved([&](const std::vector<const Activity*>& removed) {
    std::string text = ids(removed);
    // The slot reads IDs and relationships of the removed activities, so they must still exist
    // during the signal although the schedule no longer finds them.
    for (const Activity* gone : removed) {
      if (m.findActivity(gone) != m.activitiesEnd()) text += "stored:" + gone->getId() + " ";
      if (gone->hasPredecessors() || gone->hasSuccessors()) text += "related:" + gone->getId() + " ";
    }
    // The neighbours outside the set have lost their relationships with it
    // already, and kept the others.
    text += "A>" + std::to_string(a->getSuccessors().size());
    text += " D<" + std::to_string(m.findActivityById("D")->getPredecessors().size());
    text += " H<" + std::to_string(m.findActivityById("H")->getPredecessors().size());
    announced.push_back(text);
  }));

  EXPECT_EQ(m.deleteActivities({c, b, e}), 3u);
  // The removed ones come in the order listed. A loses both successors, B and E, and D its only
  // predecessor, C; H keeps D, F and G. No "stored:" or "related:" entry may appear. After this
  // call only the pointer to A remains usable.
  EXPECT_EQ(announced, std::vector<std::string>{"C B E A>0 D<0 H<3"});
  EXPECT_EQ(singles, 0);
  EXPECT_EQ(accountChanges, 1);
  EXPECT_EQ(survivorSignals, 0);
  EXPECT_EQ(m.getRootCostAccount()->size(), 5u);
  EXPECT_TRUE(survivors.contains(a));

  // Nothing found: nothing announced.
  LogCapture log;
  const Activity stranger("Z", BaseUnit::Days);
  // A null entry counts as not found, like the stranger, and neither stops the call.
  EXPECT_EQ(m.deleteActivities({&stranger, nullptr}), 0u);
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(accountChanges, 1);
}

namespace {

// Reached downstream of the starts, the starts included.
std::set<const Activity*> downstreamOf(const std::vector<const Activity*>& starts) {
  std::set<const Activity*> reached(starts.begin(), starts.end());
  std::vector<const Activity*> queue(starts.begin(), starts.end());
  while (!queue.empty()) {
    const Activity* next = queue.back();
    queue.pop_back();
    for (const Relationship& r : next->getSuccessors()) {
      // Only an activity reached for the first time is queued, so the walk ends even when the
      // successors form a loop.
      if (reached.insert(r.getSuccessor()).second) queue.push_back(r.getSuccessor());
    }
  }
  return reached;
}

}  // namespace

TEST(ActivityManagerReachesLoop, AnswersWhetherALoopOfTheWholeScheduleLiesDownstream) {
  // The seed is fixed and the engine's sequence is set by the standard, so a failing round can be
  // run again by its number.
  std::mt19937 random(42);
  int withLoop = 0;
  int withoutLoop = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    ActivityManager m(BaseUnit::Days);
    const int count = 3 + static_cast<int>(random() % 25);
    std::vector<Activity*> all;
    for (int k = 0; k < count; ++k) all.push_back(m.addActivity(Activity("A" + std::to_string(k), BaseUnit::Days)));
    // Mostly forward, now and then backward: some rounds loop, some do not.
    const int relationships = static_cast<int>(random() % static_cast<unsigned>(2 * count));
    for (int k = 0; k < relationships; ++k) {
      int from = static_cast<int>(random() % static_cast<unsigned>(count));
      int to = static_cast<int>(random() % static_cast<unsigned>(count));
      if (from == to) continue;
      // Indexes follow the order of creation. A backward pair is turned round seven times in
      // eight, and the rest stay backward and can close a loop.
      if (from > to && random() % 8 != 0) std::swap(from, to);
      Relationship r(all[static_cast<std::size_t>(from)], all[static_cast<std::size_t>(to)]);
      r.setType(Relationship::FS);
      // Passing false lets a relationship that closes a loop be stored, which these rounds depend
      // on.
      m.addRelationship(r, false);
    }
    std::vector<const Activity*> starts;
    for (Activity* a : all) {
      // About one activity in four becomes a start. The list may stay empty; then nothing is
      // reached and the expected answer is false.
      if (random() % 4 == 0) starts.push_back(a);
    }
    const std::set<const Activity*> reached = downstreamOf(starts);
    bool expected = false;
    // One member stands for its loop, because the members of a loop reach one another: if the walk
    // meets one, it meets them all.
    for (const std::vector<Activity*>& loop : m.findLoops()) expected = expected || reached.contains(loop.front());
    EXPECT_EQ(m.reachesLoop(starts), expected);
    (expected ? withLoop : withoutLoop) += 1;
  }
  // Both answers were asked for often.
  EXPECT_GT(withLoop, 20);
  // Guards the test itself: if nearly all of the 200 rounds gave the same answer, a constant
  // result could pass.
  EXPECT_GT(withoutLoop, 20);
}
