#include "activitymanager.h"

#include "calendar.h"
#include "costaccount.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>
#include "scheduletime.h"

#include <memory>
#include <string>
#include <vector>

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;

using scheduletest::at;

namespace {

Activity task(const std::string& id, Instant start = Instant(), Instant finish = Instant()) {
  Activity a(id, BaseUnit::Days);
  if (!start.is_special()) a.setCurrentPeriod(schedule::Period(start, finish));
  return a;
}

Relationship fs(Activity* predecessor, Activity* successor) {
  Relationship r(predecessor, successor);
  r.setType(Relationship::FS);
  return r;
}

struct Recorder {
  std::vector<const Activity*> added;
  std::vector<const Activity*> removed;
  std::vector<boost::signals2::scoped_connection> connections;
  explicit Recorder(ActivitySource& source) {
    connections.emplace_back(
        source.connectActivityAdded([this](const Activity* a, const Activity*) { added.push_back(a); }));
    connections.emplace_back(source.connectActivityRemoved([this](const Activity* a) { removed.push_back(a); }));
  }
};

std::vector<std::string> idsOf(const ActivityManager& manager) {
  std::vector<std::string> ids;
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) ids.push_back((*it)->getId());
  return ids;
}

}  // namespace

TEST(ActivityManagerStore, AddCopiesTheActivityIndexesItAndAnnouncesIt) {
  ActivityManager manager(BaseUnit::Days);
  Recorder recorder(manager);
  Activity original = task("A10", at(2024, 3, 4), at(2024, 3, 8));
  Activity* added = manager.addActivity(original);

  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, &original);
  EXPECT_EQ(manager.getActivity("A10").value(), added);
  EXPECT_EQ(manager.getActivityByUuid(original.getUuid()).value(), added);
  EXPECT_NE(manager.findActivity(added), manager.activitiesEnd());
  EXPECT_EQ(manager.findActivity(&original), manager.activitiesEnd());
  EXPECT_EQ(recorder.added, std::vector<const Activity*>{added});
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 4));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
}

TEST(ActivityManagerStore, RefusesDuplicateIdsAndUuidsAsAWhole) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  manager.setRootCostAccount(root);
  Activity* first = manager.addActivity(task("A10", at(2024, 3, 4), at(2024, 3, 8)));
  Recorder recorder(manager);
  LogCapture log;

  Activity sameId = task("A10");
  EXPECT_EQ(manager.addActivity(sameId), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Activity 'A10' (" + schedule::uuidToString(sameId.getUuid()) +
                                                   ") not created. An activity with this ID already exists"));

  Activity sameUuid("A20", BaseUnit::Days, first->getUuid());
  sameUuid.setCurrentPeriod(schedule::Period(at(2020, 1, 1), at(2030, 1, 1)));
  EXPECT_EQ(manager.addActivity(sameUuid), nullptr);
  EXPECT_FALSE(manager.hasActivity("A20"));
  EXPECT_EQ(manager.getActivityCount(), 1u);
  EXPECT_EQ(root->size(), 1u);
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 3, 4));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 3, 8));
  EXPECT_TRUE(recorder.added.empty());
}

TEST(ActivityManagerStore, ChargesUnknownOrMissingAccountsToTheRootOnlyWhenThereIsOne) {
  ActivityManager manager(BaseUnit::Days);
  Activity* loose = manager.addActivity(task("A1"));
  EXPECT_TRUE(loose->getCostAccount().is_nil());

  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &manager);
  root->children.push_back(civil);
  manager.setRootCostAccount(root);

  Activity* plain = manager.addActivity(task("A2"));
  Activity charged = task("A3");
  charged.setCostAccount(civil);
  Activity* inCivil = manager.addActivity(charged);
  Activity stray = task("A4");
  stray.setCostAccountUuid(schedule::newUuid());
  Activity* strayed = manager.addActivity(stray);

  EXPECT_EQ(plain->getCostAccount(), root->getUuid());
  EXPECT_TRUE(root->contains(plain));
  EXPECT_TRUE(civil->contains(inCivil));
  EXPECT_FALSE(root->contains(inCivil));
  EXPECT_EQ(strayed->getCostAccount(), root->getUuid());
  EXPECT_TRUE(root->contains(strayed));
}

TEST(ActivityManagerStore, LookUpsOfUnknownKeysAreLoggedButProbesAreNot) {
  ActivityManager manager(BaseUnit::Days);
  LogCapture log;
  EXPECT_FALSE(manager.hasActivity("X"));
  EXPECT_FALSE(manager.hasActivityUuid(schedule::newUuid()));
  EXPECT_EQ(log.lines().size(), 0u);

  EXPECT_FALSE(manager.getActivity("X").has_value());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid Activity requested \"X\" (deleted?)"));
  const auto unknown = schedule::newUuid();
  EXPECT_FALSE(manager.getActivityByUuid(unknown).has_value());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid Activity requested \"" + schedule::uuidToString(unknown)));
}

TEST(ActivityManagerStore, IterationFollowsInsertionOrder) {
  ActivityManager manager(BaseUnit::Days);
  const std::vector<std::string> ids{"Z9", "A1", "M5", "B2", "Y0"};
  for (const auto& id : ids) manager.addActivity(task(id));
  EXPECT_EQ(idsOf(manager), ids);

  std::vector<Activity*> all;
  manager.getActivities(all);
  ASSERT_EQ(all.size(), ids.size());
  EXPECT_EQ(all[2]->getId(), "M5");

  std::vector<Activity*> clones;
  manager.cloneActivities(clones);
  ASSERT_EQ(clones.size(), ids.size());
  EXPECT_NE(clones[0], all[0]);
  EXPECT_EQ(clones[0]->getUuid(), all[0]->getUuid());
  for (Activity* clone : clones) delete clone;
}

TEST(ActivityManagerSetActivity, ReplacesDataInPlaceAndKeepsRelationships) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 5)));
  Activity* b = manager.addActivity(task("B", at(2024, 1, 5), at(2024, 1, 9)));
  ASSERT_EQ(manager.addRelationship(fs(a, b), true), RelationshipAdded);
  Recorder recorder(manager);

  Activity edited(*b);
  edited.setDescription("Pour slab");
  edited.setCurrentPeriod(schedule::Period(at(2024, 2, 1), at(2024, 2, 20)));
  Relationship stray(&edited, a);
  edited.addSuccessorRelationship(stray);

  ASSERT_TRUE(manager.setActivity(edited, "-1"));
  EXPECT_EQ(manager.getActivity("B").value(), b);
  EXPECT_EQ(b->getDescription(), "Pour slab");
  EXPECT_TRUE(b->getSuccessors().empty());
  ASSERT_EQ(b->getPredecessors().size(), 1u);
  EXPECT_EQ(b->getPredecessors()[0].getPredecessor(), a);
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 2, 20));
  EXPECT_TRUE(recorder.added.empty());
  EXPECT_TRUE(recorder.removed.empty());
}

TEST(ActivityManagerSetActivity, RenamesUnderTheOldIdAndKeepsItsPlace) {
  ActivityManager manager(BaseUnit::Days);
  manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  manager.addActivity(task("C"));

  Activity renamed(*b);
  renamed.setId("B2");
  ASSERT_TRUE(manager.setActivity(renamed, "B"));
  EXPECT_FALSE(manager.hasActivity("B"));
  EXPECT_EQ(manager.getActivity("B2").value(), b);
  EXPECT_EQ(manager.getActivityByUuid(b->getUuid()).value(), b);
  EXPECT_EQ(idsOf(manager), (std::vector<std::string>{"A", "B2", "C"}));
}

TEST(ActivityManagerSetActivity, RefusalsLeaveTheStoreIntact) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  LogCapture log;

  EXPECT_FALSE(manager.setActivity(task("Q"), "-1"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "setActivity attempted on activity that could not be found: Q"));

  Activity clash(*b);
  clash.setId("A");
  EXPECT_FALSE(manager.setActivity(clash, "B"));
  EXPECT_EQ(manager.getActivity("A").value(), a);
  EXPECT_EQ(manager.getActivity("B").value(), b);

  // Same ID, other uuid: the uuid index would go stale.
  EXPECT_FALSE(manager.setActivity(task("B"), "-1"));
  EXPECT_EQ(manager.getActivityByUuid(b->getUuid()).value(), b);
  EXPECT_EQ(manager.getActivityCount(), 2u);
}

TEST(ActivityManagerSetActivity, MovesTheActivityBetweenCostAccounts) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &manager);
  root->children.push_back(civil);
  manager.setRootCostAccount(root);
  Activity* a = manager.addActivity(task("A"));
  ASSERT_TRUE(root->contains(a));

  Activity moved(*a);
  moved.setCostAccount(civil);
  ASSERT_TRUE(manager.setActivity(moved, "-1"));
  EXPECT_FALSE(root->contains(a));
  EXPECT_TRUE(civil->contains(a));
}

TEST(ActivityManagerDelete, RemovesRelationshipsBeforeAnnouncingAndViewsFollow) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  Activity* c = manager.addActivity(task("C"));
  manager.addRelationship(fs(a, b), true);
  manager.addRelationship(fs(b, c), true);
  auto calendar = std::make_shared<schedule::Calendar>("5 Day");
  manager.addCalendar(calendar);
  manager.assignCalendar(b, calendar);

  bool neighboursCleanWhenAnnounced = false;
  boost::signals2::scoped_connection watch = manager.connectActivityRemoved([&](const Activity* removed) {
    neighboursCleanWhenAnnounced = removed == b && !a->hasSuccessors() && !c->hasPredecessors();
  });
  ASSERT_TRUE(manager.deleteActivity(b));
  EXPECT_TRUE(neighboursCleanWhenAnnounced);
  EXPECT_FALSE(manager.hasActivity("B"));
  EXPECT_EQ(manager.getActivityCount(), 2u);
  EXPECT_TRUE(manager.getActivitiesWithCalendar(calendar).empty());

  LogCapture log;
  Activity outsider = task("Z");
  EXPECT_FALSE(manager.deleteActivity(&outsider));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to delete an activity not in the ActivityManager."));
}

TEST(ActivityManagerDates, IndexesFollowEditsAndIgnoreUnsetDates) {
  ActivityManager manager(BaseUnit::Days);
  const Instant projectStart = manager.getProjectStart();
  EXPECT_EQ(manager.getEarliestStart(), projectStart);
  EXPECT_EQ(manager.getLatestFinish(), projectStart);

  manager.addActivity(task("Undated"));
  EXPECT_EQ(manager.getEarliestStart(), projectStart);
  EXPECT_EQ(manager.getLatestFinish(), projectStart);

  Activity* a = manager.addActivity(task("A", at(2024, 1, 10), at(2024, 1, 20)));
  Activity* b = manager.addActivity(task("B", at(2024, 1, 5), at(2024, 1, 12)));
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 1, 5));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 1, 20));

  manager.deleteActivity(b);
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 1, 10));

  Activity later(*a);
  later.setCurrentPeriod(schedule::Period(at(2024, 6, 1), at(2024, 6, 30)));
  manager.setActivity(later, "-1");
  EXPECT_EQ(manager.getEarliestStart(), at(2024, 6, 1));
  EXPECT_EQ(manager.getLatestFinish(), at(2024, 6, 30));
}

TEST(ActivityManagerIds, NextAvailableIdStepsOverUsedNumbers) {
  ActivityManager manager(BaseUnit::Days);
  for (const char* id : {"A10", "A20", "A40", "B30", "A20X"}) manager.addActivity(task(id));

  std::vector<std::uint32_t> numbers;
  manager.getIdNumbersWithPrefix(numbers, ActivityIdComponents("A1"));
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{10, 20, 40}));

  std::vector<std::uint32_t> used;
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("A0"), 10, 10, used), "A30");
  EXPECT_EQ(used, numbers);
  used.clear();
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("A0"), 15, 10, used), "A15");
  used.clear();
  EXPECT_EQ(manager.getNextAvailableId(ActivityIdComponents("B0"), 30, 5, used), "B35");
}

TEST(ActivityManagerIds, SuggestsIdsBetweenNeighbours) {
  ActivityManager manager(BaseUnit::Days);
  for (const char* id : {"A10", "A20", "A21", "A22", "A30", "A100", "B5"}) manager.addActivity(task(id));
  struct Case {
    const char* name;
    const char* after;
    std::uint32_t step;
    const char* expected;
  };
  const Case cases[] = {
      {"halfway to the next", "A10", 10, "A15"},
      {"consecutive run moves on to the first gap", "A20", 10, "A26"},
      {"gap wider than the step", "A30", 10, "A40"},
      {"after the highest", "A100", 10, "A110"},
      {"unknown ID follows the highest alike", "A7", 10, "A110"},
      {"no alike IDs", "Q1", 10, "10"},
      {"single alike ID", "B5", 10, "B15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(suggestActivityId(manager, c.after, c.step), c.expected);
  }
}

TEST(ActivityManagerIds, SuggestionOverALongConsecutiveRunIsImmediate) {
  ActivityManager manager(BaseUnit::Days);
  for (int i = 1; i <= 20000; ++i) {
    std::string id = "A";
    id += std::to_string(i);
    manager.addActivity(task(id));
  }
  EXPECT_EQ(suggestActivityId(manager, "A1", 10), "A20010");
}

TEST(ActivityManagerCodes, LookUpsUpdatesAndDeletions) {
  ActivityManager manager(BaseUnit::Days);
  Activity* a = manager.addActivity(task("A"));
  Activity* b = manager.addActivity(task("B"));
  ActivityCode phase("Phase", schedule::newUuid());
  const ActivityCode::Value design{"Design", schedule::newUuid()};
  const ActivityCode::Value build{"Build", schedule::newUuid()};
  phase.addValue(design);
  phase.addValue(build);
  ASSERT_TRUE(manager.addActivityCode(phase));
  ASSERT_TRUE(manager.assignActivityCode(a->getUuid(), phase.getUuid(), design.uuid));
  ASSERT_TRUE(manager.assignActivityCode(b->getUuid(), phase.getUuid(), build.uuid));

  EXPECT_TRUE(manager.hasActivityCode(phase.getUuid()));
  EXPECT_TRUE(manager.hasActivityCodeNamed("Phase"));
  EXPECT_EQ(manager.findActivityCodeByName("Area"), nullptr);
  LogCapture log;
  const auto unknown = schedule::newUuid();
  EXPECT_EQ(manager.getActivityCode(unknown), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid code requested " + schedule::uuidToString(unknown)));

  ActivityCode renamedValues = *manager.getActivityCode(phase.getUuid());
  renamedValues.addValue({"Commission", schedule::newUuid()});
  EXPECT_TRUE(manager.updateActivityCode(renamedValues));
  EXPECT_EQ(manager.getActivityCode(phase.getUuid())->getValues().size(), 3u);
  EXPECT_FALSE(manager.updateActivityCode(ActivityCode("Area", schedule::newUuid())));

  int changes = 0;
  boost::signals2::scoped_connection counting = manager.connectChanged([&] { ++changes; });
  EXPECT_TRUE(manager.deleteActivityCodeValue(phase.getUuid(), design.uuid));
  EXPECT_TRUE(manager.getAssignedCodeValue(a->getUuid(), phase.getUuid()).is_nil());
  EXPECT_EQ(manager.getAssignedCodeValue(b->getUuid(), phase.getUuid()), build.uuid);
  EXPECT_FALSE(manager.deleteActivityCodeValue(phase.getUuid(), design.uuid));

  EXPECT_TRUE(manager.deleteActivityCode(phase.getUuid()));
  EXPECT_TRUE(manager.getCodeAssignments(b->getUuid()).empty());
  EXPECT_TRUE(manager.getActivitiesWithCodeValue(phase.getUuid(), build.uuid).empty());
  EXPECT_FALSE(manager.deleteActivityCode(phase.getUuid()));
  EXPECT_EQ(changes, 2);
}

TEST(ActivityManagerCopy, DeepCopySharesNothingAndKeepsEverything) {
  ActivityManager source(BaseUnit::Days);
  auto calendars = makeDefaultCalendars();
  for (const auto& calendar : calendars) source.addCalendar(calendar);
  source.setDefaultCalendar(calendars[1]);
  auto root = std::make_shared<schedule::CostAccount>("Root", &source);
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &source);
  root->children.push_back(civil);
  source.setRootCostAccount(root);

  Activity* a = source.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 3)));
  Activity withAccount = task("B", at(2024, 1, 3), at(2024, 1, 9));
  withAccount.setCostAccount(civil);
  Activity* b = source.addActivity(withAccount);
  Relationship lagged = fs(a, b);
  lagged.setLag(BaseSpan(2, BaseUnit::Days));
  source.addRelationship(lagged, true);
  source.assignCalendar(b, calendars[2]);
  ActivityCode phase("Phase", schedule::newUuid());
  const ActivityCode::Value design{"Design", schedule::newUuid()};
  phase.addValue(design);
  source.addActivityCode(phase);
  source.assignActivityCode(a->getUuid(), phase.getUuid(), design.uuid);
  auto crew = std::make_shared<Resource>("Crew", Resource::Labor, "hours", BaseUnit::Hours, 4.0, 8.0,
                                         currency_t(45'000), currency_t(0));
  source.getResourceLibrary().addResource(crew);
  source.getResourceLibrary().addAssignment(
      ResourceAssignment(b, crew, ResourceAssignment::Total, 16.0, ResourceAssignment::Prorated));

  ActivityManager copy(source);

  ASSERT_EQ(copy.getActivityCount(), 2u);
  Activity* copiedA = copy.getActivity("A").value();
  Activity* copiedB = copy.getActivity("B").value();
  EXPECT_NE(copiedA, a);
  EXPECT_EQ(copiedA->getUuid(), a->getUuid());
  ASSERT_EQ(copiedB->getPredecessors().size(), 1u);
  EXPECT_EQ(copiedB->getPredecessors()[0].getPredecessor(), copiedA);
  EXPECT_EQ(copiedB->getPredecessors()[0].getLag(), BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(copiedA->getSuccessors().size(), 1u);

  ASSERT_EQ(copy.getCalendars().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(copy.getCalendars()[i], calendars[i]);
  ASSERT_NE(copy.getDefaultCalendar(), nullptr);
  EXPECT_EQ(copy.getDefaultCalendar()->getName(), "6 Day");
  EXPECT_EQ(copy.getCalendar(copiedB), copy.getCalendars()[2]);
  EXPECT_TRUE(copy.usesDefaultCalendar(copiedA));

  ASSERT_NE(copy.getRootCostAccount(), nullptr);
  EXPECT_NE(copy.getRootCostAccount(), root);
  auto copiedCivil = copy.getRootCostAccount()->findCostAccount(civil->getUuid());
  ASSERT_NE(copiedCivil, nullptr);
  EXPECT_NE(copiedCivil, civil);
  EXPECT_TRUE(copiedCivil->contains(copiedB));
  EXPECT_TRUE(copy.getRootCostAccount()->contains(copiedA));

  EXPECT_EQ(copy.getAssignedCodeValue(copiedA->getUuid(), phase.getUuid()), design.uuid);
  EXPECT_EQ(copy.getActivitiesWithCodeValue(phase.getUuid(), design.uuid), std::vector<Activity*>{copiedA});
  const ResourceLibrary& resources = copy.getResourceLibrary();
  ASSERT_EQ(resources.getAssignmentCount(), 1u);
  EXPECT_EQ(resources.begin()->getActivity(), copiedB);
  EXPECT_NE(resources.begin()->getResource(), crew);
  EXPECT_EQ(copy.getProjectStart(), source.getProjectStart());

  // Deleting from the source leaves the copy whole.
  source.deleteActivity(a);
  EXPECT_EQ(copiedB->getPredecessors().size(), 1u);
}

TEST(ActivityManagerCopy, CopiesAFileLoopWithoutCheckingIt) {
  ActivityManager source(BaseUnit::Days);
  Activity* a = source.addActivity(task("A"));
  Activity* b = source.addActivity(task("B"));
  source.addRelationship(fs(a, b), false);
  source.addRelationship(fs(b, a), false);
  ActivityManager copy(source);
  EXPECT_EQ(copy.getActivity("A").value()->getPredecessors().size(), 1u);
  EXPECT_EQ(copy.getActivity("B").value()->getPredecessors().size(), 1u);
}

TEST(ActivityManagerStore, ClearingDropsEverythingKeyedByTheActivities) {
  ActivityManager manager(BaseUnit::Days);
  auto root = std::make_shared<schedule::CostAccount>("Root", &manager);
  manager.setRootCostAccount(root);
  auto calendar = std::make_shared<schedule::Calendar>("7 Day");
  manager.addCalendar(calendar);
  Activity* a = manager.addActivity(task("A", at(2024, 1, 1), at(2024, 1, 3)));
  manager.assignCalendar(a, calendar);
  ASSERT_EQ(root->size(), 1u);

  manager.clearActivities();
  EXPECT_EQ(manager.getActivityCount(), 0u);
  EXPECT_EQ(root->size(), 0u);
  EXPECT_TRUE(manager.getActivitiesWithCalendar(calendar).empty());
  EXPECT_EQ(manager.getLatestFinish(), manager.getProjectStart());
  EXPECT_TRUE(manager.usesDefaultCalendar(manager.addActivity(task("A"))));
}
