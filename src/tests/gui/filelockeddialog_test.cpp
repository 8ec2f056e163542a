/*
 * Checks the dialog shown for a file that is open elsewhere by building real dialogs over the
 * application's top window and sending them hand-made toolkit events, so no mouse or keyboard is
 * needed. The tests cover how a new dialog is built, how it grows and shrinks with its toggle, and
 * which result each way out returns. The helpers look controls up by id and send events
 * synchronously, so a check can follow directly. In the modal test the answer must be queued
 * before the loop starts.
 */
#include "dialogs/filelockeddialog.h"

#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvanto::FileLockedDialog;

namespace {

// Dialogs are destroyed, not deleted.
struct Destroy {
  // For a top-level window this only schedules deletion, which the event loop carries out later,
  // after pending events are handled.
  void operator()(wxWindow* window) const { window->Destroy(); }
};
using DialogPointer = std::unique_ptr<FileLockedDialog, Destroy>;

DialogPointer makeDialog() {
  return DialogPointer(new FileLockedDialog(wxTheApp->GetTopWindow(), wxID_ANY, "File Opened Elsewhere"));
}

// SetValue changes the button without sending an event, so the event is built by hand, carrying
// the same state. A failed assertion leaves only this helper; the calling test goes on.
void pressOtherOptions(FileLockedDialog& dialog, bool pressed) {
  auto* toggle = wxDynamicCast(dialog.FindWindow(FileLockedDialog::kOtherOptionsId), wxToggleButton);
  ASSERT_NE(toggle, nullptr);
  toggle->SetValue(pressed);
  wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
  event.SetEventObject(toggle);
  event.SetInt(pressed ? 1 : 0);
  toggle->ProcessWindowEvent(event);
}

void click(FileLockedDialog& dialog, wxWindowID id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

// The key goes straight to the dialog, so the result doesn't depend on which control has the
// focus.
void pressEscape(FileLockedDialog& dialog) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = WXK_ESCAPE;
  event.SetEventObject(&dialog);
  dialog.ProcessWindowEvent(event);
}

// A screenshot of the whole screen for a person to look at, when
// ORVANTO_SCREENSHOTS names a folder.
void screenshot(const std::string& name) {
  const char* folder = std::getenv("ORVANTO_SCREENSHOTS");
  if (folder == nullptr) return;
  // The condition never holds, so events are pumped for the full 300 ms, giving the dialog time to
  // paint before the capture.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  wxExecute("import -window root " + std::string(folder) + "/" + name + ".png", wxEXEC_SYNC);
}

}  // namespace

TEST(FileLockedDialog, IsBuiltAsTabledAndOpensCompact) {
  DialogPointer dialog = makeDialog();
  // The ids here are literal numbers, so renumbering a constant in the dialog fails the test.
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetTitle(), "File Opened Elsewhere");
  EXPECT_EQ(dialog->GetName(), "dialog");
  EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
  EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
  EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
  EXPECT_STREQ(dialog->GetClassInfo()->GetClassName(), L"FileLockedDialog");

  auto* toggle = wxDynamicCast(dialog->FindWindow(10002), wxToggleButton);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->GetLabel(), "Other Options");
  EXPECT_EQ(toggle->GetName(), "check");
  EXPECT_FALSE(toggle->GetValue());
  EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "Open Read-Only");
  EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Cancel");
  ASSERT_EQ(dialog->FindWindow(10001), dialog->removeLockButton);
  EXPECT_EQ(dialog->removeLockButton->GetLabel(), "Remove Lock");
  EXPECT_EQ(dialog->removeLockButton->GetForegroundColour(), wxColour(213, 0, 5));
  EXPECT_EQ(dialog->warningText->GetForegroundColour(), wxColour(213, 0, 5));
  EXPECT_TRUE(dialog->warningText->GetLabel().StartsWith("Simultaneously opening a file for editing"));
  EXPECT_EQ(dialog->ownerLabel->GetLabel(), "<owner>");
  EXPECT_EQ(dialog->dateLabel->GetLabel(), "<date>");
  EXPECT_EQ(dialog->ownerLabel->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(dialog->dateLabel->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

  // The buttons sit at the right, in this order.
  std::vector<wxWindowID> order;
  for (const wxSizerItem* item : dialog->buttonSizer->GetChildren()) {
    // Spacers are sizer items too but hold no window.
    if (item->IsWindow()) order.push_back(item->GetWindow()->GetId());
  }
  EXPECT_EQ(order, (std::vector<wxWindowID>{10002, wxID_CANCEL, wxID_OK, 10001}));

  // IsShown reports a control's own flag, so this works although the dialog itself was never
  // shown.
  EXPECT_FALSE(dialog->warningText->IsShown());
  EXPECT_FALSE(dialog->removeLockButton->IsShown());
}

TEST(FileLockedDialog, OtherOptionsShowsTheWarningAndRemoveLockAndHidesThemAgain) {
  DialogPointer dialog = makeDialog();
  dialog->ownerLabel->SetLabel("bob@host7");
  dialog->dateLabel->SetLabel("2024-Mar-04 09:05:07");
  dialog->Show();
  screenshot("filelocked-compact");
  const wxSize compact = dialog->GetSize();

  pressOtherOptions(*dialog, true);
  EXPECT_TRUE(dialog->warningText->IsShown());
  EXPECT_TRUE(dialog->removeLockButton->IsShown());
  const wxSize expanded = dialog->GetSize();
  EXPECT_GT(expanded.GetHeight(), compact.GetHeight());
  // The minimum follows the current size, so the expanded dialog can't be dragged small enough to
  // cut off the warning.
  EXPECT_EQ(dialog->GetMinSize(), expanded);
  screenshot("filelocked-expanded");

  pressOtherOptions(*dialog, false);
  EXPECT_FALSE(dialog->warningText->IsShown());
  EXPECT_FALSE(dialog->removeLockButton->IsShown());
  EXPECT_LT(dialog->GetSize().GetHeight(), expanded.GetHeight()) << "shrinks back";
  // The minimum has to come down as well; one left at the expanded size would hold the dialog open
  // at that height.
  EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
}

TEST(FileLockedDialog, EachWayOutEndsTheModalLoopWithItsResult) {
  struct Case {
    const char* name;
    std::function<void(FileLockedDialog&)> answer;
    int result;
  };
  const std::vector<Case> cases = {
      {"Open Read-Only", [](FileLockedDialog& d) { click(d, wxID_OK); }, 5100},
      {"Cancel", [](FileLockedDialog& d) { click(d, wxID_CANCEL); }, 5101},
      {"Escape", [](FileLockedDialog& d) { pressEscape(d); }, 5101},
      {"close box", [](FileLockedDialog& d) { d.Close(); }, 5101},
      {"Remove Lock",
       [](FileLockedDialog& d) {
         // Remove Lock starts hidden, so the case expands the dialog first, as a user must.
         pressOtherOptions(d, true);
         click(d, FileLockedDialog::kRemoveLockId);
       },
       10001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogPointer dialog = makeDialog();
    FileLockedDialog* shown = dialog.get();
    // ShowModal blocks, so the answer is queued first and runs inside its loop. For Escape, the
    // queued call sends the key, the dialog ends as cancelled and ShowModal returns 5101. The
    // captured pointer and reference stay valid because both outlive the loop. An answer that
    // doesn't end the loop leaves the test waiting here.
    wxTheApp->CallAfter([shown, &c] { c.answer(*shown); });
    EXPECT_EQ(dialog->ShowModal(), c.result);
  }
}
