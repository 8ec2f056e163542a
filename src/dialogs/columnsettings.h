#pragma once
// Column Settings: the header label and the width of one shown column of the
// activity table, beside the column's own name. The Columns page of the
// Format window opens it from "Edit..." through the seam and builds the new
// entry from what comes back; the dialog changes nothing itself.
//
//   ColumnSettingsAnswer answer{selectedEntry};
//   if (dialogSeam().showColumnSettings({page, _("Column Settings"), wxDefaultSize}, answer) == wxID_OK)
//     replace(selectedEntry, answer.column);   // label and width as the planner left them
//
// A width outside 2 to 500 opens at the nearer end; the label is handed back
// as typed, line breaks and all. GUI thread only.

#include "columns/column.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace orvanto {

struct DialogPlacement;

// The entry the dialog opens on; after OK its label and width are the
// planner's, the column and the flag as they came.
struct ColumnSettingsAnswer {
  schedule::TableColumn column;
};

class ColumnSettings : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10013;
  static constexpr wxWindowID kWidthId = 10000;
  static constexpr wxWindowID kLabelId = 10014;
  static constexpr int kNarrowest = 2;
  static constexpr int kWidest = 500;

  // For the toolkit's creation by name only: makes no window.
  ColumnSettings() = default;
  // Always made with the id kDialogId at the default position and size;
  // `id`, `position` and `size` are there for the toolkit's signature only.
  ColumnSettings(const schedule::TableColumn& entry, wxWindow* parent, wxWindowID id, const wxString& caption,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

  bool Create(const schedule::TableColumn& entry, wxWindow* parent, const wxString& caption, long style);

  wxString getLabel() const;
  int getWidth() const;

  wxStaticText* getNameText() const { return name_; }
  wxTextCtrl* getLabelField() const { return label_; }
  wxSpinCtrl* getWidthField() const { return width_; }

 private:
  void CreateControls();

  wxStaticText* name_ = nullptr;
  wxTextCtrl* label_ = nullptr;
  wxSpinCtrl* width_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ColumnSettings);
};

// The seam's Column Settings: the dialog over answer.column, made from
// `placement`'s parent and caption, held by `hold`; after OK answer.column
// takes its label and width.
int showColumnSettingsDialog(const DialogPlacement& placement, ColumnSettingsAnswer& answer,
                             const DialogHold<ColumnSettings>& hold);

}  // namespace orvanto
