// The Resources pane docked in a project window with task A's two
// assignments (the crane on 2 a day, the crew on 12.4 in all), or the
// add-assignment dialog over that window with the crane's row selected, for
// a person to look at: run it under a virtual display and take a screenshot
// of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'resourcespane_picture /tmp/resources.ovx pane 8 & sleep 6; import -window root pane.png; wait'
//
// The first argument is where the project file is written, the second "pane"
// or "dialog", the third how many seconds the frame stays up (8 by default).
#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "dialogs/addresourceassignmentdialog.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectfiletesting.h"
#include "projectviewupdatehints.h"
#include "projectwindowpicture.h"
#include "resourcelibrary.h"
#include "scheduletime.h"
#include "view/dockpanes.h"

#include <wx/listctrl.h>

#include <fstream>
#include <memory>

namespace {

using schedule::Resource;
using schedule::ResourceAssignment;

void writeFixture(const std::string& path) {
  auto project = projectfiletest::smallProject();
  project->setBaseUnit(schedule::BaseUnit::Days);
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  plan.setDefaultCalendar(plan.getCalendarByName("5 Day"));
  plan.setProjectStart(scheduletest::at(2024, 1, 1));
  for (const char* id : {"A", "B"}) {
    schedule::Activity task(id, schedule::BaseUnit::Days);
    task.setOriginalDuration({5, schedule::BaseUnit::Days});
    task.setDurationAtCompletion({5, schedule::BaseUnit::Days});
    task.setDescription(std::string("Pour slab ") + id);
    plan.addActivity(task);
  }
  schedule::ResourceLibrary& library = plan.getResourceLibrary();
  const auto resource = [&](const char* name, Resource::Type type, const char* units, double maximum) {
    auto made = std::make_shared<Resource>(name, type, units, schedule::BaseUnit::Days, maximum, 8.0,
                                           schedule::currency_t(4'500), schedule::currency_t(0));
    library.addResource(made);
    return made;
  };
  const auto crew = resource("Crew", Resource::Labor, "hours", 4);
  const auto crane = resource("Crane 10", Resource::NonLabor, "days", 1);
  resource("Crane 9", Resource::NonLabor, "days", 1);
  resource("Concrete", Resource::Material, "m3", 120);
  schedule::Activity* a = plan.findActivityById("A");
  library.addAssignment(ResourceAssignment(a, crane, ResourceAssignment::Base, 2, ResourceAssignment::Prorated));
  library.addAssignment(ResourceAssignment(a, crew, ResourceAssignment::Total, 12.4, ResourceAssignment::End));
  std::ofstream out(path, std::ios::binary);
  const std::string bytes = projectfiletest::fileBytes(*project, false);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.size() < 2) return nullptr;
  writeFixture(arguments[0].utf8_string());
  auto picture = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view == nullptr) return picture;
  auto* project = dynamic_cast<orvanto::ProjectDocument*>(view->GetDocument());
  view->postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "picture");
  editing::ActivitySelection& selection = project->getEditedProject().getSelection();
  const schedule::Activity* a = editing::activeScheduleOrNull(project->getProjectManager())->findActivityById("A");
  selection.addActivity(a);
  selection.setFocusedActivity(a);
  if (!view->isDockPaneShown(orvanto::dockpane::ResourceAssignments)) {
    view->toggleDockPane(orvanto::dockpane::ResourceAssignments);
  }
  view->postHint(editing::ProjectViewUpdateHints::DefaultFlags, "picture selection");
  if (arguments[1] == "dialog") {
    auto* dialog =
        new orvanto::AddResourceAssignmentDialog(view, view->GetFrame(), "Add Resource Assignment", wxSize(267, 185));
    dialog->Show();
    const long row = dialog->getList()->FindItem(-1, "Crane 9");
    if (row >= 0) dialog->getList()->Select(row);
    dialog->Raise();
    dialog->getList()->SetFocus();
  }
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 8, .make = &makePicture};
}
