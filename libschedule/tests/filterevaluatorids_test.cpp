/*
 * Checks that a filter made of ID equalities gives the same answers when looked up through a list
 * as when its criteria are asked one at a time. The tests build a schedule in memory, work out the
 * expected activities along a slower route, and compare them with FilterEvaluator, with
 * AppliedFilters run over a whole input, or with IdList itself. Much of the data probes the
 * matching rule: a to z match in either case, while other bytes must be equal. Bounds on the
 * number of matches keep several comparisons from holding merely because everything or nothing
 * passed.
 */
#include "activitymanager.h"
#include "filters/activityfilter.h"
#include "filters/appliedfilters.h"
#include "filters/appliedfiltersevaluator.h"
#include "filters/filterevaluator.h"
#include "filters/idlist.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace schedule;

namespace {

using C = CriteriaComparison;

// The tests depend on the upper-case field name: the table below expects the same comparison on
// "id" to be no ID list.
FilterCriterion idIs(const std::string& id) { return FilterCriterion("ID", C::IsEqualTo, id); }

// What a filter passes when every criterion is asked on its own.
bool passesPlainly(const ActivityFilter& filter, const Activity& activity, const ActivityManager& schedule) {
  const std::vector<FilterCriterion>& criteria = filter.getCriteria();
  // With no criteria the loop leaves any false and all true, so an empty any-of filter passes
  // nothing and an empty all-of filter passes everything.
  bool any = false;
  bool all = true;
  for (const FilterCriterion& criterion : criteria) {
    const bool matches = criterion.matches(activity, schedule);
    any = any || matches;
    all = all && matches;
  }
  return filter.matchesAll() ? all : any;
}

TEST(FilterEvaluatorIds, AListOfIdsPassesWhatItsCriteriaOneByOnePass) {
  ActivityManager schedule(BaseUnit::Days);
  // IDs differing in the case of a-z only, in bytes past ASCII, as prefixes
  // of each other, and by a space.
  const std::vector<std::string> ids = {"A100",      "a100",      "A10",       "A1",  "B200", "b200",  "C300",
                                        "\xC3\xA4x", "\xC3\x84X", "\xC3\x84x", "D 1", "D1",   "e-1_z", "E-1_Z"};
  // These pointers are kept while further activities are added and are dereferenced later, so they
  // must stay valid as the schedule grows.
  std::vector<const Activity*> activities;
  for (const std::string& id : ids) {
    const Activity* added = schedule.addActivity(Activity(id, BaseUnit::Days));
    ASSERT_NE(added, nullptr) << id;
    activities.push_back(added);
  }

  // The hashed field is the answer expected from isIdListFilter. Rows with false still go through
  // the same comparison of passes, so a filter that is no ID list must also agree with its
  // criteria.
  struct Case {
    const char* name;
    ActivityFilter filter;
    bool hashed;
  };
  const auto filterOf = [](bool matchesAll, const std::vector<FilterCriterion>& criteria) {
    ActivityFilter filter("Path", matchesAll);
    for (const FilterCriterion& criterion : criteria) filter.addCriterion(criterion);
    return filter;
  };
  // In the first row "a100" and "A100" name the same two activities, and "\xC3\x84x" passes both
  // "\xC3\x84X" and "\xC3\x84x" but not "\xC3\xA4x", whose second byte differs. "D 1" must not
  // pass "D1". In the third row a single criterion under match-all counts as a list, because all
  // of one is the same as any of one.
  const std::vector<Case> cases = {
      {"any of several IDs, in any case",
       filterOf(false, {idIs("a100"), idIs("B200"), idIs("\xC3\x84x"), idIs("D 1"), idIs("e-1_Z"), idIs("A100")}),
       true},
      {"an ID no activity has, and an empty one", filterOf(false, {idIs("Z9"), idIs("")}), true},
      {"one ID, all of one criterion", filterOf(true, {idIs("a1")}), true},
      {"all of two IDs is no list", filterOf(true, {idIs("A1"), idIs("a1")}), false},
      {"another comparison is no list", filterOf(false, {idIs("A1"), FilterCriterion("ID", C::Contains, "20")}), false},
      {"another field is no list", filterOf(false, {idIs("A1"), FilterCriterion("Description", C::IsEqualTo, "")}),
       false},
      {"\"id\" names an activity code", filterOf(false, {FilterCriterion("id", C::IsEqualTo, "A1")}), false},
      {"a number where the ID's text belongs", filterOf(false, {idIs("A1"), FilterCriterion("ID", C::IsEqualTo, 1.0)}),
       false},
      {"any of nothing", filterOf(false, {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isIdListFilter(c.filter), c.hashed);
    LogCapture log;
    const FilterEvaluator evaluator(c.filter, schedule, activities.size());
    for (const Activity* activity : activities) {
      EXPECT_EQ(evaluator.passes(*activity), passesPlainly(c.filter, *activity, schedule)) << activity->getId();
    }
  }
}

TEST(FilterEvaluatorIds, TheListPassesEachIdInEitherCaseOfAToZOnly) {
  ActivityManager schedule(BaseUnit::Days);
  ActivitySet all;
  for (const std::string id : {"A100", "a100", "A1000", "\xC3\xA4x", "\xC3\x84X"}) {
    all.insert(schedule.addActivity(Activity(id, BaseUnit::Days)));
  }
  // The listed "a100" should pass both spellings of that ID but not "A1000", which merely starts
  // with it. The listed "\xC3\xA4X" should pass "\xC3\xA4x" through its last letter, and not
  // "\xC3\x84X".
  ActivityFilter path("A100 Path", false);
  path.addCriterion(idIs("a100"));
  path.addCriterion(idIs("\xC3\xA4X"));
  ActivitySet passed;
  path.apply(schedule, all, passed);
  std::set<std::string> ids;
  for (const Activity* activity : passed) ids.insert(activity->getId());
  // Bytes past ASCII keep their case.
  EXPECT_EQ(ids, (std::set<std::string>{"A100", "a100", "\xC3\xA4x"}));
}

TEST(FilterEvaluatorIds, AChainOverManyActivitiesShowsWhatTheListPassesInInputOrder) {
  // More activities than the chain reads ahead, some listed in the other case
  // of a-z, in bytes past ASCII, or not at all.
  ActivityManager schedule(BaseUnit::Days);
  std::vector<Activity*> input;
  ActivityFilter listed("Listed", false);
  for (int i = 0; i < 90; ++i) {
    // 37 and 101 share no factor and i stays below 101, so the numbers are all different and no
    // two activities get the same ID.
    const std::string id = (i % 4 == 0 ? "\xC3\x84" : "Act-") + std::to_string(i * 37 % 101);
    input.push_back(schedule.addActivity(Activity(id, BaseUnit::Days)));
    ASSERT_NE(input.back(), nullptr) << id;
    if (i % 3 == 0) listed.addCriterion(idIs(id));
    // Where i is also a multiple of 4 the activity starts with "\xC3\x84", so this entry matches
    // nothing: 4, 16 and so on up to 88, eight entries in all. That leaves 30 exact matches and 22
    // in the other case, 52 activities out of 90.
    if (i % 3 == 1) listed.addCriterion(idIs("aCT-" + std::to_string(i * 37 % 101)));
  }
  ASSERT_TRUE(isIdListFilter(listed));
  // Backwards, with a repeat: the chain keeps the input order, once each.
  std::reverse(input.begin(), input.end());
  // Index 40 now repeats the activity at index 7, which comes first, so the expected list below
  // skips index 40 and keeps the earlier place.
  input.insert(input.begin() + 40, input[7]);
  std::vector<Activity*> expected;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (i != 40 && passesPlainly(listed, *input[i], schedule)) expected.push_back(input[i]);
  }
  // With 52 expected, both Show and Hide have a real share of the input to return, so neither mode
  // can pass on an empty or complete result.
  ASSERT_GT(expected.size(), 20u);
  ASSERT_LT(expected.size(), 80u);
  for (const std::int32_t mode : {AppliedFilters::Show, AppliedFilters::Hide}) {
    AppliedFilters chain;
    chain.addFilter(AppliedFilter(listed, true, AppliedFilter::Include));
    chain.setDisplayMode(mode);
    std::vector<Activity*> shown;
    ASSERT_TRUE(chain.apply(schedule, input, shown));
    if (mode == AppliedFilters::Show) {
      EXPECT_EQ(shown, expected);
    } else {
      // Show and Hide must split the 90 distinct activities between them. The input has 91 entries
      // because of the repeat, hence the one taken off: 52 expected leaves 38 hidden from Show.
      // The count and the absence of expected activities together pin down the result without
      // fixing its order.
      EXPECT_EQ(shown.size() + expected.size(), input.size() - 1);
      for (const Activity* activity : shown) {
        EXPECT_EQ(std::count(expected.begin(), expected.end(), activity), 0) << activity->getId();
      }
    }
  }
}

TEST(FilterEvaluatorIds, LookingUpARunOfIdsAnswersEachAsContainsDoes) {
  // Runs shorter and longer than the look-ups fetched ahead, over lists
  // small and large (a large one's table lies past the caches): IDs
  // listed, listed in the other case of a-z, listed twice, longer than a
  // text holds in place, empty, and not listed.
  struct Case {
    const char* name;
    int listed;
    int asked;
  };
  const std::vector<Case> cases = {
      {"nothing listed", 0, 40}, {"nothing asked", 10, 0}, {"fewer asked than fetched ahead", 10, 3},
      {"about as many", 40, 33}, {"many more", 300, 700},  {"a large list", 40'000, 2'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the tests decides the kind of ID: 0 and 97 give the empty text, 14 gives the
    // long one, 10 starts with bytes past ASCII, and 6 gives "Act-6".
    const auto idOf = [](int i) {
      if (i % 97 == 0) return std::string();
      if (i % 7 == 0) return "Long-activity-ID-" + std::to_string(i) + "-past-the-text-in-place";
      return (i % 5 == 0 ? "\xC3\xA4" : "Act-") + std::to_string(i);
    };
    IdList ids;
    ids.reserve(static_cast<std::size_t>(c.listed), 0);
    // Only even numbers are listed, and multiples of 6 go in twice, so "Act-6" is a repeat and the
    // empty text from 0 is too.
    for (int i = 0; i < c.listed; i += 2) {
      ids.add(idOf(i));
      if (i % 6 == 0) ids.add(idOf(i));
    }
    std::vector<std::string> asked;
    for (int i = 0; i < c.asked; ++i) {
      // The step scatters the questions over the list instead of walking it in order. Every
      // non-zero listed count is even and 7919 is odd, so the number keeps the parity of i: with
      // 40 listed, 2 asks for "Act-38", which is listed, and 1 for "Act-39", which is not. With
      // nothing listed the remainder would divide by zero, so i is used directly.
      std::string id = idOf(c.listed > 0 ? (i * 7919) % c.listed : i);
      if (i % 3 == 0) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes past ASCII can be as plain char.
        for (char& ch : id) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
      asked.push_back(id);
    }
    std::vector<std::size_t> order;
    std::vector<char> answers;
    // The three callbacks prefetch the text of an ID, supply that text, and receive its answer.
    // The views point into asked, which is complete by now and does not change during the call.
    // The prefetch is only a hint and has no effect on the answers.
    ids.containsEach(
        asked.size(), [&asked](std::size_t i) { __builtin_prefetch(asked[i].data()); },
        [&asked](std::size_t i) -> std::string_view { return asked[i]; },
        [&](std::size_t i, bool listed) {
          order.push_back(i);
          answers.push_back(listed);
        });
    // This has to stop the test on a mismatch, since the loop below indexes both order and answers
    // by position in asked.
    ASSERT_EQ(order.size(), asked.size());
    std::size_t found = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(order[i], i);
      EXPECT_EQ(answers[i] != 0, ids.contains(asked[i])) << asked[i];
      found += answers[i] != 0;
    }
    // About half of the questions have even numbers and so are listed, which puts the count
    // between these bounds. Cases with nothing listed or only a few questions are left out, as
    // their share says little.
    if (c.listed > 0 && c.asked > 10) {
      EXPECT_GT(found, asked.size() / 4);
      EXPECT_LT(found, asked.size());
    }
  }
}

TEST(FilterEvaluatorIds, ALaterEntryOfIdsSamplingTheResultLooksOnlyAtIt) {
  // More activities than the chain fetches ahead. The chain over all of them
  // against one evaluator asked about each activity alone, which looks every
  // ID up by itself.
  ActivityManager schedule(BaseUnit::Days);
  std::vector<Activity*> input;
  ActivityFilter first("First", false);
  ActivityFilter second("Second", false);
  for (int i = 0; i < 120; ++i) {
    const std::string id = "Act-" + std::to_string(i);
    input.push_back(schedule.addActivity(Activity(id, BaseUnit::Days)));
    ASSERT_NE(input.back(), nullptr) << id;
    // First lists 60 activities and second lists 40, with the 20 multiples of 6 in both. Each
    // combination below therefore meets activities in both lists, in just one, and in neither.
    if (i % 2 == 0) first.addCriterion(idIs(id));
    if (i % 3 == 0) second.addCriterion(idIs("aCT-" + std::to_string(i)));
  }
  ASSERT_TRUE(isIdListFilter(first));
  ASSERT_TRUE(isIdListFilter(second));
  for (const std::int32_t ifs : {AppliedFilter::Include, AppliedFilter::Exclude, AppliedFilter::Invert}) {
    for (const bool sampleAll : {false, true}) {
      SCOPED_TRACE(std::to_string(ifs) + (sampleAll ? " all" : " working"));
      AppliedFilters chain;
      chain.addFilter(AppliedFilter(first));
      chain.addFilter(AppliedFilter(second, sampleAll, ifs));
      std::vector<Activity*> expected;
      const AppliedFiltersEvaluator alone(chain, schedule);
      for (Activity* activity : input) {
        if (alone.shows(*activity)) expected.push_back(activity);
      }
      ASSERT_GT(expected.size(), 10u);
      std::vector<Activity*> shown;
      ASSERT_TRUE(chain.apply(schedule, input, shown));
      EXPECT_EQ(shown, expected);
    }
  }
}

}  // namespace

namespace {

// The returned string is a copy, needed because the printer owns its buffer and is destroyed here.
// EXPECT is used since the ASSERT macros cannot return from a function that yields a value.
std::string savedText(const ActivityFilter& filter) {
  tinyxml2::XMLDocument document;
  EXPECT_TRUE(filter.serialize(&document));
  tinyxml2::XMLPrinter printer;
  document.Print(&printer);
  return printer.CStr();
}

}  // namespace

TEST(FilterEvaluatorIds, AFilterMadeFromAListOfIdsIsTheFilterOfItsCriteria) {
  // More IDs than the list's first table holds, added without room made, so
  // that it grows while repeats and IDs differing in case are in it.
  ActivityManager schedule(BaseUnit::Days);
  IdList ids;
  ActivityFilter ofCriteria("Path", false);
  std::vector<const Activity*> activities;
  for (int i = 0; i < 300; ++i) {
    const std::string id = (i % 5 == 0 ? "\xC3\xA4" : "Act-") + std::to_string(i * 7 % 211);
    // Two values of i share a number only when they are 211 apart, and then one is even and the
    // other odd. The "x" on odd ones thus keeps the activity IDs distinct, and since no listed ID
    // ends in "x", those activities must not pass.
    activities.push_back(schedule.addActivity(Activity(id + (i % 2 == 0 ? "" : "x"), BaseUnit::Days)));
    if (i % 3 == 2) continue;
    // The entries for 3 and 214 are both "Act-21", a plain repeat, while 12 gives "aCT-84" and 223
    // gives "Act-84", which differ only in case.
    const std::string listed = i % 4 == 0 ? "aCT-" + std::to_string(i * 7 % 211) : id;
    ids.add(listed);
    ofCriteria.addCriterion(idIs(listed));
  }
  // A third of the 300 rounds were skipped. The size counts each add, repeats included, which is
  // what lets the list stand for the same number of criteria.
  ASSERT_EQ(ids.size(), 200u);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // a to z in the other case; bytes past ASCII keep theirs.
    std::string other(ids[i]);
    for (char& c : other) {
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
      else if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_TRUE(ids.contains(ids[i])) << ids[i];
    EXPECT_TRUE(ids.contains(other)) << other;
    EXPECT_FALSE(ids.contains(std::string(ids[i]) + "x")) << ids[i];
    if (other.starts_with("\xC3\xA4")) {
      EXPECT_FALSE(ids.contains("\xC3\x84" + other.substr(2))) << other;
    }
  }

  const ActivityFilter listed("Path", ids);
  ASSERT_NE(listed.idList(), nullptr);
  EXPECT_EQ(listed.criterionCount(), ofCriteria.criterionCount());
  EXPECT_TRUE(isIdListFilter(listed));
  EXPECT_FALSE(listed.matchesAll());
  {
    const FilterEvaluator fromList(listed, schedule, activities.size());
    const FilterEvaluator fromCriteria(ofCriteria, schedule, activities.size());
    std::size_t passed = 0;
    for (const Activity* activity : activities) {
      // The first check measures the list against criteria asked singly, and the second against an
      // evaluator built from ordinary criteria, so both ways of making the filter must reach the
      // same answer.
      EXPECT_EQ(fromList.passes(*activity), passesPlainly(ofCriteria, *activity, schedule)) << activity->getId();
      EXPECT_EQ(fromCriteria.passes(*activity), fromList.passes(*activity)) << activity->getId();
      passed += fromList.passes(*activity);
    }
    EXPECT_GT(passed, 50u);
    EXPECT_LT(passed, activities.size());
  }

  // Saved, compared and read back as the filter of its criteria.
  EXPECT_EQ(savedText(listed), savedText(ofCriteria));
  EXPECT_TRUE(listed == ofCriteria);
  EXPECT_TRUE(ofCriteria == listed);
  EXPECT_EQ(listed.getCriteria(), ofCriteria.getCriteria());
  tinyxml2::XMLDocument document;
  ASSERT_TRUE(listed.serialize(&document));
  ActivityFilter read;
  ASSERT_TRUE(read.deserialize(document.FirstChildElement("filter")));
  EXPECT_EQ(read.getCriteria(), ofCriteria.getCriteria());
  // Reading back yields ordinary criteria without a shared list, though the filter is equal in
  // content.
  EXPECT_EQ(read.idList(), nullptr);

  // A copy shares the list until it changes; the change leaves the other be.
  ActivityFilter changed = listed;
  EXPECT_EQ(changed.idList(), listed.idList());
  EXPECT_TRUE(changed == listed);
  // Adding a criterion makes the copy give up its list and hold criteria of its own. It still
  // qualifies as an ID list filter, because that depends on the criteria and not on how they are
  // stored.
  changed.addCriterion(idIs("Act-2x"));
  EXPECT_EQ(changed.idList(), nullptr);
  EXPECT_EQ(changed.criterionCount(), listed.criterionCount() + 1);
  EXPECT_FALSE(changed == listed);
  EXPECT_EQ(listed.getCriteria(), ofCriteria.getCriteria());
  EXPECT_TRUE(isIdListFilter(changed));

  // Every one of several IDs at once passes nothing, listed or not.
  ActivityFilter all = listed;
  all.setMatchesAll(true);
  EXPECT_FALSE(isIdListFilter(all));
  const FilterEvaluator everyOne(all, schedule, activities.size());
  for (const Activity* activity : activities) EXPECT_FALSE(everyOne.passes(*activity)) << activity->getId();

  // A list of one ID is a filter of one criterion either way.
  IdList one;
  // Just one activity can pass: 2 gives "Act-14", while 213 gives "Act-14x".
  one.add("act-14");
  ActivityFilter single("One", std::move(one));
  single.setMatchesAll(true);
  EXPECT_TRUE(isIdListFilter(single));
  const FilterEvaluator oneId(single, schedule, activities.size());
  for (const Activity* activity : activities) {
    EXPECT_EQ(oneId.passes(*activity), activity->getId() == "Act-14") << activity->getId();
  }
  EXPECT_EQ(ActivityFilter("None", IdList()).criterionCount(), 0u);
}
