// The multiple relate dialog as the successor pane opens it for task B, for a
// person to look at: tasks A, B and C, a Start Flag S and a few more tasks,
// A -> B finish to start so that A is not listed, C and S checked. Run it
// under a virtual display and take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'multirelatedialog_picture 5 & sleep 3; import -window root relate.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/multirelatedialog.h"
#include "picturerelationships.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "relationship.h"

#include <wx/checklst.h>

#include <memory>

namespace {

std::unique_ptr<schedule::ProjectManager> pictureProject() {
  auto project = projectfiletest::smallProject("Relate");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  const struct {
    const char* id;
    const char* description;
    schedule::Activity::Type type;
  } activities[] = {
      {"A", "Task A", schedule::Activity::Task},
      {"B", "Task B", schedule::Activity::Task},
      {"C", "Task C", schedule::Activity::Task},
      {"S", "", schedule::Activity::StartFlag},
      {"D10", "Commission and test the pumping station, east", schedule::Activity::Task},
      {"D9", "Pour the slab", schedule::Activity::Task},
      {"H", "Site supervision", schedule::Activity::Hammock},
  };
  for (const auto& described : activities) {
    schedule::Activity activity(described.id, schedule::BaseUnit::Days);
    activity.setType(described.type);
    activity.setDescription(described.description);
    plan.addActivity(activity);
  }
  picturetest::addRelationships(plan, {{"A", "B", schedule::Relationship::FS}});
  return project;
}

class RelatePicture : public picturetest::Picture {
 public:
  RelatePicture() : project_(pictureProject()) {
    const schedule::Activity* shown = project_->getActiveActivityManager()->findActivityById("B");
    auto* dialog =
        new orvanto::MultiRelateDlg(project_.get(), shown, true, schedule::Relationship::FS, nullptr, wxSize(267, 185));
    wxCheckListBox& list = *dialog->getActivityList();
    for (unsigned item = 0; item < list.GetCount(); ++item) {
      if (list.GetString(item).StartsWith("C") || list.GetString(item) == "S") list.Check(item);
    }
    setWindow(dialog);
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &picturetest::make<RelatePicture>};
}
