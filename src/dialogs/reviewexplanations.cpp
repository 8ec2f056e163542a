/*
 * Pages through a schedule's explanations, holding the edits in review_ until OK writes them to
 * the CPM checker. The controls show one entry at a time: storeCurrent carries their contents into
 * the review and showCurrent fills them from it, so storing has to come before a move. The
 * schedule is looked up through the view whenever it is needed instead of being kept.
 */
#include "dialogs/reviewexplanations.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "checker/cpmchecker.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

ProjectDocument* projectDocumentOf(wxView* view) {
  return view == nullptr ? nullptr : dynamic_cast<ProjectDocument*>(view->GetDocument());
}

// Null when the view has no project document or the project has no active schedule.
schedule::ActivityManager* activeSchedule(wxView* view) {
  ProjectDocument* document = projectDocumentOf(view);
  return document != nullptr ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ReviewExplanations, wxDialog);

wxBEGIN_EVENT_TABLE(ReviewExplanations, wxDialog) EVT_BUTTON(kPreviousId, ReviewExplanations::onPrevious)
    EVT_BUTTON(kNextId, ReviewExplanations::onNext) EVT_BUTTON(wxID_OK, ReviewExplanations::onOK) wxEND_EVENT_TABLE()

        ReviewExplanations::ReviewExplanations(wxView& view, wxWindow* parent, const wxString& caption,
                                               const wxSize& size)
    : view_(&view) {
  if (const schedule::ActivityManager* schedule = activeSchedule(view_)) {
    review_.emplace(*schedule);
  } else {
    // An empty review stands in for a missing schedule, so the dialog opens with its paging and
    // editing controls disabled.
    review_.emplace(std::vector<editing::ReviewedExplanation>{});
  }
  if (!createDialog(
          *this,
          {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog"},
          [this] { CreateControls(); })) {
    // Without a window the controls were not created, and showCurrent would dereference null
    // pointers.
    return;
  }
  showCurrent();
}

void ReviewExplanations::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* paging = new wxBoxSizer(wxHORIZONTAL);
  previous_ = new wxButton(this, kPreviousId, _("Previous"));
  paging->Add(previous_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The label keeps the width the sizer gives it, so its text stays centred between the buttons
  // when the numbers change.
  positionLabel_ = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  paging->Add(positionLabel_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  next_ = new wxButton(this, kNextId, _("Next"));
  paging->Add(next_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(paging, 0, wxEXPAND | wxALL, border);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  // Adds a caption and an empty value beside it, and returns the value for showCurrent to fill.
  // The second column takes the spare width.
  const auto addRow = [&](const wxString& caption) {
    grid->Add(new wxStaticText(this, wxID_STATIC, caption), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* value = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    grid->Add(value, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return value;
  };
  typeLabel_ = addRow(_("Type:"));
  activityLabel_ = addRow(_("Activity:"));
  column->Add(grid, 0, wxEXPAND | wxALL, border);

  column->Add(new wxStaticText(this, wxID_STATIC, _("Explanation:")), 0, wxLEFT | wxRIGHT | wxTOP, 2 * border);
  text_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(233, 49)),
                         wxTE_MULTILINE);
  column->Add(text_, 1, wxEXPAND | wxALL, 2 * border);
  delete_ = new wxCheckBox(this, kDeleteId, _("Delete this Explanation"));
  column->Add(delete_, 0, wxLEFT | wxRIGHT, 2 * border);

  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

// Takes the text and the delete mark from the controls into the current entry. Skipping this
// before a move would lose what was typed, as showCurrent overwrites both controls.
void ReviewExplanations::storeCurrent() {
  if (review_) review_->storeCurrent(text_->GetValue().utf8_string(), delete_->IsChecked());
}

// Brings the controls in line with the review's current entry. When nothing is under review it
// disables them, clears the labels and returns before current() is asked for.
void ReviewExplanations::showCurrent() {
  const bool any = review_ && !review_->empty();
  previous_->Enable(any && review_->hasPrevious());
  next_->Enable(any && review_->hasNext());
  text_->Enable(any);
  delete_->Enable(any);
  if (!any) {
    typeLabel_->SetLabel(wxEmptyString);
    activityLabel_->SetLabel(wxEmptyString);
    positionLabel_->SetLabel(wxEmptyString);
    return;
  }
  const editing::ReviewedExplanation& entry = review_->current();
  typeLabel_->SetLabel(wxString::FromUTF8(schedule::explanationTypeName(entry.explanation.type)));
  // position() counts from 0, so the first of three entries reads "1 of 3". The casts match the %d
  // in the format.
  positionLabel_->SetLabel(
      wxString::Format(_("%d of %d"), static_cast<int>(review_->position() + 1), static_cast<int>(review_->size())));
  const schedule::ActivityManager* schedule = activeSchedule(view_);
  // The entry names its activity by UUID, while the planner sees the activity's id. An activity no
  // longer in the schedule gets a placeholder, and its explanation can still be edited or deleted.
  const schedule::Activity* activity = schedule != nullptr ? schedule->findActivityByUuid(entry.activity) : nullptr;
  activityLabel_->SetLabel(activity != nullptr ? wxString::FromUTF8(activity->getId())
                                               : wxString(_("(activity not found)")));
  // ChangeValue sends no text event, unlike SetValue, so filling the box does not look like
  // typing.
  text_->ChangeValue(wxString::FromUTF8(entry.explanation.text));
  delete_->SetValue(review_->isCurrentMarked());
  // The new labels may need more or less room than the previous entry's.
  Layout();
}

// Store, move, show: the edits must reach the entry they were made on before the position changes.
void ReviewExplanations::onPrevious(wxCommandEvent&) {
  storeCurrent();
  if (review_) review_->movePrevious();
  showCurrent();
}

void ReviewExplanations::onNext(wxCommandEvent&) {
  storeCurrent();
  if (review_) review_->moveNext();
  showCurrent();
}

// Stores the entry on screen first, since no paging has done so for it. An unchanged review writes
// nothing and leaves the document's modified state alone.
void ReviewExplanations::onOK(wxCommandEvent& event) {
  storeCurrent();
  schedule::ActivityManager* schedule = activeSchedule(view_);
  if (schedule != nullptr && review_ && review_->changedAnything()) {
    // The whole set is replaced by what remains, so explanations ticked for deletion go by being
    // absent.
    schedule->getCpmChecker().replaceExplanations(review_->remaining());
    // Deleted or edited explanations would otherwise be lost on close without a prompt.
    if (ProjectDocument* document = projectDocumentOf(view_)) document->Modify(true);
  } else if (schedule == nullptr) {
    LOG(ERROR) << "No schedule to write the reviewed explanations to";
  }
  // Passed on in all cases, so wxDialog closes the dialog even when there was no schedule to write
  // to.
  event.Skip();
}

int showReviewExplanationsDialog(const DialogPlacement& placement, wxView& view,
                                 const DialogHold<ReviewExplanations>& hold) {
  // The dialog is destroyed on return, after hold has finished with it and given its result.
  ReviewExplanations dialog(view, placement.parent, placement.caption, placement.size);
  return hold(dialog);
}

int DialogSeam::showReviewExplanations(const DialogPlacement& placement, wxView& view) {
  return showReviewExplanationsDialog(placement, view, showModally);
}

}  // namespace orvanto
