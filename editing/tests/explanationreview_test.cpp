#include "explanationreview.h"

#include "activitymanager.h"
#include "checker/cpmchecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace schedule;
using editing::ExplanationReview;
using editing::ReviewedExplanation;

namespace {

// Activities added in an order that is neither their IDs' nor their uuids'.
struct ExplainedSchedule {
  Activity* add(const std::string& id) { return schedule.addActivity(Activity(id, BaseUnit::Days)); }
  void explain(const Activity* activity, ExplanationType type, const std::string& text) {
    ASSERT_TRUE(schedule.getCpmChecker().setExplanation(Explanation(text, type), activity->getUuid()));
  }
  // "<type> <activity ID> <text>" of each entry, in review order.
  static std::vector<std::string> listed(const std::vector<ReviewedExplanation>& entries,
                                         const ActivityManager& schedule) {
    std::vector<std::string> lines;
    for (const ReviewedExplanation& entry : entries) {
      const Activity* activity = schedule.findActivityByUuid(entry.activity);
      lines.push_back(std::to_string(static_cast<int>(entry.explanation.type)) + " " +
                      (activity != nullptr ? activity->getId() : "?") + " " + entry.explanation.text);
    }
    return lines;
  }

  ActivityManager schedule{BaseUnit::Days};
};

std::vector<ReviewedExplanation> pagedThrough(ExplanationReview& review) {
  std::vector<ReviewedExplanation> seen;
  if (review.empty()) return seen;
  seen.push_back(review.current());
  while (review.moveNext()) seen.push_back(review.current());
  return seen;
}

ReviewedExplanation entry(unsigned char tag, ExplanationType type, const std::string& text) {
  Uuid uuid{};
  uuid.data[15] = tag;
  return {uuid, Explanation(text, type)};
}

}  // namespace

// The checker hashes its store: the review pages by type in the checker's
// order, then by activity ID, with an explanation whose activity is gone last
// in its type, however the entries were added.
TEST(ExplanationReview, PagesByTypeThenActivityIdWhateverTheStoreOrder) {
  ExplainedSchedule fixture;
  Activity* c = fixture.add("C");
  Activity* a = fixture.add("A");
  Activity* b = fixture.add("B");
  Activity* gone = fixture.add("Z");
  fixture.explain(c, ExplanationType::ExcessiveLag, "c lag");
  fixture.explain(b, ExplanationType::ExcessiveLag, "b lag");
  fixture.explain(gone, ExplanationType::ExcessiveDuration, "gone");
  fixture.explain(c, ExplanationType::ExcessiveDuration, "c duration");
  fixture.explain(a, ExplanationType::NonExemptConstraint, "a constraint");
  fixture.explain(a, ExplanationType::ExcessiveDuration, "a duration");
  ASSERT_TRUE(fixture.schedule.deleteActivity(gone));

  ExplanationReview review(fixture.schedule);
  ASSERT_EQ(review.size(), 6u);
  EXPECT_FALSE(review.hasPrevious());
  EXPECT_EQ(ExplainedSchedule::listed(pagedThrough(review), fixture.schedule),
            (std::vector<std::string>{"7 A a constraint", "3 A a duration", "3 C c duration", "3 ? gone", "4 B b lag",
                                      "4 C c lag"}));
  EXPECT_FALSE(review.hasNext());
  EXPECT_FALSE(review.moveNext());
  EXPECT_EQ(review.position(), 5u);

  EXPECT_TRUE(ExplanationReview(ActivityManager(BaseUnit::Days)).empty());
}

// Marks follow the entry's value as stored before each move; what remains
// is every entry not marked, texts as edited; the review tells whether that
// differs from what it started with.
TEST(ExplanationReview, MarksAndEditsDecideWhatRemains) {
  const std::vector<ReviewedExplanation> start = {entry(1, ExplanationType::ExcessiveLag, "one"),
                                                  entry(1, ExplanationType::ExcessiveDuration, "two"),
                                                  entry(2, ExplanationType::ExcessiveLag, "three")};
  struct Step {
    std::string text;
    bool marked;
    int move;  // -1 back, +1 on, 0 stay
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> remainingTexts;
    bool changed;
  };
  const Case cases[] = {
      {"nothing touched", {{"one", false, 1}, {"two", false, 1}, {"three", false, 0}}, {"one", "two", "three"}, false},
      {"second marked", {{"one", false, 1}, {"two", true, 1}, {"three", false, 0}}, {"one", "three"}, true},
      {"marked, then unmarked after paging back",
       {{"one", false, 1}, {"two", true, 1}, {"three", false, -1}, {"two", false, 1}},
       {"one", "two", "three"},
       false},
      {"every entry marked", {{"one", true, 1}, {"two", true, 1}, {"three", true, 0}}, {}, true},
      {"text edited", {{"one", false, 1}, {"second", false, 0}}, {"one", "second", "three"}, true},
      {"text edited and put back", {{"uno", false, 0}, {"one", false, 0}}, {"one", "two", "three"}, false},
      // The mark holds the old text: the entry as now stored no longer equals it.
      {"marked, then its text edited", {{"one", true, 0}, {"edited", false, 0}}, {"edited", "two", "three"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExplanationReview review(start);
    for (const Step& step : c.steps) {
      review.storeCurrent(step.text, step.marked);
      if (step.move > 0) {
        EXPECT_TRUE(review.moveNext());
      } else if (step.move < 0) {
        EXPECT_TRUE(review.movePrevious());
      }
    }
    std::vector<std::string> texts;
    for (const ReviewedExplanation& left : review.remainingEntries()) texts.push_back(left.explanation.text);
    EXPECT_EQ(texts, c.remainingTexts);
    EXPECT_EQ(review.changedAnything(), c.changed);
    EXPECT_EQ(review.remaining().size(), c.remainingTexts.size());
  }
}

// Paging away from a marked entry and back shows it marked; the applied
// flag is carried unchanged; two types on one activity both reach the
// checker.
TEST(ExplanationReview, MarkShowsAgainAndEntriesReachTheCheckerWhole) {
  std::vector<ReviewedExplanation> start = {entry(1, ExplanationType::ExcessiveLag, "lag"),
                                            entry(1, ExplanationType::NonExemptConstraint, "constraint")};
  start[1].explanation.applied = true;
  ExplanationReview review(start);
  review.storeCurrent("lag", true);
  ASSERT_TRUE(review.moveNext());
  EXPECT_FALSE(review.isCurrentMarked());
  review.storeCurrent("constraint", false);
  ASSERT_TRUE(review.movePrevious());
  EXPECT_FALSE(review.movePrevious());
  EXPECT_TRUE(review.isCurrentMarked());
  review.storeCurrent("lag", false);

  CpmChecker checker;
  checker.replaceExplanations(review.remaining());
  EXPECT_EQ(checker.getExplanations(ExplanationType::ExcessiveLag).at(start[0].activity), start[0].explanation);
  EXPECT_EQ(checker.getExplanations(ExplanationType::NonExemptConstraint).at(start[1].activity), start[1].explanation);
  EXPECT_FALSE(review.changedAnything());
}
