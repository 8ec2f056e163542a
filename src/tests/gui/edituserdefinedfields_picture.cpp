// The user-defined field pane of a project window with one field of each
// type, all holding a value in the first activity, which is selected, for a
// person to look at: run it under a virtual display and take a screenshot of
// the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'edituserdefinedfields_picture "data/Samples/Office building.ovx" 8 & sleep 5; import -window root fields.png;
//     wait'
//
// The second argument is how many seconds the frame stays up (8 by default).
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowpicture.h"
#include "userdefinedfield.h"
#include "view/dockpanes.h"
#include "view/projectview.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

void arrange(orvanto::ProjectView& view, orvanto::ProjectDocument& document) {
  schedule::ProjectManager& project = document.getProjectManager();
  schedule::ActivityManager& plan = *project.getActiveActivityManager();
  plan.setUserDefinedFields(schedule::UserDefinedFieldLibrary());
  const schedule::Instant due(boost::gregorian::date(2025, 3, 14), boost::posix_time::hours(0));
  const std::pair<schedule::UserDefinedField, schedule::UserDefinedValue> fields[] = {
      {{schedule::newUuid(), "Note", schedule::UserDefinedType::Text}, std::string("Crane on site")},
      {{schedule::newUuid(), "Due", schedule::UserDefinedType::Date}, due},
      {{schedule::newUuid(), "Span", schedule::UserDefinedType::Duration},
       schedule::BaseSpan(5, schedule::BaseUnit::Weeks)},
      {{schedule::newUuid(), "Share", schedule::UserDefinedType::Percent}, schedule::percent_t(0.25)},
      {{schedule::newUuid(), "Price", schedule::UserDefinedType::Currency}, schedule::currency_t(12'345)},
      {{schedule::newUuid(), "Done", schedule::UserDefinedType::Boolean}, true},
      {{schedule::newUuid(), "Qty", schedule::UserDefinedType::Number}, 42.5},
  };
  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->getId() < b->getId(); });
  for (const auto& [field, value] : fields) {
    plan.addUserDefinedField(field);
    if (!all.empty()) all.front()->setUserDefinedData(field.uuid, value);
  }
  if (!all.empty()) {
    editing::ActivitySelection& selection = document.getEditedProject().getSelection();
    selection.clear();
    selection.addActivity(all.front());
    selection.setFocusedActivity(all.front());
  }
  if (!view.isDockPaneShown(orvanto::dockpane::UserDefinedFields)) {
    view.toggleDockPane(orvanto::dockpane::UserDefinedFields);
  }
  view.rebuildUserDefinedFieldRows();
  view.postHint(editing::ProjectViewUpdateHints::ReorganizedAllToSelection, "picture");
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return picturetest::projectWindowPicture(arguments, &arrange);
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 8, .make = &makePicture};
}
