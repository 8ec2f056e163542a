// The Format window's Bars page, driven through its real controls: the list
// of styles, the region picker, the edits it writes into the layout's own
// styles, Reset to defaults, and what the window does with its changes.
#include "dialogs/formatbars.h"

#include "controls/colorbutton.h"
#include "dialogs/barpreviewgeometry.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/gridcellbarrenderer.h"
#include "dialogs/optionswindow.h"
#include "document/projectdocument.h"
#include "fontcolouranswers.h"
#include "formatpagewindow.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "pagecontrols.h"
#include "projectmanager.h"
#include "uuid.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using orvanto::BarRegion;
using orvanto::ColorButton;
using orvanto::FormatBars;
using schedule::BarDrawingInfo;
using schedule::EndpointInfo;

namespace {

using BarInfo = BarDrawingInfo::BarInfo;

// Regions count from 1 while the ids start at kFirstRegionId, hence the minus one: the left
// endpoint, region 5, has the id kFirstRegionId + 4.
wxWindowID buttonOf(BarRegion region) { return FormatBars::kFirstRegionId + static_cast<int>(region) - 1; }

using pagetest::click;
using pagetest::spin;

// Typing into the spin control's text: the value follows the text, and
// only the text event is sent.
void type(wxWindow& page, wxWindowID id, int value) {
  auto* control = pagetest::control<wxSpinCtrl>(page, id);
  ASSERT_NE(control, nullptr);
  // The value is set first, without an event, so that a handler reading the control and one
  // reading the event's string see the same number.
  control->SetValue(value);
  wxCommandEvent event(wxEVT_TEXT, id);
  event.SetEventObject(control);
  event.SetString(std::to_string(value));
  control->GetEventHandler()->ProcessEvent(event);
}

// A click on row `row`'s cell in column `column`, as the grid reports it.
void chooseRow(FormatBars& page, int row, int column = 0) {
  auto* grid = pagetest::control<wxGrid>(page, FormatBars::kGridId);
  ASSERT_NE(grid, nullptr);
  // Moving the cursor makes the grid send its cell selection event, so the page has loaded the
  // row's style by the time this returns.
  grid->SetGridCursor(row, column);
}

// Finds the first row whose name column equals `name`. A missing name fails the test without
// stopping it, and the caller goes on with row 0.
int rowOf(FormatBars& page, const std::string& name) {
  auto* grid = pagetest::control<wxGrid>(page, FormatBars::kGridId);
  for (int row = 0; grid != nullptr && row < grid->GetNumberRows(); ++row) {
    if (grid->GetCellValue(row, 0).utf8_string() == name) return row;
  }
  ADD_FAILURE() << "no row " << name;
  return 0;
}

// Names in the order shown, so a comparison with styleNames() checks the order as well as the
// content. Without a grid the list is empty.
std::vector<std::string> rowNames(FormatBars& page) {
  std::vector<std::string> names;
  auto* grid = pagetest::control<wxGrid>(page, FormatBars::kGridId);
  for (int row = 0; grid != nullptr && row < grid->GetNumberRows(); ++row) {
    names.push_back(grid->GetCellValue(row, 0).utf8_string());
  }
  return names;
}

std::vector<std::string> styleNames(const schedule::Layout& layout) {
  std::vector<std::string> names;
  for (const auto& bar : layout.getBars()) names.push_back(bar->getName());
  return names;
}

// Copies of the styles, not the shared records: the page edits the records in place, so only
// copies can serve as the "before" side of a comparison.
std::vector<BarDrawingInfo> valuesOf(const schedule::Layout& layout) {
  std::vector<BarDrawingInfo> values;
  for (const auto& bar : layout.getBars()) values.push_back(*bar);
  return values;
}

// Asks for the control's own shown flag, whatever the state of its parents. An id that is not on
// the page counts as not shown.
bool shown(wxWindow& page, wxWindowID id) {
  wxWindow* control = page.FindWindow(id);
  return control != nullptr && control->IsShown();
}

// The page on a notebook over the three tasks, with one compared
// storepoint, so that the layout has comparison copies of its styles.
class FormatBarsTest : public ::testing::Test {
 protected:
  // The order matters: the active storepoint is named if there are no comparisons yet, the
  // baseline is added, and only then are the comparison copies brought in line with the list. Both
  // modified flags are cleared last, so that a flag found set later comes from the test's own
  // edits.
  void SetUp() override {
    ASSERT_NE(window.view, nullptr);
    schedule::Layout& layout = window.layout();
    if (layout.getComparisons().empty()) layout.setActiveStorepoint(schedule::newUuid(), "Current");
    layout.addComparison("Baseline", schedule::newUuid());
    layout.syncComparisonBars();
    layout.setModified(false);
    window.document->Modify(false);
  }

  // The notebook is the page's parent and owns it, so tests never delete it. Styles that a test
  // prepares are set before this call or before a row is chosen, since choosing a row is what
  // loads them into the controls.
  FormatBars* addPage() {
    auto* page = new FormatBars(window.host(), window.notebook);
    window.notebook->AddPage(page, "Bars");
    window.dialog->Fit();
    window.dialog->Show();
    wxtest::pumpPending();
    return page;
  }

  // Looks the style up in the layout at each call and returns the live record, so it shows the
  // page's edits at once. The name must exist, as the result is dereferenced.
  BarDrawingInfo& style(const std::string& name) { return *window.layout().getBar(name); }

  guitest::FormatPageWindow window;
};

}  // namespace

TEST_F(FormatBarsTest, OpensOnEveryStyleWithoutAppearanceControlsUntilARowIsChosen) {
  const std::vector<std::string> names = styleNames(window.layout());
  // The default set has seven styles, so an eighth can only come from the copies made in SetUp().
  ASSERT_GT(names.size(), 7u) << "comparison copies are in the layout";
  FormatBars* page = addPage();
  EXPECT_EQ(rowNames(*page), names);
  EXPECT_EQ(page->currentBar(), nullptr);
  const std::vector<wxWindowID> appearance = {FormatBars::kRegionPickerId, FormatBars::kTextTypeId,
                                              FormatBars::kEndpointShownId, FormatBars::kCenterShownId,
                                              FormatBars::kFontFaceId};
  for (const wxWindowID id : appearance) EXPECT_FALSE(shown(*page, id)) << id;
  EXPECT_TRUE(shown(*page, FormatBars::kGridId));
  EXPECT_TRUE(shown(*page, FormatBars::kResetId));

  // Any cell of a row chooses that row's style, by its name.
  const int comparison = static_cast<int>(names.size()) - 1;
  chooseRow(*page, comparison, 2);
  ASSERT_NE(page->currentBar(), nullptr);
  // The addresses are compared, not the values: the page works on the layout's own record, so an
  // edit needs no copying back.
  EXPECT_EQ(page->currentBar(), window.layout().getBars().back().get());
  EXPECT_TRUE(shown(*page, FormatBars::kRegionPickerId));
  wxStaticText* hint = nullptr;
  // The hint is found by its label among the picker's siblings. Changing the label's wording makes
  // the search come back empty and stops the test.
  for (wxWindow* child : page->FindWindow(FormatBars::kRegionPickerId)->GetParent()->GetChildren()) {
    if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel() == "Click region to configure") {
      hint = text;
    }
  }
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->IsShown());
  for (const wxWindowID id :
       {FormatBars::kTextTypeId, FormatBars::kEndpointShownId, FormatBars::kCenterShownId, FormatBars::kFontFaceId}) {
    EXPECT_FALSE(shown(*page, id)) << id;
  }

  // A region shows its section only, and the hint goes.
  click(*page, buttonOf(BarRegion::CenterBar));
  EXPECT_FALSE(hint->IsShown());
  EXPECT_TRUE(shown(*page, FormatBars::kCenterShownId));
  EXPECT_FALSE(shown(*page, FormatBars::kTextTypeId));
  EXPECT_FALSE(shown(*page, FormatBars::kEndpointShownId));
}

TEST_F(FormatBarsTest, TheGridsColumnsShareItsWidthAsTheTableSays) {
  FormatBars* page = addPage();
  auto* grid = pagetest::control<wxGrid>(*page, FormatBars::kGridId);
  ASSERT_NE(grid, nullptr);
  for (const int width : {400, 333}) {
    SCOPED_TRACE(width);
    // The outer size is asked for, but the columns share the inner one, so the difference between
    // them is added. With a grid 420 wide outside and 400 inside, a width of 333 asks for 353.
    grid->SetSize(wxSize(width + grid->GetSize().x - grid->GetClientSize().x, grid->GetSize().y));
    // The new size may take effect only after events have run, so the column widths are read once
    // the client width has arrived.
    ASSERT_TRUE(wxtest::pumpUntil([&] { return grid->GetClientSize().x == width; }));
    wxtest::pumpPending();
    const orvanto::GridColumnWidths expected = orvanto::barGridColumnWidths(width);
    EXPECT_EQ(grid->GetColSize(0), expected.name);
    EXPECT_EQ(grid->GetColSize(1), expected.description);
    EXPECT_EQ(grid->GetColSize(2), expected.appearance);
  }
}

TEST_F(FormatBarsTest, TheMiddleRightRegionLoadsAndStoresItsTextSlot) {
  schedule::TextInfo description;
  description.setType(schedule::TextInfo::Description);
  style("Bar Activity").setMiddleRightText(description);
  const BarDrawingInfo before = style("Bar Activity");
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  // The plain number pins the button's id itself. Calls through buttonOf() would follow along if
  // the ids or the order of regions moved; this one fails.
  click(*page, 12009);
  EXPECT_EQ(page->region(), BarRegion::MiddleRight);
  EXPECT_TRUE(shown(*page, FormatBars::kTextTypeId));
  auto* choice = pagetest::control<wxChoice>(*page, FormatBars::kTextTypeId);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetCount(), 18u);
  // A type's number is its position in the list, so choosing position 1 below must store
  // TextInfo::Id.
  EXPECT_EQ(choice->GetSelection(), schedule::TextInfo::Description);
  EXPECT_EQ(choice->GetString(1), "Activity ID");

  pagetest::choose(*page, FormatBars::kTextTypeId, 1);
  // The expected style is the old one with only the slot's type replaced, so comparing whole
  // styles also catches a change to any other slot or to the slot's font and colour.
  BarDrawingInfo expected = before;
  schedule::TextInfo id = description;
  id.setType(schedule::TextInfo::Id);
  expected.setMiddleRightText(id);
  EXPECT_EQ(style("Bar Activity"), expected) << "only the middle right slot changes";
}

// Showing gives a vector endpoint whether there was none or a text one, and hiding gives None even
// for a picture. In each case the outline must come out as solid opaque black, 1.0 wide, and the
// body as solid in the button's colour.
TEST_F(FormatBarsTest, EndpointEditsWriteAVisibleEndpointIntoTheChosenEnd) {
  struct Case {
    const char* name;
    int type;
    bool show;
    int storedType;
  };
  const std::vector<Case> cases = {
      {"a missing endpoint shown", EndpointInfo::None, true, EndpointInfo::Vector},
      {"a picture endpoint hidden", EndpointInfo::Bitmap, false, EndpointInfo::None},
      {"a text endpoint shown", EndpointInfo::Text, true, EndpointInfo::Vector},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndpointInfo start;
    start.setType(c.type);
    style("Bar Activity").setLeftEndpoint(start);
    const EndpointInfo right = style("Bar Activity").getRightEndpoint();
    // Each case gets a new page, added after the endpoint was set, so nothing shown for the
    // previous case is carried over.
    window.renewNotebook();
    FormatBars* page = addPage();
    chooseRow(*page, rowOf(*page, "Bar Activity"));
    click(*page, buttonOf(BarRegion::LeftEndpoint));
    auto* colour = pagetest::control<ColorButton>(*page, FormatBars::kEndpointColourId);
    ASSERT_NE(colour, nullptr);
    colour->setColour(wxColour(10, 20, 30));
    pagetest::tick(*page, FormatBars::kEndpointShownId, c.show);

    const EndpointInfo& stored = style("Bar Activity").getLeftEndpoint();
    EXPECT_EQ(stored.getType(), c.storedType);
    EXPECT_EQ(stored.getOutline(), schedule::LineStyle(schedule::rgb_t(0, 0, 0, 1), 1.0, schedule::LineStyle::Solid));
    EXPECT_EQ(stored.getBody().style, schedule::FillStyle::Solid);
    EXPECT_EQ(orvanto::toWxColour(stored.getBody().color), wxColour(10, 20, 30));
    EXPECT_EQ(style("Bar Activity").getRightEndpoint(), right) << "the other end stays";
  }
}

TEST_F(FormatBarsTest, TheShapeChoiceShowsUnknownShapesAsTriangleAndStoresByPosition) {
  EndpointInfo odd;
  odd.setType(EndpointInfo::Vector);
  odd.setShape(7);
  style("Bar Activity").setRightEndpoint(odd);
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::RightEndpoint));
  auto* shape = pagetest::control<wxChoice>(*page, FormatBars::kEndpointShapeId);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetStringSelection(), "Triangle");
  // The position in the list is stored as the shape's number: choosing entry 3 gives shape 3. The
  // first choice already replaces the unknown 7, which was merely displayed as a triangle.
  for (const int entry : {0, 3, 1}) {
    pagetest::choose(*page, FormatBars::kEndpointShapeId, entry);
    EXPECT_EQ(style("Bar Activity").getRightEndpoint().getShape(), entry) << shape->GetString(entry);
  }
  EXPECT_EQ(shape->GetString(0), "Square");
}

// Cancelling the colour dialog must not turn a transparent body solid.
TEST_F(FormatBarsTest, OnlyAChosenEndpointColourIsWritten) {
  // An accepted dialog can change the recent colours that all colour buttons share, and later
  // tests in the same process would see that.
  const guitest::SavedRecentColours saved;
  EndpointInfo hollow;
  hollow.setType(EndpointInfo::Vector);
  style("Bar Activity").setLeftEndpoint(hollow);
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::LeftEndpoint));
  // The answer puts red into the dialog's data even when it cancels, so an unchanged endpoint
  // shows that the result code decides, not the colour found in the dialog.
  wxTEST_DIALOG(click(*page, FormatBars::kEndpointColourId), guitest::ColourAnswer(*wxRED, wxID_CANCEL));
  EXPECT_EQ(style("Bar Activity").getLeftEndpoint(), hollow);

  wxTEST_DIALOG(click(*page, FormatBars::kEndpointColourId), guitest::ColourAnswer(wxColour(0, 128, 255), wxID_OK));
  const EndpointInfo& stored = style("Bar Activity").getLeftEndpoint();
  EXPECT_EQ(stored.getBody().style, schedule::FillStyle::Solid);
  EXPECT_EQ(orvanto::toWxColour(stored.getBody().color), wxColour(0, 128, 255));
}

TEST_F(FormatBarsTest, ATypedSizeAppliesOnlyAboveNothingWhileTheSpinAppliesAny) {
  EndpointInfo shown;
  shown.setType(EndpointInfo::Vector);
  shown.setSize(12, 12);
  style("Bar Activity").setLeftEndpoint(shown);
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::LeftEndpoint));
  // Reads the stored size afresh at each call. One control sets both dimensions: typing 20 turns
  // 12 by 12 into 20 by 20, a typed 0 leaves that alone, and a 0 from the spin event is stored as
  // 0 by 0.
  const auto size = [&] {
    const EndpointInfo& e = style("Bar Activity").getLeftEndpoint();
    return std::make_pair(e.getWidth(), e.getHeight());
  };
  type(*page, FormatBars::kEndpointSizeId, 20);
  EXPECT_EQ(size(), std::make_pair(20.0, 20.0));
  type(*page, FormatBars::kEndpointSizeId, 0);
  EXPECT_EQ(size(), std::make_pair(20.0, 20.0));
  spin(*page, FormatBars::kEndpointSizeId, 0);
  EXPECT_EQ(size(), std::make_pair(0.0, 0.0));
}

TEST_F(FormatBarsTest, CentreBarEditsAndATransparentBodysColour) {
  BarInfo hollow;
  hollow.setType(BarInfo::Rectangle);
  hollow.setHeight(9);
  style("Bar Activity").setBarInfo(hollow);
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::CenterBar));
  auto* colour = pagetest::control<ColorButton>(*page, FormatBars::kCenterColourId);
  ASSERT_NE(colour, nullptr);
  // The test gives the bar no body, and the button still has this colour to show. The last check
  // proves that showing it does not store it: the height, neck and visibility edits leave the body
  // as it was.
  EXPECT_EQ(colour->getColour(), orvanto::toWxColour(schedule::rgb_t(0.682, 0.98, 0.0, 1.0)));
  EXPECT_EQ(pagetest::control<wxSpinCtrl>(*page, FormatBars::kCenterHeightId)->GetValue(), 9);

  spin(*page, FormatBars::kCenterHeightId, 14);
  pagetest::tick(*page, FormatBars::kNeckId, true);
  pagetest::tick(*page, FormatBars::kCenterShownId, false);
  // Hiding the bar only sets its type to None; the height of 14 and the neck set just before stay
  // in the record.
  const BarInfo& stored = style("Bar Activity").getBarInfo();
  EXPECT_EQ(stored.getHeight(), 14);
  EXPECT_EQ(stored.getNonWorkBehavior(), BarInfo::NonWorkBehavior::Neck);
  EXPECT_EQ(stored.getType(), BarInfo::None);
  EXPECT_EQ(stored.getBody(), hollow.getBody()) << "no colour chosen, none written";
}

TEST_F(FormatBarsTest, ResetGivesTheDefaultStylesWithNoneChosen) {
  // A second layout filled with the default styles is the yardstick, so the test need not spell
  // out their names or descriptions.
  schedule::Layout fresh("Fresh", schedule::newUuid());
  fresh.createDefaultBars();
  const std::vector<std::string> defaults = styleNames(fresh);
  ASSERT_EQ(defaults.size(), 7u);
  // The layout is moved away from the defaults in three ways: a style is added, the comparison
  // copies are removed and a default style's description is edited.
  window.layout().addBar(std::make_shared<BarDrawingInfo>("Mine", "my own"));
  window.layout().removeComparisonBars();
  window.layout().getBar("Bar Activity")->setDescription("edited");
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Mine"));
  click(*page, buttonOf(BarRegion::CenterBar));

  click(*page, FormatBars::kResetId);
  EXPECT_EQ(page->currentBar(), nullptr);
  // The region outlives the reset although no style is chosen any more. The centre bar's controls
  // can therefore still send events, which the end of this test relies on.
  EXPECT_EQ(page->region(), BarRegion::CenterBar);
  const std::vector<std::string> names = styleNames(window.layout());
  // Only the first seven names are compared with the defaults, since comparison copies may follow
  // them.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7), defaults);
  EXPECT_EQ(rowNames(*page), names);
  EXPECT_EQ(window.layout().getBar("Bar Activity")->getDescription(), fresh.getBar("Bar Activity")->getDescription());

  // Until a row is chosen again, the controls change nothing.
  const std::vector<BarDrawingInfo> afterReset = valuesOf(window.layout());
  spin(*page, FormatBars::kCenterHeightId, 33);
  pagetest::tick(*page, FormatBars::kCenterShownId, false);
  EXPECT_EQ(valuesOf(window.layout()), afterReset);
}

TEST_F(FormatBarsTest, RevertPutsBackEveryRecordAndTheListAfterAReset) {
  // Two snapshots are needed. The pointers show whether the layout holds the same records again,
  // but they stay equal when a record is edited in place; the copied values catch that.
  const std::vector<std::shared_ptr<BarDrawingInfo>> records = window.layout().getBars();
  const std::vector<BarDrawingInfo> values = valuesOf(window.layout());
  FormatBars* page = addPage();
  EXPECT_FALSE(page->hasChanged());
  // Both rounds use the same page, so the second also shows that a page can be edited and reverted
  // again after a first revert.
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "with a reset" : "edits only");
    chooseRow(*page, rowOf(*page, "Bar Activity"));
    click(*page, buttonOf(BarRegion::TopLeft));
    pagetest::choose(*page, FormatBars::kTextTypeId, schedule::TextInfo::TotalFloat);
    click(*page, buttonOf(BarRegion::CenterBar));
    spin(*page, FormatBars::kCenterHeightId, 31);
    // A second style is edited too, so the revert has more than the currently chosen record to
    // restore.
    chooseRow(*page, static_cast<int>(records.size()) - 1);
    pagetest::tick(*page, FormatBars::kNeckId, true);
    if (reset) click(*page, FormatBars::kResetId);
    EXPECT_TRUE(page->hasChanged());

    page->revert();
    EXPECT_FALSE(page->hasChanged());
    EXPECT_EQ(window.layout().getBars(), records) << "the same records, which the chart holds";
    EXPECT_EQ(valuesOf(window.layout()), values);
    EXPECT_FALSE(window.layout().isModified());
    EXPECT_EQ(rowNames(*page), styleNames(window.layout()));
    EXPECT_EQ(page->currentBar(), nullptr);
  }
}

// The window marks an edit on OK, and takes it back on Cancel.
TEST_F(FormatBarsTest, TheWindowMarksEditsOnOkAndRevertsThemOnCancel) {
  const std::vector<BarDrawingInfo> values = valuesOf(window.layout());
  // Cancel has to come first: it leaves the layout as it was. After OK the height of 27 stays, and
  // a comparison with `values` would no longer hold.
  for (const int button : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
    window.view->updates.clear();
    orvanto::OptionsWindow options(window.host(), window.parent, orvanto::formatpage::Bars);
    auto* page = dynamic_cast<FormatBars*>(options.getPage(orvanto::formatpage::Bars));
    ASSERT_NE(page, nullptr);
    options.Show();
    wxtest::pumpPending();
    chooseRow(*page, rowOf(*page, "Bar Activity"));
    click(*page, buttonOf(BarRegion::CenterBar));
    spin(*page, FormatBars::kCenterHeightId, 27);
    EXPECT_FALSE(window.layout().isModified()) << "edits are marked on OK, not as they are made";
    wxCommandEvent event(wxEVT_BUTTON, button);
    event.SetEventObject(options.FindWindow(button));
    options.FindWindow(button)->GetEventHandler()->ProcessEvent(event);
    if (button == wxID_OK) {
      EXPECT_EQ(style("Bar Activity").getBarInfo().getHeight(), 27);
      EXPECT_TRUE(window.layout().isModified());
      EXPECT_TRUE(window.document->IsModified());
    } else {
      EXPECT_EQ(valuesOf(window.layout()), values);
      EXPECT_FALSE(window.document->IsModified());
      // The list was emptied before the window opened, so a single entry also means that the edits
      // themselves sent the view no update.
      EXPECT_EQ(window.view->updates, std::vector<std::string>{"256 all formats window cancel"});
    }
  }
}

// Redrawing the region pictures inside a paint would paint again without
// end; once shown, an idle page stays still.
TEST_F(FormatBarsTest, AnIdlePageBarelyPaints) {
  orvanto::OptionsWindow options(window.host(), window.parent, orvanto::formatpage::Bars);
  auto* page = dynamic_cast<FormatBars*>(options.getPage(orvanto::formatpage::Bars));
  ASSERT_NE(page, nullptr);
  options.Show();
  wxtest::pumpPending();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::LeftEndpoint));
  // The condition is never true, so this runs events for the whole 300 ms and lets the painting
  // caused by showing and choosing finish before the count starts.
  wxtest::pumpUntil([] { return false; }, std::chrono::milliseconds(300));
  int paints = 0;
  const auto count = [&paints](wxPaintEvent& event) {
    ++paints;
    // Skipping passes the event on to the handlers that do the painting; the counter only listens.
    event.Skip();
  };
  page->Bind(wxEVT_PAINT, count);
  // Paint events do not travel up to the parent, so each region button needs a counter of its own
  // besides the page's.
  for (int k = 0; k < orvanto::kBarRegionCount; ++k)
    page->FindWindow(FormatBars::kFirstRegionId + k)->Bind(wxEVT_PAINT, count);
  const int draws = page->previewDraws();
  wxtest::pumpUntil([] { return false; }, std::chrono::seconds(1));
  // A few stray paints from the system are tolerated, but the number of drawn previews may not
  // move at all: a paint may show an existing picture, not draw a new one.
  EXPECT_LE(paints, 3);
  EXPECT_EQ(page->previewDraws(), draws);
  // The pictures are the chosen style's: the left endpoint region is framed.
  const wxBitmap picture = page->regionBitmap(BarRegion::LeftEndpoint);
  ASSERT_TRUE(picture.IsOk());
  const wxImage image = picture.ConvertToImage();
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  // The pixel at x = 2, halfway down, lies on the frame's left side. The highlight colour is
  // rebuilt from its three channels so that its alpha plays no part in the comparison.
  EXPECT_EQ(wxColour(image.GetRed(2, image.GetHeight() / 2), image.GetGreen(2, image.GetHeight() / 2),
                     image.GetBlue(2, image.GetHeight() / 2)),
            wxColour(highlight.Red(), highlight.Green(), highlight.Blue()));
}

// A row's sample, drawn by the grid's renderer into a picture.
TEST_F(FormatBarsTest, TheSampleRendererDrawsTheRowsStyleAndLeavesAMissingOneAlone) {
  BarInfo red;
  red.setType(BarInfo::Rectangle);
  red.setHeight(10);
  red.setBody(schedule::FillStyle(schedule::rgb_t(1, 0, 0, 1), schedule::FillStyle::Solid));
  style("Bar Activity").setBarInfo(red);
  FormatBars* page = addPage();
  auto* grid = pagetest::control<wxGrid>(*page, FormatBars::kGridId);
  ASSERT_NE(grid, nullptr);
  wxGridCellRenderer* renderer = grid->GetCellRenderer(rowOf(*page, "Bar Activity"), 2);
  ASSERT_NE(dynamic_cast<orvanto::GridCellBarRenderer*>(renderer), nullptr);
  // This one attribute serves for every row drawn below. Its white background differs from the
  // blue that the bitmap is cleared to, so a pixel tells whether the renderer painted the cell at
  // all.
  wxGridCellAttr* attr = grid->GetOrCreateCellAttr(0, 2);
  attr->SetBackgroundColour(*wxWHITE);

  const auto drawRow = [&](int row) {
    // In a cell 21 high, a bar 10 high centred on the middle covers roughly y = 5 to 15. The point
    // (40, 10) is therefore inside the bar and (40, 1) above it.
    wxBitmap bitmap(80, 21, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    renderer->Draw(*grid, *attr, dc, wxRect(0, 0, 80, 21), row, 2, false);
    // The bitmap is released from the device context before it is converted, so that the finished
    // drawing is what gets read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  {
    const wxImage image = drawRow(rowOf(*page, "Bar Activity"));
    // The bar's middle is red; above it the cell's white background.
    EXPECT_GT(image.GetRed(40, 10), 200);
    // White would pass the test on red as well, so the low blue value is what tells the bar from
    // the cell's background.
    EXPECT_LT(image.GetBlue(40, 10), 60);
    EXPECT_EQ(wxColour(image.GetRed(40, 1), image.GetGreen(40, 1), image.GetBlue(40, 1)), *wxWHITE);
  }
  {
    // Only the name in the grid is changed, not the layout. The renderer goes by that name, so row
    // 0 now has no style to draw.
    grid->SetCellValue(0, 0, "No such style");
    LogCapture log;
    const wxImage first = drawRow(0);
    drawRow(0);
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Bar grid cell render failed"), 1) << "once per name, not per paint";
    EXPECT_EQ(wxColour(first.GetRed(40, 10), first.GetGreen(40, 10), first.GetBlue(40, 10)), *wxBLUE)
        << "not even the background";
  }
  wxMemoryDC none;
  // The size is the same fixed one even for row 0, whose style cannot be found, and for a device
  // context without a bitmap.
  EXPECT_EQ(renderer->GetBestSize(*grid, *attr, none, 0, 2), wxSize(50, 20));
  // The grid handed out both the attribute and the renderer with a reference added for the caller,
  // so each is given back once.
  attr->DecRef();
  renderer->DecRef();
}

// The window is fitted before any row is chosen; the group that a choice
// shows must still find its room, not run under "Reset to defaults".
TEST_F(FormatBarsTest, TheWindowMakesRoomForTheGroupShownOnceARowIsChosen) {
  orvanto::OptionsWindow options(window.host(), window.parent, orvanto::formatpage::Bars);
  auto* page = dynamic_cast<FormatBars*>(options.getPage(orvanto::formatpage::Bars));
  ASSERT_NE(page, nullptr);
  options.Show();
  wxtest::pumpPending();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  // The three regions stand for the three kinds of section: endpoint, text and centre bar. Each
  // puts different controls into the group, so the room is checked for each.
  for (const BarRegion region : {BarRegion::LeftEndpoint, BarRegion::TopLeft, BarRegion::CenterBar}) {
    SCOPED_TRACE(static_cast<int>(region));
    click(*page, buttonOf(region));
    wxtest::pumpPending();
    const wxRect picker = page->FindWindow(FormatBars::kRegionPickerId)->GetParent()->GetRect();
    const wxRect reset = page->FindWindow(FormatBars::kResetId)->GetRect();
    // The two checks belong together: the group must end above the button, and the button must not
    // have been pushed out of the page's visible area to achieve that.
    EXPECT_LT(picker.GetBottom(), reset.GetTop());
    EXPECT_LE(reset.GetBottom(), page->GetClientSize().y);
  }
}

// The font dialog starts from the slot's font; a chosen font is stored with
// the slot's colour kept, and a cancelled one changes nothing.
TEST_F(FormatBarsTest, TheFontDialogSetsTheSlotsFontAndKeepsItsColour) {
  schedule::TextInfo slot;
  slot.setType(schedule::TextInfo::Id);
  slot.setColor(schedule::rgb_t(0, 0.5, 0, 1));
  style("Bar Activity").setBottomLeftText(slot);
  FormatBars* page = addPage();
  chooseRow(*page, rowOf(*page, "Bar Activity"));
  click(*page, buttonOf(BarRegion::BottomLeft));
  const wxFont georgia(wxFontInfo(11).Family(wxFONTFAMILY_ROMAN).Bold().FaceName("Georgia"));
  wxFont initial;
  // The answer fills in Georgia and red even when it cancels, so the untouched slot shows that the
  // page goes by the result code. No font was set on the slot, and the dialog still starts from
  // Arial.
  wxTEST_DIALOG(click(*page, FormatBars::kFontId), guitest::FontAnswer(georgia, *wxRED, wxID_CANCEL, &initial));
  EXPECT_EQ(initial.GetFaceName(), "Arial");
  EXPECT_EQ(style("Bar Activity").getBottomLeftText(), slot);

  // Red comes back from the dialog with the font, but only the face, the 11 points and the weight
  // are taken over; the slot keeps its green and its type.
  wxTEST_DIALOG(click(*page, FormatBars::kFontId), guitest::FontAnswer(georgia, *wxRED, wxID_OK));
  const schedule::TextInfo& stored = style("Bar Activity").getBottomLeftText();
  EXPECT_EQ(stored.getFont().face, "Georgia");
  EXPECT_EQ(stored.getFont().points, 11);
  EXPECT_EQ(stored.getFont().weight, schedule::font_t::Bold);
  EXPECT_EQ(stored.getColor(), slot.getColor());
  EXPECT_EQ(stored.getType(), schedule::TextInfo::Id);
}
