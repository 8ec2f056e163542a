/*
 * Starts and stops the wx toolkit around a GoogleTest run, and lets tests run events, imitate a
 * user's change to a control and read back pixels. The environment registers itself during static
 * initialisation, so main needs no call for it. The event helpers work on the application that
 * SetUp creates, so they belong inside tests, not in static initialisers.
 */
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/ctrlsub.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <stdexcept>
#include <string>

namespace wxtest {

namespace {

void throwOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                   const wxString& message) {
  throw std::logic_error("wx assertion failed at " + file.ToStdString() + ":" + std::to_string(line) + " in " +
                         function.ToStdString() + ": " + condition.ToStdString() + " " + message.ToStdString());
}

class ToolkitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Installed first, so that an assertion during start-up throws as well.
    wxSetAssertHandler(&throwOnAssert);
    wxApp::SetInstance(new wxApp);
    // Static, so that the arguments stay valid if the toolkit keeps pointers to them after SetUp
    // returns.
    static int argc = 1;
    static char name[] = "orvanto_gui_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "The toolkit did not start: run the GUI tests under xvfb-run";
    // SetActiveTarget hands back the previous target, which the caller then owns.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    ASSERT_TRUE(wxTheApp->CallOnInit());
  }

  void TearDown() override {
    pumpPending();
    wxEntryCleanup();
  }
};

// The variable exists only to make the call run before main; GoogleTest owns the environment and
// deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that already holds succeeds even with a limit
  // of zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxYield();
    wxMilliSleep(1);
  }
  return true;
}

void pumpPending() {
  wxYield();
  // Top-level windows and other deferred deletions go at idle time.
  wxTheApp->ProcessIdle();
}

bool fire(wxWindow& control, wxEventType type) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  if (const auto* box = dynamic_cast<wxCheckBox*>(&control)) {
    event.SetInt(box->GetValue() ? 1 : 0);
  } else if (const auto* radio = dynamic_cast<wxRadioButton*>(&control)) {
    event.SetInt(radio->GetValue() ? 1 : 0);
  } else if (const auto* items = dynamic_cast<wxItemContainerImmutable*>(&control)) {
    // With nothing selected this carries wxNOT_FOUND (-1) and an empty string.
    event.SetInt(items->GetSelection());
    event.SetString(items->GetStringSelection());
  } else if (const auto* text = dynamic_cast<wxTextCtrl*>(&control)) {
    event.SetString(text->GetValue());
  }
  return control.HandleWindowEvent(event);
}

wxImage readClientArea(wxWindow& window) {
  const wxSize size = window.GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxClientDC source(&window);
    // The inner block destroys this DC, and so releases the bitmap, before the bitmap is
    // converted.
    wxMemoryDC copy(bitmap);
    copy.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return bitmap.ConvertToImage();
}

}  // namespace wxtest
