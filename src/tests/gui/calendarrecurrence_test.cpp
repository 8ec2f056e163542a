// The non-work recurrence dialog on its own: filled from each kind of rule,
// its controls following the frequency, the day mode and the end, and OK
// building a new rule or refusing an endless every-day rule.

#include "dialogs/calendarrecurrence.h"
#include "clock.h"
#include "everydayfrom.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "wxtesting.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>

using boost::gregorian::date;
using boost::gregorian::Mar;
using boost::gregorian::May;
using orvanto::CalendarRecurrence;

namespace {

const date kNoEnd(boost::date_time::pos_infin);

std::unique_ptr<CalendarRecurrence> dialogOver(const std::shared_ptr<schedule::NonWork>& rule) {
  return std::make_unique<CalendarRecurrence>(rule, nullptr, 10000, "Non-Work Recurrence", wxDefaultPosition,
                                              wxSize(267, 185));
}

void choose(wxChoice& choice, int selection) {
  choice.SetSelection(selection);
  wxtest::fire(choice, wxEVT_CHOICE);
}

void turnOn(wxRadioButton& radio) {
  radio.SetValue(true);
  wxtest::fire(radio, wxEVT_RADIOBUTTON);
}

void spin(wxSpinCtrl& control, int value) {
  control.SetValue(value);
  wxSpinEvent event(wxEVT_SPINCTRL, control.GetId());
  event.SetEventObject(&control);
  event.SetPosition(value);
  control.HandleWindowEvent(event);
}

}  // namespace

// The editor's single non-work day.
TEST(CalendarRecurrence, ASingleDayOpensAsDailyAfterOneOccurrence) {
  const auto rule = std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1);
  const auto dialog = dialogOver(rule);
  EXPECT_TRUE(dialog->isRuleSupported());
  EXPECT_EQ(dialog->GetId(), 10000);
  EXPECT_EQ(dialog->getFrequency()->GetStringSelection(), "Daily");
  EXPECT_EQ(dialog->getInterval()->GetValue(), 1);
  EXPECT_TRUE(dialog->getAfter()->GetValue());
  EXPECT_FALSE(dialog->getNever()->GetValue());
  EXPECT_EQ(dialog->getOccurrences()->GetValue(), 1);
  EXPECT_TRUE(dialog->getOccurrences()->IsEnabled());
  EXPECT_FALSE(dialog->getEndDate()->IsEnabled());
  EXPECT_EQ(dialog->getOptionsBox()->GetLabel(), "Daily Options");
  EXPECT_FALSE(dialog->getMonthlyPanel()->IsShown());
  EXPECT_EQ(dialog->getUnitLabel()->GetLabel(), "Day");
  // The 12th is in the second week of March, a Tuesday.
  EXPECT_EQ(dialog->getNth()->GetSelection(), 1);
  EXPECT_EQ(dialog->getWeekday()->GetStringSelection(), "Tuesday");
  EXPECT_NE(dialog->getRule(), rule);
  EXPECT_TRUE(dialog->getRule()->equals(*rule));
}

TEST(CalendarRecurrence, AnEndlessEveryDayRuleIsRefusedAndTheCopyKept) {
  const auto rule = std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1);
  const auto dialog = dialogOver(rule);
  const std::shared_ptr<schedule::NonWork> copy = dialog->getRule();
  turnOn(*dialog->getNever());
  EXPECT_FALSE(dialog->getOccurrences()->IsEnabled());
  wxString told;
  wxString caption;
  bool accepted = true;
  wxTEST_DIALOG(accepted = dialog->tryAccept(), MessageAnswer(told, wxID_OK, &caption));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(told,
            "Daily non-work types with an interval of 1 are required to have an expiration.\nWithout an expiration, "
            "it is impossible for any activities with this calendar assigned to them to finish.");
  EXPECT_EQ(caption, "Invalid Non-Work");
  EXPECT_EQ(dialog->getRule(), copy);
  EXPECT_TRUE(copy->equals(*rule));
  // Every second day needs no end.
  spin(*dialog->getInterval(), 2);
  EXPECT_EQ(dialog->getUnitLabel()->GetLabel(), "Days");
  EXPECT_TRUE(dialog->tryAccept());
  EXPECT_TRUE(dialog->getRule()->equals(schedule::Daily(date(2024, Mar, 12), kNoEnd, 2, 0)));
}

TEST(CalendarRecurrence, ControlsFollowFrequencyDayModeAndEnd) {
  const auto dialog = dialogOver(std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1));
  const struct {
    int frequency;
    int interval;
    const char* caption;
    bool monthly;
    const char* unit;
  } frequencies[] = {
      {2, 1, "Monthly Options", true, "Month"},
      {2, 2, "Monthly Options", true, "Months"},
      {3, 2, "Yearly Options", true, "Years"},
      {1, 1, "Weekly Options", false, "Week"},
  };
  for (const auto& f : frequencies) {
    spin(*dialog->getInterval(), f.interval);
    choose(*dialog->getFrequency(), f.frequency);
    EXPECT_EQ(dialog->getOptionsBox()->GetLabel(), f.caption);
    EXPECT_EQ(dialog->getMonthlyPanel()->IsShown(), f.monthly) << f.caption;
    EXPECT_EQ(dialog->getUnitLabel()->GetLabel(), f.unit) << f.caption;
  }
  turnOn(*dialog->getDayOfWeek());
  EXPECT_FALSE(dialog->getSnap()->IsEnabled());
  EXPECT_TRUE(dialog->getNth()->IsEnabled() && dialog->getWeekday()->IsEnabled());
  turnOn(*dialog->getDayOfMonth());
  EXPECT_TRUE(dialog->getSnap()->IsEnabled());
  EXPECT_FALSE(dialog->getNth()->IsEnabled() || dialog->getWeekday()->IsEnabled());
  turnOn(*dialog->getByDate());
  EXPECT_TRUE(dialog->getEndDate()->IsEnabled());
  EXPECT_FALSE(dialog->getOccurrences()->IsEnabled());
  EXPECT_FALSE(dialog->getAfter()->GetValue());
}

// Changing only the frequency of a single day gives a weekly rule of one
// occurrence; the day of the week moves nothing while it is weekly.
TEST(CalendarRecurrence, OkBuildsANewRuleFromTheControls) {
  const auto dialog = dialogOver(std::make_shared<schedule::Daily>(date(2024, Mar, 12), kNoEnd, 1, 1));
  choose(*dialog->getFrequency(), 1);
  turnOn(*dialog->getDayOfWeek());
  choose(*dialog->getNth(), 4);
  choose(*dialog->getWeekday(), 5);
  ASSERT_TRUE(dialog->tryAccept());
  EXPECT_TRUE(dialog->getRule()->equals(schedule::Weekly(date(2024, Mar, 12), kNoEnd, 1, 1)));

  // A monthly rule on the 30th that ends at a date: "Last" and the date shown,
  // then moved to the last Friday of May.
  const auto monthly = std::make_shared<schedule::Monthly>(date(2024, May, 30), date(2025, May, 1), 1, 0, false, 0);
  const auto byDate = dialogOver(monthly);
  EXPECT_TRUE(byDate->getByDate()->GetValue());
  EXPECT_EQ(byDate->getNth()->GetStringSelection(), "Last");
  EXPECT_EQ(byDate->getEndDate()->GetValue().FormatISODate(), "2025-05-01");
  turnOn(*byDate->getDayOfWeek());
  choose(*byDate->getWeekday(), 5);
  ASSERT_TRUE(byDate->tryAccept());
  EXPECT_TRUE(byDate->getRule()->equals(schedule::Monthly(date(2024, May, 31), date(2025, May, 1), 1, 0, false, 5)));
}

// A rule of another kind is logged and answered with Cancel, never shown and
// never asserted on (the test toolkit throws on assertions).
TEST(CalendarRecurrence, ARuleOfAnotherKindEndsWithCancelUnshown) {
  const auto rule = std::make_shared<calendartest::EveryDayFrom>(date(2024, Mar, 12));
  LogCapture log;
  const auto dialog = dialogOver(rule);
  EXPECT_FALSE(dialog->isRuleSupported());
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR, "Unsupported non-work recurrance type used with Non-Work Recurrance dialog."));
  EXPECT_TRUE(dialog->getRule()->equals(*rule));
}

// Without a rule: a monthly rule from today.
TEST(CalendarRecurrence, WithoutARuleStartsMonthlyFromToday) {
  const base::ClockOverride clock(
      [] { return boost::posix_time::ptime(date(2024, Mar, 30), boost::posix_time::hours(9)); });
  const auto dialog = dialogOver(nullptr);
  EXPECT_EQ(dialog->getFrequency()->GetStringSelection(), "Monthly");
  EXPECT_TRUE(dialog->getNever()->GetValue());
  EXPECT_TRUE(dialog->getDayOfMonth()->GetValue());
  EXPECT_TRUE(dialog->getSnap()->GetValue());
  EXPECT_TRUE(dialog->getRule()->equals(schedule::Monthly(date(2024, Mar, 30), kNoEnd, 1, 0, true, 0)));
}

// A rule whose end is not a date opens on today's date, never handing the
// picker what it cannot show.
TEST(CalendarRecurrence, AnEndThatIsNoDateShowsToday) {
  const auto rule =
      std::make_shared<schedule::Daily>(date(2024, Mar, 12), date(boost::date_time::not_a_date_time), 1, 0);
  LogCapture log;
  const auto dialog = dialogOver(rule);
  EXPECT_TRUE(dialog->getByDate()->GetValue());
  EXPECT_EQ(dialog->getEndDate()->GetValue().GetDateOnly(), wxDateTime::Today());
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "The rule's end date cannot be shown: the date picker shows today"));
}
