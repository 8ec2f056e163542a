#include "dialogs/fieldlistctrl.h"
#include "dialogs/fieldlistctrlparts.h"

#include <wx/control.h>

namespace orvanto {

FieldListCtrl::Row::~Row() {
  for (const auto& [columnId, control] : cells_) control->Destroy();
}

bool FieldListCtrl::Row::setControl(const std::string& columnId, wxControl* control) {
  // An unknown column throws before anything changes.
  owner_.getColumnIndex(columnId);
  // The cell already holds this very control: there is nothing to destroy or place.
  const auto held = cells_.find(columnId);
  if (held != cells_.end() && held->second == control) return true;
  const bool replaced = removeControl(columnId);
  cells_[columnId] = control;
  // Bound on the control itself: the row is selected and the host told before the control sees its click.
  control->Bind(wxEVT_LEFT_DOWN, &Row::onControlLeftDown, this);
  owner_.placeControl({id_, columnId}, control);
  return replaced;
}

bool FieldListCtrl::Row::removeControl(const std::string& columnId) {
  const auto held = cells_.find(columnId);
  if (held == cells_.end()) return false;
  wxControl* control = held->second;
  cells_.erase(held);
  owner_.body_->detachCell(owner_.getRowIndex(id_), owner_.getColumnIndex(columnId));
  control->Destroy();
  if (!owner_.rows_.empty() && owner_.rows_.front().get() == this) owner_.ensureFillerTexts();
  return true;
}

wxControl* FieldListCtrl::Row::getControl(const std::string& columnId) const {
  const auto held = cells_.find(columnId);
  return held == cells_.end() ? nullptr : held->second;
}

void FieldListCtrl::Row::onControlLeftDown(wxMouseEvent& event) {
  FieldListCtrl& owner = owner_;
  const std::string id = id_;
  owner.selectRow(id);
  if (owner.hasRow(id)) owner.sendRowClicked(owner.getRowIndex(id));
  event.Skip();
}

}  // namespace orvanto
