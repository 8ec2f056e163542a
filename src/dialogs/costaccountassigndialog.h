#pragma once
// The cost account picker: the active schedule's account tree, read-only,
// from which the planner chooses one account (the root too). It changes
// nothing; the caller reads the chosen uuid after OK. The activity editor
// reaches it through the seam:
//
//   CostAccountAssignAnswer answer;
//   if (dialogSeam().showCostAccountAssign({frame, _("Assign to Cost Account"), size}, view, answer) == wxID_OK)
//     use(answer.pickedAccount);
//
// GUI thread only.

#include "dialogs/dialoghold.h"
#include "uuid.h"

#include <wx/dialog.h>
#include <wx/treelist.h>

class wxStaticText;
class wxView;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

struct CostAccountAssignAnswer;
struct DialogPlacement;

class CostAccountAssignDialog : public wxDialog {
 public:
  CostAccountAssignDialog();
  // Over `project`'s active schedule; an empty `prompt` keeps the picker's own.
  CostAccountAssignDialog(const schedule::ProjectManager& project, wxWindow* parent, const wxString& prompt,
                          const wxString& caption, const wxSize& size);
  ~CostAccountAssignDialog() override;

  // The account chosen with OK; nil before.
  const schedule::Uuid& getSelectedAccountUuid() const { return selected_; }
  wxTreeListCtrl* getTree() const { return tree_; }
  wxString getPrompt() const;

 private:
  void CreateControls();
  void onOK(wxCommandEvent& event);

  wxStaticText* prompt_ = nullptr;
  wxTreeListCtrl* tree_ = nullptr;
  schedule::Uuid selected_{};
  const schedule::ProjectManager* project_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(CostAccountAssignDialog);
  wxDECLARE_EVENT_TABLE();
};

// Makes the picker over `view`'s project with answer.prompt, holds it, and
// after OK puts the chosen account in answer.pickedAccount.
int showCostAccountAssignDialog(const DialogPlacement& placement, wxView& view, CostAccountAssignAnswer& answer,
                                const DialogHold<CostAccountAssignDialog>& hold);

}  // namespace orvanto
