#pragma once
// Answers the next add-resource-assignment dialog of a wxTEST_DIALOG block as
// a planner would: `planner` works its controls, then the answer's button is
// pressed.
//
//   wxTEST_DIALOG(click(*pane, AssignResources::kAddId), AddAssignmentAnswer(pick("Crew"), wxID_OK));

#include "dialogs/addresourceassignmentdialog.h"

#include <wx/listctrl.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <utility>

class AddAssignmentAnswer : public wxExpectModalBase<orvanto::AddResourceAssignmentDialog, AddAssignmentAnswer> {
 public:
  using Planner = std::function<void(orvanto::AddResourceAssignmentDialog&)>;

  AddAssignmentAnswer(Planner planner, int answer) : planner_(std::move(planner)), answer_(answer) {}

  // Selects the row of that resource, as a click on it does.
  static void select(orvanto::AddResourceAssignmentDialog& dialog, const std::string& name) {
    wxListView& list = *dialog.getList();
    const long row = list.FindItem(-1, wxString::FromUTF8(name));
    if (row >= 0) list.Select(row);
  }

 protected:
  int OnInvoked(orvanto::AddResourceAssignmentDialog* dialog) const override {
    if (planner_) planner_(*dialog);
    return answer_;
  }

 private:
  Planner planner_;
  int answer_;
};
