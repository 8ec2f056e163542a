/*
 * Checks that a new activity is undone and redone from the keyboard, and that the command message
 * boxes show the text and caption they are given. The fixture writes a project into a scratch
 * folder, opens it through a document manager under a shown MDI parent frame, and takes the set-up
 * down again in reverse. The first test submits a command to the document and then sends simulated
 * keystrokes, so the project window needs the keyboard focus, and pending events have to run
 * before an effect can be seen. The message box test needs no project.
 */
#include "activitycommands.h"
#include "document/messageboxes.h"
#include "document/projectdocument.h"
#include "editingtesting.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "scratchfolder.h"
#include "view/projecttemplate.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>

using namespace orvanto;

namespace {

// An opened project, "A1000" in it, in the program's document set-up: one
// template and an MDI parent frame.
class OpenedProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    // The template registers itself with the manager, which deletes it in its own destructor, so
    // no pointer is kept here.
    new ProjectTemplate(manager.get());
    parent = new wxDocMDIParentFrame(manager.get(), nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 700));
    wxTheApp->SetTopWindow(parent);
    parent->Show();
    const auto path = folder / "quay.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*editingtest::projectWithFoundation("Quay wall"), false));
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path.string(), wxDOC_SILENT));
  }

  void TearDown() override {
    // A modified document would ask whether to save when it is closed, and no one is there to
    // answer. The pointer is null when the project did not open.
    if (document != nullptr) document->Modify(false);
    manager->CloseDocuments(true);
    wxTheApp->SetTopWindow(nullptr);
    parent->Destroy();
    // Destroy puts the frame's deletion off to the event loop, so pending events run while the
    // manager the frame works with still exists.
    wxtest::pumpPending();
    manager.reset();
  }

  wxMenuItem* editItem(int id) {
    auto* frame = dynamic_cast<wxFrame*>(document->GetFirstView()->GetFrame());
    return frame->GetMenuBar()->FindItem(id);
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
};

}  // namespace

TEST_F(OpenedProjectTest, ANewActivityIsUndoneWithCtrlZAndRedoneWithCtrlY) {
  ASSERT_NE(document, nullptr);
  editing::EditedProject& edited = document->getEditedProject();
  const schedule::Activity created("A1010", schedule::BaseUnit::Days);
  ASSERT_TRUE(document->submit(std::make_unique<editing::ActivityCreateCommand>(created, &edited, nullptr)));
  EXPECT_EQ(editItem(wxID_UNDO)->GetItemLabel(), "&Undo New Activity\tCtrl+Z");
  ASSERT_NE(editingtest::findIn(edited, created.getUuid()), nullptr);

  wxWindow* frame = document->GetFirstView()->GetFrame();
  frame->Raise();
  frame->SetFocus();
  wxtest::pumpPending();
  wxUIActionSimulator keys;
  keys.Char('z', wxMOD_CONTROL);
  // The keystroke comes back through the event queue, so the test waits for its effect instead of
  // looking at once.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return editingtest::findIn(edited, created.getUuid()) == nullptr; }));
  EXPECT_EQ(edited.getProjectManager().getActiveActivityManager()->findActivityById("A1010"), nullptr);

  keys.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(wxtest::pumpUntil([&] { return editingtest::findIn(edited, created.getUuid()) != nullptr; }));
  EXPECT_EQ(editingtest::findIn(edited, created.getUuid())->getId(), "A1010");
}

TEST(MessageBoxes, EachKindOpensWithItsTextAndCaption) {
  MessageBoxes boxes([] { return nullptr; });
  const editing::CommandMessage messages[] = {
      {"Activity M1 is a Start Milestone and may not have its finish relate to anything.", "Cannot Create Relationship",
       editing::MessagePresentation::Warning},
      {"Activity F is a flag activity and may not have successors", "Cannot create relationship",
       editing::MessagePresentation::Plain},
      {"You cannot relate an activity to itself", "Could not create relationship",
       editing::MessagePresentation::WarningOnViewFrame},
  };
  for (const editing::CommandMessage& message : messages) {
    wxString text;
    wxString title;
    wxTEST_DIALOG(boxes.show(message), MessageAnswer(text, wxID_OK, &title));
    EXPECT_EQ(text.utf8_string(), message.text);
    EXPECT_EQ(title.utf8_string(), message.caption);
  }
}
