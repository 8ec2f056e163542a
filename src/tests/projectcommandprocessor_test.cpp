/*
 * Checks when the document's own command processor drops its redo history. Undoing the start of an
 * update discards that command and those after it, while an ordinary undo keeps them for redo. The
 * fixture lets the document create the processor, then submits commands through the document and
 * walks the history on the processor. The history object obtained from the document is handed to
 * the begin-update command and can also be asked directly to drop what could be redone.
 */
#include "document/projectcommandprocessor.h"

#include "commandtesting.h"
#include "document/projectdocument.h"
#include "editingtesting.h"
#include "updatecommands.h"

#include <gtest/gtest.h>
#include <wx/docview.h>

#include <memory>
#include <string>

using editingtest::ChangeDescription;
using editingtest::findIn;
using editingtest::kFoundationUuid;
using orvanto::ProjectDocument;

namespace {

// Overrides the toolkit's reaction to a changed view list, which would delete a document without
// views; this one is a member of the fixture.
class DocumentUnderTest : public ProjectDocument {
 public:
  void OnChangedViewList() override {}
};

// The document with the small project of "A1000" and the processor it makes
// for itself: no window, no display.
class ProjectCommandProcessorTest : public ::testing::Test {
 protected:
  ProjectCommandProcessorTest() {
    document.setProjectManager(editingtest::projectWithFoundation("Quay wall"));
    // A document template normally makes and sets the processor. There is none here, so the
    // fixture does both steps; afterwards the document owns the processor.
    processor = document.OnCreateCommandProcessor();
    document.SetCommandProcessor(processor);
  }

  bool describe(const std::string& text) {
    return document.submit(
        std::make_unique<ChangeDescription>(*findIn(document.getEditedProject(), kFoundationUuid), text));
  }
  std::string description() { return findIn(document.getEditedProject(), kFoundationUuid)->getDescription(); }
  bool beginUpdate() {
    return document.submit(std::make_unique<editing::BeginUpdateCommand>(
        &messages, document.getCommandHistory(), schedule::Instant(boost::gregorian::date(2024, 2, 1)), false,
        "ignored"));
  }

  DocumentUnderTest document;
  wxCommandProcessor* processor = nullptr;
  commandtest::RecordingMessages messages;
};

}  // namespace

// Four commands are stored: a description, the begin of the update and two more descriptions.
// Three undos go back past the begin, the three undone commands are dropped, and the count falls
// from 4 to 1.
TEST_F(ProjectCommandProcessorTest, UndoingBeginUpdateLeavesNothingToRedo) {
  ASSERT_NE(document.getCommandHistory(), nullptr);
  ASSERT_TRUE(describe("Foundation before"));
  ASSERT_TRUE(beginUpdate());
  ASSERT_TRUE(describe("Piled foundation"));
  ASSERT_TRUE(describe("Sheet piles"));
  // Saved during the update: the save point is among the commands dropped.
  document.Modify(false);

  for (int undo = 0; undo < 3; ++undo) ASSERT_TRUE(processor->Undo()) << undo;
  EXPECT_FALSE(processor->CanRedo());
  EXPECT_EQ(processor->GetRedoMenuLabel(), "&Redo\tCtrl+Y");
  EXPECT_EQ(processor->GetCommands().GetCount(), 1u);
  EXPECT_EQ(processor->GetCurrentCommand()->GetName(), "Activity Change");
  EXPECT_EQ(description(), "Foundation before");
  // The state saved cannot come back: modified, by both counts.
  EXPECT_TRUE(document.IsModified());
  // The save point lay on the last of the dropped commands, so no undo or redo can reach it and
  // the processor must report changes too.
  EXPECT_TRUE(processor->IsDirty());

  ASSERT_TRUE(processor->Undo()) << "what came before the update is still there";
  EXPECT_EQ(description(), "Foundation");
  ASSERT_TRUE(processor->Redo());
  // A new command after the drop joins the one that remained, which shows the list is still sound:
  // 1 + 1 = 2.
  ASSERT_TRUE(describe("Caissons"));
  EXPECT_EQ(processor->GetCommands().GetCount(), 2u);
}

TEST_F(ProjectCommandProcessorTest, OtherUndosKeepTheRedoHistory) {
  ASSERT_TRUE(describe("Piled foundation"));
  ASSERT_TRUE(describe("Sheet piles"));
  ASSERT_TRUE(processor->Undo());
  ASSERT_TRUE(processor->Undo());
  EXPECT_TRUE(processor->CanRedo());
  EXPECT_EQ(processor->GetCommands().GetCount(), 2u);

  // Asked outside an undo, the drop is at once.
  ASSERT_TRUE(processor->Redo());
  // One of the two commands has been redone, so only the second is dropped; the first stays done
  // and its text stays in the project.
  document.getCommandHistory()->discardRedoHistory();
  EXPECT_FALSE(processor->CanRedo());
  EXPECT_EQ(processor->GetCommands().GetCount(), 1u);
  EXPECT_EQ(description(), "Piled foundation");
}
