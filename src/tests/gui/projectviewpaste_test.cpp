// Edit > Paste with whatever another program may have put on the clipboard.
#include "commandtesting.h"
#include "editingtesting.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/dataobj.h>

#include <memory>
#include <string>

using namespace orvanto;

namespace {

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
  void TearDown() override {
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
  }

  std::string schedule() const {
    return commandtest::canonicalSchedule(*document->getProjectManager().getActiveActivityManager());
  }
  static void offer(wxDataObject* data) {
    ASSERT_TRUE(wxTheClipboard->Open());
    ASSERT_TRUE(wxTheClipboard->SetData(data));
    wxTheClipboard->Close();
  }
  static void offerActivities(const std::string& bytes) {
    auto* data = new wxCustomDataObject(wxDataFormat("schedule/activity"));
    data->SetData(bytes.size(), bytes.data());
    offer(data);
  }
  void paste() {
    wxCommandEvent event(wxEVT_MENU, 1045);
    view->onEditPaste(event);
  }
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

TEST_F(PasteTest, UnreadableActivitiesAreToldAndChangeNothing) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not xml", "not xml"},
      {"one byte", "<"},
      {"no NUL at all", "<bundle><activities>"},
      {"another root", std::string("<?xml version=\"1.0\"?><project/>") + '\0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offerActivities(c.bytes);
    wxString told;
    wxString title;
    wxTEST_DIALOG(paste(), MessageAnswer(told, wxID_OK, &title));
    EXPECT_EQ(told, "The activities on the clipboard could not be read.");
    EXPECT_EQ(title, "Paste");
    expectUnchanged();
  }
}
