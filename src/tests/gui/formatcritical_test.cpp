// The "Critical" page over a real project window: the rule it opens on, what
// OK stores from its controls (typed, ticked and chosen as the planner does),
// the unit of its thresholds, and the Format window dropping its changes on
// Cancel.

#include "dialogs/formatcritical.h"
#include "controls/colorbutton.h"
#include "dialogs/formatpagetable.h"
#include "dialogs/optionswindow.h"
#include "document/projectdocument.h"
#include "fontcolouranswers.h"
#include "formatpagewindow.h"
#include "ground/wxconversions.h"
#include "layout/layout.h"
#include "pagecontrols.h"
#include "projectmanager.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvanto::ColorButton;
using orvanto::FormatCritical;
using pagetest::control;
using pagetest::press;
using pagetest::tick;
using schedule::Layout;

namespace {

// What the page edits of a layout, to compare whole.
struct Rule {
  // A plain number, since a file may hold a method the page does not offer; a test below uses 7.
  std::int32_t method;
  // May be negative: thresholds of -2 and -3 are stored and read back below.
  std::int32_t threshold;
  wxColour colour;
  bool tasks;
  bool endpoints;
  bool milestones;
  bool relationships;

  // Compares every field, so a test notices a change to a setting it did not mean to touch.
  friend bool operator==(const Rule&, const Rule&) = default;
};

// Lets a failed comparison and SCOPED_TRACE print a rule in readable form. The flags come as four
// digits in field order: tasks and milestones alone give 1010.
std::ostream& operator<<(std::ostream& out, const Rule& rule) {
  return out << "method " << rule.method << " threshold " << rule.threshold << " colour "
             << rule.colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() << " flags " << rule.tasks << rule.endpoints
             << rule.milestones << rule.relationships;
}

// The values are matched to the fields by position, and four of them in a row are bools. The order
// must stay that of Rule, since the compiler would not notice two of them exchanged.
Rule ruleOf(const Layout& layout) {
  return {
      layout.getCriticalityMethod(),    layout.getCriticalThreshold(), orvanto::toWxColour(layout.getCriticalColor()),
      layout.getCriticalTasks(),        layout.getCriticalEndpoints(), layout.getCriticalMilestones(),
      layout.getCriticalRelationships()};
}

// Handles the event at once instead of queueing it, so whatever the button does is finished when
// this returns. That includes a dialog opened by the button, which chooseColour needs.
void click(wxWindow& button) {
  wxCommandEvent event(wxEVT_BUTTON, button.GetId());
  event.SetEventObject(&button);
  button.GetEventHandler()->ProcessEvent(event);
}

void chooseColour(wxWindow& page, const wxColour& colour, int answer) {
  ColorButton* button = control<ColorButton>(page, FormatCritical::kColourId);
  ASSERT_NE(button, nullptr);
  // The colour dialog is modal and would wait for a person; the macro answers it while the click
  // is being handled. With wxID_CANCEL the colour is still handed in, so a test can see that it is
  // not taken.
  wxTEST_DIALOG(click(*button), guitest::ColourAnswer(colour, answer));
}

// A spin control's value as the planner types it: the text changes and the
// toolkit sends its text event, with no spin event and no leaving the box.
void typeInto(wxWindow& page, int id, int value) {
  wxSpinCtrl* spin = control<wxSpinCtrl>(page, id);
  ASSERT_NE(spin, nullptr);
  // The overload taking text is used on purpose, as it goes through the text event and not through
  // a change of number.
  spin->SetValue(wxString::Format("%d", value));
}

// Each test stores a rule in the layout, opens the page on it, works the controls and compares the
// layout before and after apply.
class CriticalPage : public ::testing::Test {
 protected:
  // Both marks start cleared, so a test that finds one set can put it down to the page.
  void SetUp() override {
    ASSERT_NE(window.view, nullptr);
    window.layout().setModified(false);
    window.document->Modify(false);
  }

  // Builds a fresh page that shows the layout as it is now, so the rule or the base unit has to be
  // set before this call. The page before it goes with the old notebook, and pointers to its
  // controls must not be kept.
  FormatCritical& open() {
    window.renewNotebook();
    page = new FormatCritical(window.host(), window.notebook);
    window.notebook->AddPage(page, "Critical");
    return *page;
  }

  // These readers use the control unchecked, so the id must belong to a control of that type on
  // the page opened last.
  bool chosen(int id) { return control<wxRadioButton>(*page, id)->GetValue(); }
  int spinValue(int id) { return control<wxSpinCtrl>(*page, id)->GetValue(); }
  std::string label(int id) { return control<wxStaticText>(*page, id)->GetLabel().utf8_string(); }

  // The layout's rule, then unmarked, as a project freshly read.
  void store(const Rule& rule) {
    Layout& layout = window.layout();
    layout.setCriticalityMethod(rule.method);
    layout.setCriticalThreshold(rule.threshold);
    layout.setCriticalColor(orvanto::fromWxColour(rule.colour));
    layout.setCriticalTasks(rule.tasks);
    layout.setCriticalEndpoints(rule.endpoints);
    layout.setCriticalMilestones(rule.milestones);
    layout.setCriticalRelationships(rule.relationships);
    // Comes last, so that no mark left by the setters is taken for the page's work. The document's
    // mark is not touched here; tests that store several times clear it themselves.
    layout.setModified(false);
  }

  // Declared before the window, so it is built earlier and destroyed later. The colour dialogs
  // opened by the tests all fall within its lifetime.
  const guitest::SavedRecentColours savedColours;
  guitest::FormatPageWindow window;
  FormatCritical* page = nullptr;
};

}  // namespace

TEST_F(CriticalPage, OpensOnTheLayoutsRuleWithOnlyTheChosenMethodsThreshold) {
  // The two rules are opposite in all four flags, so each box is seen both ticked and clear.
  const Rule pathFive{Layout::PathFloatCriticality, 5, wxColour(10, 20, 30), true, false, true, false};
  const Rule totalMinusThree{Layout::TotalFloatCriticality, -3, wxColour(200, 0, 100), false, true, false, true};
  for (const Rule& rule : {pathFive, totalMinusThree}) {
    SCOPED_TRACE(::testing::PrintToString(rule));
    store(rule);
    open();
    const bool path = rule.method == Layout::PathFloatCriticality;
    EXPECT_EQ(chosen(FormatCritical::kPathFloatId), path);
    EXPECT_EQ(chosen(FormatCritical::kTotalFloatId), !path);
    // The box of the method not chosen shows 0 instead of the stored number: path float with 5
    // gives 5 and 0, total float with -3 gives 0 and -3.
    EXPECT_EQ(spinValue(FormatCritical::kPathFloatThresholdId), path ? rule.threshold : 0);
    EXPECT_EQ(spinValue(FormatCritical::kTotalFloatThresholdId), path ? 0 : rule.threshold);
    EXPECT_EQ(control<ColorButton>(*page, FormatCritical::kColourId)->getColour(), rule.colour);
    EXPECT_EQ(control<wxCheckBox>(*page, FormatCritical::kTasksId)->GetValue(), rule.tasks);
    EXPECT_EQ(control<wxCheckBox>(*page, FormatCritical::kEndpointsId)->GetValue(), rule.endpoints);
    EXPECT_EQ(control<wxCheckBox>(*page, FormatCritical::kMilestonesId)->GetValue(), rule.milestones);
    EXPECT_EQ(control<wxCheckBox>(*page, FormatCritical::kRelationshipsId)->GetValue(), rule.relationships);
  }
}

// Each edit stores exactly its own change; everything else stays as it was.
TEST_F(CriticalPage, ApplyStoresTheChangedControlsAndMarksLayoutAndDocument) {
  // The edit works the controls as the planner would; expected makes the same change to a copy of
  // the starting rule. Comparing whole rules then shows any side effect.
  struct Case {
    const char* name;
    std::function<void(FormatCritical&)> edit;
    std::function<void(Rule&)> expected;
  };
  // All four flags are on, so that clearing one shows.
  const Rule pathFive{Layout::PathFloatCriticality, 5, wxColour(10, 20, 30), true, true, true, true};
  const std::vector<Case> cases = {
      {"a negative threshold as typed",
       [](FormatCritical& edited) { typeInto(edited, FormatCritical::kPathFloatThresholdId, -2); },
       [](Rule& rule) { rule.threshold = -2; }},
      // Only the chosen method's box is read: the 3 is not stored.
      {"total float chosen, a number typed into path float",
       [](FormatCritical& edited) {
         press(edited, FormatCritical::kTotalFloatId);
         typeInto(edited, FormatCritical::kPathFloatThresholdId, 3);
       },
       [](Rule& rule) {
         rule.method = Layout::TotalFloatCriticality;
         // The total float box opened at 0 because the stored rule uses path float, and neither
         // that rule's 5 nor the typed 3 carries over.
         rule.threshold = 0;
       }},
      {"total float chosen with its own threshold",
       [](FormatCritical& edited) {
         press(edited, FormatCritical::kTotalFloatId);
         // Far above the 100 at which a spin control stops by default, so it shows that the box
         // has a wider range.
         typeInto(edited, FormatCritical::kTotalFloatThresholdId, 10000);
       },
       [](Rule& rule) {
         rule.method = Layout::TotalFloatCriticality;
         rule.threshold = 10000;
       }},
      {"four boxes cleared",
       [](FormatCritical& edited) {
         for (int id : {FormatCritical::kTasksId, FormatCritical::kEndpointsId, FormatCritical::kMilestonesId,
                        FormatCritical::kRelationshipsId}) {
           tick(edited, id, false);
         }
       },
       [](Rule& rule) { rule.tasks = rule.endpoints = rule.milestones = rule.relationships = false; }},
      {"only milestones cleared", [](FormatCritical& edited) { tick(edited, FormatCritical::kMilestonesId, false); },
       [](Rule& rule) { rule.milestones = false; }},
      {"a colour chosen", [](FormatCritical& edited) { chooseColour(edited, wxColour(0, 128, 255), wxID_OK); },
       [](Rule& rule) { rule.colour = wxColour(0, 128, 255); }},
      {"a colour dialog cancelled",
       [](FormatCritical& edited) { chooseColour(edited, wxColour(0, 128, 255), wxID_CANCEL); }, [](Rule&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(pathFive);
    window.document->Modify(false);
    // A new page for each case, so no edit is carried from one to the next.
    c.edit(open());
    EXPECT_EQ(ruleOf(window.layout()), pathFive) << "nothing reaches the layout before apply";
    ASSERT_TRUE(page->apply());
    // Starts from the stored rule, and the case changes only the fields its edit should affect.
    Rule expected = pathFive;
    c.expected(expected);
    EXPECT_EQ(ruleOf(window.layout()), expected);
    // False just for the cancelled colour dialog: apply still succeeds there, but neither layout
    // nor document may be marked.
    const bool changes = !(expected == pathFive);
    EXPECT_EQ(window.layout().isModified(), changes);
    EXPECT_EQ(window.document->IsModified(), changes);
    EXPECT_TRUE(window.view->updates.empty()) << "the window sends the one update";
  }
}

// The thresholds take what the planner types even before the box is left or
// Enter pressed, as OK is clicked straight after typing.
TEST_F(CriticalPage, ANegativeThresholdTypedWithTheKeysIsStoredAsTyped) {
  store({Layout::TotalFloatCriticality, 4, wxColour(10, 20, 30), true, true, true, true});
  open();
  window.dialog->Show();
  wxSpinCtrl* spin = control<wxSpinCtrl>(*page, FormatCritical::kTotalFloatThresholdId);
  ASSERT_NE(spin, nullptr);
  spin->SetFocus();
  ASSERT_TRUE(wxtest::pumpUntil([&] { return wxWindow::FindFocus() == spin; }));
  // Selects the whole text, so the typed characters replace the 4 instead of being added to it.
  spin->SetSelection(-1, -1);
  wxUIActionSimulator keys;
  keys.Text("-2");
  // Simulated keys arrive through the event loop, so the text is awaited before apply. The focus
  // stays in the box, which is the very case meant here.
  ASSERT_TRUE(wxtest::pumpUntil([&] { return spin->GetTextValue() == "-2"; }));
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getCriticalityMethod(), Layout::TotalFloatCriticality);
  EXPECT_EQ(window.layout().getCriticalThreshold(), -2);
  // Critical now means a float of -2 or less.
  EXPECT_TRUE(window.document->IsModified());
}

// A method the page does not offer (from a file) comes back unchanged from
// an OK that left the page alone, with its threshold.
TEST_F(CriticalPage, AnUnofferedMethodSurvivesAnUntouchedPage) {
  // 12 goes with a method that neither radio button stands for, so the page has no box to show it
  // in.
  const Rule odd{7, 12, wxColour(10, 20, 30), true, true, true, true};
  store(odd);
  open();
  // Both boxes show 0, so apply cannot take the threshold from them without losing the 12.
  EXPECT_EQ(spinValue(FormatCritical::kTotalFloatThresholdId), 0);
  EXPECT_EQ(spinValue(FormatCritical::kPathFloatThresholdId), 0);
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(ruleOf(window.layout()), odd);
  EXPECT_FALSE(window.layout().isModified());
  EXPECT_FALSE(window.document->IsModified());

  // The same page goes on after its first apply. Once a method is picked, the kept 7 and 12 give
  // way to path float and the typed 2.
  press(*page, FormatCritical::kPathFloatId);
  typeInto(*page, FormatCritical::kPathFloatThresholdId, 2);
  ASSERT_TRUE(page->apply());
  EXPECT_EQ(window.layout().getCriticalityMethod(), Layout::PathFloatCriticality);
  EXPECT_EQ(window.layout().getCriticalThreshold(), 2);
}

TEST_F(CriticalPage, BothUnitTextsShowTheBaseUnitInLowerCaseWithOneBlankBehind) {
  // The expected texts include the blank at the end, so a trimmed label fails.
  const std::vector<std::pair<schedule::BaseUnit, std::string>> units = {
      {schedule::BaseUnit::Hours, "hours "},
      {schedule::BaseUnit::Days, "days "},
      {schedule::BaseUnit::Weeks, "weeks "},
  };
  for (const auto& [unit, shown] : units) {
    SCOPED_TRACE(shown);
    // Set before the page is opened, as each pass reads the unit from a newly built page.
    window.project().setBaseUnit(unit);
    open();
    EXPECT_EQ(label(FormatCritical::kTotalFloatUnitId), shown);
    EXPECT_EQ(label(FormatCritical::kPathFloatUnitId), shown);
  }
}

// Through the real window: Cancel drops a chosen colour and a changed rule,
// OK stores them and marks the document.
TEST_F(CriticalPage, TheFormatWindowsCancelDropsThePagesChangesAndOkKeepsThem) {
  const Rule before{Layout::TotalFloatCriticality, 1, wxColour(10, 20, 30), true, true, true, true};
  // Both passes make the same edits and differ only in the button that closes the window, so a
  // different outcome comes from that button alone.
  for (const int button : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(button == wxID_OK ? "OK" : "Cancel");
    // Puts the starting rule back, so that the second pass does not depend on how the first one
    // ended.
    store(before);
    window.document->Modify(false);
    orvanto::OptionsWindow shown(window.host(), window.view->GetFrame(), orvanto::formatpage::Critical);
    auto* critical = dynamic_cast<FormatCritical*>(shown.getPage(orvanto::formatpage::Critical));
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(shown.currentPage(), orvanto::formatpage::Critical);
    // The colour dialog itself is accepted here. Its colour must still wait in the page until the
    // window is left by OK.
    chooseColour(*critical, wxColour(255, 255, 0), wxID_OK);
    press(*critical, FormatCritical::kPathFloatId);
    typeInto(*critical, FormatCritical::kPathFloatThresholdId, 6);
    wxButton* leave = dynamic_cast<wxButton*>(shown.FindWindow(button));
    ASSERT_NE(leave, nullptr);
    // The event is handled before click returns, so the layout can be checked straight away.
    click(*leave);
    if (button == wxID_CANCEL) {
      EXPECT_EQ(ruleOf(window.layout()), before);
      EXPECT_FALSE(window.document->IsModified());
    } else {
      // Colour, method and threshold arrive together, and the four flags nobody touched are still
      // on.
      EXPECT_EQ(ruleOf(window.layout()),
                (Rule{Layout::PathFloatCriticality, 6, wxColour(255, 255, 0), true, true, true, true}));
      EXPECT_TRUE(window.document->IsModified());
    }
  }
}
