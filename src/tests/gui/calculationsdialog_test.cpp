// The calculations dialog in a real toolkit: how it shows the project's three
// calculation settings and what it gives back.

#include "dialogs/calculationsdialog.h"
#include "dialogs/dialogseam.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace orvanto;

namespace {

// Uses the same form as shown(), so what the dialog displays and what it returns can be compared
// as plain strings: {0, 2, true} reads "0 2 linked".
std::string describe(const CalculationsAnswer& answer) {
  return std::to_string(answer.costToDateMethod) + " " + std::to_string(answer.resourceStatusingMethod) +
         (answer.linkRemainingDuration ? " linked" : " unlinked");
}

// What the dialog shows: the two boxes' choices and the link box.
std::string shown(const CalculationsDialog& dialog) {
  return std::to_string(dialog.getCostToDateBox()->GetSelection()) + " " +
         std::to_string(dialog.getResourceStatusingBox()->GetSelection()) +
         (dialog.getLinkBox()->GetValue() ? " linked" : " unlinked");
}

// SetSelection changes the box without an event, so the event is fired by hand for the dialog to
// notice the choice as it would a user's.
void pick(wxRadioBox& box, int choice) {
  box.SetSelection(choice);
  wxtest::fire(box, wxEVT_RADIOBOX);
}

// The seam's dialog over no parent, worked by `planner` and ended with `end`.
int answered(CalculationsAnswer& answer, const std::function<void(CalculationsDialog&)>& planner, int end = wxID_OK) {
  // The callback stands where the modal loop would run: it works the dialog, and the value it
  // returns is taken as the way the dialog ended. The answer goes in as the settings to show and
  // is overwritten on wxID_OK only.
  return showCalculationsDialog({nullptr, "Calculations", wxSize(400, 300)}, answer, [&](CalculationsDialog& dialog) {
    planner(dialog);
    return end;
  });
}

}  // namespace

TEST(CalculationsDialog, IsAResizableWindowWithTheThreeMethodsInEachBox) {
  CalculationsDialog dialog(CalculationsAnswer{}, nullptr, "Calculations", wxSize(400, 300));
  EXPECT_EQ(dialog.GetId(), 10000);
  EXPECT_EQ(dialog.GetName(), "dialog");
  EXPECT_EQ(dialog.GetTitle(), "Calculations");
  EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
  // This style stops command events of the dialog's controls from travelling on to a parent
  // window.
  EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_EQ(dialog.getLinkBox()->GetLabel(), "Link Remaining Duration and Original Duration for unstarted activities");
  // Both boxes offer the same three choices, so one loop checks them and the trace tells which box
  // failed.
  for (const wxRadioBox* box : {dialog.getCostToDateBox(), dialog.getResourceStatusingBox()}) {
    SCOPED_TRACE(box->GetLabel().utf8_string());
    // A wrong count ends the test here, since GetString needs a valid index.
    ASSERT_EQ(box->GetCount(), 3u);
    // The toolkit answers the choices without their mnemonics.
    EXPECT_EQ(box->GetString(0), "Use At Completion Percent Complete");
    EXPECT_EQ(box->GetString(1), "Use Original Percent Complete");
    EXPECT_EQ(box->GetString(2), "Use Physical Percent Complete");
  }
  EXPECT_EQ(dialog.getCostToDateBox()->GetLabel(), "Cost To Date");
  EXPECT_EQ(dialog.getResourceStatusingBox()->GetLabel(), "Resource Statusing");
}

// Each setting in its own control, and back unchanged on OK; a method the
// program does not know shows, and comes back, as the first.
TEST(CalculationsDialog, OpensShowingTheSettingsAndGivesThemBackUnchanged) {
  struct Case {
    const char* name;
    CalculationsAnswer settings;
    std::string shown;
    std::string back;
  };
  // The two methods differ in most rows, so a swap of the boxes would show. In the last row 7 lies
  // above and -1 below the valid 0 to 2; both turn into 0, which makes it the one row where OK
  // alone alters the answer.
  const Case cases[] = {
      {"a new project", {0, 0, true}, "0 0 linked", "0 0 linked"},
      {"physical resource statusing only", {0, 2, true}, "0 2 linked", "0 2 linked"},
      {"original cost to date, unlinked", {1, 0, false}, "1 0 unlinked", "1 0 unlinked"},
      {"unknown methods", {7, -1, true}, "0 0 linked", "0 0 linked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is const and the dialog writes into its answer, so it works on a copy.
    CalculationsAnswer answer = c.settings;
    std::string seen;
    // The display is read inside the callback, while the dialog is open and before the answer is
    // written back.
    EXPECT_EQ(answered(answer, [&seen](CalculationsDialog& dialog) { seen = shown(dialog); }), wxID_OK);
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(describe(answer), c.back);
  }
}

TEST(CalculationsDialog, EachControlChangesItsOwnSetting) {
  struct Case {
    const char* control;
    std::function<void(CalculationsDialog&)> work;
    std::string back;
  };
  // Each row starts from "1 1 linked" and ends with exactly one part changed, so a control wired
  // to the wrong setting fails. The picks 2 and 0 both differ from the starting 1.
  const Case cases[] = {
      {"Cost To Date", [](CalculationsDialog& d) { pick(*d.getCostToDateBox(), 2); }, "2 1 linked"},
      {"Resource Statusing", [](CalculationsDialog& d) { pick(*d.getResourceStatusingBox(), 0); }, "1 0 linked"},
      {"link box",
       [](CalculationsDialog& d) {
         d.getLinkBox()->SetValue(false);
         wxtest::fire(*d.getLinkBox(), wxEVT_CHECKBOX);
       },
       "1 1 unlinked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // A fresh answer for each control keeps one row's change out of the next.
    CalculationsAnswer answer{1, 1, true};
    EXPECT_EQ(answered(answer, c.work), wxID_OK);
    EXPECT_EQ(describe(answer), c.back);
  }
}

TEST(CalculationsDialog, CancelLeavesTheAnswerAsGiven) {
  // The callback moves controls away from these values, so an answer written on Cancel would no
  // longer read "2 1 unlinked".
  CalculationsAnswer answer{2, 1, false};
  const int result = answered(
      answer,
      [](CalculationsDialog& dialog) {
        pick(*dialog.getCostToDateBox(), 0);
        dialog.getLinkBox()->SetValue(true);
      },
      wxID_CANCEL);
  // The caller gets to know how the dialog ended, and the changed controls are dropped with it.
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(describe(answer), "2 1 unlinked");
}
