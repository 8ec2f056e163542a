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
#include "projectfiletesting.h"
#include "projectviewupdatehints.h"
#include "projectwindowtesting.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <cstdlib>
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
  for (const auto& [from, to] : {std::pair{"A", "B"}, std::pair{"B", "C"}, std::pair{"C", "S"}}) {
    schedule::Relationship r(plan.findActivityById(from), plan.findActivityById(to));
    r.setType(schedule::Relationship::FS);
    plan.addRelationship(r, true);
  }
  std::ofstream out(path, std::ios::binary);
  const std::string bytes = projectfiletest::fileBytes(*project, false);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PictureApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    const int seconds = argc > 2 ? std::atoi(argv[2].utf8_str()) : 8;
    wxInitAllImageHandlers();
    writeFixture(argv[1].utf8_string());
    manager_ = std::make_unique<wxDocManager>();
    parent_ = projectwindowtest::showParentFrame(*manager_);
    parent_->SetSize(1200, 800);
    wxDocument* document = manager_->CreateDocument(argv[1], wxDOC_SILENT);
    auto* view = document ? dynamic_cast<orvanto::ProjectView*>(document->GetFirstView()) : nullptr;
    if (view == nullptr) return false;
    auto* project = dynamic_cast<orvanto::ProjectDocument*>(document);
    view->postHint(editing::ProjectViewUpdateHints::ForceRescheduled, "picture");
    editing::ActivitySelection& selection = project->getEditedProject().getSelection();
    selection.addActivity(editing::activeScheduleOrNull(project->getProjectManager())->findActivityById("C"));
    view->toggleDockPane("pred");
    view->toggleDockPane("succ");
    view->postHint(editing::ProjectViewUpdateHints::DefaultFlags, "picture selection");
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { projectwindowtest::closeEverything(*manager_, parent_); });
    timer_.StartOnce(seconds * 1000);
    return true;
  }

  int OnExit() override {
    manager_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
  wxTimer timer_;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PictureApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
