#pragma once
// The relationship editor: one row per relationship of a given list, its
// predecessor and successor, a type and a lag to change, whether it drives,
// and Delete and "Lag to..." for the selected row. Type and lag edits and
// deletions wait for OK, which applies them as one undoable step; a lag set by
// date is applied at once through the view. The caller reaches it through the
// seam (dialogseam.h):
//
//   dialogSeam().showEditRelationships({frame, _("Edit Relationships"), wxSize(267, 185)}, host, relationships);
//
// Rows keep their relationship by the IDs of its ends and look it up in the
// active schedule whenever they act, so an activity deleted meanwhile leaves
// nothing dangling. GUI thread only.

#include "dialogs/dialoghold.h"
#include "relationshipspec.h"

#include <wx/dialog.h>

#include <optional>
#include <vector>

namespace schedule {
class ActivityManager;
}

namespace orvanto {

struct DialogPlacement;
class EditRelationshipsHost;
class FieldListCtrl;

class EditRelationships : public wxDialog {
 public:
  // The sizes every row's Type choice, Lag field and Driving box are given:
  // such controls are all of a size, and having the toolkit measure each one
  // took about a third of the editor's opening time.
  struct CellSize {
    wxSize least;  // what the control is made with
    wxSize best;   // what the toolkit would measure
  };
  struct CellSizes {
    CellSize type;
    CellSize lag;
    CellSize driving;
  };

  // The window ids of the buttons and the list, for whoever answers the dialog
  // in place of a planner.
  static constexpr wxWindowID kDeleteId = 10002;
  static constexpr wxWindowID kLagToId = 10003;
  static constexpr wxWindowID kFieldListId = 10005;

  // No window.
  EditRelationships() = default;
  // The position is not used: the dialog comes up centred on its parent.
  EditRelationships(EditRelationshipsHost* host, std::vector<editing::RelationshipSpec> relationships, wxWindow* parent,
                    const wxString& caption, const wxPoint& position, const wxSize& size);
  ~EditRelationships() override;

  bool Create(wxWindow* parent, const wxString& caption, const wxPoint& position, const wxSize& size);

  FieldListCtrl* getFieldList() const { return fieldList_; }
  // The relationships the rows show, in row order, and those deleted so far.
  const std::vector<editing::RelationshipSpec>& getRelationships() const { return relationships_; }
  const std::vector<editing::RelationshipSpec>& getDeletions() const { return deletions_; }

 private:
  void CreateControls();
  // Fills the list from the dialog's relationships, dropping unconfirmed edits.
  void populate();
  void addRow(const schedule::ActivityManager& schedule, const editing::RelationshipSpec& relationship,
              bool& calendarMissing);
  // The sizes measured once for every row's controls.
  CellSizes measureCells() const;
  // The relationship as the active schedule holds it now; none when it is gone.
  std::optional<editing::RelationshipSpec> lookUp(const editing::RelationshipSpec& relationship) const;
  // The relationship the selected row stores; none without a selection.
  std::optional<editing::RelationshipSpec> selectedRelationship();

  void onDelete(wxCommandEvent& event);
  void onLagTo(wxCommandEvent& event);
  void onOK(wxCommandEvent& event);

  EditRelationshipsHost* host_ = nullptr;
  FieldListCtrl* fieldList_ = nullptr;
  std::vector<editing::RelationshipSpec> relationships_;
  std::vector<editing::RelationshipSpec> deletions_;
  CellSizes cellSizes_;

  wxDECLARE_DYNAMIC_CLASS(EditRelationships);
  wxDECLARE_EVENT_TABLE();
};

// The seam's relationship editor: the dialog made from `placement`, `host` and
// `relationships`, held by `hold`.
int showEditRelationshipsDialog(const DialogPlacement& placement, EditRelationshipsHost& host,
                                const std::vector<editing::RelationshipSpec>& relationships,
                                const DialogHold<EditRelationships>& hold);

}  // namespace orvanto
