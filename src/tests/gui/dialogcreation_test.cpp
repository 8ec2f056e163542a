/*
 * Checks that createDialog builds the window of a two-step wxDialog, runs the caller's function to
 * fill it, and then sizes and centres it. The first test takes one request through three sizing
 * modes over a shown parent frame; the second gives no sizer, so the requested size has to
 * survive. The parent must be on screen before a dialog is made, because its screen rectangle is
 * what the centring is measured against.
 */
#include "dialogs/dialogcreation.h"

#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <memory>

using orvanto::createDialog;
using orvanto::DialogSizing;

namespace {

// Windows are destroyed, not deleted.
struct Destroy {
  // wxWidgets defers the deletion of top-level windows, so events still queued for them do not
  // meet a dead object.
  void operator()(wxWindow* window) const { window->Destroy(); }
};

// A shown frame away from the screen's corner, so that centring on it shows.
std::unique_ptr<wxFrame, Destroy> makeParent() {
  std::unique_ptr<wxFrame, Destroy> frame(new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(40, 60), wxSize(700, 500)));
  frame->Show();
  // Some platforms finish showing a window only through later events.
  wxtest::pumpUntil([&] { return frame->IsShownOnScreen(); });
  return frame;
}

// The controls: one panel that asks for 200 by 100.
void addFixedPanel(wxDialog& dialog) {
  auto* panel = new wxPanel(&dialog, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
  // The sizer takes its minimum from this, so the fitted client area is 200 by 100.
  panel->SetMinSize(wxSize(200, 100));
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(panel, 1, wxEXPAND);
  dialog.SetSizer(column);
}

}  // namespace

TEST(CreateDialog, MakesTheWindowBlockingItsEventsSizedToItsControlsAndCentred) {
  struct Case {
    const char* name;
    DialogSizing sizing;
    bool atLeastAsked;
    bool holdsFittedSize;
  };
  const Case cases[] = {
      {"fit and hold", DialogSizing::FitAndHold, false, true},
      {"fit and hold, at least as asked", DialogSizing::FitAndHoldAtLeastAsked, true, true},
      {"fit only", DialogSizing::FitOnly, false, false},
  };
  const auto parent = makeParent();
  // Wider than the controls, lower than them.
  const wxSize asked(450, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<wxDialog, Destroy> dialog(new wxDialog);
    int controlsMade = 0;
    ASSERT_TRUE(createDialog(
        *dialog, {parent.get(), 10000, "Caption", asked, wxCAPTION | wxRESIZE_BORDER, "named", c.sizing}, [&] {
          // The toolkit's window stands by then.
          EXPECT_NE(dialog->GetHandle(), nullptr);
          addFixedPanel(*dialog);
          ++controlsMade;
        }));

    EXPECT_EQ(controlsMade, 1);
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(dialog->GetParent(), parent.get());
    EXPECT_EQ(dialog->GetId(), 10000);
    EXPECT_EQ(dialog->GetTitle(), "Caption");
    EXPECT_EQ(dialog->GetName(), "named");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));

    // The asked height of 40 is below the controls' 100, so the controls win in all three modes.
    EXPECT_EQ(dialog->GetClientSize().GetHeight(), 100);
    if (c.atLeastAsked) {
      // The asked width is compared with the whole window, frame included; the fitted width below
      // is that of the client area.
      EXPECT_EQ(dialog->GetSize().GetWidth(), asked.GetWidth());
    } else {
      EXPECT_EQ(dialog->GetClientSize().GetWidth(), 200);
    }
    // wxDefaultSize means that no minimum was set, so the planner may shrink the dialog below its
    // controls.
    EXPECT_EQ(dialog->GetMinClientSize(), c.holdsFittedSize ? wxSize(200, 100) : wxDefaultSize);

    const wxRect around = parent->GetScreenRect();
    const wxRect placed = dialog->GetScreenRect();
    const wxPoint offCentre =
        (placed.GetPosition() + placed.GetSize() / 2) - (around.GetPosition() + around.GetSize() / 2);
    // Halving whole pixels rounds, so the two centres may differ by one.
    EXPECT_LE(std::abs(offCentre.x), 1);
    EXPECT_LE(std::abs(offCentre.y), 1);
  }
}

TEST(CreateDialog, ADialogWithoutSizerKeepsTheSizeAsked) {
  const auto parent = makeParent();
  std::unique_ptr<wxDialog, Destroy> dialog(new wxDialog);
  ASSERT_TRUE(createDialog(*dialog, {parent.get(), wxID_ANY, "Bare", wxSize(320, 180)}, [] {}));
  EXPECT_EQ(dialog->GetSize(), wxSize(320, 180));
  EXPECT_EQ(dialog->GetMinClientSize(), wxDefaultSize);
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
}
