#pragma once
// Answers the New Project dialog of a wxTEST_DIALOG block as a planner would:
// types the choices given (none: leaves the dialog as it came up) and ends
// it with OK, or ends it with Cancel; keeps the dialog's caption.
//
//   wxTEST_DIALOG(document = manager.CreateDocument("", wxDOC_NEW), NewProjectAnswer::ok({"T", "", "7 Day", day}));
//   wxTEST_DIALOG(manager.CreateDocument("", wxDOC_NEW), NewProjectAnswer::cancel());

#include "dialogs/newproject.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <optional>

class NewProjectAnswer : public wxExpectModalBase<orvanto::NewProject, NewProjectAnswer> {
 public:
  struct Typed {
    wxString title;
    wxString description;
    wxString calendar;
    wxDateTime start;
  };

  static NewProjectAnswer ok(std::optional<Typed> typed = std::nullopt, wxString* caption = nullptr) {
    return NewProjectAnswer(wxID_OK, std::move(typed), caption);
  }
  static NewProjectAnswer cancel(wxString* caption = nullptr) {
    return NewProjectAnswer(wxID_CANCEL, std::nullopt, caption);
  }

 protected:
  int OnInvoked(orvanto::NewProject* dialog) const override {
    if (caption_) *caption_ = dialog->GetTitle();
    if (typed_) {
      dialog->getTitleCtrl()->SetValue(typed_->title);
      dialog->getDescriptionCtrl()->SetValue(typed_->description);
      dialog->getStartCtrl()->SetValue(typed_->start);
      if (!dialog->getCalendarCtrl()->SetStringSelection(typed_->calendar)) return wxID_NONE;
    }
    return answer_;
  }

 private:
  NewProjectAnswer(int answer, std::optional<Typed> typed, wxString* caption)
      : answer_(answer), typed_(std::move(typed)), caption_(caption) {}

  int answer_;
  std::optional<Typed> typed_;
  wxString* caption_;
};
