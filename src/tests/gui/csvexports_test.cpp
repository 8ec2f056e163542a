// The document's CSV exports driven as the planner drives them: the file
// dialog and the message boxes answered by the test, into a scratch folder;
// and the Tools > Export items reaching the document.

#include "activitymanager.h"
#include "app/commandids.h"
#include "document/projectdocument.h"
#include "logcapture.h"
#include "menucommands.h"
#include "messageanswer.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "projectwindowtesting.h"
#include "relationship.h"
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

namespace csvexportstest {

// Notes which CSV export a menu item reached instead of running it.
class CsvExportRecordingDocument : public ProjectDocument {
 public:
  bool exportCsv() override {
    reached.push_back("csv");
    return false;
  }
  bool exportRelationshipsCsv() override {
    reached.push_back("relationships");
    return false;
  }
  static std::vector<std::string> reached;

  wxDECLARE_DYNAMIC_CLASS(CsvExportRecordingDocument);
};

std::vector<std::string> CsvExportRecordingDocument::reached;

wxIMPLEMENT_DYNAMIC_CLASS(CsvExportRecordingDocument, ProjectDocument);

}  // namespace csvexportstest

namespace {

using csvexportstest::CsvExportRecordingDocument;

// Answers the file dialog with `path`, noting its title and filter.
class CsvExportFileAnswer : public wxExpectModalBase<wxFileDialog, CsvExportFileAnswer> {
 public:
  CsvExportFileAnswer(const std::filesystem::path& path, wxString& title, wxString& filter)
      : path_(wxString::FromUTF8(path.string())), title_(title), filter_(filter) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    title_ = dialog->GetMessage();
    filter_ = dialog->GetWildcard();
    dialog->SetPath(path_);
    wxtest::pumpUntil([&] { return dialog->GetPath() == path_; });
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString& title_;
  wxString& filter_;
};

// A9 and A10, related finish to start with a lag of 2 days.
std::string relatedPlanBytes() {
  auto project = projectfiletest::smallProject();
  schedule::ActivityManager& manager = *project->getActiveActivityManager();
  schedule::Relationship relationship(manager.addActivity(schedule::Activity("A10", schedule::BaseUnit::Days)),
                                      manager.addActivity(schedule::Activity("A9", schedule::BaseUnit::Days)));
  relationship.setType(schedule::Relationship::FS);
  relationship.setLag(schedule::BaseSpan(2, schedule::BaseUnit::Days));
  manager.addRelationship(relationship, true);
  return projectfiletest::fileBytes(*project, false);
}

class CsvDocumentExports : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = std::make_unique<wxDocManager>();
    parent_ = projectwindowtest::showParentFrame(*manager_);
    filetest::putFile(folder_ / "plan.ovx", relatedPlanBytes());
    document_ = dynamic_cast<ProjectDocument*>(manager_->CreateDocument((folder_ / "plan.ovx").string(), wxDOC_SILENT));
    ASSERT_NE(document_, nullptr);
  }

  void TearDown() override {
    projectwindowtest::closeEverything(*manager_, parent_);
    manager_.reset();
  }

  bool run(bool relationships) { return relationships ? document_->exportRelationshipsCsv() : document_->exportCsv(); }

  ScratchFolder folder_;
  ScratchFolder exports_;
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  ProjectDocument* document_ = nullptr;
};

TEST_F(CsvDocumentExports, EachAsksItsFileAddsCsvAndWritesCrLf) {
  const struct {
    bool relationships;
    std::string chosen;
    std::string written;
    const char* title;
    std::string start;
  } cases[] = {
      {false, "plan", "plan.csv", "Export CSV File...", "\"ID\",\"Description\","},
      {false, "table.txt", "table.txt", "Export CSV File...", "\"ID\",\"Description\","},
      {true, "links", "links.csv", "Export Relationships...", "A10,A9,2,FS\r\n"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.chosen);
    wxString title;
    wxString filter;
    bool exported = false;
    wxTEST_DIALOG(exported = run(each.relationships), CsvExportFileAnswer(exports_ / each.chosen, title, filter));
    EXPECT_TRUE(exported);
    EXPECT_EQ(title, each.title);
    EXPECT_EQ(filter, "CSV Files|*.csv");
    const std::string bytes = filetest::contentsOf(exports_ / each.written);
    EXPECT_EQ(bytes.rfind(each.start, 0), 0u) << bytes.substr(0, 60);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1), ++lines)
      EXPECT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a bare LF at byte " << at;
    EXPECT_EQ(lines, each.relationships ? 1u : 3u);
    EXPECT_EQ(document_->GetFilename(), (folder_ / "plan.ovx").string());
    EXPECT_FALSE(document_->IsModified());
  }
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.csv", "table.txt", "links.csv"}));
}

TEST_F(CsvDocumentExports, FailuresAreToldAndLeaveTheOldFile) {
  std::filesystem::path locked = exports_ / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (!filetest::permissionsAreEnforcedIn(locked)) locked = "/proc";
  for (const bool relationships : {false, true}) {
    SCOPED_TRACE(relationships ? "relationships" : "activities");
    wxString title;
    wxString filter;
    wxString told;
    wxString caption;
    bool exported = true;
    document_->setExportWrite({});
    wxTEST_DIALOG(exported = run(relationships), CsvExportFileAnswer(locked / "plan", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
    EXPECT_FALSE(exported);
    EXPECT_EQ(told, "Could not open file for writing.");
    EXPECT_EQ(caption, "Export Error");

    ScratchFolder target;
    filetest::putFile(target / "plan.csv", "the planner's old file");
    document_->setExportWrite([](int, const void*, std::size_t) -> std::ptrdiff_t {
      errno = ENOSPC;
      return -1;
    });
    told.clear();
    wxTEST_DIALOG(exported = run(relationships), CsvExportFileAnswer(target / "plan", title, filter),
                  MessageAnswer(told, wxID_OK, &caption));
    EXPECT_FALSE(exported);
    EXPECT_EQ(told, "Could not write file.");
    EXPECT_TRUE(filetest::holdsOnly(target, "plan.csv", "the planner's old file"));
  }
}

TEST(CsvDocumentExportMenu, TheCsvItemsReachTheDocumentsExports) {
  auto manager = std::make_unique<wxDocManager>();
  wxDocMDIParentFrame* parent =
      projectwindowtest::showParentFrame(*manager, wxCLASSINFO(ProjectView), wxCLASSINFO(CsvExportRecordingDocument));
  ScratchFolder folder;
  filetest::putFile(folder / "plan.ovx", projectfiletest::fileBytes(*projectfiletest::smallProject(), false));
  wxDocument* document = manager->CreateDocument((folder / "plan.ovx").string(), wxDOC_SILENT);
  ASSERT_NE(document, nullptr);
  wxWindow* frame = document->GetFirstView()->GetFrame();
  const struct {
    int id;
    const char* reached;
    const char* trace;
  } cases[] = {
      {command::ExportCsv, "csv", "Tools > Export CSV"},
      {command::ExportRelationships, "relationships", "Tools > Export Relationships"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.trace);
    CsvExportRecordingDocument::reached.clear();
    LogCapture log;
    EXPECT_TRUE(guitest::sendMenuCommand(*frame, each.id));
    EXPECT_EQ(CsvExportRecordingDocument::reached, std::vector<std::string>{each.reached});
    EXPECT_TRUE(log.contains(google::GLOG_INFO, std::string("Entering ") + each.trace));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, std::string("Leaving ") + each.trace));
    EXPECT_EQ(unservedWork(each.id), nullptr) << "the item would be disabled";
  }
  CsvExportRecordingDocument::reached.clear();
  projectwindowtest::closeEverything(*manager, parent);
}

}  // namespace
