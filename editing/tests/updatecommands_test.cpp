#include "updatecommands.h"

#include "commandtesting.h"
#include "costaccountcommand.h"
#include "editingtesting.h"
#include "logcapture.h"
#include "renumbercommand.h"
#include "scheduleupdatestate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using editing::BeginUpdateCommand;
using editing::CostAccountManipCommand;
using editing::EndUpdateCommand;
using editing::RenumberActivitiesCommand;
using editing::UpdateOnSchedCommand;
using editingtest::ChangeDescription;
using schedule::Activity;
using schedule::Instant;
using namespace commandtest;

namespace {

Instant day(int month, int dayOfMonth) { return Instant(boost::gregorian::date(2024, month, dayOfMonth)); }

// Writes down the requests to drop what could be redone.
class RecordingHistory : public editing::CommandHistory {
 public:
  void discardRedoHistory() override { ++discarded; }
  int discarded = 0;
};

// Tasks A to D, the storepoint's data date 1 January.
class Statused : public CommandTestProject {
 public:
  Statused() {
    for (const char* id : {"A", "B", "C", "D"}) add(id);
    storepoint().setDataDate(day(1, 1));
    storepoint().setProposedDataDate(day(1, 1));
  }
  schedule::ProjectManager& project() const { return edited.getProjectManager(); }
  schedule::Storepoint& storepoint() const { return *project().getActiveStorepoint(); }
  // Storepoint names by uuid, and which one is on show.
  std::string storepoints() const {
    std::string text;
    for (const auto& s : project().getStorepoints()) {
      text += schedule::uuidToString(s->uuid).substr(0, 8) + " " + s->name +
              (s.get() == project().getActiveStorepoint() ? "*" : "") + "\n";
    }
    return text;
  }
  std::unique_ptr<ChangeDescription> describe(const std::string& id, const std::string& text) {
    return std::make_unique<ChangeDescription>(*find(id), text);
  }
  // Copies of the activities, each charged to `account`.
  std::vector<Activity> chargedTo(const schedule::CostAccount& account, std::initializer_list<const char*> ids) const {
    std::vector<Activity> changed;
    for (const char* id : ids) {
      changed.emplace_back(*find(id));
      changed.back().setCostAccountUuid(account.getUuid());
    }
    return changed;
  }
  RenumberActivitiesCommand::IdMap ids(std::vector<std::pair<std::string, std::string>> renames) {
    RenumberActivitiesCommand::IdMap map;
    for (const auto& [from, to] : renames) map.emplace(find(from)->getUuid(), to);
    return map;
  }
  // Deletes the activities, adds a stranger, then adds them again in
  // reverse: a freed slot goes to the next activity added, the last freed
  // first, so the stranger takes the last one's slot and each other one
  // another's.
  void moveAway(const std::vector<std::string>& ids, const std::string& stranger) {
    std::vector<Activity> copies;
    for (const std::string& id : ids) {
      copies.push_back(*find(id));
      ASSERT_TRUE(schedule().deleteActivity(find(id)));
    }
    ASSERT_NE(add(stranger), nullptr);
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) ASSERT_NE(schedule().addActivity(*copy), nullptr);
  }
  std::set<std::string> activityIds() const {
    std::set<std::string> ids;
    for (auto a = schedule().activitiesBegin(); a != schedule().activitiesEnd(); ++a) ids.insert((*a)->getId());
    return ids;
  }

  RecordingHistory history;
};

}  // namespace

TEST(UpdateOnSchedCommand, UndoGivesBackEveryActivityAndTheOldDataDateAsBothDates) {
  Statused p;
  for (const auto& [id, from, to] : {std::tuple{"A", day(1, 1), day(1, 5)}, std::tuple{"B", day(1, 8), day(1, 12)}}) {
    Activity dated(*p.find(id));
    dated.setCurrentPeriod(schedule::Period(from, to));
    p.schedule().setActivity(dated);
  }
  p.storepoint().setProposedDataDate(day(1, 3));
  const std::string before = p.canonical();

  UpdateOnSchedCommand update(p.project(), day(1, 10), &p.messages);
  EXPECT_EQ(update.getLabel(), "Update on Schedule");
  ASSERT_TRUE(p.edited.doCommand(update).succeeded);
  EXPECT_TRUE(p.find("A")->isFinished());
  EXPECT_TRUE(p.find("B")->isStarted());
  EXPECT_EQ(p.storepoint().dataDate, day(1, 10));
  EXPECT_EQ(p.storepoint().proposedDataDate, day(1, 10));

  ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.storepoint().dataDate, day(1, 1));
  EXPECT_EQ(p.storepoint().proposedDataDate, day(1, 1));
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1804 default", "1804 default"}));
}

// The command copies only the activities the update can progress: one that
// starts on the update date is progressed, and must come back too.
TEST(UpdateOnSchedCommand, UndoGivesBackAnActivityStartingOnTheUpdateDate) {
  Statused p;
  for (const auto& [id, from, to] :
       {std::tuple{"A", day(1, 10), day(1, 12)}, std::tuple{"B", day(1, 11), day(1, 15)}}) {
    Activity dated(*p.find(id));
    dated.setCurrentPeriod(schedule::Period(from, to));
    p.schedule().setActivity(dated);
  }
  const std::string before = p.canonical();
  UpdateOnSchedCommand update(p.project(), day(1, 10), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(update).succeeded);
  EXPECT_TRUE(p.find("A")->isStarted());
  EXPECT_FALSE(p.find("B")->isStarted());
  ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

// More activities than the undo looks up ahead, those progressed scattered
// among those that start later: each comes back as it was.
TEST(UpdateOnSchedCommand, UndoGivesBackManyScatteredActivities) {
  Statused p;
  for (int i = 0; i < 40; ++i) {
    Activity dated(*p.add("T" + std::to_string(i)));
    const int start = 1 + (i * 7) % 20;
    dated.setCurrentPeriod(schedule::Period(day(1, start), day(1, start + 3)));
    p.schedule().setActivity(dated);
  }
  const std::string before = p.canonical();
  UpdateOnSchedCommand update(p.project(), day(1, 10), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(update).succeeded);
  int started = 0;
  for (int i = 0; i < 40; ++i) started += p.find("T" + std::to_string(i))->isStarted() ? 1 : 0;
  EXPECT_EQ(started, 20);
  ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
  EXPECT_EQ(p.canonical(), before);
  ASSERT_TRUE(p.edited.doCommand(update).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

// Between the command's making and its steps, two of the activities it can
// progress are deleted and added again into one another's freed slots, and
// a stranger takes a freed slot. Each perform still progresses exactly what
// an update of the whole schedule does, and each undo gives every activity
// back.
TEST(UpdateOnSchedCommand, FindsWhatItKeptAgainWhateverSlotsTheyMovedTo) {
  Statused p;
  for (const auto& [id, from, to] : {std::tuple{"A", day(1, 1), day(1, 6)}, std::tuple{"B", day(1, 8), day(1, 13)},
                                     std::tuple{"C", day(1, 15), day(1, 20)}, std::tuple{"D", day(1, 2), day(1, 4)}}) {
    Activity dated(*p.find(id));
    dated.setCurrentPeriod(schedule::Period(from, to));
    p.schedule().setActivity(dated);
  }
  UpdateOnSchedCommand update(p.project(), day(1, 10), &p.messages);
  const std::size_t slotOfA = p.schedule().slotOfActivity(*p.find("A"));
  const std::size_t slotOfB = p.schedule().slotOfActivity(*p.find("B"));
  p.moveAway({"A", "B", "C"}, "N");
  ASSERT_NE(p.schedule().slotOfActivity(*p.find("A")), slotOfA);
  ASSERT_NE(p.schedule().slotOfActivity(*p.find("B")), slotOfB);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "do, undo" : "redo, undo");
    const std::string before = p.canonical();
    const std::vector<schedule::ActivityProgress> everyActivity =
        p.schedule().copyProgress([](const Activity&) { return true; });
    p.schedule().updateOnSchedule(day(1, 10));
    const std::string wholeSchedule = p.canonical();
    ASSERT_NE(wholeSchedule, before);
    ASSERT_EQ(p.schedule().setProgress(everyActivity), everyActivity.size());
    ASSERT_EQ(p.canonical(), before);

    ASSERT_TRUE(p.edited.doCommand(update).succeeded);
    EXPECT_EQ(p.canonical(), wholeSchedule);
    EXPECT_TRUE(p.find("A")->isComplete());
    EXPECT_TRUE(p.find("B")->isStarted());
    EXPECT_FALSE(p.find("B")->isFinished());
    ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
    EXPECT_EQ(p.canonical(), before);
    // Moved again while undone: the redo finds them in other slots still.
    ASSERT_TRUE(p.schedule().deleteActivity(p.find("N")));
    p.moveAway({"B", "D", "A"}, "N");
  }
}

namespace {

// The canonical line of each activity, by ID.
std::map<std::string, std::string> linesById(const std::string& canonical) {
  std::map<std::string, std::string> lines;
  std::istringstream text(canonical);
  for (std::string line; std::getline(text, line);) {
    std::istringstream words(line);
    std::string uuid;
    std::string id;
    words >> uuid >> id;
    lines[id] = line;
  }
  return lines;
}

}  // namespace

// The update finishes A (with its actual duration), starts B and leaves C, which starts
// later; a run between perform and undo moves every activity's dates and
// floats. Undo gives A and B every value they had, the run's included; C
// keeps what the run gave it.
TEST(UpdateOnSchedCommand, UndoGivesBackTheProgressAndDatesOfThoseItProgressedAfterARun) {
  Statused p;
  for (const auto& [id, from, to] : {std::tuple{"A", day(1, 1), day(1, 6)}, std::tuple{"B", day(1, 8), day(1, 13)},
                                     std::tuple{"C", day(1, 15), day(1, 20)}}) {
    Activity dated(*p.find(id));
    dated.setCurrentPeriod(schedule::Period(from, to));
    dated.setTotalCost(schedule::currency_t(5'000'000));
    dated.setDurationAtCompletion(schedule::BaseSpan(5, schedule::BaseUnit::Days));
    p.schedule().setActivity(dated);
  }
  const std::map<std::string, std::string> before = linesById(p.canonical());

  UpdateOnSchedCommand update(p.project(), day(1, 10), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(update).succeeded);
  const Activity& a = *p.find("A");
  const Activity& b = *p.find("B");
  EXPECT_TRUE(a.isComplete());
  EXPECT_GT(a.getActualDuration().count, 0);
  EXPECT_TRUE(b.isStarted());
  EXPECT_FALSE(b.isFinished());
  EXPECT_EQ(b.getRemainingDuration().count, 3);
  EXPECT_FALSE(p.find("C")->isStarted());

  ASSERT_TRUE(p.schedule().schedule(day(1, 10), schedule::ScheduleOptions(), nullptr));
  const std::map<std::string, std::string> run = linesById(p.canonical());
  ASSERT_NE(run.at("C"), before.at("C"));

  ASSERT_TRUE(p.edited.undoCommand(update).succeeded);
  const std::map<std::string, std::string> after = linesById(p.canonical());
  EXPECT_EQ(after.at("A"), before.at("A"));
  EXPECT_EQ(after.at("B"), before.at("B"));
  EXPECT_EQ(after.at("C"), run.at("C"));
  EXPECT_FALSE(p.find("A")->isStarted());
  EXPECT_EQ(p.schedule().getEarliestStart(), day(1, 1));
}

TEST(BeginUpdateCommand, UndoEndsTheUpdateAsItWasAndDropsWhatCouldBeRedone) {
  Statused p;
  editing::setUpdateMode(p.project(), false);
  const std::string before = p.canonical();
  BeginUpdateCommand begin(&p.messages, &p.history, day(2, 1), false, "ignored");
  EXPECT_EQ(begin.getLabel(), editing::kBeginUpdateLabel);
  ASSERT_TRUE(p.edited.doCommand(begin).succeeded);
  EXPECT_TRUE(editing::isUpdateInProgress(p.project()));
  EXPECT_TRUE(editing::getUpdateMode(p.project()));
  EXPECT_EQ(p.storepoint().proposedDataDate, day(2, 1));
  EXPECT_EQ(p.storepoint().dataDate, day(1, 1));

  auto first = p.describe("A", "Piling");
  auto second = p.describe("B", "Decking");
  ASSERT_TRUE(p.edited.doCommand(*first).succeeded);
  ASSERT_TRUE(p.edited.doCommand(*second).succeeded);
  p.edited.getSelection().addActivity(p.find("C"));
  ASSERT_TRUE(p.edited.undoCommand(*second).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(*first).succeeded);
  EXPECT_EQ(p.history.discarded, 0);

  ASSERT_TRUE(p.edited.undoCommand(begin).succeeded);
  EXPECT_EQ(p.history.discarded, 1);
  EXPECT_FALSE(editing::isUpdateInProgress(p.project()));
  EXPECT_FALSE(editing::getUpdateMode(p.project()));
  EXPECT_TRUE(p.edited.getSelection().empty());
  EXPECT_EQ(p.storepoint().proposedDataDate, day(1, 1));
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.updates.front(), "1814 begin update command do");
  EXPECT_EQ(p.updates.back(), "1814 begin update command undo");
}

TEST(EndUpdateCommand, MovesTheDataDateToTheProposedOneAndUndoMovesItBack) {
  Statused p;
  BeginUpdateCommand begin(&p.messages, &p.history, day(2, 1), false, "ignored");
  ASSERT_TRUE(p.edited.doCommand(begin).succeeded);
  EndUpdateCommand end(&p.messages);
  ASSERT_TRUE(p.edited.doCommand(end).succeeded);
  EXPECT_EQ(p.storepoint().dataDate, day(2, 1));
  EXPECT_FALSE(editing::isUpdateInProgress(p.project()));
  ASSERT_TRUE(p.edited.undoCommand(end).succeeded);
  EXPECT_EQ(p.storepoint().dataDate, day(1, 1));
  EXPECT_TRUE(editing::isUpdateInProgress(p.project()));
  EXPECT_EQ(p.updates.back(), "1804 end update command undo");
}

// Undoing End Update keeps what Cancel Update needs: undoing the whole update
// gives back the storepoint as it was, and removes only what the update made,
// also when the storepoint on show is a copy of one still in the project.
TEST(EndUpdateCommand, UndoneWithTheWholeUpdateGivesBackTheScheduleBeforeIt) {
  for (const bool newStorepoint : {false, true}) {
    SCOPED_TRACE(newStorepoint ? "on a new storepoint" : "in place");
    Statused p;
    ASSERT_NE(p.project().copyActiveStorepoint("Status 1"), nullptr);
    const std::string storepoints = p.storepoints();
    const std::string before = p.canonical();

    BeginUpdateCommand begin(&p.messages, &p.history, day(2, 1), newStorepoint, "Update 1");
    ASSERT_TRUE(p.edited.doCommand(begin).succeeded);
    EXPECT_EQ(p.project().getStorepoints().size(), newStorepoint ? 3u : 2u);
    auto edit = p.describe("A", "Piling");
    ASSERT_TRUE(p.edited.doCommand(*edit).succeeded);
    EndUpdateCommand end(&p.messages);
    ASSERT_TRUE(p.edited.doCommand(end).succeeded);

    ASSERT_TRUE(p.edited.undoCommand(end).succeeded);
    ASSERT_TRUE(p.edited.undoCommand(*edit).succeeded);
    ASSERT_TRUE(p.edited.undoCommand(begin).succeeded);
    EXPECT_EQ(p.storepoints(), storepoints);
    EXPECT_EQ(p.canonical(), before);
    EXPECT_FALSE(editing::isUpdateInProgress(p.project()));
  }
}

TEST(RenumberActivitiesCommand, ActivitiesExchangeTheirIdsInOneStepAndUndoExchangesThemBack) {
  Statused p;
  p.link("A", "C");
  const schedule::Uuid a = p.find("A")->getUuid();
  RenumberActivitiesCommand renumber(p.schedule(), p.ids({{"A", "B"}, {"B", "A"}, {"C", "C10"}}), &p.messages);
  EXPECT_EQ(renumber.getLabel(), "Renumber Activities");
  ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
  EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "B");
  EXPECT_EQ(p.activityIds(), (std::set<std::string>{"A", "B", "C10", "D"}));
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"B FS C10"}));
  ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
  EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "A");
  EXPECT_EQ(p.activityIds(), (std::set<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(p.updates,
            (std::vector<std::string>{"1814 renumber activities command do", "1814 renumber activities command undo"}));
}

// Each activity takes the ID of the next, the last a free one, one keeps its
// own: the IDs taken are freed only along the way, in either direction.
TEST(RenumberActivitiesCommand, AChainOntoHeldIdsEndsAsAskedAndUndoesBack) {
  Statused p;
  const schedule::Uuid a = p.find("A")->getUuid();
  const schedule::Uuid c = p.find("C")->getUuid();
  RenumberActivitiesCommand renumber(p.schedule(), p.ids({{"A", "B"}, {"B", "C"}, {"C", "X"}, {"D", "D"}}),
                                     &p.messages);
  ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
  EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "B");
  EXPECT_EQ(p.schedule().findActivityByUuid(c)->getId(), "X");
  EXPECT_EQ(p.activityIds(), (std::set<std::string>{"B", "C", "X", "D"}));
  ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
  EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "A");
  EXPECT_EQ(p.activityIds(), (std::set<std::string>{"A", "B", "C", "D"}));
}

TEST(RenumberActivitiesCommand, TemporaryIdsAreTwentyFourLettersAndSevenDigits) {
  const std::regex shape("^[A-Za-z]{24}[0-9]{7}$");
  std::set<std::string> drawn;
  for (int draw = 0; draw < 1000; ++draw) {
    const std::string id = RenumberActivitiesCommand::temporaryId();
    EXPECT_TRUE(std::regex_match(id, shape)) << id;
    drawn.insert(id);
  }
  EXPECT_EQ(drawn.size(), 1000u);
}

// Two activities would end with one ID, or one with none: refused whole,
// nothing changes and nothing enters the history. An activity keeps its ID
// without trailing white space, so new IDs that differ only there are one
// ID, and one that is nothing but white space is no ID.
TEST(RenumberActivitiesCommand, ARenumberingThatWouldShareOrLoseAnIdIsRefusedWhole) {
  const std::string shared = "Renumbering would give two activities the ID ";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> renames;
    std::string logged;
  };
  const Case cases[] = {
      {"an ID held by an activity outside the map", {{"A", "B2"}, {"B", "C"}}, shared + "C"},
      {"two entries with one new ID", {{"A", "X"}, {"B", "X"}}, shared + "X"},
      {"a trailing space", {{"A", "X"}, {"B", "X "}}, shared + "X"},
      {"a trailing tab", {{"A", "X\t"}, {"B", "X"}}, shared + "X"},
      {"an ID held outside, with a trailing space", {{"A", "C "}}, shared + "C"},
      {"nothing but spaces", {{"A", "A1"}, {"B", "   "}}, "Renumbering would leave activity B without an ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Statused p;
    const std::string before = p.canonical();
    LogCapture log;
    RenumberActivitiesCommand renumber(p.schedule(), p.ids(c.renames), &p.messages);
    EXPECT_FALSE(p.edited.doCommand(renumber).succeeded);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    EXPECT_EQ(p.canonical(), before);
    EXPECT_FALSE(p.edited.isModified());
    EXPECT_TRUE(p.updates.empty());
  }
}

TEST(RenumberActivitiesCommand, ActivitiesExchangeIdsGivenWithTrailingSpace) {
  const std::vector<std::pair<std::string, std::string>> cases[] = {
      {{"A", "B "}, {"B", "A"}},
      {{"A", "B\t"}, {"B", "A \t"}},
  };
  for (const auto& renames : cases) {
    SCOPED_TRACE(renames.front().second);
    Statused p;
    const schedule::Uuid a = p.find("A")->getUuid();
    const schedule::Uuid b = p.find("B")->getUuid();
    RenumberActivitiesCommand renumber(p.schedule(), p.ids(renames), &p.messages);
    ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
    EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "B");
    EXPECT_EQ(p.schedule().findActivityByUuid(b)->getId(), "A");
    EXPECT_EQ(p.activityIds(), (std::set<std::string>{"A", "B", "C", "D"}));
    ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
    EXPECT_EQ(p.schedule().findActivityByUuid(a)->getId(), "A");
    EXPECT_EQ(p.schedule().findActivityByUuid(b)->getId(), "B");
  }
}

// Alone, or among many activities left out (a list short beside the
// schedule).
TEST(RenumberActivitiesCommand, AnActivityGoneIsSkippedUnderAMissingId) {
  for (const int others : {0, 40}) {
    SCOPED_TRACE(std::to_string(others) + " others");
    Statused p;
    std::set<std::string> ids{"A", "B", "C", "D"};
    for (int i = 0; i < others; ++i) ids.insert(p.add("T" + std::to_string(i))->getId());
    const schedule::Uuid gone = schedule::newUuid();
    RenumberActivitiesCommand::IdMap map = p.ids({{"A", "A5"}, {"C", "A"}, {"D", "D "}});
    map.emplace(gone, "Z");
    RenumberActivitiesCommand renumber(p.schedule(), std::move(map), &p.messages);
    EXPECT_EQ(renumber.getOldIds().at(gone), "MissingID" + schedule::uuidToString(gone).substr(0, 8));
    ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
    std::set<std::string> renumbered = ids;
    renumbered.erase("C");
    renumbered.insert("A5");
    EXPECT_EQ(p.activityIds(), renumbered);
    ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
    EXPECT_EQ(p.activityIds(), ids);
  }
}

TEST(CostAccountManipCommand, UndoGivesBackTheTreeAndEveryActivity) {
  Statused p;
  const std::shared_ptr<schedule::CostAccount> oldRoot = p.schedule().getRootCostAccount();
  const std::string before = p.canonical();
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &p.schedule());
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &p.schedule());
  ASSERT_TRUE(root->addChild(civil));
  CostAccountManipCommand change(p.schedule(), root, p.chargedTo(*civil, {"A", "C"}), &p.messages);
  EXPECT_EQ(change.getLabel(), "Cost Account Change(s)");
  ASSERT_TRUE(p.edited.doCommand(change).succeeded);
  EXPECT_EQ(p.schedule().getRootCostAccount(), root);
  EXPECT_EQ(p.find("A")->getCostAccount(), civil->getUuid());
  EXPECT_EQ(p.find("B")->getCostAccount(), oldRoot->getUuid());
  ASSERT_TRUE(p.edited.undoCommand(change).succeeded);
  EXPECT_EQ(p.schedule().getRootCostAccount(), oldRoot);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1804 cost account manipulation command do",
                                                 "1804 cost account manipulation command undo"}));
}

// Whether each activity is a member of the account it names in the active
// tree, and of no other one.
std::string strayMembers(const Statused& p) {
  const schedule::CostAccount& root = *p.schedule().getRootCostAccount();
  std::string stray;
  std::vector<const Activity*> all;
  for (auto it = p.schedule().activitiesBegin(); it != p.schedule().activitiesEnd(); ++it) all.push_back(*it);
  for (const Activity* activity : all) {
    const auto named = p.schedule().getRootCostAccount()->findCostAccount(activity->getCostAccount());
    if (named == nullptr || !named->contains(activity)) stray += activity->getId() + " missing; ";
  }
  if (root.getAllActivities().size() != all.size()) stray += "members counted twice or kept after leaving; ";
  return stray;
}

// The dialog's tree is a clone of the schedule's, members and all. While one
// tree is set aside, an activity is deleted and added back as a new object
// (as undoing a deletion does): the tree brought back by Undo, or by Redo,
// holds it all the same, so its sums and its clones count every activity.
TEST(CostAccountManipCommand, ATreeBroughtBackHoldsActivitiesAddedWhileItWasAway) {
  struct Case {
    const char* name;
    bool awayIsTheOldTree;  // taken in between Do and Undo, else between Undo and Redo
    const char* readded;
  };
  for (const Case& c : {Case{"kept account, old tree away", true, "B"}, Case{"changed, old tree away", true, "A"},
                        Case{"kept account, new tree away", false, "B"}, Case{"changed, new tree away", false, "C"}}) {
    SCOPED_TRACE(c.name);
    Statused p;
    const std::shared_ptr<schedule::CostAccount> oldRoot = p.schedule().getRootCostAccount();
    const std::shared_ptr<schedule::CostAccount> root = oldRoot->clone(&p.schedule());
    auto civil = std::make_shared<schedule::CostAccount>("Civil", &p.schedule());
    ASSERT_TRUE(root->addChild(civil));
    CostAccountManipCommand change(p.schedule(), root, p.chargedTo(*civil, {"A", "C"}), &p.messages);
    const auto deleteAndAddBack = [&] {
      const Activity copy = *p.find(c.readded);
      ASSERT_TRUE(p.schedule().deleteActivity(p.find(c.readded)));
      ASSERT_NE(p.schedule().addActivity(copy), nullptr);
    };
    ASSERT_TRUE(p.edited.doCommand(change).succeeded);
    EXPECT_EQ(strayMembers(p), "");
    if (c.awayIsTheOldTree) deleteAndAddBack();
    ASSERT_TRUE(p.edited.undoCommand(change).succeeded);
    EXPECT_EQ(p.schedule().getRootCostAccount(), oldRoot);
    EXPECT_EQ(strayMembers(p), "");
    if (!c.awayIsTheOldTree) deleteAndAddBack();
    ASSERT_TRUE(p.edited.doCommand(change).succeeded);
    EXPECT_EQ(p.schedule().getRootCostAccount(), root);
    EXPECT_EQ(strayMembers(p), "");
    EXPECT_EQ(p.find("A")->getCostAccount(), civil->getUuid());
    EXPECT_EQ(p.find("B")->getCostAccount(), oldRoot->getUuid());
  }
}

// Between the command's making and its steps, listed activities are deleted
// and added again into one another's freed slots, one is deleted for good
// and a stranger takes a freed slot: each step still renames every listed
// activity by its uuid, and leaves the stranger alone.
TEST(RenumberActivitiesCommand, FindsItsActivitiesAgainWhateverSlotsTheyMovedTo) {
  Statused p;
  for (const char* id : {"E", "F", "G", "H"}) p.add(id);
  std::map<std::string, schedule::Uuid> uuid;
  for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H"}) uuid[id] = p.find(id)->getUuid();
  RenumberActivitiesCommand renumber(
      p.schedule(),
      p.ids({{"A", "B"}, {"B", "A"}, {"C", "C1"}, {"D", "D1"}, {"E", "F"}, {"F", "G"}, {"G", "E"}, {"H", "H1"}}),
      &p.messages);
  const std::size_t slotOfA = p.schedule().slotOfActivity(*p.find("A"));
  const std::size_t slotOfB = p.schedule().slotOfActivity(*p.find("B"));
  p.moveAway({"A", "B", "E", "C"}, "N1");
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("H")));
  ASSERT_NE(p.schedule().slotOfActivity(*p.find("A")), slotOfA);
  ASSERT_NE(p.schedule().slotOfActivity(*p.find("B")), slotOfB);

  const auto idOf = [&](const char* id) { return p.schedule().findActivityByUuid(uuid[id])->getId(); };
  const std::set<std::string> before{"A", "B", "C", "D", "E", "F", "G", "N1"};
  const std::set<std::string> after{"A", "B", "C1", "D1", "E", "F", "G", "N1"};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "do, undo" : "redo, undo");
    ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
    EXPECT_EQ(p.activityIds(), after);
    EXPECT_EQ(std::vector<std::string>({idOf("A"), idOf("B"), idOf("C"), idOf("E"), idOf("F"), idOf("G")}),
              std::vector<std::string>({"B", "A", "C1", "F", "G", "E"}));
    ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
    EXPECT_EQ(p.activityIds(), before);
    EXPECT_EQ(std::vector<std::string>({idOf("A"), idOf("B"), idOf("C"), idOf("E"), idOf("F"), idOf("G")}),
              std::vector<std::string>({"A", "B", "C", "E", "F", "G"}));
    // Moved again while undone: the redo finds them in other slots still.
    ASSERT_TRUE(p.schedule().deleteActivity(p.find("N1")));
    p.moveAway({"F", "A", "G"}, "N1");
  }
}

// Sixty activities with gaps in the store (some deleted, others added again
// into the freed slots), the IDs dealt out again: some exchanged, some new,
// for every activity, every other one or every seventh (a list short beside
// the schedule). Each ends with the ID asked, Undo gives every one its own
// back, and Redo ends as Do did.
TEST(RenumberActivitiesCommand, ManyActivitiesOverAStoreWithGapsEndAsAskedAndUndoBack) {
  for (const int every : {1, 2, 7}) {
    SCOPED_TRACE("every " + std::to_string(every) + " activities");
    Statused p;
    for (int i = 0; i < 60; ++i) p.add("T" + std::to_string(i));
    for (int i = 0; i < 60; i += 5) ASSERT_TRUE(p.schedule().deleteActivity(p.find("T" + std::to_string(i))));
    for (int i = 0; i < 60; i += 10) p.add("R" + std::to_string(i));
    p.link("T1", "T2");
    std::vector<Activity*> listed;
    std::vector<std::string> held;
    int at = 0;
    for (auto a = p.schedule().activitiesBegin(); a != p.schedule().activitiesEnd(); ++a, ++at) {
      if (at % every != 0) continue;
      listed.push_back(*a);
      held.push_back((*a)->getId());
    }
    std::vector<std::string> given = held;
    std::mt19937 random(43);
    std::shuffle(given.begin(), given.end(), random);
    for (std::size_t i = 0; i < given.size(); i += 4) given[i] = "N" + std::to_string(i);
    RenumberActivitiesCommand::IdMap map;
    std::map<schedule::Uuid, std::string> asked;
    std::map<schedule::Uuid, std::string> own;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      map.emplace(listed[i]->getUuid(), given[i]);
      asked.emplace(listed[i]->getUuid(), given[i]);
    }
    for (auto a = p.schedule().activitiesBegin(); a != p.schedule().activitiesEnd(); ++a)
      own.emplace((*a)->getUuid(), (*a)->getId());
    // With every other activity listed, an ID dealt out may be held by one
    // outside the list: that would share an ID, and is refused.
    bool sharesAnId = false;
    for (const auto& [uuid, id] : own) {
      if (asked.contains(uuid)) continue;
      sharesAnId = sharesAnId || std::find(given.begin(), given.end(), id) != given.end();
    }
    ASSERT_FALSE(sharesAnId) << "the list covers the IDs it deals out";
    const std::string before = p.canonical();
    const auto idsNow = [&] {
      std::map<schedule::Uuid, std::string> ids;
      for (auto a = p.schedule().activitiesBegin(); a != p.schedule().activitiesEnd(); ++a) {
        ids.emplace((*a)->getUuid(), (*a)->getId());
        EXPECT_EQ(p.schedule().findActivityById((*a)->getId()), *a) << (*a)->getId();
      }
      return ids;
    };
    std::map<schedule::Uuid, std::string> after = own;
    for (const auto& [uuid, id] : asked) after[uuid] = id;

    RenumberActivitiesCommand renumber(p.schedule(), std::move(map), &p.messages);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "do, undo" : "redo, undo");
      ASSERT_TRUE(p.edited.doCommand(renumber).succeeded);
      EXPECT_EQ(idsNow(), after);
      ASSERT_TRUE(p.edited.undoCommand(renumber).succeeded);
      EXPECT_EQ(idsNow(), own);
      EXPECT_EQ(p.canonical(), before);
    }
  }
}

// The same renumbering with one ID given twice, or one held by an activity
// left out: refused whole however far apart the entries lie.
TEST(RenumberActivitiesCommand, ASharedIdFarDownALongListIsRefusedWhole) {
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "held by an activity left out" : "given twice");
    Statused p;
    for (int i = 0; i < 50; ++i) p.add("T" + std::to_string(i));
    RenumberActivitiesCommand::IdMap map;
    for (int i = 0; i < 50; ++i) map.emplace(p.find("T" + std::to_string(i))->getUuid(), "S" + std::to_string(i));
    map[p.find("T49")->getUuid()] = outside ? "B" : "S0";
    const std::string before = p.canonical();
    LogCapture log;
    RenumberActivitiesCommand renumber(p.schedule(), std::move(map), &p.messages);
    EXPECT_FALSE(p.edited.doCommand(renumber).succeeded);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             std::string("Renumbering would give two activities the ID ") + (outside ? "B" : "S0")));
    EXPECT_EQ(p.canonical(), before);
    EXPECT_TRUE(p.updates.empty());
  }
}

// Within one tree, an activity listed twice: Undo writes the accounts back
// from the last change to the first, so it ends with the one it had.
TEST(CostAccountManipCommand, AnActivityChargedTwiceInOneTreeGetsItsFirstAccountBack) {
  Statused p;
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &p.schedule());
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &p.schedule());
  auto marine = std::make_shared<schedule::CostAccount>("Marine", &p.schedule());
  ASSERT_TRUE(root->addChild(civil));
  ASSERT_TRUE(root->addChild(marine));
  ASSERT_TRUE(p.schedule().setRootCostAccount(root));
  Activity charged(*p.find("A"));
  charged.setCostAccountUuid(civil->getUuid());
  ASSERT_TRUE(p.schedule().setActivity(charged));
  ASSERT_TRUE(civil->contains(p.find("A")));
  std::vector<Activity> changed{*p.find("A"), *p.find("A")};
  changed[0].setCostAccountUuid(marine->getUuid());
  changed[1].setCostAccountUuid(root->getUuid());

  CostAccountManipCommand change(p.schedule(), root, std::move(changed), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(change).succeeded);
  EXPECT_EQ(p.find("A")->getCostAccount(), root->getUuid());
  ASSERT_TRUE(p.edited.undoCommand(change).succeeded);
  EXPECT_EQ(p.find("A")->getCostAccount(), civil->getUuid());
  EXPECT_TRUE(civil->contains(p.find("A")));
  EXPECT_FALSE(marine->contains(p.find("A")));
  EXPECT_FALSE(root->contains(p.find("A")));
}

// Forty activities charged to two new accounts, every fifth listed twice,
// one deleted after the command was made: that one is skipped and logged,
// each other ends with the last account it was given and in that account's
// view only, and Undo gives every one the account it had first.
TEST(CostAccountManipCommand, ManyChargesEndWithTheLastAndUndoGivesBackTheFirst) {
  Statused p;
  for (int i = 0; i < 40; ++i) p.add("T" + std::to_string(i));
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &p.schedule());
  auto civil = std::make_shared<schedule::CostAccount>("Civil", &p.schedule());
  auto marine = std::make_shared<schedule::CostAccount>("Marine", &p.schedule());
  ASSERT_TRUE(root->addChild(civil));
  ASSERT_TRUE(root->addChild(marine));
  std::vector<Activity> changed;
  std::map<std::string, schedule::Uuid> last;
  for (int i = 0; i < 40; ++i) {
    const std::string id = "T" + std::to_string(i);
    for (int time = 0; time < (i % 5 == 0 ? 2 : 1); ++time) {
      changed.emplace_back(*p.find(id));
      const auto& account = (i + time) % 3 == 0 ? civil : marine;
      changed.back().setCostAccountUuid(account->getUuid());
      last[id] = account->getUuid();
    }
  }
  CostAccountManipCommand change(p.schedule(), root, changed, &p.messages);
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("T17")));
  last.erase("T17");
  const std::string before = p.canonical();
  std::map<std::string, schedule::Uuid> first;
  for (const auto& [id, account] : last) first[id] = p.find(id)->getCostAccount();

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "do, undo" : "redo, undo");
    LogCapture log;
    ASSERT_TRUE(p.edited.doCommand(change).succeeded);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "not found in cost account manipulation command Do"));
    for (const auto& [id, account] : last) {
      const Activity* activity = p.find(id);
      EXPECT_EQ(activity->getCostAccount(), account) << id;
      EXPECT_EQ(civil->contains(activity), account == civil->getUuid()) << id;
      EXPECT_EQ(marine->contains(activity), account == marine->getUuid()) << id;
    }
    ASSERT_TRUE(p.edited.undoCommand(change).succeeded);
    EXPECT_EQ(p.canonical(), before);
    for (const auto& [id, account] : first) EXPECT_EQ(p.find(id)->getCostAccount(), account) << id;
  }
}
