/*
 * Lets the user choose two calculation methods and a duration link, and hands the choices back to
 * the caller. The constructor creates the controls first and then sets them from the given
 * settings. Radio positions and stored method values are converted by a pair of editing functions,
 * one for each direction. The caller's answer is written only after OK, so any other result leaves
 * it as it was.
 */
#include "dialogs/calculationsdialog.h"

#include "calculationchoices.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kCostToDateId = 10001,
  kLinkId = 10002,
  kResourceStatusingId = 10003,
};

constexpr int kBorder = 5;

}  // namespace

wxIMPLEMENT_CLASS(CalculationsDialog, wxDialog);

CalculationsDialog::CalculationsDialog(const CalculationsAnswer& settings, wxWindow* parent, const wxString& title,
                                       const wxSize& size) {
  // If creation fails the control pointers may still be null, so the settings below must not be
  // applied.
  if (!createDialog(
          *this,
          {parent, kDialogId, title, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
          [this] { CreateControls(); })) {
    return;
  }
  costToDate_->SetSelection(editing::calculationChoiceOf(settings.costToDateMethod));
  resourceStatusing_->SetSelection(editing::calculationChoiceOf(settings.resourceStatusingMethod));
  link_->SetValue(settings.linkRemainingDuration);
}

void CalculationsDialog::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* remaining = new wxStaticBoxSizer(wxVERTICAL, this, _("Remaining Duration"));
  column->Add(remaining, 0, wxEXPAND | wxALL, kBorder);
  link_ = new wxCheckBox(remaining->GetStaticBox(), kLinkId,
                         _("Link Remaining Duration and Original Duration for unstarted activities"));
  remaining->Add(link_, 0, wxEXPAND | wxALL, kBorder);

  // In schedule::CostToDateMethod's order.
  const wxString methods[] = {_("Use At &Completion Percent Complete"), _("Use &Original Percent Complete"),
                              _("Use &Physical Percent Complete")};
  // Both boxes offer the same three texts, so a position means the same method in either. The
  // count 3 has to match the length of methods.
  const auto methodBox = [&](wxWindowID id, const wxString& label) {
    auto* box = new wxRadioBox(this, id, label, wxDefaultPosition, wxDefaultSize, 3, methods, 1, wxRA_SPECIFY_COLS);
    column->Add(box, 0, wxEXPAND | wxALL, kBorder);
    return box;
  };
  costToDate_ = methodBox(kCostToDateId, _("Cost To Date"));
  resourceStatusing_ = methodBox(kResourceStatusingId, _("Resource Statusing"));
  // The only item with a stretch factor: it takes up spare height and keeps the buttons at the
  // bottom.
  column->Add(kBorder, kBorder, 1, wxEXPAND | wxALL, kBorder);

  addOkCancelRow(*this, *column, kBorder);
  SetSizer(column);
}

std::int32_t CalculationsDialog::getCostToDateMethod() const {
  return editing::calculationMethodOfChoice(costToDate_->GetSelection());
}

std::int32_t CalculationsDialog::getResourceStatusingMethod() const {
  return editing::calculationMethodOfChoice(resourceStatusing_->GetSelection());
}

// The sense is reversed: a checked box gives 0, an unchecked one 1. showCalculationsDialog turns
// it back by comparing with 0.
std::int32_t CalculationsDialog::isDurationLinkOff() const { return link_->GetValue() ? 0 : 1; }

// How the dialog is run is left to `hold`; the seam passes showModally. The dialog lives on this
// function's stack, so its choices are copied out before the return.
int showCalculationsDialog(const DialogPlacement& placement, CalculationsAnswer& answer,
                           const DialogHold<CalculationsDialog>& hold) {
  CalculationsDialog dialog(answer, placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  if (result == wxID_OK) {
    answer.costToDateMethod = dialog.getCostToDateMethod();
    answer.resourceStatusingMethod = dialog.getResourceStatusingMethod();
    answer.linkRemainingDuration = dialog.isDurationLinkOff() == 0;
  }
  return result;
}

int DialogSeam::showCalculations(const DialogPlacement& placement, CalculationsAnswer& answer) {
  return showCalculationsDialog(placement, answer, showModally);
}

}  // namespace orvanto
