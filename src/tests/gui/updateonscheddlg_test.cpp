// Update on Schedule in a real toolkit: the three options and the dates they
// show, the choice following the control the planner touches, the sums past
// the calendar, and Schedule > Update on Schedule answered by the program's
// own dialog.

#include "dialogs/updateonscheddlg.h"

#include "activity.h"
#include "activitymanager.h"
#include "datadatewindow.h"
#include "ground/commandids.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace orvanto;
using scheduletest::at;

namespace {

// As the arrows do: the control tells its listeners.
void setCount(UpdateOnSchedDlg& dialog, int count) {
  wxSpinCtrl& spin = *dialog.getCountCtrl();
  spin.SetValue(count);
  // SetValue on a wxSpinCtrl sends no event, so the change is announced by hand. Without it the
  // dialog's handlers would not run and the option and date would stay as they were. The position
  // repeats the count, so a handler reading the event and one reading the control see the same
  // number.
  wxSpinEvent changed(wxEVT_SPINCTRL, spin.GetId());
  changed.SetEventObject(&spin);
  changed.SetPosition(count);
  spin.HandleWindowEvent(changed);
}

// Selects by the item's text, which fails if the dialog has no such unit. The ASSERT then leaves
// only this helper, before the event is fired; the calling test goes on with the old unit.
void chooseUnit(UpdateOnSchedDlg& dialog, const wxString& unit) {
  ASSERT_TRUE(dialog.getUnitCtrl()->SetStringSelection(unit));
  wxtest::fire(*dialog.getUnitCtrl(), wxEVT_CHOICE);
}

// SetValue moves the mark but sends no event, so the one a click would cause is fired after it,
// when handlers already find the option chosen.
void choose(wxRadioButton& option) {
  option.SetValue(true);
  wxtest::fire(option, wxEVT_RADIOBUTTON);
}

// Which of the three options is chosen, and which date labels are enabled:
// "today", "after", "fixed".
std::string chosen(const UpdateOnSchedDlg& dialog) {
  // Chosen radios go left of the bar and enabled labels right of it, as in "after | after". No
  // branch excludes another, so two radios on at once would read "todayafter" and fail the exact
  // comparisons.
  std::string text;
  if (dialog.getTodayRadio()->GetValue()) text += "today";
  if (dialog.getAfterRadio()->GetValue()) text += "after";
  if (dialog.getFixedRadio()->GetValue()) text += "fixed";
  text += " |";
  if (dialog.getTodayLabel()->IsEnabled()) text += " today";
  if (dialog.getAfterLabel()->IsEnabled()) text += " after";
  if (dialog.getFixedLabel()->IsEnabled()) text += " fixed";
  return text;
}

using UpdateOnSchedPlanner = DialogPlanner<UpdateOnSchedDlg>;

class UpdateOnSchedTest : public DataDateWindow {
 protected:
  std::unique_ptr<UpdateOnSchedDlg> open() {
    return std::make_unique<UpdateOnSchedDlg>(frame(), project(), "Update on Schedule", wxSize(267, 185));
  }
  // Expected dates go through the project's own format, so the label checks don't depend on how
  // that format is set.
  std::string shown(const schedule::Instant& t) { return project().formatDate(t); }
};

}  // namespace

TEST_F(UpdateOnSchedTest, OpensOnTodayWithEachOptionsDateBesideIt) {
  const auto dialog = open();
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->GetParent(), frame());
  EXPECT_EQ(dialog->getCurrentDataDateLabel()->GetLabel().utf8_string(), shown(at(2024, 1, 5)));
  EXPECT_EQ(chosen(*dialog), "today | today");
  // Today, 3 January, lies before the data date of 5 January, and the option is still offered with
  // OK enabled.
  EXPECT_EQ(dialog->getTodayLabel()->GetLabel().utf8_string(), shown(at(2024, 1, 3)));
  EXPECT_EQ(dialog->getCountCtrl()->GetMin(), 1);
  EXPECT_EQ(dialog->getCountCtrl()->GetMax(), 65536);
  EXPECT_EQ(dialog->getCountCtrl()->GetValue(), 1);
  std::vector<std::string> units;
  for (const wxString& unit : dialog->getUnitCtrl()->GetStrings()) units.push_back(unit.utf8_string());
  EXPECT_EQ(units, (std::vector<std::string>{"Days", "Weeks", "Months", "Years"}));
  EXPECT_EQ(dialog->getUnitCtrl()->GetStringSelection(), "Weeks");
  // The opening count and unit, 1 and Weeks, on the data date: 5 January plus 7 days.
  EXPECT_EQ(dialog->getAfterLabel()->GetLabel().utf8_string(), shown(at(2024, 1, 12)));
  EXPECT_EQ(shownDay(*dialog->getFixedDateCtrl()), at(2024, 1, 3));
  EXPECT_EQ(dialog->getFixedLabel()->GetLabel().utf8_string(), shown(at(2024, 1, 3)));
  EXPECT_EQ(dialog->getOkButton()->GetLabel(), "&OK");
  EXPECT_TRUE(dialog->getOkButton()->IsEnabled());
  // No answer exists until tryAccept has succeeded.
  EXPECT_TRUE(dialog->getNewDataDate().is_not_a_date_time());
}

TEST_F(UpdateOnSchedTest, TheCountAfterTheDataDateIsCalendarTimeAndKeepsItsTimeOfDay) {
  struct Case {
    schedule::Instant dataDate;
    int count;
    const char* unit;
    std::optional<schedule::Instant> date;  // none: "Out of range"
  };
  // A month's last day stays a last day: 31 January gives 29 February, and 30 April gives 31 May,
  // not 30. A leap day plus a year falls on 28 February. The 8 o'clock start survives three days.
  // Year 2024 + 65536 = 67560 is past the calendar, and an unset data date leaves nothing to count
  // from, so both expect no date.
  const Case cases[] = {
      {at(2024, 1, 31), 1, "Months", at(2024, 2, 29)},     {at(2024, 4, 30), 1, "Months", at(2024, 5, 31)},
      {at(2024, 1, 15), 2, "Weeks", at(2024, 1, 29)},      {at(2024, 2, 29), 1, "Years", at(2025, 2, 28)},
      {at(2024, 1, 15, 8), 3, "Days", at(2024, 1, 18, 8)}, {at(2024, 1, 5), 65536, "Years", std::nullopt},
      {schedule::Instant(), 1, "Days", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + c.unit + " after " + shown(c.dataDate));
    // Set in place: the storepoint's setter would drop the time of day.
    storepoint().dataDate = c.dataDate;
    // Opened after the data date is set, with a new dialog for each case, so no choice carries
    // over from the one before.
    const auto dialog = open();
    setCount(*dialog, c.count);
    chooseUnit(*dialog, c.unit);
    EXPECT_EQ(chosen(*dialog), "after | after");
    // The label, the OK button and tryAccept must agree on whether the sum is a date.
    EXPECT_EQ(dialog->getAfterLabel()->GetLabel().utf8_string(), c.date ? shown(*c.date) : "Out of range");
    EXPECT_EQ(dialog->getOkButton()->IsEnabled(), c.date.has_value());
    EXPECT_EQ(dialog->tryAccept(), c.date.has_value());
    if (c.date) {
      EXPECT_EQ(dialog->getNewDataDate(), *c.date);
    }
    // Another option leaves the sum beside its own, disabled.
    choose(*dialog->getTodayRadio());
    EXPECT_EQ(chosen(*dialog), "today | today");
    // Only the chosen option's date decides OK, so a sum out of range no longer blocks it.
    EXPECT_TRUE(dialog->getOkButton()->IsEnabled());
  }
}

TEST_F(UpdateOnSchedTest, TheControlTouchedChoosesItsOption) {
  const auto dialog = open();
  pickDay(*dialog->getFixedDateCtrl(), at(2024, 2, 14));
  EXPECT_EQ(chosen(*dialog), "fixed | fixed");
  EXPECT_EQ(dialog->getFixedLabel()->GetLabel().utf8_string(), shown(at(2024, 2, 14)));
  ASSERT_TRUE(dialog->tryAccept());
  EXPECT_EQ(dialog->getNewDataDate(), at(2024, 2, 14));

  // The count is still 1, so the sum is 5 January plus one day.
  chooseUnit(*dialog, "Days");
  EXPECT_EQ(chosen(*dialog), "after | after");
  EXPECT_EQ(dialog->getAfterLabel()->GetLabel().utf8_string(), shown(at(2024, 1, 6)));

  choose(*dialog->getTodayRadio());
  EXPECT_EQ(chosen(*dialog), "today | today");
  // The unit stays Days from before: 5 January plus 4 is the 9th.
  setCount(*dialog, 4);
  EXPECT_EQ(chosen(*dialog), "after | after");
  ASSERT_TRUE(dialog->tryAccept());
  EXPECT_EQ(dialog->getNewDataDate(), at(2024, 1, 9));

  choose(*dialog->getTodayRadio());
  // The same dialog is accepted a third time; each acceptance replaces the previous answer, here 9
  // January.
  ASSERT_TRUE(dialog->tryAccept());
  EXPECT_EQ(dialog->getNewDataDate(), at(2024, 1, 3));
}

TEST_F(UpdateOnSchedTest, OkThroughTheMenuProgressesTheScheduleToTheChosenDate) {
  std::string seen;
  // Runs on the open dialog: two days after 5 January gives the 7th expected below.
  const auto twoDays = [](UpdateOnSchedDlg& d) {
    setCount(d, 2);
    chooseUnit(d, "Days");
  };
  wxTEST_DIALOG(EXPECT_TRUE(command(command::UpdateOnSchedule)), UpdateOnSchedPlanner(twoDays, frame(), seen));
  EXPECT_EQ(seen, "Update on Schedule over the project window");
  EXPECT_EQ(guitest::doneCommands(*document), std::vector<std::string>{"Update on Schedule"});
  EXPECT_EQ(storepoint().dataDate, at(2024, 1, 7));
  EXPECT_EQ(storepoint().proposedDataDate, at(2024, 1, 7));
  // A100 (1 to 3 January) is done by then.
  const schedule::Activity* a100 = project().getActiveActivityManager()->findActivityById("A100");
  ASSERT_NE(a100, nullptr);
  EXPECT_TRUE(a100->isComplete());
  EXPECT_TRUE(document->IsModified());

  const auto pastTheCalendar = [](UpdateOnSchedDlg& d) {
    setCount(d, 65536);
    chooseUnit(d, "Years");
  };
  wxTEST_DIALOG(EXPECT_TRUE(command(command::UpdateOnSchedule)), UpdateOnSchedPlanner(pastTheCalendar, frame(), seen));
  // Still the one command from the first visit: the sum past the calendar adds no undo step and
  // leaves the data date at 7 January, though the menu command itself reports true.
  EXPECT_EQ(guitest::doneCommands(*document).size(), 1u);
  EXPECT_EQ(storepoint().dataDate, at(2024, 1, 7));
}
