// The activity editor pane of a project opened in its view, in one of four
// states, for a person to look at: run it under a virtual display and take a
// screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'activityeditor_picture "data/Samples/Office building.ovx" typed 6 & sleep 4; import -window root typed.png;
//     wait'
//
// The states: "typed" (the first task not started with "7" typed as its original
// duration), "milestone" (the first finish milestone), "two" (two activities
// selected), "taken" (the first task renamed to the second's ID) and "notes"
// (the first task with the notes pane shown and a line typed into it).
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "embeddedpictures.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "projectwindowpicture.h"
#include "view/editactivity.h"
#include "view/projectview.h"
#include "view/tasknotes.h"

#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvanto::EditActivity;

void typeInto(wxWindow& pane, int id, const std::string& text) {
  auto* field = dynamic_cast<wxTextCtrl*>(pane.FindWindow(id));
  if (field == nullptr) return;
  field->ChangeValue(wxString::FromUTF8(text));
  field->MarkDirty();
  wxCommandEvent changed(wxEVT_TEXT, id);
  changed.SetEventObject(field);
  field->GetEventHandler()->ProcessEvent(changed);
}

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  if (arguments.empty()) return nullptr;
  // The cost account button's pictures, as the program registers them.
  orvanto::initSilkGraphics();
  auto picture = std::make_unique<picturetest::ProjectWindowPicture>();
  orvanto::ProjectView* view = picture->open(arguments[0]);
  if (view == nullptr) return picture;
  const std::string scene = arguments.size() > 1 ? arguments[1].utf8_string() : "typed";
  auto* document = dynamic_cast<orvanto::ProjectDocument*>(view->GetDocument());
  std::vector<schedule::Activity*> all;
  document->getProjectManager().getActiveActivityManager()->getActivities(all);
  std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->getId() < b->getId(); });
  std::vector<schedule::Activity*> tasks;
  std::copy_if(all.begin(), all.end(), std::back_inserter(tasks),
               [](const auto* a) { return a->getType() == schedule::Activity::Task && a->isNotStarted(); });
  const auto milestone = std::find_if(
      all.begin(), all.end(), [](const auto* a) { return a->getType() == schedule::Activity::FinishMilestone; });
  editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  selection.clear();
  if (scene == "milestone" && milestone != all.end()) {
    selection.addActivity(*milestone);
  } else if (tasks.size() >= 2) {
    selection.addActivity(tasks[0]);
    if (scene == "two") selection.addActivity(tasks[1]);
  }
  view->postHint(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "picture selection");
  EditActivity* editor = view->getActivityEditor();
  if (scene == "typed") typeInto(*editor, EditActivity::OriginalDurationField, "7");
  if (scene == "taken" && tasks.size() >= 2) typeInto(*editor, EditActivity::IdField, tasks[1]->getId());
  if (scene == "notes") {
    view->toggleDockPane("tasknotes");
    orvanto::TaskNotes* notes = view->getTaskNotes();
    const std::string loaded = notes->getNotes().utf8_string();
    typeInto(*notes, notes->getNotesField()->GetId(),
             loaded + (loaded.empty() ? "" : "\n") + "Pour the slab only after the rebar inspection.");
  }
  return picture;
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 2, .seconds = 6, .make = &makePicture};
}
