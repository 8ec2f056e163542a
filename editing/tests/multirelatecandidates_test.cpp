/*
 * Checks which activities are offered for relating to a given one, and in what order. Each test
 * fills a project, asks for the candidates of one activity and compares their ids as a whole list,
 * so a missing, an extra or a misplaced candidate fails alike.
 */
#include "multirelatecandidates.h"

#include "commandtesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// The activity shown must have been added, as the result of find is dereferenced unchecked. The
// ids stay in the order received; sorting them here would hide a wrong order.
std::vector<std::string> candidateIds(const CommandTestProject& project, const std::string& shown) {
  std::vector<std::string> ids;
  for (const Activity* candidate : editing::multiRelateCandidates(project.schedule(), *project.find(shown))) {
    ids.push_back(candidate->getId());
  }
  return ids;
}

}  // namespace

TEST(MultiRelateCandidates, FollowTheIdColumnsNaturalOrderWhateverTheStoreOrder) {
  // Numbers order by value and before text, a leading part first, texts by
  // their bytes: where a split into one prefix and one trailing number would
  // put "A" before "1A" and "A10B1" before "A2B3".
  const std::vector<std::string> expected = {"1A", "A", "A2B3", "A9", "A10", "A10B1", "B", "a1"};
  // Two different store orders have to give one result, so the order cannot come from the store.
  for (const std::vector<std::string>& stored :
       {std::vector<std::string>{"B", "A10", "a1", "A9", "1A", "A10B1", "A", "A2B3"},
        std::vector<std::string>{"A2B3", "A", "A10B1", "1A", "A9", "a1", "A10", "B"}}) {
    CommandTestProject project;
    project.add("X");
    for (const std::string& id : stored) project.add(id);
    EXPECT_EQ(candidateIds(project, "X"), expected);
  }
}

// All three ids split into "A" and the number 7, so their texts decide: "A007" precedes "A07" by
// its third character, and "A07" precedes "A7" by its second.
TEST(MultiRelateCandidates, IdsWithEqualComponentsGoByTheirTextWhateverTheStoreOrder) {
  for (const std::vector<std::string>& stored :
       {std::vector<std::string>{"A7", "A007", "A07"}, std::vector<std::string>{"A007", "A07", "A7"}}) {
    CommandTestProject project;
    project.add("X");
    for (const std::string& id : stored) project.add(id);
    EXPECT_EQ(candidateIds(project, "X"), (std::vector<std::string>{"A007", "A07", "A7"}));
  }
}

TEST(MultiRelateCandidates, LeaveOutTheActivityItselfAndItsNeighboursEitherWay) {
  CommandTestProject project;
  for (const char* id : {"P", "X", "S", "T", "U", "Far"}) project.add(id);
  project.link("P", "X");
  project.link("X", "S", Relationship::SS);
  project.link("T", "X", Relationship::FS);
  project.link("T", "X", Relationship::SS);  // two relationships, one candidate less
  project.link("U", "Far");                  // related, but not to X
  EXPECT_EQ(candidateIds(project, "X"), (std::vector<std::string>{"Far", "U"}));
  // Seen from Far, U is the one neighbour, so P, S, T and X remain.
  EXPECT_EQ(candidateIds(project, "Far"), (std::vector<std::string>{"P", "S", "T", "X"}));
}

// The rule depends on the activity asked about: the hammock H1 leaves out H2, while the task T and
// the flag M list both.
TEST(MultiRelateCandidates, AHammockListsNoOtherHammockWhileOthersListHammocks) {
  CommandTestProject project;
  project.add("H1", Activity::Hammock);
  project.add("H2", Activity::Hammock);
  project.add("T");
  project.add("M", Activity::StartFlag);
  EXPECT_EQ(candidateIds(project, "H1"), (std::vector<std::string>{"M", "T"}));
  EXPECT_EQ(candidateIds(project, "T"), (std::vector<std::string>{"H1", "H2", "M"}));
  EXPECT_EQ(candidateIds(project, "M"), (std::vector<std::string>{"H1", "H2", "T"}));
}

TEST(MultiRelateCandidates, TheOnlyActivityHasNone) {
  CommandTestProject project;
  project.add("A");
  EXPECT_TRUE(candidateIds(project, "A").empty());
}
