// The project window's File menu: its items, and its five commands driven
// through the child frame with the dialogs answered by fakes and the
// toolkit's print dialogs answered by a modal hook, so that no printer is
// ever asked.

#include "view/filemenu.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "embeddedpictures.h"
#include "ground/commandids.h"
#include "ground/printdefaults.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "menucommands.h"
#include "menufixture.h"
#include "menupictures.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "recordingview.h"
#include "scratchfolder.h"
#include "view/printingseam.h"
#include "view/projectview.h"
#include "view/viewmenuhandlers.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/cmndata.h>
#include <wx/docmdi.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

const char* const kPrintProblem =
    "There was a problem printing. Ensure that your printer is installed and set up correctly and that you have a "
    "default printer.";
const char* const kPreviewProblem =
    "There was a problem creating the print preview. Ensure that your printer is installed and set up correctly and "
    "that you have a default printer.";

// What every dialog and box of one command showed, in order, as one line each.
using Shown = std::vector<std::string>;

std::string sizeText(const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

std::string paperText(wxPaperSize paper) {
  switch (paper) {
    case wxPAPER_LETTER:
      return "Letter";
    case wxPAPER_A3:
      return "A3";
    default:
      return "paper " + std::to_string(paper);
  }
}

std::string orientationText(wxPrintOrientation orientation) {
  return orientation == wxPORTRAIT ? "portrait" : "landscape";
}

// The Project Info and Page Layout dialogs: each call is noted with its
// placement, and answered as the test chose.
class FileMenuDialogs : public DialogSeam {
 public:
  FileMenuDialogs(Shown& shown, wxWindow*& projectFrame, ProjectView*& view)
      : shown_(shown), projectFrame_(projectFrame), view_(view) {}

  bool isAvailable(DialogKind kind) const override {
    return kind == DialogKind::ProjectInfo || kind == DialogKind::PageLayout;
  }
  int showProjectInfo(const DialogPlacement& placement, wxView& view, ProjectInfoAnswer&) override {
    return note(placement, view);
  }
  int showPageLayout(const DialogPlacement& placement, wxView& view) override { return note(placement, view); }

  int answer = wxID_OK;

 private:
  int note(const DialogPlacement& placement, wxView& view) {
    shown_.push_back(placement.caption.utf8_string() + " " + sizeText(placement.size) +
                     (placement.parent == projectFrame_ ? " over the project window" : " elsewhere") +
                     (&view == view_ ? "" : " for another view"));
    return answer;
  }

  Shown& shown_;
  wxWindow*& projectFrame_;
  ProjectView*& view_;
};

// A printout of one blank page that counts the printouts alive.
class FileMenuBlankPrintout : public wxPrintout {
 public:
  explicit FileMenuBlankPrintout(int& alive) : wxPrintout("blank"), alive_(alive) { ++alive_; }
  ~FileMenuBlankPrintout() override { --alive_; }
  FileMenuBlankPrintout(const FileMenuBlankPrintout&) = delete;
  FileMenuBlankPrintout& operator=(const FileMenuBlankPrintout&) = delete;

  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override { *minPage = *maxPage = *from = *to = 1; }
  bool OnPrintPage(int) override { return true; }

 private:
  int& alive_;
};

// Blank printouts, and the toolkit's own preview frame in place of the
// program's, noted with how it was asked for.
class FileMenuPrinting : public PrintingSeam {
 public:
  bool isAvailable() const override { return true; }
  wxPrintout* createPrintout(wxView&) override {
    ++made;
    return new FileMenuBlankPrintout(alive);
  }
  wxPreviewFrame* createPreviewFrame(wxView& view, wxPrintPreview* preview,
                                     const PreviewPlacement& placement) override {
    previewView = &view;
    shownPreview = preview;
    asked = placement;
    auto* frame = new wxPreviewFrame(preview, placement.parent, placement.title, wxDefaultPosition, placement.size,
                                     placement.style, placement.name);
    previewFrame = frame;
    return frame;
  }

  int made = 0;
  int alive = 0;
  wxView* previewView = nullptr;
  // Owned by the preview frame.
  wxPrintPreview* shownPreview = nullptr;
  PreviewPlacement asked;
  wxWeakRef<wxPreviewFrame> previewFrame;
};

// Answers the toolkit's page setup and print dialogs with the test's answer,
// after turning the paper to portrait in them, and closes message boxes;
// notes each.
class FileMenuToolkitDialogs : public wxModalDialogHook {
 public:
  FileMenuToolkitDialogs(Shown& shown, ProjectView& view, int answer) : shown_(shown), view_(view), answer_(answer) {
    Register();
  }
  ~FileMenuToolkitDialogs() override { Unregister(); }
  FileMenuToolkitDialogs(const FileMenuToolkitDialogs&) = delete;
  FileMenuToolkitDialogs& operator=(const FileMenuToolkitDialogs&) = delete;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* pageSetup = dynamic_cast<wxPageSetupDialogBase*>(dialog)) {
      wxPageSetupDialogData& data = pageSetup->GetPageSetupDialogData();
      shown_.push_back("page setup on " + paperText(data.GetPrintData().GetPaperId()) + " " +
                       sizeText(data.GetPaperSize()) + " " + orientationText(data.GetPrintData().GetOrientation()));
      data.GetPrintData().SetOrientation(wxPORTRAIT);
      return answer_;
    }
    if (auto* print = dynamic_cast<wxPrintDialogBase*>(dialog)) {
      wxPrintData& data = print->GetPrintDialogData().GetPrintData();
      shown_.push_back("print on " + paperText(data.GetPaperId()) + " " + orientationText(data.GetOrientation()) +
                       (dialog->GetParent() == view_.GetFrame() ? " over the project window" : " elsewhere") +
                       (view_.getMenuHandlers().get<FileMenu>().isPrinting() ? " while printing" : ""));
      data.SetOrientation(wxPORTRAIT);
      return answer_;
    }
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
      // A box takes the top-level window around its parent, here the frame
      // holding the project window.
      const wxWindow* parent = dialog->GetParent();
      shown_.push_back("box " + message->GetTitle().utf8_string() + ": " + message->GetMessage().utf8_string() +
                       (parent != nullptr && parent == wxGetTopLevelParent(view_.GetFrame())
                            ? " over the project window"
                            : " elsewhere"));
      return wxID_OK;
    }
    shown_.push_back("unexpected dialog");
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  Shown& shown_;
  ProjectView& view_;
  int answer_;
};

// The menu fixture's schedule in project windows; the application's print
// settings on Letter paper in landscape, the page setup's on A3.
class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    initIconGraphics();
    initFugueGraphics();
    initPrintingDefaults();
    defaultPrintData().SetPaperId(wxPAPER_LETTER);
    defaultPageSetupData().GetPrintData().SetPaperId(wxPAPER_A3);
    defaultPageSetupData().CalculatePaperSizeFromId();
    manager = std::make_unique<wxDocManager>();
    parent = projectwindowtest::showParentFrame(*manager, wxCLASSINFO(guitest::RecordingView));
  }

  void TearDown() override {
    projectwindowtest::closeEverything(*manager, parent);
    manager.reset();
    releasePrintingDefaults();
  }

  // A new project window; the fixture's view and frame are the last one's.
  void openView() {
    document = dynamic_cast<ProjectDocument*>(manager->CreateDocument(
        (folder.path() / ("file" + std::to_string(++opened) + ".ovx")).string(), wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(document, nullptr);
    document->setProjectManager(menufixture::project());
    view = dynamic_cast<guitest::RecordingView*>(document->GetDocumentTemplate()->CreateView(document));
    ASSERT_NE(view, nullptr);
    frame = view->GetFrame();
    wxtest::pumpPending();
    view->updates.clear();
  }

  wxMenu& fileMenu() {
    wxMenuBar* bar = dynamic_cast<wxFrame*>(frame)->GetMenuBar();
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    return *bar->GetMenu(0);
  }

  bool command(int id) { return guitest::sendMenuCommand(*frame, id); }

  // "print landscape Letter, page setup landscape A3 297x420".
  static std::string printSettings() {
    const wxPageSetupDialogData& pageSetup = defaultPageSetupData();
    return "print " + orientationText(defaultPrintData().GetOrientation()) + " " +
           paperText(defaultPrintData().GetPaperId()) + ", page setup " +
           orientationText(pageSetup.GetPrintData().GetOrientation()) + " " +
           paperText(pageSetup.GetPrintData().GetPaperId()) + " " + sizeText(pageSetup.GetPaperSize());
  }

  filetest::ScratchFolder folder;
  std::unique_ptr<wxDocManager> manager;
  wxDocMDIParentFrame* parent = nullptr;
  ProjectDocument* document = nullptr;
  guitest::RecordingView* view = nullptr;
  wxWindow* frame = nullptr;
  int opened = 0;
};

TEST_F(FileMenuTest, TheFileMenuHoldsTheDocumentCommandsAndTheViewsOwnWithTheirPictures) {
  struct Row {
    int id;  // 0 for a separator
    const char* label;
    const char* help;
    const char* picture;
    bool enabledByOwnSeams;  // the program's: no printout, no Page Layout dialog
  };
  // The toolkit gives Exit its stock help, having none of its own.
  const Row rows[] = {
      {wxID_NEW, "&New...\tCtrl+N", "Create a new project.", "document-@x.png", true},
      {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Orvanto project.", "folder-horizontal-open-@x.png", true},
      {wxID_CLOSE, "&Close", "Close the current project.", "", true},
      {0, "", "", "", false},
      {wxID_SAVE, "&Save\tCtrl+S", "Save the current project.", "disk-black-@x.png", true},
      {wxID_SAVEAS, "Save &As...", "Save the current project to a new file.", "", true},
      {0, "", "", "", false},
      {command::ProjectInfo, "Project &Info...", "Change the Project's Information", "information-@x.png", true},
      {0, "", "", "", false},
      {command::PageSetup, "P&age Setup...", "", "", true},
      {command::PrintPreview, "Print Pre&view...", "", "", false},
      {command::PageLayout, "Page &Layout...", "", "", false},
      {command::FilePrint, "&Print...\tCtrl+P", "", "printer-@x.png", false},
      {0, "", "", "", false},
      {wxID_EXIT, "E&xit", "Quit this program", "", true},
  };
  for (const bool fakes : {false, true}) {
    SCOPED_TRACE(fakes ? "with every dialog and printouts" : "the program's own seams");
    Shown shown;
    wxWindow* noFrame = nullptr;
    ProjectView* noView = nullptr;
    std::unique_ptr<ScopedDialogSeam> dialogs;
    std::unique_ptr<ScopedPrintingSeam> printing;
    if (fakes) {
      dialogs = std::make_unique<ScopedDialogSeam>(std::make_unique<FileMenuDialogs>(shown, noFrame, noView));
      printing = std::make_unique<ScopedPrintingSeam>(std::make_unique<FileMenuPrinting>());
    }
    openView();
    const wxMenuItemList& items = fileMenu().GetMenuItems();
    ASSERT_EQ(items.size(), std::size(rows));
    auto item = items.begin();
    for (const Row& row : rows) {
      const wxMenuItem& shownItem = **item++;
      SCOPED_TRACE(row.label);
      if (row.id == 0) {
        EXPECT_TRUE(shownItem.IsSeparator());
        continue;
      }
      EXPECT_EQ(shownItem.GetId(), row.id);
      EXPECT_EQ(shownItem.GetItemLabel().utf8_string(), row.label);
      EXPECT_EQ(shownItem.GetKind(), wxITEM_NORMAL);
      EXPECT_EQ(shownItem.GetHelp().utf8_string(), row.help);
      EXPECT_TRUE(menutest::showsPicture(shownItem, row.picture, *frame));
      EXPECT_EQ(shownItem.IsEnabled(), fakes || row.enabledByOwnSeams);
    }
  }
}

TEST_F(FileMenuTest, EachCommandShowsItsDialogOverTheProjectWindowAndKeepsThePrintSettingsItShould) {
  struct Case {
    const char* name;
    int command;
    int answer;         // of the dialog the command opens
    bool fakePrinting;  // else the program's, which has no printout
    Shown shown;
    std::vector<std::string> trace;
    std::string settingsAfter;
    // Project Info's OK, which its dialog applies, marks the project modified
    // and tells the views; the other commands change nothing.
    std::vector<std::string> hints = {};
  };
  const std::string untouched = "print landscape Letter, page setup landscape A3 297x420";
  const std::vector<std::string> projectInfo = {"Entering File > Project Info", "Leaving File > Project Info"};
  const std::vector<std::string> pageLayout = {"Entering File > Page Layout", "Leaving File > Page Layout"};
  const std::vector<std::string> pageSetup = {"Entering File > Page Setup", "Leaving File > Page Setup"};
  const std::vector<std::string> print = {"Entering File > Print", "Leaving File > Print"};
  const std::string printDialog = "print on Letter landscape over the project window while printing";
  const std::string overProjectWindow = " over the project window";
  const Case cases[] = {
      {"Project Info, OK",
       command::ProjectInfo,
       wxID_OK,
       true,
       {"Project Info 233x123 over the project window"},
       projectInfo,
       untouched,
       {std::to_string(editing::ProjectViewUpdateHints::AllPanesOfCurrentView) + " changing project info"}},
      {"Project Info, Cancel",
       command::ProjectInfo,
       wxID_CANCEL,
       true,
       {"Project Info 233x123 over the project window"},
       projectInfo,
       untouched},
      {"Page Layout, OK",
       command::PageLayout,
       wxID_OK,
       true,
       {"Page Layout 267x185 over the project window"},
       pageLayout,
       untouched},
      {"Page Layout, Cancel",
       command::PageLayout,
       wxID_CANCEL,
       true,
       {"Page Layout 267x185 over the project window"},
       {"Entering File > Page Layout", "User cancelled page layout changes", "Leaving File > Page Layout"},
       untouched},
      // The page setup starts from the print settings, and keeps the dialog's
      // data even when it is cancelled.
      {"Page Setup, OK",
       command::PageSetup,
       wxID_OK,
       true,
       {"page setup on Letter 215x279 landscape"},
       pageSetup,
       "print portrait Letter, page setup portrait Letter 215x279"},
      {"Page Setup, Cancel",
       command::PageSetup,
       wxID_CANCEL,
       true,
       {"page setup on Letter 215x279 landscape"},
       pageSetup,
       "print portrait Letter, page setup portrait Letter 215x279"},
      {"Print, OK",
       command::FilePrint,
       wxID_OK,
       true,
       {printDialog},
       print,
       "print portrait Letter, page setup landscape A3 297x420"},
      {"Print, Cancel", command::FilePrint, wxID_CANCEL, true, {printDialog}, print, untouched},
      {"Print, the printer fails",
       command::FilePrint,
       wxID_NO,
       true,
       {printDialog, std::string("box Message: ") + kPrintProblem + overProjectWindow},
       print,
       untouched},
      {"Print without a printout",
       command::FilePrint,
       wxID_OK,
       false,
       {std::string("box Message: ") + kPrintProblem + overProjectWindow},
       print,
       untouched},
      // The preview's failure leaves no Leaving line.
      {"Print Preview without a printout",
       command::PrintPreview,
       wxID_OK,
       false,
       {std::string("box Message: ") + kPreviewProblem + overProjectWindow},
       {"Entering File > Print Preview"},
       untouched},
  };
  openView();
  // A box given no parent would come up over the application's top window:
  // let that be another window on the screen.
  auto* elsewhere = new wxFrame(nullptr, wxID_ANY, "elsewhere");
  elsewhere->Show();
  wxWindow* topWindow = wxTheApp->GetTopWindow();
  wxTheApp->SetTopWindow(elsewhere);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    initPrintingDefaults();
    defaultPrintData().SetPaperId(wxPAPER_LETTER);
    defaultPageSetupData().GetPrintData().SetPaperId(wxPAPER_A3);
    defaultPageSetupData().CalculatePaperSizeFromId();
    ASSERT_EQ(printSettings(), untouched);
    document->Modify(false);
    view->updates.clear();
    Shown shown;
    wxWindow* projectFrame = frame;
    ProjectView* projectView = view;
    auto dialogs = std::make_unique<FileMenuDialogs>(shown, projectFrame, projectView);
    dialogs->answer = c.answer;
    const ScopedDialogSeam dialogSeam(std::move(dialogs));
    auto printing = std::make_unique<FileMenuPrinting>();
    const FileMenuPrinting& printouts = *printing;
    std::unique_ptr<ScopedPrintingSeam> printingSeam;
    if (c.fakePrinting) printingSeam = std::make_unique<ScopedPrintingSeam>(std::move(printing));
    LogCapture log;
    {
      const FileMenuToolkitDialogs toolkit(shown, *view, c.answer);
      EXPECT_TRUE(command(c.command));
    }
    wxtest::pumpPending();

    EXPECT_EQ(shown, c.shown);
    std::vector<std::string> trace;
    for (const LogCapture::Line& line : log.lines()) {
      if (line.severity == google::GLOG_INFO &&
          (line.text.find(" File > ") != std::string::npos || line.text.find("page layout") != std::string::npos)) {
        trace.push_back(line.text);
      }
    }
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(printSettings(), c.settingsAfter);
    // The job's flag is down again, and its printout gone.
    EXPECT_FALSE(view->getMenuHandlers().get<FileMenu>().isPrinting());
    EXPECT_EQ(printouts.alive, 0);
    if (c.fakePrinting && c.command == command::FilePrint) {
      EXPECT_EQ(printouts.made, 1);
    }
    // The commands change neither the project nor its layout, and nobody
    // repaints but after Project Info.
    EXPECT_EQ(view->updates, c.hints);
    EXPECT_EQ(document->IsModified(), !c.hints.empty());
    EXPECT_FALSE(document->getProjectManager().getActiveLayout()->isModified());
    EXPECT_TRUE(document->GetCommandProcessor()->GetCommands().empty());
    EXPECT_TRUE(frame->IsEnabled());
  }
  wxTheApp->SetTopWindow(topWindow);
  elsewhere->Destroy();
}

TEST_F(FileMenuTest, ThePreviewKeepsTheProjectWindowFromInputUntilThePreviewFrameIsDestroyed) {
  auto seam = std::make_unique<FileMenuPrinting>();
  FileMenuPrinting& printing = *seam;
  const ScopedPrintingSeam printingSeam(std::move(seam));
  openView();
  LogCapture log;

  ASSERT_TRUE(command(command::PrintPreview));
  ASSERT_NE(printing.previewFrame.get(), nullptr);
  wxPreviewFrame* preview = printing.previewFrame;
  // One printout to show and one to print from.
  EXPECT_EQ(printing.made, 2);
  EXPECT_EQ(printing.alive, 2);
  ASSERT_NE(printing.shownPreview, nullptr);
  EXPECT_NE(printing.shownPreview->GetPrintout(), nullptr);
  EXPECT_NE(printing.shownPreview->GetPrintoutForPrinting(), nullptr);
  EXPECT_EQ(printing.previewView, view);
  EXPECT_EQ(printing.asked.parent, parent);
  EXPECT_EQ(printing.asked.title, "Print Preview");
  EXPECT_EQ(printing.asked.size, wxSize(1280, 720));
  EXPECT_EQ(printing.asked.name, "frame");
  EXPECT_TRUE(preview->IsShown());
  // Modal to the main frame only, and the project window takes no input.
  EXPECT_FALSE(parent->IsEnabled());
  EXPECT_FALSE(frame->IsEnabled());
  EXPECT_FALSE(view->getMenuHandlers().get<FileMenu>().isPrinting());
  EXPECT_EQ(log.count(google::GLOG_INFO, "Entering File > Print Preview"), 1);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Leaving File > Print Preview"), 1);

  // Closing asks for the frame's destruction, which comes later.
  preview->Close();
  EXPECT_FALSE(frame->IsEnabled());
  ASSERT_TRUE(wxtest::pumpUntil([&] { return printing.previewFrame.get() == nullptr; }));
  EXPECT_TRUE(frame->IsEnabled());
  EXPECT_TRUE(parent->IsEnabled());
  EXPECT_EQ(printing.alive, 0);

  // A project window closed while its preview is open leaves nothing to
  // enable when the preview goes.
  ASSERT_TRUE(command(command::PrintPreview));
  ASSERT_NE(printing.previewFrame.get(), nullptr);
  preview = printing.previewFrame;
  ASSERT_TRUE(manager->CloseDocument(document, true));
  wxtest::pumpPending();
  preview->Close();
  EXPECT_TRUE(wxtest::pumpUntil([&] { return printing.previewFrame.get() == nullptr; }));
  EXPECT_EQ(printing.alive, 0);
}

}  // namespace
