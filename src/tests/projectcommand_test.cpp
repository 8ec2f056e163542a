/*
 * Runs editing commands through a document and the toolkit's command processor, and checks the
 * project, the undo history, the modified flag and the hints sent to views after each step. The
 * fixture joins one document, one processor and one recording view; tests submit a command to the
 * document and then undo or redo it on the processor. Failures are covered as well: a command that
 * cannot run is not stored, and an undo that is refused keeps its place. The project has to be set
 * before a command is built, since each change is made from an activity found in it.
 */
#include "document/projectcommand.h"

#include "activitymanipcommand.h"
#include "commandtesting.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editingtesting.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "relationshipcommands.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>

#include <charconv>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using editingtest::ChangeDescription;
using editingtest::findIn;
using editingtest::kFoundationUuid;
using orvanto::ProjectDocument;

namespace {

// Writes down every update it is sent, as the hint it reads from it: the
// flags in hexadecimal, then the reason.
class RecordingView : public wxView {
 public:
  // wxView declares this pure virtual, so it has to be defined even though nothing is drawn.
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView*, wxObject* hint) override {
    const editing::ProjectViewUpdateHints hints = orvanto::hintsOf(hint);
    char flags[16];
    // to_chars writes no terminating zero, so the string below is cut at the end pointer it
    // returns.
    const auto written = std::to_chars(std::begin(flags), std::end(flags), hints.getFlags(), 16);
    updates.push_back(std::string(flags, written.ptr) + " " + hints.getReason());
  }
  std::vector<std::string> updates;
};

// A document that stays when its view goes, as the test owns both.
class DocumentUnderTest : public ProjectDocument {
 public:
  // The toolkit's version deletes a document once its last view is gone, which would be a delete
  // of a fixture member.
  void OnChangedViewList() override {}
};

// The document with the small project of "A1000", a view and the toolkit's
// own command processor: no window, no display.
class ProjectCommandTest : public ::testing::Test {
 protected:
  ProjectCommandTest() {
    document.setProjectManager(editingtest::projectWithFoundation("Quay wall"));
    // The document deletes its command processor, so the fixture keeps a plain pointer and must
    // not delete it.
    processor = new wxCommandProcessor;
    document.SetCommandProcessor(processor);
    // Setting the document also adds the view to the document's list, which is how updates reach
    // it.
    view.SetDocument(&document);
  }
  ~ProjectCommandTest() override {
    // Both ends of the link are cut, so that neither destructor reaches for the other object.
    document.RemoveView(&view);
    view.SetDocument(nullptr);
  }

  // Looks the activity up anew on each call, because setProjectManager replaces the project and a
  // kept pointer would go stale. The activity must exist, as the result is dereferenced unchecked.
  std::string description() { return findIn(document.getEditedProject(), kFoundationUuid)->getDescription(); }
  // Only builds the command from the activity as it is now; nothing changes until it is submitted.
  // The test of a failing command relies on that gap.
  std::unique_ptr<ChangeDescription> change(const std::string& text) {
    return std::make_unique<ChangeDescription>(*findIn(document.getEditedProject(), kFoundationUuid), text);
  }
  // The toolkit's own mark, which the frame title shows.
  bool markShown() const { return document.wxDocument::IsModified(); }

  DocumentUnderTest document;
  wxCommandProcessor* processor = nullptr;
  RecordingView view;
};

}  // namespace

TEST_F(ProjectCommandTest, DoUndoAndRedoRunTheCommandAndTellTheViews) {
  ASSERT_TRUE(document.submit(change("Piled foundation")));
  EXPECT_EQ(description(), "Piled foundation");
  ASSERT_TRUE(processor->CanUndo());
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity Change");

  ASSERT_TRUE(processor->Undo());
  EXPECT_EQ(description(), "Foundation");
  EXPECT_FALSE(processor->CanUndo());
  ASSERT_TRUE(processor->CanRedo());

  ASSERT_TRUE(processor->Redo());
  EXPECT_EQ(description(), "Piled foundation");
  // A redo runs the command forward again, so its hint reads "do" like the first run. The flags
  // are the same in both directions.
  EXPECT_EQ(view.updates, (std::vector<std::string>{"1804 activity change do", "1804 activity change undo",
                                                    "1804 activity change do"}));
}

// Modified means away from the save point, in either direction. After a save with one command
// done, undoing it sets the flag and redoing it clears the flag again.
TEST_F(ProjectCommandTest, TheModifiedFlagFollowsTheSavePoint) {
  const auto undo = [this] { return processor->Undo(); };
  const auto redo = [this] { return processor->Redo(); };
  struct Step {
    const char* name;
    std::function<bool()> act;
    bool modified;
  };
  const Step steps[] = {
      {"opened", [] { return true; }, false},
      {"done", [this] { return document.submit(change("Piled foundation")); }, true},
      {"undone: as opened", undo, false},
      {"redone", redo, true},
      {"saved",
       [this] {
         // Stands for a save: the present place in the history becomes the save point.
         document.Modify(false);
         return true;
       },
       false},
      {"undone: before the save", undo, true},
      {"redone: as saved", redo, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Each step starts from the state the one before left, so a step that fails ends the test.
    ASSERT_TRUE(step.act());
    EXPECT_EQ(document.IsModified(), step.modified);
    EXPECT_EQ(markShown(), step.modified);
  }
}

TEST_F(ProjectCommandTest, ACommandThatFailsIsNotKeptAndChangesNothing) {
  // Built while the activity still exists; deleting the activity next leaves this command without
  // its target.
  auto stale = change("Piled foundation");
  ASSERT_TRUE(document.submit(
      std::make_unique<editingtest::DeleteActivity>(*findIn(document.getEditedProject(), kFoundationUuid))));
  // Forgets the update sent by the deletion, so that an entry found later could only come from the
  // failing command.
  view.updates.clear();
  LogCapture log;

  EXPECT_FALSE(document.submit(std::move(stale)));

  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid data in activity change command"));
  // The deletion is still the current command and the only one stored, so the failed command
  // neither joined the history nor displaced anything.
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Delete Activities");
  EXPECT_EQ(processor->GetCommands().GetCount(), 1u);
  EXPECT_TRUE(view.updates.empty());
}

TEST_F(ProjectCommandTest, ANewProjectLeavesNoCommandOfTheOldOneToUndo) {
  ASSERT_TRUE(document.submit(change("Piled foundation")));
  // The old command refers to an activity of the replaced project, so the history has to go with
  // that project. The new one starts unmodified.
  document.setProjectManager(editingtest::projectWithFoundation("Imported"));
  EXPECT_FALSE(processor->CanUndo());
  EXPECT_FALSE(document.IsModified());
  EXPECT_FALSE(markShown());
  EXPECT_EQ(description(), "Foundation");
}

// Without a processor there would be no way to undo, so submit refuses before running the command
// and the description stays as it was.
TEST(ProjectDocument, ACommandWithoutACommandProcessorIsRefused) {
  ProjectDocument document;
  document.setProjectManager(editingtest::projectWithFoundation("Quay wall"));
  LogCapture log;
  EXPECT_FALSE(document.submit(
      std::make_unique<ChangeDescription>(*findIn(document.getEditedProject(), kFoundationUuid), "Piled foundation")));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Refused to run 'Activity Change'"));
  EXPECT_EQ(findIn(document.getEditedProject(), kFoundationUuid)->getDescription(), "Foundation");
}

TEST_F(ProjectCommandTest, LinkingNamesTheUndoItemAndARefusedLinkLeavesItAsItWas) {
  schedule::ActivityManager& schedule = *document.getProjectManager().getActiveActivityManager();
  ASSERT_NE(schedule.addActivity(schedule::Activity("A1010", schedule::BaseUnit::Days)), nullptr);
  commandtest::RecordingMessages messages;
  const editing::RelationshipSpec link(schedule::Relationship::FS, "A1000", "A1010");
  ASSERT_TRUE(document.submit(std::make_unique<editing::RelationshipCreateCommand>(
      std::vector<editing::RelationshipSpec>{link}, &messages, false)));
  EXPECT_EQ(processor->GetUndoMenuLabel(), "&Undo New Relationship(s)\tCtrl+Z");

  // The same link a second time is refused. The history still holds one command, and the menu
  // label still names the first.
  EXPECT_FALSE(document.submit(std::make_unique<editing::RelationshipCreateCommand>(
      std::vector<editing::RelationshipSpec>{link}, &messages, false)));
  EXPECT_EQ(processor->GetCommands().GetCount(), 1u);
  EXPECT_EQ(processor->GetUndoMenuLabel(), "&Undo New Relationship(s)\tCtrl+Z");
}

TEST_F(ProjectCommandTest, AnUndoRefusedOnAnotherStorepointKeepsItsPlaceInTheHistory) {
  const schedule::Activity& foundation = *findIn(document.getEditedProject(), kFoundationUuid);
  auto command = std::make_unique<editing::ActivityManipCommand>(foundation, nullptr);
  schedule::Activity edited(foundation);
  edited.setDescription("Piled foundation");
  // The new values come from an edited copy, as the activity in the project must stay untouched
  // until the command runs.
  command->setNewValues(edited);
  ASSERT_TRUE(document.submit(std::move(command)));
  schedule::ProjectManager& project = document.getProjectManager();
  // Remembered before the switch, so the layout can be pointed back to the storepoint on which the
  // command ran.
  const schedule::Storepoint* current = project.getActiveStorepoint();
  const schedule::Storepoint* baseline = project.copyActiveStorepoint("Baseline");
  project.getActiveLayout()->setActiveStorepoint(baseline->uuid, baseline->name);
  ASSERT_EQ(project.getActiveStorepoint(), baseline);

  // The processor steps back only when the command's undo succeeds. After this refusal the command
  // is still the current one and can be undone once its storepoint is active again.
  EXPECT_FALSE(processor->Undo());
  EXPECT_TRUE(processor->CanUndo());
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity Change");
  EXPECT_EQ(description(), "Piled foundation");

  project.getActiveLayout()->setActiveStorepoint(current->uuid, current->name);
  ASSERT_TRUE(processor->Undo());
  EXPECT_EQ(description(), "Foundation");
}
