#pragma once
// The cost account editor: the active schedule's account tree with each
// account's budget and cost to date, where the planner adds, renames and
// deletes accounts and says where the activities of deleted ones go. It edits
// a working copy (editing::CostAccountEdits); OK submits it as one command,
// Cancel drops it. Info > Cost Accounts reaches it through the seam:
//
//   dialogSeam().showCostAccounts({frame, "Cost Accounts", wxSize(267, 185)}, view);
//
// GUI thread only.

#include "costaccountedits.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>
#include <wx/treelist.h>

#include <functional>
#include <memory>
#include <unordered_map>

class wxButton;
class wxPanel;
class wxView;

namespace schedule {
class ProjectManager;
}

namespace orvanto {

struct DialogPlacement;

// Takes the dialog's command to the document; answers whether it was done.
using CostAccountSubmit = std::function<bool(std::unique_ptr<editing::CostAccountManipCommand>)>;

class CostAccountDialog : public wxDialog {
 public:
  CostAccountDialog();
  // Over `project`'s active schedule; `messages` go with the command.
  CostAccountDialog(schedule::ProjectManager& project, CostAccountSubmit submit, editing::CommandMessages* messages,
                    wxWindow* parent, const wxString& caption, const wxSize& size);
  ~CostAccountDialog() override;

  wxTreeListCtrl* getTree() const { return tree_; }
  // The row of a working account, by uuid; not OK for none.
  wxTreeListItem rowOf(const schedule::Uuid& account) const;
  const editing::CostAccountEdits& getEdits() const { return *edits_; }

 private:
  void CreateControls();
  void fillTree();
  void updateButtons();
  // Rewrites every row's sums: a move changes those of the accounts between
  // the two ends too.
  void refreshSums();
  bool addAccountUnder(wxTreeListItem parentRow);
  std::shared_ptr<schedule::CostAccount> accountOfItem(wxTreeListItem item) const;

  void onSelectionChanged(wxTreeListEvent& event);
  void onAddChild(wxCommandEvent& event);
  void onAddSibling(wxCommandEvent& event);
  void onEdit(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onCheckSpelling(wxCommandEvent& event);
  void onOK(wxCommandEvent& event);

  wxTreeListCtrl* tree_ = nullptr;
  wxPanel* buttonPanel_ = nullptr;
  wxButton* addChild_ = nullptr;
  wxButton* addSibling_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* delete_ = nullptr;
  schedule::ProjectManager* project_ = nullptr;
  CostAccountSubmit submit_;
  editing::CommandMessages* messages_ = nullptr;
  std::unique_ptr<editing::CostAccountEdits> edits_;
  std::unordered_map<const schedule::CostAccount*, wxTreeListItem> itemOf_;

  wxDECLARE_DYNAMIC_CLASS(CostAccountDialog);
  wxDECLARE_EVENT_TABLE();
};

// Makes the dialog over `view`'s project and holds it; the view's document
// takes the command.
int showCostAccountDialog(const DialogPlacement& placement, wxView& view, const DialogHold<CostAccountDialog>& hold);

}  // namespace orvanto
