/*
 * Works the sightlines page through its real controls and checks what it shows, which controls it
 * enables and what it stores. A test sets up the layout's Sightlines record, opens the page,
 * changes controls and compares the whole record after apply(). The page takes its values from the
 * record when it is built, so a record has to be set before open() or reopen(). A host wrapped
 * around the window's own counts how often the chart's caches are cleared and passes every call
 * on.
 */
#include "dialogs/sightlinespanel.h"

#include "controls/colorbutton.h"
#include "dialogs/formathost.h"
#include "document/projectdocument.h"
#include "formatpagewindow.h"
#include "layout/layout.h"
#include "pagecontrols.h"
#include "uuid.h"

#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using orvanto::ColorButton;
using orvanto::SightlinesPanel;
using pagetest::choose;
using pagetest::control;
using pagetest::press;
using pagetest::tick;
using schedule::BaseUnit;
using schedule::Sightlines;

namespace {

// The tests find the page's controls by these numbers, so each has to equal the id the page gives
// its control. The values are written out because they do not run without a gap: 10006 is not
// among them.
enum : int {
  kBackground = 10004,
  kBorder = 10005,
  kProjectStart = 10007,
  kDataDate = 10008,
  kMajor = 10009,
  kMinor = 10010,
  kMajorLineType = 10011,
  kMajorColour = 10012,
  kMajorSpread = 10013,
  kMajorUnit = 10014,
  kMinorLineType = 10015,
  kMinorColour = 10016,
  kMinorSpread = 10017,
  kMinorUnit = 10018,
  kProjectStartColour = 10019,
  kDataDateColour = 10020,
  kToday = 10021,
  kTodayColour = 10022,
  kProjectStartLineType = 10023,
  kDataDateLineType = 10024,
  kTodayLineType = 10025,
  kProjectFinish = 10026,
  kProjectFinishColour = 10027,
  kProjectFinishLineType = 10028,
  kPerActivity = 10029,
  kShared = 10030,
};

// The window's host, counting how often the chart was told to forget its
// caches.
class CountingHost : public orvanto::FormatHost {
 public:
  // Keeps only a reference, so the wrapped host has to outlive this one.
  explicit CountingHost(orvanto::FormatHost& host) : host_(host) {}
  orvanto::ProjectDocument& document() override { return host_.document(); }
  void holdUpdates() override { host_.holdUpdates(); }
  void releaseUpdates() override { host_.releaseUpdates(); }
  std::unique_ptr<orvanto::TimescalePreview> makeTimescalePreview(wxWindow* parent,
                                                                  const schedule::TimescaleTiers* tiers) override {
    return host_.makeTimescalePreview(parent, tiers);
  }
  void timescaleTiersChanged() override { host_.timescaleTiersChanged(); }
  void refreshEditPanes(bool rebuildCodes) override { host_.refreshEditPanes(rebuildCodes); }
  // Counted and then passed on, so that the page has its usual effect on the window while the test
  // can tell how often it asked.
  void clearVisualizerCaches() override {
    ++cacheClears;
    host_.clearVisualizerCaches();
  }
  void showHelp(int section) override { host_.showHelp(section); }

  int cacheClears = 0;

 private:
  orvanto::FormatHost& host_;
};

class SightlinesPage : public ::testing::Test {
 protected:
  // The notebook is the panel's parent and destroys it, so the fixture keeps a plain pointer. Each
  // call builds a new panel, which then shows the record stored at that moment.
  SightlinesPanel& open() {
    page = new SightlinesPanel(host, window.notebook);
    window.notebook->AddPage(page, "Sightlines");
    return *page;
  }
  // After the notebook is renewed the old page pointer must not be used. open() replaces it at
  // once.
  void reopen() {
    window.renewNotebook();
    open();
  }
  // Returns a copy, so a test can change the result freely, and the layout sees the change only
  // through setSightlines().
  Sightlines stored() { return window.layout().getSightlines(); }
  // Gives an empty string when the choice has nothing selected, which is why the test of unoffered
  // values asks for the selection's index instead.
  std::string selected(int id) { return control<wxChoice>(*page, id)->GetStringSelection().utf8_string(); }
  // IsEnabled also answers false when a parent of the control is disabled, so this tells whether
  // the user could work it.
  bool enabled(int id) { return page->FindWindow(id)->IsEnabled(); }
  // The two "Every" labels, major first.
  std::vector<wxStaticText*> everyLabels() {
    // The labels are found by their text, since there is no id for them here. They are looked for
    // two levels down, among the children of the page's children, and come out in the order in
    // which those windows are held.
    std::vector<wxStaticText*> labels;
    for (wxWindow* child : page->GetChildren()) {
      for (wxWindow* inner : child->GetChildren()) {
        auto* text = dynamic_cast<wxStaticText*>(inner);
        if (text != nullptr && text->GetLabel() == "Every") labels.push_back(text);
      }
    }
    return labels;
  }

  // Declared before the counting host, whose initializer calls it. The reverse order would use a
  // window that is not built yet.
  guitest::FormatPageWindow window;
  CountingHost host{window.host()};
  // Null until a test calls open().
  SightlinesPanel* page = nullptr;
};

// Holds all the ids listed above. A control added to the page has to be added here too, or the
// test of a new layout will not look at it.
const int kEveryControl[] = {kProjectStart,
                             kProjectStartColour,
                             kProjectStartLineType,
                             kProjectFinish,
                             kProjectFinishColour,
                             kProjectFinishLineType,
                             kDataDate,
                             kDataDateColour,
                             kDataDateLineType,
                             kToday,
                             kTodayColour,
                             kTodayLineType,
                             kMajor,
                             kMajorColour,
                             kMajorLineType,
                             kMajorSpread,
                             kMajorUnit,
                             kMinor,
                             kMinorColour,
                             kMinorLineType,
                             kMinorSpread,
                             kMinorUnit,
                             kBackground,
                             kBorder,
                             kPerActivity,
                             kShared};

}  // namespace

TEST_F(SightlinesPage, ANewLayoutOpensWithOnlyTodaysControlsDisabled) {
  ASSERT_NE(window.view, nullptr);
  // The expectations below are the values of a new layout, so the test first makes sure that the
  // window's layout still has them.
  ASSERT_EQ(stored(), schedule::Layout("New", schedule::newUuid()).getSightlines());
  open();
  for (const int id : kEveryControl) {
    // Today's line is off in a new layout, which disables its colour and line type. Its check box
    // is not among the exceptions, since it has to stay enabled for the line to be turned on.
    const bool today = id == kTodayColour || id == kTodayLineType;
    EXPECT_EQ(enabled(id), !today) << id;
  }
  EXPECT_FALSE(control<wxCheckBox>(*page, kToday)->GetValue());
  EXPECT_TRUE(control<wxCheckBox>(*page, kProjectStart)->GetValue());
  EXPECT_EQ(selected(kProjectStartLineType), "Dotted");
  EXPECT_EQ(selected(kTodayLineType), "Dotted");
  EXPECT_EQ(selected(kMajorLineType), "Short Dash");
  EXPECT_EQ(selected(kMajorUnit), "Years");
  EXPECT_EQ(selected(kMinorLineType), "Dotted");
  EXPECT_EQ(selected(kMinorUnit), "Months");
  EXPECT_EQ(control<wxSpinCtrl>(*page, kMajorSpread)->GetValue(), 1);
  EXPECT_EQ(control<ColorButton>(*page, kDataDateColour)->getColour(), wxColour(0, 174, 250));
  EXPECT_EQ(control<ColorButton>(*page, kBackground)->getColour(), wxColour(250, 250, 250));
  EXPECT_TRUE(control<wxRadioButton>(*page, kPerActivity)->GetValue());
  for (wxStaticText* every : everyLabels()) EXPECT_TRUE(every->IsEnabled());
}

TEST_F(SightlinesPage, EachCheckBoxEnablesItsOwnRowOnly) {
  ASSERT_NE(window.view, nullptr);
  open();
  // Today's line starts out off and the others on, so this step shows a row being enabled and the
  // next one a row being disabled.
  tick(*page, kToday, true);
  EXPECT_TRUE(enabled(kTodayColour));
  EXPECT_TRUE(enabled(kTodayLineType));
  tick(*page, kDataDate, false);
  EXPECT_FALSE(enabled(kDataDateColour));
  EXPECT_FALSE(enabled(kDataDateLineType));
  EXPECT_TRUE(enabled(kProjectStartColour));
  EXPECT_TRUE(enabled(kTodayColour));

  tick(*page, kMajor, false);
  for (const int id : {kMajorColour, kMajorLineType, kMajorSpread, kMajorUnit}) EXPECT_FALSE(enabled(id)) << id;
  const std::vector<wxStaticText*> every = everyLabels();
  // Fatal, because the labels are used by index below: 0 belongs to the major grid and 1 to the
  // minor one.
  ASSERT_EQ(every.size(), 2u);
  EXPECT_FALSE(every[0]->IsEnabled());
  EXPECT_TRUE(every[1]->IsEnabled());
  for (const int id : {kMinorColour, kMinorLineType, kMinorSpread, kMinorUnit}) EXPECT_TRUE(enabled(id)) << id;

  tick(*page, kMajor, true);
  for (const int id : {kMajorColour, kMajorLineType, kMajorSpread, kMajorUnit}) EXPECT_TRUE(enabled(id)) << id;
  // The labels found earlier are still good, because ticking a box enables and disables controls
  // but does not build them anew.
  EXPECT_TRUE(every[0]->IsEnabled());
}

TEST_F(SightlinesPage, AClearedGridKeepsTheValuesOfItsDisabledControls) {
  ASSERT_NE(window.view, nullptr);
  open();
  // Values are chosen while the row is still enabled, and the box is cleared after that. Entry 4
  // of the line types is Dot Dash and entry 1 of the units is Weeks, as the expected record shows.
  choose(*page, kMajorLineType, 4);
  control<wxSpinCtrl>(*page, kMajorSpread)->SetValue(3);
  choose(*page, kMajorUnit, 1);
  tick(*page, kMajor, false);
  ASSERT_TRUE(page->apply());

  // Starts from a new layout's record and changes four fields, so the comparison also proves that
  // apply() left the other fields alone.
  Sightlines expected = schedule::Layout("New", schedule::newUuid()).getSightlines();
  expected.majorShown = false;
  expected.majorLineType = "Dot Dash";
  expected.majorSpread = 3;
  expected.majorUnit = BaseUnit::Weeks;
  EXPECT_EQ(stored(), expected);

  // A new page has to show the stored unit even though its control is disabled, so that ticking
  // the box again brings the old values back.
  reopen();
  EXPECT_FALSE(control<wxCheckBox>(*page, kMajor)->GetValue());
  EXPECT_FALSE(enabled(kMajorUnit));
  EXPECT_EQ(selected(kMajorUnit), "Weeks");
}

TEST_F(SightlinesPage, ApplyWritesEveryControlAndTellsTheChartToForget) {
  ASSERT_NE(window.view, nullptr);
  // Both flags are cleared before the page opens, so that neither opening it nor changing its
  // controls can mark anything unnoticed.
  window.layout().setModified(false);
  window.document->Modify(false);
  open();
  tick(*page, kToday, true);
  choose(*page, kTodayLineType, 0);
  control<ColorButton>(*page, kTodayColour)->setColour(wxColour(10, 20, 30));
  tick(*page, kProjectFinish, false);
  choose(*page, kMinorLineType, 3);
  control<wxSpinCtrl>(*page, kMinorSpread)->SetValue(2);
  choose(*page, kMinorUnit, 0);
  control<ColorButton>(*page, kMinorColour)->setColour(wxColour(0, 255, 0));
  control<ColorButton>(*page, kBorder)->setColour(wxColour(1, 2, 3));
  press(*page, kShared);
  // Until OK the layout holds what it had.
  EXPECT_EQ(stored(), schedule::Layout("New", schedule::newUuid()).getSightlines());
  EXPECT_FALSE(window.document->IsModified());
  EXPECT_EQ(host.cacheClears, 0);

  // The one step that writes. The record, the cache count and both modified flags are all checked
  // again after it.
  ASSERT_TRUE(page->apply());
  Sightlines expected = schedule::Layout("New", schedule::newUuid()).getSightlines();
  expected.todayShown = true;
  expected.todayLineType = "Solid";
  // The button holds 8-bit channels and the record holds fractions from 0 to 1, so 10 becomes 10 /
  // 255. The alpha is 1.
  expected.todayColor = schedule::rgb_t(10 / 255.0, 20 / 255.0, 30 / 255.0, 1.0);
  expected.projectFinishShown = false;
  expected.minorLineType = "Long Dash";
  expected.minorSpread = 2;
  expected.minorUnit = BaseUnit::Days;
  expected.minorColor = schedule::rgb_t(0.0, 1.0, 0.0, 1.0);
  expected.nonWorkBorder = schedule::rgb_t(1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0);
  expected.nonWorkVisibility = Sightlines::Shared;
  EXPECT_EQ(stored(), expected);
  // Once for the whole page, however many controls were changed.
  EXPECT_EQ(host.cacheClears, 1);
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
  // The page sends the view no update of its own. What the chart is told goes through the host.
  EXPECT_TRUE(window.view->updates.empty());
}

TEST_F(SightlinesPage, ApplyWithoutChangesStoresAnEqualRecordAndStillMarksTheDocument) {
  ASSERT_NE(window.view, nullptr);
  // Values unlike those of a new layout, so that a page writing its defaults instead of what it
  // read would be caught.
  Sightlines odd = stored();
  odd.todayShown = true;
  // Colours the buttons' 8-bit channels hold exactly.
  odd.todayColor = schedule::rgb_t(51 / 255.0, 102 / 255.0, 153 / 255.0, 1.0);
  odd.majorSpread = 7;
  odd.nonWorkVisibility = Sightlines::Shared;
  window.layout().setSightlines(odd);
  const Sightlines before = stored();
  // Cleared after the record was set, so that the flags checked at the end can come only from
  // apply().
  window.layout().setModified(false);
  window.document->Modify(false);
  open();
  ASSERT_TRUE(page->apply());
  // Nothing was changed, so the record stays equal, yet applying marks the layout and the document
  // all the same. The page does not compare before it writes.
  EXPECT_EQ(stored(), before);
  EXPECT_TRUE(window.layout().isModified());
  EXPECT_TRUE(window.document->IsModified());
}

TEST_F(SightlinesPage, ValuesItDoesNotOfferShowAsNoChoiceAndAreKept) {
  ASSERT_NE(window.view, nullptr);
  Sightlines odd = stored();
  // Hours is not among the units the page offers, while Weeks in the next line is, so the two show
  // both outcomes for a unit.
  odd.minorUnit = BaseUnit::Hours;
  odd.majorUnit = BaseUnit::Weeks;
  odd.todayLineType = "Wavy";
  odd.dataDateLineType = "Wavy";
  // A name in another case is the offered type.
  odd.majorLineType = "long dash";
  window.layout().setSightlines(odd);
  open();
  // The control shows no selection rather than some other entry, which would be written over the
  // stored value on apply.
  EXPECT_EQ(control<wxChoice>(*page, kMinorUnit)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(control<wxChoice>(*page, kTodayLineType)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(selected(kMajorUnit), "Weeks");
  EXPECT_EQ(selected(kMajorLineType), "Long Dash");

  // The planner picks a type for one of the two unoffered lines only.
  choose(*page, kDataDateLineType, 2);
  // Each line keeps its own unoffered value: the one left alone stays Wavy, while the one given
  // entry 2 becomes Short Dash.
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(stored().minorUnit, BaseUnit::Hours);
  EXPECT_EQ(stored().todayLineType, "Wavy");
  EXPECT_EQ(stored().dataDateLineType, "Short Dash");
  // Matched without regard to case, the type is written back in the spelling of the offered entry.
  EXPECT_EQ(stored().majorLineType, "Long Dash");
  EXPECT_EQ(stored().majorUnit, BaseUnit::Weeks);
}

TEST_F(SightlinesPage, TheNonWorkButtonsShowTheStoredVisibilityAndKeepOneTheyDoNotOffer) {
  ASSERT_NE(window.view, nullptr);
  // Each case gives the stored value, the button pressed after opening, how the two buttons stand
  // before that press, and the value expected after apply(). In the cases with 7 the two button
  // states are not checked.
  const struct {
    // A plain integer rather than one of the named values, so that a case can hold 7, which
    // neither button stands for.
    std::int32_t storedVisibility;
    int pressed;  // 0: none
    bool perActivityOn;
    bool sharedOn;
    std::int32_t applied;
  } cases[] = {
      {Sightlines::PerActivity, 0, true, false, Sightlines::PerActivity},
      {Sightlines::Shared, 0, false, true, Sightlines::Shared},
      {Sightlines::Shared, kPerActivity, false, true, Sightlines::PerActivity},
      {7, 0, false, false, 7},
      {7, kShared, false, false, Sightlines::Shared},
  };
  for (const auto& c : cases) {
    // Every case writes its own visibility and opens a new page, so a press made in one case does
    // not reach the next.
    Sightlines lines = stored();
    lines.nonWorkVisibility = c.storedVisibility;
    window.layout().setSightlines(lines);
    reopen();
    const std::string name = std::to_string(c.storedVisibility) + " pressing " + std::to_string(c.pressed);
    // The toolkit keeps one button of the group on whatever the page asks,
    // so an unoffered value is not read from the buttons.
    if (c.storedVisibility != 7) {
      EXPECT_EQ(control<wxRadioButton>(*page, kPerActivity)->GetValue(), c.perActivityOn) << name;
      EXPECT_EQ(control<wxRadioButton>(*page, kShared)->GetValue(), c.sharedOn) << name;
    }
    // Without a press 7 has to come back as 7, although the toolkit may show a button as on. Only
    // a press may replace it, so the stored value cannot be worked out from the buttons' state
    // alone.
    if (c.pressed != 0) press(*page, c.pressed);
    ASSERT_TRUE(page->apply());
    EXPECT_EQ(stored().nonWorkVisibility, c.applied) << name;
  }
}
