/*
 * Opens, commits and closes the one text control laid over the chart. Opening records the
 * activity's uuid and the edited field and binds the Enter event on the view; Enter then looks the
 * activity up again and submits a changed copy as a command. Commit and Escape both end in
 * closeDirectVisualTextBox, which clears that state and removes the binding. Opening and closing
 * each send a chart hint, since the chart asks getInPlaceTextField which field to leave out.
 */
#include "view/directvisualtextbox.h"

#include "activity.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "decimaltext.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/directvisualtext.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/valtext.h>

namespace orvanto {

namespace {

void updateAllViewsOf(ViewHost& view, unsigned flags, const std::string& reason) {
  if (wxDocument* document = view.GetDocument()) {
    ProjectViewUpdateHints hints(flags, reason);
    document->UpdateAllViews(nullptr, &hints);
  }
}

}  // namespace

void DirectVisualTextBox::createDirectVisualTextBox(const wxPoint& position, const wxSize& size,
                                                    const schedule::Activity& activity, bool editDescription,
                                                    bool keepText) {
  // Closing first also unbinds the old Enter handler. Two live bindings would run the commit twice
  // for one key.
  closeDirectVisualTextBox();
  if (!view_.getChartWindow()) return;
  wxString text;
  if (editDescription) {
    if (keepText) text = wxString::FromUTF8(activity.getDescription());
  } else if (keepText) {
    text = wxString::Format("%d", activity.getOriginalDuration().count);
  }
  // The validator keeps a pointer to its string, so this has to be a member: a local would be gone
  // while the box is still open.
  buffer_ = text;
  if (editDescription) {
    box_ = new DirectVisualTextCtrl(&view_, view_.getChartWindow(), text, position, size);
    box_->SetInsertionPointEnd();
  } else {
    box_ = new DirectVisualTextCtrl(&view_, view_.getChartWindow(), text, position, size,
                                    wxTextValidator(wxFILTER_NUMERIC, &buffer_));
    // The first digit typed replaces the whole duration, whereas a description is continued at its
    // end.
    box_->SelectAll();
  }
  if (const schedule::Layout* layout = view_.getProjectManager()->getActiveLayout()) {
    schedule::font_t font = layout->getNetworkDescriptionFont();
    // The box's text follows the chart's zoom: a 10 point font at zoom 1.5 becomes 15 points.
    font.points = zoomedFontPoints(font.points, layout->getZoom());
    font.style = schedule::font_t::Italic;
    if (wxFont* shown = toWxFont(font)) box_->SetFont(*shown);
  }
  box_->SetFocus();
  forDescription_ = editDescription;
  activity_ = activity.getUuid();
  view_.Bind(wxEVT_TEXT_ENTER, &DirectVisualTextBox::onDirectVisualTextEnter, this, DirectVisualTextCtrl::kId);
  // Sent last, because the chart can only leave the field out once box_, forDescription_ and
  // activity_ are set.
  updateAllViewsOf(view_, editing::ProjectViewUpdateHints::Chart, "direct visual text box");
}

void DirectVisualTextBox::commitDirectVisualText() {
  if (!box_) return;
  ProjectDocument* document = projectDocumentOf(&view_);
  schedule::ProjectManager& project = document->getProjectManager();
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  // An undo from the menu may have taken the activity away while the box was
  // open.
  const schedule::Activity* activity = schedule ? schedule->findActivityByUuid(activity_) : nullptr;
  if (!activity) {
    LOG(ERROR) << "Activity being edited no longer exists";
    closeDirectVisualTextBox();
    return;
  }
  // The edits go into a copy. The schedule's own activity stays as it was until the command is
  // submitted, and the command is built from both.
  schedule::Activity edited(*activity);
  const wxString text = box_->GetValue();
  if (forDescription_) {
    edited.setDescription(text.utf8_string());
  } else {
    const std::int32_t count = base::leadingInteger(text.utf8_string());
    // The typed number counts units of the project's base unit, the same plain count the box was
    // opened with.
    edited.setOriginalDuration(schedule::BaseSpan(count, project.getBaseUnit()));
  }
  auto change = std::make_unique<editing::ActivityManipCommand>(*activity, view_.getCommandMessages());
  change->setNewValues(edited);
  document->submit(std::move(change));
  closeDirectVisualTextBox();
}

void DirectVisualTextBox::closeDirectVisualTextBox() {
  if (!box_) return;
  // Commit and close run inside the box's own key event, and GTK destroys a
  // child at once: the box goes at the next idle time.
  if (!wxPendingDelete.Member(box_)) wxPendingDelete.Append(box_);
  box_->Hide();
  // Cleared before the hint below, so that getInPlaceTextField answers None and the chart draws
  // the field itself again. It also makes a second close do nothing.
  box_ = nullptr;
  activity_ = schedule::Uuid{};
  // Has to name the same event, method, object and id as the Bind in createDirectVisualTextBox, or
  // the handler stays attached.
  view_.Unbind(wxEVT_TEXT_ENTER, &DirectVisualTextBox::onDirectVisualTextEnter, this, DirectVisualTextCtrl::kId);
  updateAllViewsOf(view_, editing::ProjectViewUpdateHints::Chart, "destroy direct visual text box");
}

void DirectVisualTextBox::onDirectVisualTextEnter(wxCommandEvent&) { commitDirectVisualText(); }

visualization::InPlaceTextField DirectVisualTextBox::getInPlaceTextField(const schedule::Activity* activity) const {
  // The uuid decides, not the address, so another copy of the same activity matches too.
  if (!box_ || !activity || activity->getUuid() != activity_) return visualization::InPlaceTextField::None;
  return forDescription_ ? visualization::InPlaceTextField::Description : visualization::InPlaceTextField::Duration;
}

}  // namespace orvanto
