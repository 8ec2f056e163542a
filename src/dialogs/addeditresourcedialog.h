#pragma once
// The form of one resource's values, for the resource library: in add mode
// it starts from a new hourly labor resource, in edit mode from the
// resource given to setResource. The confirm button ("Add" or "Edit") is
// enabled only while the form describes a complete resource whose name no
// other resource of the caller's working view has; a taken name shows
// "This name is already in use" beside the field.
//
//   AddEditResourceDialog dialog(AddEditResourceDialog::Edit, view, copy.takenNames(row.get()), this,
//                                "<Add/Edit> Resource", wxSize(267, 185));
//   dialog.setResource(*row);
//   if (dialog.ShowModal() == wxID_OK) copy.edit(row, dialog.getResource());
//
// The fields' meaning lives in the form (editing/resourceform.h); the dialog
// copies each field's text into it as the planner types. GUI thread only.

#include "resourceform.h"

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <unordered_set>

class wxBoxSizer;
class wxButton;
class wxFlexGridSizer;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxView;

namespace orvanto {

class AddEditResourceDialog : public wxDialog {
 public:
  enum Mode { Add = 0, Edit = 1 };

  static constexpr wxWindowID kDialogId = 10006;
  static constexpr wxWindowID kHourlyId = 10002;
  static constexpr wxWindowID kNameId = 10007;
  static constexpr wxWindowID kLaborId = 10008;
  static constexpr wxWindowID kNonLaborId = 10009;
  static constexpr wxWindowID kMaterialId = 10010;
  static constexpr wxWindowID kMaximumId = 10011;
  static constexpr wxWindowID kUnitsLabelId = 10012;
  static constexpr wxWindowID kHoursPerDayId = 10013;
  static constexpr wxWindowID kRateId = 10014;
  static constexpr wxWindowID kCostPerUseId = 10016;
  static constexpr wxWindowID kDailyId = 10017;
  static constexpr wxWindowID kCostPerUnitId = 10000;

  // No window.
  AddEditResourceDialog();
  // `takenNames`: the names the resource may not take. `view` (may be null)
  // lends its frame's keyboard shortcuts.
  AddEditResourceDialog(int mode, wxView* view, std::unordered_set<std::string> takenNames, wxWindow* parent,
                        const wxString& caption, const wxSize& size);

  // Shows the resource's values; an untouched field gives its value back
  // exactly.
  void setResource(const schedule::Resource& resource);
  // A new resource with the fields' values; null when the form is not valid.
  std::shared_ptr<schedule::Resource> getResource() const;
  bool isValid() const { return form_.isValid(); }
  bool isNameUnique() const { return form_.isNameUnique(); }
  const editing::ResourceForm& form() const { return form_; }

  // Whether the name warning shows, and the billing rows or the cost per unit.
  bool showsNameWarning() const;
  bool showsBilling() const;
  bool showsCostPerUnit() const;

 private:
  void createControls(int mode);
  // The controls' state from the form: confirm button, warning, hours
  // fields, the rows of the type.
  void updateControls();
  void showTexts();
  void onNameChanged(wxCommandEvent& event);
  void onValueChanged(wxCommandEvent& event);
  void onTypeChanged(wxCommandEvent& event);
  void onBillingChanged(wxCommandEvent& event);

  editing::ResourceForm form_{{}};
  wxBoxSizer* nameRow_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxStaticBitmap* warningIcon_ = nullptr;
  wxStaticText* warningText_ = nullptr;
  wxRadioButton* types_[3] = {nullptr, nullptr, nullptr};
  wxTextCtrl* unitsLabel_ = nullptr;
  wxTextCtrl* maximum_ = nullptr;
  wxFlexGridSizer* billingGrid_ = nullptr;
  // Hourly, Daily, and the hidden choice of neither.
  wxRadioButton* billings_[3] = {nullptr, nullptr, nullptr};
  wxStaticText* hoursLabel_ = nullptr;
  wxTextCtrl* hoursPerDay_ = nullptr;
  wxTextCtrl* rate_ = nullptr;
  wxTextCtrl* costPerUse_ = nullptr;
  wxBoxSizer* costPerUnitRow_ = nullptr;
  wxTextCtrl* costPerUnit_ = nullptr;
  wxButton* confirm_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(AddEditResourceDialog);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
