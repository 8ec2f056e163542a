#pragma once
// The "User Defined Fields" pane ("userdefined"): one property grid row per
// field of the active schedule's activity library, in the order of the names'
// UTF-8 bytes, showing the value the selected activities share, and the
// buttons "Clear Field", "Add" and "Library...". An edited row gives its value
// to every selected activity in one undoable command; an emptied one (or a
// date row left without a date) takes the value away. The pane never writes
// the model itself.
//
//   auto* pane = new EditUserDefinedFieldsDialog(&view, frame, frame->FromDIP(wxSize(267, 185)));
//   pane->rebuildProperties();     // after the library changed
//   pane->updateFromSelection();   // after the selection or the values changed
//
// Each row is named by its field's uuid and labelled with the field's name,
// so a name that reads like a path to a child row ("a.b") is a name like any
// other. Despite its name it is a panel. GUI thread only.

#include "userdefinedfield.h"
#include "uuid.h"

#include <wx/panel.h>

#include <string>

class wxButton;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxPGProperty;
class wxStaticText;

namespace schedule {
class ActivityManager;
}

namespace orvanto {

class ProjectDocument;
class ProjectView;

class EditUserDefinedFieldsDialog : public wxPanel {
 public:
  static constexpr int kPanelId = 10008;
  static constexpr int kAddId = 10009;
  static constexpr int kGridId = 10010;
  static constexpr int kLibraryId = 10011;
  static constexpr int kClearId = 10012;

  // No window; for the toolkit's creation by class name.
  EditUserDefinedFieldsDialog() = default;
  // The pane of `view`, with its rows and values.
  EditUserDefinedFieldsDialog(ProjectView* view, wxWindow* parent, const wxSize& size);
  ~EditUserDefinedFieldsDialog() override;

  // Makes the rows anew from the library, without values. Inside the pane's
  // own edit it waits until the edit is over.
  void rebuildProperties();
  // The label names the selection (the focused activity's ID, "3
  // activities", nothing), the grid is enabled while something is selected,
  // and every row shows the value the selected activities share or nothing.
  // Inside the pane's own edit it waits until the edit is over.
  void updateFromSelection();
  // The view is going: from now on the pane does nothing.
  void setClosing() { view_ = nullptr; }

  wxStaticText* getSelectionLabel() const { return selectionLabel_; }
  wxPropertyGrid* getGrid() const { return grid_; }
  // The row of the field; null when it has none.
  wxPGProperty* findRow(const schedule::Uuid& field) const;

 private:
  void CreateControls();
  ProjectDocument* document() const;
  schedule::ActivityManager* schedule() const;
  // The field `property` is the row of; null for none.
  const schedule::UserDefinedField* fieldOf(const wxPGProperty* property) const;
  // Runs the pending rebuild and update once the pane's own edit is over.
  void deferUntilIdle();

  void onPropertyChanging(wxPropertyGridEvent& event);
  void writeChange(wxPropertyGridEvent& event, const schedule::UserDefinedField& field);
  void onClearField(wxCommandEvent& event);
  void onAddField(wxCommandEvent& event);
  void onLibrary(wxCommandEvent& event);

  wxStaticText* selectionLabel_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  ProjectView* view_ = nullptr;
  // Set while the pane submits an edit from inside the grid's own event.
  bool busy_ = false;
  bool rebuildPending_ = false;
  bool updatePending_ = false;
  bool deferred_ = false;

  wxDECLARE_DYNAMIC_CLASS(EditUserDefinedFieldsDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
