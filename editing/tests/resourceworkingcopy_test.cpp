/*
 * Checks the working copy that gathers adds, edits and deletes of resources before one command
 * applies them to the library. The first tests work on a small two-resource copy and read its
 * rows, its taken names and whether it has changes. The later ones fill a real library, change a
 * copy of it, note what the rows show, and then run the command from makeCommand through the
 * project's doCommand. The library must then match the rows, and undoCommand must bring back the
 * earlier state.
 */
#include "resourceworkingcopy.h"

#include "commandtesting.h"
#include "resourcevalues.h"

#include <gtest/gtest.h>
#include <boost/range/size.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

using editing::ResourceValues;
using editing::ResourceWorkingCopy;
using schedule::Resource;
using RowKind = editing::ResourceWorkingCopy::RowKind;

namespace {

// Everything but the name and rate is fixed, so two resources made here differ in values only by
// these two. The rate is a raw currency count.
std::shared_ptr<Resource> resource(const std::string& name, std::int64_t rate = 1'000) {
  return std::make_shared<Resource>(name, Resource::Labor, "h", schedule::BaseUnit::Hours, 0.0, 8.0,
                                    schedule::currency_t(rate), schedule::currency_t{});
}

// A replacement of `row` with another name and rate, as the resource dialog
// builds it: a new object.
std::shared_ptr<Resource> changed(const Resource& row, const std::string& name, std::int64_t rate) {
  // The copy is made under a new uuid, so a replacement is never the same object or identity as
  // its row, even when its values are equal. The edit tests rely on this to show that values
  // decide whether something changed.
  auto replacement = std::make_shared<Resource>(row, schedule::newUuid());
  replacement->setName(name);
  replacement->setMonetaryRate(schedule::currency_t(rate));
  return replacement;
}

// "name rate kind" of every row, in the working view's order.
std::string rowsText(const ResourceWorkingCopy& copy) {
  // A library row has no kind word, so an untouched row reads "A 1000; " and an edited one "R2
  // 3000 edited; ".
  std::string text;
  for (const ResourceWorkingCopy::Row& row : copy.rows()) {
    const char* kind = row.kind == RowKind::Library ? "" : row.kind == RowKind::Edited ? " edited" : " added";
    text += row.resource->getName() + " " + std::to_string(row.resource->getMonetaryRate().rawValue()) + kind + "; ";
  }
  return text;
}

// The copy is built from a and r, so they must stay declared before it: members are initialized in
// order of declaration. Row 0 is then A and row 1 is R.
struct Library {
  std::shared_ptr<Resource> a = resource("A");
  std::shared_ptr<Resource> r = resource("R");
  ResourceWorkingCopy copy{{a, r}};
};

}  // namespace

TEST(ResourceWorkingCopy, AddingAndDeletingTheSameResourceLeavesNothing) {
  Library l;
  auto x = resource("X");
  l.copy.add(x);
  EXPECT_TRUE(l.copy.hasChanges());
  EXPECT_EQ(rowsText(l.copy), "A 1000; R 1000; X 1000 added; ");
  l.copy.remove(x);
  EXPECT_FALSE(l.copy.hasChanges());
  EXPECT_EQ(rowsText(l.copy), "A 1000; R 1000; ");
}

TEST(ResourceWorkingCopy, EditsKeepOnlyTheLatestValuesAndAnEditBackIsNone) {
  Library l;
  // edit returns false when the replacement holds the values the row already has, though it is
  // another object with another uuid.
  EXPECT_FALSE(l.copy.edit(l.r, changed(*l.r, "R", 1'000)));
  EXPECT_FALSE(l.copy.hasChanges());

  ASSERT_TRUE(l.copy.edit(l.r, changed(*l.r, "R", 2'000)));
  // After an edit the row shows a different object, so the next edit has to start from the row as
  // it is now and not from l.r. Holding a shared_ptr of its own keeps that object alive while the
  // row is replaced.
  std::shared_ptr<Resource> shown = l.copy.rows()[1].resource;
  ASSERT_TRUE(l.copy.edit(shown, changed(*shown, "R2", 3'000)));
  EXPECT_EQ(rowsText(l.copy), "A 1000; R2 3000 edited; ");
  shown = l.copy.rows()[1].resource;
  // Back to the library's values, by another object: no edit, no tint.
  ASSERT_TRUE(l.copy.edit(shown, changed(*shown, "R", 1'000)));
  EXPECT_FALSE(l.copy.hasChanges());
  EXPECT_EQ(rowsText(l.copy), "A 1000; R 1000; ");
  // The row is the library's own object again, not the equal replacement that was passed in.
  EXPECT_EQ(l.copy.rows()[1].resource, l.r);
}

TEST(ResourceWorkingCopy, DeletingAnEditedRowRemovesTheLibraryResource) {
  Library l;
  ASSERT_TRUE(l.copy.edit(l.r, changed(*l.r, "Q", 2'000)));
  // The row is removed by the object it shows, which is the replacement. The library resource
  // behind it goes too: neither Q nor R is left among the taken names.
  l.copy.remove(l.copy.rows()[1].resource);
  EXPECT_EQ(rowsText(l.copy), "A 1000; ");
  EXPECT_EQ(l.copy.takenNames(), (std::unordered_set<std::string>{"A"}));
}

TEST(ResourceWorkingCopy, AnEditedAddedResourceStaysAnAddition) {
  Library l;
  auto x = resource("X");
  l.copy.add(x);
  // The row keeps its added kind instead of becoming edited, so removing it afterwards leaves no
  // change behind, just as for an addition that was never edited.
  ASSERT_TRUE(l.copy.edit(x, changed(*x, "Y", 5'000)));
  EXPECT_EQ(rowsText(l.copy), "A 1000; R 1000; Y 5000 added; ");
  l.copy.remove(l.copy.rows()[2].resource);
  EXPECT_FALSE(l.copy.hasChanges());
}

TEST(ResourceWorkingCopy, TakenNamesFollowTheWorkingViewAndLeaveOutTheRowEdited) {
  Library l;
  ASSERT_TRUE(l.copy.edit(l.a, changed(*l.a, "B", 1'000)));
  // The rename frees A and takes B at once. Passing the row's resource leaves its own name out, so
  // a row that keeps its name does not clash with itself.
  const std::shared_ptr<Resource> b = l.copy.rows()[0].resource;
  EXPECT_EQ(l.copy.takenNames(), (std::unordered_set<std::string>{"B", "R"}));
  EXPECT_EQ(l.copy.takenNames(b.get()), (std::unordered_set<std::string>{"R"}));
}

// The command made from the working copy leaves the library exactly as the
// working view showed it, whatever names the batch freed and took again.
TEST(ResourceWorkingCopy, TheCommandLeavesTheLibraryAsTheWorkingView) {
  commandtest::CommandTestProject p;
  schedule::ResourceLibrary& library = p.schedule().getResourceLibrary();
  const auto a = resource("A");
  const auto b = resource("B");
  const auto c = resource("C");
  for (const auto& each : {a, b, c}) ASSERT_TRUE(library.addResource(each));
  p.add("10");
  // The assignment hangs on resource A, which is renamed below. It is looked up again after the
  // command to show that it stayed with the object.
  ASSERT_TRUE(library.addAssignment(schedule::ResourceAssignment(p.find("10"), a, schedule::ResourceAssignment::Total,
                                                                 3, schedule::ResourceAssignment::Prorated)));
  // The two renames form a swap: each new name is still held by the other resource in the library,
  // so applying them one after the other would meet a taken name. C is likewise freed and taken
  // within one batch.
  ResourceWorkingCopy copy(library.getResources());
  copy.edit(a, changed(*a, "B", 7'000));  // A takes B's name,
  copy.edit(b, changed(*b, "A", 8'000));  // B takes A's,
  copy.remove(c);                         // C goes,
  copy.add(resource("C", 9'000));         // and a new C comes.
  // Keyed by name, so the comparison does not depend on the order of the rows or of the library.
  std::map<std::string, ResourceValues> expected;
  for (const ResourceWorkingCopy::Row& row : copy.rows()) {
    expected[row.resource->getName()] = ResourceValues::of(*row.resource);
  }

  const std::unique_ptr<editing::ResourcesManipCommand> command = copy.makeCommand();
  ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
  std::map<std::string, ResourceValues> after;
  for (const auto& held : library.getResources()) after[held->getName()] = ResourceValues::of(*held);
  EXPECT_EQ(after, expected);
  // The name B now leads to the object that was called A: the command writes edits into the
  // library's existing objects, which is how they keep their assignments.
  EXPECT_EQ(library.findResourceByName("B"), a);
  EXPECT_TRUE(library.hasAssignment(p.find("10"), a));
  EXPECT_EQ(library.findResourceByName("A"), b);
}

// Batches of adds, renames and deletes over a small pool of names, so that
// names are freed and taken again in every order: each batch's command
// leaves the library as the working view, keeps every kept resource's object
// and assignments, and its undo gives back exactly the library before.
TEST(ResourceWorkingCopy, AnyBatchEndsAsTheWorkingViewAndUndoesExactly) {
  const std::vector<std::string> pool{"A", "B", "C", "D", "E", "F", "G"};
  // A fixed seed gives the same batches on every run, so a failing batch number can be repeated.
  // The unsigned product wraps around, and the upper 16 bits are used because the low bits of such
  // a generator repeat quickly. The bound must not be 0, hence the checks for empty rows below.
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1'103'515'245u + 12'345u;
    return (seed >> 16) % below;
  };
  for (int batch = 0; batch < 40; ++batch) {
    SCOPED_TRACE(batch);
    // Each batch starts with a new project, while the seed runs on, so the batches differ.
    commandtest::CommandTestProject p;
    schedule::ResourceLibrary& library = p.schedule().getResourceLibrary();
    p.add("10");
    // A to D start in the library with rates 0 to 3 and allocations 1 to 4; E, F and G are free.
    // As the numbers differ, an assignment that moved to another resource would show.
    for (std::size_t i = 0; i < 4; ++i) {
      const auto held = resource(pool[i], static_cast<std::int64_t>(i));
      ASSERT_TRUE(library.addResource(held));
      ASSERT_TRUE(library.addAssignment(
          schedule::ResourceAssignment(p.find("10"), held, schedule::ResourceAssignment::Total,
                                       1.0 + static_cast<double>(i), schedule::ResourceAssignment::Prorated)));
    }
    // name -> (uuid, values, assignment allocation) of the library
    const auto state = [&library] {
      std::map<std::string, std::string> lines;
      for (const auto& held : library.getResources()) {
        std::string line =
            schedule::uuidToString(held->getUuid()) + " " + std::to_string(held->getMonetaryRate().rawValue());
        for (const schedule::ResourceAssignment& a : library.getAssignmentsOfResource(held)) {
          line += " " + std::to_string(a.getAllocation());
        }
        // Catches a resource that is still listed but no longer found under its name. The mark
        // makes the line differ from the one taken before.
        if (library.findResourceByName(held->getName()) != held) line += " (lost)";
        lines[held->getName()] = line;
      }
      return lines;
    };
    const auto before = state();

    ResourceWorkingCopy copy(library.getResources());
    for (int step = 0; step < 6; ++step) {
      // A copy of the rows, so the reference to a row's resource stays valid while the working
      // copy changes.
      const std::vector<ResourceWorkingCopy::Row> rows = copy.rows();
      const std::string name = pool[next(static_cast<std::uint32_t>(pool.size()))];
      // With null no row is left out, as an addition needs. An edit leaves out its own row, so it
      // may keep its name and change only the rate. A step whose name is taken does nothing.
      const auto taken = [&](const Resource* except) { return copy.takenNames(except).count(name) > 0; };
      switch (next(3)) {
        case 0:
          if (!taken(nullptr)) copy.add(resource(name, 100 + step));
          break;
        case 1:
          if (!rows.empty()) {
            const auto& row = rows[next(static_cast<std::uint32_t>(rows.size()))].resource;
            if (!taken(row.get())) copy.edit(row, changed(*row, name, 200 + step));
          }
          break;
        default:
          if (!rows.empty()) copy.remove(rows[next(static_cast<std::uint32_t>(rows.size()))].resource);
          break;
      }
    }
    // Only names and rates are compared here. Additions get rates from 100 and edits from 200,
    // apart from the 0 to 3 of untouched resources, so the rate tells where a row came from.
    std::map<std::string, std::int64_t> expected;
    for (const ResourceWorkingCopy::Row& row : copy.rows()) {
      expected[row.resource->getName()] = row.resource->getMonetaryRate().rawValue();
    }
    const std::unique_ptr<editing::ResourcesManipCommand> command = copy.makeCommand();
    // The second round runs the same command object again after its undo, so doing it anew must
    // give the same result.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
      std::map<std::string, std::int64_t> after;
      for (const auto& held : library.getResources()) {
        // Two resources with one name would collapse into one map entry below; this check fails
        // for the one that the name does not lead to.
        EXPECT_EQ(library.findResourceByName(held->getName()), held);
        after[held->getName()] = held->getMonetaryRate().rawValue();
      }
      EXPECT_EQ(after, expected);
      // Each library resource kept has its one assignment, filed under
      // its uuid; the new ones have none, and none is orphaned.
      std::size_t filed = 0;
      for (const auto& held : library.getResources()) {
        const std::size_t count = boost::size(library.getAssignmentsOfResource(held));
        EXPECT_EQ(count, library.hasAssignment(p.find("10"), held) ? 1u : 0u) << held->getName();
        filed += count;
      }
      // An assignment left behind for a deleted resource would be counted in the total but not
      // under a held resource, and the two numbers would differ.
      EXPECT_EQ(library.getAssignmentCount(), filed);
      ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
      EXPECT_EQ(state(), before);
    }
  }
}
