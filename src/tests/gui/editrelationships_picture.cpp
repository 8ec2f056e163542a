// The relationship editor as the chart's "Edit Relationships..." opens it over
// three relationships, the second row selected, for a person to look at: run
// it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'editrelationships_picture 3 & sleep 2; import -window root editor.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "dialogs/editrelationships.h"
#include "dialogs/fieldlistctrl.h"
#include "editrelationshipsfixture.h"
#include "menufixture.h"
#include "picturerelationships.h"
#include "picturewindowapp.h"
#include "projectfiletesting.h"
#include "projectmanager.h"
#include "relationship.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <memory>

namespace {

// Tasks A, B and C and a Start Flag S on the "5 Day" calendar; A to B finish
// to start, A to C start to start with 2 days, B to C finish to finish with 1.
std::unique_ptr<schedule::ProjectManager> pictureProject() {
  auto project = projectfiletest::smallProject("Editor");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  for (const auto& calendar : plan.getCalendars()) {
    if (calendar->getName() == "5 Day") plan.setDefaultCalendar(calendar);
  }
  plan.setProjectStart(scheduletest::at(2024, 1, 1));
  menufixture::addTask(plan, "A", scheduletest::at(2024, 1, 1), 3)->setDescription("Design");
  menufixture::addTask(plan, "B", scheduletest::at(2024, 1, 4), 2)->setDescription("Build");
  menufixture::addTask(plan, "C", scheduletest::at(2024, 1, 8), 2)->setDescription("Commission");
  menufixture::addTask(plan, "S", scheduletest::at(2024, 1, 1), 0, schedule::Activity::StartFlag);
  picturetest::addRelationships(plan, {{"A", "B", schedule::Relationship::FS, 0},
                                       {"A", "C", schedule::Relationship::SS, 2},
                                       {"B", "C", schedule::Relationship::FF, 1}});
  return project;
}

class EditorPicture : public picturetest::Picture {
 public:
  EditorPicture() : project_(pictureProject()), host_(std::make_unique<ProjectOnlyHost>(*project_)) {
    orvanto::EditRelationships* dialog =
        makeRelationshipEditor(*host_, firstRelationships(*project_->getActiveActivityManager(), 3), nullptr).release();
    orvanto::FieldListCtrl& list = *dialog->getFieldList();
    if (list.getRowCount() > 1) list.selectRow(list.getRowIdAt(1));
    setWindow(dialog);
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
  std::unique_ptr<ProjectOnlyHost> host_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &picturetest::make<EditorPicture>};
}
