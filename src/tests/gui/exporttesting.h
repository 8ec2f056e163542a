#pragma once
// For the tests of the document's exports: a project document opened from a
// scratch "plan.ovx" in a parent frame, its file dialog answered with a path
// of the test's choice, and a document that notes which export a Tools menu
// item reached instead of running it.
//
//   class CsvDocumentExports : public exporttest::ExportingDocumentTest {};
//   wxTEST_DIALOG(exported = document_->exportCsv(),
//                 exporttest::ExportFileAnswer(exports_ / "plan", title, filter));
//
//   class CsvDocumentExportMenu : public exporttest::ExportMenuTest {};
//   expectItemReachesExport(command::ExportCsv, "csv", "Tools > Export CSV");

#include "document/projectdocument.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class wxClassInfo;
class wxDocManager;
class wxDocMDIParentFrame;

namespace exporttest {

// Notes which export was reached ("csv", "relationships", "mpx", "xml",
// "xer", "sdef", "excel") instead of running it.
class ExportRecordingDocument : public orvanto::ProjectDocument {
 public:
  bool exportMpx(bool xml) override;
  bool exportXer() override;
  bool exportExcel() override;
  bool exportSdef() override;
  bool exportCsv() override;
  bool exportRelationshipsCsv() override;

  static std::vector<std::string> reached;

  wxDECLARE_DYNAMIC_CLASS(ExportRecordingDocument);
};

// Answers the export's file dialog with `path` (OK) or Cancel, noting its
// title and filter (guitest::answerFileDialog). An export's dialog saves and
// asks before overwriting.
class ExportFileAnswer : public wxExpectModalBase<wxFileDialog, ExportFileAnswer> {
 public:
  ExportFileAnswer(const std::filesystem::path& path, wxString& title, wxString& filter, int answer = wxID_OK);

 protected:
  int OnInvoked(wxFileDialog* dialog) const override;

 private:
  std::filesystem::path path_;
  wxString& title_;
  wxString& filter_;
  int answer_;
};

// Every line of the file ends in CR LF, and there is at least one.
testing::AssertionResult endsLinesInCrLf(const std::string& bytes);

// A folder "locked" made in `parent` that refuses new files, or /proc where
// folder permissions are not enforced: root writes anywhere but there.
std::filesystem::path unwritableFolderIn(const std::filesystem::path& parent);

// A project document opened from "plan.ovx" in a scratch folder, in a shown
// parent frame, and an empty scratch folder for the exports.
class ExportingDocumentTest : public ::testing::Test {
 protected:
  ExportingDocumentTest();
  ~ExportingDocumentTest() override;

  void SetUp() override;
  void TearDown() override;

  // The bytes of "plan.ovx": the small test project.
  virtual std::string planBytes() const;
  // The class of the documents the template makes.
  virtual wxClassInfo* documentClass() const;

  // The export neither renamed, nor modified, nor let go of the document.
  void expectDocumentUntouched() const;

  filetest::ScratchFolder folder_;
  filetest::ScratchFolder exports_;
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  orvanto::ProjectDocument* document_ = nullptr;
};

// The document is an ExportRecordingDocument in a project window, whose
// notes are cleared before every item and at the end.
class ExportMenuTest : public ExportingDocumentTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  wxClassInfo* documentClass() const override;

  // Clicks the Tools menu item `id` of the window: it is served, reaches the
  // export `reached` alone, and traces its entry and exit as `trace`.
  void expectItemReachesExport(int id, const std::string& reached, const std::string& trace);
};

}  // namespace exporttest
