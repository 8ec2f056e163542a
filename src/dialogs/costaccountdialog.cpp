/*
 * Edits the cost accounts of the active schedule through one CostAccountEdits object and submits
 * the result as a single command on OK. Each add, rename or delete goes both to the edits and to
 * the tree, which is not refilled afterwards. The map itemOf_ ties an account's address to its
 * row, so that refreshSums can rewrite the amounts in place. It has to match the rows at all
 * times: a new row is entered at once, and deleted accounts leave the map before the sums are
 * refreshed.
 */
#include "dialogs/costaccountdialog.h"

#include "activitymanager.h"
#include "dialogs/commandmessagessource.h"
#include "dialogs/costaccounttree.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/promptradio.h"
#include "document/projectdocument.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textdlg.h>
#include <wx/translation.h>

#include <vector>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kCheckSpellingId = 10002,
  kEditId = 10003,
  kButtonPanelId = 10004,
  kAddChildId = 10007,
  kAddSiblingId = 10008,
  kDeleteId = 10010,
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CostAccountDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CostAccountDialog, wxDialog)
  EVT_TREELIST_SELECTION_CHANGED(wxID_ANY, CostAccountDialog::onSelectionChanged)
  EVT_BUTTON(kAddChildId, CostAccountDialog::onAddChild)
  EVT_BUTTON(kAddSiblingId, CostAccountDialog::onAddSibling)
  EVT_BUTTON(kEditId, CostAccountDialog::onEdit)
  EVT_BUTTON(kDeleteId, CostAccountDialog::onDelete)
  EVT_BUTTON(kCheckSpellingId, CostAccountDialog::onCheckSpelling)
  EVT_BUTTON(wxID_OK, CostAccountDialog::onOK)
wxEND_EVENT_TABLE()
    // clang-format on

    CostAccountDialog::CostAccountDialog() = default;

// The project must have an active schedule, because its manager is dereferenced to make the edits.
// The project itself is kept by pointer and has to outlive the dialog.
CostAccountDialog::CostAccountDialog(schedule::ProjectManager& project, CostAccountSubmit submit,
                                     editing::CommandMessages* messages, wxWindow* parent, const wxString& caption,
                                     const wxSize& size)
    : project_(&project), submit_(std::move(submit)), messages_(messages) {
  // Made before the tree is filled, since fillTree takes both the root account and the totals from
  // the edits.
  edits_ = std::make_unique<editing::CostAccountEdits>(*project.getActiveActivityManager());
  if (!createDialog(
          *this,
          {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"},
          [this] { CreateControls(); })) {
    return;
  }
  fillTree();
  // The toolkit gives the first child in tab order the focus on show, and a
  // tree that takes it selects its first row: the tree comes after the
  // buttons, so that the dialog opens with nothing chosen.
  tree_->MoveAfterInTabOrder(FindWindow(wxID_CANCEL));
  FindWindow(wxID_OK)->SetFocus();
}

CostAccountDialog::~CostAccountDialog() = default;

void CostAccountDialog::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  column->Add(row, 1, wxEXPAND | wxALL, border);
  tree_ = createCostAccountTree(this, ConvertDialogToPixels(wxSize(233, 185)));
  row->Add(tree_, 1, wxEXPAND | wxALL, border);

  // The buttons that act on the tree share one panel, so updateButtons can switch them all off
  // with a single call. Their clicks still reach the dialog's event table, because command events
  // travel up through the parents.
  buttonPanel_ = new wxPanel(this, kButtonPanelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  row->Add(buttonPanel_, 0, wxEXPAND | wxALL, border);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttonPanel_->SetSizer(buttons);
  addChild_ = new wxButton(buttonPanel_, kAddChildId, _("Add Child"));
  buttons->Add(addChild_, 0, wxEXPAND | wxALL, border);
  addSibling_ = new wxButton(buttonPanel_, kAddSiblingId, _("Add Sibling"));
  buttons->Add(addSibling_, 0, wxEXPAND | wxALL, border);
  buttons->Add(4, 4);
  edit_ = new wxButton(buttonPanel_, kEditId, _("Edit"));
  buttons->Add(edit_, 0, wxEXPAND | wxALL, border);
  buttons->Add(4, 4);
  delete_ = new wxButton(buttonPanel_, kDeleteId, _("Delete"));
  buttons->Add(delete_, 0, wxEXPAND | wxALL, border);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(buttonPanel_, kCheckSpellingId, _("Check Spelling")), 0, wxEXPAND | wxALL, border);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  auto* standard = new wxStdDialogButtonSizer();
  standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
  standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  standard->Realize();
  column->Add(standard, 0, wxEXPAND | wxALL, border);
  // Nothing is selected in the new tree, so the panel starts out disabled.
  updateButtons();
}

// Rebuilds the map along with the rows: entries from an earlier fill would point at items that no
// longer match.
void CostAccountDialog::fillTree() {
  itemOf_.clear();
  const editing::CostAccountTotals totals = edits_->totals(project_->costToDateCalculation);
  fillCostAccountTree(*tree_, edits_->getRoot(), tree_->GetRootItem(), totals,
                      [this](const std::shared_ptr<schedule::CostAccount>& account, wxTreeListItem item) {
                        itemOf_[account.get()] = item;
                      });
  fitCostAccountAmounts(*tree_);
}

// Rewrites the amounts of every row in the map, not just the edited one, because moving activities
// or removing an account can change the sums of other accounts too. Both the account pointers and
// the items in the map are used here, so neither may be stale.
void CostAccountDialog::refreshSums() {
  const editing::CostAccountTotals totals = edits_->totals(project_->costToDateCalculation);
  for (const auto& [account, item] : itemOf_) writeCostAccountSums(*tree_, item, *account, totals);
  fitCostAccountAmounts(*tree_);
}

// Goes from the uuid to the account through the edits, then from the account's address to its row.
// If either step finds nothing, the result is an invalid item, which callers can test with IsOk.
wxTreeListItem CostAccountDialog::rowOf(const schedule::Uuid& account) const {
  const auto found = edits_->find(account);
  if (!found) return {};
  const auto row = itemOf_.find(found.get());
  return row == itemOf_.end() ? wxTreeListItem() : row->second;
}

std::shared_ptr<schedule::CostAccount> CostAccountDialog::accountOfItem(wxTreeListItem item) const {
  return costAccountOfRow(*tree_, item);
}

// Sets the buttons from the current selection. With the root selected, Add Child and Edit are on
// while Add Sibling and Delete are off; with any other account all four are on.
void CostAccountDialog::updateButtons() {
  const wxTreeListItem selected = tree_->GetSelection();
  buttonPanel_->Enable(selected.IsOk());
  // The disabled panel already blocks its buttons, so their own states can wait for the next
  // selection.
  if (!selected.IsOk()) return;
  const auto account = accountOfItem(selected);
  const bool notRoot = account != nullptr && account != edits_->getRoot();
  addChild_->Enable(true);
  edit_->Enable(true);
  addSibling_->Enable(notRoot);
  delete_->Enable(notRoot);
}

void CostAccountDialog::onSelectionChanged(wxTreeListEvent&) { updateButtons(); }

// Asks for a name and adds the account to the edits first, then to the tree and the map. A false
// result means that nothing was added.
bool CostAccountDialog::addAccountUnder(wxTreeListItem parentRow) {
  const auto parent = accountOfItem(parentRow);
  if (!parent) return false;
  const wxString name =
      wxGetTextFromUser(_("Please enter a name for this new cost account:"), _("New Cost Account"), "", this);
  // The prompt returns an empty text when cancelled, so cancelling and leaving the name blank end
  // the same way.
  if (name.empty()) return false;
  const auto account = edits_->add(parent->getUuid(), name.ToStdString(wxConvUTF8));
  if (!account) return false;
  // The row starts with empty totals; refreshSums below writes the real ones, after any activities
  // have moved.
  const editing::CostAccountTotals none;
  const wxTreeListItem row = appendCostAccountRow(*tree_, account, parentRow, none);
  itemOf_[account.get()] = row;
  if (edits_->hasActivities(parent->getUuid(), false) &&
      wxMessageBox("There are activities assigned to the parent of your new account.\nWould you like to assign them "
                   "to this new account instead?",
                   _("New Cost Account"), wxYES_NO | wxICON_QUESTION, this) == wxYES) {
    edits_->moveOwnActivities(parent->getUuid(), account->getUuid());
  }
  // Has to follow the question above, as a yes changes the amounts of both the parent and the new
  // account.
  refreshSums();
  tree_->Expand(parentRow);
  tree_->Select(row);
  // Selecting the row from code does not call onSelectionChanged, so the buttons are set here.
  updateButtons();
  return true;
}

void CostAccountDialog::onAddChild(wxCommandEvent&) {
  const wxTreeListItem selected = tree_->GetSelection();
  if (selected.IsOk()) addAccountUnder(selected);
}

void CostAccountDialog::onAddSibling(wxCommandEvent&) {
  const wxTreeListItem selected = tree_->GetSelection();
  if (!selected.IsOk()) return;
  // The root has no parent account to add under, so it is refused here as well as by the disabled
  // button.
  if (accountOfItem(selected) == edits_->getRoot()) {
    wxMessageBox(_("Sibling accounts can not be added to the root cost account."), _("New Cost Account"),
                 wxOK | wxICON_ERROR, this);
    return;
  }
  // A sibling is a child of the same parent: with B selected under A, the new account goes under
  // A.
  addAccountUnder(tree_->GetItemParent(selected));
}

void CostAccountDialog::onEdit(wxCommandEvent& event) {
  const wxTreeListItem selected = tree_->GetSelection();
  const auto account = accountOfItem(selected);
  if (!account) {
    event.Skip();
    return;
  }
  wxTextEntryDialog entry(this, "Name", "Edit Cost Account", tree_->GetItemText(selected, 0),
                          wxOK | wxCANCEL | wxCENTRE);
  if (entry.ShowModal() != wxID_OK) return;
  // The row and the edits take the same text. No sums are refreshed, since a name does not enter
  // into them.
  tree_->SetItemText(selected, 0, entry.GetValue());
  edits_->rename(account->getUuid(), entry.GetValue().ToStdString(wxConvUTF8));
}

// Works in a fixed order: ask, collect the rows and accounts concerned, remove them from the
// edits, then from the map, and last from the tree. Leaving at any point before the removal
// changes nothing.
void CostAccountDialog::onDelete(wxCommandEvent& event) {
  const wxTreeListItem selected = tree_->GetSelection();
  const auto account = accountOfItem(selected);
  if (!account) return;
  const wxString caption = _("Delete Cost Account");
  if (account == edits_->getRoot()) {
    wxMessageBox(_("The root cost account can not be deleted."), caption, wxOK | wxICON_ERROR, this);
    return;
  }
  // Both neighbours are looked up now, because the selected item can no longer be used once it is
  // deleted.
  const wxTreeListItem parentRow = tree_->GetItemParent(selected);
  const wxTreeListItem nextRow = tree_->GetNextSibling(selected);
  // Stays -1 when no activities are concerned and the planner is not asked. Otherwise the prompt
  // offers the root as the first choice and the parent as the second.
  int choice = -1;
  if (edits_->hasActivities(account->getUuid(), true)) {
    wxArrayString choices;
    choices.Add(_("Assign activities to the default root account."));
    choices.Add(_("Assign activities to the parent cost account."));
    if (showRadioPrompt("There are activities assigned to the cost account(s) being deleted.\nWhat do you want to do "
                        "with these activities?",
                        caption, choice, choices, this) != wxID_OK)
      return;
  }
  // The rows below go with the row; their accounts' entries with them.
  std::vector<wxTreeListItem> subtree{selected};
  // The list grows while it is walked, level by level, so it is read by index: push_back may move
  // its storage and would invalidate an iterator. For A with children B and C, and D under B, it
  // ends as A, B, C, D.
  for (std::size_t at = 0; at < subtree.size(); ++at) {
    for (wxTreeListItem child = tree_->GetFirstChild(subtree[at]); child.IsOk(); child = tree_->GetNextSibling(child))
      subtree.push_back(child);
  }
  // Holding the accounts here keeps them alive through the removal, so the addresses used as map
  // keys still belong to them when they are erased. They are read from the rows, which must
  // therefore still exist.
  std::vector<std::shared_ptr<schedule::CostAccount>> gone;
  for (const wxTreeListItem row : subtree) gone.push_back(accountOfItem(row));
  // If the edits refuse the removal, the tree and the map stay as they were.
  if (!edits_->remove(account->getUuid(), choice)) return;
  for (const auto& removed : gone) itemOf_.erase(removed.get());
  tree_->DeleteItem(selected);
  refreshSums();
  // The next sibling takes the selection; after the last child is deleted, it goes to the parent.
  tree_->Select(nextRow.IsOk() ? nextRow : parentRow);
  // Selecting from code raises no event: the root must not keep Add Sibling
  // and Delete enabled.
  updateButtons();
  event.Skip();
}

// Present for the planner, without an action yet.
void CostAccountDialog::onCheckSpelling(wxCommandEvent&) {}

// The command is built from all edits made so far and handed over while the dialog still exists;
// the skipped event then lets the toolkit end the dialog. Without a submit function no command is
// made.
void CostAccountDialog::onOK(wxCommandEvent& event) {
  if (submit_) submit_(edits_->makeCommand(messages_));
  event.Skip();
}

int showCostAccountDialog(const DialogPlacement& placement, wxView& view, const DialogHold<CostAccountDialog>& hold) {
  auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
  if (document == nullptr) {
    LOG(ERROR) << "No project document for the cost account dialog";
    return wxID_CANCEL;
  }
  // A view that offers no message boxes gives a null pointer here, which is passed on to the
  // dialog as it is.
  auto* source = dynamic_cast<CommandMessagesSource*>(&view);
  // The submit function holds the document by plain pointer. The dialog that owns it ends with
  // this call, so the document only has to live until then.
  CostAccountDialog dialog(
      document->getProjectManager(),
      [document](std::unique_ptr<editing::CostAccountManipCommand> command) {
        return document->submit(std::move(command));
      },
      source != nullptr ? source->getCommandMessages() : nullptr, placement.parent, placement.caption, placement.size);
  return hold(dialog);
}

int DialogSeam::showCostAccounts(const DialogPlacement& placement, wxView& view) {
  return showCostAccountDialog(placement, view, showModally);
}

}  // namespace orvanto
