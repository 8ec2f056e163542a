/*
 * Drives the timescale page of the Format window through its real controls and checks where an
 * edit arrives, and when. An edit goes at once into the page's working tiers, the preview and the
 * document's modified flag, while the layout and the project window's own header wait for
 * `apply()`. The fixture's helpers find a tier's control by id, set its value and send the event a
 * user's action would send. Colour and font dialogs are answered by the test, so none waits for
 * input.
 */
#include "dialogs/formattimescalesdlg.h"
#include "actor.h"
#include "box.h"
#include "controls/colorbutton.h"
#include "controls/fontbutton.h"
#include "dialogs/formathost.h"
#include "dialogs/layoutfontpicker.h"
#include "dialogs/timescaletier.h"
#include "document/projectdocument.h"
#include "fontcolouranswers.h"
#include "formatpagewindow.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/timescalewindow.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using orvanto::ColorButton;
using orvanto::FormatTimescalesDlg;
using orvanto::TimescaleTier;

namespace {

// Supplies a project window with clean modified flags, plus the helpers that act on a tier's
// controls. Tests share no state, since GoogleTest makes a new fixture for each.
class FormatTimescalesTest : public testing::Test {
 protected:
  // Without a view the host and notebook are null too, so the test stops here. Both modified flags
  // are cleared so that a flag found set later comes from the test's own steps.
  void SetUp() override {
    ASSERT_NE(window.view, nullptr);
    window.layout().setModified(false);
    window.document->Modify(false);
  }

  // The notebook is the page's parent and deletes it; the returned pointer is good until the
  // notebook is renewed.
  FormatTimescalesDlg* addPage() {
    auto* page = new FormatTimescalesDlg(window.host(), window.notebook);
    window.notebook->AddPage(page, "Timescale");
    return page;
  }

  // Finds a control inside one tier, so the same id in another tier is not picked up. An absent
  // control and one of another type both give a null cast and throw, which ends the test with the
  // id in the message.
  template <typename Control>
  static Control& control(TimescaleTier& tier, wxWindowID id) {
    auto* found = dynamic_cast<Control*>(tier.FindWindow(id));
    if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *found;
  }

  // Picks a unit as a user would. `SetSelection` sends no event by itself, so the choice event is
  // built by hand with the index and text a real pick carries. A unit that is not offered fails
  // the test before anything is selected; the assertion leaves just this helper, and the caller
  // goes on.
  static void display(TimescaleTier& tier, const wxString& unit) {
    auto& choice = control<wxChoice>(tier, TimescaleTier::kDisplayId);
    const int index = choice.FindString(unit);
    ASSERT_NE(index, wxNOT_FOUND) << unit;
    choice.SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetEventObject(&choice);
    event.SetInt(index);
    event.SetString(unit);
    choice.ProcessWindowEvent(event);
  }

  // `SetValue` changes the box without sending an event, so the handler would not run unless the
  // event followed. The value is set first, so a handler reading either the box or the event sees
  // the same state.
  static void showTier(TimescaleTier& tier, bool shown) {
    auto& box = control<wxCheckBox>(tier, TimescaleTier::kShownId);
    box.SetValue(shown);
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(shown ? 1 : 0);
    box.ProcessWindowEvent(event);
  }

  // Takes any window, since colour buttons and the font picker's inner button are both driven this
  // way. The handler runs before this returns, including any modal dialog it opens.
  static void click(wxWindow& button) {
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
  }

  // Lists the actors in the tier box, one for each band shown. Tests use the count to see which
  // bands are there and compare the pointers to see whether a band was rebuilt.
  static std::vector<zorbel::ActorPtr> actorsOf(const orvanto::TimescaleWindow& timescale) {
    std::vector<zorbel::ActorPtr> actors;
    for (const auto& child : timescale.getTierBox()->getChildren()) actors.push_back(child.actor);
    return actors;
  }

  static orvanto::TimescaleWindow& previewOf(FormatTimescalesDlg& page) {
    auto* preview = dynamic_cast<orvanto::TimescaleWindow*>(page.getPreview().window());
    if (preview == nullptr) throw std::runtime_error("the preview is no timescale window");
    return *preview;
  }

  // Declared before `window`, so it is destroyed after it: the saved colours outlast the page and
  // the project window.
  const guitest::SavedRecentColours savedColours;
  guitest::FormatPageWindow window;
};

}  // namespace

// Hours is not among the offered units, so the second tier opens with nothing selected. The test
// then applies without touching a control and compares the whole set of tiers, which shows that an
// empty selection does not overwrite the stored unit.
TEST_F(FormatTimescalesTest, OpensOnTheLayoutsTiersWithTheFirstTierSelected) {
  schedule::TimescaleTiers tiers = window.layout().getTimescaleTiers();
  tiers.tiers[0].unit = schedule::BaseUnit::Years;
  tiers.tiers[1].unit = schedule::BaseUnit::Hours;
  tiers.tiers[2].unit = schedule::BaseUnit::Days;
  tiers.tiers[2].backgroundColor = {1.0, 0.0, 0.0, 1.0};
  tiers.tiers[2].font = {"Georgia", 10, schedule::font_t::Roman, schedule::font_t::Bold, schedule::font_t::NormalStyle,
                         false};
  window.layout().setTimescaleTiers(tiers);
  // Starts the page on a layout that is unmodified again after the setup above.
  window.layout().setModified(false);
  FormatTimescalesDlg* page = addPage();

  EXPECT_EQ(page->getNotebook()->GetId(), FormatTimescalesDlg::kNotebookId);
  EXPECT_EQ(page->getNotebook()->GetSelection(), 0);
  ASSERT_EQ(page->getNotebook()->GetPageCount(), 3u);
  EXPECT_EQ(page->getNotebook()->GetPageText(2), "Tier 3");
  const wxArrayString items = page->getTier(0)->getDisplay()->GetStrings();
  EXPECT_EQ(std::vector<wxString>(items.begin(), items.end()),
            (std::vector<wxString>{"Years", "Months", "Weeks", "Days"}));
  EXPECT_EQ(page->getTier(0)->getDisplay()->GetStringSelection(), "Years");
  EXPECT_EQ(page->getTier(1)->getDisplay()->GetSelection(), wxNOT_FOUND) << "hours are not offered";
  EXPECT_EQ(page->getTier(2)->getDisplay()->GetStringSelection(), "Days");
  EXPECT_EQ(control<ColorButton>(*page->getTier(2), TimescaleTier::kBackgroundId).getColour(), *wxRED);
  EXPECT_EQ(control<orvanto::LayoutFontPicker>(*page->getTier(2), TimescaleTier::kFontId).getDescription()->GetLabel(),
            "Georgia - 10 point - Bold");
  EXPECT_EQ(actorsOf(previewOf(*page)).size(), 3u);
  EXPECT_FALSE(window.document->IsModified()) << "opening the page is no edit";

  // An unoffered unit is kept unless the planner picks another.
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getTimescaleTiers(), tiers);
}

// Follows one edit through both stages: working copy and document flag first, then layout, view
// update and header on apply.
TEST_F(FormatTimescalesTest, ATierChangeReachesTheLayoutAndTheViewsHeaderOnlyOnApply) {
  const schedule::TimescaleTiers before = window.layout().getTimescaleTiers();
  orvanto::TimescaleWindow& header = *window.view->getTimescaleWindow();
  // Taken before the edit, as the header's actors are compared by pointer with those found after
  // `apply()`.
  const std::vector<zorbel::ActorPtr> headerBefore = actorsOf(header);
  ASSERT_EQ(headerBefore.size(), 3u);
  FormatTimescalesDlg* page = addPage();

  display(*page->getTier(1), "Weeks");
  EXPECT_EQ(page->getWorkingTiers().tiers[1].unit, schedule::BaseUnit::Weeks);
  EXPECT_TRUE(window.document->IsModified()) << "a tier edit marks the document at once";
  EXPECT_EQ(window.layout().getTimescaleTiers(), before) << "the layout waits for apply";
  EXPECT_TRUE(window.view->updates.empty());

  ASSERT_TRUE(page->apply());
  const schedule::TimescaleTiers& after = window.layout().getTimescaleTiers();
  EXPECT_EQ(after.tiers[1].unit, schedule::BaseUnit::Weeks);
  // The neighbours must come through unchanged, although apply writes the tiers back as one set.
  EXPECT_EQ(after.tiers[0], before.tiers[0]);
  EXPECT_EQ(after.tiers[2], before.tiers[2]);
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_EQ(window.view->updates, std::vector<std::string>{"4096 formatting timescale"});
  const std::vector<zorbel::ActorPtr> headerAfter = actorsOf(header);
  ASSERT_EQ(headerAfter.size(), 3u);
  // The count is three before and after, so a different pointer is what tells a rebuilt band from
  // one left alone.
  EXPECT_NE(headerAfter[1], headerBefore[1]) << "the view's header was built again";
}

// Apply does not compare old and new tiers: equal values still set both modified flags and send
// the views one update.
TEST_F(FormatTimescalesTest, ApplyWithoutAChangeStillRewritesTheTiersAndTellsTheViews) {
  const schedule::TimescaleTiers before = window.layout().getTimescaleTiers();
  FormatTimescalesDlg* page = addPage();
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getTimescaleTiers(), before);
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
  EXPECT_EQ(window.view->updates, std::vector<std::string>{"4096 formatting timescale"});
}

// The dialog answers with green but ends in Cancel, so the result code must decide and not the
// colour. The button, the working tiers and the document flag all have to stay as they were.
TEST_F(FormatTimescalesTest, ACancelledColourDialogChangesNothing) {
  FormatTimescalesDlg* page = addPage();
  const schedule::TimescaleTiers working = page->getWorkingTiers();
  auto& background = control<ColorButton>(*page->getTier(0), TimescaleTier::kBackgroundId);
  const wxColour shown = background.getColour();
  wxTEST_DIALOG(click(background), guitest::ColourAnswer(*wxGREEN, wxID_CANCEL));
  EXPECT_EQ(background.getColour(), shown);
  EXPECT_EQ(page->getWorkingTiers(), working);
  EXPECT_FALSE(window.document->IsModified());
}

// Each tier writes its own working copy and no other; the preview shows the
// copies at once.
TEST_F(FormatTimescalesTest, EachTierEditsOnlyItsOwnCopy) {
  // `tier` is a zero-based index, so "tier 3 foreground" uses 2. `edit` works the controls, while
  // `expected` makes the same change directly on a tier's data.
  struct Case {
    const char* name;
    int tier;
    std::function<void(FormatTimescalesTest&, TimescaleTier&)> edit;
    std::function<void(schedule::TimescaleTierSpec&)> expected;
  };
  const std::vector<Case> cases = {
      {"tier 3 foreground", 2,
       [](FormatTimescalesTest&, TimescaleTier& tier) {
         wxTEST_DIALOG(click(control<ColorButton>(tier, TimescaleTier::kForegroundId)),
                       guitest::ColourAnswer(wxColour(0, 0, 255), wxID_OK));
       },
       [](schedule::TimescaleTierSpec& spec) { spec.fontColor = orvanto::fromWxColour(wxColour(0, 0, 255)); }},
      {"tier 1 background", 0,
       [](FormatTimescalesTest&, TimescaleTier& tier) {
         wxTEST_DIALOG(click(control<ColorButton>(tier, TimescaleTier::kBackgroundId)),
                       guitest::ColourAnswer(wxColour(255, 0, 0), wxID_OK));
       },
       [](schedule::TimescaleTierSpec& spec) { spec.backgroundColor = orvanto::fromWxColour(wxColour(255, 0, 0)); }},
      {"tier 2 font", 1,
       [](FormatTimescalesTest&, TimescaleTier& tier) {
         const wxFont georgia(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().FaceName("Georgia"));
         // The click goes to the button inside the picker, not to the picker. The answer brings a
         // colour along with the font, but the expected tiers differ in the font alone.
         wxTEST_DIALOG(click(*control<orvanto::LayoutFontPicker>(tier, TimescaleTier::kFontId).getButton()),
                       guitest::FontAnswer(georgia, *wxBLACK, wxID_OK));
       },
       [](schedule::TimescaleTierSpec& spec) {
         spec.font = {"Georgia", 14, schedule::font_t::Roman, schedule::font_t::Bold, schedule::font_t::NormalStyle,
                      false};
       }},
      {"tier 3 display", 2, [](FormatTimescalesTest&, TimescaleTier& tier) { display(tier, "Months"); },
       [](schedule::TimescaleTierSpec& spec) { spec.unit = schedule::BaseUnit::Months; }},
      {"tier 1 hidden", 0, [](FormatTimescalesTest&, TimescaleTier& tier) { showTier(tier, false); },
       [](schedule::TimescaleTierSpec& spec) { spec.shown = false; }},
  };
  // No case applies its edit, so the layout keeps its tiers and each new page starts from the same
  // values. The document flag is cleared every time, because the previous case left it set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.document->Modify(false);
    window.renewNotebook();
    FormatTimescalesDlg* page = addPage();
    // Copied before the edit and changed in one tier. Comparing the whole set afterwards therefore
    // checks the edited tier and also that the other two did not move.
    schedule::TimescaleTiers expected = page->getWorkingTiers();
    c.expected(expected.tiers[c.tier]);
    c.edit(*this, *page->getTier(c.tier));
    EXPECT_EQ(page->getWorkingTiers(), expected);
    EXPECT_TRUE(window.document->IsModified());
  }
}

// Hides the middle band and expects the preview to go from three actors to two and to ask for less
// height, while the layout still has the tier shown.
TEST_F(FormatTimescalesTest, ClearingShownTakesTheBandOutOfThePreviewAtOnce) {
  FormatTimescalesDlg* page = addPage();
  orvanto::TimescaleWindow& preview = previewOf(*page);
  const std::vector<zorbel::ActorPtr> before = actorsOf(preview);
  ASSERT_EQ(before.size(), 3u);
  // Measured with three bands showing; the later check needs just a smaller value, so it does not
  // depend on a band's exact height.
  const int height = preview.GetMinSize().y;

  showTier(*page->getTier(1), false);
  const std::vector<zorbel::ActorPtr> after = actorsOf(preview);
  EXPECT_EQ(after.size(), 2u);
  EXPECT_LT(preview.GetMinSize().y, height) << "the preview takes the height of two bands";
  EXPECT_FALSE(control<wxCheckBox>(*page->getTier(1), TimescaleTier::kShownId).GetValue());
  EXPECT_TRUE(window.layout().getTimescaleTiers().tiers[1].shown) << "the layout waits for apply";

  // Cancel: the window drops the page, the layout keeps its tier; the
  // document stays marked.
  window.renewNotebook();
  // Lets the old dialog's queued deletion run, so the checks below also cover anything the page
  // does as it goes. `page` and `preview` belong to that dialog and must not be used from here on.
  wxtest::pumpPending();
  EXPECT_TRUE(window.layout().getTimescaleTiers().tiers[1].shown);
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
}
