#pragma once
// Renumber Activities: new IDs for a list of activities in one step. The
// planner sets the base ID and the increment and sees each activity's old
// and new ID side by side; the dialog changes nothing, Edit > Renumber All
// Activities and Renumber Selected Activities reach it through the seam
// (dialogseam.h) and submit its new IDs after OK:
//
//   RenumberAnswer answer{uuidsInViewOrder, "10", {}};
//   if (dialogSeam().showRenumber({frame, _("Renumber Activities"), wxSize(267, 185)}, view, answer) == wxID_OK)
//     submit(RenumberActivitiesCommand(schedule, answer.newIds, messages));
//
// Activities the schedule no longer holds are left out before anything is
// proposed. While the base ID is empty, or a new ID's number would pass the
// largest an ID holds, a message beside the fields says so, no new ID shows
// and "&Renumber" is disabled. The preview is a virtual list: it reads the
// rows it paints from the dialog, so a schedule of any size opens at once.
// GUI thread only.

#include "dialogs/dialoghold.h"
#include "renumberids.h"
#include "uuid.h"

#include <wx/dialog.h>
#include <wx/translation.h>

#include <string>
#include <unordered_map>
#include <vector>

class wxButton;
class wxListCtrl;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxView;

namespace schedule {
class Activity;
class ProjectManager;
}  // namespace schedule

namespace orvanto {

struct DialogPlacement;
struct RenumberAnswer;
class RenumberPreview;

class RenumberDialog : public wxDialog {
 public:
  using IdMap = std::unordered_map<schedule::Uuid, std::string, schedule::UuidHash>;

  static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

  // No window.
  RenumberDialog() = default;
  // Over `activities` of `project`'s active schedule, in the order given,
  // starting from `baseId` (UTF-8) and the active storepoint's ID increment.
  // As large as its controls need, at least `size`, centred on `parent`.
  RenumberDialog(wxWindow* parent, schedule::ProjectManager& project, std::vector<schedule::Uuid> activities,
                 const std::string& baseId, wxWindowID id = 10000, const wxString& title = _("Renumber Activities"),
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = kStyle);
  ~RenumberDialog() override;

  // Each listed activity's new ID; empty while the fields propose nothing.
  IdMap getNewIds() const;
  // The proposals, one per preview row; empty while there are none.
  const std::vector<std::string>& getProposedIds() const { return proposed_.ids; }

  // The controls, for whoever answers the dialog in place of a planner.
  wxTextCtrl* getBaseIdBox() const { return baseId_; }
  wxSpinCtrl* getIncrementBox() const { return increment_; }
  wxListCtrl* getPreview() const;
  wxStaticText* getMessage() const { return message_; }
  wxButton* getRenumberButton() const { return renumber_; }

 private:
  void createControls();
  void computeNewIds();
  // The "New ID" column shows the proposals of the last computation.
  void updatePreviewNewIds();
  void onBaseIdChanged(wxCommandEvent& event);
  void onIncrementChanged(wxSpinEvent& event);
  // Ends the dialog only while there are proposals.
  void onRenumber(wxCommandEvent& event);

  wxTextCtrl* baseId_ = nullptr;
  wxSpinCtrl* increment_ = nullptr;
  RenumberPreview* preview_ = nullptr;
  wxStaticText* message_ = nullptr;
  wxButton* renumber_ = nullptr;
  std::string startingBaseId_;
  // The listed activities the schedule holds, in the order given.
  std::vector<schedule::Uuid> uuids_;
  std::vector<const schedule::Activity*> activities_;
  editing::TakenIds taken_;
  editing::ProposedIds proposed_;

  wxDECLARE_DYNAMIC_CLASS(RenumberDialog);
  wxDECLARE_EVENT_TABLE();
};

// The seam's Renumber: the dialog made from `placement`, `view` and `answer`,
// held by `hold`, and after OK its new IDs in answer.newIds.
int showRenumberDialog(const DialogPlacement& placement, wxView& view, RenumberAnswer& answer,
                       const DialogHold<RenumberDialog>& hold);

}  // namespace orvanto
