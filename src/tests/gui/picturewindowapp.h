#pragma once
// What every picture program shares: it makes one window for a person to look
// at, shows it for a few seconds and closes it, so that a screenshot of the
// root window can be taken meanwhile under a virtual display.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     '<program> [its arguments] 3 & sleep 2; import -window root shot.png; wait'
//
// The program's arguments are those its picture takes, then how many seconds
// the window stays up. This piece has the program's main; the program defines
// picturetest::pictureProgram() and says there how its picture is made.

#include <wx/string.h>

#include <memory>
#include <vector>

class wxWindow;

namespace picturetest {

// A window to show and whatever it reads while shown (a project, settings),
// kept until the program ends.
class Picture {
 public:
  explicit Picture(wxWindow* window = nullptr) : window_(window) {}
  virtual ~Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Null when the arguments made no window; the program ends then.
  wxWindow* window() const { return window_; }
  // Takes the window down once its seconds are up: destroys it, unless the
  // picture closes it another way.
  virtual void close();

 protected:
  void setWindow(wxWindow* window) { window_ = window; }

 private:
  wxWindow* window_;
};

struct PictureProgram {
  // How many of the program's arguments its picture takes; the seconds
  // follow them.
  int arguments = 0;
  // How long the window stays up when the seconds are not given.
  int seconds = 5;
  // Makes the picture from its arguments, fewer of them where fewer were
  // given; null ends the program.
  std::unique_ptr<Picture> (*make)(const std::vector<wxString>& arguments) = nullptr;
};

// Defined by each picture program.
PictureProgram pictureProgram();

// For a program whose picture takes no arguments: `.make = &make<ItsPicture>`.
template <class MadePicture>
std::unique_ptr<Picture> make(const std::vector<wxString>&) {
  return std::make_unique<MadePicture>();
}

}  // namespace picturetest
