#pragma once
// The Format window's "Critical" page: which activities the active layout
// counts as critical (total float or path float at most a threshold, in the
// project's base unit), the critical colour, and which drawn items of a
// critical activity take it. The controls hold the page's state from the
// moment it is made; apply writes them into the layout, and Cancel drops
// them.
//
//   auto* page = new FormatCritical(host, notebook);
//   notebook->AddPage(page, "Critical");
//   ...                                    // OK
//   page->apply();
//
// Each method has its own threshold box; only the chosen method's box is
// read, so a number typed into the other one is not stored. GUI thread only.

#include "dialogs/formatoptionspage.h"

#include <cstdint>

class wxCheckBox;
class wxCommandEvent;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

namespace orvanto {

class ColorButton;

class FormatCritical : public FormatOptionsPage {
 public:
  static constexpr wxWindowID kColourId = 10000;
  static constexpr wxWindowID kTasksId = 10001;
  static constexpr wxWindowID kMilestonesId = 10002;
  static constexpr wxWindowID kRelationshipsId = 10003;
  static constexpr wxWindowID kTotalFloatId = 10004;
  static constexpr wxWindowID kEndpointsId = 10005;
  static constexpr wxWindowID kTotalFloatThresholdId = 10006;
  static constexpr wxWindowID kTotalFloatUnitId = 10007;
  static constexpr wxWindowID kPathFloatId = 10009;
  static constexpr wxWindowID kPathFloatThresholdId = 10010;
  static constexpr wxWindowID kPathFloatUnitId = 10011;

  FormatCritical(FormatHost& host, wxWindow* parent, const wxSize& size = wxSize(267, 185));

  // Writes what differs from what the page showed when it was made; the
  // layout and the document are marked modified when anything did. False,
  // logged, without an active layout.
  bool apply() override;

 private:
  // One criticality method: its radio button and the row of its threshold.
  struct MethodControls {
    wxRadioButton* choice = nullptr;
    wxSpinCtrl* threshold = nullptr;
    wxStaticText* unit = nullptr;
  };

  void CreateControls();
  void fill();
  // The index in the method table of the chosen radio button; -1 when none is.
  int chosenMethodRow() const;
  void onColour(wxCommandEvent& event);

  MethodControls methods_[2];
  ColorButton* colour_ = nullptr;
  wxCheckBox* tasks_ = nullptr;
  wxCheckBox* milestones_ = nullptr;
  wxCheckBox* endpoints_ = nullptr;
  wxCheckBox* relationships_ = nullptr;
  // The rule as the page showed it when made, so that a page left alone
  // gives back a method it does not offer (read from a file) unchanged.
  int shownMethodRow_ = -1;
  int shownThreshold_ = 0;

  wxDECLARE_CLASS(FormatCritical);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
