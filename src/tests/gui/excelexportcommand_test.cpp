// Tools > Export Excel driven as the planner drives it: the file dialog and the
// message box answered by the test, into a scratch folder.

#include "app/commandids.h"
#include "document/projectdocument.h"
#include "logcapture.h"
#include "menucommands.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "scratchfolder.h"
#include "view/projectview.h"
#include "view/unservedcommands.h"
#include "wxtesting.h"
#include "xlsxcontents.h"

#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <set>
#include <string>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

namespace excelexportcommandtest {

// Notes that the menu item reached the Excel export instead of running it.
class ExcelRecordingDocument : public ProjectDocument {
 public:
  bool exportExcel() override {
    ++reached;
    return false;
  }
  static int reached;

  wxDECLARE_DYNAMIC_CLASS(ExcelRecordingDocument);
};

int ExcelRecordingDocument::reached = 0;

wxIMPLEMENT_DYNAMIC_CLASS(ExcelRecordingDocument, ProjectDocument);

}  // namespace excelexportcommandtest

namespace {

using excelexportcommandtest::ExcelRecordingDocument;

// Answers the file dialog with `path`, noting its title and filter.
class ExcelFileAnswer : public wxExpectModalBase<wxFileDialog, ExcelFileAnswer> {
 public:
  ExcelFileAnswer(const std::filesystem::path& path, wxString& title, wxString& filter)
      : path_(wxString::FromUTF8(path.string())), title_(title), filter_(filter) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    title_ = dialog->GetMessage();
    filter_ = dialog->GetWildcard();
    EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE) && dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
    dialog->SetPath(path_);
    wxtest::pumpUntil([&] { return dialog->GetPath() == path_; });
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString& title_;
  wxString& filter_;
};

// Files of this process cannot grow past `bytes` while it lives: a write
// beyond fails with EFBIG instead of raising SIGXFSZ. Root is held to it too.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

class ExcelExportCommand : public ::testing::Test {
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

TEST_F(ExcelExportCommand, WritesAWorkbookUnderTheChosenNameWithXlsxAddedWhenItHasNoExtension) {
  const struct {
    const char* chosen;
    const char* written;
    bool warned;
  } cases[] = {{"plan", "plan.xlsx", false}, {"old.xls", "old.xls", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.chosen);
    wxString title;
    wxString filter;
    bool exported = false;
    LogCapture log;
    wxTEST_DIALOG(exported = document_->exportExcel(), ExcelFileAnswer(exports_ / each.chosen, title, filter));
    EXPECT_TRUE(exported);
    EXPECT_EQ(title, "Export Excel File...");
    EXPECT_EQ(filter, "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls");
    const auto book = converttest::XlsxContents::open((exports_ / each.written).string());
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{"Current activities", "Current relationships"}));
    // The warning names the planner's file, not the temporary one it was written as.
    EXPECT_EQ(log.count(google::GLOG_WARNING, "Writing an Excel 2007 workbook to "), each.warned ? 1 : 0);
    EXPECT_EQ(
        log.contains(google::GLOG_WARNING, "Writing an Excel 2007 workbook to " + (exports_ / each.written).string()),
        each.warned);
    expectDocumentUntouched();
  }
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.xlsx", "old.xls"}));
}

TEST_F(ExcelExportCommand, AWorkbookThatCouldNotBeSavedIsReportedAndTheOldFileKept) {
  filetest::putFile(exports_ / "plan.xlsx", "the planner's old workbook");
  wxString title;
  wxString filter;
  wxString told;
  wxString caption;
  bool exported = true;
  {
    const ScopedFileSizeLimit tooSmallForAWorkbook(512);
    wxTEST_DIALOG(exported = document_->exportExcel(), ExcelFileAnswer(exports_ / "plan.xlsx", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
  }
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not write file.");
  EXPECT_EQ(caption, "Export Error");
  EXPECT_TRUE(filetest::holdsOnly(exports_, "plan.xlsx", "the planner's old workbook"));
  expectDocumentUntouched();
}

TEST(ExcelExportMenu, TheExcelItemReachesTheDocumentsExcelExport) {
  auto manager = std::make_unique<wxDocManager>();
  wxDocMDIParentFrame* parent =
      projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ProjectView), wxCLASSINFO(ExcelRecordingDocument));
  ScratchFolder folder;
  filetest::putFile(folder / "plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
  wxDocument* document = manager->CreateDocument((folder / "plan.ovx").string(), wxDOC_SILENT);
  ASSERT_NE(document, nullptr);
  ExcelRecordingDocument::reached = 0;
  LogCapture log;
  EXPECT_TRUE(guitest::sendMenuCommand(*document->GetFirstView()->GetFrame(), command::ExportExcel));
  EXPECT_EQ(ExcelRecordingDocument::reached, 1);
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering Tools > Export Excel"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Leaving Tools > Export Excel"));
  EXPECT_EQ(unservedWork(command::ExportExcel), nullptr) << "the item would be disabled";
  ExcelRecordingDocument::reached = 0;
  projectwindowtest::closeEverything(*manager, parent);
}

}  // namespace
