// A frame showing the timescale window over the default layout's three tiers
// (years, months, days) of a project starting 2025-03-08, for a person to look
// at: run it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'timescale_picture 3 & sleep 2; import -window root timescale.png; wait'
//
// The argument is how many seconds the frame stays up (5 by default).
#include "picturewindowapp.h"
#include "timescaletestview.h"

#include <memory>

namespace {

class TimescalePicture : public picturetest::Picture {
 public:
  TimescalePicture() : view_(std::make_unique<timescaletest::TestView>(boost::gregorian::date(2025, 3, 8))) {
    setWindow(timescaletest::showTimescale(*view_, wxSize(1000, 160)).frame);
  }

 private:
  std::unique_ptr<timescaletest::TestView> view_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &picturetest::make<TimescalePicture>};
}
