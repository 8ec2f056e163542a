// The Format window's Bars page over a project window, with a style chosen in
// its list and one region of the style picked, for a person to look at: run
// it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'formatbars_picture "data/Samples/Office building.ovx" "Bar Activity" 5 & sleep 8;
//      import -window root bars.png; wait'
//
// The arguments are the project file, the style's name ("Bar Activity" by
// default), the region (1 to 11, the buttons' order; 5, the left endpoint,
// by default) and how many seconds the window stays up (6 by default).
#include "dialogs/formatbars.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/optionswindow.h"
#include "projectwindowpicture.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <wx/grid.h>

#include <cstdlib>
#include <memory>

namespace {

class FormatBarsPicture : public picturetest::Picture {
 public:
  FormatBarsPicture(std::unique_ptr<picturetest::ProjectWindowPicture> project, orvanto::ProjectView& view,
                    const wxString& style, int region)
      : project_(std::move(project)), host_(view.getMenuContext()) {
    auto* window = new orvanto::OptionsWindow(host_, view.GetFrame(), orvanto::formatpage::Bars);
    setWindow(window);
    auto* page = dynamic_cast<orvanto::FormatBars*>(window->getPage(orvanto::formatpage::Bars));
    if (page == nullptr) return;
    window->Show();
    // As the planner does it: a click on the style's row, then on a region.
    auto* grid = dynamic_cast<wxGrid*>(page->FindWindow(orvanto::FormatBars::kGridId));
    for (int row = 0; grid != nullptr && row < grid->GetNumberRows(); ++row) {
      if (grid->GetCellValue(row, 0) == style) grid->SetGridCursor(row, 0);
    }
    const wxWindowID id = orvanto::FormatBars::kFirstRegionId + region - 1;
    if (wxWindow* button = page->FindWindow(id)) {
      wxCommandEvent click(wxEVT_BUTTON, id);
      click.SetEventObject(button);
      button->GetEventHandler()->ProcessEvent(click);
    }
  }

  void close() override {
    window()->Destroy();
    project_->close();
  }

 private:
  std::unique_ptr<picturetest::ProjectWindowPicture> project_;
  orvanto::FormatWindowHost host_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  auto project = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = project->open(arguments[0]);
  if (view == nullptr) return project;
  const wxString style = arguments.size() > 1 ? arguments[1] : wxString("Bar Activity");
  const int region = arguments.size() > 2 ? std::atoi(arguments[2].utf8_str()) : 5;
  return std::make_unique<FormatBarsPicture>(std::move(project), *view, style,
                                             region >= 1 && region <= orvanto::kBarRegionCount ? region : 5);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 3, .seconds = 6, .make = &makePicture};
}
