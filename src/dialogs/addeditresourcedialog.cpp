/*
 * Edits one resource through a form object, `form_`, which holds the values and the rules while
 * the dialog only mirrors them. A user's change travels from control to event handler to `form_`,
 * and then updateControls derives the enabled and visible state from it. In the other direction,
 * setResource loads `form_` and showTexts copies it into the controls. getResource builds its
 * result from `form_` alone, so an input whose handler does not store its value there would be
 * lost.
 */
#include "dialogs/addeditresourcedialog.h"

#include "bitmapmanager.h"
#include "dialogs/dialogcreation.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <utility>

namespace orvanto {

using editing::ResourceForm;
using schedule::Resource;

namespace {

constexpr int kBorder = 3;

// The radios by index; no label is read back.
constexpr Resource::Type kTypes[] = {Resource::Labor, Resource::NonLabor, Resource::Material};
// Entry i belongs to billings_[i], and entry i of kTypes to types_[i]. For example, Daily at index
// 1 goes with the radio made with kDailyId. Changing the order on one side only would store the
// wrong choice without any error.
constexpr ResourceForm::Billing kBillings[] = {ResourceForm::Billing::Hourly, ResourceForm::Billing::Daily,
                                               ResourceForm::Billing::Neither};

// The validator limits which characters can be typed, but the value stays text. It reaches the
// form unparsed, and the form's isValid decides whether the dialog can be confirmed.
wxTextCtrl* numberField(wxWindow* parent, wxWindowID id, const wxString& text) {
  return new wxTextCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, wxTextValidator(wxFILTER_NUMERIC));
}

wxStaticText* label(wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); }

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AddEditResourceDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AddEditResourceDialog, wxDialog)
    EVT_TEXT(AddEditResourceDialog::kNameId, AddEditResourceDialog::onNameChanged)
    EVT_RADIOBUTTON(AddEditResourceDialog::kLaborId, AddEditResourceDialog::onTypeChanged)
    EVT_RADIOBUTTON(AddEditResourceDialog::kNonLaborId, AddEditResourceDialog::onTypeChanged)
    EVT_RADIOBUTTON(AddEditResourceDialog::kMaterialId, AddEditResourceDialog::onTypeChanged)
    EVT_TEXT(AddEditResourceDialog::kUnitsLabelId, AddEditResourceDialog::onValueChanged)
    EVT_TEXT(AddEditResourceDialog::kMaximumId, AddEditResourceDialog::onValueChanged)
    EVT_TEXT(AddEditResourceDialog::kHoursPerDayId, AddEditResourceDialog::onValueChanged)
    EVT_TEXT(AddEditResourceDialog::kRateId, AddEditResourceDialog::onValueChanged)
    EVT_TEXT(AddEditResourceDialog::kCostPerUseId, AddEditResourceDialog::onValueChanged)
    EVT_TEXT(AddEditResourceDialog::kCostPerUnitId, AddEditResourceDialog::onValueChanged)
    EVT_RADIOBUTTON(AddEditResourceDialog::kHourlyId, AddEditResourceDialog::onBillingChanged)
    EVT_RADIOBUTTON(AddEditResourceDialog::kDailyId, AddEditResourceDialog::onBillingChanged)
wxEND_EVENT_TABLE();
// clang-format on

AddEditResourceDialog::AddEditResourceDialog() = default;

// The taken names go into `form_` before the controls are built, because createControls ends in
// updateControls, which already asks whether the name is unique.
AddEditResourceDialog::AddEditResourceDialog(int mode, wxView* view, std::unordered_set<std::string> takenNames,
                                             wxWindow* parent, const wxString& caption, const wxSize& size)
    : form_(std::move(takenNames)) {
  createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
       wxDialogNameStr, DialogSizing::FitAndHold},
      [this, mode] { createControls(mode); });
  // Gives the dialog the accelerator table of the view's frame. Without a view, a frame or a table
  // the dialog keeps its own keys.
  if (view != nullptr && view->GetFrame() != nullptr && view->GetFrame()->GetAcceleratorTable() != nullptr) {
    SetAcceleratorTable(*view->GetFrame()->GetAcceleratorTable());
  }
}

// Builds the controls from the top down and stores pointers to those that are used later.
// updateControls must stay the last step, since it touches the confirm button, the warning, the
// billing grid and the cost row.
void AddEditResourceDialog::createControls(int mode) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 7, 4);
  grid->AddGrowableCol(1);
  top->Add(grid, 0, wxEXPAND | wxALL, kBorder);

  grid->Add(label(this, "Name"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  nameRow_ = new wxBoxSizer(wxHORIZONTAL);
  name_ = new wxTextCtrl(this, kNameId, form_.name);
  nameRow_->Add(name_, 1, wxALIGN_CENTER_VERTICAL);
  warningIcon_ = new wxStaticBitmap(this, wxID_STATIC,
                                    BitmapManager::instance().getScaledBitmap("minus-circle-@x.png", *this, 1.0));
  nameRow_->Add(warningIcon_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
  warningText_ = new wxStaticText(this, wxID_STATIC, "This name is already in use");
  nameRow_->Add(warningText_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
  grid->Add(nameRow_, 1, wxEXPAND);

  grid->Add(label(this, "Type"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
  const wxWindowID typeIds[] = {kLaborId, kNonLaborId, kMaterialId};
  const char* typeLabels[] = {"Labor", "Non-Labor", "Material"};
  for (int i = 0; i < 3; ++i) {
    // wxRB_GROUP on the first button opens a group and the following ones join it. The billing
    // radios open a second group in the same way, so a choice in one does not clear the other.
    types_[i] =
        new wxRadioButton(this, typeIds[i], typeLabels[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    typeRow->Add(types_[i], 0, wxRIGHT, kBorder);
  }
  grid->Add(typeRow);

  grid->Add(label(this, "Unit Label"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  unitsLabel_ = new wxTextCtrl(this, kUnitsLabelId, form_.unitsLabel);
  grid->Add(unitsLabel_, 1, wxEXPAND);
  grid->Add(label(this, "Maximum"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  maximum_ = numberField(this, kMaximumId, form_.maximum);
  grid->Add(maximum_, 1, wxEXPAND);

  auto* monetary = new wxStaticBoxSizer(wxVERTICAL, this, "Monetary");
  // Controls laid out inside a static box sizer are made children of the box itself rather than of
  // the dialog.
  wxWindow* box = monetary->GetStaticBox();
  billingGrid_ = new wxFlexGridSizer(2, 7, 4);
  billingGrid_->AddGrowableCol(1);
  billingGrid_->Add(new wxStaticText(box, wxID_STATIC, "Billing method"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  auto* billingRow = new wxBoxSizer(wxHORIZONTAL);
  billings_[0] = new wxRadioButton(box, kHourlyId, "Hourly", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  billings_[1] = new wxRadioButton(box, kDailyId, "Daily");
  // A group always has one button on: this hidden one stands for a
  // resource billed by neither hours nor days.
  billings_[2] = new wxRadioButton(box, wxID_ANY, "Neither");
  billings_[2]->Hide();
  billingRow->Add(billings_[0], 0, wxRIGHT, kBorder);
  billingRow->Add(billings_[1], 0, wxRIGHT, kBorder);
  billingGrid_->Add(billingRow);
  hoursLabel_ = new wxStaticText(box, wxID_STATIC, "Hours Per Day");
  billingGrid_->Add(hoursLabel_, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  hoursPerDay_ = numberField(box, kHoursPerDayId, form_.hoursPerDay);
  billingGrid_->Add(hoursPerDay_, 1, wxEXPAND);
  billingGrid_->Add(new wxStaticText(box, wxID_STATIC, "Rate"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  rate_ = numberField(box, kRateId, form_.rate);
  billingGrid_->Add(rate_, 1, wxEXPAND);
  billingGrid_->Add(new wxStaticText(box, wxID_STATIC, "Cost Per Use"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  costPerUse_ = numberField(box, kCostPerUseId, form_.costPerUse);
  billingGrid_->Add(costPerUse_, 1, wxEXPAND);
  monetary->Add(billingGrid_, 0, wxEXPAND | wxALL, kBorder);
  // Shares the box with the billing grid. Both are created here, and updateControls then leaves
  // just one of them visible.
  costPerUnitRow_ = new wxBoxSizer(wxHORIZONTAL);
  costPerUnitRow_->Add(new wxStaticText(box, wxID_STATIC, "Cost Per Unit"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  costPerUnit_ = numberField(box, kCostPerUnitId, form_.costPerUnit);
  costPerUnitRow_->Add(costPerUnit_, 1, wxEXPAND);
  monetary->Add(costPerUnitRow_, 0, wxEXPAND | wxALL, kBorder);
  top->Add(monetary, 0, wxEXPAND | wxALL, kBorder);
  top->AddStretchSpacer();

  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizer(top);
  // The button exists only once CreateStdDialogButtonSizer has run, so the lookup has to follow
  // it.
  confirm_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  switch (mode) {
    case Add:
      SetTitle("Add Resource");
      confirm_->SetLabel("Add");
      break;
    case Edit:
      SetTitle("Edit Resource");
      confirm_->SetLabel("Edit");
      break;
    // Any other mode leaves the title alone and puts a placeholder label on the button.
    default:
      confirm_->SetLabel("<Add/Edit>");
      break;
  }
  updateControls();
}

// ChangeValue and the radios' SetValue send no events, so filling the controls does not run the
// change handlers or write back into `form_`. The loop checks the one radio in each group whose
// table entry equals the form's value.
void AddEditResourceDialog::showTexts() {
  name_->ChangeValue(wxString::FromUTF8(form_.name));
  unitsLabel_->ChangeValue(wxString::FromUTF8(form_.unitsLabel));
  maximum_->ChangeValue(form_.maximum);
  hoursPerDay_->ChangeValue(form_.hoursPerDay);
  rate_->ChangeValue(form_.rate);
  costPerUse_->ChangeValue(form_.costPerUse);
  costPerUnit_->ChangeValue(form_.costPerUnit);
  for (int i = 0; i < 3; ++i) {
    if (kTypes[i] == form_.type) types_[i]->SetValue(true);
    if (kBillings[i] == form_.billing) billings_[i]->SetValue(true);
  }
}

void AddEditResourceDialog::setResource(const Resource& resource) {
  // The form comes first, because both following calls read from it. showTexts sets the contents,
  // and updateControls then sets what is enabled and visible.
  form_.setResource(resource);
  showTexts();
  updateControls();
}

std::shared_ptr<Resource> AddEditResourceDialog::getResource() const { return form_.build(); }

bool AddEditResourceDialog::showsNameWarning() const { return warningText_->IsShown(); }
// One field stands for the whole grid, because updateControls shows or hides all its items
// together. IsShown reads the control's own flag, so the answer also holds before the dialog is on
// screen. showsCostPerUnit works the same way.
bool AddEditResourceDialog::showsBilling() const { return billingGrid_->IsShown(hoursPerDay_); }
bool AddEditResourceDialog::showsCostPerUnit() const { return costPerUnitRow_->IsShown(costPerUnit_); }

// Brings the confirm button, the name warning and the monetary rows in line with `form_`. It can
// be called after any change, as it keeps no state of its own and repeating it has no further
// effect.
void AddEditResourceDialog::updateControls() {
  confirm_->Enable(form_.isValid());
  const bool taken = !form_.isNameUnique();
  // Runs after every keystroke, so the row is laid out again only when the warning has to appear
  // or disappear.
  if (warningIcon_->IsShown() != taken || warningText_->IsShown() != taken) {
    warningIcon_->Show(taken);
    warningText_->Show(taken);
    nameRow_->Layout();
  }
  hoursLabel_->Enable(form_.hoursApply());
  hoursPerDay_->Enable(form_.hoursApply());
  const bool material = form_.showsCostPerUnit();
  // True when either part differs from what the type needs. At first both parts are visible: for
  // labor, `material` is false, the cost row is shown and should not be, so the swap runs and
  // hides it. The next call finds the grid shown and the row hidden and skips the layout. Choosing
  // Material makes the first test true and swaps them.
  if (billingGrid_->IsShown(hoursPerDay_) == material || costPerUnitRow_->IsShown(costPerUnit_) != material) {
    billingGrid_->ShowItems(!material);
    // The hidden "neither" radio stays hidden with its row.
    billings_[2]->Hide();
    costPerUnitRow_->ShowItems(material);
    // The whole dialog is laid out, not just one row, because the two parts can differ in height.
    Layout();
  }
}

void AddEditResourceDialog::onNameChanged(wxCommandEvent& event) {
  form_.name = event.GetString().utf8_string();
  updateControls();
}

// Serves the six plain text fields and uses the event's id to find the form member. A new field
// needs both an event table entry and a case here; without the case its text would be dropped.
void AddEditResourceDialog::onValueChanged(wxCommandEvent& event) {
  const std::string text = event.GetString().utf8_string();
  switch (event.GetId()) {
    case kUnitsLabelId:
      form_.unitsLabel = text;
      break;
    case kMaximumId:
      form_.maximum = text;
      break;
    case kHoursPerDayId:
      form_.hoursPerDay = text;
      break;
    case kRateId:
      form_.rate = text;
      break;
    case kCostPerUseId:
      form_.costPerUse = text;
      break;
    case kCostPerUnitId:
      form_.costPerUnit = text;
      break;
    default:
      break;
  }
  updateControls();
}

// Finds the clicked radio's index by its id and takes the type at that index: kNonLaborId matches
// at 1 and gives NonLabor. The refresh afterwards may swap the billing grid for the cost per unit
// row.
void AddEditResourceDialog::onTypeChanged(wxCommandEvent& event) {
  for (int i = 0; i < 3; ++i) {
    if (types_[i]->GetId() == event.GetId()) form_.type = kTypes[i];
  }
  updateControls();
}

// Only Hourly and Daily are in the event table, and the third radio is hidden, so a user can leave
// Neither by clicking but cannot choose it again.
void AddEditResourceDialog::onBillingChanged(wxCommandEvent& event) {
  for (int i = 0; i < 3; ++i) {
    if (billings_[i]->GetId() == event.GetId()) form_.billing = kBillings[i];
  }
  updateControls();
}

}  // namespace orvanto
