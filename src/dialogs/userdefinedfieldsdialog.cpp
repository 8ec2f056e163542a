/*
 * Lists the user defined fields of a library by name and lets them be added, deleted and renamed.
 * All edits go to library_, the dialog's own copy, and after each successful one populateList
 * rebuilds the rows from it. The rows carry only texts, so Delete and Rename find their field
 * again by the selected name, which is why a name already in use is refused.
 * showUserDefinedFieldsDialog hands the edited copy back only when the dialog ends with wxID_OK.
 */
#include "dialogs/userdefinedfieldsdialog.h"

#include "dialogs/adduserdefinedfielddialog.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/userdefinedfieldsanswer.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/translation.h>

#include <algorithm>
#include <vector>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kListId = 10001,
  kAddId = 10002,
  kDeleteId = 10003,
  kRenameId = 10004,
};

// Shared by adding and renaming, which use the same dialog class.
const wxSize kAddDialogSize(267, 185);

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(UserDefinedFieldsDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(UserDefinedFieldsDialog, wxDialog)
    EVT_LIST_ITEM_SELECTED(kListId, UserDefinedFieldsDialog::onItemSelected)
    EVT_LIST_ITEM_DESELECTED(kListId, UserDefinedFieldsDialog::onItemDeselected)
    EVT_BUTTON(kAddId, UserDefinedFieldsDialog::onAdd)
    EVT_BUTTON(kDeleteId, UserDefinedFieldsDialog::onDelete)
    EVT_BUTTON(kRenameId, UserDefinedFieldsDialog::onRename)
wxEND_EVENT_TABLE();
// clang-format on

UserDefinedFieldsDialog::UserDefinedFieldsDialog(const schedule::UserDefinedFieldLibrary& library, wxWindow* parent,
                                                 const wxString& caption, const wxSize& size)
    : library_(library) {
  createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
       wxDialogNameStr, DialogSizing::FitAndHold},
      [this] { createControls(); });
}

void UserDefinedFieldsDialog::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* body = new wxBoxSizer(wxHORIZONTAL);
  top->Add(body, 1, wxEXPAND, 0);
  list_ = new wxListView(this, kListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(167, 123)), wxLC_REPORT);
  body->Add(list_, 1, wxEXPAND | wxALL, border);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  body->Add(buttons, 0, 0, 0);
  // Stacks the buttons at equal width in one column. The pointers are kept because
  // enableRowButtons needs two of them later.
  const auto button = [&](wxWindowID id, const wxString& label) {
    auto* made = new wxButton(this, id, label);
    buttons->Add(made, 0, wxEXPAND | wxTOP | wxRIGHT, border);
    return made;
  };
  addButton_ = button(kAddId, _("Add"));
  deleteButton_ = button(kDeleteId, _("Delete"));
  renameButton_ = button(kRenameId, _("Rename"));

  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
  auto* standard = new wxStdDialogButtonSizer();
  standard->AddButton(new wxButton(this, wxID_OK, _("&OK")));
  standard->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  standard->Realize();
  top->Add(standard, 0, wxEXPAND | wxALL, border);

  // The columns must exist before populateList fills them, and so must the Delete and Rename
  // buttons, which it disables at its end.
  list_->AppendColumn(_("Field"));
  list_->AppendColumn(_("Type"));
  populateList();
}

// Rebuilds the whole list from library_ instead of patching single rows, so an added or renamed
// field lands in its sorted place. The order is by bytes, not by language: "Zone" comes before
// "alpha", since capital letters have the lower codes.
void UserDefinedFieldsDialog::populateList() {
  list_->Freeze();
  list_->DeleteAllItems();
  // Sorting pointers leaves the library's own order alone and copies no fields. They hold because
  // the library does not change while the rows are built.
  std::vector<const schedule::UserDefinedField*> fields;
  fields.reserve(library_.size());
  for (const schedule::UserDefinedField& field : library_) fields.push_back(&field);
  // std::string compares its bytes as unsigned, whatever the sign of char.
  std::sort(fields.begin(), fields.end(),
            [](const schedule::UserDefinedField* a, const schedule::UserDefinedField* b) { return a->name < b->name; });
  long row = 0;
  for (const schedule::UserDefinedField* field : fields) {
    list_->InsertItem(row, wxString::FromUTF8(field->name));
    list_->SetItem(row, 1, wxGetTranslation(wxString::FromUTF8(schedule::userDefinedTypeToString(field->type))));
    ++row;
  }
  if (!fields.empty()) list_->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  list_->Thaw();
  list_->Refresh();
  // The new rows start unselected, so Delete and Rename stay disabled until a row is selected.
  enableRowButtons(false);
}

// Gives the name in the first selected row, or an empty string without a selection. The text goes
// back to UTF-8, the encoding populateList read it from, so it can be compared with the names in
// the library.
std::string UserDefinedFieldsDialog::selectedName() const {
  const long row = list_->GetFirstSelected();
  return row < 0 ? std::string() : list_->GetItemText(row, 0).utf8_string();
}

void UserDefinedFieldsDialog::enableRowButtons(bool enable) {
  deleteButton_->Enable(enable);
  renameButton_->Enable(enable);
}

void UserDefinedFieldsDialog::refuseTakenName() {
  wxMessageBox(_("A User Defined Field with that name already exists."), _("Message"), wxOK | wxCENTRE);
}

void UserDefinedFieldsDialog::onItemSelected(wxListEvent& event) {
  enableRowButtons(true);
  event.Skip();
}

void UserDefinedFieldsDialog::onItemDeselected(wxListEvent& event) {
  enableRowButtons(false);
  event.Skip();
}

void UserDefinedFieldsDialog::onAdd(wxCommandEvent&) {
  AddUserDefinedFieldDialog dialog(this, _("Add User Defined Field"), kAddDialogSize);
  if (dialog.ShowModal() != wxID_OK) return;
  const std::string name = dialog.getName();
  // insert runs only if the name is free. Should the library refuse the field even so, the same
  // message appears and the list is not rebuilt.
  if (library_.findByName(name) != nullptr || !library_.insert({schedule::newUuid(), name, dialog.getType()})) {
    refuseTakenName();
    return;
  }
  populateList();
}

void UserDefinedFieldsDialog::onDelete(wxCommandEvent&) {
  const schedule::UserDefinedField* field = library_.findByName(selectedName());
  if (field == nullptr) return;
  // The name only leads to the record; removal goes by uuid. `field` points into the library, so
  // it must not be used after this call.
  library_.erase(field->uuid);
  populateList();
}

void UserDefinedFieldsDialog::onRename(wxCommandEvent&) {
  // The name, not a pointer to the field, is kept while the dialog is open; the field is looked up
  // again after OK, and the rename is dropped if it is gone.
  const std::string oldName = selectedName();
  AddUserDefinedFieldDialog dialog(this, _("Add User Defined Field"), kAddDialogSize);
  dialog.showAsRename(wxString::FromUTF8(oldName));
  if (dialog.ShowModal() != wxID_OK) return;
  const schedule::UserDefinedField* old = library_.findByName(oldName);
  if (old == nullptr) return;
  const std::string newName = dialog.getName();
  // Checked before anything is removed, so a refused name leaves the library as it was.
  if (library_.findByName(newName) != nullptr) {
    refuseTakenName();
    return;
  }
  // Copied before the erase, because `old` points into the library. The copy keeps uuid and type:
  // renaming "Cost" to "Budget" changes the name alone, and whatever refers to the field by uuid
  // still matches.
  schedule::UserDefinedField renamed = *old;
  renamed.name = newName;
  // The old record goes first, since the renamed one carries the same uuid.
  library_.erase(old->uuid);
  library_.insert(renamed);
  populateList();
}

int showUserDefinedFieldsDialog(const DialogPlacement& placement, UserDefinedFieldsAnswer& answer,
                                const DialogHold<UserDefinedFieldsDialog>& hold) {
  UserDefinedFieldsDialog dialog(answer.fields, placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  // With any other result `answer` keeps the library it came with, which is how Cancel discards
  // all edits at once.
  if (result == wxID_OK) answer.fields = dialog.getLibrary();
  return result;
}

// The view is not needed, as the answer already carries the library to edit.
int DialogSeam::showUserDefinedFields(const DialogPlacement& placement, wxView&, UserDefinedFieldsAnswer& answer) {
  return showUserDefinedFieldsDialog(placement, answer, showModally);
}

}  // namespace orvanto
