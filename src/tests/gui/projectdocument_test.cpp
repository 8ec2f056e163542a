#include "document/projectdocument.h"

#include "app/framesizes.h"
#include "editingtesting.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scratchfolder.h"
#include "view/custommdichildframe.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/statusbr.h>

#include <memory>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// The program's document set-up in small: a document manager with the one
// template, and an MDI parent frame with a five-field status bar on top.
class ProjectDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    new wxDocTemplate(manager.get(), "Orvanto Project (XML)", "*.ovx", wxString(), "ovx", "Orvanto Project Doc",
                      "Orvanto Project View", wxCLASSINFO(ProjectDocument), wxCLASSINFO(ProjectView),
                      wxTEMPLATE_VISIBLE);
    parent = new wxDocMDIParentFrame(manager.get(), nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(900, 700));
    parent->CreateStatusBar(5);
    wxTheApp->SetTopWindow(parent);
    parent->Show();
  }

  void TearDown() override {
    manager->CloseDocuments(true);
    wxTheApp->SetTopWindow(nullptr);
    parent->Destroy();
    wxtest::pumpPending();
    manager.reset();
  }

  std::string writeFile(const std::string& name, const std::string& bytes) {
    const auto path = folder / name;
    filetest::putFile(path, bytes);
    return path.string();
  }

  ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
};

}  // namespace

TEST_F(ProjectDocumentTest, ANativeFileOpensInAChildFrameTitledWithTheProject) {
  const auto project = projectfiletest::smallProject("Bridge over the Wye");
  const std::string path = writeFile("bridge.ovx", projectfiletest::fileBytes(*project, true));

  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->getProjectManager().title, "Bridge over the Wye");
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->GetFilename(), path);
  ASSERT_EQ(document->GetViews().size(), 1u);
  auto* view = dynamic_cast<ProjectView*>(document->GetFirstView());
  ASSERT_NE(view, nullptr);
  auto* frame = dynamic_cast<CustomMDIChildFrame*>(view->GetFrame());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetTitle(), "Bridge over the Wye");
  EXPECT_EQ(frame->GetName(), "frame");
  EXPECT_EQ(frame->GetMDIParent(), parent);
  EXPECT_EQ(frame->GetSize(), childFrameSize(screenDcPpi()));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeReadShowsTheReadersMessageAndLeavesNoDocument) {
  struct Case {
    const char* name;
    std::string path;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"not a project", writeFile("notes.ovx", std::string(300, 'x')),
       projectfiletest::refusalOf(std::string(300, 'x'))},
      {"missing", (folder / "absent.ovx").string(), "could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.message.empty());
    wxString shown;
    wxDocument* document = nullptr;
    wxTEST_DIALOG(document = manager->CreateDocument(c.path, wxDOC_SILENT), MessageAnswer(shown));
    EXPECT_EQ(document, nullptr);
    EXPECT_TRUE(shown.utf8_string().find(c.message) != std::string::npos) << shown;
    wxtest::pumpPending();
    EXPECT_TRUE(manager->GetDocuments().empty());
  }
}

TEST_F(ProjectDocumentTest, ClosingAProjectEmptiesEveryStatusField) {
  const auto project = projectfiletest::smallProject("Plan");
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*project, false));
  ASSERT_NE(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
  wxStatusBar* bar = parent->GetStatusBar();
  for (int field = 0; field < bar->GetFieldsCount(); ++field) bar->SetStatusText("shown", field);

  EXPECT_TRUE(manager->CloseDocuments(true));
  wxtest::pumpPending();
  EXPECT_TRUE(manager->GetDocuments().empty());
  for (int field = 0; field < bar->GetFieldsCount(); ++field) {
    SCOPED_TRACE(field);
    EXPECT_EQ(bar->GetStatusText(field), "");
  }
}

TEST_F(ProjectDocumentTest, ASilentNewDocumentWaitsForItsProject) {
  wxDocument* document = manager->CreateDocument((folder / "imported.ovx").string(), wxDOC_NEW | wxDOC_SILENT);
  auto* project = dynamic_cast<ProjectDocument*>(document);
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->GetViews().empty());
  project->setProjectManager(projectfiletest::smallProject("Imported"));
  EXPECT_EQ(project->getProjectManager().title, "Imported");
}

TEST_F(ProjectDocumentTest, AnOpenedFileIsEditedThroughTheDocumentsOwnCommandProcessor) {
  const std::string path =
      writeFile("quay.ovx", projectfiletest::fileBytes(*editingtest::projectWithFoundation("Quay wall"), false));
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  editing::EditedProject& edited = document->getEditedProject();
  EXPECT_EQ(edited.getFile(), path);
  const schedule::Activity* foundation = editingtest::findIn(edited, editingtest::kFoundationUuid);
  ASSERT_NE(foundation, nullptr);

  ASSERT_TRUE(document->submit(std::make_unique<editingtest::ChangeDescription>(*foundation, "Piled foundation")));
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  EXPECT_EQ(editingtest::findIn(edited, editingtest::kFoundationUuid)->getDescription(), "Foundation");
  EXPECT_FALSE(document->IsModified());
}
