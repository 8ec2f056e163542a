// The document's exports driven as the planner drives them: the options
// dialog, the file dialog and the message boxes answered by the test, into a
// scratch folder; and the Tools > Export items reaching the document.

#include "app/commandids.h"
#include "dialogs/exportxer.h"
#include "document/projectdocument.h"
#include "logcapture.h"
#include "menucommands.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "view/unservedcommands.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <cerrno>
#include <memory>
#include <set>
#include <string>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

namespace documentexportstest {

// Notes which export a menu item reached instead of running it.
class ExportRecordingDocument : public ProjectDocument {
 public:
  bool exportMpx(bool xml) override {
    reached.push_back(xml ? "xml" : "mpx");
    return false;
  }
  bool exportXer() override {
    reached.push_back("xer");
    return false;
  }
  static std::vector<std::string> reached;

  wxDECLARE_DYNAMIC_CLASS(ExportRecordingDocument);
};

std::vector<std::string> ExportRecordingDocument::reached;

wxIMPLEMENT_DYNAMIC_CLASS(ExportRecordingDocument, ProjectDocument);

}  // namespace documentexportstest

namespace {

using documentexportstest::ExportRecordingDocument;

// Answers the export's file dialog with `path` (OK) or Cancel, noting its
// title and filter.
class ExportFileAnswer : public wxExpectModalBase<wxFileDialog, ExportFileAnswer> {
 public:
  ExportFileAnswer(const std::filesystem::path& path, wxString& title, wxString& filter, int answer = wxID_OK)
      : path_(wxString::FromUTF8(path.string())), title_(title), filter_(filter), answer_(answer) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    title_ = dialog->GetMessage();
    filter_ = dialog->GetWildcard();
    EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE) && dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
    if (answer_ != wxID_OK) return answer_;
    dialog->SetPath(path_);
    wxtest::pumpUntil([&] { return dialog->GetPath() == path_; });
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString& title_;
  wxString& filter_;
  int answer_;
};

// Answers the XER options dialog with `answer`, leaving its options as they are.
class XerOptionsAnswer : public wxExpectModalBase<ExportXerDialog, XerOptionsAnswer> {
 public:
  explicit XerOptionsAnswer(int answer) : answer_(answer) {}

 protected:
  int OnInvoked(ExportXerDialog*) const override { return answer_; }

 private:
  int answer_;
};

// Every line of the file ends in CR LF, and there is at least one.
testing::AssertionResult endsLinesInCrLf(const std::string& bytes) {
  if (bytes.find('\n') == std::string::npos) return testing::AssertionFailure() << "no line at all";
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    if (at == 0 || bytes[at - 1] != '\r') return testing::AssertionFailure() << "a bare LF at byte " << at;
  }
  return testing::AssertionSuccess();
}

class DocumentExports : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = std::make_unique<wxDocManager>();
    parent_ = projectwindowtest::showParentFrame(*manager_);
    const std::filesystem::path file = folder_ / "plan.ovx";
    filetest::putFile(file, projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
    document_ = dynamic_cast<ProjectDocument*>(manager_->CreateDocument(file.string(), wxDOC_SILENT));
    ASSERT_NE(document_, nullptr);
  }

  void TearDown() override {
    projectwindowtest::closeEverything(*manager_, parent_);
    manager_.reset();
  }

  // The export neither renamed, nor modified, nor let go of the document.
  void expectDocumentUntouched() {
    EXPECT_EQ(document_->GetFilename(), (folder_ / "plan.ovx").string());
    EXPECT_FALSE(document_->IsModified());
    EXPECT_TRUE(ProjectDocument::readLockFile(folder_ / "plan.ovx").has_value()) << "the lock file went";
  }

  ScratchFolder folder_;
  ScratchFolder exports_;
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  ProjectDocument* document_ = nullptr;
};

TEST_F(DocumentExports, MicrosoftProjectExportsAskTheirFileAddTheirExtensionAndWriteCrLf) {
  struct Case {
    bool xml;
    std::string chosen;
    std::string written;
    const char* title;
    const char* filter;
  };
  const Case cases[] = {
      {false, "plan", "plan.mpx", "Export MPX File...", "MPX Files|*.mpx"},
      {false, "plan.txt", "plan.txt", "Export MPX File...", "MPX Files|*.mpx"},
      {true, "schedule", "schedule.xml", "Export Microsoft Project XML File...", "Microsoft Project XML Files|*.xml"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.chosen);
    wxString title;
    wxString filter;
    bool exported = false;
    wxTEST_DIALOG(exported = document_->exportMpx(each.xml), ExportFileAnswer(exports_ / each.chosen, title, filter));
    EXPECT_TRUE(exported);
    EXPECT_EQ(title, each.title);
    EXPECT_EQ(filter, each.filter);
    const std::string bytes = filetest::contentsOf(exports_ / each.written);
    EXPECT_TRUE(endsLinesInCrLf(bytes));
    EXPECT_EQ(bytes.rfind(each.xml ? "<?xml" : "MPX,", 0), 0u) << bytes.substr(0, 40);
    expectDocumentUntouched();
  }
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.mpx", "plan.txt", "schedule.xml"}));
}

TEST_F(DocumentExports, XerExportShowsItsOptionsFirstAndItsCancelAsksForNoFile) {
  bool exported = true;
  // A file dialog after the cancelled options would fail the block.
  wxTEST_DIALOG(exported = document_->exportXer(), XerOptionsAnswer(wxID_CANCEL));
  EXPECT_FALSE(exported);

  wxString title;
  wxString filter;
  wxTEST_DIALOG(exported = document_->exportXer(), XerOptionsAnswer(wxID_OK),
                ExportFileAnswer(exports_ / "plan", title, filter));
  EXPECT_TRUE(exported);
  EXPECT_EQ(title, "Export XER File...");
  EXPECT_EQ(filter, "XER Files|*.xer");
  const std::string bytes = filetest::contentsOf(exports_ / "plan.xer");
  EXPECT_TRUE(endsLinesInCrLf(bytes));
  EXPECT_EQ(bytes.rfind("ERMHDR", 0), 0u);
  expectDocumentUntouched();
}

TEST_F(DocumentExports, CancellingTheFileDialogWritesNothing) {
  wxString title;
  wxString filter;
  bool exported = true;
  wxTEST_DIALOG(exported = document_->exportMpx(false),
                ExportFileAnswer(exports_ / "plan", title, filter, wxID_CANCEL));
  EXPECT_FALSE(exported);
  EXPECT_TRUE(exports_.names().empty());
}

TEST_F(DocumentExports, AFailedExportSaysWhyAndLeavesTheOldFile) {
  wxString title;
  wxString filter;
  wxString told;
  wxString caption;
  bool exported = true;
  // A folder that refuses new files; root writes anywhere but in /proc.
  std::filesystem::path locked = exports_ / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (!filetest::permissionsAreEnforcedIn(locked)) locked = "/proc";
  wxTEST_DIALOG(exported = document_->exportMpx(false), ExportFileAnswer(locked / "plan", title, filter),
                MessageAnswer(told, wxID_OK, &caption));
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not open file for writing.");
  EXPECT_EQ(caption, "Export Error");

  std::filesystem::remove(exports_ / "locked");
  filetest::putFile(exports_ / "plan.mpx", "the planner's old file");
  document_->setExportWrite([](int, const void*, std::size_t) -> std::ptrdiff_t {
    errno = EIO;
    return -1;
  });
  told.clear();
  caption.clear();
  wxTEST_DIALOG(exported = document_->exportMpx(false), ExportFileAnswer(exports_ / "plan", title, filter),
                MessageAnswer(told, wxID_OK, &caption));
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not write file.");
  EXPECT_EQ(caption, "Export Error");
  EXPECT_TRUE(filetest::holdsOnly(exports_, "plan.mpx", "the planner's old file"));
  expectDocumentUntouched();
}

TEST(DocumentExportMenu, TheExportItemsReachTheDocumentsExports) {
  auto manager = std::make_unique<wxDocManager>();
  wxDocMDIParentFrame* parent =
      projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ProjectView), wxCLASSINFO(ExportRecordingDocument));
  ScratchFolder folder;
  filetest::putFile(folder / "plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
  wxDocument* document = manager->CreateDocument((folder / "plan.ovx").string(), wxDOC_SILENT);
  ASSERT_NE(document, nullptr);
  wxWindow* frame = document->GetFirstView()->GetFrame();
  struct Case {
    int id;
    const char* reached;
    const char* trace;
  };
  const Case cases[] = {
      {command::ExportMpx, "mpx", "Tools > Export MPX"},
      {command::ExportMsProjectXml, "xml", "Tools > Export XML"},
      {command::ExportXer, "xer", "Tools > Export XER"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.trace);
    ExportRecordingDocument::reached.clear();
    LogCapture log;
    EXPECT_TRUE(guitest::sendMenuCommand(*frame, each.id));
    EXPECT_EQ(ExportRecordingDocument::reached, std::vector<std::string>{each.reached});
    EXPECT_TRUE(log.contains(google::GLOG_INFO, std::string("Entering ") + each.trace));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, std::string("Leaving ") + each.trace));
    EXPECT_EQ(unservedWork(each.id), nullptr) << "the item would be disabled";
  }
  ExportRecordingDocument::reached.clear();
  projectwindowtest::closeEverything(*manager, parent);
}

}  // namespace
