#pragma once
// Answers the next radio prompt of a wxTEST_DIALOG block as a planner would:
// turns on one choice (none when -1), then presses the button `answer`
// names, and keeps the question it was asked.
//
//   wxString asked;
//   wxTEST_DIALOG(dialog.deleteSelected(), PromptRadioAnswer(1, wxID_OK, &asked));

#include "dialogs/promptradio.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

class PromptRadioAnswer : public wxExpectModalBase<orvanto::PromptRadio, PromptRadioAnswer> {
 public:
  PromptRadioAnswer(int choose, int answer, wxString* asked = nullptr)
      : choose_(choose), answer_(answer), asked_(asked) {}

 protected:
  int OnInvoked(orvanto::PromptRadio* prompt) const override {
    if (asked_ != nullptr) *asked_ = prompt->getMessage();
    if (choose_ >= 0) {
      if (auto* radio = dynamic_cast<wxRadioButton*>(prompt->FindWindow(11000 + choose_))) radio->SetValue(true);
    }
    wxCommandEvent pressed(wxEVT_BUTTON, answer_);
    pressed.SetEventObject(prompt->FindWindow(answer_));
    prompt->GetEventHandler()->ProcessEvent(pressed);
    return answer_;
  }

 private:
  int choose_;
  int answer_;
  wxString* asked_;
};
