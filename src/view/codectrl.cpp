/*
 * Builds one row of the activity code pane, a check box and an editable combo box inside two
 * nested panels, and passes what the planner does there to the owning ActivityCodeSelector. Enter,
 * a choice from the list or a click on the check box leads to applyChanges, and Escape to
 * cancelAndFocusTable. create has to run before setValues, and destroyWindows resets the pointers
 * so that create can build the row again.
 */
#include "view/codectrl.h"

#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "view/activitycodeselector.h"

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

namespace orvanto {

CodeCombo::CodeCombo(wxWindow* parent, ActivityCodeSelector& pane)
    : wxComboBox(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxTE_PROCESS_ENTER,
                 wxDefaultValidator, "comboBox"),
      pane_(pane) {
  Bind(wxEVT_KEY_DOWN, &CodeCombo::onKeyDown, this);
  Bind(wxEVT_COMBOBOX, &CodeCombo::onChosen, this);
  // This event arrives only because the box was created with wxTE_PROCESS_ENTER.
  Bind(wxEVT_TEXT_ENTER, &CodeCombo::onEnter, this);
}

void CodeCombo::onKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    pane_.cancelAndFocusTable();
    return;
  }
  // Without the skip, ordinary keys would never reach the box and nothing could be typed.
  event.Skip();
}

void CodeCombo::onChosen(wxCommandEvent& event) {
  // The text follows the list only after the event on some platforms.
  if (event.GetSelection() != wxNOT_FOUND) ChangeValue(GetString(event.GetSelection()));
  pane_.applyChanges(false);
}

void CodeCombo::onEnter(wxCommandEvent&) { pane_.applyChanges(false); }

CodeShownCheckBox::CodeShownCheckBox(wxWindow* parent, ActivityCodeSelector& pane, const wxString& label)
    : wxCheckBox(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check"),
      pane_(pane) {
  Bind(wxEVT_KEY_DOWN, &CodeShownCheckBox::onKeyDown, this);
  Bind(wxEVT_CHECKBOX, &CodeShownCheckBox::onClicked, this);
}

// A check box has no text-enter event like the combo box, so both Enter keys are caught here as
// key presses.
void CodeShownCheckBox::onKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      pane_.applyChanges(false);
      return;
    case WXK_ESCAPE:
      pane_.cancelAndFocusTable();
      return;
    default:
      event.Skip();
  }
}

// The click passes true, while the Enter keys and the combo box pass false.
void CodeShownCheckBox::onClicked(wxCommandEvent&) { pane_.applyChanges(true); }

void CodeCtrl::create(ActivityCodeSelector& pane, const wxString& name, const schedule::CodeOption* option,
                      bool stretchCheckBox) {
  if (rowPanel_) destroyWindows();
  rowPanel_ = new wxPanel(&pane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  rowPanel_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
  rowSizer_ = new wxBoxSizer(wxHORIZONTAL);
  rowPanel_->SetSizer(rowSizer_);

  valuePanel_ =
      new wxPanel(rowPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  valuePanel_->SetBackgroundColour(option ? toWxColour(option->color)
                                          : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  // The border of 1 leaves a thin edge of the row panel's own colour visible around the value
  // panel.
  rowSizer_->Add(valuePanel_, 1, wxEXPAND | wxALL, 1);
  valueSizer_ = new wxBoxSizer(wxHORIZONTAL);
  valuePanel_->SetSizer(valueSizer_);

  checkBox_ = new CodeShownCheckBox(valuePanel_, pane, name);
  if (option) checkBox_->SetForegroundColour(toWxColour(option->fontColor));
  // Proportion 0 keeps the check box at its natural width and leaves the rest to the combo box; 1
  // makes the two share the spare width equally.
  valueSizer_->Add(checkBox_, stretchCheckBox ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

  comboBox_ = new CodeCombo(valuePanel_, pane);
  valueSizer_->Add(comboBox_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
}

void CodeCtrl::setValues(const std::vector<schedule::ActivityCode::Value>& values) {
  // Before create, or after destroyWindows, there is no box to fill, and the call returns here.
  wxCHECK_RET(comboBox_, "Value combobox NULL");
  wxArrayString names;
  names.reserve(values.size() + 2);
  for (const schedule::ActivityCode::Value& value : values) names.push_back(wxString::FromUTF8(value.name));
  // The two fixed names follow the code's own values, so with 3 values they sit at list positions
  // 3 and 4.
  names.push_back(
      wxString::FromUTF8(schedule::ActivityCode::kNoneValueName.data(), schedule::ActivityCode::kNoneValueName.size()));
  names.push_back(wxString::FromUTF8(schedule::ActivityCode::kUnassignedValueName.data(),
                                     schedule::ActivityCode::kUnassignedValueName.size()));
  // Refilling keeps what the box shows: the selection's value or the
  // planner's typing.
  const wxString text = comboBox_->GetValue();
  comboBox_->Set(names);
  // ChangeValue, unlike SetValue, sends no text event, so a refill does not look like typing.
  comboBox_->ChangeValue(text);
}

bool CodeCtrl::destroyWindows() {
  bool all = true;
  // The row panel takes its children with it; the inner ones go first so
  // that each answer counts.
  for (wxWindow* window : {static_cast<wxWindow*>(comboBox_), static_cast<wxWindow*>(checkBox_),
                           static_cast<wxWindow*>(valuePanel_), static_cast<wxWindow*>(rowPanel_)}) {
    // Destroy stands before "all" so that it still runs after an earlier failure. A null window
    // makes the answer false, so a second call in a row returns false.
    all = window != nullptr && window->Destroy() && all;
  }
  comboBox_ = nullptr;
  checkBox_ = nullptr;
  valuePanel_ = nullptr;
  rowPanel_ = nullptr;
  // The sizers belong to their panels and are deleted with them, so only the pointers are cleared.
  rowSizer_ = nullptr;
  valueSizer_ = nullptr;
  return all;
}

}  // namespace orvanto
