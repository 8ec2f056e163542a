/*
 * Fires command events at controls by hand and checks what a handler receives and what the firing
 * call answers. The fixture builds a frame that is not shown, with a panel for the controls. A
 * test changes a control, fires the event, then reads the one Seen record that the handlers bound
 * by listen() fill in.
 */
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

struct Seen {
  int count = 0;
  int value = -1;
  wxString text;
  wxObject* from = nullptr;
};

class FireTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "fire");
    panel_ = new wxPanel(frame_);
  }
  void TearDown() override {
    // Destroying a frame only queues its deletion; the panel and the controls are its children and
    // go with it.
    frame_->Destroy();
    wxtest::pumpPending();
  }
  // Handlers sit on the parent, so a passing check also shows the event
  // travelled up from the control.
  Seen& listen(const wxEventTypeTag<wxCommandEvent>& type) {
    // The handler does not call Skip(), so the event counts as handled. Nothing resets seen_, so
    // its count keeps rising when a test listens for a second event type.
    panel_->Bind(type, [this](wxCommandEvent& event) {
      ++seen_.count;
      seen_.value = event.GetInt();
      seen_.text = event.GetString();
      seen_.from = event.GetEventObject();
    });
    return seen_;
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  Seen seen_;
};

TEST_F(FireTest, CarriesTheStateOfTheControlThatChanged) {
  auto* box = new wxCheckBox(panel_, wxID_ANY, "Box");
  auto* choice = new wxChoice(panel_, wxID_ANY);
  choice->Append("Daily");
  choice->Append("Weekly");
  auto* text = new wxTextCtrl(panel_, wxID_ANY);

  Seen& seen = listen(wxEVT_CHECKBOX);
  box->SetValue(true);
  ASSERT_TRUE(wxtest::fire(*box, wxEVT_CHECKBOX));
  EXPECT_EQ(1, seen.count);
  EXPECT_EQ(1, seen.value);
  EXPECT_EQ(box, seen.from);

  listen(wxEVT_CHOICE);
  choice->SetSelection(1);
  ASSERT_TRUE(wxtest::fire(*choice, wxEVT_CHOICE));
  EXPECT_EQ(1, seen.value);
  EXPECT_EQ("Weekly", seen.text);

  listen(wxEVT_TEXT);
  // ChangeValue() sets the text without sending wxEVT_TEXT, so the handler hears only the fired
  // event.
  text->ChangeValue("12.5");
  ASSERT_TRUE(wxtest::fire(*text, wxEVT_TEXT));
  EXPECT_EQ("12.5", seen.text);
  EXPECT_EQ(text, seen.from);
}

TEST_F(FireTest, AnswersFalseWhenNoHandlerTookTheEvent) {
  auto* box = new wxCheckBox(panel_, wxID_ANY, "Box");
  EXPECT_FALSE(wxtest::fire(*box, wxEVT_CHECKBOX));
}

}  // namespace
