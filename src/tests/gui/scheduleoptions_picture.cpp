// The Schedule menu's settings dialogs, for a person to look at: run it under
// a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'scheduleoptions_picture options 3 & sleep 2; import -window root options.png; wait'
//
// The first argument names the dialog: "options" (the default; Scheduling
// Options on status on master, actuals ignored, interruptible), "current"
// (the same dialog with a new layout's options) or "calculations"
// (Calculations with physical resource statusing and the link off); then how
// many seconds it stays up (5 by default).
#include "dialogs/calculationsdialog.h"
#include "dialogs/dialogseam.h"
#include "dialogs/schedulingoptionsdialog.h"
#include "picturewindowapp.h"
#include "scheduleoptions.h"

#include <memory>

namespace {

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  const wxString which = arguments.empty() ? wxString("options") : arguments.front();
  if (which == "calculations") {
    const orvanto::CalculationsAnswer settings{0, 2, false};
    return std::make_unique<picturetest::Picture>(
        new orvanto::CalculationsDialog(settings, nullptr, "Calculations", wxSize(400, 300)));
  }
  schedule::ScheduleOptions options;
  if (which != "current") {
    options.statusMode = schedule::ScheduleOptions::StatusOnMaster;
    options.useActuals = 0;
    options.durationMode = schedule::ScheduleOptions::Interruptible;
  }
  return std::make_unique<picturetest::Picture>(
      new orvanto::SchedulingOptionsDialog(options, nullptr, "Scheduling Options", wxSize(267, 185)));
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
