// The Format window's "Organization" page over a project opened in its view,
// for a person to look at: run it under a virtual display and take a
// screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatorganization_picture "data/Samples/Office building.ovx" 6 & sleep 4; import -window root org.png; wait'
//
// The page sits in a notebook in a dialog of its own, as the window holds it.
#include "dialogs/formatorganization.h"
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

namespace {

class OrganizationPicture : public picturetest::ProjectWindowPicture {
 public:
  explicit OrganizationPicture(const wxString& path) {
    orvanto::ProjectView* view = open(path);
    if (view == nullptr) return;
    host_ = std::make_unique<orvanto::FormatWindowHost>(view->getMenuContext());
    dialog_ = new wxDialog(nullptr, wxID_ANY, "Format", wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* notebook = new wxNotebook(dialog_, 10000);
    notebook->AddPage(new orvanto::FormatOrganization(*host_, notebook), "Organization");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog_->SetSizerAndFit(sizer);
    dialog_->Centre();
    dialog_->Show();
  }

  void close() override {
    if (dialog_ != nullptr) dialog_->Destroy();
    ProjectWindowPicture::close();
  }

 private:
  std::unique_ptr<orvanto::FormatWindowHost> host_;
  wxDialog* dialog_ = nullptr;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  return std::make_unique<OrganizationPicture>(arguments[0]);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 6, .make = &makePicture};
}
