// The project view's File menu: the document framework's file commands, and
// the view's project information, page setup, print preview, page layout and
// print.

#include "view/filemenu.h"

#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/commandids.h"
#include "ground/menurows.h"
#include "ground/printdefaults.h"
#include "projectviewupdatehints.h"
#include "schedulevisualizer.h"
#include "view/menucontext.h"
#include "view/menutrace.h"
#include "view/printingseam.h"
#include "view/projectmenus.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

#include <memory>

namespace orvanto {

namespace {

// The printing problems are told in a box of their own over the project
// window, so that it comes up in front of the window it is about.
void tell(wxWindow* parent, const wxString& text) { wxMessageBox(text, "Message", wxOK | wxCENTRE, parent); }

// The menu's printing flag for the length of one job, whatever way it ends.
class PrintingFlag {
 public:
  explicit PrintingFlag(bool& flag) : flag_(flag) { flag_ = true; }
  // Not copyable, because the destructor of a copy would clear the flag while the job it marks is
  // still running.
  PrintingFlag(const PrintingFlag&) = delete;
  PrintingFlag& operator=(const PrintingFlag&) = delete;
  ~PrintingFlag() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

// The items' enabled states are settled once, here, from what the dialog and printing seams offer
// at the time of the call. Without a frame nothing is allocated and the context's menus stay as
// they were.
bool FileMenu::createFileMenu() {
  wxWindow* frame = context_.frame();
  if (frame == nullptr) return false;
  auto* menu = new wxMenu;
  appendRows(*menu, *frame,
             {{wxID_NEW, "&New...\tCtrl+N", "Create a new project.", wxITEM_NORMAL, "document-@x.png"},
              {wxID_OPEN, "&Open...\tCtrl+O", "Open an existing Orvanto project.", wxITEM_NORMAL,
               "folder-horizontal-open-@x.png"},
              {wxID_CLOSE, "&Close", "Close the current project."},
              kSeparator,
              {wxID_SAVE, "&Save\tCtrl+S", "Save the current project.", wxITEM_NORMAL, "disk-black-@x.png"},
              {wxID_SAVEAS, "Save &As...", "Save the current project to a new file."},
              kSeparator,
              {command::ProjectInfo, "Project &Info...", "Change the Project's Information", wxITEM_NORMAL,
               "information-@x.png"},
              kSeparator,
              {command::PageSetup, "P&age Setup..."},
              {command::PrintPreview, "Print Pre&view..."},
              {command::PageLayout, "Page &Layout..."},
              {command::FilePrint, "&Print...\tCtrl+P", "", wxITEM_NORMAL, "printer-@x.png"},
              kSeparator,
              {wxID_EXIT, "E&xit"}});
  const DialogSeam& dialogs = dialogSeam();
  menu->Enable(command::ProjectInfo, dialogs.isAvailable(DialogKind::ProjectInfo));
  menu->Enable(command::PageLayout, dialogs.isAvailable(DialogKind::PageLayout));
  // Preview and Print share one answer, as both get their printouts from the printing seam. Page
  // Setup stays enabled, since its handler needs only the toolkit's own dialog.
  const bool printable = printingSeam().isAvailable();
  menu->Enable(command::PrintPreview, printable);
  menu->Enable(command::FilePrint, printable);
  context_.menus().file = menu;
  return true;
}

// Any answer but OK leaves the document unmarked, the caches kept and no hint posted. After OK,
// the answer's change record decides whether the caches go and whether a reschedule is asked for.
void FileMenu::onFileProjectInfo(wxCommandEvent&) {
  const MenuTrace trace("File > Project Info");
  ProjectInfoAnswer answer;
  if (dialogSeam().showProjectInfo({context_.frame(), "Project Info", wxSize(233, 123)}, context_.view(), answer) !=
      wxID_OK) {
    return;
  }
  ProjectDocument* document = context_.document();
  if (document != nullptr) document->Modify(true);
  // The chart measures from the project start.
  if (answer.change.startChanged) context_.visualizer().clearCaches();
  // Moved dates ask for a reschedule, which automatic scheduling alone runs.
  const unsigned flags = answer.change.datesChanged() ? editing::ProjectViewUpdateHints::AllPanesOfCurrentView |
                                                            editing::ProjectViewUpdateHints::Reschedule
                                                      : editing::ProjectViewUpdateHints::AllPanesOfCurrentView;
  context_.postHint(flags, "changing project info");
}

void FileMenu::onFilePageSetup(wxCommandEvent&) {
  const MenuTrace trace("File > Page Setup");
  // Both names are references, so the assignments at the end reach the shared defaults; Print and
  // Print Preview start from the print data among them.
  wxPrintData& printData = defaultPrintData();
  wxPageSetupDialogData& pageSetupData = defaultPageSetupData();
  // Replaces only the print data inside the setup data; the margins from the last page setup stay.
  pageSetupData = printData;
  // Works out the paper size in millimetres from the paper id just copied in, so an A4 id gives
  // 210 by 297.
  pageSetupData.CalculatePaperSizeFromId();
  wxPageSetupDialog dialog(context_.frame(), &pageSetupData);
  dialog.ShowModal();
  // Cancel too: the dialog's data is the unchanged data it was given.
  printData = dialog.GetPageSetupDialogData().GetPrintData();
  pageSetupData = dialog.GetPageSetupDialogData();
}

void FileMenu::onFilePrintPreview(wxCommandEvent&) {
  LOG(INFO) << "Entering File > Print Preview";
  wxPrintDialogData printDialogData(defaultPrintData());
  PrintingSeam& printing = printingSeam();
  // The preview needs two printouts: one draws the pages on the screen, the other serves the
  // preview frame's own Print button.
  std::unique_ptr<wxPrintout> shown(printing.createPrintout(context_.view()));
  std::unique_ptr<wxPrintout> forPrinting(printing.createPrintout(context_.view()));
  std::unique_ptr<wxPrintPreview> preview;
  // The preview would take a missing printout for a usable one.
  if (shown && forPrinting) {
    // The preview deletes both printouts itself, so they are released to it; keeping them in the
    // unique pointers would delete them twice.
    preview = std::make_unique<wxPrintPreview>(shown.release(), forPrinting.release(), &printDialogData);
  }
  if (!preview || !preview->IsOk()) {
    preview.reset();
    tell(context_.frame(),
         _("There was a problem creating the print preview. Ensure that your printer is installed and set up "
           "correctly and that you have a default printer."));
    return;
  }
  wxWindow* frame = context_.frame();
  wxPreviewFrame* previewFrame = printing.createPreviewFrame(
      context_.view(), preview.release(),
      {wxTheApp->GetTopWindow(), "Print Preview", wxSize(1280, 720), wxDEFAULT_FRAME_STYLE, "frame"});
  previewFrame->Centre(wxBOTH);
  // Has to come before Show. Window modality blocks just the preview frame's parent, so the
  // project window is disabled by its own call below.
  previewFrame->InitializeWithModality(wxPreviewFrame_WindowModal);
  previewFrame->Show();
  frame->Disable();
  // The project window may be gone by the time the preview closes.
  previewFrame->Bind(wxEVT_DESTROY,
                     [previewFrame, weakFrame = wxWeakRef<wxWindow>(frame)](wxWindowDestroyEvent& event) {
                       // Destroy events of child windows travel up to this handler as well, so the
                       // sender is compared; otherwise the first destroyed child would enable the
                       // project window too early.
                       if (event.GetEventObject() == previewFrame && weakFrame) weakFrame->Enable();
                       event.Skip();
                     });
  LOG(INFO) << "Leaving File > Print Preview";
}

void FileMenu::onFilePageLayout(wxCommandEvent&) {
  const MenuTrace trace("File > Page Layout");
  if (dialogSeam().showPageLayout({context_.frame(), "Page Layout", wxSize(267, 185)}, context_.view()) != wxID_OK) {
    LOG(INFO) << "User cancelled page layout changes";
  }
}

void FileMenu::onFilePrint(wxCommandEvent&) {
  const MenuTrace trace("File > Print");
  // A copy of the defaults: what the user picks in the print dialog reaches them only after a
  // successful print.
  wxPrintDialogData printDialogData(defaultPrintData());
  wxPrinter printer(&printDialogData);
  const std::unique_ptr<wxPrintout> printout(printingSeam().createPrintout(context_.view()));
  // Set once the printout has been asked for and held until the function returns, so it also
  // covers the problem box.
  const PrintingFlag flag(printing_);
  if (!printout) {
    LOG(ERROR) << "The view gave no printout";
  } else if (printer.Print(context_.frame(), printout.get(), true)) {
    defaultPrintData() = printer.GetPrintDialogData().GetPrintData();
    return;
  } else if (wxPrinter::GetLastError() != wxPRINTER_ERROR) {
    // Print returns false for a cancelled dialog as well. The last error tells the cases apart: a
    // cancel leaves quietly here with the defaults unchanged, while wxPRINTER_ERROR goes on to the
    // box, as a missing printout does.
    return;
  }
  tell(context_.frame(),
       _("There was a problem printing. Ensure that your printer is installed and set up correctly and that you have "
         "a default printer."));
}

}  // namespace orvanto
