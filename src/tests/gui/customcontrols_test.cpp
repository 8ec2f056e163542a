/*
 * Drives four custom controls the way a user or a resource loader would: a colour button, a font
 * button, a dashboard button and a grid that sizes its own columns. Each test puts its controls on
 * a shown frame from makeControlsFrame, which deletes them along with itself. Pickers are answered
 * by wxTEST_DIALOG expectations instead of a person, and mouse or size events are handed straight
 * to the control, so the result can be checked on the next line. Drawing is checked by reading
 * single pixels back from bitmaps. The recent colours live in data shared between colour buttons,
 * so they outlast any one button.
 */
#include "controls/advancedcolumnsizegrid.h"
#include "controls/colorbutton.h"
#include "controls/dashboardbutton.h"
#include "controls/fontbutton.h"
#include "fontcolouranswers.h"
#include "programpictures.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/colourdata.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/testing.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace orvanto;

// Colours read in failure messages; internal, as other test files may print
// them their own way.
static void PrintTo(const wxColour& colour, std::ostream* out) {
  *out << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

namespace {

// A top-level window has to go through Destroy(), which puts off the deletion until its pending
// events are handled; a plain delete could leave events pointing at a dead window. The frame
// deletes its children, which is why the tests create controls with new and never free them.
struct DestroyControlsFrame {
  void operator()(wxWindow* window) const { window->Destroy(); }
};
using ControlsFrame = std::unique_ptr<wxFrame, DestroyControlsFrame>;

// The events pending after Show() are handled before the frame is returned, so a test starts with
// a window that has already had its first events.
ControlsFrame makeControlsFrame() {
  auto* frame = new wxFrame(wxTheApp->GetTopWindow(), wxID_ANY, "Controls", wxDefaultPosition, wxSize(640, 480));
  frame->Show();
  wxtest::pumpPending();
  return ControlsFrame(frame);
}

// The colour comes back opaque, because only red, green and blue are read and wxColour's alpha
// defaults to 255. The whole bitmap is converted on every call, which is fine for a handful of
// points but slow for a scan.
wxColour pixel(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The event goes directly to the window's handlers and they have run when this returns. The real
// pointer does not move, so a position outside the window, such as (500, 400), can be sent as
// well.
void sendMouse(wxWindow& window, wxEventType type, wxPoint at = wxPoint(3, 3)) {
  wxMouseEvent event(type);
  event.SetEventObject(&window);
  event.SetPosition(at);
  window.ProcessWindowEvent(event);
}

}  // namespace

// Two buttons are needed to show that the recent colours are shared: what is chosen in the first
// one's dialog must appear in the second one's.
TEST(ColorButton, AChosenColourLeadsTheNextDialogsRecentColours) {
  const guitest::SavedRecentColours saved;
  const ControlsFrame frame = makeControlsFrame();
  auto* first = new ColorButton(frame.get(), wxID_ANY, wxColour(0, 0, 255));
  auto* second = new ColorButton(frame.get(), wxID_ANY);
  EXPECT_EQ(second->getColour(), wxColour(255, 255, 255, 255));

  // Each answered dialog fills this with the custom colours it was offered, replacing those of the
  // dialog before.
  std::vector<wxColour> offered;
  bool chosen = false;
  wxTEST_DIALOG(chosen = first->chooseColour(), guitest::ColourAnswer(*wxRED, wxID_OK, offered));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(first->getColour(), *wxRED);
  // Kept now, because the next dialog overwrites the vector. The colour that led here must have
  // moved to the second place by then.
  const wxColour previousFirst = offered[0];

  // The other button's dialog offers red first, the previous first second.
  wxTEST_DIALOG(chosen = second->chooseColour(), guitest::ColourAnswer(*wxGREEN, wxID_CANCEL, offered));
  EXPECT_FALSE(chosen);
  EXPECT_EQ(second->getColour(), wxColour(255, 255, 255, 255)) << "a cancelled dialog changes nothing";
  EXPECT_EQ(offered[0], *wxRED);
  EXPECT_EQ(offered[1], previousFirst);
  EXPECT_NE(ColorButton::sharedColourData().GetCustomColour(5), wxColour(1, 1, 1));

  // Seventeen choices later the red is gone.
  for (int i = 0; i < 16; ++i) {
    // wxColourData has 16 custom colours, slots 0 to 15. Red stands in slot 0, and each of these
    // 16 different confirmed colours enters at the front, so the last one moves red from slot 15
    // out of the list. Fewer rounds, or a repeated colour, would leave it in.
    wxTEST_DIALOG(second->chooseColour(), guitest::ColourAnswer(wxColour(i, 100, 100), wxID_OK, offered));
  }
  for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
    EXPECT_NE(ColorButton::sharedColourData().GetCustomColour(i), *wxRED) << i;
  }
}

// Redrawing the face on a size event sets a new bitmap on the button, which may itself lead to
// another size event. The draw count shows that an unchanged size stops there.
TEST(ColorButton, ASizeEventOfTheSameSizeKeepsTheFace) {
  const ControlsFrame frame = makeControlsFrame();
  auto* button = new ColorButton(frame.get(), wxID_ANY, wxColour(128, 128, 128), wxPoint(0, 0), wxSize(60, 30));
  wxtest::pumpPending();
  // Only the size carried by the event changes here, not that of the window, so the test decides
  // exactly what the handler is told.
  const auto sendSize = [&](wxSize size) {
    wxSizeEvent event(size, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
  };
  // This first event makes 61 x 31 the last size seen; only then is the second, equal one a
  // repetition. The count is compared with the value taken in between, as the number of draws
  // during creation is not fixed.
  sendSize(wxSize(61, 31));
  const int drawn = button->faceDrawCount();
  sendSize(wxSize(61, 31));
  EXPECT_EQ(button->faceDrawCount(), drawn);
  // A change in one dimension alone is enough for a new face.
  sendSize(wxSize(70, 31));
  EXPECT_GT(button->faceDrawCount(), drawn);

  // The face is the colour with its darker outline.
  button->SetSize(wxSize(80, 40));
  // SetSize changes the real window, and its size event must have been handled before the face is
  // read.
  wxtest::pumpPending();
  const wxBitmap face = button->GetBitmapLabel();
  ASSERT_TRUE(face.IsOk());
  // The centre shows the fill, and the points on the left, top and right edges show the outline.
  // They lie five pixels along the edge, away from the corners.
  EXPECT_EQ(pixel(face, face.GetWidth() / 2, face.GetHeight() / 2), wxColour(128, 128, 128));
  EXPECT_EQ(pixel(face, 0, 5), colourButtonBorder(wxColour(128, 128, 128)));
  EXPECT_EQ(pixel(face, 5, 0), colourButtonBorder(wxColour(128, 128, 128)));
  EXPECT_EQ(pixel(face, face.GetWidth() - 1, 5), colourButtonBorder(wxColour(128, 128, 128)));
}

TEST(FontButton, HoldsTheChosenFontAndColourOnlyWhenConfirmed) {
  const ControlsFrame frame = makeControlsFrame();
  auto* button = new FontButton(frame.get(), wxID_ANY);
  EXPECT_EQ(button->GetLabel(), "Font...");
  // The constructor without an id takes the parent and the label, and falls back to the class's
  // default id.
  EXPECT_EQ((new FontButton(frame.get(), "button"))->GetId(), FontButton::kDefaultId);

  // wxTheFontList owns the font and the button keeps the pointer, so comparing pointers is enough
  // to see later that a cancelled dialog left it alone.
  wxFont* start = wxTheFontList->FindOrCreateFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  button->setCurrentFont(start);
  button->setTextColour(*wxBLACK);
  const wxFont chosen(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().Italic().Underlined().FaceName("Serif"));

  // Starts as true, so that the false checked below can only come from chooseFont().
  bool confirmed = true;
  wxTEST_DIALOG(confirmed = button->chooseFont(), guitest::FontAnswer(chosen, *wxRED, wxID_CANCEL));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(button->getCurrentFont(), start);
  EXPECT_EQ(button->getTextColour(), *wxBLACK);

  wxFont initial;
  wxTEST_DIALOG(confirmed = button->chooseFont(), guitest::FontAnswer(chosen, *wxRED, wxID_OK, &initial));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(initial, *start) << "the dialog starts from the current font";
  const wxFont* held = button->getCurrentFont();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetPointSize(), 14);
  EXPECT_EQ(held->GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(held->GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(held->GetUnderlined());
  // Compared with the face name the chosen font reports, not with "Serif", since the platform may
  // put another face in its place.
  EXPECT_EQ(held->GetFaceName(), chosen.GetFaceName());
  // The list returns the same pointer for the same attributes. Equality therefore proves that the
  // button took its font from the list and has nothing of its own to free.
  EXPECT_EQ(held, wxTheFontList->FindOrCreateFont(14, chosen.GetFamily(), wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true,
                                                  chosen.GetFaceName()))
      << "the font is the font list's";
  EXPECT_EQ(button->getTextColour(), *wxRED);
}

TEST(DashboardButton, ClicksOnReleaseWhereverThePointerIsButNotAfterLosingTheMouse) {
  const ControlsFrame frame = makeControlsFrame();
  auto* button = new DashboardButton(frame.get(), 4711, "Open Project");
  int clicks = 0;
  // A button event is a command event and travels up to the parents, so the frame can count the
  // clicks of button 4711.
  frame->Bind(
      wxEVT_BUTTON,
      [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetEventObject(), button);
        ++clicks;
      },
      4711);

  sendMouse(*button, wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(button->isHovered());
  // Addresses are compared: each look is one shared object, so this tells which look is in use
  // even if two had the same colours.
  EXPECT_EQ(&button->currentLook(), &dashboardHoverLook());
  sendMouse(*button, wxEVT_LEFT_DOWN);
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(button->HasCapture());
  EXPECT_EQ(&button->currentLook(), &dashboardPressedLook()) << "pressed wins over hover";
  // Dragged off and released far away: still a click.
  sendMouse(*button, wxEVT_LEAVE_WINDOW, wxPoint(500, 400));
  EXPECT_FALSE(button->isHovered());
  // The button captured the mouse when pressed, which is why it still receives a release outside
  // its area. That release must click once and give the capture back.
  sendMouse(*button, wxEVT_LEFT_UP, wxPoint(500, 400));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_FALSE(button->HasCapture());

  sendMouse(*button, wxEVT_ENTER_WINDOW);
  sendMouse(*button, wxEVT_LEFT_DOWN);
  // Sent by hand, as the toolkit would when another window takes the mouse. The press is
  // forgotten, so the release that follows must leave the count at 1.
  wxMouseCaptureLostEvent lost(button->GetId());
  lost.SetEventObject(button);
  button->ProcessWindowEvent(lost);
  EXPECT_FALSE(button->isPressed());
  EXPECT_FALSE(button->isHovered());
  sendMouse(*button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks, 1) << "no click after the mouse was lost";
  // The lost event was made up, so the toolkit may still hold the capture for this button, and
  // wxWidgets does not allow a window to be destroyed while it has it.
  if (button->HasCapture()) button->ReleaseMouse();
}

TEST(DashboardButton, PaintsEachLookAndSizesToItsPictureAndLabel) {
  guitest::registerProgramPicturesOnce();
  const ControlsFrame frame = makeControlsFrame();
  // The button sits on a panel of its own so that its parent can be disabled without touching the
  // frame.
  auto* panel = new wxPanel(frame.get());
  auto* button = new DashboardButton(panel, wxID_ANY, "New Project");
  button->SetSize(wxSize(200, 40));

  struct Case {
    const char* state;
    const DashboardButtonLook* look;
  };
  // The order matters, because the cases share one button. Hover is still on when the pressed case
  // starts, and disabled comes last because the panel is not enabled again.
  const std::vector<Case> cases = {{"normal", &dashboardNormalLook()},
                                   {"hover", &dashboardHoverLook()},
                                   {"pressed", &dashboardPressedLook()},
                                   {"disabled", &dashboardDisabledLook()}};
  for (const Case& c : cases) {
    const std::string state = c.state;
    if (state == "hover") sendMouse(*button, wxEVT_ENTER_WINDOW);
    if (state == "pressed") sendMouse(*button, wxEVT_LEFT_DOWN);
    // A disabled parent disables the look.
    if (state == "disabled") panel->Disable();
    wxBitmap picture(200, 40);
    {
      // The inner block ends the memory DC before the picture is read: a bitmap should not be
      // converted while it is still selected into a DC.
      wxMemoryDC dc(picture);
      button->draw(dc);
    }
    // On a 200 x 40 face, (3, 3) is inside the one-pixel edge. Row 0 and column 0 must have the
    // top-left colour, row 39 and column 199 the bottom-right one.
    EXPECT_EQ(pixel(picture, 3, 3), c.look->background) << c.state;
    EXPECT_EQ(pixel(picture, 10, 0), c.look->topLeft) << c.state;
    EXPECT_EQ(pixel(picture, 0, 20), c.look->topLeft) << c.state;
    EXPECT_EQ(pixel(picture, 10, 39), c.look->bottomRight) << c.state;
    EXPECT_EQ(pixel(picture, 199, 20), c.look->bottomRight) << c.state;
    if (state == "pressed") {
      // Release and leave bring the button back to neither pressed nor hovered, so the disabled
      // case starts clean.
      sendMouse(*button, wxEVT_LEFT_UP);
      sendMouse(*button, wxEVT_LEAVE_WINDOW);
    }
  }
  EXPECT_EQ(dashboardPressedLook().text, wxColour(255, 255, 255));

  wxClientDC measuring(button);
  measuring.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const wxSize text = measuring.GetTextExtent("New Project");
  button->setImage("no-such-picture-@x.png");
  EXPECT_FALSE(button->getImage().IsOk());
  // Without a picture the size is the text plus 5 pixels on every side, and no gap is kept for the
  // missing picture.
  EXPECT_EQ(button->GetBestSize(), wxSize(text.x + 10, text.y + 10));
  button->setImage("scissors-@x.png");
  const wxBitmap& image = button->getImage();
  ASSERT_TRUE(image.IsOk());
  // The picture adds its width and a gap of 5, and the taller of the two sets the height. A 70 x
  // 15 text with a 16 x 16 picture would give 70 + 16 + 5 + 10 = 101 by 16 + 10 = 26.
  EXPECT_EQ(button->GetBestSize(),
            wxSize(text.x + image.GetWidth() + 5 + 10, std::max(text.y, image.GetHeight()) + 10));
}

// A positive size is a fixed width, a negative one a weight for sharing the rest, and 0 keeps the
// width the column has. Of 527 pixels, 20 + 7 are taken, which leaves 500. In the first case 100
// is fixed and 400 is shared 1 to 3 as 100 and 300, each less one pixel: 99 and 299. In the
// second, 500 - 120 = 380 gives 379, although the kept 77 then reaches past the edge.
TEST(AdvancedColumnSizeGrid, FillsItsWidthByFixedWeightedAndKeptColumns) {
  const ControlsFrame frame = makeControlsFrame();
  struct Case {
    const char* name;
    std::vector<int> sizes;
    std::vector<int> before;
    std::vector<int> expected;
  };
  // 527 wide with 20 of row labels; 7 go to the grid's edges.
  const std::vector<Case> cases = {
      {"fixed and weighted", {100, -1, -3}, {50, 50, 50}, {100, 99, 299}},
      // A kept column is not taken from the width the weighted ones share.
      {"a kept width", {0, -1, 120}, {77, 50, 50}, {77, 379, 120}},
  };
  for (const Case& c : cases) {
    auto* grid = new AdvancedColumnSizeGrid(frame.get(), wxID_ANY);
    grid->CreateGrid(2, 3);
    grid->SetRowLabelSize(20);
    for (int i = 0; i < 3; ++i) grid->SetColSize(i, c.before[i]);
    grid->setColumnSizes(c.sizes);
    grid->SetClientSize(527, 200);
    grid->fitColumns();
    // The expected widths are worked out for 527 pixels only, so another client width must stop
    // the test here and not show up as wrong columns.
    ASSERT_EQ(grid->GetClientSize().x, 527) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->GetColSize(i), c.expected[i]) << c.name << " column " << i;
    grid->Destroy();
  }
}

TEST(AdvancedColumnSizeGrid, SizesColumnsWithoutAValueToTheirContent) {
  const ControlsFrame frame = makeControlsFrame();
  auto* grid = new AdvancedColumnSizeGrid(frame.get(), wxID_ANY);
  grid->CreateGrid(1, 2);
  grid->SetRowLabelSize(20);
  grid->SetCellValue(0, 1, "A rather long text in the second column");
  // One size for two columns: fitColumns() has to add the missing entry itself and mark that
  // column as sized by content.
  grid->setColumnSizes({100});
  grid->SetClientSize(527, 200);
  grid->fitColumns();
  ASSERT_EQ(grid->getColumnSizes().size(), 2u);
  EXPECT_TRUE(grid->isAutoSize(1));
  // The measured width is stored negated, as weights are, so the column also takes part in sharing
  // the rest.
  const int content = -grid->getColumnSizes()[1];
  EXPECT_GT(content, 100) << "the content's width is the weight";
  // The one weighted column takes the whole rest.
  EXPECT_EQ(grid->GetColSize(1), 527 - 20 - 100 - 7 - 1);
}

TEST(CustomControls, TheRegistryMakesTheGridAndTheDashboardButtonByName) {
  const ControlsFrame frame = makeControlsFrame();
  // wxWidgets looks the class up by its name and default-constructs it, and Create() then makes
  // the window, as a resource loader does. An unregistered name gives null, which the cast passes
  // on to the assertion.
  auto* grid = wxDynamicCast(wxCreateDynamicObject("AdvancedColumnSizeGrid"), AdvancedColumnSizeGrid);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->Create(frame.get(), wxID_ANY));
  EXPECT_STREQ(grid->GetClassInfo()->GetClassName(), L"AdvancedColumnSizeGrid");
  grid->Destroy();
  auto* button = wxDynamicCast(wxCreateDynamicObject("DashboardButton"), DashboardButton);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->Create(frame.get(), wxID_ANY, "Open"));
  EXPECT_STREQ(button->GetClassInfo()->GetClassName(), L"DashboardButton");
  button->Destroy();
}
