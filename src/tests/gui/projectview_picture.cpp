// A project opened in its view, zoomed in twice, with the frame statistics
// shown in the chart's bottom-right corner, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'projectview_picture "data/Samples/Office building.ovx" 8 & sleep 6; import -window root zoomed.png; wait'
//
// The second argument is how many seconds the frame stays up (8 by default).
#include "ground/commandids.h"
#include "projectwindowpicture.h"

#include <memory>

namespace {

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  auto picture = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view == nullptr) return picture;
  view->setFpsShown(true);
  for (int step = 0; step < 2; ++step) {
    wxCommandEvent zoom(wxEVT_MENU, orvanto::command::ZoomIn);
    view->ProcessEvent(zoom);
  }
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 8, .make = &makePicture};
}
