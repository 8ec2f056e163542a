/*
 * Checks that the explanations held by a schedule's checker survive the trip through the
 * cpm_checker_explanations element. A small fixture builds a schedule from activity IDs and stores
 * explanations under the activities' UUIDs, while the XML names activities by ID, so writing and
 * reading translate between the two. The tests write below a storepoint root, compare the compact
 * text, and read into a second schedule with a file version number that decides whether the
 * element is looked for at all. The last test runs the checker on what was read.
 */
#include "checker/explanationsxml.h"

#include "activitymanager.h"
#include "checker/cpmchecker.h"

#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace schedule;

using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

// A schedule of the given activities, in that order.
struct ExplainedSchedule {
  ActivityManager schedule{BaseUnit::Days};

  explicit ExplainedSchedule(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) schedule.addActivity(Activity(id, BaseUnit::Days));
  }

  // The lookup is dereferenced as it is, so the ID must be one the schedule still holds.
  const Activity* activity(const std::string& id) const { return *schedule.getActivity(id); }

  void explain(const std::string& id, ExplanationType type, const std::string& text) {
    // A fatal assertion leaves only this helper, not the calling test, which goes on after a
    // refused explanation.
    ASSERT_TRUE(schedule.getCpmChecker().setExplanation({text, type}, activity(id)->getUuid()));
  }

  // The stored explanation of that type, by activity ID; null when none.
  const Explanation* explanation(const std::string& id, ExplanationType type) const {
    const ExplanationMap& map = schedule.getCpmChecker().getExplanations(type);
    const auto found = map.find(activity(id)->getUuid());
    return found == map.end() ? nullptr : &found->second;
  }

  // Counts across the explanation types, unlike the per-type lookup above.
  std::size_t count() const { return schedule.getCpmChecker().collectExplanations().size(); }
};

}  // namespace

TEST(ExplanationsXml, WritesTypeByTypeInActivityOrder) {
  // The order is not alphabetical on purpose: A30 must come before A10 in the output, which
  // neither sorting by ID nor the order of the explain calls below would give.
  ExplainedSchedule plan({"A30", "A10", "A20"});
  plan.explain("A10", ExplanationType::OpenFinish, "Handover");
  plan.explain("A10", ExplanationType::OpenStart, "Contract start");
  plan.explain("A20", ExplanationType::ExcessiveLag, "Cure <time> & \"rest\"");
  plan.explain("A10", ExplanationType::ExcessiveDuration, "Long lead item");
  plan.explain("A30", ExplanationType::ExcessiveDuration, "Fabrication");
  plan.explain("A20", ExplanationType::NonExemptConstraint, "Permit date");

  WrappedXml document("storepoint");
  ASSERT_TRUE(writeExplanations(document.root(), plan.schedule));
  // Types form the outer order and activities the inner one: both Excessive Duration entries come
  // first, A30 then A10, and A10 returns later for its open start and open finish.
  EXPECT_EQ(compactXml(document.root()),
            "<storepoint><cpm_checker_explanations>"
            R"(<explanation type="Excessive Duration" id="A30" text="Fabrication"/>)"
            R"(<explanation type="Excessive Duration" id="A10" text="Long lead item"/>)"
            R"(<explanation type="Excessive Lag" id="A20" text="Cure &lt;time&gt; &amp; &quot;rest&quot;"/>)"
            R"(<explanation type="Non-Exempt Constraint" id="A20" text="Permit date"/>)"
            R"(<explanation type="Open Start" id="A10" text="Contract start"/>)"
            R"(<explanation type="Open Finish" id="A10" text="Handover"/>)"
            "</cpm_checker_explanations></storepoint>");
}

TEST(ExplanationsXml, AnEmptyStoreStillWritesItsElement) {
  ExplainedSchedule plan({"A10"});
  WrappedXml document("storepoint");
  ASSERT_TRUE(writeExplanations(document.root(), plan.schedule));
  EXPECT_EQ(compactXml(document.root()), "<storepoint><cpm_checker_explanations/></storepoint>");

  LogCapture log;
  // A null root is refused with an error when writing; reading from a null root is silent and
  // gives 0.
  EXPECT_FALSE(writeExplanations(nullptr, plan.schedule));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cannot write checker explanations without a storepoint element"));
}

TEST(ExplanationsXml, SavingAndReadingKeepsEveryExplanationUnapplied) {
  ExplainedSchedule saved({"A10", "A20", "A30"});
  const ExplanationType types[] = {ExplanationType::OpenStart,           ExplanationType::OpenFinish,
                                   ExplanationType::ExcessiveDuration,   ExplanationType::ExcessiveLag,
                                   ExplanationType::ExcessiveTotalFloat, ExplanationType::ExcessiveFreeFloat,
                                   ExplanationType::NonExemptConstraint};
  for (ExplanationType type : types) saved.explain("A20", type, explanationTypeName(type) + " agreed");
  // An empty text is still an explanation and must be written and read back, which makes 7 types
  // on A20 plus this one, 8 in all.
  saved.explain("A30", ExplanationType::OpenStart, "");
  // One explanation is marked applied before saving; after loading it is compared with a newly
  // built Explanation like the others.
  ASSERT_TRUE(saved.schedule.getCpmChecker().markApplied(ExplanationType::OpenStart, saved.activity("A20")->getUuid()));
  WrappedXml document("storepoint");
  ASSERT_TRUE(writeExplanations(document.root(), saved.schedule));

  // The same IDs in another order: the elements carry only type, ID and text, so the ID is the one
  // link to the new schedule's activities.
  ExplainedSchedule loaded({"A30", "A20", "A10"});
  EXPECT_EQ(readExplanations(document.root(), 60, loaded.schedule), 8u);
  for (ExplanationType type : types) {
    SCOPED_TRACE(explanationTypeName(type));
    const Explanation* explanation = loaded.explanation("A20", type);
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(*explanation, Explanation(explanationTypeName(type) + " agreed", type));
  }
  ASSERT_NE(loaded.explanation("A30", ExplanationType::OpenStart), nullptr);
  EXPECT_EQ(loaded.explanation("A30", ExplanationType::OpenStart)->text, "");
  EXPECT_EQ(loaded.count(), 8u);
}

TEST(ExplanationsXml, ExplanationsOfDeletedActivitiesAreNotWritten) {
  ExplainedSchedule plan({"A10", "A20"});
  plan.explain("A10", ExplanationType::OpenStart, "Contract start");
  plan.explain("A20", ExplanationType::OpenStart, "Second front");
  // The UUID is copied first because the activity can no longer be looked up by ID once it is
  // deleted.
  const schedule::Uuid deleted = plan.activity("A20")->getUuid();
  ASSERT_TRUE(plan.schedule.deleteActivity(plan.activity("A20")));

  WrappedXml document("storepoint");
  // Capturing starts after the deletion, so only messages from writing are looked at.
  LogCapture log;
  ASSERT_TRUE(writeExplanations(document.root(), plan.schedule));
  EXPECT_EQ(compactXml(document.root()),
            "<storepoint><cpm_checker_explanations>"
            R"(<explanation type="Open Start" id="A10" text="Contract start"/>)"
            "</cpm_checker_explanations></storepoint>");
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Not writing the Open Start explanation of deleted activity " +
                                                     schedule::uuidToString(deleted)));
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  // Writing leaves the explanation out of the file but does not remove it from the checker.
  EXPECT_TRUE(plan.schedule.getCpmChecker().hasExplanation(ExplanationType::OpenStart, deleted));
}

TEST(ExplanationsXml, ElementsNamingNoActivityAreSkipped) {
  // The two elements that cannot be placed stand before the good one, so reading has to carry on
  // past them to reach a count of 1.
  WrappedXml document("storepoint",
                      "<cpm_checker_explanations>"
                      R"(<explanation type="Open Start" id="A99" text="Gone"/>)"
                      R"(<explanation type="Open Start" text="No activity"/>)"
                      R"(<explanation type="Open Finish" id="A10" text="Handover"/>)"
                      "</cpm_checker_explanations>");
  ExplainedSchedule plan({"A10"});
  LogCapture log;
  EXPECT_EQ(readExplanations(document.root(), 60, plan.schedule), 1u);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Skipping the checker explanation of unknown activity \"A99\""));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Skipping a checker explanation without an activity ID"));
  EXPECT_EQ(plan.count(), 1u);
  ASSERT_NE(plan.explanation("A10", ExplanationType::OpenFinish), nullptr);
}

// "Constraint" and "Non-Exempt Constraint" name the same type. Names are matched with their case,
// so "open start" names no type; the checker then refuses the explanation, and it is not counted.
TEST(ExplanationsXml, TypeNamesOfOlderFilesAndUnknownTypes) {
  struct Case {
    const char* type;  // null: no attribute
    ExplanationType stored;
  };
  const Case cases[] = {
      {"Constraint", ExplanationType::NonExemptConstraint},
      {"Non-Exempt Constraint", ExplanationType::NonExemptConstraint},
      {"Excessive Free Float", ExplanationType::ExcessiveFreeFloat},
      {"No Type", ExplanationType::NoExplanation},
      {"No Explanation", ExplanationType::NoExplanation},
      {"open start", ExplanationType::NoExplanation},
      {nullptr, ExplanationType::NoExplanation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type ? c.type : "(none)");
    // A null type leaves the attribute out altogether instead of writing an empty one, and it must
    // not reach the std::string constructor.
    const std::string type = c.type ? std::string(" type=\"") + c.type + "\"" : "";
    WrappedXml document("storepoint", "<cpm_checker_explanations><explanation" + type +
                                          R"( id="A10" text="Why"/></cpm_checker_explanations>)");
    ExplainedSchedule plan({"A10"});
    LogCapture log;
    const bool stored = c.stored != ExplanationType::NoExplanation;
    EXPECT_EQ(readExplanations(document.root(), 60, plan.schedule), stored ? 1u : 0u);
    if (stored) {
      ASSERT_NE(plan.explanation("A10", c.stored), nullptr);
      EXPECT_EQ(plan.explanation("A10", c.stored)->type, c.stored);
    } else {
      EXPECT_EQ(plan.count(), 0u);
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown explanation type in setExplanation"));
    }
  }
}

TEST(ExplanationsXml, OlderElementNamesReadTheSame) {
  const std::string current =
      "<cpm_checker_explanations>"
      R"(<explanation type="Open Start" id="A10" text="Contract start"/>)"
      R"(<explanation type="Excessive Lag" id="A20" text="Cure time"/>)"
      "</cpm_checker_explanations>";
  const std::string older =
      "<explainations>"
      R"(<explaination type="Open Start" id="A10" text="Contract start"/>)"
      R"(<explaination type="Excessive Lag" id="A20" text="Cure time"/>)"
      "</explainations>";
  for (const std::string* inner : {&current, &older}) {
    SCOPED_TRACE(*inner);
    WrappedXml document("storepoint", *inner);
    ExplainedSchedule plan({"A10", "A20"});
    // Both spellings are read at version 23, the lowest version searched, so the version alone
    // does not choose the spelling.
    EXPECT_EQ(readExplanations(document.root(), 23, plan.schedule), 2u);
    ASSERT_NE(plan.explanation("A10", ExplanationType::OpenStart), nullptr);
    EXPECT_EQ(plan.explanation("A10", ExplanationType::OpenStart)->text, "Contract start");
    ASSERT_NE(plan.explanation("A20", ExplanationType::ExcessiveLag), nullptr);
    EXPECT_EQ(plan.explanation("A20", ExplanationType::ExcessiveLag)->text, "Cure time");
  }
}

TEST(ExplanationsXml, FilesOfVersion22AndBelowAreNotSearched) {
  WrappedXml document(
      "storepoint",
      R"(<cpm_checker_explanations><explanation type="Open Start" id="A10" text="Why"/></cpm_checker_explanations>)");
  ExplainedSchedule plan({"A10"});
  EXPECT_EQ(readExplanations(document.root(), 22, plan.schedule), 0u);
  EXPECT_EQ(plan.count(), 0u);
  // The same document gives its explanation at 23, which shows that the version number, not the
  // content, stopped the read at 22.
  EXPECT_EQ(readExplanations(document.root(), 23, plan.schedule), 1u);
}

TEST(ExplanationsXml, NothingToReadIsNoFault) {
  ExplainedSchedule plan({"A10"});
  // Stored beforehand to show that reading nothing does not clear what the checker already holds.
  plan.explain("A10", ExplanationType::OpenStart, "Kept");
  WrappedXml empty("storepoint", "<cpm_checker_explanations/>");
  WrappedXml absent("storepoint", "<activities/>");
  LogCapture log;
  EXPECT_EQ(readExplanations(empty.root(), 60, plan.schedule), 0u);
  EXPECT_EQ(readExplanations(absent.root(), 60, plan.schedule), 0u);
  EXPECT_EQ(readExplanations(nullptr, 60, plan.schedule), 0u);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(plan.count(), 1u);
}

TEST(ExplanationsXml, ReadExplanationsApplyToTheNextRun) {
  ExplainedSchedule saved({"A10", "A20"});
  saved.explain("A20", ExplanationType::OpenStart, "Second front");
  WrappedXml document("storepoint");
  ASSERT_TRUE(writeExplanations(document.root(), saved.schedule));

  ExplainedSchedule loaded({"A10", "A20"});
  // Reading has to come before the run, since it is the run that applies the stored explanations
  // to its findings.
  readExplanations(document.root(), 60, loaded.schedule);
  CpmChecker& checker = loaded.schedule.getCpmChecker();
  const CheckerResults results = checker.run(loaded.schedule, CheckerSettings(), [](const Activity*) { return false; });
  EXPECT_EQ(results.openStarts, CheckStatus::Explained);
  // Neither activity has a relationship, so both starts are open. The explanation takes A20 off
  // the list and A10 stays on it, while the status already reads Explained.
  EXPECT_EQ(checker.getOpenStarts(), std::vector<schedule::Uuid>{loaded.activity("A10")->getUuid()});
}
