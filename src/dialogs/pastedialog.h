#pragma once
// The Paste dialog: how activities taken from the clipboard are named (one
// of five modes, with the values the mode needs) and what comes along with
// them. It checks nothing and changes nothing; Edit > Paste reaches it
// through the seam (dialogseam.h) and reads the answers after OK:
//
//   editing::PasteOptions options;
//   if (dialogSeam().showPaste({topWindow, _("Paste"), wxSize(267, 185)}, options) == wxID_OK) paste(options);
//
// It opens on "Auto Number" with every box ticked. GUI thread only.

#include "dialogs/dialoghold.h"
#include "pasteoptions.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace orvanto {

struct DialogPlacement;

class PasteDialog : public wxDialog {
 public:
  // The dialog over `parent`, centred on it and as large as its controls
  // need, whatever `size` asks.
  PasteDialog(wxWindow* parent, const wxString& caption, const wxSize& size);

  // The id of the mode's radio button that is on (editing::PasteMode); 0
  // when none is.
  int getPasteMode() const;
  wxString getAffixText() const;
  // "Prefix:" is chosen.
  bool isPrefix() const;
  wxString getStartId() const;
  int getIncrement() const;
  int getAddToIdValue() const;
  bool applyActivityCodes() const;
  bool copyRelationships() const;
  bool copyCalendars() const;
  bool mergeIdenticalCalendars() const;
  bool copyResourceAssignments() const;
  bool mergeIdenticalResources() const;

  // The answers as the paste command takes them: the six boxes, the mode and
  // only the values that mode uses.
  editing::PasteOptions getPasteOptions() const;

 private:
  void CreateControls();
  // Turns `chosen` on and enables its fields only.
  void chooseMode(wxRadioButton* chosen);
  void onAutoNumber(wxCommandEvent& event);
  void onPrefixSuffix(wxCommandEvent& event);
  void onAutoIncrement(wxCommandEvent& event);
  void onAddToId(wxCommandEvent& event);
  void onMergeActivities(wxCommandEvent& event);
  void onCopyResourceAssignments(wxCommandEvent& event);

  wxRadioButton* autoNumber_ = nullptr;
  wxRadioButton* prefixSuffix_ = nullptr;
  wxChoice* affixChoice_ = nullptr;
  wxTextCtrl* affixText_ = nullptr;
  wxRadioButton* autoIncrement_ = nullptr;
  wxStaticText* idLabel_ = nullptr;
  wxTextCtrl* startId_ = nullptr;
  wxStaticText* incrementLabel_ = nullptr;
  wxSpinCtrl* increment_ = nullptr;
  wxRadioButton* addToId_ = nullptr;
  wxSpinCtrl* addToIdValue_ = nullptr;
  wxRadioButton* mergeActivities_ = nullptr;
  wxCheckBox* applyActivityCodes_ = nullptr;
  wxCheckBox* copyRelationships_ = nullptr;
  wxCheckBox* copyCalendars_ = nullptr;
  wxCheckBox* mergeCalendars_ = nullptr;
  wxCheckBox* copyResourceAssignments_ = nullptr;
  wxCheckBox* mergeResources_ = nullptr;
  wxButton* ok_ = nullptr;

  wxDECLARE_CLASS(PasteDialog);
  wxDECLARE_EVENT_TABLE();
};

// The seam's Paste: the dialog made from `placement`, held by `hold`, and after
// OK its options in `answer`.
int showPasteDialog(const DialogPlacement& placement, editing::PasteOptions& answer,
                    const DialogHold<PasteDialog>& hold);

}  // namespace orvanto
