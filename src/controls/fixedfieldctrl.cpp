/*
 * Keeps one field of a linked group editable and the others read-only. A click and select() both
 * end in onRadio, which opens this member's field, then unchecks and greys each linked one. Every
 * member's radio button sits in a group of its own, so the toolkit never unchecks one member for
 * another. Create has to run first on all members involved, because onRadio uses their child
 * controls directly.
 */
#include "controls/fixedfieldctrl.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace orvanto {

namespace {

const wxColour& fixedBackground() {
  static const wxColour white(255, 255, 255, 255);
  return white;
}

const wxColour& variableBackground() {
  static const wxColour grey(240, 240, 240, 255);
  return grey;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FixedFieldCtrl, wxControl);

wxBEGIN_EVENT_TABLE(FixedFieldCtrl, wxControl) wxEND_EVENT_TABLE();

FixedFieldCtrl::FixedFieldCtrl(wxWindow* parent, wxWindowID radioId, wxWindowID textId, const wxString& name) {
  Create(parent, radioId, textId, name);
}

FixedFieldCtrl::~FixedFieldCtrl() {
  // Linked members hold raw pointers to this control, so it removes itself from their sets before
  // it goes.
  for (FixedFieldCtrl* other : linked_) other->linked_.erase(this);
}

bool FixedFieldCtrl::Create(wxWindow* parent, wxWindowID radioId, wxWindowID textId, const wxString& name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxControl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
                         wxDefaultValidator, name)) {
    return false;
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  radio_ = new wxRadioButton(this, radioId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                             wxDefaultValidator, "radioButton");
  radio_->SetToolTip(kTooltip);
  // Made without wxRB_GROUP, it joins the group radio_ has just opened, so it must be created
  // right after it. Checking it starts the member as not fixed.
  partner_ = new wxRadioButton(this, wxID_ANY, wxString());
  partner_->SetValue(true);
  partner_->Hide();
  row->Add(radio_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  text_ = new wxTextCtrl(this, textId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
  row->Add(text_, 0, wxALIGN_CENTER_VERTICAL);
  radio_->Bind(wxEVT_RADIOBUTTON, &FixedFieldCtrl::onRadio, this);
  SetSizerAndFit(row);
  return true;
}

bool FixedFieldCtrl::link(FixedFieldCtrl* other) {
  if (other == nullptr || other == this || !linked_.insert(other).second) return false;
  // a.link(b) stores b in a, b.link(a) stores a in b, and the next a.link(b) finds b already
  // stored and returns false, which ends the recursion.
  other->link(this);
  return true;
}

bool FixedFieldCtrl::isFixed() const { return radio_ != nullptr && radio_->GetValue(); }

void FixedFieldCtrl::select() {
  radio_->SetValue(true);
  // SetValue sends no event, so the handler is called directly.
  wxCommandEvent empty;
  onRadio(empty);
}

void FixedFieldCtrl::uncheck() { partner_->SetValue(true); }

void FixedFieldCtrl::setValue(const wxString& text) { text_->ChangeValue(text); }

bool FixedFieldCtrl::SetBackgroundColour(const wxColour& colour) {
  wxControl::SetBackgroundColour(colour);
  if (radio_) radio_->SetBackgroundColour(colour);
  return true;
}

void FixedFieldCtrl::onRadio(wxCommandEvent& event) {
  if (radio_->GetValue()) {
    text_->SetEditable(true);
    text_->SetBackgroundColour(fixedBackground());
    for (FixedFieldCtrl* other : linked_) {
      other->uncheck();
      other->text_->SetEditable(false);
      other->text_->SetBackgroundColour(variableBackground());
    }
  }
  // The owner's own handler runs after this one.
  event.Skip();
}

}  // namespace orvanto
