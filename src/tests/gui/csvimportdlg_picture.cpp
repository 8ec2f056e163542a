// The CSV import dialog as Tools > Import > CSV opens it on a file, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'csvimportdlg_picture plan.csv 3 & sleep 2; import -window root csv.png; wait'
//
// The arguments are the CSV file and how many seconds the dialog stays up (5
// by default).
#include "dialogs/csvimportdlg.h"
#include "picturewindowapp.h"

namespace {

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  const wxString path = arguments.empty() ? wxString() : arguments[0];
  return std::make_unique<picturetest::Picture>(
      new orvanto::CsvImportDlg(path, nullptr, "Import CSV", wxSize(267, 185)));
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
