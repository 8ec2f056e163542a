#pragma once
// Answers the next user-defined field library dialog of a wxTEST_DIALOG block
// as a planner would: `planner` works its controls, then `answer`'s button is
// pressed.
//
//   wxTEST_DIALOG(click(*pane.getLibraryButton()),
//                 LibraryAnswer([](UserDefinedFieldsDialog& d) { click(*d.getDeleteButton()); }, wxID_OK));

#include "dialogs/userdefinedfieldsdialog.h"
#include "pagecontrols.h"

#include <wx/testing.h>

#include <functional>
#include <utility>

class LibraryAnswer : public wxExpectModalBase<orvanto::UserDefinedFieldsDialog, LibraryAnswer> {
 public:
  LibraryAnswer(std::function<void(orvanto::UserDefinedFieldsDialog&)> planner, int answer)
      : planner_(std::move(planner)), answer_(answer) {}

 protected:
  int OnInvoked(orvanto::UserDefinedFieldsDialog* dialog) const override {
    planner_(*dialog);
    pagetest::click(*dialog, answer_);
    return answer_;
  }

 private:
  std::function<void(orvanto::UserDefinedFieldsDialog&)> planner_;
  int answer_;
};
