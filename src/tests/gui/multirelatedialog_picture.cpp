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
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "relationship.h"

#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/timer.h>

#include <cstdlib>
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
  schedule::Relationship relationship(plan.findActivityById("A"), plan.findActivityById("B"));
  relationship.setType(schedule::Relationship::FS);
  plan.addRelationship(relationship, true);
  return project;
}

class PictureApp : public wxApp {
 public:
  bool OnInit() override {
    const int seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 5;
    project_ = pictureProject();
    const schedule::Activity* shown = project_->getActiveActivityManager()->findActivityById("B");
    dialog_ =
        new orvanto::MultiRelateDlg(project_.get(), shown, true, schedule::Relationship::FS, nullptr, wxSize(267, 185));
    wxCheckListBox& list = *dialog_->getActivityList();
    for (unsigned item = 0; item < list.GetCount(); ++item) {
      if (list.GetString(item).StartsWith("C") || list.GetString(item) == "S") list.Check(item);
    }
    dialog_->Show();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { dialog_->Destroy(); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
  orvanto::MultiRelateDlg* dialog_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
