#pragma once
// The dialog that relates one activity to any number of others in one step:
// a check list of the schedule's other activities and the four relationship
// types. It changes nothing itself; the caller reaches it through the seam
// (dialogseam.h) and reads the choice after OK:
//
//   MultiRelateAnswer answer{&activity, true, schedule::Relationship::FS, {}};
//   if (dialogSeam().showMultiRelate({view->GetFrame(), {}, wxSize(267, 185)}, *view, answer) == wxID_OK)
//     for (const std::string& successor : answer.checkedIds) ...answer.relationshipType...
//
// Filled once when made, from the project's active schedule, sorted by ID: the
// activity itself, its present neighbours either way, and a second hammock
// for a hammock are left out. Two activities may show the same text, so the
// list answers by item position, never by text. OK with nothing checked
// tells the planner to choose and keeps the dialog open. GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

class wxCheckListBox;
class wxRadioBox;
class wxView;

namespace schedule {
class Activity;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

struct DialogPlacement;
struct MultiRelateAnswer;

class MultiRelateDlg : public wxDialog {
 public:
  // No window.
  MultiRelateDlg() = default;
  // Titled "Add Successor" with `successorMode`, else "Add Predecessor"; the
  // type box shows `initialType` (0 SS, 1 SF, 2 FS, 3 FF; another value
  // Finish to Start). Fitted to its controls, at least `size`.
  MultiRelateDlg(schedule::ProjectManager* project, const schedule::Activity* activity, bool successorMode,
                 std::int32_t initialType, wxWindow* parent, const wxSize& size);

  // The chosen type as the schedule numbers relationship types.
  std::int32_t getRelationshipType() const;
  // The checked activities in list order.
  std::vector<const schedule::Activity*> getCheckedActivities() const;

  // The controls, for whoever answers the dialog in place of a planner.
  wxRadioBox* getTypeBox() const { return typeBox_; }
  wxCheckListBox* getActivityList() const { return activityList_; }

 private:
  void createControls();
  void collectCandidates();
  // Ends the dialog only with an activity checked; otherwise says so and
  // stays.
  void onOK(wxCommandEvent& event);

  wxRadioBox* typeBox_ = nullptr;
  wxCheckListBox* activityList_ = nullptr;
  schedule::ProjectManager* project_ = nullptr;
  const schedule::Activity* activity_ = nullptr;
  // The activity of each list item, by item position.
  std::vector<const schedule::Activity*> candidates_;

  wxDECLARE_DYNAMIC_CLASS(MultiRelateDlg);
  wxDECLARE_EVENT_TABLE();
};

// The seam's Multi-Relate: the dialog made from `placement`, `view` and
// `answer`, held by `hold`, and after OK its choice in `answer`.
int showMultiRelateDialog(const DialogPlacement& placement, wxView& view, MultiRelateAnswer& answer,
                          const DialogHold<MultiRelateDlg>& hold);

}  // namespace orvanto
