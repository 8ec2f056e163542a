// Linked fixed fields in a real frame: which member is locked, how the
// others show, and that the owner hears the radio clicks but not the
// values the pane writes.

#include "controls/fixedfieldctrl.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using orvanto::FixedFieldCtrl;

// state() compares a text control's background with these two exactly: white is expected on the
// selected member, grey on one that is locked out.
const wxColour kWhite(255, 255, 255);
const wxColour kGrey(240, 240, 240);

// Three fields share one panel, and each test gets its own set. The handlers sit on the panel, so
// they record only events that travel up from the fields to their parent. The first id of each
// pair is the radio button's, which is why a click on b is recorded as "6002;".
class FixedFieldTest : public ::testing::Test {
 protected:
  FixedFieldTest() {
    frame = new wxFrame(nullptr, wxID_ANY, "fields");
    panel = new wxPanel(frame);
    a = new FixedFieldCtrl(panel, 6000, 6001, "control");
    b = new FixedFieldCtrl(panel, 6002, 6003, "control");
    c = new FixedFieldCtrl(panel, 6004, 6005, "control");
    panel->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { clicks += std::to_string(event.GetId()) + ";"; });
    panel->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++textEvents; });
    frame->Show();
  }
  // Destroying a frame only schedules its deletion, so pending events are pumped here, while the
  // members that the panel's handlers write to still exist. The panel and the fields go with the
  // frame.
  ~FixedFieldTest() override {
    frame->Destroy();
    wxtest::pumpPending();
  }
  // "checked editable colour" of a member; colour "default" for the toolkit's own.
  static std::string state(const FixedFieldCtrl& field) {
    const wxColour background = field.getTextCtrl()->GetBackgroundColour();
    std::string colour = background == kWhite ? "white" : background == kGrey ? "grey" : "default";
    // A control without a colour of its own still reports the toolkit's background, which may
    // itself be white. UseBgCol() tells the two apart.
    if (!field.getTextCtrl()->UseBgCol()) colour = "default";
    return std::string(field.isFixed() ? "checked" : "unchecked") + " " +
           (field.getTextCtrl()->IsEditable() ? "editable" : "read-only") + " " + colour;
  }
  // SetValue() sends no event, so the click's event is sent by hand once the button is already
  // checked.
  static void clickRadio(FixedFieldCtrl& field) {
    field.getRadioButton()->SetValue(true);
    wxtest::fire(*field.getRadioButton(), wxEVT_RADIOBUTTON);
  }

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  FixedFieldCtrl* a = nullptr;
  FixedFieldCtrl* b = nullptr;
  FixedFieldCtrl* c = nullptr;
  std::string clicks;
  int textEvents = 0;
};

TEST_F(FixedFieldTest, LinkingIsMutualOnceAndNeverWithItself) {
  EXPECT_FALSE(a->link(a));
  EXPECT_TRUE(a->link(b));
  EXPECT_FALSE(a->link(b));
  EXPECT_FALSE(b->link(a)) << "linked from the other side already";
  // Still exactly one partner each way: selecting b locks a out, and back.
  b->select();
  EXPECT_EQ(state(*a), "unchecked read-only grey");
  a->select();
  EXPECT_EQ(state(*b), "unchecked read-only grey");
  EXPECT_EQ(a->getRadioButton()->GetToolTipText(), "Locks this field making the others variable");
}

TEST_F(FixedFieldTest, TheSelectedMemberIsTheOnlyEditableOneAndClicksReachTheOwner) {
  a->link(b);
  // Linking alone locks nothing: both stay editable until one is selected.
  EXPECT_EQ(state(*a), "unchecked editable default");
  EXPECT_EQ(state(*b), "unchecked editable default");

  a->select();
  EXPECT_EQ(state(*a), "checked editable white");
  EXPECT_EQ(state(*b), "unchecked read-only grey");
  EXPECT_EQ(clicks, "") << "select sends nothing";

  clickRadio(*b);
  EXPECT_EQ(state(*a), "unchecked read-only grey");
  EXPECT_EQ(state(*b), "checked editable white");
  EXPECT_EQ(clicks, "6002;");

  // Clicking the member that is already selected changes no state, yet the owner hears it again.
  clickRadio(*b);
  EXPECT_EQ(state(*a), "unchecked read-only grey");
  EXPECT_EQ(state(*b), "checked editable white");
  EXPECT_EQ(clicks, "6002;6002;");
}

TEST_F(FixedFieldTest, SetValueWritesWithoutATextEvent) {
  a->link(b);
  a->select();
  // b is read-only here because a is selected, and the value is written all the same.
  b->setValue("2.5");
  EXPECT_EQ(b->getTextCtrl()->GetValue(), "2.5");
  EXPECT_EQ(textEvents, 0);
}

TEST_F(FixedFieldTest, AMemberActsOnItsOwnLinksOnly) {
  a->link(b);
  b->link(c);
  // Links do not pass through b. Selecting c locks b only, then selecting a locks b again and
  // leaves c checked, so both ends of the chain are selected at once.
  c->select();
  EXPECT_EQ(state(*b), "unchecked read-only grey");
  a->select();
  EXPECT_EQ(state(*a), "checked editable white");
  EXPECT_EQ(state(*b), "unchecked read-only grey");
  EXPECT_EQ(state(*c), "checked editable white");
}

TEST_F(FixedFieldTest, ADestroyedMemberLeavesItsPartnersWorking) {
  a->link(b);
  b->link(c);
  // A child window is deleted at once by Destroy(), so both selections below run with b already
  // gone and must not reach it through the old links.
  b->Destroy();
  a->select();
  c->select();
  EXPECT_EQ(state(*a), "checked editable white");
  EXPECT_EQ(state(*c), "checked editable white");
}

}  // namespace
