<<<<<<< HEAD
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
=======
// A page of the Format window (Network or Timescale) on its notebook over a
// project window, for a person to look at: run it under a virtual display and
// take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatpages_picture /tmp/format.ovx timescale 8 & sleep 6; import -window root timescale.png; wait'
//
// The first argument is where the project file is written, the second the
// page ("network" or "timescale"), the third how many seconds the window
// stays up (8 by default). The network page shows a description font in
// Georgia 9 italic; the timescale page's second tier counts weeks in bold.
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formattimescalesdlg.h"
#include "document/projectdocument.h"
#include "layout/layout.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
>>>>>>> v78-net
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

<<<<<<< HEAD
=======
#include <algorithm>
#include <fstream>
>>>>>>> v78-net
#include <memory>

namespace {

<<<<<<< HEAD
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
=======
void writeFixture(const std::string& path) {
  auto project = projectfiletest::smallProject();
  schedule::Layout& layout = *project->getActiveLayout();
  layout.setNetworkDescriptionFont(
      {"Georgia", 9, schedule::font_t::Roman, schedule::font_t::NormalWeight, schedule::font_t::Italic, false});
  schedule::TimescaleTiers tiers = layout.getTimescaleTiers();
  tiers.tiers[1].unit = schedule::BaseUnit::Weeks;
  tiers.tiers[1].font.weight = schedule::font_t::Bold;
  tiers.tiers[1].backgroundColor = {0.8, 0.9, 1.0, 1.0};
  layout.setTimescaleTiers(tiers);
  std::ofstream out(path, std::ios::binary);
  const std::string bytes = projectfiletest::fileBytes(*project, false);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The project window, the host the page reaches it through and the page's
// dialog; the host goes with the picture.
class FormatPagePicture : public picturetest::ProjectWindowPicture {
 public:
  void showPage(orvanto::ProjectView& view, const wxString& which) {
    host_ = std::make_unique<orvanto::FormatWindowHost>(view.getMenuContext());
    auto* dialog = new wxDialog(window(), wxID_ANY, "Format", wxPoint(40, 60), wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* notebook = new wxNotebook(dialog, 10000);
    if (which == "network") {
      notebook->AddPage(new orvanto::FormatNetworkDiagram(*host_, notebook), "Network");
    } else {
      notebook->AddPage(new orvanto::FormatTimescalesDlg(*host_, notebook), "Timescale");
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog->SetSizerAndFit(sizer);
    dialog->SetSize(wxSize(std::max(dialog->GetSize().x, 520), dialog->GetSize().y));
    dialog->Show();
  }

 private:
  std::unique_ptr<orvanto::FormatHost> host_;
>>>>>>> v78-net
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.size() < 2) return nullptr;
<<<<<<< HEAD
  auto picture = std::make_unique<FormatPagePicture>();
  if (!picture->show(arguments[0], arguments[1])) return nullptr;
=======
  writeFixture(arguments[0].utf8_string());
  auto picture = std::make_unique<FormatPagePicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view != nullptr) picture->showPage(*view, arguments[1]);
>>>>>>> v78-net
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
<<<<<<< HEAD
  return {.arguments = 2, .seconds = 6, .make = &makePicture};
=======
  return {.arguments = 2, .seconds = 8, .make = &makePicture};
>>>>>>> v78-net
}
