// The Paste dialog as Edit > Paste opens it, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'pastedialog_picture 3 & sleep 2; import -window root paste.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "dialogs/pastedialog.h"
#include "picturewindowapp.h"

namespace {

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>&) {
  return std::make_unique<picturetest::Picture>(new orvanto::PasteDialog(nullptr, "Paste", wxSize(267, 185)));
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &makePicture};
}
