/*
 * Runs a picture program: OnInit asks pictureProgram() what to make, builds the picture from the
 * command line, shows its window and starts a one-shot timer that closes it. Once the last window
 * is gone the main loop ends, and OnExit frees the picture.
 */
#include "picturewindowapp.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdlib>

namespace picturetest {

void Picture::close() { window_->Destroy(); }

namespace {

class PictureWindowApp : public wxApp {
 public:
  bool OnInit() override {
    const PictureProgram program = pictureProgram();
    std::vector<wxString> arguments;
    for (int index = 1; index < argc && index <= program.arguments; ++index) arguments.push_back(argv[index]);
    // With arguments = 2, argv[1] and argv[2] go to the picture and argv[3] holds the seconds.
    const int secondsAt = program.arguments + 1;
    const int seconds = argc > secondsAt ? std::atoi(argv[secondsAt].utf8_str()) : program.seconds;
    picture_ = program.make(arguments);
    if (picture_ == nullptr || picture_->window() == nullptr) return false;
    picture_->window()->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { picture_->close(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

  int OnExit() override {
    picture_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<Picture> picture_;
  wxTimer timer_;
};

}  // namespace

}  // namespace picturetest

wxIMPLEMENT_APP_NO_MAIN(picturetest::PictureWindowApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
