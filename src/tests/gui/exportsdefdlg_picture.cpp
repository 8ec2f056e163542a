// The SDEF export dialog as Tools > Export > SDEF opens it on a small
// project, for a person to look at: run it under a virtual display and take a
// screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'exportsdefdlg_picture 3 & sleep 2; import -window root sdef.png; wait'
//
// The argument is how many seconds the dialog stays up (5 by default).
#include "activitycode.h"
#include "activitymanager.h"
#include "dialogs/exportsdefdlg.h"
#include "picturewindowapp.h"
#include "projectmanager.h"

#include <memory>

namespace {

// The project of the SDEF file the tests check, with a crew code mapped to
// workers per day whose values draw both warnings.
std::unique_ptr<schedule::ProjectManager> pictureProject() {
  auto project = std::make_unique<schedule::ProjectManager>();
  project->createStorepoint("Current", true);
  project->addDefaultLayout();
  project->title = "Demo Tower";
  project->sdefProjectIdentifier = "DEMO";
  project->sdefProjectName = "Demo Tower";
  project->sdefContractorName = "ACME";
  project->sdefContractNumber = "C123";
  project->negativeLag = false;
  schedule::ActivityManager* schedule = project->getActiveActivityManager();
  schedule::ActivityCode crew("Crew", schedule::newUuid());
  for (const char* value : {"1", "2", "abc", "1000"}) crew.addValue({value, schedule::newUuid()});
  schedule->addActivityCode(crew);
  schedule::ActivityCode area("Area", schedule::newUuid());
  area.addValue({"North side", schedule::newUuid()});
  schedule->addActivityCode(area);
  project->codeMapping = {{1, crew.getUuid()}, {3, area.getUuid()}};
  return project;
}

class SdefPicture : public picturetest::Picture {
 public:
  SdefPicture() : project_(pictureProject()) {
    setWindow(new orvanto::ExportSdefDialog(*project_, nullptr, wxID_ANY, "Export SDEF", wxDefaultPosition,
                                            wxSize(267, 185)));
  }

 private:
  std::unique_ptr<schedule::ProjectManager> project_;
};

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 0, .seconds = 5, .make = &picturetest::make<SdefPicture>};
}
