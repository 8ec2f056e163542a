#include "cpmfindinglists.h"

#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

BaseSpan days(std::int32_t count) { return BaseSpan(count, BaseUnit::Days); }

// One activity per finding list, added in the reverse of the walk's order of
// lists so that the walk's order cannot come from the schedule's, and two
// open starts:
//
//   STA, STB -> LAG, DUR, TF, FF, CON -> FIN    (LAG -> FIN lagged 40 days)
//
// DUR lasts 50 days, TF and FF have 50 days of float, CON a start no
// earlier constraint.
struct WalkedSchedule {
  WalkedSchedule() {
    Activity* lag = add("LAG");
    Activity* duration = add("DUR");
    duration->setOriginalDuration(days(50));
    add("TF")->setTotalFloat(days(50));
    add("FF")->setFreeFloat(days(50));
    Activity* constrained = add("CON");
    constrained->setConstraint(ConstraintType::StartNoEarlier, Instant(boost::gregorian::date(2024, 1, 1)));
    Activity* finish = add("FIN");
    Activity* starts[] = {add("STA"), add("STB")};
    for (const char* middle : {"LAG", "DUR", "TF", "FF", "CON"}) {
      for (Activity* start : starts) link(start, byId(middle));
      link(byId(middle), finish, std::string(middle) == "LAG" ? days(40) : days(0));
    }
    (void)lag;
  }

  Activity* add(const std::string& id) {
    Activity activity(id, BaseUnit::Days);
    activity.setOriginalDuration(days(1));
    return schedule.addActivity(activity);
  }
  Activity* byId(const std::string& id) const { return schedule.findActivityById(id); }
  void link(Activity* predecessor, Activity* successor, BaseSpan lag = days(0)) {
    Relationship r(predecessor, successor);
    r.setType(Relationship::FS);
    r.setLag(lag);
    ASSERT_EQ(schedule.addRelationship(r, true), RelationshipStatus::RelationshipAdded);
  }
  void check() {
    schedule.getCpmChecker().run(schedule, CheckerSettings(), [](const Activity*) { return false; });
    findings.refill(schedule.getCpmChecker());
  }
  // "<kind> <id>", or "end" when the lists are exhausted.
  std::string next(bool advance) {
    const std::optional<editing::CpmFindingLists::Finding> finding = findings.next(advance, schedule);
    if (!finding) return "end";
    EXPECT_EQ(finding->reason, editing::cpmFindingListOrder()[order(finding->kind)].reason);
    return std::to_string(finding->kind) + " " + finding->activity->getId();
  }
  static std::size_t order(std::int32_t kind) {
    const auto& lists = editing::cpmFindingListOrder();
    for (std::size_t at = 0; at < lists.size(); ++at) {
      if (lists[at].kind == kind) return at;
    }
    ADD_FAILURE() << "no list of kind " << kind;
    return 0;
  }

  ActivityManager schedule{BaseUnit::Days};
  editing::CpmFindingLists findings;
};

}  // namespace

// The lists in the walk's order with their kinds, reasons and Explain.
TEST(CpmFindingLists, TheWalkOrderOfTheLists) {
  const auto& lists = editing::cpmFindingListOrder();
  std::vector<std::string> rows;
  for (const editing::CpmFindingListInfo& list : lists) {
    rows.push_back(std::to_string(list.kind) + " " + list.reason + (list.explainable ? " +explain" : ""));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "0 cpm checker next open start", "1 cpm checker next open finish",
                      "6 cpm checker next constraint +explain", "2 cpm checker next excessive free float +explain",
                      "3 cpm checker next excessive total float +explain",
                      "4 cpm checker next excessive duration +explain", "5 cpm checker next excessive lag +explain"}));
}

// Without advance the walk shows the same first finding again; each advance
// drops exactly the finding shown and goes on in the order of the lists,
// whatever the schedule's order.
TEST(CpmFindingLists, AdvanceDropsExactlyTheShownFindingInTheOrderOfTheLists) {
  WalkedSchedule walked;
  walked.check();
  EXPECT_EQ(walked.next(false), "0 STA");
  EXPECT_EQ(walked.next(false), "0 STA");
  std::vector<std::string> shown;
  for (std::string finding = walked.next(true); finding != "end"; finding = walked.next(true)) shown.push_back(finding);
  EXPECT_EQ(shown, (std::vector<std::string>{"0 STB", "1 FIN", "6 CON", "2 FF", "3 TF", "4 DUR", "5 LAG"}));
  EXPECT_TRUE(walked.findings.empty());
  EXPECT_EQ(walked.next(true), "end");
  EXPECT_EQ(walked.next(false), "end");

  // A new run fills the lists again from the start.
  walked.check();
  EXPECT_EQ(walked.next(false), "0 STA");
}

// Activities deleted after the run are dropped as the walk meets them, and
// do not count as the entry an advance drops, even when the finding shown is
// the one deleted.
TEST(CpmFindingLists, EntriesOfDeletedActivitiesAreDroppedAsTheWalkMeetsThem) {
  WalkedSchedule walked;
  walked.check();
  EXPECT_EQ(walked.next(false), "0 STA");
  ASSERT_TRUE(walked.schedule.deleteActivity(walked.byId("STB")));
  ASSERT_TRUE(walked.schedule.deleteActivity(walked.byId("FIN")));
  EXPECT_EQ(walked.next(true), "6 CON");
  EXPECT_TRUE(walked.findings.remaining(0).empty());
  EXPECT_TRUE(walked.findings.remaining(1).empty());

  // The finding shown goes: the advance drops its entry and no other.
  ASSERT_TRUE(walked.schedule.deleteActivity(walked.byId("CON")));
  EXPECT_EQ(walked.next(true), "2 FF");
  EXPECT_EQ(walked.findings.remaining(3).size(), 1u);

  // Without advance a deleted front is dropped too, and the walk stays at
  // the first finding left.
  ASSERT_TRUE(walked.schedule.deleteActivity(walked.byId("FF")));
  EXPECT_EQ(walked.next(false), "3 TF");
  EXPECT_EQ(walked.next(false), "3 TF");
}

// An explained finding is left out of the next refill.
TEST(CpmFindingLists, ExplainedFindingsAreLeftOut) {
  WalkedSchedule walked;
  walked.check();
  ASSERT_EQ(walked.findings.remaining(2), std::vector<Uuid>{walked.byId("CON")->getUuid()});
  ASSERT_TRUE(walked.schedule.getCpmChecker().setExplanation(
      Explanation("Contract date", editing::explanationTypeForFinding(6)), walked.byId("CON")->getUuid()));
  walked.check();
  EXPECT_TRUE(walked.findings.remaining(2).empty());
  walked.findings.clear();
  EXPECT_TRUE(walked.findings.empty());
}

TEST(CpmFindingLists, EachExplainableKindMapsToItsExplanationType) {
  const std::pair<std::int32_t, ExplanationType> cases[] = {
      {-1, ExplanationType::NoExplanation},      {0, ExplanationType::NoExplanation},
      {1, ExplanationType::NoExplanation},       {2, ExplanationType::ExcessiveFreeFloat},
      {3, ExplanationType::ExcessiveTotalFloat}, {4, ExplanationType::ExcessiveDuration},
      {5, ExplanationType::ExcessiveLag},        {6, ExplanationType::NonExemptConstraint},
      {7, ExplanationType::NoExplanation},
  };
  for (const auto& [kind, type] : cases) EXPECT_EQ(editing::explanationTypeForFinding(kind), type) << kind;
}

// A run judges criticality by the active layout, keeps its results on the
// project and refills the lists; without an active schedule nothing runs and
// the lists are empty.
TEST(CpmFindingLists, ARunChecksTheActiveScheduleByTheActiveLayout) {
  ProjectManager project;
  editing::CpmFindingLists findings;
  EXPECT_FALSE(editing::runCpmCheck(project, findings));
  EXPECT_TRUE(findings.empty());
  EXPECT_TRUE(project.getCheckerResults().date.is_special());

  project.createStorepoint("Current", true);
  project.addDefaultLayout();
  ActivityManager& schedule = *project.getActiveActivityManager();
  const std::int32_t floats[] = {0, 0, 10, 10};
  for (std::size_t at = 0; at < 4; ++at) {
    Activity activity("T" + std::to_string(at), BaseUnit::Days);
    activity.setTotalFloat(days(floats[at]));
    schedule.addActivity(activity);
  }
  Layout& layout = *project.getActiveLayout();
  layout.setCriticalityMethod(Layout::TotalFloatCriticality);
  layout.setCriticalThreshold(0);
  ASSERT_TRUE(editing::runCpmCheck(project, findings));
  EXPECT_DOUBLE_EQ(schedule.getCpmChecker().getPercentCritical(), 50.0);
  EXPECT_FALSE(project.getCheckerResults().date.is_special());
  EXPECT_EQ(findings.remaining(0).size(), 4u);

  layout.setCriticalThreshold(10);
  ASSERT_TRUE(editing::runCpmCheck(project, findings));
  EXPECT_DOUBLE_EQ(schedule.getCpmChecker().getPercentCritical(), 100.0);
}
