/*
 * These tests pin down how a ResourceLibrary stores resources and the assignments that tie them to
 * activities. Each test fills a library of its own through the public calls, changes it, and then
 * reads back names, "activity/resource" pairs or counts, so an expected vector checks order as
 * well as content. Listeners write into local vectors or counters, which shows what was signalled
 * and what went silently. Refused calls are checked by their return value and often by the error
 * that a LogCapture, created before the call, has picked up. Pointer comparisons tell a shared
 * resource from a copy, since a copy keeps the uuid.
 */
#include "resourcelibrary.h"

#include "activity.h"
#include "activitymanager.h"
#include "logcapture.h"
#include "resourcefixtures.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

using scheduletest::makeResource;
using scheduletest::makeTask;

namespace {

// Keeps the order of getResources(), so comparing the result with a literal vector also checks the
// position of each resource.
std::vector<std::string> resourceNames(const ResourceLibrary& library) {
  std::vector<std::string> names;
  for (const auto& resource : library.getResources()) names.push_back(resource->getName());
  return names;
}

// Gives each assignment as "A1/Crew", in the library's iteration order. Activity and resource are
// dereferenced unchecked, so the activities must still be alive when this is called.
std::vector<std::string> assignedIds(const ResourceLibrary& library) {
  std::vector<std::string> ids;
  for (const ResourceAssignment& assignment : library) {
    ids.push_back(assignment.getActivity()->getId() + "/" + assignment.getResource()->getName());
  }
  return ids;
}

// Counts by walking from begin to end, so it needs nothing but those two from a range. The signed
// result compares with plain int literals without a signedness warning.
template <typename Range>
std::ptrdiff_t countOf(const Range& range) {
  return std::distance(range.begin(), range.end());
}

}  // namespace

// ---- Library: resources ----

TEST(ResourceLibrary, ResourcesKeepInsertionOrderAndUniqueNames) {
  ResourceLibrary library;
  std::vector<std::string> added;
  // Comparing this record with the stored names at the end proves one signal per successful add,
  // in order, and none for the refused duplicate or the null.
  library.connectResourceAdded([&](const std::shared_ptr<Resource>& r) { added.push_back(r->getName()); });
  auto crew = makeResource("Crew");
  for (const char* name : {"Zeta", "Alpha"}) EXPECT_TRUE(library.addResource(makeResource(name)));
  EXPECT_TRUE(library.addResource(crew));

  LogCapture log;
  // This is a different object with a uuid of its own, so it is the name alone that gets it
  // refused.
  EXPECT_FALSE(library.addResource(makeResource("Alpha")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add resource 'Alpha' that has already been added"));
  EXPECT_FALSE(library.addResource(nullptr));

  EXPECT_EQ(resourceNames(library), (std::vector<std::string>{"Zeta", "Alpha", "Crew"}));
  EXPECT_EQ(added, resourceNames(library));
  EXPECT_EQ(library.getResourceCount(), 3u);
  EXPECT_EQ(library.findResource(crew->getUuid()), crew);
  EXPECT_EQ(library.findResource(schedule::newUuid()), nullptr);
  EXPECT_EQ(library.findResourceByName("Crew"), crew);
  // Lookup by name is case sensitive.
  EXPECT_EQ(library.findResourceByName("crew"), nullptr);
}

// The assignments of a removed resource raise no signal of their own, so a listener that tracks
// assignments has to react to the resource signal as well.
TEST(ResourceLibrary, RemovingAResourceErasesItsAssignmentsSilently) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addResource(crew);
  library.addResource(crane);
  library.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});

  std::vector<std::string> events;
  library.connectAssignmentRemoved([&](ResourceAssignment) { events.push_back("assignment removed"); });
  library.connectResourceRemoved([&](const std::shared_ptr<Resource>& r) {
    events.push_back("removed " + r->getName());
    // Checked inside the listener because the order matters: by the time the resource signal
    // fires, its assignments are already gone from the library.
    EXPECT_TRUE(library.getAssignmentsOfResource(r).empty());
  });
  EXPECT_TRUE(library.removeResource(crew));
  // Two Crew assignments went, yet the resource signal is the sole event. An assignment signal
  // would show up here as an extra entry.
  EXPECT_EQ(events, std::vector<std::string>{"removed Crew"});
  EXPECT_EQ(assignedIds(library), std::vector<std::string>{"A1/Crane"});
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Crane"});

  LogCapture log;
  EXPECT_FALSE(library.removeResource(crew));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt remove resource 'Crew' which is not in the resource library"));

  // Gone means gone: its renames no longer reach the library.
  crew->setName("Crane");
  EXPECT_EQ(library.findResourceByName("Crane"), crane);
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Crane"});
}

// A copied Resource keeps the uuid of the original, so here the uuid alone cannot tell whose
// assignment is whose. Both removal orders are run, because the result must not depend on which of
// the two was added first.
TEST(ResourceLibrary, ARemovedResourceTakesOnlyItsOwnAssignmentsWhileAnotherSharesItsUuid) {
  for (const bool copyFirst : {true, false}) {
    SCOPED_TRACE(copyFirst ? "the copy goes first" : "the original goes first");
    ResourceLibrary library;
    Activity a1 = makeTask("A1", 1, 1);
    Activity a2 = makeTask("A2", 1, 1);
    auto crane = makeResource("Crane");
    auto copy = std::make_shared<Resource>(*crane);
    // The copy needs a name of its own, as the library refuses a second resource called "Crane".
    copy->setName("Crane 1");
    library.addResource(crane);
    library.addResource(copy);
    library.addAssignment({&a1, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start});
    library.addAssignment({&a2, copy, ResourceAssignment::Total, 1, ResourceAssignment::Start});

    EXPECT_TRUE(library.removeResource(copyFirst ? copy : crane));
    // With copyFirst the copy leaves and takes A2 along, so "A1/Crane" stays. The other way round,
    // "A2/Crane 1" stays.
    EXPECT_EQ(assignedIds(library), std::vector<std::string>{copyFirst ? "A1/Crane" : "A2/Crane 1"});
    // Alone with the uuid, the other takes every assignment of it along.
    EXPECT_TRUE(library.removeResource(copyFirst ? crane : copy));
    EXPECT_EQ(library.getAssignmentCount(), 0u);
  }
}

// The library follows a setName() made directly on a resource it holds: the new name finds it, the
// old one no longer does, and its position in the list is unchanged.
TEST(ResourceLibrary, RenamingReKeysTheResourceInPlace) {
  ResourceLibrary library;
  auto first = makeResource("First");
  auto second = makeResource("Second");
  library.addResource(first);
  library.addResource(second);

  first->setName("Renamed");
  EXPECT_EQ(library.findResourceByName("Renamed"), first);
  EXPECT_EQ(library.findResourceByName("First"), nullptr);
  EXPECT_EQ(resourceNames(library), (std::vector<std::string>{"Renamed", "Second"}));
  // Removal has to work under the new name too; a key left over from "First" would make it fail
  // here.
  EXPECT_TRUE(library.removeResource(first));
  EXPECT_EQ(resourceNames(library), std::vector<std::string>{"Second"});
}

// A rename onto a taken name used to drop the other resource from the
// library while its assignments still pointed at it.
TEST(ResourceLibrary, RenamingOntoATakenNameKeepsBothResources) {
  ResourceLibrary library;
  auto first = makeResource("First");
  auto second = makeResource("Second");
  library.addResource(first);
  library.addResource(second);
  Activity a("A1", BaseUnit::Days);
  library.addAssignment(ResourceAssignment(&a, second, ResourceAssignment::Total, 8.0, ResourceAssignment::Start));

  LogCapture log;
  // Going through the library, the clash is noticed before anything changes, so the call returns
  // false and the resource keeps its name.
  EXPECT_FALSE(library.renameResource(first, "Second"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "the name of another resource in the resource library"));
  EXPECT_EQ(first->getName(), "First");

  // Renamed behind the library's back: both stay, the renamed one under its old name.
  log.clear();
  // The library cannot refuse this one, since the resource has already changed its own name. From
  // here on the resource calls itself "Second" while the library still files it under "First".
  first->setName("Second");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "it stays in the resource library under its old name"));
  EXPECT_EQ(library.findResourceByName("Second"), second);
  // Pointers are compared because both resources now answer to the name "Second", so names could
  // not tell them apart.
  EXPECT_EQ(library.getResources(), (std::vector<std::shared_ptr<Resource>>{first, second}));

  // A copy keeps them apart, and the assignment stays with its own resource.
  ResourceLibrary copy;
  copy = library;
  ASSERT_EQ(copy.getResourceCount(), 2u);
  ASSERT_EQ(copy.getAssignmentCount(), 1u);
  // The copy holds resource objects of its own, so the uuid is what identifies the owner. Matching
  // by name could have picked the wrong namesake.
  EXPECT_EQ(copy.begin()->getResource()->getUuid(), second->getUuid());

  // Removing the renamed resource removes that one, not its namesake.
  EXPECT_TRUE(library.removeResource(first));
  EXPECT_EQ(library.getResources(), std::vector<std::shared_ptr<Resource>>{second});
  EXPECT_EQ(library.getAssignmentCount(), 1u);

  // Once the clashing resource is gone, a rename through the library succeeds and re-keys the one
  // that is left.
  EXPECT_TRUE(library.renameResource(second, "Crew"));
  EXPECT_EQ(library.findResourceByName("Crew"), second);
}

TEST(ResourceLibrary, DestroyedLibraryNoLongerFollowsRenames) {
  auto resource = makeResource("R");
  {
    // The inner scope ends the library's life before the rename below. If the library stayed
    // subscribed to the resource, setName() would call into a destroyed object.
    ResourceLibrary library;
    library.addResource(resource);
  }
  resource->setName("S");
  EXPECT_EQ(resource->getName(), "S");
}

// ---- Library: assignments ----

TEST(ResourceLibrary, AssignmentsAreUniquePerActivityAndResourceUuid) {
  // The allocations 1, 2 and 3 double as labels: the listener records them, so the vector shows
  // which adds were signalled and in what order.
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  std::vector<double> added;
  library.connectAssignmentAdded([&](const ResourceAssignment& a) { added.push_back(a.getAllocation()); });

  EXPECT_TRUE(library.addAssignment({&a2, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_TRUE(library.addAssignment({&a1, crew, ResourceAssignment::Total, 2, ResourceAssignment::Start}));
  EXPECT_TRUE(library.addAssignment({&a1, crane, ResourceAssignment::Base, 3, ResourceAssignment::End}));
  {
    LogCapture log;
    // Fixed type, allocation and accrual all differ from the stored assignment, yet it is refused,
    // because activity and resource alone decide what counts as a duplicate.
    EXPECT_FALSE(library.addAssignment({&a1, crew, ResourceAssignment::Base, 9, ResourceAssignment::End}));
    // A copy of the resource carries its uuid and so names the same pair.
    EXPECT_FALSE(library.addAssignment(
        {&a1, std::make_shared<Resource>(*crew), ResourceAssignment::Total, 2, ResourceAssignment::Start}));
    // A duplicate is an ordinary refusal and logs nothing, unlike the missing activity or resource
    // below. The braces end this capture before the next one starts.
    EXPECT_TRUE(log.lines().empty());
  }
  LogCapture log;
  EXPECT_FALSE(library.addAssignment({nullptr, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_FALSE(library.addAssignment({&a2, nullptr, ResourceAssignment::Total, 1, ResourceAssignment::Start}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "without an activity or a resource"), 2);

  EXPECT_EQ(added, (std::vector<double>{1, 2, 3}));
  // The order is that of insertion, not grouped by activity: A2 comes first because it was added
  // first.
  EXPECT_EQ(assignedIds(library), (std::vector<std::string>{"A2/Crane", "A1/Crew", "A1/Crane"}));
  EXPECT_EQ(library.getAssignmentCount(), 3u);
  EXPECT_EQ(countOf(library.getAssignments(&a1)), 2);
  // The cast selects the lookup through a pointer to const, which has to find the same assignment.
  EXPECT_EQ(countOf(library.getAssignments(static_cast<const Activity*>(&a2))), 1);
  EXPECT_EQ(countOf(library.getAssignmentsOfResource(crane)), 2);
  EXPECT_TRUE(library.getAssignmentsOfResource(nullptr).empty());
  // A lookup by pair reports a miss with endOfPairs(), so that is the value to compare with before
  // dereferencing the result.
  const auto found = library.findAssignment(&a1, crane->getUuid());
  ASSERT_NE(found, library.endOfPairs());
  EXPECT_EQ(found->getAllocation(), 3);
  EXPECT_EQ(library.findAssignment(&a2, crew->getUuid()), library.endOfPairs());
  EXPECT_TRUE(library.hasAssignment(&a2, crane));
  EXPECT_FALSE(library.hasAssignment(&a2, crew));
  // A null resource is a valid question with the answer no, just as it gives an empty range above.
  EXPECT_FALSE(library.hasAssignment(&a2, nullptr));
}

// Adding looks at the pair alone, but removing compares the whole assignment, so a caller with an
// outdated copy cannot remove one that has since changed.
TEST(ResourceLibrary, RemovingAnAssignmentNeedsEveryFieldToMatch) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  auto crew = makeResource("Crew");
  const ResourceAssignment stored(&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::Prorated);
  library.addAssignment(stored);
  std::vector<ResourceAssignment> removed;
  library.connectAssignmentRemoved([&](ResourceAssignment a) { removed.push_back(a); });

  // Each entry departs from the stored assignment in one respect. The resource copy shares crew's
  // uuid and would be a duplicate when adding, yet it does not match here: the assignment has to
  // name the same resource object.
  const std::vector<std::pair<const char*, ResourceAssignment>> mismatches = {
      {"allocation", {&a1, crew, ResourceAssignment::Base, 2.5, ResourceAssignment::Prorated}},
      {"accrual", {&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End}},
      {"resource copy",
       {&a1, std::make_shared<Resource>(*crew), ResourceAssignment::Base, 2, ResourceAssignment::Prorated}},
      {"no such pair", {&a1, makeResource("Other"), ResourceAssignment::Base, 2, ResourceAssignment::Prorated}},
  };
  for (const auto& [name, mismatch] : mismatches) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(library.removeAssignment(mismatch));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove resource assignment that does not exist"));
  }
  // The failed removals must not have signalled; otherwise listeners would drop assignments that
  // the library still holds.
  EXPECT_TRUE(removed.empty());
  EXPECT_TRUE(library.removeAssignment(stored));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_TRUE(removed[0] == stored);
  EXPECT_EQ(library.getAssignmentCount(), 0u);
}

TEST(ResourceLibrary, EraseIsSilentAndRemoveAssignmentsOfCountsAndSignals) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  int removedSignals = 0;
  library.connectAssignmentRemoved([&](ResourceAssignment) { ++removedSignals; });

  // Erasing needs just the activity and the resource's uuid, not the matching fields, and it tells
  // no listener. A miss is still logged as an error, as the next block shows.
  EXPECT_TRUE(library.eraseAssignment(&a2, crew->getUuid()));
  EXPECT_EQ(removedSignals, 0);
  {
    LogCapture log;
    EXPECT_FALSE(library.eraseAssignment(&a2, crew->getUuid()));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to remove resource assignment that does not exist"));
  }
  EXPECT_EQ(library.removeAssignmentsOf(&a1), 2u);
  EXPECT_EQ(removedSignals, 2);
  // Having nothing to remove is no error, and the count is simply zero.
  EXPECT_EQ(library.removeAssignmentsOf(&a1), 0u);
  EXPECT_EQ(library.getAssignmentCount(), 0u);
}

TEST(ResourceLibrary, RemoveAssignmentsOfSurvivesASignalThatChangesTheLibrary) {
  // A listener that removes or adds an assignment of the same activity while
  // the others are being removed: what is counted and signalled is what
  // actually left, and nothing of the activity is left behind.
  for (const bool listenerRemoves : {true, false}) {
    SCOPED_TRACE(listenerRemoves ? "the listener removes one still to come" : "the listener adds one to the activity");
    ResourceLibrary library;
    Activity a1 = makeTask("A1", 1, 1);
    Activity a2 = makeTask("A2", 1, 1);
    // Each call makes a new resource, so the Crew given to a2 is not the Crew of a1, and each pair
    // is unique even where the names repeat.
    const auto assign = [&](Activity& activity, const std::string& resource) {
      library.addAssignment(
          {&activity, makeResource(resource), ResourceAssignment::Total, 1, ResourceAssignment::Start});
    };
    for (const char* resource : {"Crew", "Crane", "Pump"}) assign(a1, resource);
    assign(a2, "Crew");
    std::vector<std::string> signalled;
    bool reacted = false;
    // The listener refers to locals of this loop pass. The scoped connection is declared after
    // them and so is destroyed first, which cuts the listener off before they go.
    boost::signals2::scoped_connection connection = library.connectAssignmentRemoved([&](ResourceAssignment gone) {
      signalled.push_back(gone.getResource()->getName());
      // Reacting once is enough. Adding another Hoist at each signal would hand the running
      // removal new work every time.
      if (reacted) return;
      reacted = true;
      if (listenerRemoves) {
        // The first assignment still listed for a1 is one whose turn has not come yet. Erasing it
        // pulls an entry out from under the removal in progress, which therefore cannot rely on a
        // list or iterators taken at the start.
        library.eraseAssignment(&a1, library.getAssignments(&a1).front().getResourceUuid());
      } else {
        assign(a1, "Hoist");
      }
    });

    const std::size_t removed = library.removeAssignmentsOf(&a1);
    // The one the listener erased goes silently; the one it added goes too.
    EXPECT_EQ(removed, listenerRemoves ? 2u : 4u);
    EXPECT_EQ(signalled.size(), removed);
    // A set drops repeats, so equal sizes mean that no assignment was signalled twice.
    EXPECT_EQ(std::set<std::string>(signalled.begin(), signalled.end()).size(), removed);
    EXPECT_TRUE(library.getAssignments(&a1).empty());
    EXPECT_EQ(library.getAssignmentCount(), 1u);
    const auto kept = library.getAssignments(&a2);
    EXPECT_EQ(std::distance(kept.begin(), kept.end()), 1);
  }
}

// ---- Library: copies and re-pointing ----

TEST(ResourceLibrary, AssignmentCopiesResourcesAndRePointsAssignments) {
  ResourceLibrary source;
  Activity a1 = makeTask("A1", 1, 1);
  auto crew = makeResource("Crew", 2.9);
  auto crane = makeResource("Crane");
  source.addResource(crew);
  source.addResource(crane);
  source.addAssignment({&a1, crane, ResourceAssignment::Base, 1.5, ResourceAssignment::End});

  ResourceLibrary copy;
  copy = source;
  // Assigning a library to itself must change nothing. Clearing the target before reading the
  // source would leave it empty, and the checks below would fail.
  copy = copy;
  EXPECT_EQ(resourceNames(copy), (std::vector<std::string>{"Crew", "Crane"}));
  const auto copiedCrew = copy.findResourceByName("Crew");
  ASSERT_NE(copiedCrew, nullptr);
  // A different object with the same uuid: the copy owns its resources, but they can still be
  // matched with those of the source.
  EXPECT_NE(copiedCrew, crew);
  EXPECT_EQ(copiedCrew->getUuid(), crew->getUuid());
  // The 2.9 units given to the original read back from the copy as 2.0: the fraction is cut off,
  // not rounded up to 3.
  EXPECT_EQ(copiedCrew->getUnitsPerBase(), 2.0);

  ASSERT_EQ(copy.getAssignmentCount(), 1u);
  const ResourceAssignment& assignment = *copy.begin();
  EXPECT_EQ(assignment.getActivity(), &a1);
  // The activity pointer is carried over as it is, while the resource pointer must lead to the
  // copy's own Crane. Pointing at the source's Crane would tie the two libraries together.
  EXPECT_EQ(assignment.getResource(), copy.findResourceByName("Crane"));
  EXPECT_EQ(assignment.getFixedType(), ResourceAssignment::Base);
  EXPECT_EQ(assignment.getAllocation(), 1.5);
  EXPECT_EQ(assignment.getAccrueAt(), ResourceAssignment::End);

  // The copies are the copy's own: renaming one re-keys only the copy.
  copiedCrew->setName("Gang");
  EXPECT_NE(copy.findResourceByName("Gang"), nullptr);
  EXPECT_EQ(source.findResourceByName("Gang"), nullptr);
}

TEST(ResourceLibrary, MergeTakesOnlyTheListedActivitiesAndTheirResources) {
  ResourceLibrary other;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  auto idle = makeResource("Idle");
  for (const auto& r : {crew, crane, idle}) other.addResource(r);
  other.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  other.addAssignment({&a2, crane, ResourceAssignment::Total, 2, ResourceAssignment::Start});
  other.addAssignment({&a2, crew, ResourceAssignment::Total, 3, ResourceAssignment::Start});

  ResourceLibrary target;
  Activity stale = makeTask("S", 1, 1);
  target.addResource(makeResource("Stale"));
  target.addAssignment(
      {&stale, target.findResourceByName("Stale"), ResourceAssignment::Total, 1, ResourceAssignment::Start});
  int removedSignals = 0;
  target.connectAssignmentRemoved([&](ResourceAssignment) { ++removedSignals; });

  // Despite its name, the merge replaces what the target held: Stale and its assignment are gone
  // afterwards, without a removal signal.
  target.mergeAssignments(other, {&a2});
  EXPECT_EQ(removedSignals, 0);
  // Resources arrive in the order in which the taken assignments first use them. A2 uses Crane
  // before Crew, so Crane leads, although the source lists Crew first.
  EXPECT_EQ(resourceNames(target), (std::vector<std::string>{"Crane", "Crew"}));
  EXPECT_EQ(assignedIds(target), (std::vector<std::string>{"A2/Crane", "A2/Crew"}));
  for (const ResourceAssignment& a : target) {
    EXPECT_EQ(a.getResource(), target.findResourceByName(a.getResource()->getName()));
    EXPECT_NE(a.getResource(), other.findResourceByName(a.getResource()->getName()));
  }

  // An empty list means all activities, not none. Idle still stays behind, because no assignment
  // uses it.
  target.mergeAssignments(other, {});
  EXPECT_EQ(assignedIds(target), (std::vector<std::string>{"A1/Crew", "A2/Crane", "A2/Crew"}));
  EXPECT_EQ(resourceNames(target), (std::vector<std::string>{"Crew", "Crane"}));

  // Merging a library into itself leaves it alone, even with a list that would otherwise keep A1
  // and drop the two assignments of A2.
  other.mergeAssignments(other, {&a1});
  EXPECT_EQ(other.getAssignmentCount(), 3u);
  EXPECT_EQ(other.getResourceCount(), 3u);
}

TEST(ResourceLibrary, CopyAssignmentsGivesWhatMergeThenReplaceGive) {
  ResourceLibrary other;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  Activity copyOfA2 = makeTask("A2", 1, 1);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  other.addAssignment({&a2, crane, ResourceAssignment::Total, 2, ResourceAssignment::Start});
  other.addAssignment({&a1, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  other.addAssignment({&a2, crew, ResourceAssignment::Base, 3, ResourceAssignment::End});

  ResourceLibrary merged;
  // The two-step way: take over the assignments of a2, then move them to the activity with the
  // same id. The single call below has to end in the same state.
  merged.mergeAssignments(other, {&a2});
  merged.replaceActivities({&copyOfA2});
  ResourceLibrary copied;
  Activity stale = makeTask("S", 1, 1);
  copied.addAssignment({&stale, makeResource("Stale"), ResourceAssignment::Total, 1, ResourceAssignment::Start});
  // The callback gives the activity each assignment should point to in the copy, and null leaves
  // the assignment out. That is how A1/Crew is dropped, while Stale goes because the old content
  // is replaced.
  copied.copyAssignments(other, [&](const Activity* activity) { return activity == &a2 ? &copyOfA2 : nullptr; });

  EXPECT_EQ(resourceNames(copied), resourceNames(merged));
  EXPECT_EQ(assignedIds(copied), (std::vector<std::string>{"A2/Crane", "A2/Crew"}));
  ASSERT_EQ(copied.getAssignmentCount(), merged.getAssignmentCount());
  // Both libraries are walked in step with just one end test, which is why the counts are asserted
  // equal first.
  for (auto c = copied.begin(), m = merged.begin(); c != copied.end(); ++c, ++m) {
    EXPECT_EQ(c->getActivity(), &copyOfA2);
    EXPECT_EQ(c->getActivity(), m->getActivity());
    EXPECT_EQ(c->getResource()->getName(), m->getResource()->getName());
    EXPECT_EQ(c->getResource(), copied.findResourceByName(c->getResource()->getName())) << "adopted, not shared";
    EXPECT_EQ(c->getAllocation(), m->getAllocation());
    EXPECT_EQ(c->getFixedType(), m->getFixedType());
    EXPECT_EQ(c->getAccrueAt(), m->getAccrueAt());
  }
}

TEST(ResourceLibrary, ReplaceActivitiesRePointsByIdRemovingBeforeAdding) {
  ResourceLibrary library;
  Activity a1 = makeTask("A1", 1, 1);
  Activity a2 = makeTask("A2", 1, 1);
  Activity newA1 = makeTask("A1", 5, 5);
  auto crew = makeResource("Crew");
  auto crane = makeResource("Crane");
  library.addAssignment({&a1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End});
  library.addAssignment({&a2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});
  library.addAssignment({&a1, crane, ResourceAssignment::Total, 3, ResourceAssignment::Prorated});
  std::vector<std::string> events;
  library.connectAssignmentRemoved([&](ResourceAssignment a) { events.push_back("-" + a.getResource()->getName()); });
  library.connectAssignmentAdded(
      [&](const ResourceAssignment& a) { events.push_back("+" + a.getResource()->getName()); });

  library.replaceActivities({&newA1});
  // Both removals are signalled before the first add. A listener therefore never sees the old and
  // the new A1 assigned to the same resource at once.
  EXPECT_EQ(events, (std::vector<std::string>{"-Crew", "-Crane", "+Crew", "+Crane"}));
  // Assignments are looked up by pointer, so the old activity finds nothing even though its id is
  // the same as the new one's.
  EXPECT_TRUE(library.getAssignments(&a1).empty());
  ASSERT_EQ(countOf(library.getAssignments(&newA1)), 2);
  const auto moved = library.findAssignment(&newA1, crew->getUuid());
  ASSERT_NE(moved, library.endOfPairs());
  // The activity is all that changes; fixed type, allocation and accrual come through the move
  // intact.
  EXPECT_TRUE(*moved == ResourceAssignment(&newA1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End));
  EXPECT_EQ(countOf(library.getAssignments(&a2)), 1);
}

// Where replaceActivities() is handed the new activities, this takes a whole schedule and looks up
// each assignment's activity id in it.
TEST(ResourceLibrary, RebindFollowsActivityIdsIntoAnotherSchedule) {
  ActivityManager source(BaseUnit::Days);
  ActivityManager target(BaseUnit::Days);
  Activity* sourceA1 = source.addActivity(makeTask("A1", 4, 4));
  Activity* sourceA2 = source.addActivity(makeTask("A2", 4, 4));
  Activity* targetA1 = target.addActivity(makeTask("A1", 4, 4));
  // The returned pointers serve as lookup keys below, so a null from a failed add has to stop the
  // test here.
  ASSERT_TRUE(sourceA1 && sourceA2 && targetA1);

  ResourceLibrary library;
  auto crew = makeResource("Crew");
  library.addResource(crew);
  library.addAssignment({sourceA1, crew, ResourceAssignment::Base, 2, ResourceAssignment::End});
  library.addAssignment({sourceA2, crew, ResourceAssignment::Total, 1, ResourceAssignment::Start});

  library.rebindActivities(target);
  EXPECT_TRUE(library.getAssignments(sourceA1).empty());
  const auto rebound = library.findAssignment(targetA1, crew->getUuid());
  ASSERT_NE(rebound, library.endOfPairs());
  EXPECT_EQ(rebound->getFixedType(), ResourceAssignment::Base);
  EXPECT_EQ(rebound->getAllocation(), 2);
  EXPECT_EQ(rebound->getAccrueAt(), ResourceAssignment::End);
  // A2 is not in the target: it keeps pointing at the source's activity.
  EXPECT_EQ(countOf(library.getAssignments(sourceA2)), 1);
  // One assignment moved and one stayed, so the total is still two: rebinding neither drops nor
  // doubles any.
  EXPECT_EQ(library.getAssignmentCount(), 2u);
}
