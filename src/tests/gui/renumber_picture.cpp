// The renumber dialog as Edit > Renumber All Activities opens it over 100
// activities (IDs A1000, A1010, ... with plan-like descriptions), the
// increment changed to 5, for a person to look at. Run it under a virtual
// display and take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'renumber_picture 5 & sleep 3; import -window root renumber.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/renumberdialog.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"

#include <wx/spinctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kActivities = 100;

std::unique_ptr<schedule::ProjectManager> pictureProject() {
  auto project = projectfiletest::smallProject("Renumber");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  const char* const works[] = {"Excavate trench",   "Lay drainage pipe", "Pour footing",
                               "Erect steel frame", "Install ductwork",  "Commission pumping station, east"};
  for (int n = 0; n < kActivities; ++n) {
    schedule::Activity activity("A" + std::to_string(1000 + 10 * n), schedule::BaseUnit::Days);
    activity.setDescription(std::string(works[n % 6]) + ", zone " + std::to_string(n / 6 + 1));
    plan.addActivity(activity);
  }
  return project;
}

class RenumberPicture : public picturetest::Picture {
 public:
  RenumberPicture() : project_(pictureProject()) {
    std::vector<schedule::Uuid> uuids;
    for (auto activity = project_->getActiveActivityManager()->activitiesBegin();
         activity != project_->getActiveActivityManager()->activitiesEnd(); ++activity) {
      uuids.push_back((*activity)->getUuid());
    }
    auto* dialog = new orvanto::RenumberDialog(nullptr, *project_, uuids, "10", 10000, "Renumber Activities",
                                               wxDefaultPosition, wxSize(267, 185));
    wxSpinCtrl& increment = *dialog->getIncrementBox();
    increment.SetValue(5);
    wxSpinEvent changed(wxEVT_SPINCTRL, increment.GetId());
    changed.SetEventObject(&increment);
    changed.SetPosition(5);
    increment.GetEventHandler()->ProcessEvent(changed);
    setWindow(dialog);
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &picturetest::make<RenumberPicture>};
}
