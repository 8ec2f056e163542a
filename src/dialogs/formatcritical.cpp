/*
 * Builds the controls for the criticality rule, the critical colour and the items that take it,
 * fills them from the active layout and writes changes back on apply. A table of methods and the
 * array of their controls share one row index, which links a stored method value to its radio
 * button and threshold box. Filling ends by remembering the rule the controls then show, and apply
 * compares against that to tell whether the planner changed it. The colour and the check boxes are
 * compared with the layout itself.
 */
#include "dialogs/formatcritical.h"

#include "controls/colorbutton.h"
#include "dialogs/formathost.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <iterator>

namespace orvanto {

namespace {

// The limits of both threshold boxes. Negative values are allowed: at -5, an activity has to have
// a float of -5 or less to count as critical.
constexpr int kLowestThreshold = -10000;
constexpr int kHighestThreshold = 10000;
// The "At most" rows sit under their radio buttons by this much.
constexpr int kRowIndent = 18;

// The methods in the order the page shows them. The stored method is found
// here by its value and written from the row of the chosen button, never
// from a label, which the translation may change.
struct MethodRow {
  // The value the layout stores for the method, which need not equal the row's position in the
  // table.
  std::int32_t method;
  wxWindowID choice;
  wxWindowID threshold;
  wxWindowID unit;
  // Both texts are only marked for translation here, since the table is built before a page
  // exists; CreateControls looks them up when it makes the controls.
  const char* label;
  const char* floatText;
};

const MethodRow kMethodRows[] = {
    {schedule::Layout::TotalFloatCriticality, FormatCritical::kTotalFloatId, FormatCritical::kTotalFloatThresholdId,
     FormatCritical::kTotalFloatUnitId, wxTRANSLATE("Total Float"), wxTRANSLATE("of total float")},
    {schedule::Layout::PathFloatCriticality, FormatCritical::kPathFloatId, FormatCritical::kPathFloatThresholdId,
     FormatCritical::kPathFloatUnitId, wxTRANSLATE("Path Float (Longest Path)"), wxTRANSLATE("of path float")},
};

// Ties the table to the two elements of methods_, which are indexed by the same row. A third
// method needs a larger array there as well, or CreateControls would write past its end.
static_assert(std::size(kMethodRows) == 2, "the page holds the controls of two methods");

// Gives -1 for a stored method the page does not offer; fill then turns on no radio button itself.
int rowOfMethod(std::int32_t method) {
  for (int row = 0; row < static_cast<int>(std::size(kMethodRows)); ++row) {
    if (kMethodRows[row].method == method) return row;
  }
  return -1;
}

}  // namespace

wxIMPLEMENT_CLASS(FormatCritical, FormatOptionsPage);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatCritical, FormatOptionsPage)
    EVT_BUTTON(FormatCritical::kColourId, FormatCritical::onColour)
wxEND_EVENT_TABLE();
// clang-format on

FormatCritical::FormatCritical(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size) {
  // The order matters: CreateControls sets the sizer that the size hints are taken from, and makes
  // the controls that fill writes into.
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre();
  fill();
}

void FormatCritical::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 0)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Determine criticality by:")), 0, wxALL, border);
  for (std::size_t at = 0; at < std::size(kMethodRows); ++at) {
    const MethodRow& row = kMethodRows[at];
    MethodControls& controls = methods_[at];
    // Only the first button starts a group. The second one joins it, so choosing one clears the
    // other, although the threshold controls are created between them.
    controls.choice =
        new wxRadioButton(this, row.choice, _(row.label), wxDefaultPosition, wxDefaultSize, at == 0 ? wxRB_GROUP : 0);
    column->Add(controls.choice, 0, wxALL, border);

    auto* threshold = new wxBoxSizer(wxHORIZONTAL);
    threshold->AddSpacer(FromDIP(kRowIndent));
    threshold->Add(new wxStaticText(this, wxID_STATIC, _("At most")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    controls.threshold = new wxSpinCtrl(this, row.threshold, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                        kLowestThreshold, kHighestThreshold, 0);
    threshold->Add(controls.threshold, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    controls.unit = new wxStaticText(this, row.unit, _("<base unit>"));
    threshold->Add(controls.unit, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, border);
    threshold->Add(new wxStaticText(this, wxID_STATIC, _(row.floatText)), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    column->Add(threshold, 0, wxLEFT | wxRIGHT, border);
  }

  auto* appearance = new wxStaticBoxSizer(wxVERTICAL, this, _("Appearance"));
  column->Add(appearance, 0, wxEXPAND | wxALL, border);
  // The appearance controls are made as children of the static box, not of the page, as wxWidgets
  // advises for controls inside such a box.
  wxWindow* box = appearance->GetStaticBox();

  auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
  colourRow->Add(new wxStaticText(box, wxID_STATIC, _("Color")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  colour_ = new ColorButton(box, kColourId, wxDefaultPosition, ConvertDialogToPixels(wxSize(27, 14)));
  colourRow->Add(colour_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  appearance->Add(colourRow);

  appearance->Add(new wxStaticText(box, wxID_STATIC, _("Color if critical:")), 0, wxALL, border);
  auto* kinds = new wxBoxSizer(wxVERTICAL);
  tasks_ = new wxCheckBox(box, kTasksId, _("Tasks"));
  milestones_ = new wxCheckBox(box, kMilestonesId, _("Milestones"));
  endpoints_ = new wxCheckBox(box, kEndpointsId, _("Endpoints"));
  relationships_ = new wxCheckBox(box, kRelationshipsId, _("Relationships"));
  for (wxCheckBox* kind : {tasks_, milestones_, endpoints_, relationships_}) {
    kinds->Add(kind, 0, wxALL, border);
  }
  appearance->Add(kinds, 0, wxLEFT, FromDIP(kRowIndent));

  SetSizer(column);
}

void FormatCritical::fill() {
  const schedule::Layout* layout = activeLayout();
  // Without a layout the controls stay as created and the remembered row stays -1; apply refuses
  // in the same case.
  if (layout == nullptr) return;
  const int methodRow = rowOfMethod(layout->getCriticalityMethod());
  // The box of the method not in use starts at 0. A stored path float rule of at most 5 selects
  // row 1 and shows 5 there and 0 in row 0; a method outside the table leaves 0 in both.
  for (int row = 0; row < static_cast<int>(std::size(methods_)); ++row) {
    const bool chosen = row == methodRow;
    if (chosen) methods_[row].choice->SetValue(true);
    methods_[row].threshold->SetValue(chosen ? layout->getCriticalThreshold() : 0);
  }
  colour_->setColour(toWxColour(layout->getCriticalColor()));
  tasks_->SetValue(layout->getCriticalTasks());
  endpoints_->SetValue(layout->getCriticalEndpoints());
  milestones_->SetValue(layout->getCriticalMilestones());
  relationships_->SetValue(layout->getCriticalRelationships());
  // The unit names are the model's, which starts them with a capital.
  const wxString unit = wxString::FromUTF8(project().getBaseUnitName()).Lower() + " ";
  for (const MethodControls& method : methods_) method.unit->SetLabel(unit);

  // Read back from the controls rather than taken from the layout, because a control may show
  // something else. If the box limits a stored 20000 to 10000, then 10000 is remembered, and an
  // untouched page does not write it over the 20000. A radio button the platform selects by itself
  // is covered the same way.
  shownMethodRow_ = chosenMethodRow();
  if (shownMethodRow_ >= 0) shownThreshold_ = methods_[shownMethodRow_].threshold->GetValue();
}

// Reads the buttons, not the layout, so it gives the planner's present choice.
int FormatCritical::chosenMethodRow() const {
  for (int row = 0; row < static_cast<int>(std::size(methods_)); ++row) {
    if (methods_[row].choice->GetValue()) return row;
  }
  return -1;
}

bool FormatCritical::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // The setters mark the layout whatever they are given, so only what the
  // planner changed is written: an OK that changed nothing here leaves the
  // layout and the document as they were.
  const int methodRow = chosenMethodRow();
  // With no button chosen there is no row to read a method or threshold from, and the stored rule
  // stays.
  if (methodRow >= 0) {
    const int threshold = methods_[methodRow].threshold->GetValue();
    // Method and threshold are one rule and are written together. Going from total float at most 5
    // to path float at most 5 is a change although the number is the same; typing 7 and then 5
    // again is none.
    if (methodRow != shownMethodRow_ || threshold != shownThreshold_) {
      layout->setCriticalityMethod(kMethodRows[methodRow].method);
      layout->setCriticalThreshold(threshold);
    }
  }
  // A colour left alone keeps its stored value: the button holds it in 8-bit
  // channels, and writing that back would move it a little.
  if (toWxColour(layout->getCriticalColor()) != colour_->getColour()) {
    layout->setCriticalColor(fromWxColour(colour_->getColour()));
  }
  // Each flag is compared with the layout's present value, so setting a box back to where it was
  // writes nothing.
  if (layout->getCriticalTasks() != tasks_->GetValue()) layout->setCriticalTasks(tasks_->GetValue());
  if (layout->getCriticalEndpoints() != endpoints_->GetValue()) layout->setCriticalEndpoints(endpoints_->GetValue());
  if (layout->getCriticalMilestones() != milestones_->GetValue()) {
    layout->setCriticalMilestones(milestones_->GetValue());
  }
  if (layout->getCriticalRelationships() != relationships_->GetValue()) {
    layout->setCriticalRelationships(relationships_->GetValue());
  }
  // The document follows the layout's own mark, which may also come from an earlier change to the
  // layout.
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

// Nothing reaches the layout here; apply reads the colour from the button.
void FormatCritical::onColour(wxCommandEvent&) { colour_->chooseColour(); }

}  // namespace orvanto
