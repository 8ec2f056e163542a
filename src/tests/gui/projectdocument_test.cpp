/*
 * Drives project documents and their windows as the program does: project files are written to a
 * scratch folder, opened through a document manager with an MDI parent frame, and examined through
 * the document, its view and the log. One group of tests covers opening, refusing, saving and
 * closing files, including saves made to fail; the other covers the view's menus, dock panes,
 * layouts and updates. Message boxes are answered by a hook, so a test names the boxes it expects
 * in advance. Windows are deleted by the event loop, so tests pump pending events before checking
 * what a close has left behind. The mouse handler and the application's top window are shared by
 * the whole process.
 */
#include "document/projectdocument.h"

#include "app/orvantoapp.h"
#include "bitmapmanager.h"
#include "box.h"
#include "document/projectviewupdatehintsobject.h"
#include "editingtesting.h"
#include "embeddedpictures.h"
#include "filelocks.h"
#include "ground/commandids.h"
#include "ground/framesizes.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "schedulevisualizer.h"
#include "scratchfolder.h"
#include "tieractor.h"
#include "view/custommdichildframe.h"
#include "view/dockmanager.h"
#include "view/editactivity.h"
#include "view/listcontrolview.h"
#include "view/mousehandler.h"
#include "view/networklinewindow.h"
#include "view/projectmenus.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"
#include "view/timescalewindow.h"
#include "view/unservedcommands.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/cmdproc.h>
#include <wx/docmdi.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

// The program's document set-up in small: a document manager with the one
// template, and an MDI parent frame with a five-field status bar on top.
class ProjectDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
  }

  void TearDown() override {
    projectwindowtest::closeEverything(*manager, parent);
    // The parent frame works through this manager, so the windows are closed first and the manager
    // is destroyed after them.
    manager.reset();
  }

  std::string writeFile(const std::string& name, const std::string& bytes) {
    const auto path = folder / name;
    filetest::putFile(path, bytes);
    return path.string();
  }

  // The view of the small project opened from a file; null when it did not open.
  ProjectView* openSmallProject() {
    const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
    wxDocument* document = manager->CreateDocument(path, wxDOC_SILENT);
    return document ? dynamic_cast<ProjectView*>(document->GetFirstView()) : nullptr;
  }

  // Members are destroyed in reverse order, so the folder declared first outlasts the manager that
  // opens files in it. GoogleTest makes a new fixture for each test, so tests that use the same
  // file name have folders of their own.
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
  // The title shows which file is open.
  EXPECT_EQ(frame->GetTitle(), "bridge.ovx");
  EXPECT_EQ(frame->GetName(), "frame");
  EXPECT_EQ(frame->GetMDIParent(), parent);
  // Its size is the parent's to give: on GTK a child frame is a page of the
  // parent's notebook, laid out while the loading window handles events.
}

TEST_F(ProjectDocumentTest, OpeningLogsTheFileAndTheTimeItTookAndLeavesTheDocumentUnmodified) {
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), true));
  // The capture starts before the open, because the lines checked below are written while
  // CreateDocument runs.
  LogCapture log;
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Opening file '" + path + "'"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Time to load project: "));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(document->GetDocumentSaved());

  // The view's own first update, then the one of the open, then the time.
  // The bar chart is laid out by the first alone: nothing changed since.
  std::vector<std::string> steps;
  for (const LogCapture::Line& line : log.lines()) {
    // The longer "  Reorganize all" has to be tried before "  Reorganize", which is a prefix of
    // it. In the other order a line "  Reorganize all" would be noted as "  Reorganize" and the
    // two updates could not be told apart. Log lines that match none of the prefixes are left out,
    // so other messages do not disturb the sequence.
    for (const char* step : {"  Reorganize all", "  Reorganize", "Time to organize project: ", "  Sync scrollbars",
                             "Time to load project: "}) {
      if (line.text.starts_with(step)) {
        steps.push_back(step);
        break;
      }
    }
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"  Reorganize", "Time to organize project: ", "  Sync scrollbars",
                                             "  Reorganize all", "  Sync scrollbars", "Time to load project: "}));
}

namespace {

// Notes the title, message and range of every progress window that handles
// an event while it watches.
class ProgressWindowWatch : public wxEventFilter {
 public:
  // wxWidgets keeps a plain pointer to the filter, so it has to be removed before this object
  // goes. The watch therefore covers the scope it is declared in.
  ProgressWindowWatch() { wxEvtHandler::AddFilter(this); }
  ~ProgressWindowWatch() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override {
    // The cast gives null for events from other objects and for events without an object, and
    // those are passed over. A progress window handles many events, but the set keeps equal
    // entries once, so a new entry appears when the title, message or range has changed.
    if (auto* shown = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject())) {
      seen.insert({shown->GetTitle().utf8_string(), shown->GetMessage().utf8_string(), shown->GetRange()});
    }
    // Event_Skip lets the event go on to its usual handlers, so watching does not change how the
    // window behaves.
    return Event_Skip;
  }

  std::set<std::tuple<std::string, std::string, int>> seen;
};

}  // namespace

TEST_F(ProjectDocumentTest, AFileIsReadBehindTheLoadingWindow) {
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
  ProgressWindowWatch watch;
  ASSERT_NE(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
  // Both entries come from the one open: the message moves on from "Loading ..." to "Reading
  // Storepoints" while the title and the range stay the same.
  EXPECT_TRUE(watch.seen.contains({"Loading Project", "Loading ...", 14}));
  EXPECT_TRUE(watch.seen.contains({"Loading Project", "Reading Storepoints", 14}));
}

TEST_F(ProjectDocumentTest, AFileThatCannotBeReadIsLoggedAndShownAndLeavesNoDocument) {
  struct Case {
    const char* name;
    std::string path;
    std::string logged;
    std::string message;
  };
  const std::string notAProject(300, 'x');
  // The header line announces a compressed body, but what follows is a run of one letter that does
  // not decompress. The file thus gets past the header check that stops the notes file and fails
  // at the next stage.
  const std::string damaged = "OVX!!!!|VERSION=4.6|COMPRESSION=yes|!!!!XVO\n" + std::string(300, 'z');
  // A time no date reader takes: a failure the reader has no sentence for.
  std::string undated = projectfiletest::fileBytes(*editingtest::projectWithFoundation("Plan"), false);
  const std::size_t start = undated.find("creation_time=\"");
  ASSERT_NE(start, std::string::npos);
  // The word goes in directly after the opening quote, so creation_time="X" becomes
  // creation_time="someday X". The XML stays well formed and the failure comes when the value is
  // read as a time. The search relies on the bytes being written as plain text, hence the false
  // passed to fileBytes above.
  undated.insert(start + std::string("creation_time=\"").size(), "someday ");
  const std::vector<Case> cases = {
      {"missing", (folder / "absent.ovx").string(), "File handle is not ok while deserializing",
       "File could not be opened."},
      {"not a project", writeFile("notes.ovx", notAProject),
       "User visible error deserializing project: ", projectfiletest::refusalOf(notAProject)},
      {"damaged compressed body", writeFile("damaged.ovx", damaged),
       "Could not decompress the file: ", "There was an error loading the file. File may be corrupt."},
      {"an unexpected failure", writeFile("undated.ovx", undated),
       "Unknown error deserializing project: ", "Encountered an error trying to load project.\n\nError Details: "},
  };
  // Holds the titles that differ from the usual one: "missing" expects "Open Error", while a name
  // not found here, such as "damaged compressed body", expects "Could not open project".
  const std::map<std::string, std::string> titles = {{"missing", "Open Error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text shown is compared by its beginning, and every string begins with an empty one, so
    // an empty expectation would let the check below pass on whatever was shown.
    ASSERT_FALSE(c.message.empty());
    LogCapture log;
    wxString shown;
    wxString title;
    wxDocument* document = nullptr;
    wxTEST_DIALOG(document = manager->CreateDocument(c.path, wxDOC_SILENT), MessageAnswer(shown, wxID_OK, &title));
    EXPECT_EQ(document, nullptr);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    // A prefix is compared because the last case's message goes on with details of the error after
    // "Error Details: ".
    EXPECT_TRUE(shown.utf8_string().starts_with(c.message)) << shown;
    EXPECT_EQ(title, titles.contains(c.name) ? titles.at(c.name) : "Could not open project");
    wxtest::pumpPending();
    EXPECT_TRUE(manager->GetDocuments().empty());
  }
}

TEST_F(ProjectDocumentTest, AFileWithAStorepointThatCannotBeReadOpensAndNamesItOnce) {
  auto project = projectfiletest::smallProject();
  project->createStorepoint("Baseline", true);
  std::string bytes = projectfiletest::fileBytes(*project, false);
  // The second storepoint's cost accounts section gets a name the reader does not know.
  const std::size_t baseline = bytes.find("name=\"Baseline\"");
  // The searches below start from this position, so without it the damage could fall in the first
  // storepoint, which has to stay readable.
  ASSERT_NE(baseline, std::string::npos);
  for (const std::string tag : {"<cost_accounts", "</cost_accounts"}) {
    const std::size_t at = bytes.find(tag, baseline);
    // Replaces the last letter of the tag name: "<cost_accounts" has 14 characters, so the one at
    // offset 13 turns into 'z' and gives "<cost_accountz". The closing tag is changed in the same
    // way, which keeps the XML well formed, so that the unknown name is the fault the reader
    // meets. An empty section may have no closing tag, and then there is nothing to change.
    if (at != std::string::npos) bytes[at + tag.size() - 1] = 'z';
  }
  const std::string path = writeFile("dropped.ovx", bytes);

  wxString shown;
  wxString title;
  wxDocument* document = nullptr;
  // One answer is supplied, so the hook expects one box: a second warning about the same
  // storepoint would fail the test.
  wxTEST_DIALOG(document = manager->CreateDocument(path, wxDOC_SILENT), MessageAnswer(shown, wxID_OK, &title));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(shown, "These storepoints could not be read and are not part of the project: Baseline");
  EXPECT_EQ(title, "Project Opened With Errors");
  EXPECT_EQ(document->GetViews().size(), 1u);
}

TEST_F(ProjectDocumentTest, ClosingAProjectEmptiesEveryStatusField) {
  const auto project = projectfiletest::smallProject("Plan");
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*project, false));
  ASSERT_NE(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
  wxStatusBar* bar = parent->GetStatusBar();
  // Filling the fields first makes sure that the empty texts found at the end come from the
  // closing and not from fields that had nothing in them.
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
  // With wxDOC_NEW the manager does not read the path, so it does not matter that no such file
  // exists. The document has neither a project nor a view until setProjectManager gives it its
  // project.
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
  // The activity is looked up again by its uuid, so the check does not depend on the pointer taken
  // before the change and its undoing.
  EXPECT_EQ(editingtest::findIn(edited, editingtest::kFoundationUuid)->getDescription(), "Foundation");
  // Undoing back to the state read from the file also takes the modified mark away, so closing now
  // would not ask about a change that no longer exists.
  EXPECT_FALSE(document->IsModified());
}

namespace {

// A write that fails as a full disk does.
std::ptrdiff_t diskFull(int, const void*, std::size_t) {
  // The save takes its reason from errno: ENOSPC becomes the "No space left on device" that the
  // tests below expect in the message. Returning -1 without setting errno would report whatever
  // error came last.
  errno = ENOSPC;
  return -1;
}

// A write that claims every byte and keeps none.
std::ptrdiff_t writesNothing(int, const void*, std::size_t size) { return static_cast<std::ptrdiff_t>(size); }

// Starts with a project already opened from plan.ovx and keeps the save question expected for it,
// together with the text and title of the last box answered. The tests call Close or
// OnSaveDocument on the document directly.
class ProjectDocumentCloseTest : public ProjectDocumentTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it makes the manager and the parent frame that the open
    // below needs.
    ProjectDocumentTest::SetUp();
    path = writeFile("plan.ovx", projectfiletest::fileBytes(*editingtest::projectWithFoundation("Plan"), false));
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    // Built from the name the document itself gives, so the expected question follows the title of
    // the document under test.
    question = "Do you want to save changes to document " + document->GetUserReadableName() + "?";
  }

  schedule::Layout& layout() { return *document->getProjectManager().getActiveLayout(); }

  // Asks Close, answering its one message box with `answer`.
  bool closeAnswering(int answer) {
    bool closed = true;
    // The texts of the previous call are cleared, otherwise a box that did not appear this time
    // could pass for shown with the old words.
    told.clear();
    title.clear();
    wxTEST_DIALOG(closed = document->Close(), MessageAnswer(told, answer, &title));
    return closed;
  }

  std::string path;
  ProjectDocument* document = nullptr;
  wxString question;
  wxString told;
  wxString title;
};

}  // namespace

TEST_F(ProjectDocumentCloseTest, AModifiedDocumentAsksWhetherToSaveAndCancelKeepsItOpen) {
  document->Modify(true);
  // Cancel has to make Close return false with nothing given up: the document stays modified and
  // in the manager's list.
  EXPECT_FALSE(closeAnswering(wxID_CANCEL));
  EXPECT_EQ(told, question);
  EXPECT_EQ(title, "Save Changes?");
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(manager->GetDocuments().Member(document));
}

TEST_F(ProjectDocumentCloseTest, ALayoutOnlyChangeBringsTheSaveQuestion) {
  struct Case {
    const char* name;
    std::function<void(schedule::Layout&)> change;
  };
  const Case cases[] = {
      {"marked modified", [](schedule::Layout& l) { l.setModified(true); }},
      {"Show Relationships toggled", [](schedule::Layout& l) { l.setShowRelationships(!l.getShowRelationships()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before this one left its mark on the layout, so the mark is taken off to give each
    // case the same start.
    layout().setModified(false);
    // With the document itself unmodified, the question that follows can come from the layout
    // alone.
    ASSERT_FALSE(document->IsModified());
    c.change(layout());
    EXPECT_FALSE(closeAnswering(wxID_CANCEL));
    EXPECT_EQ(told, question);
    EXPECT_EQ(title, "Save Changes?");
    EXPECT_TRUE(manager->GetDocuments().Member(document));
    // Gives the next case the unmodified document that its own check at the start asks for.
    document->Modify(false);
  }
}

TEST_F(ProjectDocumentCloseTest, ClosingLogsItOnceWhicheverWayTheDocumentCloses) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"by the document manager", [this] { EXPECT_TRUE(manager->CloseDocuments(true)); }},
      {"by its frame", [this] { EXPECT_TRUE(document->GetFirstView()->GetFrame()->Close()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case closes the document opened in SetUp, so the second finds the list empty and
    // opens the file again. The pointer has to be taken anew, because the old document has been
    // deleted.
    if (manager->GetDocuments().empty()) {
      document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
      ASSERT_NE(document, nullptr);
    }
    // Started after the reopening, so the capture holds this case's close and nothing of the one
    // before.
    LogCapture log;
    c.close();
    wxtest::pumpPending();
    EXPECT_TRUE(manager->GetDocuments().empty());
    // Closing by the manager starts at the document and closing by the frame starts at the window,
    // and the two paths meet on the way. An exact count catches a close that passes through the
    // logging step twice.
    EXPECT_EQ(log.count(google::GLOG_INFO, "Document closing successful"), 1);
  }
}

TEST_F(ProjectDocumentCloseTest, SavingUnderAnotherNameMakesThatTheProjectsFile) {
  const std::string other = (folder / "issued.ovx").string();
  // OnSaveDocument is called directly with the new path, so no file dialog comes in between. Both
  // the document's file name and the edited project's own record of its file have to follow.
  ASSERT_TRUE(document->OnSaveDocument(other));
  EXPECT_EQ(document->GetFilename(), other);
  EXPECT_EQ(document->getEditedProject().getFile(), other);
}

TEST_F(ProjectDocumentCloseTest, InCpmCheckingModeClosingAsksFirstAndNoKeepsTheDocumentAndAsksAgain) {
  auto* view = dynamic_cast<ProjectView*>(document->GetFirstView());
  ASSERT_NE(view, nullptr);
  // The mode belongs to the view's menu handlers and not to the document. The document is
  // unmodified here, so this question comes without the one about saving.
  view->getMenuHandlers().get<CpmCheckerWalk>().setCpmCheckingMode(true);
  // The second round shows that a No leaves the checking mode on: if answering switched it off,
  // the next Close would not ask and would go through.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    EXPECT_FALSE(closeAnswering(wxID_NO));
    EXPECT_EQ(title, "CPM Checker");
    EXPECT_EQ(told,
              "You are currently in CPM Checking mode. Changes made will be saved,\n"
              "but you won't be able to continue where you left off here if you close.\n"
              "Are you sure you want to close?");
    EXPECT_TRUE(manager->GetDocuments().Member(document));
  }
}

TEST_F(ProjectDocumentCloseTest, ASuccessfulSaveLeavesTheNewFileAndNoBackup) {
  document->Modify(true);
  // Document and layout are marked separately, so both are set here to show that one successful
  // save clears both.
  layout().setModified(true);
  ASSERT_TRUE(document->OnSaveDocument(path));
  EXPECT_FALSE(document->IsModified());
  EXPECT_FALSE(layout().isModified());
  // The lock file belongs to the document that is still open, so it stays beside the project. A
  // backup made during the save has to be gone by now.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"plan.ovx", "plan.ovx.lock"}));
  // Compares the file with a fresh serialization of the project in memory, so a shortened or
  // outdated file would not pass.
  EXPECT_EQ(filetest::contentsOf(path), projectfiletest::fileBytes(document->getProjectManager(), false));
}

TEST_F(ProjectDocumentCloseTest, SavingOverAnExistingFileThatFailsLeavesItAndABackupEqualToIt) {
  const std::string other = writeFile("other.ovx", "what the other file held");
  // Replaces the writing step, so the save fails at the point where the bytes should reach the
  // disk. The target is another existing file, which this document did not open.
  document->setSaveSteps(SaveSteps{diskFull, {}});
  document->Modify(true);
  bool saved = true;
  wxTEST_DIALOG(saved = document->OnSaveDocument(other), MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(saved);
  EXPECT_EQ(told, "The project could not be saved: writing it failed (No space left on device).");
  EXPECT_EQ(title, "Save Error");
  EXPECT_EQ(filetest::contentsOf(other), "what the other file held");
  // The backup's name puts ".backup" before the extension, so other.ovx gives other.backup.ovx. It
  // stays after a failed save, while a successful one removes it.
  EXPECT_EQ(filetest::contentsOf(folder / "other.backup.ovx"), "what the other file held");
  EXPECT_TRUE(document->IsModified());
  // A failed save under another name must not move the document to that name: the next plain save
  // still has to go to plan.ovx.
  EXPECT_EQ(document->GetFilename(), path);
}

TEST_F(ProjectDocumentCloseTest, ASaveWhoseBytesNeverReachTheDiskLeavesTheFileHeldAndTheDocumentModified) {
  const std::string before = filetest::contentsOf(path);
  // This write reports success for every byte, so its return value shows no error. The save finds
  // out from the size of the file it has just written, and that has to happen before the old file
  // is replaced.
  document->setSaveSteps(SaveSteps{writesNothing, {}});
  document->Modify(true);
  LogCapture log;
  bool saved = true;
  wxTEST_DIALOG(saved = document->OnSaveDocument(path), MessageAnswer(told, wxID_OK, &title));
  EXPECT_FALSE(saved);
  EXPECT_EQ(told, "The project could not be saved: the file written was empty.");
  EXPECT_EQ(title, "Save Error");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "File which was just saved has zero bytes"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not save document"));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(filetest::contentsOf(path), before);
  EXPECT_EQ(filetest::contentsOf(folder / "plan.backup.ovx"), before);
  // No temporary file: only the project, its lock file and the backup.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"plan.ovx", "plan.ovx.lock", "plan.backup.ovx"}));
  // The file under the name is still the one this document holds.
  EXPECT_EQ(platform::holdForWriting(path).outcome, platform::HoldOutcome::HeldElsewhere);
  EXPECT_EQ(document->GetFilename(), path);
}

TEST_F(ProjectDocumentCloseTest, AfterAYesWhoseSaveFailedALayoutOnlyChangeStillBringsTheQuestion) {
  const schedule::Activity* foundation =
      editingtest::findIn(document->getEditedProject(), editingtest::kFoundationUuid);
  ASSERT_NE(foundation, nullptr);
  ASSERT_TRUE(document->submit(std::make_unique<editingtest::ChangeDescription>(*foundation, "Piled foundation")));
  document->setSaveSteps(SaveSteps{diskFull, {}});
  wxString failure;
  bool closed = true;
  // Two boxes are expected in this order: the save question, answered Yes, and then the failure of
  // the save that the Yes started. Close has to return false, since closing now would lose the
  // edit.
  wxTEST_DIALOG(closed = document->Close(), MessageAnswer(told, wxID_YES), MessageAnswer(failure));
  EXPECT_FALSE(closed);
  EXPECT_EQ(failure, "The project could not be saved: writing it failed (No space left on device).");

  // Back to the file's state; only the layout differs from it now.
  ASSERT_TRUE(document->GetCommandProcessor()->Undo());
  ASSERT_FALSE(document->IsModified());
  // The earlier Yes saved nothing, so it must not count as an answer for later closes. The
  // layout's mark alone has to bring the question again.
  layout().setModified(true);
  EXPECT_FALSE(closeAnswering(wxID_CANCEL));
  EXPECT_EQ(told, question);
}

// ---- The project view ----

TEST_F(ProjectDocumentTest, TheViewHoldsItsWindowsUnderTheirNamesAndShowsTheStatusTexts) {
  auto project = editingtest::projectWithFoundation("Plan");
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*project, false));
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  wxWindow* frame = document->GetFirstView()->GetFrame();
  ASSERT_NE(frame, nullptr);
  // The search is limited to this frame and the windows below it, so windows of the same name
  // elsewhere in the program cannot satisfy it.
  for (const char* name : {"splitter", "splitterWindow", "graphssuperwindow"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(wxWindow::FindWindowByName(name, frame), nullptr);
  }
  // The activity table is a "panel" under the header.
  const ListControlView* table = dynamic_cast<ProjectView*>(document->GetFirstView())->getListControlView();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetName(), "panel");
  // The chart, and the timescale above it, go by the name "panel".
  wxWindow* chart = dynamic_cast<ProjectView*>(document->GetFirstView())->getChartWindow();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetName(), "panel");
  // The timescale has to be a sibling of the chart, so it is looked for among the children of the
  // chart's parent. It is recognized by its class, because the name "panel" is shared by several
  // windows.
  const wxWindowList& besideChart = chart->GetParent()->GetChildren();
  EXPECT_TRUE(std::any_of(besideChart.begin(), besideChart.end(), [](wxWindow* window) {
    return dynamic_cast<TimescaleWindow*>(window) != nullptr && window->GetName() == "panel";
  }));
  EXPECT_FALSE(wxWindow::FindWindowByName("graphssuperwindow", frame)->IsShown());
  // The header and the gutter are "panel"s, known to the view.
  auto* view = dynamic_cast<ProjectView*>(document->GetFirstView());
  ASSERT_NE(view->getHeaderWindow(), nullptr);
  // The minimum width is given in display-independent units, so the expected 40 is converted for
  // the frame's display before comparing.
  EXPECT_EQ(view->getGutterWindow()->GetMinSize().GetWidth(), frame->FromDIP(40));
  wxStatusBar* bar = parent->GetStatusBar();
  // Compared by its beginning, so that further text may follow the count in this field.
  EXPECT_TRUE(bar->GetStatusText(2).StartsWith("1 of 1 activity visible")) << bar->GetStatusText(2);
  EXPECT_FALSE(bar->GetStatusText(0).empty());
  EXPECT_FALSE(bar->GetStatusText(1).empty());
}

TEST_F(ProjectDocumentTest, TheTimescaleShowsTheTiersOfTheActiveLayout) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  const wxWindowList& besideChart = static_cast<wxWindow*>(view->getChartWindow())->GetParent()->GetChildren();
  const auto found = std::find_if(besideChart.begin(), besideChart.end(),
                                  [](wxWindow* window) { return dynamic_cast<TimescaleWindow*>(window) != nullptr; });
  ASSERT_NE(found, besideChart.end());
  const auto* timescale = dynamic_cast<TimescaleWindow*>(*found);
  schedule::ProjectManager& project = *view->getVisualizedProject();
  // One child stands for each tier shown, and the small project's layout shows three.
  EXPECT_EQ(timescale->getTierBox()->getChildren().size(), 3u);

  std::unique_ptr<schedule::Layout> daysOnly = project.getActiveLayout()->cloneAs("Days only");
  schedule::TimescaleTiers tiers = daysOnly->getTimescaleTiers();
  // With the tiers at index 0 and 1 hidden, the one at index 2 is left, so the box should come
  // down from three children to one.
  tiers.tiers[0].shown = false;
  tiers.tiers[1].shown = false;
  daysOnly->setTimescaleTiers(tiers);
  // Read before the move below, which leaves daysOnly null.
  const schedule::Uuid uuid = daysOnly->getUuid();
  ASSERT_TRUE(project.addLayout(std::move(daysOnly)));
  ASSERT_TRUE(project.setActiveLayout(uuid));

  // No hint is posted and no events are pumped after the switch, so the timescale has to follow
  // the active layout by itself.
  const auto& shown = timescale->getTierBox()->getChildren();
  ASSERT_EQ(shown.size(), 1u);
  // Addresses are compared, not contents: the actor has to refer to the tier kept in the active
  // layout itself. The local copy in tiers, or the tier of the earlier layout, would not do.
  EXPECT_EQ(&dynamic_cast<const visualization::TierActor&>(*shown.front().actor).getTier(),
            &project.getActiveLayout()->getTimescaleTiers().tiers[2]);
}

TEST_F(ProjectDocumentTest, HintsSentWhileTheViewHoldsUpdatesAreMergedIntoOne) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());

  // While updates are held, a hint is put aside instead of being carried out, which makes it
  // possible to read the merged result.
  view->holdUpdates();
  ProjectViewUpdateHints first(editing::ProjectViewUpdateHints::Chart, "a");
  ProjectViewUpdateHints second(editing::ProjectViewUpdateHints::ActivityTable, "b");
  document->UpdateAllViews(nullptr, &first);
  document->UpdateAllViews(nullptr, &second);
  // Flags are joined and reasons strung together in the order sent: Chart with reason "a" and
  // ActivityTable with reason "b" give ChartAndTable with "a, b".
  EXPECT_EQ(view->getUpdatePipeline().getPendingHint(),
            editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::ChartAndTable, "a, b"));
  // An update without a hint counts as DefaultFlags with the reason "default". It is added to what
  // is pending and does not replace it.
  document->UpdateAllViews(nullptr, nullptr);
  EXPECT_EQ(view->getUpdatePipeline().getPendingHint(),
            editing::ProjectViewUpdateHints(
                editing::ProjectViewUpdateHints::ChartAndTable | editing::ProjectViewUpdateHints::DefaultFlags,
                "a, b, default"));
  view->releaseUpdates();
  // The release uses the pending hint up, so nothing remains that a later update could carry out a
  // second time.
  EXPECT_EQ(view->getUpdatePipeline().getPendingHint().getFlags(), 0u);
}

TEST_F(ProjectDocumentTest, TheDockPanesStartAsTheProjectWindowPlacesThemAndFollowTheirToggles) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  wxAuiManager& dock = *view->getDockManager();
  struct Case {
    const char* name;
    const char* caption;
    int direction;  // -1: floating
    bool shown;
  };
  const Case cases[] = {
      {"view", "", wxAUI_DOCK_CENTRE, true},
      {"acs", "Activity Code Editor", wxAUI_DOCK_TOP, false},
      {"ae", "Activity Editor", wxAUI_DOCK_BOTTOM, true},
      {"tasknotes", "Task Notes Editor", wxAUI_DOCK_RIGHT, false},
      {"userdefined", "User Defined Fields", wxAUI_DOCK_RIGHT, false},
      {"loosetext", "Text Editor", -1, false},
      {"pred", "Predecessors", wxAUI_DOCK_TOP, false},
      {"succ", "Successors", wxAUI_DOCK_TOP, false},
      {"resources", "Resources", wxAUI_DOCK_TOP, false},
  };
  // Comparing the number of panes catches one added to the window without a row in this table,
  // which the loop alone would miss.
  EXPECT_EQ(dock.GetAllPanes().GetCount(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxAuiPaneInfo& pane = dock.GetPane(c.name);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, c.caption);
    if (c.direction < 0) {
      EXPECT_TRUE(pane.IsFloating());
    } else {
      EXPECT_EQ(pane.dock_direction, c.direction);
    }
    EXPECT_EQ(pane.IsShown(), c.shown);
    // The centre pane holds the view itself and is not one of the panes to be toggled, so the rest
    // of the loop leaves it out.
    if (std::string_view(c.name) == "view") continue;
    EXPECT_EQ(view->isDockPaneShown(c.name), c.shown);
    // One toggle turns the state round and the loop does not turn it back. The check of the close
    // button below depends on this, since it needs "pred" to be shown.
    view->toggleDockPane(c.name);
    EXPECT_EQ(view->isDockPaneShown(c.name), !c.shown);
  }

  // The pane's own close button.
  ASSERT_TRUE(view->isDockPaneShown("pred"));
  // Sends the dock manager the event that a click on the pane's close button causes. The view's
  // answer has to follow the pane's real state, although its own toggle was not used.
  wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
  close.SetManager(&dock);
  close.SetPane(&dock.GetPane("pred"));
  dock.ProcessEvent(close);
  EXPECT_FALSE(view->isDockPaneShown("pred"));

  // The two calls treat an unknown name differently: asking for its state throws a logic_error,
  // while toggling it does nothing.
  EXPECT_THROW(view->isDockPaneShown("no such pane"), std::logic_error);
  view->toggleDockPane("no such pane");
}

TEST_F(ProjectDocumentTest, TheGraphsComeBackAtTheShareOfTheHeightTheyHadWhenHidden) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  auto* splitter = dynamic_cast<wxSplitterWindow*>(wxWindow::FindWindowByName("splitter", view->GetFrame()));
  ASSERT_NE(splitter, nullptr);
  // Floating the pane frees the splitter from the docking layout, so its size can be set to 600 by
  // 400 whatever the size of the screen or the frame.
  view->getDockManager()->GetPane("view").Float().FloatingSize(600, 400);
  view->getDockManager()->Update();
  splitter->SetClientSize(600, 400);
  ASSERT_EQ(splitter->GetClientSize().GetHeight(), 400);

  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_FALSE(bar->IsChecked(command::ViewTimescaledGraphs));

  view->setGraphsShown(true);
  ASSERT_TRUE(splitter->IsSplit());
  EXPECT_TRUE(bar->IsChecked(command::ViewTimescaledGraphs));
  EXPECT_TRUE(view->isTimescaledGraphShown());
  // At a height of 400 a sash at 300 stands at three quarters. The height is the same when the
  // graphs return, so three quarters of 400 gives 300 again.
  splitter->SetSashPosition(300);
  view->setGraphsShown(false);
  EXPECT_FALSE(splitter->IsSplit());
  EXPECT_FALSE(bar->IsChecked(command::ViewTimescaledGraphs));
  EXPECT_FALSE(view->isTimescaledGraphShown());
  view->setGraphsShown(true);
  EXPECT_EQ(splitter->GetSashPosition(), 300);
  // The layout keeps the choice, and choosing changes it.
  schedule::Layout& layout =
      *dynamic_cast<ProjectDocument*>(view->GetDocument())->getProjectManager().getActiveLayout();
  EXPECT_TRUE(layout.getGraphsShown());
  EXPECT_TRUE(layout.isModified());
  // Showing the graphs has marked the layout already, so the mark is cleared to let the check
  // below see the one made by hiding them.
  layout.setModified(false);
  view->setGraphsShown(false);
  EXPECT_FALSE(layout.getGraphsShown());
  EXPECT_TRUE(layout.isModified());
}

TEST_F(ProjectDocumentTest, EscapeCancelsTheViewsMouseGestureAndRepaintsIt) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  MouseHandler& mouse = MouseHandler::instance();
  ASSERT_TRUE(mouse.startAction(std::make_shared<MouseAction>(view), MouseSource::BarChart));
  // Held so that the repaint requested by Escape stays pending, where its flags and its reason can
  // be read.
  view->holdUpdates();

  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  // The key is handed straight to the frame's handlers, so the test does not depend on which
  // window has the keyboard focus.
  view->GetFrame()->ProcessWindowEvent(escape);
  EXPECT_EQ(mouse.getAction(), nullptr);
  EXPECT_EQ(
      view->getUpdatePipeline().getPendingHint(),
      editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "mdi frame key down"));

  // Without a gesture under way the key asks for nothing.
  view->releaseUpdates();
  // Releasing and holding again empties the pending hint, so flags found after the second Escape
  // could have come from that key alone.
  view->holdUpdates();
  view->GetFrame()->ProcessWindowEvent(escape);
  EXPECT_EQ(view->getUpdatePipeline().getPendingHint().getFlags(), 0u);
  view->releaseUpdates();
}

TEST_F(ProjectDocumentTest, ClosingTheViewEndsAGestureBegunInIt) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(MouseHandler::instance().startAction(std::make_shared<MouseAction>(view), MouseSource::BarChart));
  EXPECT_TRUE(manager->CloseDocuments(true));
  // The handler is a single instance for the whole process and outlives the view. A gesture left
  // in it would go on after the view it was made for has closed.
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
}

// The flags are compared as well, so both keys have to work without Ctrl, Shift or Alt. The
// comparison also fixes the order and rules out further keys.
TEST(ProjectWindowKeys, F9SchedulesNowAndInsertInsertsAnActivity) {
  std::vector<std::tuple<int, int, int>> keys;
  for (const wxAcceleratorEntry& key : projectWindowKeys()) {
    keys.emplace_back(key.GetFlags(), key.GetKeyCode(), key.GetCommand());
  }
  EXPECT_EQ(keys, (std::vector<std::tuple<int, int, int>>{{wxACCEL_NORMAL, WXK_F9, command::ScheduleNow},
                                                          {wxACCEL_NORMAL, WXK_INSERT, command::InsertActivity}}));
}

TEST_F(ProjectDocumentTest, TheProjectWindowsMenusAreInTheirOrderAndDevToolsComeBeforeHelp) {
  for (const bool developerTools : {false, true}) {
    SCOPED_TRACE(developerTools);
    ProjectMenus menus;
    menus.file = new wxMenu;
    menus.edit = new wxMenu;
    menus.view = new wxMenu;
    menus.insert = new wxMenu;
    menus.format = new wxMenu;
    menus.tools = new wxMenu;
    menus.schedule = new wxMenu;
    menus.info = new wxMenu;
    menus.help = new wxMenu;
    // Takes the menus made above and puts them on a new bar, which comes back in menus.bar.
    createProjectMenus(*parent, developerTools, menus);
    std::vector<std::string> titles;
    for (std::size_t at = 0; at < menus.bar->GetMenuCount(); ++at) {
      titles.push_back(menus.bar->GetMenuLabel(at).utf8_string());
    }
    std::vector<std::string> expected = {"&File",  "&Edit",     "&View", "&Insert", "F&ormat",
                                         "&Tools", "&Schedule", "&Info", "&Help"};
    // end() - 1 is the position of "&Help", so the new title goes in before it: nine titles become
    // ten, with "&DEVTOOLS" at index 8 and "&Help" moved to index 9.
    if (developerTools) expected.insert(expected.end() - 1, "&DEVTOOLS");
    EXPECT_EQ(titles, expected);
    // The view's developer commands and the main frame's work.
    for (const int id : {command::ToggleFps, command::ForceCrash, command::ShowLog, command::StartConversionServer,
                         command::BtrieveAvailable, command::ExperimentalScheduler, command::DecompressProject,
                         command::XerToSqlite, command::ExportDot, command::HighlightXerDifferences}) {
      if (!developerTools) continue;
      SCOPED_TRACE(id);
      ASSERT_NE(menus.bar->FindItem(id), nullptr);
      EXPECT_TRUE(menus.bar->FindItem(id)->IsEnabled());
    }
    // A menu bar owns the menus appended to it, so deleting it also frees the ones created at the
    // start of this round.
    delete menus.bar;
  }
}

TEST_F(ProjectDocumentTest, UndoInTheProjectWindowsEditMenuNamesTheLastCommand) {
  const std::string path =
      writeFile("quay.ovx", projectfiletest::fileBytes(*editingtest::projectWithFoundation("Quay wall"), false));
  auto* document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  const schedule::Activity* foundation =
      editingtest::findIn(document->getEditedProject(), editingtest::kFoundationUuid);
  ASSERT_NE(foundation, nullptr);
  ASSERT_TRUE(document->submit(std::make_unique<editingtest::ChangeDescription>(*foundation, "Piled foundation")));
  wxMenuBar* bar = dynamic_cast<wxFrame*>(document->GetFirstView()->GetFrame())->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  // GetItemLabelText leaves out the mnemonic and the shortcut. The command's name is looked for
  // inside the text, since the item begins with the word for undoing.
  EXPECT_TRUE(bar->FindItem(wxID_UNDO)->GetItemLabelText().Contains("Activity Change"))
      << bar->FindItem(wxID_UNDO)->GetItemLabelText();
}

TEST_F(ProjectDocumentTest, AProjectSavedDuringAnUpdateOpensInTheUpdatesMenuStateWithTheDataDateLine) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  auto* document = dynamic_cast<ProjectDocument*>(view->GetDocument());
  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  // Outside an update Begin Update and Update on Schedule are enabled, End
  // and Cancel Update disabled.
  const std::map<int, bool> outside = {{command::BeginUpdate, true},
                                       {command::EndUpdate, false},
                                       {command::CancelUpdate, false},
                                       {command::UpdateOnSchedule, true}};
  for (const auto& [id, on] : outside) EXPECT_EQ(bar->FindItem(id)->IsEnabled(), on) << id;

  schedule::ProjectManager& project = document->getProjectManager();
  // The update is begun on the project directly and not through the menu, so no question or dialog
  // comes up.
  ASSERT_TRUE(project.beginUpdate("Update 1", false));
  // Turned off before the save, so that finding it on at the end shows that opening the file
  // turned it on.
  view->setUpdateMode(false);
  const std::string saved = (folder / "statusing.ovx").string();
  ASSERT_TRUE(document->OnSaveDocument(saved));
  // The file is opened again in a new document, so document, view and bar have to be fetched anew
  // below. The old ones do not survive this close.
  ASSERT_TRUE(manager->CloseDocuments(true));
  wxtest::pumpPending();

  document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(saved, wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  view = dynamic_cast<ProjectView*>(document->GetFirstView());
  ASSERT_TRUE(view->isUpdateInProgress());
  bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  const std::map<int, bool> enabled = {{command::BeginUpdate, false},
                                       {command::EndUpdate, true},
                                       {command::CancelUpdate, true},
                                       {command::UpdateOnSchedule, false}};
  for (const auto& [id, on] : enabled) EXPECT_EQ(bar->FindItem(id)->IsEnabled(), on) << id;
  EXPECT_TRUE(view->getUpdateMode());
  // Putting the menus into the update's state is part of opening, not a change by the user. A mark
  // left here would bring the save question on a file just opened.
  EXPECT_FALSE(document->getProjectManager().getActiveLayout()->isModified());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ProjectDocumentTest, AViewMadeOnALayoutShowingTheGraphsShowsThemWithTheLayoutUnmodified) {
  auto* document = dynamic_cast<ProjectDocument*>(
      manager->CreateDocument((folder / "imported.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  auto project = projectfiletest::smallProject("Imported");
  // Set before the document receives the project, so the view made below meets a layout that
  // already asks for the graphs.
  project->getActiveLayout()->setGraphsShown(true);
  document->setProjectManager(std::move(project));
  // A new silent document has no view of its own, so the template makes one here, after the
  // project is in place.
  auto* view = dynamic_cast<ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isTimescaledGraphShown());
  wxMenuBar* bar = dynamic_cast<wxFrame*>(view->GetFrame())->GetMenuBar();
  EXPECT_TRUE(bar->IsChecked(command::ViewTimescaledGraphs));
  // Choosing the graphs through the view marks the layout as modified, but showing them because
  // the layout says so must not.
  EXPECT_FALSE(document->getProjectManager().getActiveLayout()->isModified());
}

TEST_F(ProjectDocumentTest, TheNetworkShowsTheGutterAndNoTableAndTheBarChartTheTableBesideTheChart) {
  auto* document = dynamic_cast<ProjectDocument*>(
      manager->CreateDocument((folder / "imported.ovx").string(), wxDOC_NEW | wxDOC_SILENT));
  ASSERT_NE(document, nullptr);
  auto project = projectfiletest::smallProject("Imported");
  schedule::Layout* layout = project->getActiveLayout();
  // An older file kept each view type's scale and zoom with the layout.
  tinyxml2::XMLDocument older;
  ASSERT_EQ(older.Parse(R"x(<layout><view_settings><scroll_position network_horizontal="1" network_vertical="2")x"
                        R"x( barchart_horizontal="3" barchart_vertical="4"/><device_per_base network="5")x"
                        R"x( barchart="9"/><zoom network="0.5" gantt="2"/></view_settings></layout>)x"),
            tinyxml2::XML_SUCCESS);
  // Takes a scale and a zoom for both kinds of view from the one element: 5 and 0.5 for the
  // network, 9 and 2 for the bar chart. The checks below find each value under its own kind.
  ASSERT_TRUE(layout->readViewSettings(older.RootElement()));
  layout->setViewKind(schedule::Layout::Network);
  // Clears the mark that the preparation may have left, so a mark found after the view is made
  // would come from making it.
  layout->setModified(false);
  document->setProjectManager(std::move(project));
  auto* view = dynamic_cast<ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
  ASSERT_NE(view, nullptr);
  // Fetched again from the document, which owns the project since the move.
  layout = document->getProjectManager().getActiveLayout();
  wxWindow* frame = view->GetFrame();
  auto* barSplitter = dynamic_cast<wxSplitterWindow*>(wxWindow::FindWindowByName("splitterWindow", frame));
  ASSERT_NE(barSplitter, nullptr);
  wxWindow* gutter = view->getGutterWindow();

  EXPECT_EQ(layout->getViewKind(), schedule::Layout::Network);
  EXPECT_EQ(layout->getNetworkZoom(), 0.5);
  EXPECT_EQ(layout->getBarChartZoom(), 2.0);
  // The visualizer works with the scale of the kind being shown, 5 for the network. It becomes 9
  // after the switch to the bar chart, with no value set in between.
  EXPECT_EQ(view->getVisualizer().getDevUnitsPerBaseUnit(), 5.0);
  EXPECT_FALSE(layout->isModified());
  EXPECT_FALSE(barSplitter->IsSplit());
  EXPECT_TRUE(gutter->IsShown());

  layout->setViewKind(schedule::Layout::BarChart);
  // Held so that the hint posted by updateLayout can be read before it is carried out. Its reason
  // says that the existing view was switched and none was created.
  view->holdUpdates();
  ASSERT_TRUE(view->updateLayout());
  EXPECT_EQ(
      view->getUpdatePipeline().getPendingHint(),
      editing::ProjectViewUpdateHints(editing::ProjectViewUpdateHints::LayoutSwitched, "update layout no creation"));
  view->releaseUpdates();
  EXPECT_EQ(view->getVisualizer().getDevUnitsPerBaseUnit(), 9.0);
  EXPECT_TRUE(barSplitter->IsSplit());
  EXPECT_FALSE(gutter->IsShown());
  // The sash stands one pixel beyond the table's width with the fraction cut off: a width of 300.6
  // would give 300 + 1 = 301.
  const int tableWidth = static_cast<int>(layout->getTableManager().getTableWidth(0)) + 1;
  EXPECT_EQ(barSplitter->GetSashPosition(), tableWidth);
}

TEST_F(ProjectDocumentTest, TheActivityEditorPaneTakesTheSizeOfItsRows) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  wxWindow* frame = view->GetFrame();
  EditActivity* editor = view->getActivityEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetName(), "panel");
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, editor);
  const wxSize rows = editor->GetSizer()->GetMinSize();
  // Four rows of fields: wider than any dock's least width, and taller than
  // one row.
  EXPECT_GT(rows.GetWidth(), frame->FromDIP(600));
  EXPECT_GT(rows.GetHeight(), frame->FromDIP(60));
  // Rows wider than any frame scroll sideways, the scroll bar below them.
  editor->GetSizer()->SetMinSize(wxSize(5000, 300));
  // The event is sent by hand with the frame's present size. What matters is that the frame's
  // handler runs and measures the editor's rows again.
  wxSizeEvent resized(frame->GetSize(), frame->GetId());
  resized.SetEventObject(frame);
  frame->ProcessWindowEvent(resized);
  const wxAuiPaneInfo& pane = view->getDockManager()->GetPane("ae");
  // The width stays that of the rows, and the height grows by the scroll bar below them: with a
  // bar of 15 pixels it would be 315. Minimum, best and maximum size are equal, so the pane is
  // held at just this size.
  const wxSize expected(5000, 300 + scrollBar);
  EXPECT_EQ(pane.min_size, expected);
  EXPECT_EQ(pane.best_size, expected);
  EXPECT_EQ(pane.max_size, expected);
}

TEST_F(ProjectDocumentTest, TheEditPanesAreRefreshedWhenTheActivityCodePaneMovesToAnotherSide) {
  ProjectView* view = openSmallProject();
  ASSERT_NE(view, nullptr);
  // Nothing is selected: a refreshed editor shows an empty, disabled pane.
  EditActivity* editor = view->getActivityEditor();
  ASSERT_NE(editor, nullptr);
  DockManager& dock = *view->getDockManager();
  struct Case {
    const char* name;
    const char* pane;
    std::function<void(wxAuiPaneInfo&)> move;
    bool refreshed;
  };
  const Case cases[] = {
      {"codes to the bottom", "acs", [](wxAuiPaneInfo& p) { p.Bottom().Layer(3).Row(0); }, true},
      {"codes floating", "acs", [](wxAuiPaneInfo& p) { p.Float(); }, true},
      {"task notes to the left", "tasknotes", [](wxAuiPaneInfo& p) { p.Left(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Enabled by hand so that a refresh leaves a trace: with nothing selected it disables the
    // editor again. An editor still enabled after the move was therefore not refreshed.
    editor->Enable();
    wxAuiPaneInfo& pane = dock.GetPane(c.pane);
    // The move is made on a copy, because ProcessDockResult needs the pane's old place and the new
    // one to tell whether the side has changed.
    wxAuiPaneInfo moved = pane;
    c.move(moved);
    EXPECT_TRUE(dock.ProcessDockResult(pane, moved));
    EXPECT_EQ(editor->IsThisEnabled(), !c.refreshed);
  }
  editor->Enable();
  // Calls the refresh directly to show that it does disable the editor, which is the sign the
  // cases above rely on.
  view->refreshEditPanes(false);
  EXPECT_FALSE(editor->IsThisEnabled());
}

// On GTK a project window is a page of the main frame's notebook and keeps no
// icon of its own to check.
TEST(ProjectWindowIcon, TheProgramsPicturesHoldTheDocumentIconInEverySize) {
  // A manager of its own, not the shared instance, so the count does not depend on what other
  // tests have registered.
  BitmapManager pictures;
  for (const PictureSet* set : embeddedPictureSets()) registerPictureSet(pictures, *set);
  EXPECT_EQ(pictures.getIcons(kDocumentIcon).GetIconCount(), 3u);
}

TEST_F(ProjectDocumentTest, WithoutTheMainFrameNoViewIsMadeAndTheOpenFails) {
  const std::string path = writeFile("plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
  auto* plain = new wxFrame(nullptr, wxID_ANY, "not the main frame");
  // The view looks for its parent frame in the application's top window. A plain wxFrame there is
  // no MDI parent, so the project can be read but its window cannot be made.
  wxTheApp->SetTopWindow(plain);
  LogCapture log;
  EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
  plain->Destroy();
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Fatal Error: Could not create ProjectView frame."));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create view"));
  // Lets the deletions put off during the failed open and by Destroy take place before the list of
  // documents is checked.
  wxtest::pumpPending();
  EXPECT_TRUE(manager->GetDocuments().empty());
}
