/*
 * Lets the planner pick a side, a font and a colour for a node date, and carries the last picks
 * over to the next dialog through one shared NodeDateMemory. The constructor fills the controls
 * from that memory. A confirmed font choice is written to the memory at once and then shown by
 * updatePreview, which reads the memory and not the button. OK gathers the controls into options_
 * and remembers the alignment; Cancel puts options_ back to its defaults.
 */
#include "dialogs/nodedateoptionsdialog.h"

#include "controls/fontbutton.h"
#include "ground/wxconversions.h"

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <array>

namespace orvanto {

namespace {

// The radio box's order; each choice's alignment is nodeDateAlignmentOfChoice.
const std::array<wxString, 4> kChoices = {"Left", "Top", "Bottom", "Right"};

// The preview is drawn at this size whatever size was chosen, so a large font does not outgrow the
// box; the chosen size appears as text instead.
constexpr int kPreviewPoints = 8;
constexpr int kBorder = 5;

}  // namespace

NodeDateMemory& NodeDateMemory::instance() {
  // Built on the first call and not at program start, so its wxFont is not made during static
  // initialization.
  static NodeDateMemory memory;
  return memory;
}

// Goes through reset, so a new memory and a reset one hold the same values.
NodeDateMemory::NodeDateMemory() { reset(); }

void NodeDateMemory::reset() {
  alignment = schedule::NodeDateOptions::Left;
  font = wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
  colour = wxColour(0, 0, 0, 255);
}

// The numbers are positions in kChoices, so this switch, its inverse below and that array must
// change together.
int nodeDateChoiceOfAlignment(int alignment) {
  switch (alignment) {
    case schedule::NodeDateOptions::Top:
      return 1;
    case schedule::NodeDateOptions::Bottom:
      return 2;
    case schedule::NodeDateOptions::Right:
      return 3;
    default:
      return 0;
  }
}

// wxNOT_FOUND (-1), a radio box's answer when nothing is selected, falls to the default and gives
// Left.
int nodeDateAlignmentOfChoice(int choice) {
  switch (choice) {
    case 1:
      return schedule::NodeDateOptions::Top;
    case 2:
      return schedule::NodeDateOptions::Bottom;
    case 3:
      return schedule::NodeDateOptions::Right;
    default:
      return schedule::NodeDateOptions::Left;
  }
}

wxBEGIN_EVENT_TABLE(NodeDateOptionsDialog, wxDialog) EVT_BUTTON(wxID_OK, NodeDateOptionsDialog::onOk)
    EVT_BUTTON(wxID_CANCEL, NodeDateOptionsDialog::onCancel)
        EVT_BUTTON(NodeDateOptionsDialog::kFontButtonId, NodeDateOptionsDialog::onFontButton) wxEND_EVENT_TABLE()

            NodeDateOptionsDialog::NodeDateOptionsDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog") {
  const NodeDateMemory& memory = NodeDateMemory::instance();
  sizer_ = new wxBoxSizer(wxVERTICAL);

  alignment_ =
      new wxRadioBox(this, wxID_ANY, "Alignment", wxDefaultPosition, wxDefaultSize, static_cast<int>(kChoices.size()),
                     kChoices.data(), 0, wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
  alignment_->SetSelection(nodeDateChoiceOfAlignment(memory.alignment));
  sizer_->Add(alignment_, 0, wxALL, kBorder);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // A multi-line control: the toolkit shows a single-line one in one font.
  preview_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_RICH | wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "text");
  fontButton_ = new FontButton(this, kFontButtonId, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  row->Add(preview_, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  row->Add(fontButton_, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  sizer_->Add(row, 0, wxEXPAND);
  const wxFont& last = memory.font;
  // wxTheFontList keeps ownership of the font it returns, so nothing here deletes it.
  fontButton_->setCurrentFont(wxTheFontList->FindOrCreateFont(last.GetPointSize(), last.GetFamily(), last.GetStyle(),
                                                              last.GetWeight(), last.GetUnderlined(),
                                                              last.GetFaceName()));
  fontButton_->setTextColour(memory.colour);
  // Needs preview_ to exist and reads the same memory that has just filled the button, so the two
  // agree from the start.
  updatePreview();

  sizer_->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
              wxEXPAND | wxALL, kBorder);
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->AddButton(new wxButton(this, wxID_OK));
  buttons->Realize();
  sizer_->Add(buttons, 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(sizer_);
}

void NodeDateOptionsDialog::updatePreview() {
  const NodeDateMemory& memory = NodeDateMemory::instance();
  preview_->Clear();
  // A copy: changing its size leaves the remembered font as chosen. A 14-point Arial gives the
  // text "Arial (14 point)", drawn at 8 points.
  wxFont shown = memory.font;
  shown.SetPointSize(kPreviewPoints);
  // The style applies to text added after it, so it must be set before AppendText.
  preview_->SetDefaultStyle(wxTextAttr(memory.colour, wxColour(255, 255, 255, 255), shown));
  preview_->AppendText(memory.font.GetFaceName() + wxString::Format(" (%d point)", memory.font.GetPointSize()));
}

void NodeDateOptionsDialog::onOk(wxCommandEvent& event) {
  options_.shown = true;
  options_.position = nodeDateAlignmentOfChoice(alignment_->GetSelection());
  const wxFont* font = fontButton_->getCurrentFont();
  // Without a current font, options_ keeps the font it already had.
  if (font != nullptr) options_.font = fromWxFont(*font);
  options_.foreground = fromWxColour(fontButton_->getTextColour());
  // The alignment alone is stored here, because onFontButton has already remembered the font and
  // colour.
  NodeDateMemory::instance().alignment = options_.position;
  // Skipping passes the click on to wxDialog, whose own handling ends the modal loop with OK.
  event.Skip();
}

void NodeDateOptionsDialog::onCancel(wxCommandEvent& event) {
  options_ = schedule::NodeDateOptions{};
  event.Skip();
}

void NodeDateOptionsDialog::onFontButton(wxCommandEvent&) {
  // A font dialog that was not confirmed leaves the memory and the preview as they were.
  if (!fontButton_->chooseFont()) return;
  NodeDateMemory& memory = NodeDateMemory::instance();
  memory.colour = fontButton_->getTextColour();
  if (fontButton_->getCurrentFont() != nullptr) memory.font = *fontButton_->getCurrentFont();
  // Comes last, since the preview is written from the values just stored.
  updatePreview();
}

}  // namespace orvanto
