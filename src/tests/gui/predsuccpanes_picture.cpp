// The predecessor and successor panes docked in a project window, for a person
// to look at: tasks A, B and C of five days and a Start Flag S on "5 Day"
// from Monday 2024-01-01, A -> B -> C -> S finish to start, B finished before A
// started, so that the scheduler keeps A -> C in their place; C is selected,
// its predecessor pane showing B in grey and A in purple below it. Run it
// under a virtual display and take a screenshot of the root window:
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'predsuccpanes_picture /tmp/panes.ovx 8 & sleep 6; import -window root panes.png; wait'
//
// The first argument is where the project file is written, the second how
// many seconds the frame stays up (8 by default).
#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "picturerelationships.h"
#include "projectfiletesting.h"
#include "projectviewupdatehints.h"
#include "projectwindowpicture.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <fstream>
#include <memory>

namespace {

void writeFixture(const std::string& path) {
  auto project = projectfiletest::smallProject();
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  plan.setDefaultCalendar(plan.getCalendarByName("5 Day"));
  plan.setProjectStart(scheduletest::at(2024, 1, 1));
  project->getActiveStorepoint()->dataDate = scheduletest::at(2024, 1, 10);
  for (const char* id : {"A", "B", "C"}) {
    schedule::Activity task(id, schedule::BaseUnit::Days);
    task.setOriginalDuration({5, schedule::BaseUnit::Days});
    task.setDurationAtCompletion({5, schedule::BaseUnit::Days});
    task.setDescription(std::string("Task ") + id);
    plan.addActivity(task);
  }
  schedule::Activity flag("S", schedule::BaseUnit::Days);
  flag.setType(schedule::Activity::StartFlag);
  flag.setDescription("Start");
  plan.addActivity(flag);
  plan.findActivityById("B")->setActualPeriod(
      schedule::Period(scheduletest::at(2024, 1, 2), scheduletest::at(2024, 1, 4)));
  picturetest::addRelationships(plan, {{"A", "B"}, {"B", "C"}, {"C", "S"}});
  std::ofstream out(path, std::ios::binary);
  const std::string bytes = projectfiletest::fileBytes(*project, false);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  writeFixture(arguments[0].utf8_string());
  auto picture = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view == nullptr) return picture;
  auto* project = dynamic_cast<orvanto::ProjectDocument*>(view->GetDocument());
  view->postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "picture");
  editing::ActivitySelection& selection = project->getEditedProject().getSelection();
  selection.addActivity(editing::activeScheduleOrNull(project->getProjectManager())->findActivityById("C"));
  view->toggleDockPane("pred");
  view->toggleDockPane("succ");
  view->postHint(editing::ProjectViewUpdateHints::DefaultFlags, "picture selection");
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 8, .make = &makePicture};
}
