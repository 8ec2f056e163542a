// The chart's right-button menus as the toolkit builds them, and gestures
// started in a real window.

#include "view/chartcontextmenus.h"
#include "view/chartgestures.h"
#include "view/mousehandler.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

using namespace orvanto;

namespace {

// The entries of the toolkit's menu, in the words of ChartMenuEntry.
std::vector<ChartMenuEntry> readBack(const wxMenu& menu) {
  std::vector<ChartMenuEntry> entries;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    ChartMenuEntry entry;
    if (item->IsSeparator()) {
      // A separator gets only its kind; the other fields keep their defaults, so it equals a
      // listed separator only if that one left them alone too.
      entry.kind = ChartMenuEntry::Separator;
    } else {
      entry.kind = item->IsSubMenu() ? ChartMenuEntry::Submenu : ChartMenuEntry::Item;
      entry.id = item->GetId();
      // GetItemLabel keeps the "&" mnemonic and any accelerator after a tab, which
      // GetItemLabelText would strip, so both take part in the comparison.
      entry.text = item->GetItemLabel().utf8_string();
      entry.help = item->GetHelp().utf8_string();
      entry.enabled = item->IsEnabled();
      // Submenus are read by recursion, so one comparison at the top covers every depth.
      if (item->IsSubMenu()) entry.entries = readBack(*item->GetSubMenu());
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

TEST(ChartMenusInTheToolkit, TheBuiltMenuHoldsEveryEntryAsListed) {
  // None, one and several selected activities; the trace names the count in a failure.
  for (std::size_t selected : {0u, 1u, 2u}) {
    SCOPED_TRACE(selected);
    ChartMenuFacts facts;
    facts.selectedCount = selected;
    facts.activityPart = 3;
    for (const auto& entries : {barchartContextMenu(facts), networkContextMenu(facts)}) {
      // The menu is never attached to a window or menu bar, so the pointer here stays its only
      // owner.
      std::unique_ptr<wxMenu> menu = makeMenu(entries);
      EXPECT_EQ(readBack(*menu), entries);
    }
  }
}

namespace {

class GestureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "gestures", wxPoint(0, 0), wxSize(300, 200));
    panel = new wxPanel(frame);
    frame->Show();
    wxtest::pumpPending();
  }
  void TearDown() override {
    // The mouse handler and the gesture factories outlive the fixture, so what a test left in them
    // is cleared while the window still exists.
    MouseHandler::instance().cancelAction();
    setGestureFactory(MouseAction::BoxSelect, {});
    // wxWidgets asserts on releasing a mouse that is not captured, hence the check first.
    if (panel->HasCapture()) panel->ReleaseMouse();
    // Destroying a frame is deferred to idle time, so the events are pumped afterwards; the panel
    // goes with it as its child.
    frame->Destroy();
    wxtest::pumpPending();
  }

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
};

}  // namespace

TEST_F(GestureWindow, AKindWithoutItsGestureStartsNothingAndCapturesNothing) {
  GestureRequest request(MouseAction::BoxSelect);
  EXPECT_EQ(makeGesture(request), nullptr);
  EXPECT_FALSE(startGesture(*panel, makeGesture(request), MouseSource::BarChart));
  EXPECT_EQ(MouseHandler::instance().getAction(), nullptr);
  EXPECT_FALSE(panel->HasCapture());
}

TEST_F(GestureWindow, TheKindsFactoryMakesTheGestureWhichTakesTheMouse) {
  std::vector<GestureRequest> asked;
  // The factory holds a reference to the local list; TearDown replaces it before another test can
  // call it.
  setGestureFactory(MouseAction::BoxSelect, [&asked](const GestureRequest& request) {
    asked.push_back(request);
    return std::make_shared<MouseAction>(nullptr, request.type);
  });
  GestureRequest request(MouseAction::BoxSelect);
  request.windowPoint = wxPoint(12, 34);
  request.shiftDown = true;
  std::shared_ptr<MouseAction> made = makeGesture(request);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].windowPoint, wxPoint(12, 34));
  EXPECT_TRUE(asked[0].shiftDown);
  EXPECT_EQ(made->getType(), MouseAction::BoxSelect);

  ASSERT_TRUE(startGesture(*panel, made, MouseSource::NetworkChart));
  EXPECT_EQ(MouseHandler::instance().getAction(), made);
  EXPECT_EQ(MouseHandler::instance().getSource(), MouseSource::NetworkChart);
  EXPECT_TRUE(panel->HasCapture());

  // A second gesture is refused and takes no second capture.
  EXPECT_FALSE(startGesture(*panel, makeGesture(request), MouseSource::NetworkChart));
  EXPECT_EQ(MouseHandler::instance().getAction(), made);
  // Releasing hands the mouse back to the previous holder, so one release leaving no capture shows
  // that the refused gesture took none.
  panel->ReleaseMouse();
  EXPECT_FALSE(panel->HasCapture());

  // Another kind still has no factory.
  EXPECT_EQ(makeGesture(GestureRequest(MouseAction::ActivityDragLeft)), nullptr);
}
