/*
 * Shows the cost accounts with their totals and hands back the uuid of the one chosen. The
 * constructor builds the controls and fills the tree once; onOK stores the uuid in the dialog
 * before the toolkit ends it. showCostAccountAssignDialog then reads it from the dialog, which is
 * still alive on its stack, and copies it into the caller's answer.
 */
#include "dialogs/costaccountassigndialog.h"

#include "activitymanager.h"
#include "costaccountedits.h"
#include "dialogs/costaccounttree.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

constexpr wxWindowID kDialogId = 10000;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CostAccountAssignDialog, wxDialog);

wxBEGIN_EVENT_TABLE(CostAccountAssignDialog, wxDialog) EVT_BUTTON(wxID_OK, CostAccountAssignDialog::onOK)
    wxEND_EVENT_TABLE()

        CostAccountAssignDialog::CostAccountAssignDialog() = default;

CostAccountAssignDialog::CostAccountAssignDialog(const schedule::ProjectManager& project, wxWindow* parent,
                                                 const wxString& prompt, const wxString& caption, const wxSize& size)
    : project_(&project) {
  // Without a window the controls may be missing, so nothing after this may run.
  if (!createDialog(
          *this,
          {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"},
          [this] { CreateControls(); })) {
    return;
  }
  if (!prompt.empty()) prompt_->SetLabel(prompt);
  // The toolkit gives the first child in tab order the focus on show, and a
  // tree that takes it selects its first row: the tree comes after the
  // buttons, so that the dialog opens with nothing chosen.
  tree_->MoveAfterInTabOrder(FindWindow(wxID_CANCEL));
  // OK gets the focus explicitly, so that the tree does not take it and select a row.
  FindWindow(wxID_OK)->SetFocus();
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  // The dialog still opens in this case, with no accounts to pick; OK then reports that nothing is
  // selected, and Cancel is the way out.
  if (schedule == nullptr || !schedule->getRootCostAccount()) {
    LOG(ERROR) << "No cost account tree to pick from";
    return;
  }
  const auto& root = schedule->getRootCostAccount();
  // The totals are worked out once for the whole tree. The empty last argument stands where the
  // editing dialog passes a callback to remember rows; here no row is looked up again.
  fillCostAccountTree(*tree_, root, tree_->GetRootItem(),
                      editing::costAccountTotals(*root, project.costToDateCalculation), {});
  fitCostAccountAmounts(*tree_);
}

CostAccountAssignDialog::~CostAccountAssignDialog() = default;

void CostAccountAssignDialog::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  prompt_ = new wxStaticText(this, wxID_STATIC, _("Select Cost Account:"));
  column->Add(prompt_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
  tree_ = createCostAccountTree(this, ConvertDialogToPixels(wxSize(233, 154)));
  column->Add(tree_, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
}

// Needs the controls, so it is for a dialog whose window was made.
wxString CostAccountAssignDialog::getPrompt() const { return prompt_->GetLabel(); }

// The toolkit's own OK handling runs only if the event is skipped. Returning without Skip after
// the message therefore keeps the dialog open for another choice.
void CostAccountAssignDialog::onOK(wxCommandEvent& event) {
  const auto account = costAccountOfRow(*tree_, tree_->GetSelection());
  if (!account) {
    wxMessageBox(_("No cost account has been selected."), _("Assign to Cost Account"), wxOK | wxICON_ERROR, this);
    return;
  }
  // The uuid is kept rather than the account, so the answer does not depend on the tree's rows.
  selected_ = account->getUuid();
  event.Skip();
}

int showCostAccountAssignDialog(const DialogPlacement& placement, wxView& view, CostAccountAssignAnswer& answer,
                                const DialogHold<CostAccountAssignDialog>& hold) {
  // The cast gives null both for a view without a document and for a document of another kind; the
  // answer then stays as the caller passed it.
  const auto* document = dynamic_cast<const ProjectDocument*>(view.GetDocument());
  if (document == nullptr) {
    LOG(ERROR) << "No project document for the cost account picker";
    return wxID_CANCEL;
  }
  CostAccountAssignDialog dialog(document->getProjectManager(), placement.parent, answer.prompt, placement.caption,
                                 placement.size);
  const int result = hold(dialog);
  // After any other result pickedAccount is not written.
  if (result == wxID_OK) answer.pickedAccount = dialog.getSelectedAccountUuid();
  return result;
}

int DialogSeam::showCostAccountAssign(const DialogPlacement& placement, wxView& view, CostAccountAssignAnswer& answer) {
  return showCostAccountAssignDialog(placement, view, answer, showModally);
}

}  // namespace orvanto
