#pragma once
// Schedule > Calculations: how the cost to date is derived from progress, how
// resource use is statused, and whether an unstarted activity's remaining
// duration follows its original duration. It shows the project's three
// settings and writes nothing; the menu handler stores the getters' values
// after OK through the seam (dialogseam.h):
//
//   CalculationsAnswer answer{cost to date, resource statusing, linked};
//   if (dialogSeam().showCalculations({frame, "Calculations", {400, 300}}, answer) == wxID_OK) store(answer);
//
// Every control works by the toolkit's defaults. GUI thread only.

#include "dialogs/dialoghold.h"

#include <wx/dialog.h>

#include <cstdint>

class wxCheckBox;
class wxRadioBox;

namespace orvanto {

struct CalculationsAnswer;
struct DialogPlacement;

class CalculationsDialog : public wxDialog {
 public:
  // Shows `settings` over `parent`, centred on it and at least as large as
  // the controls need.
  CalculationsDialog(const CalculationsAnswer& settings, wxWindow* parent, const wxString& title, const wxSize& size);

  // schedule::CostToDateMethod values: the choice of each radio box.
  std::int32_t getCostToDateMethod() const;
  std::int32_t getResourceStatusingMethod() const;
  // The project's remaining duration link (schedule::RemainingDurationLink):
  // 1, unlinked, when the link box is not checked; else 0.
  std::int32_t isDurationLinkOff() const;

  wxCheckBox* getLinkBox() const { return link_; }
  wxRadioBox* getCostToDateBox() const { return costToDate_; }
  wxRadioBox* getResourceStatusingBox() const { return resourceStatusing_; }

 private:
  void CreateControls();

  wxCheckBox* link_ = nullptr;
  wxRadioBox* costToDate_ = nullptr;
  wxRadioBox* resourceStatusing_ = nullptr;

  wxDECLARE_CLASS(CalculationsDialog);
};

// The seam's Calculations: the dialog made from `placement` and `answer`'s
// settings, held by `hold`, and after OK the chosen settings in `answer`.
int showCalculationsDialog(const DialogPlacement& placement, CalculationsAnswer& answer,
                           const DialogHold<CalculationsDialog>& hold);

}  // namespace orvanto
