// A page of the Format window (Network or Timescale) on its notebook over a
// project window, for a person to look at: run it under a virtual display and
// take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatnetworkpages_picture /tmp/format.ovx timescale 8 & sleep 6; import -window root timescale.png; wait'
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
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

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
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.size() < 2) return nullptr;
  writeFixture(arguments[0].utf8_string());
  auto picture = std::make_unique<FormatPagePicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view != nullptr) picture->showPage(*view, arguments[1]);
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 8, .make = &makePicture};
}
