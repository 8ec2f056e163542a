#include "otherpaths.h"

#include "commandtesting.h"
#include "filters/appliedfilters.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

using schedule::ActivityFilter;
using schedule::AppliedFilter;
using schedule::AppliedFilters;
using schedule::CriteriaComparison;
using schedule::FilterCriterion;

namespace {

// A100 -> A110 -> A120 with B200 -> A110 beside, D400 -> D410, C300 alone.
class Paths : public commandtest::CommandTestProject {
 public:
  Paths() {
    for (const char* id : {"A100", "A110", "A120", "B200", "C300", "D400", "D410"}) add(id);
    link("A100", "A110");
    link("A110", "A120");
    link("B200", "A110");
    link("D400", "D410");
  }
  schedule::ProjectManager& project() { return edited.getProjectManager(); }
  schedule::Layout& layout() { return *project().getActiveLayout(); }
};

std::vector<std::string> idsOf(const ActivityFilter& filter) {
  std::vector<std::string> ids;
  for (const FilterCriterion& criterion : filter.getCriteria()) {
    EXPECT_EQ(criterion.field, "ID");
    EXPECT_EQ(criterion.comparison, CriteriaComparison::IsEqualTo);
    ids.push_back(std::get<std::string>(criterion.value1));
  }
  return ids;
}

TEST(OtherPaths, TheFilterIsNamedInTheGivenOrderAndHoldsOneIdPerConnectedActivity) {
  Paths p;
  const ActivityFilter filter = editing::otherPathsFilter(p.schedule(), {p.find("D410"), p.find("A120")});
  EXPECT_EQ(filter.getName(), "D410 A120 Path");
  EXPECT_FALSE(filter.matchesAll());
  // The selected ones too, and B200 upstream of A120 through A110.
  EXPECT_EQ(idsOf(filter), (std::vector<std::string>{"A100", "A110", "A120", "B200", "D400", "D410"}));
  // One in the middle reaches both ways, though not sideways from A110's
  // successor.
  EXPECT_EQ(idsOf(editing::otherPathsFilter(p.schedule(), {p.find("A100")})),
            (std::vector<std::string>{"A100", "A110", "A120"}));
}

TEST(OtherPaths, TheIdsAreOrderedAsTextsCompareWhateverTheirLengthOrBytes) {
  // Long IDs alike in their first eight bytes, prefixes of each other, either
  // case, and bytes past ASCII, which order after all of ASCII.
  const std::vector<std::string> ids = {"PHASE-01-DESIGN", "PHASE-01-BUILD", "PHASE-01",   "PHASE-0", "PHASE-1",
                                        "phase-01",        "\xC3\xA4-1",     "\xC3\x84-1", "Z",       "A",
                                        "A-100000000",     "A-10000000"};
  commandtest::CommandTestProject p;
  for (const std::string& id : ids) p.add(id);
  for (std::size_t i = 1; i < ids.size(); ++i) p.link(ids[i - 1], ids[i]);
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(idsOf(editing::otherPathsFilter(p.schedule(), {p.find("A")})), sorted);
}

TEST(OtherPaths, ManyIdsOfEveryLengthAreOrderedAsTextsCompare) {
  // Characters drawn from a small set, so that many IDs share their first
  // bytes, some all eight of them, and every byte of the head decides
  // somewhere.
  std::mt19937 random(44);
  const std::vector<std::string> characters = {"0", "A", "9", "a", "-", "~", "\xC3\xA4", "\xC3\x84"};
  std::vector<std::string> ids;
  std::set<std::string> taken;
  while (ids.size() < 600) {
    std::string id;
    for (std::size_t length = 1 + random() % 10; length > 0; --length) id += characters[random() % characters.size()];
    if (taken.insert(id).second) ids.push_back(id);
  }
  commandtest::CommandTestProject p;
  for (const std::string& id : ids) p.add(id);
  for (std::size_t i = 1; i < ids.size(); ++i) p.link(ids[i - 1], ids[i]);
  std::vector<std::string> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(idsOf(editing::otherPathsFilter(p.schedule(), {p.find(ids[300])})), sorted);
}

TEST(OtherPaths, ASavedFilterOfTheNameStaysAndTheNewOneIsTheLayoutsOnlyFilter) {
  Paths p;
  ActivityFilter older("A100 Path", true);
  older.addCriterion(FilterCriterion("Description", CriteriaComparison::Contains, "old"));
  ASSERT_TRUE(p.project().addFilter(older));
  AppliedFilters before;
  before.addFilter(AppliedFilter(older));
  before.setDisplayMode(AppliedFilters::Highlight);
  p.layout().setAppliedFilters(before);
  p.layout().setModified(false);
  LogCapture log;

  const ActivityFilter path = editing::otherPathsFilter(p.schedule(), {p.find("A100")});
  editing::applyOtherPathsFilter(p.project(), p.layout(), path);

  std::vector<ActivityFilter> saved;
  p.project().getFilters(saved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.front(), older);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Attempting to add filter with name that already exists: A100 Path"), 1);
  const AppliedFilters& applied = p.layout().getAppliedFilters();
  std::vector<AppliedFilter> entries;
  applied.getFilters(entries);
  EXPECT_EQ(entries, std::vector<AppliedFilter>{AppliedFilter(path, true, AppliedFilter::Include)});
  EXPECT_EQ(applied.getDisplayMode(), AppliedFilters::Show);
  EXPECT_TRUE(p.layout().isModified());

  // Under a new name it is saved too.
  const ActivityFilter other = editing::otherPathsFilter(p.schedule(), {p.find("C300")});
  editing::applyOtherPathsFilter(p.project(), p.layout(), other);
  p.project().getFilters(saved);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved.back(), other);
  // One criterion per activity shown: the project and the layout hold one
  // list of them between them.
  p.layout().getAppliedFilters().getFilters(entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(&saved.back().getCriteria(), &entries.front().filter.getCriteria());
  std::vector<schedule::Activity*> all;
  p.schedule().getActivities(all);
  std::vector<schedule::Activity*> shown;
  p.layout().getAppliedFilters().apply(p.schedule(), all, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->getId(), "C300");
}

}  // namespace
