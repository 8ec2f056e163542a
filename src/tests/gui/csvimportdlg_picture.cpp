// The CSV import dialog as Tools > Import > CSV opens it on a file, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'csvimportdlg_picture plan.csv 3 & sleep 2; import -window root csv.png; wait'
//
// The arguments are the CSV file and how many seconds the dialog stays up (5
// by default).
#include "dialogs/csvimportdlg.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <cstdlib>

namespace {

class CsvPictureApp : public wxApp {
 public:
  bool OnInit() override {
    const wxString path = argc > 1 ? argv[1] : wxString();
    const int seconds = argc > 2 ? std::atoi(argv[2].utf8_str()) : 5;
    dialog_ = new orvanto::CsvImportDlg(path, nullptr, "Import CSV", wxSize(267, 185));
    dialog_->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { dialog_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

 private:
  orvanto::CsvImportDlg* dialog_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CsvPictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
