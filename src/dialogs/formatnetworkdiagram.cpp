/*
 * Shows the network diagram settings of the active layout in one panel and writes them back on
 * request. The constructor builds the controls and then fills them from the layout; from then on
 * the controls are the only store of what the planner has chosen. Each colour button's click
 * handler opens its colour choice and leaves the result in the button. Nothing reaches the layout
 * until apply compares the controls with it, writes them and settles the modified marks.
 */
#include "dialogs/formatnetworkdiagram.h"

#include "controls/colorbutton.h"
#include "dialogs/formathost.h"
#include "dialogs/layoutfontpicker.h"
#include "document/projectdocument.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace orvanto {

namespace {

// Bounds of the line height spin control. The smallest is also the value it starts with, which
// stays if there is no layout to load from.
constexpr int kSmallestLineHeight = 1;
constexpr int kLargestLineHeight = 10000;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(FormatNetworkDiagram, FormatOptionsPage)
  EVT_BUTTON(FormatNetworkDiagram::kCompletedColourId, FormatNetworkDiagram::onCompletedColorClicked)
  EVT_BUTTON(FormatNetworkDiagram::kNoncriticalColourId, FormatNetworkDiagram::onNoncriticalColorClicked)
wxEND_EVENT_TABLE()
    // clang-format on

    FormatNetworkDiagram::FormatNetworkDiagram(FormatHost& host, wxWindow* parent, const wxSize& size)
    : FormatOptionsPage(host, parent, size) {
  // The controls must exist before loadFromLayout, which uses their pointers without a check.
  CreateControls();
  if (GetSizer() != nullptr) GetSizer()->SetSizeHints(this);
  loadFromLayout();
}

void FormatNetworkDiagram::CreateControls() {
  // Dialog units follow the panel's font: with an average character width of 8 pixels, 3 units
  // become 3 * 8 / 4 = 6 pixels.
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  const wxSize swatch = ConvertDialogToPixels(wxSize(27, 14));

  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Network Diagram"));
  top->Add(box, 0, wxEXPAND | wxALL, border);
  // The controls are children of the static box, not of the page, as wxWidgets advises for
  // controls laid out inside one.
  wxWindow* inside = box->GetStaticBox();

  auto* grid = new wxFlexGridSizer(2, border, border);
  // Only the second column takes spare width. The font pickers fill it through wxEXPAND, while the
  // swatches and the spin control keep their own size.
  grid->AddGrowableCol(1);
  box->Add(grid, 0, wxEXPAND | wxALL, border);
  const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;

  descriptionFont_ = new LayoutFontPicker(inside, kDescriptionFontId);
  grid->Add(new wxStaticText(inside, wxID_STATIC, _("Description")), 0, label);
  grid->Add(descriptionFont_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

  nodesShown_ = new wxCheckBox(inside, kNodesId, _("Nodes"));
  nodeFont_ = new LayoutFontPicker(inside, kNodeFontId);
  grid->Add(nodesShown_, 0, label);
  grid->Add(nodeFont_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

  completedColour_ = new ColorButton(inside, kCompletedColourId, wxDefaultPosition, swatch);
  grid->Add(new wxStaticText(inside, wxID_STATIC, _("Completed duration")), 0, label);
  grid->Add(completedColour_, 0, wxALIGN_CENTER_VERTICAL);

  noncriticalColour_ = new ColorButton(inside, kNoncriticalColourId, wxDefaultPosition, swatch);
  grid->Add(new wxStaticText(inside, wxID_STATIC, _("Non-critical duration")), 0, label);
  grid->Add(noncriticalColour_, 0, wxALIGN_CENTER_VERTICAL);

  lineHeight_ = new wxSpinCtrl(inside, kLineHeightId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                               kSmallestLineHeight, kLargestLineHeight, kSmallestLineHeight);
  grid->Add(new wxStaticText(inside, wxID_STATIC, _("Line height")), 0, label);
  grid->Add(lineHeight_, 0, wxALIGN_CENTER_VERTICAL);

  SetSizer(top);
}

void FormatNetworkDiagram::loadFromLayout() {
  const schedule::Layout* layout = activeLayout();
  // Without a layout the controls keep the values they were made with, and apply will write
  // nothing either.
  if (layout == nullptr) return;
  descriptionFont_->setLayoutFont(layout->getNetworkDescriptionFont());
  nodeFont_->setLayoutFont(layout->getNetworkNodeFont());
  nodesShown_->SetValue(layout->getNetworkNodesVisible());
  completedColour_->setColour(toWxColour(layout->getNetworkCompletedDurationColor()));
  noncriticalColour_->setColour(toWxColour(layout->getNetworkNoncriticalDurationColor()));
  lineHeight_->SetValue(layout->getNetworkLineHeight());
}

bool FormatNetworkDiagram::apply() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // A colour the planner left alone keeps its stored value: the button holds
  // it in 8-bit channels, and writing that back would move it a little.
  const bool completedChanged = toWxColour(layout->getNetworkCompletedDurationColor()) != completedColour_->getColour();
  // Both sides have gone through toWxColour, so a button nobody touched compares equal even where
  // the stored colour is finer than 8 bits.
  const bool noncriticalChanged =
      toWxColour(layout->getNetworkNoncriticalDurationColor()) != noncriticalColour_->getColour();
  // This must be worked out before the first setter runs: afterwards the layout would match the
  // controls and no difference could be seen.
  const bool differs = completedChanged || noncriticalChanged ||
                       layout->getNetworkDescriptionFont() != descriptionFont_->getLayoutFont() ||
                       layout->getNetworkNodesVisible() != nodesShown_->GetValue() ||
                       layout->getNetworkNodeFont() != nodeFont_->getLayoutFont() ||
                       layout->getNetworkLineHeight() != lineHeight_->GetValue();
  // The setters do not all mark the layout, and this page may be applied
  // without another page marking it afterwards; writing what was there
  // already is no change.
  const bool wasModified = layout->isModified();
  layout->setNetworkDescriptionFont(descriptionFont_->getLayoutFont());
  layout->setNetworkNodesVisible(nodesShown_->GetValue());
  layout->setNetworkNodeFont(nodeFont_->getLayoutFont());
  if (completedChanged) layout->setNetworkCompletedDurationColor(fromWxColour(completedColour_->getColour()));
  if (noncriticalChanged) layout->setNetworkNoncriticalDurationColor(fromWxColour(noncriticalColour_->getColour()));
  layout->setNetworkLineHeight(lineHeight_->GetValue());
  // Overrides whatever the setters did to the mark. An unmarked layout whose line height goes from
  // 1 to 2 ends up marked; one given the same six values ends up unmarked again; one marked
  // beforehand stays marked.
  layout->setModified(wasModified || differs);
  if (layout->isModified()) host().document().Modify(true);
  return true;
}

// The return value is not needed: the button keeps the colour, and apply finds out by comparison
// whether it changed. Skipping lets other handlers see the click, though the page's event blocking
// style keeps it from the window around.
void FormatNetworkDiagram::onCompletedColorClicked(wxCommandEvent& event) {
  completedColour_->chooseColour();
  event.Skip();
}

void FormatNetworkDiagram::onNoncriticalColorClicked(wxCommandEvent& event) {
  noncriticalColour_->chooseColour();
  event.Skip();
}

}  // namespace orvanto
