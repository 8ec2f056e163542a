// The About box as Help > About opens it, for a person to look at: run it
// under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'aboutorvanto_picture info 3 & sleep 2; import -window root about.png; wait'
//
// The first argument is the page shown: "about" (the default), "info" with a
// license text, or "missing" for "Info" without one. The second is how many
// seconds the dialog stays up (5 by default).
#include "dialogs/aboutorvanto.h"
#include "embeddedpictures.h"
#include "picturewindowapp.h"

#include <wx/notebook.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class AboutPicture : public picturetest::Picture {
 public:
  explicit AboutPicture(const wxString& page) {
    orvanto::initImageGraphics();
    installation_ = fs::temp_directory_path() / "orvanto_about_picture";
    fs::create_directories(installation_);
    const fs::path license = installation_ / "license.txt";
    fs::remove(license);
    if (page != "missing") {
      std::ofstream(license) << "Orvanto Project Manager\n\nThis copy is licensed to the planner named at "
                                "installation, for use on one computer at a time.\n\nThe program is provided "
                                "as is, without warranty of any kind.\n";
    }
    auto* dialog = new orvanto::AboutOrvanto(nullptr, "About Orvanto", {installation_, nullptr, nullptr});
    if (page != "about") dynamic_cast<wxNotebook*>(dialog->FindWindow(10001))->SetSelection(1);
    setWindow(dialog);
  }
  ~AboutPicture() override {
    std::error_code ignored;
    fs::remove_all(installation_, ignored);
  }

 private:
  fs::path installation_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return std::make_unique<AboutPicture>(arguments.empty() ? wxString("about") : arguments[0]);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
