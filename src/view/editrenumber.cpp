// Edit > Renumber All Activities and Renumber Selected Activities.

#include "view/editmenu.h"

#include "activitymanager.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "renumbercommand.h"
#include "renumberorder.h"
#include "storepoint.h"
#include "view/menucontext.h"
#include "view/menutrace.h"

#include <wx/translation.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvanto {

// Takes every activity of the schedule, whether or not the filters show it, and leaves the
// ordering to renumber.
void EditMenu::onEditRenumberAll(wxCommandEvent&) {
  const MenuTrace trace("Edit > Renumber All Activities");
  const ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? document->getProjectManager().getActiveActivityManager() : nullptr;
  if (schedule == nullptr) return;
  std::vector<schedule::Activity*> all;
  schedule->getActivities(all);
  renumber(std::move(all));
}

void EditMenu::onEditRenumberSelected(wxCommandEvent&) {
  const MenuTrace trace("Edit > Renumber Selected Activities");
  ProjectDocument* document = context_.document();
  const schedule::ActivityManager* schedule =
      document != nullptr ? document->getProjectManager().getActiveActivityManager() : nullptr;
  if (schedule == nullptr) return;
  std::vector<schedule::Activity*> selected;
  for (const schedule::Activity* activity : document->getEditedProject().getSelection().getActivities()) {
    // The selection hands out const activities, while renumber needs ones it may change. Looking
    // each up by uuid in the active schedule gives those, and drops any selected activity that
    // this schedule does not hold.
    if (schedule::Activity* held = schedule->findActivityByUuid(activity->getUuid())) selected.push_back(held);
  }
  renumber(std::move(selected));
}

// Nothing changes until the final submit: a missing storepoint, schedule or layout, a view without
// an order, or a cancelled dialog each end the command early.
void EditMenu::renumber(std::vector<schedule::Activity*> activities) {
  ProjectDocument* document = context_.document();
  schedule::ProjectManager& project = document->getProjectManager();
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::Layout* layout = project.getActiveLayout();
  if (storepoint == nullptr || storepoint->activityManager == nullptr || layout == nullptr) return;
  // No value means that the view has no order to number by, which differs from an empty list.
  std::optional<std::vector<schedule::Uuid>> order =
      editing::renumberOrder(std::move(activities), *storepoint, *layout);
  if (!order) return;
  // The dialog gets the ordered activities and the storepoint's increment as text, so an increment
  // of 10 is offered as "10". The new IDs start empty and are read back from the same object once
  // the dialog ends with OK.
  RenumberAnswer answer{std::move(*order), std::to_string(storepoint->idIncrement), {}};
  if (dialogSeam().showRenumber({context_.frame(), _("Renumber Activities"), wxSize(267, 185)}, context_.view(),
                                answer) != wxID_OK) {
    return;
  }
  // Nothing to renumber would leave an Undo that undoes nothing.
  if (answer.newIds.empty()) return;
  document->submit(std::make_unique<editing::RenumberActivitiesCommand>(*storepoint->activityManager, answer.newIds,
                                                                        context_.commandMessages()));
}

}  // namespace orvanto
