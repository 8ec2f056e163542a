// A page of the Format window over a project opened in its view, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatpages_picture "data/Samples/Small plan.ovx" dates 16 & sleep 13; import -window root dates.png; wait'
//
// The page is "dates" or "sightlines"; the last argument is how many seconds
// the window stays up (6 by default). Under the sanitizers the project window
// takes several seconds to draw: wait before taking the picture.
#include "dialogs/formatdatedlg.h"
#include "dialogs/sightlinespanel.h"
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <memory>

namespace {

class FormatPagePicture : public picturetest::ProjectWindowPicture {
 public:
  // False, leaving nothing to show, when the file does not open or the page
  // is not one of the two.
  bool show(const wxString& path, const wxString& pageName) {
    orvanto::ProjectView* view = open(path);
    if (view == nullptr) return false;
    host_ = std::make_unique<orvanto::FormatWindowHost>(view->getMenuContext());
    dialog_ = new wxDialog(window(), wxID_ANY, "Format", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* notebook = new wxNotebook(dialog_, 10000);
    wxWindow* page = nullptr;
    if (pageName == "dates") {
      page = new orvanto::FormatDateDlg(*host_, notebook);
      notebook->AddPage(page, "Dates");
    } else if (pageName == "sightlines") {
      page = new orvanto::SightlinesPanel(*host_, notebook);
      notebook->AddPage(page, "Sightlines");
    } else {
      return false;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog_->SetSizerAndFit(sizer);
    dialog_->Centre();
    dialog_->Show();
    return true;
  }

  void close() override {
    if (dialog_ != nullptr) dialog_->Destroy();
    dialog_ = nullptr;
    ProjectWindowPicture::close();
  }

 private:
  std::unique_ptr<orvanto::FormatWindowHost> host_;
  wxDialog* dialog_ = nullptr;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.size() < 2) return nullptr;
  auto picture = std::make_unique<FormatPagePicture>();
  if (!picture->show(arguments[0], arguments[1])) return nullptr;
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 6, .make = &makePicture};
}
