// A project opened in its view, zoomed in twice, with the frame statistics
// shown in the chart's bottom-right corner, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'projectview_picture "data/Samples/Office building.ovx" 8 & sleep 6; import -window root zoomed.png; wait'
//
// The second argument is how many seconds the frame stays up (8 by default).
#include "ground/commandids.h"
#include "projectwindowtesting.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

namespace {

class PictureApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    const int seconds = argc > 2 ? std::atoi(argv[2].utf8_str()) : 8;
    wxInitAllImageHandlers();
    manager_ = std::make_unique<wxDocManager>();
    parent_ = projectwindowtest::showParentFrame(*manager_);
    parent_->SetSize(1200, 800);
    wxDocument* document = manager_->CreateDocument(argv[1], wxDOC_SILENT);
    auto* view = document ? dynamic_cast<orvanto::ProjectView*>(document->GetFirstView()) : nullptr;
    if (view == nullptr) return false;
    view->setFpsShown(true);
    for (int step = 0; step < 2; ++step) {
      wxCommandEvent zoom(wxEVT_MENU, orvanto::command::ZoomIn);
      view->ProcessEvent(zoom);
    }
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { projectwindowtest::closeEverything(*manager_, parent_); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

  int OnExit() override {
    manager_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
