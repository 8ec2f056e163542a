// The activity code pane docked at the top of a project window, with the codes
// "Phase" (shown in the layout) and "Area" (not shown), the first activity
// selected, for a person to look at: run it under a virtual display and take a
// screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'activitycodepane_picture "data/Samples/Office building.ovx" 8 & sleep 5; import -window root codes.png; wait'
//
// The second argument is how many seconds the frame stays up (8 by default).
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowpicture.h"
#include "view/dockpanes.h"
#include "view/projectview.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void arrange(orvanto::ProjectView& view, orvanto::ProjectDocument& document) {
  schedule::ProjectManager& project = document.getProjectManager();
  schedule::ActivityManager& plan = *project.getActiveActivityManager();
  plan.setActivityCodes({});
  for (const auto& [code, value] : {std::pair{"Phase", "Design"}, std::pair{"Phase", "Build"}, std::pair{"Area", "abc"},
                                    std::pair{"Area", "ABC"}}) {
    plan.findOrAddActivityCodeValue(code, value);
  }
  schedule::Layout& layout = *project.getActiveLayout();
  layout.syncCodeOptions(plan.getActivityCodes());
  std::vector<schedule::CodeOption> options = layout.getCodeOptions();
  for (schedule::CodeOption& option : options) {
    option.shown = option.codeUuid == plan.findActivityCodeByName("Phase")->getUuid();
  }
  layout.setCodeOptions(options);

  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->getId() < b->getId(); });
  if (!all.empty()) {
    const schedule::ActivityCode& phase = *plan.findActivityCodeByName("Phase");
    plan.assignActivityCode(all.front()->getUuid(), phase.getUuid(), phase.getValues().front().uuid);
    editing::ActivitySelection& selection = document.getEditedProject().getSelection();
    selection.clear();
    selection.addActivity(all.front());
    selection.setFocusedActivity(all.front());
  }
  if (!view.isDockPaneShown(orvanto::dockpane::ActivityCodes)) view.toggleDockPane(orvanto::dockpane::ActivityCodes);
  view.refreshEditPanes(true);
  view.postHint(editing::ProjectViewUpdateHints::ReorganizedAllToSelection, "picture");
  view.fitDockPanes();
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return picturetest::projectWindowPicture(arguments, &arrange);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 8, .make = &makePicture};
}
