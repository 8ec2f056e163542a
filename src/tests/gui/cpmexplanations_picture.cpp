// The CPM checker's explanation dialogs, for a person to look at: "create"
// shows Create Explanation as the checker walk's Explain opens it, "settings"
// CPM Checker Settings over a project's limits, and "review" Review
// Explanations at the second of three explanations, the delete box ticked.
// Run it under a virtual display and take a screenshot of the root window.
//
//   xvfb-run -s "-screen 0 1280x1024x24 -dpi 96" sh -c
//     'cpmexplanations_picture review 3 & sleep 2; import -window root review.png; wait'
//
// The arguments are the dialog and how many seconds it stays up (5 by default).
#include "activity.h"
#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/createexplanation.h"
#include "dialogs/reviewexplanations.h"
#include "document/projectdocument.h"
#include "picturewindowapp.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include <string>

namespace {

class PictureView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
};

class ExplanationPicture : public picturetest::Picture {
 public:
  explicit ExplanationPicture(const wxString& which) {
    auto project = std::make_unique<schedule::ProjectManager>();
    schedule::ActivityManager& schedule = *project->createStorepoint("Current", true)->activityManager;
    project->addDefaultLayout();
    project->setCheckerSettings({1, 2, 30, 40, 20, 5, 35, 3, 10});
    const char* ids[] = {"FND-1010", "STR-2040", "MEP-3300"};
    const char* texts[] = {"Piling crew mobilises late; agreed with the client.",
                           "Steel delivery is fixed by the supplier's rolling schedule.", "Commissioning window."};
    for (int n = 0; n < 3; ++n) {
      const schedule::Activity* activity = schedule.addActivity(schedule::Activity(ids[n], schedule::BaseUnit::Days));
      schedule.getCpmChecker().setExplanation(
          schedule::Explanation(texts[n], schedule::ExplanationType::ExcessiveDuration), activity->getUuid());
    }
    document_.setProjectManager(std::move(project));
    view_.SetDocument(&document_);
    if (which == "create") {
      auto* dialog = new orvanto::CreateExplanation(schedule::ExplanationType::NonExemptConstraint, "STR-2040", nullptr,
                                                    "Create Explanation", wxSize(267, 123));
      dialog->getTextCtrl()->SetValue("Start tied to the crane permit.");
      setWindow(dialog);
    } else if (which == "settings") {
      setWindow(new orvanto::CPMCheckerSettings(view_, nullptr, "CPM Checker Settings", wxSize(267, 185)));
    } else if (which == "review") {
      auto* dialog = new orvanto::ReviewExplanations(view_, nullptr, "Review Explanations", wxSize(267, 185));
      wxCommandEvent next(wxEVT_BUTTON, orvanto::ReviewExplanations::kNextId);
      next.SetEventObject(dialog->getNextButton());
      dialog->getNextButton()->GetEventHandler()->ProcessEvent(next);
      dialog->getDeleteBox()->SetValue(true);
      setWindow(dialog);
    }
  }
  ~ExplanationPicture() override { view_.SetDocument(nullptr); }

 private:
  orvanto::ProjectDocument document_;
  PictureView view_;
};

std::unique_ptr<picturetest::Picture> makePicture(const std::vector<wxString>& arguments) {
  return std::make_unique<ExplanationPicture>(arguments.empty() ? wxString("review") : arguments.front());
}

}  // namespace

picturetest::PictureProgram picturetest::pictureProgram() {
  return {.arguments = 1, .seconds = 5, .make = &makePicture};
}
