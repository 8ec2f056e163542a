// Edit > Paste with whatever another program may have put on the clipboard.
#include "commandtesting.h"
#include "editingtesting.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"

#include "dialogs/dialogseam.h"
#include "dialogs/pastedialog.h"
#include "view/viewmenuhandlers.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using namespace orvanto;

namespace {

// Answers the Paste dialog with OK after clicking the mode's radio button.
class PasteAnswer : public DialogSeam {
 public:
  // The mode doubles as the window ID of its radio button. The flag belongs to the test and is
  // held by reference, because this object is gone with the seam by the time the flag is read.
  explicit PasteAnswer(int mode, bool& shown) : mode_(mode), shown_(shown) {}

  int showPaste(const DialogPlacement& placement, editing::PasteOptions& answer) override {
    return showPasteDialog(placement, answer, [this](PasteDialog& dialog) {
      shown_ = true;
      auto* button = dynamic_cast<wxRadioButton*>(dialog.FindWindow(mode_));
      // Setting a radio button from code raises no event, so the click is sent by hand. Without it
      // the dialog's own handler would not hear of the choice.
      button->SetValue(true);
      wxCommandEvent click(wxEVT_RADIOBUTTON, mode_);
      click.SetEventObject(button);
      button->GetEventHandler()->ProcessEvent(click);
      return wxID_OK;
    });
  }

 private:
  int mode_;
  bool& shown_;
};

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string and no error here.
std::string fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "clipboard" / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// As Edit > Copy offers them: eight spaces, the text, a NUL, eight NULs.
std::string clipboardBuffer(const std::string& text) { return std::string(8, ' ') + text + std::string(9, '\0'); }

// Opens a project with one document and view per test and pastes into it. The text form of the
// schedule, taken right after loading, is the yardstick for "nothing changed" and for a complete
// undo.
class PasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager);
    const auto path = folder / "quay.ovx";
    filetest::putFile(path, projectfiletest::fileBytes(*editingtest::projectWithFoundation("Quay wall"), false));
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(path.string(), wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    view = dynamic_cast<ProjectView*>(document->GetFirstView());
    before = schedule();
  }
  // The clipboard is shared by the whole desktop and outlives the window, so what a test put there
  // is removed before the next one runs.
  void TearDown() override {
    projectwindowtest::emptyClipboard();
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  std::string schedule() const {
    return commandtest::canonicalSchedule(*document->getProjectManager().getActiveActivityManager());
  }
  // The clipboard takes ownership of the data object, so callers pass one made with new and must
  // not delete it.
  static void offer(wxDataObject* data) {
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->SetData(data));
    wxTheClipboard->Close();
  }
  static void offerActivities(const std::string& bytes) {
    auto* data = new wxCustomDataObject(wxDataFormat("schedule/activity"));
    // The length is passed explicitly, so NULs inside the buffer survive and an empty buffer can
    // be offered as well.
    data->SetData(bytes.size(), bytes.data());
    offer(data);
  }
  // Calls the handler directly instead of sending a menu event, so the paste runs whatever the
  // state of the menu item.
  void paste() {
    wxCommandEvent event(wxEVT_MENU, command::Paste);
    view->getMenuHandlers().get<ClipboardCommands>().onEditPaste(event);
  }
  // Checks the history as well as the content, since a command that changes nothing would still
  // leave an undo step.
  void expectUnchanged() {
    EXPECT_EQ(schedule(), before);
    EXPECT_FALSE(document->GetCommandProcessor()->CanUndo());
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  ProjectView* view = nullptr;
  std::string before;
};

}  // namespace

TEST_F(PasteTest, TextOfAnotherProgramIsNoActivities) {
  offer(new wxTextDataObject("hello"));
  LogCapture log;
  paste();
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "No activities on the clipboard."));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, ""));
  expectUnchanged();
}

// All of these carry the activity format, so the handler has to try to read them. They range from
// no bytes to well-formed XML with the wrong root. The last adds its NUL separately, because a
// string built from a literal ends before one.
TEST_F(PasteTest, UnreadableActivitiesAreToldAndChangeNothing) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not xml", "not xml"},
      {"zero bytes", ""},
      {"one byte", "<"},
      {"no NUL at all", "<bundle><activities>"},
      {"another root", std::string("<?xml version=\"1.0\"?><project/>") + '\0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offerActivities(c.bytes);
    wxString told;
    wxString title;
    // Catches the message box, stores its text and title in the two strings and answers OK, so the
    // test does not wait for a user.
    wxTEST_DIALOG(paste(), MessageAnswer(told, wxID_OK, &title));
    EXPECT_EQ(told, "The activities on the clipboard could not be read.");
    EXPECT_EQ(title, "Paste");
    expectUnchanged();
  }
}

// A bundle without activities is readable, so no error message appears. The entering and leaving
// lines show that the handler ran to its end.
TEST_F(PasteTest, AnEmptyBundleOpensNoDialog) {
  offerActivities(clipboardBuffer("<bundle/>"));
  LogCapture log;
  paste();
  EXPECT_FALSE(log.contains(google::GLOG_WARNING, ""));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering Edit > Paste"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Leaving Edit > Paste"));
  expectUnchanged();
}

TEST_F(PasteTest, ForeignItemsAreLeftOutOneWarningEach) {
  offerActivities(clipboardBuffer(fixture("foreign-items.xml")));
  LogCapture log;
  bool shown = false;
  {
    // Set up just around the paste; the flag shows afterwards that the dialog was really reached.
    const ScopedDialogSeam seam(std::make_unique<PasteAnswer>(10002, shown));
    paste();
  }
  EXPECT_TRUE(shown);
  // The relationship to ZZ, the one without a lag, the one of an unknown
  // type, the lines "x" and of Q9, the calendar "Missing", the second A1.
  EXPECT_EQ(log.count(google::GLOG_WARNING, ""), 7) << [&] {
    // Runs on failure alone and lists the captured log lines, so one can see which warning is
    // missing or extra.
    std::string text;
    for (const auto& line : log.lines()) text += line.text + "\n";
    return text;
  }();
  const schedule::ActivityManager& pasted = *document->getProjectManager().getActiveActivityManager();
  const schedule::Activity* a1 = pasted.findActivityById("A1");
  const schedule::Activity* a2 = pasted.findActivityById("A2");
  ASSERT_NE(a1, nullptr);
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(a1->getDescription(), "Alpha");
  EXPECT_TRUE(pasted.usesDefaultCalendar(a2));
  // Exactly one relationship survives, from A1 to A2; the three foreign ones named above must
  // leave no trace.
  ASSERT_EQ(a1->getSuccessors().size(), 1u);
  EXPECT_EQ(a1->getSuccessors().front().getSuccessor(), a2);
  EXPECT_TRUE(a1->getPredecessors().empty());
  // The whole paste is a single command, so one undo has to restore the schedule taken in SetUp().
  EXPECT_EQ(document->GetCommandProcessor()->GetCommands().GetCount(), 1u);
  EXPECT_EQ(document->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Paste Activities");

  document->GetCommandProcessor()->Undo();
  EXPECT_EQ(schedule(), before);
}
