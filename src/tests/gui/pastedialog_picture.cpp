// The Paste dialog as Edit > Paste opens it, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'pastedialog_picture 3 & sleep 2; import -window root paste.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "dialogs/pastedialog.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <cstdlib>

namespace {

class PictureApp : public wxApp {
 public:
  bool OnInit() override {
    const int seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 5;
    dialog_ = new orvanto::PasteDialog(nullptr, "Paste", wxSize(267, 185));
    dialog_->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { dialog_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

 private:
  orvanto::PasteDialog* dialog_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
