// The Bars page's edits of the chosen style, its reset and its revert.
#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/formatbars.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"

#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>

namespace orvanto {

namespace {

using BarInfo = schedule::BarDrawingInfo::BarInfo;

}  // namespace

// Hands out a copy, so a handler changes the copy and must write it back with setSelectedText.
// With no style chosen, or a region that is no text, the copy is a default one and the matching
// setter drops it again.
schedule::TextInfo FormatBars::getSelectedText() const {
  if (!currentBar_ || !isTextRegion(region_)) return {};
  return currentBar_->getText(textSlotOf(region_));
}

schedule::EndpointInfo FormatBars::getSelectedEndpoint() const {
  if (!currentBar_) return {};
  if (region_ == BarRegion::LeftEndpoint) return currentBar_->getLeftEndpoint();
  if (region_ == BarRegion::RightEndpoint) return currentBar_->getRightEndpoint();
  return {};
}

BarInfo FormatBars::getSelectedBarInfo() const {
  if (!currentBar_ || region_ != BarRegion::CenterBar) return {};
  return currentBar_->getBarInfo();
}

void FormatBars::setSelectedText(const schedule::TextInfo& text) {
  if (!currentBar_ || !isTextRegion(region_)) return;
  currentBar_->setText(textSlotOf(region_), text);
}

// Takes the endpoint by value because it may complete the outline and body before storing it.
// Every endpoint handler writes through here, so even a change of size alone can turn a
// transparent outline or body solid.
void FormatBars::setSelectedEndpoint(schedule::EndpointInfo endpoint) {
  if (!currentBar_ || !isEndpointRegion(region_)) return;
  // An endpoint written here is one the planner sees: a missing outline or
  // body would leave it invisible once shown.
  if (endpoint.getOutline().style == schedule::LineStyle::Transparent) {
    endpoint.setOutline(schedule::LineStyle(schedule::rgb_t(), 1.0, schedule::LineStyle::Solid));
  }
  if (endpoint.getBody().style == schedule::FillStyle::Transparent) {
    // The colour is the one the button holds at this moment, not one from the style.
    endpoint.setBody(schedule::FillStyle(fromWxColour(endpointColour_->getColour()), schedule::FillStyle::Solid));
  }
  if (region_ == BarRegion::LeftEndpoint) {
    currentBar_->setLeftEndpoint(endpoint);
  } else {
    // The check at the top lets only the two endpoints through, so this can only be the right one.
    currentBar_->setRightEndpoint(endpoint);
  }
}

void FormatBars::setSelectedBarInfo(const BarInfo& bar) {
  if (!currentBar_ || region_ != BarRegion::CenterBar) return;
  currentBar_->setBarInfo(bar);
}

// Runs after the setter, since updateControls reads the style again. The change events that this
// reload raises find loading_ set and return early, which keeps an edit from triggering itself.
void FormatBars::edited() {
  updateControls();
  // The row's sample shows the style too.
  grid_->ForceRefresh();
}

void FormatBars::onTextTypeChosen(wxCommandEvent& event) {
  event.Skip();
  if (loading_ || event.GetSelection() < 0) return;
  schedule::TextInfo text = getSelectedText();
  // The position in the list is stored as the type itself, so the order of the choice's entries
  // must match the type values.
  text.setType(event.GetSelection());
  setSelectedText(text);
  edited();
}

void FormatBars::onFont(wxCommandEvent& event) {
  event.Skip();
  schedule::TextInfo text = getSelectedText();
  // The button is loaded from the style first, so that the dialog opens on the font of the picked
  // text and not on one left from another region.
  font_->setCurrentFont(toWxFont(text.getFont()));
  font_->setTextColour(toWxColour(text.getColor()));
  if (!font_->chooseFont() || font_->getCurrentFont() == nullptr) return;
  text.setFont(fromWxFont(*font_->getCurrentFont()));
  setSelectedText(text);
  edited();
}

void FormatBars::onEndpointShown(wxCommandEvent& event) {
  event.Skip();
  if (loading_) return;
  schedule::EndpointInfo endpoint = getSelectedEndpoint();
  // Only the type is switched here. The size and shape stay in the record and are there again when
  // the box is ticked once more.
  endpoint.setType(event.IsChecked() ? schedule::EndpointInfo::Vector : schedule::EndpointInfo::None);
  setSelectedEndpoint(endpoint);
  edited();
}

void FormatBars::onEndpointSizeSpin(wxSpinEvent& event) {
  event.Skip();
  if (loading_) return;
  schedule::EndpointInfo endpoint = getSelectedEndpoint();
  // One number serves for both dimensions: a spin to 12 stores 12 by 12.
  endpoint.setSize(event.GetPosition(), event.GetPosition());
  setSelectedEndpoint(endpoint);
  edited();
}

void FormatBars::onEndpointSizeText(wxCommandEvent& event) {
  event.Skip();
  // A field emptied or at 0 while the planner types is no size yet.
  const int value = endpointSize_->GetValue();
  if (loading_ || value <= 0) return;
  schedule::EndpointInfo endpoint = getSelectedEndpoint();
  endpoint.setSize(value, value);
  setSelectedEndpoint(endpoint);
  edited();
}

void FormatBars::onEndpointColour(wxCommandEvent& event) {
  event.Skip();
  // Only a chosen colour is written: writing back after Cancel would make a
  // transparent body solid.
  if (!endpointColour_->chooseColour()) return;
  schedule::EndpointInfo endpoint = getSelectedEndpoint();
  // A new solid fill replaces the old one whole, whatever its style was.
  endpoint.setBody(schedule::FillStyle(fromWxColour(endpointColour_->getColour()), schedule::FillStyle::Solid));
  setSelectedEndpoint(endpoint);
  edited();
}

void FormatBars::onEndpointShape(wxCommandEvent& event) {
  event.Skip();
  const int shape = event.GetSelection();
  // InvertedTriangle serves as the highest shape value. The position is stored as the shape, so a
  // new entry in the list needs its value in the same place and this bound moved along.
  if (loading_ || shape < 0 || shape > schedule::EndpointInfo::InvertedTriangle) return;
  schedule::EndpointInfo endpoint = getSelectedEndpoint();
  endpoint.setShape(shape);
  setSelectedEndpoint(endpoint);
  edited();
}

void FormatBars::onCenterShown(wxCommandEvent& event) {
  event.Skip();
  if (loading_) return;
  BarInfo bar = getSelectedBarInfo();
  bar.setType(event.IsChecked() ? BarInfo::Rectangle : BarInfo::None);
  setSelectedBarInfo(bar);
  edited();
}

void FormatBars::onNeckNonWork(wxCommandEvent& event) {
  event.Skip();
  if (loading_) return;
  BarInfo bar = getSelectedBarInfo();
  // Unticking writes Ignored, so any other behaviour the style had before is not brought back.
  bar.setNonWorkBehavior(event.IsChecked() ? BarInfo::NonWorkBehavior::Neck : BarInfo::NonWorkBehavior::Ignored);
  setSelectedBarInfo(bar);
  edited();
}

void FormatBars::onCenterHeight(wxSpinEvent& event) {
  event.Skip();
  if (loading_) return;
  BarInfo bar = getSelectedBarInfo();
  bar.setHeight(event.GetPosition());
  setSelectedBarInfo(bar);
  edited();
}

void FormatBars::onCenterColour(wxCommandEvent& event) {
  event.Skip();
  if (!centerColour_->chooseColour()) return;
  BarInfo bar = getSelectedBarInfo();
  bar.setBody(schedule::FillStyle(fromWxColour(centerColour_->getColour()), schedule::FillStyle::Solid));
  setSelectedBarInfo(bar);
  edited();
}

void FormatBars::onResetDefaults(wxCommandEvent& event) {
  event.Skip();
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return;
  // The former records stay alive in originalBars_, which is what lets revert put them back after
  // this.
  layout->resetBars();
  // The fill's first row is chosen on the way; that must not show the
  // appearance group before the planner has chosen a row.
  const bool noBarChosen = noBarChosen_;
  noBarChosen_ = false;
  fillBarList();
  noBarChosen_ = noBarChosen;
  updateControls();
}

bool FormatBars::hasChanged() const {
  const schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return false;
  // This compares pointers, so it notices replaced, added, removed or reordered records even where
  // their values are equal.
  if (layout->getBars() != originalBars_) return true;
  for (std::size_t i = 0; i < originalBars_.size(); ++i) {
    // Values are compared with the copies, so a style edited and then set back by hand counts as
    // unchanged. Both vectors run in parallel: slot i holds the record and its former value.
    if (originalBars_[i] && *originalBars_[i] != originalValues_[i]) return true;
  }
  return false;
}

void FormatBars::revert() {
  schedule::Layout* layout = activeLayout();
  if (layout == nullptr) return;
  // Into the same records: the chart and the comparisons hold them.
  for (std::size_t i = 0; i < originalBars_.size(); ++i) {
    if (originalBars_[i]) *originalBars_[i] = originalValues_[i];
  }
  // Only a list that differs is rebuilt. Clearing it and adding the records in their stored order
  // restores the order too, and the flag is set last so that it overrides whatever the rebuilding
  // did to it.
  if (layout->getBars() != originalBars_) {
    layout->clearBars();
    for (const auto& bar : originalBars_) {
      if (bar) layout->addBar(bar);
    }
    // The list is as it was, so the layout is as modified as it was.
    layout->setModified(originalModified_);
  }
  const bool noBarChosen = noBarChosen_;
  noBarChosen_ = false;
  fillBarList();
  noBarChosen_ = noBarChosen;
  updateControls();
}

}  // namespace orvanto
