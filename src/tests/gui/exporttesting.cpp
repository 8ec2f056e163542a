/*
 * Sets up what the export tests share: a project document opened from a scratch file inside an MDI
 * parent frame, and ready answers for the export's file dialog. The base fixture's SetUp() asks
 * the virtual planBytes() and documentClass() for the file and the document type, so a derived
 * fixture changes either without repeating the set-up. The menu fixture uses this to put in a
 * document whose export overrides write a word to a shared static list, which is then compared
 * after a menu command.
 */
#include "exporttesting.h"

#include "fileanswer.h"
#include "logcapture.h"
#include "menucommands.h"
#include "projectfiletesting.h"
#include "projectwindowtesting.h"
#include "view/projectview.h"
#include "view/unservedcommands.h"

#include <wx/docmdi.h>

#include <optional>

namespace exporttest {

// Static because the document manager creates the document, not the test; the notes therefore
// outlive a document and have to be cleared between tests.
std::vector<std::string> ExportRecordingDocument::reached;

// The class information is what lets the document template create this class by wxClassInfo.
wxIMPLEMENT_DYNAMIC_CLASS(ExportRecordingDocument, orvanto::ProjectDocument);

bool ExportRecordingDocument::exportMpx(bool xml) {
  reached.push_back(xml ? "xml" : "mpx");
  return false;
}

bool ExportRecordingDocument::exportXer() {
  reached.push_back("xer");
  return false;
}

bool ExportRecordingDocument::exportExcel() {
  reached.push_back("excel");
  return false;
}

bool ExportRecordingDocument::exportSdef() {
  reached.push_back("sdef");
  return false;
}

bool ExportRecordingDocument::exportCsv() {
  reached.push_back("csv");
  return false;
}

bool ExportRecordingDocument::exportRelationshipsCsv() {
  reached.push_back("relationships");
  return false;
}

ExportFileAnswer::ExportFileAnswer(const std::filesystem::path& path, wxString& title, wxString& filter, int answer)
    : path_(path), title_(title), filter_(filter), answer_(answer) {}

// The method is const, yet it reports through the title and filter references, so the caller's
// strings must outlive this object.
int ExportFileAnswer::OnInvoked(wxFileDialog* dialog) const {
  guitest::OfferedFile offered;
  const int answered =
      guitest::answerFileDialog(*dialog, answer_ == wxID_OK ? std::optional(path_) : std::nullopt, offered);
  title_ = offered.message;
  filter_ = offered.wildcard;
  EXPECT_TRUE((offered.style & wxFD_SAVE) && (offered.style & wxFD_OVERWRITE_PROMPT));
  return answer_ == wxID_OK ? answered : answer_;
}

testing::AssertionResult endsLinesInCrLf(const std::string& bytes) {
  if (bytes.find('\n') == std::string::npos) return testing::AssertionFailure() << "no line at all";
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
    // Testing `at == 0` first keeps the look-back inside the string. In "a\r\nb\n" the LF at byte
    // 2 passes and the one at byte 4 fails.
    if (at == 0 || bytes[at - 1] != '\r') return testing::AssertionFailure() << "a bare LF at byte " << at;
  }
  return testing::AssertionSuccess();
}

std::filesystem::path unwritableFolderIn(const std::filesystem::path& parent) {
  const std::filesystem::path locked = parent / "locked";
  std::filesystem::create_directory(locked);
  // Without the write bit the folder can be listed and entered, but takes no new file.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  return filetest::permissionsAreEnforcedIn(locked) ? locked : std::filesystem::path("/proc");
}

// Defined here, where wxDocManager is a complete type, as the unique_ptr member needs.
ExportingDocumentTest::ExportingDocumentTest() = default;

ExportingDocumentTest::~ExportingDocumentTest() = default;

void ExportingDocumentTest::SetUp() {
  manager_ = std::make_unique<wxDocManager>();
  parent_ = projectwindowtest::showParentFrame(*manager_, wxCLASSINFO(orvanto::ProjectView), documentClass());
  const std::filesystem::path file = folder_ / "plan.ovx";
  filetest::putFile(file, planBytes());
  // The document belongs to the manager; document_ only points to it. wxDOC_SILENT with a path
  // opens the file without a file dialog.
  document_ = dynamic_cast<orvanto::ProjectDocument*>(manager_->CreateDocument(file.string(), wxDOC_SILENT));
  ASSERT_NE(document_, nullptr);
}

void ExportingDocumentTest::TearDown() {
  // The windows and documents are closed while their manager still exists.
  projectwindowtest::closeEverything(*manager_, parent_);
  manager_.reset();
}

std::string ExportingDocumentTest::planBytes() const {
  return projectfiletest::fileBytes(*projectfiletest::smallProject(), false);
}

wxClassInfo* ExportingDocumentTest::documentClass() const { return wxCLASSINFO(orvanto::ProjectDocument); }

void ExportingDocumentTest::expectDocumentUntouched() const {
  EXPECT_EQ(document_->GetFilename(), (folder_ / "plan.ovx").string());
  EXPECT_FALSE(document_->IsModified());
  EXPECT_TRUE(orvanto::ProjectDocument::readLockFile(folder_ / "plan.ovx").has_value()) << "the lock file went";
}

void ExportMenuTest::SetUp() {
  ExportRecordingDocument::reached.clear();
  ExportingDocumentTest::SetUp();
}

void ExportMenuTest::TearDown() {
  ExportRecordingDocument::reached.clear();
  ExportingDocumentTest::TearDown();
}

wxClassInfo* ExportMenuTest::documentClass() const { return wxCLASSINFO(ExportRecordingDocument); }

void ExportMenuTest::expectItemReachesExport(int id, const std::string& reached, const std::string& trace) {
  // Cleared again so that a second call in one test compares with its own note alone.
  ExportRecordingDocument::reached.clear();
  LogCapture log;
  EXPECT_TRUE(guitest::sendMenuCommand(*document_->GetFirstView()->GetFrame(), id));
  EXPECT_EQ(ExportRecordingDocument::reached, std::vector<std::string>{reached});
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Entering " + trace));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Leaving " + trace));
  EXPECT_EQ(orvanto::unservedWork(id), nullptr) << "the item would be disabled";
}

}  // namespace exporttest
