#pragma once
// Runs a dialog in its own modal loop with the planner acting once it shows.
//
//   EXPECT_EQ(modaltest::runModal<MyDialog>(dialog, [](MyDialog& d) { pagetest::click(d, wxID_OK); }), wxID_OK);

#include <gtest/gtest.h>

#include <functional>

namespace modaltest {

// The loop's result. A planner that leaves the dialog open is a failure, and
// the dialog is then cancelled.
template <class Dialog>
int runModal(Dialog& dialog, const std::function<void(Dialog&)>& planner) {
  dialog.CallAfter([&dialog, &planner] {
    planner(dialog);
    if (dialog.IsModal()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog.EndModal(wxID_CANCEL);
    }
  });
  return dialog.ShowModal();
}

}  // namespace modaltest
