#pragma once
// The library of the active schedule's activity user-defined fields: a list
// of every field with its type, and Add, Delete and Rename. It works on a
// copy, so nothing in the project changes while it is open; the caller
// submits the copy after OK. It is reached through the seam (dialogseam.h):
//
//   UserDefinedFieldsAnswer answer{schedule.getUserDefinedFields()};
//   if (dialogSeam().showUserDefinedFields({frame, "User Defined Fields", {267, 185}}, view, answer) == wxID_OK)
//     submit(UdfLibraryManipCommand(answer.fields, ...));
//
// The rows are sorted by the names' UTF-8 bytes, so every upper-case ASCII
// letter comes before every lower-case one. Delete and Rename act on the
// topmost selected row, and a row losing its selection disables both even
// while others stay selected. A renamed field keeps its uuid, and with it
// the activities' values; a field deleted and added again under its name is
// a new field. GUI thread only.

#include "dialogs/dialoghold.h"
#include "userdefinedfield.h"

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxListEvent;
class wxListView;

namespace orvanto {

struct DialogPlacement;
struct UserDefinedFieldsAnswer;

class UserDefinedFieldsDialog : public wxDialog {
 public:
  // No window and an empty library.
  UserDefinedFieldsDialog() = default;
  // Over a copy of `library`; as large as its controls need, centred on
  // `parent`.
  UserDefinedFieldsDialog(const schedule::UserDefinedFieldLibrary& library, wxWindow* parent, const wxString& caption,
                          const wxSize& size);

  // The copy, as Add, Delete and Rename left it.
  const schedule::UserDefinedFieldLibrary& getLibrary() const { return library_; }

  // Refills the rows from the copy, with none selected.
  void populateList();

  // The controls, for whoever answers the dialog in place of a planner.
  wxListView* getList() const { return list_; }
  wxButton* getAddButton() const { return addButton_; }
  wxButton* getDeleteButton() const { return deleteButton_; }
  wxButton* getRenameButton() const { return renameButton_; }

 private:
  void createControls();
  // The name of the topmost selected row, in UTF-8; empty with none.
  std::string selectedName() const;
  void enableRowButtons(bool enable);
  // Tells the planner the name is taken.
  static void refuseTakenName();

  void onItemSelected(wxListEvent& event);
  void onItemDeselected(wxListEvent& event);
  void onAdd(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onRename(wxCommandEvent& event);

  schedule::UserDefinedFieldLibrary library_;
  wxListView* list_ = nullptr;
  wxButton* addButton_ = nullptr;
  wxButton* deleteButton_ = nullptr;
  wxButton* renameButton_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(UserDefinedFieldsDialog);
  wxDECLARE_EVENT_TABLE();
};

// The seam's User Defined Fields: the dialog made from `placement` over
// answer.fields, held by `hold`, and after OK its library in answer.fields.
int showUserDefinedFieldsDialog(const DialogPlacement& placement, UserDefinedFieldsAnswer& answer,
                                const DialogHold<UserDefinedFieldsDialog>& hold);

}  // namespace orvanto
