#include "view/directvisualtext.h"

#include "activity.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "decimaltext.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/projectview.h"
#include "view/projectviewvisualwindow.h"

#include <algorithm>
#include <cmath>

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/valtext.h>

namespace orvanto {

DirectVisualTextCtrl::DirectVisualTextCtrl(ProjectView* view, wxWindow* parent, const wxString& value,
                                           const wxPoint& position, const wxSize& size, const wxValidator& validator)
    : wxTextCtrl(parent, kId, value, position, size, wxTE_PROCESS_ENTER, validator, "text"), view_(view) {}

void DirectVisualTextCtrl::onKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE || !view_) {
    event.Skip();
    return;
  }
  view_->cancelActivityEdits();
  view_->closeDirectVisualTextBox();
}

int zoomedFontPoints(int points, double zoom) {
  const double zoomed = std::trunc(points * zoom);
  return zoomed < 1 ? 1 : static_cast<int>(std::min(zoomed, 1e6));
}

namespace {

void updateAllViewsOf(ProjectView& view, unsigned flags, const std::string& reason) {
  if (wxDocument* document = view.GetDocument()) {
    ProjectViewUpdateHints hints(flags, reason);
    document->UpdateAllViews(nullptr, &hints);
  }
}

}  // namespace

void ProjectView::createDirectVisualTextBox(const wxPoint& position, const wxSize& size,
                                            const schedule::Activity& activity, bool editDescription, bool keepText) {
  closeDirectVisualTextBox();
  if (!chart_) return;
  wxString text;
  if (editDescription) {
    if (keepText) text = wxString::FromUTF8(activity.getDescription());
  } else if (keepText) {
    text = wxString::Format("%d", activity.getOriginalDuration().count);
  }
  textBoxBuffer_ = text;
  if (editDescription) {
    textBox_ = new DirectVisualTextCtrl(this, chart_, text, position, size);
    textBox_->SetInsertionPointEnd();
  } else {
    textBox_ = new DirectVisualTextCtrl(this, chart_, text, position, size,
                                        wxTextValidator(wxFILTER_NUMERIC, &textBoxBuffer_));
    textBox_->SelectAll();
  }
  if (const schedule::Layout* layout = getProjectManager()->getActiveLayout()) {
    schedule::font_t font = layout->getNetworkDescriptionFont();
    font.points = zoomedFontPoints(font.points, layout->getZoom());
    font.style = schedule::font_t::Italic;
    if (wxFont* shown = toWxFont(font)) textBox_->SetFont(*shown);
  }
  textBox_->SetFocus();
  textBoxForDescription_ = editDescription;
  textBoxActivity_ = activity.getUuid();
  Bind(wxEVT_TEXT_ENTER, &ProjectView::onDirectVisualTextEnter, this, DirectVisualTextCtrl::kId);
  updateAllViewsOf(*this, editing::ProjectViewUpdateHints::Chart, "direct visual text box");
}

void ProjectView::commitDirectVisualText() {
  if (!textBox_) return;
  ProjectDocument* document = projectDocument();
  schedule::ProjectManager& project = document->getProjectManager();
  const schedule::ActivityManager* schedule = project.getActiveActivityManager();
  // An undo from the menu may have taken the activity away while the box was
  // open.
  const schedule::Activity* activity = schedule ? schedule->findActivityByUuid(textBoxActivity_) : nullptr;
  if (!activity) {
    LOG(ERROR) << "Activity being edited no longer exists";
    closeDirectVisualTextBox();
    return;
  }
  schedule::Activity edited(*activity);
  const wxString text = textBox_->GetValue();
  if (textBoxForDescription_) {
    edited.setDescription(text.utf8_string());
  } else {
    const std::int32_t count = base::leadingInteger(text.utf8_string());
    edited.setOriginalDuration(schedule::BaseSpan(count, project.getBaseUnit()));
  }
  auto change = std::make_unique<editing::ActivityManipCommand>(*activity, getCommandMessages());
  change->setNewValues(edited);
  document->submit(std::move(change));
  closeDirectVisualTextBox();
}

void ProjectView::closeDirectVisualTextBox() {
  if (!textBox_) return;
  // Commit and close run inside the box's own key event, and GTK destroys a
  // child at once: the box goes at the next idle time.
  if (!wxPendingDelete.Member(textBox_)) wxPendingDelete.Append(textBox_);
  textBox_->Hide();
  textBox_ = nullptr;
  textBoxActivity_ = schedule::Uuid{};
  Unbind(wxEVT_TEXT_ENTER, &ProjectView::onDirectVisualTextEnter, this, DirectVisualTextCtrl::kId);
  updateAllViewsOf(*this, editing::ProjectViewUpdateHints::Chart, "destroy direct visual text box");
}

void ProjectView::onDirectVisualTextEnter(wxCommandEvent&) { commitDirectVisualText(); }

// clang-format off
wxBEGIN_EVENT_TABLE(DirectVisualTextCtrl, wxTextCtrl)
  EVT_KEY_DOWN(DirectVisualTextCtrl::onKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

}  // namespace orvanto
