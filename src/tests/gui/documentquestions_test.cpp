// The project document's four questions (New Project, the file opened
// elsewhere, the XER and the SDEF export options) reach the planner through
// the dialog seam, over the main window: a test seam answers them here, and
// the document does what the answer says.

#include "dialogs/dialogseam.h"
#include "dialogs/filelockeddialog.h"
#include "document/projectdocument.h"
#include "exporttesting.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scheduletime.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace {

// Writes down each question as "<what> '<caption>' <width>x<height> <parent>"
// and answers `result`, with `newProject` for New Project and a changed
// project for the SDEF settings.
class QuestionSeam : public DialogSeam {
 public:
  // The choices are filled in whatever the result is, so on a cancel the document has to ignore an
  // answer that looks complete.
  int showNewProject(const DialogPlacement& placement, NewProjectDialogAnswer& answer) override {
    note("NewProject", placement);
    answer.choices = newProject;
    return result;
  }
  int showFileLocked(const DialogPlacement& placement, FileLockedAnswer& answer) override {
    // Owner and date go into the note because the document reads them from the lock file; the
    // recorded text shows how they were parsed.
    note("FileLocked " + answer.owner + " " + answer.date, placement);
    return result;
  }
  int showExportXer(const DialogPlacement& placement, ExportXerAnswer& answer) override {
    // Compares addresses: the dialog must be given the document's own project, not an equal copy.
    note(answer.project == expectedProject ? "ExportXer" : "ExportXer of another project", placement);
    return result;
  }
  int showExportSdef(const DialogPlacement& placement, ExportSdefAnswer& answer) override {
    note(answer.project == expectedProject ? "ExportSdef" : "ExportSdef of another project", placement);
    // Set on a cancel too, so the document must look at the result before it believes this flag.
    answer.changedProject = true;
    return result;
  }

  // Shared by all four questions; a test changes it between calls to change the answer.
  int result = wxID_OK;
  editing::NewProjectChoices newProject;
  // Must be set before an export is asked, or the note will say "of another project".
  const schedule::ProjectManager* expectedProject = nullptr;
  std::vector<std::string> asked;

 private:
  // A New Project question, for example, is noted as "NewProject 'New Project' 267x185 over the
  // main window", so one comparison covers caption, size and parent.
  void note(const std::string& what, const DialogPlacement& placement) {
    asked.push_back(what + " '" + placement.caption.utf8_string() + "' " + std::to_string(placement.size.GetWidth()) +
                    "x" + std::to_string(placement.size.GetHeight()) +
                    (placement.parent == wxTheApp->GetTopWindow() ? " over the main window" : " elsewhere"));
  }
};

// The program's document set-up with the question seam in place.
class DocumentQuestions : public ::testing::Test {
 protected:
  // The seam is already in place here, since the members are initialised before SetUp runs. The
  // manager comes first because the parent frame is built on it.
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
    plan = folder.path() / "Plan.ovx";
    filetest::putFile(plan, projectfiletest::fileBytes(*projectfiletest::smallProject("Plan"), false));
  }
  void TearDown() override {
    // The windows and documents still refer to the manager, so they are closed before it is
    // released.
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  filetest::ScratchFolder folder;
  std::filesystem::path plan;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  // Has to be declared before scoped: its initialiser runs first, and the one below then stores
  // the real pointer. In the reverse order the null would overwrite it.
  QuestionSeam* seam = nullptr;
  // The seam's ownership passes to this member, and the raw pointer kept above is valid only while
  // this one lives.
  ScopedDialogSeam scoped{[this] {
    auto made = std::make_unique<QuestionSeam>();
    seam = made.get();
    return made;
  }()};
};

}  // namespace

TEST_F(DocumentQuestions, FileNewMakesTheProjectTheSeamAnswersAndMakesNoneOnCancel) {
  seam->newProject = {"Seam plan", "Asked through the seam", "7 Day", at(2024, 3, 4)};
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->getProjectManager().title, "Seam plan");
  EXPECT_EQ(document->getProjectManager().description, "Asked through the seam");

  seam->result = wxID_CANCEL;
  // The seam still offers "Seam plan" here, so a null document shows that the result decides, not
  // the choices. The first document stays open, which is why the manager counts one.
  EXPECT_EQ(manager->CreateDocument(wxString(), wxDOC_NEW), nullptr);
  EXPECT_EQ(manager->GetDocuments().size(), 1u);
  EXPECT_EQ(seam->asked, (std::vector<std::string>{"NewProject 'New Project' 267x185 over the main window",
                                                   "NewProject 'New Project' 267x185 over the main window"}));
}

TEST_F(DocumentQuestions, AFileOpenedElsewhereOpensAsTheSeamAnswers) {
  struct Case {
    const char* name;
    int answer;
    bool opened;
    bool readOnly;
    bool lockStays;
  };
  const Case cases[] = {
      {"Open Read-Only", wxID_OK, true, true, true},
      {"Remove Lock", FileLockedDialog::kRemoveLockId, true, false, false},
      {"Cancel", wxID_CANCEL, false, false, true},
  };
  const std::filesystem::path lock = plan.string() + ".lock";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, as Remove Lock takes it away. The time 20240304T090507 is
    // expected back in the question as "2024-Mar-04 09:05:07", and owner and computer as
    // "bob@host7".
    filetest::putFile(lock, "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n");
    seam->asked.clear();
    seam->result = c.answer;
    auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(plan.string(), wxDOC_SILENT));
    EXPECT_EQ(seam->asked, std::vector<std::string>{"FileLocked bob@host7 2024-Mar-04 09:05:07 'File Opened "
                                                    "Elsewhere' 267x185 over the main window"});
    ASSERT_EQ(document != nullptr, c.opened);
    // After a cancel there is no document to close, and the other owner's lock must be left in
    // place.
    if (document == nullptr) {
      EXPECT_TRUE(std::filesystem::exists(lock));
      continue;
    }
    EXPECT_EQ(document->isReadOnly(), c.readOnly);
    // An unmodified document closes without asking whether to save.
    document->Modify(false);
    ASSERT_TRUE(document->Close());
    // Deleting the last view also deletes the document, so the pointer must not be used after
    // this.
    document->DeleteAllViews();
    // Lets the deferred destruction of the windows finish before the next case opens the same
    // plan.
    wxtest::pumpPending();
    // Read after the closing, so it also shows that a document opened read-only does not take the
    // other owner's lock with it when it goes.
    EXPECT_EQ(filetest::contentsOf(lock).starts_with("owner: bob"), c.lockStays);
  }
}

class DocumentExportQuestions : public exporttest::ExportingDocumentTest {
 protected:
  // The order matters as in the fixture above: the pointer first, then the member whose
  // initialiser fills it.
  QuestionSeam* seam = nullptr;
  ScopedDialogSeam scoped{[this] {
    auto made = std::make_unique<QuestionSeam>();
    seam = made.get();
    return made;
  }()};
};

TEST_F(DocumentExportQuestions, TheExportOptionsComeFromTheSeamForTheDocumentsProject) {
  seam->expectedProject = &document_->getProjectManager();
  // Both exports must stop at their options here, so no file dialog is provided for.
  seam->result = wxID_CANCEL;
  EXPECT_FALSE(document_->exportXer());
  EXPECT_FALSE(document_->exportSdef());
  EXPECT_FALSE(document_->IsModified()) << "settings a cancelled dialog changed are not the project's";

  seam->result = wxID_OK;
  bool exported = true;
  // Once the options are accepted, the file dialog opens and is cancelled, so the modified flag
  // can come from the settings alone.
  wxTEST_DIALOG(exported = document_->exportSdef(), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
  EXPECT_FALSE(exported);
  EXPECT_TRUE(document_->IsModified()) << "changed SDEF settings are the project file's to keep";
  EXPECT_EQ(seam->asked, (std::vector<std::string>{"ExportXer 'Export XER' 267x185 over the main window",
                                                   "ExportSdef 'Export SDEF' 267x185 over the main window",
                                                   "ExportSdef 'Export SDEF' 267x185 over the main window"}));
}
