// The dialogs that move the data date, and Project Info, over a small plan
// (project start 2024-01-01, last finish 2024-06-01, storepoint "Update 3"
// dated 2024-01-05), for a person to look at. Run it under a virtual display
// and take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'updatedialogs_picture begin 5 & sleep 3; import -window root begin.png; wait'
//
// The first argument picks the dialog: "begin" (Begin Update as it opens),
// "begin-taken" (its name changed to one in use), "schedule" (Update on
// Schedule, 1 month after the data date chosen), "schedule-out" (65536 years
// after it) or "info" (Project Info); the second how many seconds it stays up.
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/projectinfo.h"
#include "dialogs/updateonscheddlg.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using scheduletest::at;

std::unique_ptr<schedule::ProjectManager> pictureProject() {
  auto project = projectfiletest::smallProject("Harbour wall, north berth");
  project->description = "Sheet piling, anchors and capping beam of the north berth.";
  schedule::Storepoint& storepoint = *project->getActiveStorepoint();
  storepoint.name = "Update 3";
  storepoint.setDataDate(at(2024, 1, 5));
  storepoint.setProposedDataDate(at(2024, 1, 5));
  schedule::ActivityManager& plan = *storepoint.activityManager;
  plan.setProjectStart(at(2024, 1, 1));
  const char* const works[] = {"Drive sheet piles", "Install tie rods", "Pour capping beam"};
  for (int n = 0; n < 3; ++n) {
    schedule::Activity activity("A" + std::to_string(1000 + 10 * n), schedule::BaseUnit::Days);
    activity.setDescription(works[n]);
    activity.setCurrentPeriod(schedule::Period(at(2024, 1 + 2 * n, 1), at(2024, 2 + 2 * n, 1)));
    plan.addActivity(activity);
  }
  return project;
}

class DialogPicture : public picturetest::Picture {
 public:
  explicit DialogPicture(const wxString& which) : project_(pictureProject()) {
    if (which == "begin" || which == "begin-taken") {
      auto* dialog = new orvanto::BeginUpdateDlg(nullptr, *project_, "Update", wxSize(267, 185));
      if (which == "begin-taken") dialog->getNameBox()->SetValue("Update 3");
      setWindow(dialog);
    } else if (which == "schedule" || which == "schedule-out") {
      auto* dialog = new orvanto::UpdateOnSchedDlg(nullptr, *project_, "Update on Schedule", wxSize(267, 185));
      const int count = which == "schedule" ? 1 : 65536;
      dialog->getCountCtrl()->SetValue(count);
      dialog->getUnitCtrl()->SetSelection(which == "schedule" ? 2 : 3);
      // As choosing the unit does: the after-option is chosen with it.
      wxCommandEvent chosen(wxEVT_CHOICE, dialog->getUnitCtrl()->GetId());
      chosen.SetEventObject(dialog->getUnitCtrl());
      chosen.SetInt(dialog->getUnitCtrl()->GetSelection());
      dialog->getUnitCtrl()->HandleWindowEvent(chosen);
      setWindow(dialog);
    } else if (which == "info") {
      setWindow(new orvanto::ProjectInfo(nullptr, *project_, "Project Info", wxSize(233, 123)));
    }
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return std::make_unique<DialogPicture>(arguments.empty() ? wxString("begin") : arguments.front());
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
