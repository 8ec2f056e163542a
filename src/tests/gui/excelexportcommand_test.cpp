// Tools > Export Excel driven as the planner drives it: the file dialog and the
// message box answered by the test, into a scratch folder.

#include "document/projectdocument.h"
#include "exporttesting.h"
#include "ground/commandids.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "scratchfolder.h"
#include "xlsxcontents.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

// Files of this process cannot grow past `bytes` while it lives: a write
// beyond fails with EFBIG instead of raising SIGXFSZ. Root is held to it too.
class ScopedFileSizeLimit {
 public:
  // Lowers just the soft limit. The hard limit stays, so the destructor can raise the soft one
  // again without special rights.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    // The signal is ignored before the limit drops, since its default action would end the test
    // process at the first write that is too long.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &previous_), 0);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    // Restored after the limit, the reverse of the constructor, so the default action is never in
    // force while the small limit is.
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly while the first object
  // still relies on them.
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

class ExcelExportCommand : public exporttest::ExportingDocumentTest {};

TEST_F(ExcelExportCommand, WritesAWorkbookUnderTheChosenNameWithXlsxAddedWhenItHasNoExtension) {
  // "plan" has no extension and gets ".xlsx". "old.xls" keeps the name the planner chose, but the
  // content is the newer format, hence the warning.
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
    // A fresh capture per case keeps the warning of one export out of the count for the next.
    LogCapture log;
    wxTEST_DIALOG(exported = document_->exportExcel(),
                  exporttest::ExportFileAnswer(exports_ / each.chosen, title, filter));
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
  // An exact set, so a temporary file left behind in the folder would fail here.
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.xlsx", "old.xls"}));
}

TEST_F(ExcelExportCommand, AWorkbookThatCouldNotBeSavedIsReportedAndTheOldFileKept) {
  filetest::putFile(exports_ / "plan.xlsx", "the planner's old workbook");
  wxString title;
  wxString filter;
  wxString told;
  wxString caption;
  // Starts as true, so the false expected below can only come from the export.
  bool exported = true;
  {
    // The block ends the limit before the checks, so whatever they or the test framework write is
    // not cut off at 512 bytes.
    const ScopedFileSizeLimit tooSmallForAWorkbook(512);
    wxTEST_DIALOG(exported = document_->exportExcel(),
                  exporttest::ExportFileAnswer(exports_ / "plan.xlsx", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
  }
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not write file.");
  EXPECT_EQ(caption, "Export Error");
  // The old content must survive byte for byte, and no partly written file may lie beside it.
  EXPECT_TRUE(filetest::holdsOnly(exports_, "plan.xlsx", "the planner's old workbook"));
  expectDocumentUntouched();
}

class ExcelExportMenu : public exporttest::ExportMenuTest {};

TEST_F(ExcelExportMenu, TheExcelItemReachesTheDocumentsExcelExport) {
  expectItemReachesExport(command::ExportExcel, "excel", "Tools > Export Excel");
}

}  // namespace
