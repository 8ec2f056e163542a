#include "cancelupdate.h"

#include "commandtesting.h"
#include "editingtesting.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "scheduleupdatestate.h"
#include "updatecommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using editing::BeginUpdateCommand;
using editing::CancelUpdateWalk;
using editingtest::ChangeDescription;
using editingtest::IrreversibleChange;
using schedule::Instant;

namespace {

Instant day(int month, int dayOfMonth) { return Instant(boost::gregorian::date(2024, month, dayOfMonth)); }

// An Undo history as the document's command processor keeps one: commands
// done, then those undone and waiting for Redo, which a new command drops.
class ListHistory : public editing::UndoHistory, public editing::CommandHistory {
 public:
  explicit ListHistory(editing::EditedProject& edited) : edited_(edited) {}

  void submit(std::unique_ptr<editing::Command> command, bool undoable = true) {
    ASSERT_TRUE(edited_.doCommand(*command).succeeded) << command->getLabel();
    commands_.resize(current_);
    commands_.push_back({std::move(command), undoable});
    ++current_;
  }

  std::vector<std::string> doneCommandNames() const override {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < current_; ++at) names.push_back(commands_[at].command->getLabel());
    return names;
  }
  bool canUndo() const override { return current_ > 0 && commands_[current_ - 1].undoable; }
  bool undo() override {
    if (!edited_.undoCommand(*commands_[current_ - 1].command).succeeded) return false;
    --current_;
    if (discardAfterUndo_) commands_.resize(current_);
    discardAfterUndo_ = false;
    return true;
  }
  void discardRedoHistory() override { discardAfterUndo_ = true; }

  std::size_t size() const { return commands_.size(); }

 private:
  struct Entry {
    std::unique_ptr<editing::Command> command;
    bool undoable;
  };
  editing::EditedProject& edited_;
  std::vector<Entry> commands_;
  std::size_t current_ = 0;
  bool discardAfterUndo_ = false;
};

// Tasks A to D in the "Current" storepoint, the data date 1 January.
class Updating : public commandtest::CommandTestProject {
 public:
  Updating() {
    for (const char* id : {"A", "B", "C", "D"}) add(id);
    project().getActiveStorepoint()->setDataDate(day(1, 1));
  }
  schedule::ProjectManager& project() const { return edited.getProjectManager(); }
  std::unique_ptr<ChangeDescription> describe(const std::string& id, const std::string& text) {
    return std::make_unique<ChangeDescription>(*find(id), text);
  }
  std::string descriptions() const {
    std::string text;
    for (const char* id : {"A", "B", "C", "D"}) text += std::string(id) + "=" + find(id)->getDescription() + " ";
    return text;
  }
  // Storepoint names, the active one starred.
  std::string storepoints() const {
    std::string text;
    for (const auto& s : project().getStorepoints()) {
      text += s->name + (s.get() == project().getActiveStorepoint() ? "* " : " ");
    }
    return text;
  }

  ListHistory history{edited};
};

}  // namespace

// The planner's case: an edit before the update, Begin Update, two edits, the
// second undone already, then Cancel Update. Only the first edit and the
// Begin Update are undone; the update's storepoint and what was kept go.
TEST(CancelUpdate, UndoesTheUpdatesCommandsDownToItsBeginUpdateAndNothingOlder) {
  for (const bool newStorepoint : {false, true}) {
    SCOPED_TRACE(newStorepoint ? "on a new storepoint" : "in place");
    Updating p;
    p.history.submit(p.describe("A", "Survey"));
    const std::string storepoints = p.storepoints();
    const schedule::Uuid shown = p.project().getActiveStorepoint()->uuid;
    const std::string before = p.descriptions();

    p.history.submit(std::make_unique<BeginUpdateCommand>(&p.messages, &p.history, day(2, 1), newStorepoint, "U1"));
    p.history.submit(p.describe("B", "Piling"));
    p.history.submit(p.describe("C", "Decking"));
    ASSERT_TRUE(p.history.undo());

    EXPECT_EQ(editing::undoBackToBeginUpdate(p.history), CancelUpdateWalk::Undone);
    EXPECT_FALSE(editing::isUpdateInProgress(p.project()));
    EXPECT_EQ(p.descriptions(), before);
    EXPECT_EQ(p.storepoints(), storepoints);
    EXPECT_EQ(p.project().getActiveStorepoint()->uuid, shown);
    EXPECT_EQ(p.history.doneCommandNames(), std::vector<std::string>{"Activity Change"});
    EXPECT_EQ(p.history.size(), 1u) << "what was undone with the update cannot be redone";
  }
}

TEST(CancelUpdate, WithoutABeginUpdateInTheHistoryNothingIsUndone) {
  Updating p;
  p.history.submit(p.describe("A", "Survey"));
  ASSERT_TRUE(p.project().beginUpdate("", false));
  p.history.submit(p.describe("B", "Piling"));
  EXPECT_EQ(editing::undoBackToBeginUpdate(p.history), CancelUpdateWalk::NoBeginUpdate);
  EXPECT_EQ(p.history.doneCommandNames(), (std::vector<std::string>{"Activity Change", "Activity Change"}));
  EXPECT_TRUE(editing::isUpdateInProgress(p.project()));
}

// An undo that fails, or a command that cannot be undone, ends the walk where
// it stands: the update goes on, with what was undone before undone.
TEST(CancelUpdate, TheWalkStopsWithAnErrorWhereTheHistoryCannotGoBack) {
  for (const bool undoFails : {true, false}) {
    SCOPED_TRACE(undoFails ? "an undo fails" : "a command cannot be undone");
    Updating p;
    p.history.submit(std::make_unique<BeginUpdateCommand>(&p.messages, &p.history, day(2, 1), false, ""));
    if (undoFails) {
      p.history.submit(std::make_unique<IrreversibleChange>());
    } else {
      p.history.submit(p.describe("A", "Survey"), false);
    }
    p.history.submit(p.describe("B", "Piling"));
    LogCapture log;

    EXPECT_EQ(editing::undoBackToBeginUpdate(p.history), CancelUpdateWalk::Stopped);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Cancel Update stopped with 2 command(s) left to undo"));
    EXPECT_TRUE(editing::isUpdateInProgress(p.project()));
    EXPECT_EQ(p.find("B")->getDescription(), "");
    EXPECT_EQ(p.history.doneCommandNames().size(), 2u);
  }
}

// A project saved during an update and opened again: the update is discarded
// by the project, in place from the copy the file kept, or by removing the
// storepoint the update made, which the file does not name.
TEST(CancelUpdate, AnUpdateBegunBeforeTheHistoryIsDiscardedByTheProject) {
  for (const bool newStorepoint : {false, true}) {
    SCOPED_TRACE(newStorepoint ? "on a new storepoint" : "in place");
    Updating p;
    // "Status 1", a copy of "Current", is the newest and on show.
    p.project().getActiveStorepoint()->creationTime = day(1, 1);
    schedule::Storepoint* status = p.project().copyActiveStorepoint("Status 1");
    ASSERT_NE(status, nullptr);
    status->creationTime = day(1, 8);
    schedule::Layout& layout = *p.project().getActiveLayout();
    layout.trackNewestStorepoint(status->uuid);
    const std::string storepoints = p.storepoints();
    ASSERT_EQ(storepoints, "Current Status 1* ");

    ASSERT_TRUE(p.project().beginUpdate("Update 1", newStorepoint));
    if (newStorepoint) {
      // What the file keeps of an update on a new storepoint: the update mode.
      ASSERT_EQ(p.project().getActiveStorepoint()->name, "Update 1");
      p.project().takeUpdateState();
      p.project().setUpdateMode(true);
    }
    schedule::Activity statused(*p.find("A"));
    statused.setDescription("Statused");
    ASSERT_TRUE(p.schedule().setActivity(statused));
    ASSERT_TRUE(layout.addComparison("Current", p.project().getStorepoints().front()->uuid));
    ASSERT_TRUE(p.edited.getSelection().addActivity(p.find("C")));

    ASSERT_TRUE(editing::discardUpdateBeforeHistory(p.edited));
    EXPECT_FALSE(editing::isUpdateInProgress(p.project()));
    EXPECT_EQ(p.find("A")->getDescription(), "");
    EXPECT_EQ(p.storepoints(), storepoints);
    EXPECT_TRUE(layout.isTrackingNewest());
    EXPECT_EQ(layout.getComparisons().size(), 1u);
    EXPECT_TRUE(p.edited.getSelection().empty());
  }
}

TEST(CancelUpdate, OutsideAnUpdateThereIsNothingToDiscard) {
  Updating p;
  ASSERT_TRUE(p.edited.getSelection().addActivity(p.find("C")));
  EXPECT_FALSE(editing::discardUpdateBeforeHistory(p.edited));
  EXPECT_FALSE(p.edited.getSelection().empty());
}
