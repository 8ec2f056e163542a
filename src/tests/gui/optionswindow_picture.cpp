// The Format window over a project window, at the page asked for, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'optionswindow_picture "data/Samples/Office building.ovx" 0 4 & sleep 3;
//      import -window root format.png; wait'
//
// The arguments are the project file, the page (0 Timescale to 7 Critical; 0
// by default) and how many seconds the window stays up (6 by default).
#include "dialogs/optionswindow.h"
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <cstdlib>
#include <memory>

namespace {

// The window is shown modeless, so that the program's timer closes it; the
// project window stays behind it until then.
class OptionsWindowPicture : public picturetest::Picture {
 public:
  OptionsWindowPicture(std::unique_ptr<picturetest::ProjectWindowPicture> project, orvanto::ProjectView& view, int page)
      : project_(std::move(project)), host_(view.getMenuContext()) {
    setWindow(new orvanto::OptionsWindow(host_, view.GetFrame(), page));
  }

  void close() override {
    window()->Destroy();
    project_->close();
  }

 private:
  std::unique_ptr<picturetest::ProjectWindowPicture> project_;
  orvanto::FormatWindowHost host_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  auto project = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = project->open(arguments[0]);
  if (view == nullptr) return project;
  const int page = arguments.size() > 1 ? std::atoi(arguments[1].utf8_str()) : 0;
  return std::make_unique<OptionsWindowPicture>(std::move(project), *view, page);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 6, .make = &makePicture};
}
