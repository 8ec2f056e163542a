#pragma once
// A radio button followed by a text field. Members linked into a group have
// exactly one "fixed" (locked) member once one was selected: its field is
// editable on white, the others show their values read-only on light grey.
// The owner says what the values mean and recomputes the others when the
// fixed one changes; it reads the radio button and the text field directly
// and may bind its own handlers to both.
//
//   auto* total = new FixedFieldCtrl(parent, 6000, 6001, "control");
//   auto* daily = new FixedFieldCtrl(parent, 6002, 6003, "control");
//   total->link(daily);
//   total->select();              // total editable, daily read-only
//   daily->setValue("2");         // no text event
//
// A click on a member's radio button makes it the fixed one and goes on to
// the parents. Each member acts on the members linked to it only, so a group
// of three needs every pair linked. GUI thread only.

#include <wx/control.h>

#include <unordered_set>

class wxRadioButton;
class wxTextCtrl;

namespace orvanto {

class FixedFieldCtrl : public wxControl {
 public:
  static constexpr const char* kTooltip = "Locks this field making the others variable";

  FixedFieldCtrl() = default;
  FixedFieldCtrl(wxWindow* parent, wxWindowID radioId, wxWindowID textId, const wxString& name);
  ~FixedFieldCtrl() override;

  bool Create(wxWindow* parent, wxWindowID radioId, wxWindowID textId, const wxString& name);

  // False for this control itself or one linked already; linking is mutual.
  bool link(FixedFieldCtrl* other);
  // Checks the radio button and makes this the fixed member, sending nothing.
  void select();
  // Sends no text event.
  void setValue(const wxString& text);

  wxRadioButton* getRadioButton() const { return radio_; }
  wxTextCtrl* getTextCtrl() const { return text_; }
  bool isFixed() const;

  bool SetBackgroundColour(const wxColour& colour) override;
  bool HasTransparentBackground() override { return true; }

 private:
  void onRadio(wxCommandEvent& event);
  // Unchecks the radio button, leaving the field as it is.
  void uncheck();

  wxRadioButton* radio_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  // A GTK radio button cannot be unchecked by itself: checking this hidden
  // partner of its group unchecks it.
  wxRadioButton* partner_ = nullptr;
  std::unordered_set<FixedFieldCtrl*> linked_;

  wxDECLARE_DYNAMIC_CLASS(FixedFieldCtrl);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
