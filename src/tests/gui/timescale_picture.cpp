// A frame showing the timescale window over the default layout's three tiers
// (years, months, days) of a project starting 2025-03-08, for a person to look
// at: run it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'timescale_picture 3 & sleep 2; import -window root timescale.png; wait'
//
// The argument is how many seconds the frame stays up (5 by default).
#include "timescaletestview.h"

#include <wx/app.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

namespace {

class PictureApp : public wxApp {
 public:
  bool OnInit() override {
    const int seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 5;
    view_ = std::make_unique<timescaletest::TestView>(boost::gregorian::date(2025, 3, 8));
    const timescaletest::TimescaleFrame shown = timescaletest::showTimescale(*view_, wxSize(1000, 160));
    frame_ = shown.frame;
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { frame_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

  int OnExit() override {
    view_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<timescaletest::TestView> view_;
  wxFrame* frame_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
