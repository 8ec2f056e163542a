#pragma once
// Asks on which side of a network box, in which font and in which colour a
// start or finish date is shown beside it. The menu handler shows it modally
// and reads the options after OK:
//
//   NodeDateOptionsDialog dialog(frame, "Start Node Date Options");
//   if (dialog.ShowModal() == wxID_OK) layout.setStartNodeDate(id, dialog.getOptions());
//
// The dialog starts from the alignment, font and colour chosen last in this
// run (NodeDateMemory). GUI thread only.

#include "layout/nodedateoptions.h"

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>

class wxBoxSizer;
class wxCommandEvent;
class wxRadioBox;
class wxTextCtrl;

namespace orvanto {

class FontButton;

// What the node date dialogs remember for the rest of the run: the alignment
// chosen with OK, and the font and colour as soon as the font dialog is
// confirmed, whether the node date dialog then ends with OK or not.
class NodeDateMemory {
 public:
  // The run's one memory.
  static NodeDateMemory& instance();

  // Back to a fresh run: left, 9 points of the default family with no face,
  // black. Tests start from here.
  void reset();

  // A NodeDateOptions::Position.
  int alignment = schedule::NodeDateOptions::Left;
  wxFont font;
  wxColour colour;

 private:
  NodeDateMemory();
};

class NodeDateOptionsDialog : public wxDialog {
 public:
  static constexpr wxWindowID kFontButtonId = 6000;

  NodeDateOptionsDialog(wxWindow* parent, const wxString& title);

  // After OK: shown, with the chosen alignment, font and colour. After
  // Cancel: the default options.
  const schedule::NodeDateOptions& getOptions() const { return options_; }

  // Rewrites the preview: the remembered font's face and " (<n> point)", in
  // that font at 8 points and the remembered colour.
  void updatePreview();

  wxRadioBox* getAlignmentBox() const { return alignment_; }
  wxTextCtrl* getPreview() const { return preview_; }
  FontButton* getFontButton() const { return fontButton_; }

 private:
  void onOk(wxCommandEvent& event);
  void onCancel(wxCommandEvent& event);
  void onFontButton(wxCommandEvent& event);

  schedule::NodeDateOptions options_;
  wxBoxSizer* sizer_ = nullptr;
  wxRadioBox* alignment_ = nullptr;
  wxTextCtrl* preview_ = nullptr;
  FontButton* fontButton_ = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// The radio box's choice of an alignment: "Top" 1, "Bottom" 2, "Right" 3,
// "Left" 0 (for any other value too); and back.
int nodeDateChoiceOfAlignment(int alignment);
int nodeDateAlignmentOfChoice(int choice);

}  // namespace orvanto
