// The document's exports driven as the planner drives them: the options
// dialog, the file dialog and the message boxes answered by the test, into a
// scratch folder; and the Tools > Export items reaching the document.

#include "dialogs/exportsdefdlg.h"
#include "dialogs/exportxer.h"
#include "document/projectdocument.h"
#include "exporttesting.h"
#include "ground/commandids.h"
#include "messageanswer.h"
#include "projectmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

using namespace orvanto;

namespace {

using exporttest::endsLinesInCrLf;
using exporttest::ExportFileAnswer;

// Answers the XER options dialog with `answer`, leaving its options as they are.
class XerOptionsAnswer : public wxExpectModalBase<ExportXerDialog, XerOptionsAnswer> {
 public:
  // The answer is a button id such as wxID_OK, handed back as the result of the modal dialog.
  explicit XerOptionsAnswer(int answer) : answer_(answer) {}

 protected:
  // The dialog is never touched, so the export runs with the options it was opened with.
  int OnInvoked(ExportXerDialog*) const override { return answer_; }

 private:
  int answer_;
};

// The SDEF dialog's texts in its order: project name, identifier, contract
// number, contractor name.
using SdefTexts = std::array<const char*, ExportSdefDialog::TextCount>;
// The order must follow ExportSdefDialog::Text, since both the filling loop and the cases below
// index this array with those enumerators.
constexpr SdefTexts kDemoTexts = {"Demo Tower", "DEMO", "C123", "ACME"};

// Fills the SDEF dialog's texts, flips the switch for negative lags when
// asked, and presses its OK (or Cancel), as the planner does.
class SdefOptionsAnswer : public wxExpectModalBase<ExportSdefDialog, SdefOptionsAnswer> {
 public:
  explicit SdefOptionsAnswer(SdefTexts texts = kDemoTexts, bool flipNegativeLag = false, int answer = wxID_OK)
      : texts_(texts), flipNegativeLag_(flipNegativeLag), answer_(answer) {}

 protected:
  int OnInvoked(ExportSdefDialog* dialog) const override {
    // The array has TextCount entries, so each enumerator from zero up finds its text.
    for (int text = 0; text < ExportSdefDialog::TextCount; ++text) {
      dialog->getTextCtrl(static_cast<ExportSdefDialog::Text>(text))->SetValue(texts_[static_cast<std::size_t>(text)]);
    }
    if (flipNegativeLag_) {
      wxCheckBox* box = dialog->getSwitch(ExportSdefDialog::NegativeLag);
      box->SetValue(!box->GetValue());
    }
    // A cancel leaves here with the controls already changed, which lets a case show that typed
    // texts alone do not reach the project.
    if (answer_ != wxID_OK) return answer_;
    // Returning wxID_OK alone would skip what the dialog itself does when OK is pressed, so the
    // button's event is processed first and the result returned afterwards.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->GetEventHandler()->ProcessEvent(ok);
    return wxID_OK;
  }

 private:
  SdefTexts texts_;
  bool flipNegativeLag_;
  int answer_;
};

class DocumentExports : public exporttest::ExportingDocumentTest {};

TEST_F(DocumentExports, MicrosoftProjectExportsAskTheirFileAddTheirExtensionAndWriteCrLf) {
  struct Case {
    bool xml;
    std::string chosen;
    std::string written;
    const char* title;
    const char* filter;
  };
  // A name without an extension gets the one of its format, so "plan" becomes "plan.mpx". A name
  // that has one keeps it, even when the filter does not match: "plan.txt" stays as it is.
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
    // The macro answers the dialogs that the call opens, in the order listed, and fails if one is
    // missing or one too many appears. The file answer also stores the title and filter it saw,
    // for the checks that follow.
    wxTEST_DIALOG(exported = document_->exportMpx(each.xml), ExportFileAnswer(exports_ / each.chosen, title, filter));
    EXPECT_TRUE(exported);
    EXPECT_EQ(title, each.title);
    EXPECT_EQ(filter, each.filter);
    const std::string bytes = filetest::contentsOf(exports_ / each.written);
    EXPECT_TRUE(endsLinesInCrLf(bytes));
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // that the file begins with this text.
    EXPECT_EQ(bytes.rfind(each.xml ? "<?xml" : "MPX,", 0), 0u) << bytes.substr(0, 40);
    expectDocumentUntouched();
  }
  // The folder is listed once all cases have run, so a doubled extension such as "plan.txt.mpx" or
  // a leftover temporary file would show up here.
  EXPECT_EQ(exports_.names(), (std::set<std::string>{"plan.mpx", "plan.txt", "schedule.xml"}));
}

TEST_F(DocumentExports, XerExportShowsItsOptionsFirstAndItsCancelAsksForNoFile) {
  // Starts as true, so the false expected below has to come from the export itself.
  bool exported = true;
  // A file dialog after the cancelled options would fail the block.
  wxTEST_DIALOG(exported = document_->exportXer(), XerOptionsAnswer(wxID_CANCEL));
  EXPECT_FALSE(exported);

  wxString title;
  wxString filter;
  // The answers stand in the order the dialogs open: options first, then the file.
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
  // The first failure comes from opening the target, so the folder must refuse new files.
  const std::filesystem::path locked = exporttest::unwritableFolderIn(exports_.path());
  wxTEST_DIALOG(exported = document_->exportMpx(false), ExportFileAnswer(locked / "plan", title, filter),
                MessageAnswer(told, wxID_OK, &caption));
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not open file for writing.");
  EXPECT_EQ(caption, "Export Error");

  // The folder has to go before the second half, because the last check wants plan.mpx to be the
  // one entry left. The call removes a folder only when it is empty, so this also relies on the
  // failed export having left nothing in it.
  std::filesystem::remove(exports_ / "locked");
  // The export is given "plan" and adds ".mpx", so this is the file it would replace.
  filetest::putFile(exports_ / "plan.mpx", "the planner's old file");
  // Stands in for the system's write and fails the same way, with -1 and errno set. The opening
  // still succeeds, which leads to the second message instead of the first.
  document_->setExportWrite([](int, const void*, std::size_t) -> std::ptrdiff_t {
    errno = EIO;
    return -1;
  });
  // Both failures share one caption, so without the clearing a second message that never came
  // could pass on the old text.
  told.clear();
  caption.clear();
  wxTEST_DIALOG(exported = document_->exportMpx(false), ExportFileAnswer(exports_ / "plan", title, filter),
                MessageAnswer(told, wxID_OK, &caption));
  EXPECT_FALSE(exported);
  EXPECT_EQ(told, "Could not write file.");
  EXPECT_EQ(caption, "Export Error");
  // The old content must survive a write that fails midway, with no partial file beside it.
  EXPECT_TRUE(filetest::holdsOnly(exports_, "plan.mpx", "the planner's old file"));
  expectDocumentUntouched();
}

TEST_F(DocumentExports, SdefSettingsAreKeptWhenTheFileDialogIsCancelledAndWrittenToTheFileOtherwise) {
  wxString title;
  wxString filter;
  bool exported = true;
  // OK in the options and Cancel in the file dialog: the settings are stored in the project before
  // the file is asked for, so they outlast the cancel.
  wxTEST_DIALOG(exported = document_->exportSdef(), SdefOptionsAnswer(),
                ExportFileAnswer(exports_ / "plan", title, filter, wxID_CANCEL));
  EXPECT_FALSE(exported);
  EXPECT_EQ(title, "Export SDEF File...");
  EXPECT_EQ(filter, "SDEF Files|*.txt");
  const schedule::ProjectManager& project = document_->getProjectManager();
  EXPECT_EQ(project.sdefProjectIdentifier, "DEMO");
  EXPECT_EQ(project.sdefContractNumber, "C123");
  EXPECT_TRUE(exports_.names().empty());
  // The project file keeps the settings: they are to be saved.
  EXPECT_TRUE(document_->IsModified());
  // With the flag cleared, the next export can show that confirming the same settings again leaves
  // the document unmodified.
  document_->Modify(false);

  wxTEST_DIALOG(exported = document_->exportSdef(), SdefOptionsAnswer(),
                ExportFileAnswer(exports_ / "plan", title, filter));
  EXPECT_TRUE(exported);
  const std::string bytes = filetest::contentsOf(exports_ / "plan.txt");
  EXPECT_EQ(bytes.rfind("VOLM  1\r\nPROJ ", 0), 0u) << bytes.substr(0, 40);
  EXPECT_NE(bytes.find(" DEMO Demo Tower "), std::string::npos);
  EXPECT_TRUE(endsLinesInCrLf(bytes));
  // The last five bytes are the three letters and the CR LF, so nothing may follow the closing
  // record.
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "END\r\n");
  expectDocumentUntouched();
}

TEST_F(DocumentExports, SdefSettingsThatOkChangesMarkTheDocumentModified) {
  struct Case {
    const char* name;
    SdefTexts texts;
    bool flipNegativeLag;
    int answer;
    bool modified;
  };
  // Each case starts from kDemoTexts with negative lags on. The modified flag should follow a real
  // difference confirmed with OK, not the pressing of OK as such.
  const Case cases[] = {
      {"OK with the settings as they were", kDemoTexts, false, wxID_OK, false},
      {"OK with a text changed", {"Demo Tower", "DEMO", "C124", "ACME"}, false, wxID_OK, true},
      {"OK with a switch changed", kDemoTexts, true, wxID_OK, true},
      {"Cancel after changing a text", {"Demo Tower", "DEMO", "C124", "ACME"}, false, wxID_CANCEL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::ProjectManager& project = document_->getProjectManager();
    // The project is shared by the cases, so it is reset each time: the second case leaves "C124"
    // behind and the third leaves the switch off.
    project.sdefProjectName = kDemoTexts[ExportSdefDialog::ProjectName];
    project.sdefProjectIdentifier = kDemoTexts[ExportSdefDialog::ProjectIdentifier];
    project.sdefContractNumber = kDemoTexts[ExportSdefDialog::ContractNumber];
    project.sdefContractorName = kDemoTexts[ExportSdefDialog::ContractorName];
    project.negativeLag = true;
    // Must come after the reset, so that the flag read at the end speaks for the export alone.
    document_->Modify(false);
    wxString title;
    wxString filter;
    // OK leads on to the file dialog and Cancel does not, and an expected dialog that never opens
    // fails the block, so the two need different lists. Cancelling the file dialog keeps the
    // written file out of the question.
    if (c.answer == wxID_OK) {
      wxTEST_DIALOG(document_->exportSdef(), SdefOptionsAnswer(c.texts, c.flipNegativeLag, c.answer),
                    ExportFileAnswer(exports_ / "plan", title, filter, wxID_CANCEL));
    } else {
      wxTEST_DIALOG(document_->exportSdef(), SdefOptionsAnswer(c.texts, c.flipNegativeLag, c.answer));
    }
    EXPECT_EQ(document_->IsModified(), c.modified);
    // For "C124" with OK the project must hold "C124"; for the same text with Cancel it must still
    // hold "C123".
    EXPECT_EQ(project.sdefContractNumber, c.answer == wxID_OK ? c.texts[ExportSdefDialog::ContractNumber] : "C123");
    // The switch starts on, so the expected value is false only where it was flipped and
    // confirmed, which is the third case.
    EXPECT_EQ(project.negativeLag, !(c.answer == wxID_OK && c.flipNegativeLag));
  }
}

class DocumentExportMenu : public exporttest::ExportMenuTest {};

TEST_F(DocumentExportMenu, TheExportItemsReachTheDocumentsExports) {
  struct Case {
    int id;
    const char* reached;
    const char* trace;
  };
  // Each item has its own name to reach, so two items leading to the same export would fail one of
  // the cases.
  const Case cases[] = {
      {command::ExportMpx, "mpx", "Tools > Export MPX"},
      {command::ExportMsProjectXml, "xml", "Tools > Export XML"},
      {command::ExportXer, "xer", "Tools > Export XER"},
      {command::ExportSdef, "sdef", "Tools > Export SDEF"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.trace);
    expectItemReachesExport(each.id, each.reached, each.trace);
  }
}

}  // namespace
