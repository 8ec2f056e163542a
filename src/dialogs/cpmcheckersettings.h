#pragma once
// CPM Checker Settings: the nine limits the CPM checker reviews a project's
// schedule against. It opens on the project's own limits; Save stores all
// nine into the project, marks the document modified and ends the dialog
// with wxID_SAVE; Cancel and the close box change nothing. A minimum percent
// critical above the maximum is refused with a message and the dialog stays
// open. Tools > CPM Checker Settings reaches it through the seam:
//
//   dialogSeam().showCpmCheckerSettings({frame, "CPM Checker Settings", wxSize(267, 185)}, view);
//
// GUI thread only.

#include "checker/cpmchecker.h"
#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <array>
#include <cstddef>

class wxSpinCtrl;
class wxView;

namespace orvanto {

struct DialogPlacement;

class CPMCheckerSettings : public wxDialog {
 public:
  static constexpr wxWindowID kDialogId = 10000;
  // The limits' controls, numbered from here in the order of limitLabels().
  static constexpr wxWindowID kFirstLimitId = 10001;
  static constexpr std::size_t kLimitCount = 9;
  static constexpr int kHelpSection = 1037;

  // "Maximum Open Starts:", "Maximum Open Finishes:", "Excessive Free
  // Float:", "Excessive Total Float:", "Excessive Duration:", "Excessive
  // Lag:", "Maximum Constraints:", "Minimum Percent Critical:", "Maximum
  // Percent Critical:".
  static const std::array<const char*, kLimitCount>& limitLabels();

  // No window; the checker's default limits.
  CPMCheckerSettings() = default;
  // Over the limits of `view`'s project, fitted to its controls and centred
  // on `parent`. The Help button is disabled when the program has no manual.
  CPMCheckerSettings(wxView& view, wxWindow* parent, const wxString& caption, const wxSize& size);

  wxSpinCtrl* getLimitControl(std::size_t index) const { return limits_.at(index); }
  // The limits as last saved (as opened until then).
  const schedule::CheckerSettings& getSettings() const { return settings_; }

 private:
  void CreateControls();
  void showSettings();
  schedule::CheckerSettings readControls() const;
  void onSave(wxCommandEvent& event);
  void onHelp(wxCommandEvent& event);

  std::array<wxSpinCtrl*, kLimitCount> limits_{};
  wxView* view_ = nullptr;
  schedule::CheckerSettings settings_;

  wxDECLARE_DYNAMIC_CLASS(CPMCheckerSettings);
  wxDECLARE_EVENT_TABLE();
};

// The seam's CPM Checker Settings: the dialog over `view` made from
// `placement` and held by `hold`.
int showCpmCheckerSettingsDialog(const DialogPlacement& placement, wxView& view,
                                 const DialogHold<CPMCheckerSettings>& hold);

}  // namespace orvanto
