/*
 * Tests how opening, saving and closing a project document treats two separate marks on a file:
 * the lock file beside it and the hold that platform::someoneHolds reports. The fixture writes a
 * small project, and each test sets up a rival (a hand-written lock, a Holder child process or the
 * real program) and then opens the file through a document manager. Dialogs raised on the way are
 * answered by LockAnswer and MessageAnswer inside wxTEST_DIALOG, which fails on a dialog that is
 * missing, unexpected or out of order. The rival has to be in place before the document is
 * created, because the choice between writing and read-only is made during the open.
 */
#include "../temporaryhome.h"
#include "dialogs/filelockeddialog.h"
#include "document/projectdocument.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "processtesting.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "systemidentity.h"
#include "view/projectview.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// A document whose removal of another's lock file always fails.
class StuckLockDocument : public ProjectDocument {
 public:
  StuckLockDocument() {
    // The replaced step reports failure without touching the file, so the lock stays on disk as it
    // would if the deletion were refused.
    setFileSteps({{}, [](const fs::path&) { return false; }});
  }
  // The manager creates documents from their class info, so a class handed to open() needs this
  // macro and a constructor without arguments.
  wxDECLARE_DYNAMIC_CLASS(StuckLockDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(StuckLockDocument, ProjectDocument);

// A document that may not write its files, as another user would find them.
class UnwritableDocument : public ProjectDocument {
 public:
  UnwritableDocument() {
    // Imitates the POSIX open convention, -1 with the cause in errno. That gives a refused write
    // even when the tests run as a user whom file permissions would not stop.
    setFileSteps({[](const char*, int) {
                    errno = EACCES;
                    return -1;
                  },
                  {}});
  }
  wxDECLARE_DYNAMIC_CLASS(UnwritableDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(UnwritableDocument, ProjectDocument);

// Answers the file-in-use dialog with `answer`, keeping its labels.
class LockAnswer : public wxExpectModalBase<FileLockedDialog, LockAnswer> {
 public:
  // Either pointer may be left null when a test does not care about that label; otherwise it must
  // point to a string that outlives the wxTEST_DIALOG statement.
  LockAnswer(int answer, wxString* owner = nullptr, wxString* date = nullptr)
      : answer_(answer), owner_(owner), date_(date) {}

 protected:
  // Called in place of showing the dialog, and its return value becomes the result of ShowModal.
  // The method is const, so the label texts leave through the pointers. The title and the bold
  // owner are checked here, and so in each test that meets this dialog.
  int OnInvoked(FileLockedDialog* dialog) const override {
    if (owner_) *owner_ = dialog->ownerLabel->GetLabel();
    if (date_) *date_ = dialog->dateLabel->GetLabel();
    EXPECT_EQ(dialog->GetTitle(), "File Opened Elsewhere");
    EXPECT_EQ(dialog->ownerLabel->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    return answer_;
  }

 private:
  int answer_;
  wxString* owner_;
  wxString* date_;
};

// Another program holding a file as a document does, until the test ends.
class Holder {
 public:
  // Returns once the child has written its result file, so the code after a Holder can count on
  // the child having finished its attempt on the project.
  Holder(const fs::path& project, const fs::path& folder)
      : signals_(folder / "holder"), program_(start(project, signals_)) {
    while (!fs::exists(signals_ / "holder.result1")) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    result_ = contentsOf(signals_ / "holder.result1");
  }
  // Writing end1 tells the child to finish, and the wait keeps it from outliving the scratch
  // folder. A Holder local to a test body is destroyed before TearDown closes the windows, so
  // documents can still be open when the hold goes.
  ~Holder() {
    putFile(signals_ / "end1", "");
    program_->waitForExit(std::chrono::seconds(60));
  }
  const std::string& result() const { return result_; }

 private:
  // Static because it runs in the initializer list, before the object is complete. The folder and
  // go1 are made before the child starts, so it finds both at once.
  static std::unique_ptr<platform::ChildProcess> start(const fs::path& project, const fs::path& signals) {
    fs::create_directory(signals);
    putFile(signals / "go1", "");
    return std::make_unique<platform::ChildProcess>(
        std::vector<std::string>{LOCKHOLDER_PROGRAM, project.string(), signals.string(), "holder", "1"},
        signals / "stderr");
  }
  // Must stay declared above program_: members are initialized in declaration order, and start()
  // reads this path.
  fs::path signals_;
  std::unique_ptr<platform::ChildProcess> program_;
  std::string result_;
};

class ProjectDocumentLock : public ::testing::Test {
 protected:
  // Separate from SetUp so that a test can first place a lock or start a rival, and can choose the
  // document class. A test that calls it twice closes everything and resets the manager in
  // between, or the old frame would be left without its manager.
  void open(wxClassInfo* documentClass = wxCLASSINFO(ProjectDocument)) {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ProjectView), documentClass);
  }
  void SetUp() override {
    plan = folder / "Plan.ovx";
    putFile(plan, projectfiletest::fileBytes(*projectfiletest::smallProject("Plan"), false));
  }
  // The manager is null when a test has already reset it. Windows are closed first because closing
  // them still uses the manager.
  void TearDown() override {
    if (manager) projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  // The suffix is appended to the whole name and does not replace the extension: Plan.ovx gives
  // Plan.ovx.lock.
  fs::path lock() const { return plan.string() + ".lock"; }
  // Gives null both for a failed open and for a document of another class, so one ASSERT_NE covers
  // both.
  ProjectDocument* documentOf(wxDocument* document) { return dynamic_cast<ProjectDocument*>(document); }

  ScratchFolder folder;
  fs::path plan;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  wxString told;
  wxString title;
};

}  // namespace

TEST_F(ProjectDocumentLock, AReadWriteOpenMakesTheLockFileAndClosingRemovesIt) {
  open();
  ProjectDocument* document = documentOf(manager->CreateDocument(plan.string(), wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->isReadOnly());
  EXPECT_TRUE(contentsOf(lock()).starts_with("owner: "));
  // The hold is this very process's own, so someoneHolds does not leave out its caller.
  EXPECT_TRUE(platform::someoneHolds(plan));
  // The frame title has no read-only mark.
  EXPECT_EQ(document->GetFirstView()->GetFrame()->GetLabel(), "Plan.ovx");
  ASSERT_TRUE(document->Close());
  // Deleting the last view also deletes the document, so the pointer must not be used after this
  // call.
  document->DeleteAllViews();
  wxtest::pumpPending();
  EXPECT_FALSE(fs::exists(lock()));
  EXPECT_FALSE(platform::someoneHolds(plan));
}

TEST_F(ProjectDocumentLock, CancelInTheFileInUseDialogOpensNothingAndLeavesTheLockAlone) {
  Holder holder(plan, folder.path());
  // Checked first, so that a child which failed to take the file is reported here and not as a
  // missing dialog further down.
  ASSERT_EQ(holder.result(), "read-write mine");
  const std::string lockBytes = contentsOf(lock());
  open();
  wxDocument* document = nullptr;
  wxString owner;
  wxTEST_DIALOG(document = manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_CANCEL, &owner));
  EXPECT_EQ(document, nullptr);
  EXPECT_TRUE(manager->GetDocuments().empty());
  EXPECT_EQ(contentsOf(lock()), lockBytes);
  EXPECT_FALSE(owner.empty());
}

TEST_F(ProjectDocumentLock, TheDialogShowsOwnerAtComputerAndTheOpeningTime) {
  // No process stands behind this lock, so what the dialog shows can come from the file's text
  // alone. Owner and computer are joined as bob@host7, and 20240304T090507 is shown as 2024-Mar-04
  // 09:05:07.
  putFile(lock(), "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n");
  open();
  wxString owner;
  wxString date;
  wxTEST_DIALOG(manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_CANCEL, &owner, &date));
  EXPECT_EQ(owner, "bob@host7");
  EXPECT_EQ(date, "2024-Mar-04 09:05:07");
}

TEST_F(ProjectDocumentLock, OpenReadOnlyWhileAnotherProgramHoldsTheFileSaysNothingMoreAndMakesNoLock) {
  Holder holder(plan, folder.path());
  const std::string lockBytes = contentsOf(lock());
  open();
  wxDocument* opened = nullptr;
  // LockAnswer is the sole dialog listed, so a message box following it would fail the test.
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_OK));
  ProjectDocument* document = documentOf(opened);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->isReadOnly());
  EXPECT_TRUE(document->GetFirstView()->GetFrame()->GetLabel().EndsWith(" Read-Only"));
  EXPECT_EQ(contentsOf(lock()), lockBytes);
  ASSERT_TRUE(document->Close());
  EXPECT_EQ(contentsOf(lock()), lockBytes) << "a reader never removes another's lock";
}

TEST_F(ProjectDocumentLock, RemoveLockWhileAnotherProgramHoldsTheFileOpensReadOnlyAndSaysWhy) {
  Holder holder(plan, folder.path());
  open();
  wxDocument* opened = nullptr;
  // The order of the answers is part of the check: first the file-in-use dialog, then the message.
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT),
                LockAnswer(FileLockedDialog::kRemoveLockId), MessageAnswer(told, wxID_OK, &title));
  ProjectDocument* document = documentOf(opened);
  ASSERT_NE(document, nullptr);
  // The lock file is gone although the child still runs. Removing it does not end the child's
  // hold, which is why the document still opens read-only.
  EXPECT_FALSE(fs::exists(lock()));
  EXPECT_EQ(told,
            "File Lock was removed but the operating system reports the file is currently open elsewhere. Project "
            "will be opened Read-Only.");
  EXPECT_EQ(title, "Project Opened Read-Only");
  EXPECT_TRUE(document->isReadOnly());
}

TEST_F(ProjectDocumentLock, ALockThatCannotBeRemovedOpensReadOnly) {
  // Nobody holds the project itself, so the failed removal is the one cause left for opening
  // read-only.
  putFile(lock(), "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n");
  open(wxCLASSINFO(StuckLockDocument));
  wxDocument* opened = nullptr;
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT),
                LockAnswer(FileLockedDialog::kRemoveLockId), MessageAnswer(told, wxID_OK, &title));
  ProjectDocument* document = documentOf(opened);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(told, "Could not remove file lock. Project will be opened Read-Only.");
  EXPECT_EQ(title, "Lock removal failed");
  EXPECT_TRUE(document->isReadOnly());
  EXPECT_FALSE(platform::someoneHolds(plan)) << "a viewer takes no hold";
}

TEST_F(ProjectDocumentLock, AFileHeldWithoutALockFileOrNotWritableOpensReadOnlyWithTheReason) {
  {
    Holder holder(plan, folder.path());
    // Leaves the child's hold without its lock file. The file-in-use dialog is therefore not
    // expected, and the message comes straight away.
    fs::remove(lock());
    open();
    wxDocument* opened = nullptr;
    wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT), MessageAnswer(told, wxID_OK, &title));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(told, "File is currently open elsewhere. Project will be opened Read-Only.");
    EXPECT_EQ(title, "Project Opened Read-Only");
    EXPECT_TRUE(documentOf(opened)->isReadOnly());
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
  // Without a lock the write failure is the first thing met. With one, the file-in-use dialog
  // comes before it, and answering OK still leads to the same message.
  for (const bool lockPresent : {false, true}) {
    SCOPED_TRACE(lockPresent);
    if (lockPresent) putFile(lock(), "owner: bob\n");
    open(wxCLASSINFO(UnwritableDocument));
    wxDocument* opened = nullptr;
    // Emptied so that the text from an earlier open cannot satisfy the check below.
    told.clear();
    if (lockPresent) {
      wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_OK),
                    MessageAnswer(told, wxID_OK, &title));
    } else {
      wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT),
                    MessageAnswer(told, wxID_OK, &title));
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(told, "Cannot open file for writing. Project will be opened Read-Only.");
    EXPECT_TRUE(documentOf(opened)->isReadOnly());
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }
}

TEST_F(ProjectDocumentLock, AStaleLockIsRecognisedAndRemoveLockOpensForWritingWithAFreshLock) {
  putFile(lock(), "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n");
  {
    open();
    // Must exist before the open, since the warning is logged while the document is being created.
    LogCapture log;
    wxTEST_DIALOG(manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_OK));
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, "was left by a program that is no longer running"));
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
    // Compared after closing: a document opened by answering OK leaves the stale lock as it found
    // it, so the second half starts from the same file.
    EXPECT_EQ(contentsOf(lock()), "owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n");
  }
  open();
  wxDocument* opened = nullptr;
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT),
                LockAnswer(FileLockedDialog::kRemoveLockId));
  ProjectDocument* document = documentOf(opened);
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->isReadOnly());
  // The first line now names the current user and no longer bob, so the lock was written anew.
  EXPECT_TRUE(contentsOf(lock()).starts_with("owner: " + platform::userName() + "\n"));
}

TEST_F(ProjectDocumentLock, ReadOnlyDocumentsSaveOnlyUnderANewNameAndNoSaveReplacesAHeldFile) {
  Holder holder(plan, folder.path());
  const std::string planBytes = contentsOf(plan);
  open();
  wxDocument* opened = nullptr;
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_OK));
  ProjectDocument* document = documentOf(opened);
  ASSERT_NE(document, nullptr);
  // Starts as true so that the check below proves the call returned false.
  bool saved = true;
  wxTEST_DIALOG(saved = document->OnSaveDocument(plan.string()), MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(saved);
  EXPECT_EQ(told,
            "Document was opened read-only and cannot be saved to its original filename. Use Save As to write to a "
            "new file.");
  EXPECT_EQ(title, "Read-Only project");

  const fs::path copy = folder / "Copy.ovx";
  ASSERT_TRUE(document->OnSaveDocument(copy.string()));
  // Saving under a new name turns the reader into a writer, with a hold and a lock of its own on
  // Copy.ovx.
  EXPECT_FALSE(document->isReadOnly());
  EXPECT_TRUE(fs::exists(copy.string() + ".lock"));
  EXPECT_TRUE(platform::someoneHolds(copy));

  // Saving onto the file the other program holds writes nothing.
  wxTEST_DIALOG(saved = document->OnSaveDocument(plan.string()), MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(saved);
  EXPECT_EQ(told, "File could not be opened for saving.");
  EXPECT_EQ(title, "Could not save");
  EXPECT_EQ(contentsOf(plan), planBytes);
  // and lets go of nothing the document held.
  EXPECT_TRUE(platform::someoneHolds(copy));
  EXPECT_TRUE(fs::exists(copy.string() + ".lock"));

  // A save under the own name keeps the hold on the new file and the lock.
  document->Modify(true);
  // Read before the save, so that a lock rewritten with different content would be noticed.
  const std::string lockBytes = contentsOf(copy.string() + ".lock");
  ASSERT_TRUE(document->OnSaveDocument(copy.string()));
  EXPECT_TRUE(platform::someoneHolds(copy));
  EXPECT_EQ(contentsOf(copy.string() + ".lock"), lockBytes);
  ASSERT_TRUE(document->Close());
  EXPECT_FALSE(fs::exists(copy.string() + ".lock"));
}

namespace {

// Waits for the program to have logged the fragment; a minute is only a guard
// against a program that hangs.
bool waitForLog(const fs::path& errors, const std::string& fragment) {
  // Rereads the whole file every 20 ms and looks for the fragment before checking the time. The
  // count covers the sleeps alone, so giving up, at 60020, takes at least a minute.
  for (int waited = 0; contentsOf(errors).find(fragment) == std::string::npos; waited += 20) {
    if (waited > 60000) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

TEST_F(ProjectDocumentLock, TheProgramHoldsItsProjectAgainstThisOneAndLetsGoOnSigterm) {
  // Declared before the program, and so destroyed after it, because the program's log lies under
  // this root.
  coretest::TemporaryHome home;
  const fs::path errors = home.root() / "stderr.txt";
  platform::ChildProcess program({ORVANTO_PROGRAM, plan.string()}, errors);
  ASSERT_TRUE(waitForLog(errors, "Time to load project")) << contentsOf(errors);
  const std::string planBytes = contentsOf(plan);
  EXPECT_TRUE(platform::someoneHolds(plan));

  open();
  wxDocument* opened = nullptr;
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT), LockAnswer(wxID_OK));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(documentOf(opened)->isReadOnly());

  const fs::path other = folder / "Other.ovx";
  putFile(other, projectfiletest::fileBytes(*projectfiletest::smallProject("Other"), false));
  // Other.ovx has no rival, so the refusal below comes from the hold on Plan.ovx. Its message
  // differs from the one a read-only document gives for its original name.
  ProjectDocument* document = documentOf(manager->CreateDocument(other.string(), wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  bool saved = true;
  wxTEST_DIALOG(saved = document->OnSaveDocument(plan.string()), MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(saved);
  EXPECT_EQ(told, "File could not be opened for saving.");
  EXPECT_EQ(title, "Could not save");
  EXPECT_EQ(contentsOf(plan), planBytes);

  program.askToEnd();
  EXPECT_EQ(program.waitForExit(std::chrono::seconds(60)), 0);
  // The lock is gone while this process still has the project open as a reader, so the program
  // that made it also removed it.
  EXPECT_FALSE(fs::exists(lock()));
}

TEST_F(ProjectDocumentLock, AKilledProgramLeavesItsLockWhichTheNextOpenRecognisesAsStale) {
  coretest::TemporaryHome home;
  const fs::path errors = home.root() / "stderr.txt";
  {
    // The block's end destroys the process object without askToEnd, so the program gets no chance
    // to remove its lock.
    platform::ChildProcess program({ORVANTO_PROGRAM, plan.string()}, errors);
    ASSERT_TRUE(waitForLog(errors, "Time to load project")) << contentsOf(errors);
  }  // killed
  ASSERT_TRUE(fs::exists(lock()));
  open();
  LogCapture log;
  wxDocument* opened = nullptr;
  wxTEST_DIALOG(opened = manager->CreateDocument(plan.string(), wxDOC_SILENT),
                LockAnswer(FileLockedDialog::kRemoveLockId));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "was left by a program that is no longer running"));
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(documentOf(opened)->isReadOnly());
  // The killed program can hold nothing any more, so this is the new document's own hold.
  EXPECT_TRUE(platform::someoneHolds(plan));
}
