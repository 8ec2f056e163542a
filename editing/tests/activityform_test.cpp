/*
 * Checks the editing form for a single activity through its control values: what a load puts into
 * them, which input is acceptable and which labels get marked. A typical test builds a
 * FormProject, loads an activity into an ActivityForm, writes to the form's fields and then asks
 * for the marks and for the state of Enter and Cancel. Edits are judged against what the controls
 * showed after the load, so the load has to come first. Red stands for input that cannot be
 * committed, bold for the planner's change and italic for a value that differs without having been
 * typed.
 */
#include "activityform.h"

#include "activityformtesting.h"
#include "commandtesting.h"
#include "costaccount.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

using editing::ActivityForm;
using editing::FormRow;
using editing::LabelMark;
using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using namespace commandtest;

namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using namespace activityformtest;

// A100 runs five working days from Monday, 3 March 2025. The finish control shows the last day
// worked, 7 March, although the stored finish is the midnight after it, so the finish in the form
// and the finish in the schedule are one day apart.
TEST(ActivityForm, LoadsOneActivityAsItsControlsShowIt) {
  FormProject p;
  ActivityForm form = p.loaded("A100");
  EXPECT_TRUE(form.isOneSelected());
  EXPECT_EQ(form.id.text, "A100");
  EXPECT_EQ(form.description.text, "Task A");
  EXPECT_EQ(form.originalDuration.text, "5");
  EXPECT_EQ(form.remainingDuration.text, "5");
  EXPECT_EQ(form.startDate, kMonday);
  EXPECT_EQ(form.finishDate, date(2025, 3, 7));
  EXPECT_FALSE(form.startActual);
  EXPECT_FALSE(form.finishActual);
  EXPECT_EQ(form.percentComplete.text, "0%");
  EXPECT_EQ(form.percentKind.text(), "At Completion");
  EXPECT_EQ(form.type.text(), "Task");
  EXPECT_EQ(form.constraint.text(), "None");
  EXPECT_EQ(form.budget.text, "10.00");
  EXPECT_EQ(form.costToDate.text, "0.00");
  EXPECT_TRUE(form.calculated);
  EXPECT_EQ(form.account.text, "Total Project");
  EXPECT_EQ(form.notes, "Check the piles");
  ASSERT_FALSE(form.calendar.items.empty());
  EXPECT_EQ(form.calendar.items.front().label, "Default (5 Day)");
  // Entry 0 stands for following the default calendar and names it in brackets. The schedule's own
  // calendars follow from entry 1, which makes the list one longer than getCalendars().
  EXPECT_EQ(form.calendar.items.size(), p.schedule().getCalendars().size() + 1);
  EXPECT_EQ(form.calendar.items[1].label, p.schedule().getCalendars().front()->getName());
  EXPECT_TRUE(form.calendar.showsDefaultEntry());
}

TEST(ActivityForm, OffersTheConstraintsOfTheActivitysType) {
  FormProject p;
  EXPECT_EQ(p.loaded("A120").constraint.items,
            (std::vector<std::string>{"None", "As late as possible", "Finish no earlier", "Finish no later",
                                      "Must finish on"}));
  EXPECT_EQ(
      editing::constraintChoiceItems(true, Activity::StartFlag),
      (std::vector<std::string>{"None", "As late as possible", "Start no earlier", "Start no later", "Must start on"}));
  // Several activities selected: every kind, whatever the type.
  EXPECT_EQ(editing::constraintChoiceItems(false, Activity::FinishMilestone).size(), 8U);
  // A hammock is offered everything even when it is the one selected: None, As late as possible,
  // three start kinds and three finish kinds make 8.
  EXPECT_EQ(editing::constraintChoiceItems(true, Activity::Hammock).size(), 8U);
}

TEST(ActivityForm, AcceptsOnlyInputEachRowCanCommit) {
  struct Case {
    FormRow row;
    std::string text;
    bool acceptable;
  };
  // Signs are judged row by row: a negative original duration is refused, while a negative
  // remaining duration, percent or cost passes. A blank in front of a duration or budget is
  // refused, 99999999999 does not fit a 32-bit integer, and a percent sign is optional but must
  // follow the digits directly. An ID loses its trailing blanks before it is compared with the IDs
  // already taken, and the activity's own ID does not count as taken.
  const Case cases[] = {
      {FormRow::OriginalDuration, "5", true},
      {FormRow::OriginalDuration, "+3", true},
      {FormRow::OriginalDuration, "0", true},
      {FormRow::OriginalDuration, "-1", false},
      {FormRow::OriginalDuration, "5.5", false},
      {FormRow::OriginalDuration, "99999999999", false},
      {FormRow::OriginalDuration, " 5", false},
      {FormRow::RemainingDuration, "-2", true},
      {FormRow::RemainingDuration, "7", true},
      {FormRow::RemainingDuration, "7d", false},
      {FormRow::RemainingDuration, "", false},
      {FormRow::PercentComplete, "-5", true},
      {FormRow::PercentComplete, "50%", true},
      {FormRow::PercentComplete, "100", true},
      {FormRow::PercentComplete, "150", false},
      {FormRow::PercentComplete, "50 %", false},
      {FormRow::PercentComplete, "1e2", false},
      {FormRow::Id, "A100", true},
      {FormRow::Id, "A130", true},
      {FormRow::Id, "A100  ", true},
      {FormRow::Id, "A110 ", false},  // names A110 once its trailing blank goes
      {FormRow::Id, "A110", false},
      {FormRow::Id, "   ", false},
      {FormRow::Id, "", false},
      {FormRow::Budget, "12.345", true},
      {FormRow::Budget, " 1", false},
      {FormRow::Budget, "1x", false},
      {FormRow::CostToDate, "-3.50", true},
      {FormRow::CostToDate, "", false},
  };
  FormProject p;
  for (const Case& c : cases) {
    // A new form for each case leaves just one row edited, so the verdict on the whole form has to
    // equal the verdict on that row.
    ActivityForm form = p.loaded("A100");
    std::map<FormRow, editing::FormText*> fields{{FormRow::OriginalDuration, &form.originalDuration},
                                                 {FormRow::RemainingDuration, &form.remainingDuration},
                                                 {FormRow::PercentComplete, &form.percentComplete},
                                                 {FormRow::Id, &form.id},
                                                 {FormRow::Budget, &form.budget},
                                                 {FormRow::CostToDate, &form.costToDate}};
    *fields.at(c.row) = {c.text, true};
    EXPECT_EQ(form.isRowAcceptable(c.row), c.acceptable) << '"' << c.text << '"';
    EXPECT_EQ(form.isInputValid(), c.acceptable) << '"' << c.text << '"';
    EXPECT_EQ(form.restyle(c.row).red(), !c.acceptable) << '"' << c.text << '"';
    // Acceptable input is not enough for Enter. Typing 5 into an original duration that loaded as
    // 5 is acceptable but leaves nothing to commit.
    EXPECT_EQ(form.enterEnabled(), c.acceptable && form.hasChanges()) << '"' << c.text << '"';
  }
}

TEST(ActivityForm, RefusesAFinishMoreThanOneUnitBeforeTheStart) {
  struct Case {
    BaseUnit unit;
    int finishDaysBeforeStart;
    bool acceptable;
  };
  // A finish in days names the last day worked, so one day before the start still describes an
  // empty span that ends at the midnight where the start begins. Two days before would be a
  // negative span. In hours that extra day is not granted, and the finish may not fall on a date
  // before the start.
  const Case cases[] = {
      {BaseUnit::Days, 1, true},
      {BaseUnit::Days, 2, false},
      {BaseUnit::Hours, 1, false},
      {BaseUnit::Hours, 0, true},
  };
  for (const Case& c : cases) {
    FormProject p;
    p.task("H1", "Pour", kMonday, 2, c.unit);
    ActivityForm form = p.loaded("H1");
    form.finishDate = kMonday - boost::gregorian::days(c.finishDaysBeforeStart);
    form.touched.finishDate = true;
    const auto marks = form.restyleLabels();
    const std::string label =
        std::to_string(c.finishDaysBeforeStart) + " before, unit " + std::to_string(static_cast<int>(c.unit));
    // The marks are indexed by the numeric value of FormRow. Both dates turn red because it is
    // their order that is refused, not one of them alone.
    EXPECT_EQ(marks[static_cast<std::size_t>(FormRow::Start)].red(), !c.acceptable) << label;
    EXPECT_EQ(marks[static_cast<std::size_t>(FormRow::Finish)].red(), !c.acceptable) << label;
    EXPECT_TRUE(marks[static_cast<std::size_t>(FormRow::Finish)].bold()) << label;
    EXPECT_EQ(form.enterEnabled(), c.acceptable) << label;
    // Cancel depends on there being an edit, not on the edit being acceptable.
    EXPECT_TRUE(form.cancelEnabled()) << label;
  }
}

TEST(ActivityForm, WithoutACalendarTheDatesCannotBeEdited) {
  FormProject p;
  // The calendars have to go before the load, because the load is what reports their absence, and
  // it does so once.
  p.schedule().clearCalendars();
  LogCapture log;
  ActivityForm form = p.loaded("A100");
  EXPECT_EQ(log.count(google::GLOG_ERROR, "No calendar for activity 'A100': its dates cannot be edited"), 1)
      << testing::PrintToString(log.texts(google::GLOG_INFO));
  EXPECT_EQ(form.calendar.items.size(), 1U);
  EXPECT_EQ(form.calendar.items.front().label, "Default ()");
  EXPECT_FALSE(form.isRowAcceptable(FormRow::Start));
  EXPECT_FALSE(form.isRowAcceptable(FormRow::Finish));
  EXPECT_EQ(markedRows(form.restyleLabels()), (std::vector<std::string>{"Start: red", "Finish: red"}));
  EXPECT_FALSE(form.enterEnabled());
}

TEST(ActivityForm, MarksTheEditedRowAndClearsItWhenTypedBack) {
  FormProject p;
  ActivityForm form = p.loaded("A100");
  form.originalDuration = {"7", true};
  EXPECT_EQ(markedRows(form.restyleLabels()), (std::vector<std::string>{"Original Duration: bold"}));
  EXPECT_TRUE(form.enterEnabled());
  EXPECT_TRUE(form.cancelEnabled());

  // Typing the loaded value back sets the modified flag again. restyleLabels finds the text equal
  // to the loaded 5 and clears the flag, which is why the flag is read after the labels are
  // restyled.
  form.originalDuration = {"5", true};
  EXPECT_TRUE(markedRows(form.restyleLabels()).empty());
  EXPECT_FALSE(form.originalDuration.modified);
  EXPECT_FALSE(form.enterEnabled());
  EXPECT_FALSE(form.cancelEnabled());

  // A value a recalculation wrote, not the planner: italic.
  form.remainingDuration = {"7", false};
  EXPECT_EQ(markedRows(form.restyleLabels()), (std::vector<std::string>{"Remaining Duration: italic"}));

  // A taken ID: red, Cancel but not Enter.
  form.fillControls(p.find("A100"));
  form.id = {"A110", true};
  EXPECT_EQ(markedRows(form.restyleLabels()), (std::vector<std::string>{"ID: red bold"}));
  EXPECT_FALSE(form.enterEnabled());
  EXPECT_TRUE(form.cancelEnabled());
  form.id = {"A100", true};
  EXPECT_TRUE(markedRows(form.restyleLabels()).empty());
}

TEST(ActivityForm, ComparesCalendarsByTheCalendarCarried) {
  FormProject p;
  auto first = std::make_shared<schedule::Calendar>("Crew");
  auto second = std::make_shared<schedule::Calendar>("Crew");
  auto nights = std::make_shared<schedule::Calendar>("Default (Nights)");
  ASSERT_TRUE(p.schedule().addCalendar(first));
  ASSERT_TRUE(p.schedule().addCalendar(second));
  ASSERT_TRUE(p.schedule().addCalendar(nights));
  ASSERT_TRUE(p.schedule().assignCalendar(p.find("A110"), second));
  ASSERT_TRUE(p.schedule().assignCalendar(p.find("A120"), nights));

  ActivityForm onSecond = p.loaded("A110");
  EXPECT_EQ(onSecond.calendar.selectedCalendar(), second);
  EXPECT_FALSE(onSecond.hasChanges());
  // The index is read through an optional, and the step back by one relies on the list keeping
  // calendars in the order they were added.
  const std::size_t secondItem = *onSecond.calendar.selected;
  onSecond.calendar.selected = secondItem - 1;  // the first "Crew"
  onSecond.touched.calendar = true;
  EXPECT_EQ(markedRows(onSecond.restyleLabels()), (std::vector<std::string>{"Calendar: bold"}));
  EXPECT_TRUE(onSecond.enterEnabled());

  // A calendar whose name looks like the default entry is not the default.
  ActivityForm onNights = p.loaded("A120");
  EXPECT_FALSE(onNights.calendar.showsDefaultEntry());
  EXPECT_EQ(onNights.calendar.selectedCalendar(), nights);
  onNights.calendar.selected = 0;
  EXPECT_TRUE(onNights.differs(FormRow::Calendar));

  // The default calendar chosen by name is a change from following the default.
  ActivityForm onDefault = p.loaded("A100");
  // The search starts at 1 because entry 0 means following the default; the entry wanted here is
  // the one that pins the same calendar by name.
  for (std::size_t i = 1; i < onDefault.calendar.items.size(); ++i) {
    if (onDefault.calendar.items[i].calendar == p.schedule().getDefaultCalendar()) onDefault.calendar.selected = i;
  }
  EXPECT_TRUE(onDefault.differs(FormRow::Calendar));
}

TEST(ActivityForm, LoadingChangesNothing) {
  // Several builders store a value that its control shows inexactly, such as a time of day behind
  // a date control, a third decimal of money or a broken character. A comparison of the controls
  // with the stored activity would report an edit there; a comparison with what the load showed
  // does not.
  const std::vector<std::pair<std::string, std::function<void(FormProject&)>>> cases = {
      {"A100", [](FormProject&) {}},
      {"A110", [](FormProject&) {}},
      {"A120", [](FormProject&) {}},
      {"H1",
       [](FormProject& p) {
         Activity hourly("H1", BaseUnit::Hours);
         hourly.setOriginalDuration(BaseSpan(18, BaseUnit::Hours));
         hourly.setCurrentPeriod(
             schedule::Period(ptime(kMonday, hours(8)), ptime(kMonday + boost::gregorian::days(1), hours(17))));
         ASSERT_NE(p.schedule().addActivity(hourly), nullptr);
       }},
      {"B1",
       [](FormProject& p) {
         Activity budgeted(*p.task("B1", "Budget", kMonday, 3));
         // Money is held in thousandths: 12'345 is 12.345, one decimal more than the field shows.
         budgeted.setTotalCost(12'345);
         p.schedule().setActivity(budgeted);
       }},
      {"C1",
       [](FormProject& p) {
         Activity billed(*p.task("C1", "Billed", kMonday, 3));
         billed.setTotalCost(10'000);
         billed.setBilled(3'333, true);
         p.schedule().setActivity(billed);
       }},
      {"N1",
       [](FormProject& p) {
         Activity noted(*p.task("N1", "Noted", kMonday, 3));
         noted.setNotes("one\r\ntwo");
         p.schedule().setActivity(noted);
       }},
      {"D1",
       [](FormProject& p) {
         Activity described(*p.task("D1", "", kMonday, 3));
         // The byte DF on its own is not valid UTF-8. The literal is split because the hex escape
         // would otherwise take the following e as another digit.
         described.setDescription(
             "Stra\xDF"
             "e");
         p.schedule().setActivity(described);
       }},
      {"S1",
       [](FormProject& p) {
         ASSERT_TRUE(
             p.schedule().assignCalendar(p.task("S1", "Weekend", kMonday, 3), p.schedule().getCalendarByName("7 Day")));
       }},
      {"K1",
       [](FormProject& p) {
         auto crew = std::make_shared<schedule::Calendar>("Crew");
         auto secondCrew = std::make_shared<schedule::Calendar>("Crew");
         ASSERT_TRUE(p.schedule().addCalendar(crew));
         ASSERT_TRUE(p.schedule().addCalendar(secondCrew));
         ASSERT_TRUE(p.schedule().assignCalendar(p.task("K1", "Crew", kMonday, 3), secondCrew));
       }},
  };
  for (const auto& [id, build] : cases) {
    FormProject p;
    build(p);
    // An ASSERT inside a builder leaves just the builder, so this check is what stops the test
    // when the activity was not created.
    ASSERT_NE(p.find(id), nullptr) << id;
    ActivityForm form = p.loaded(id);
    EXPECT_TRUE(form.isInputValid()) << id;
    EXPECT_FALSE(form.hasChanges()) << id;
    EXPECT_FALSE(form.enterEnabled()) << id;
    EXPECT_FALSE(form.cancelEnabled()) << id;
    EXPECT_TRUE(markedRows(form.restyleLabels()).empty()) << id;
  }
}

TEST(ActivityForm, ComparesWithWhatTheControlsShowedAfterTheLoad) {
  FormProject p;
  Activity noted(*p.find("A100"));
  noted.setNotes("one\r\ntwo");
  noted.setDescription(
      "Stra\xDF"
      "e");
  p.schedule().setActivity(noted);
  ActivityForm form = p.loaded("A100");
  EXPECT_EQ(form.description.text,
            "Stra\uFFFD"
            "e");
  // A text control that keeps only LF: what it shows is what counts.
  form.notes = "one\ntwo";
  // The notes are still compared with the text from the load, so losing the CR counts as an edit.
  EXPECT_TRUE(form.hasChanges());
  // This takes the controls' present content as the new baseline. It belongs right after the
  // controls have been filled and before the planner types, or a real edit would be taken for a
  // loaded value.
  form.rememberShownValues();
  EXPECT_FALSE(form.hasChanges());
  form.notes = "one\ntwo!";
  EXPECT_TRUE(form.hasChanges());
  EXPECT_TRUE(markedRows(form.restyleLabels()).empty());  // notes have no label
}

TEST(ActivityForm, SeveralActivitiesLeaveItEmptyAndUnmarked) {
  FormProject p;
  ActivityForm form = p.loaded("A100");
  form.originalDuration = {"7", true};
  form.fillControls(nullptr);
  EXPECT_FALSE(form.isOneSelected());
  for (const editing::FormText* field : {&form.id, &form.description, &form.originalDuration, &form.percentComplete,
                                         &form.remainingDuration, &form.budget, &form.costToDate, &form.account}) {
    EXPECT_TRUE(field->text.empty());
    EXPECT_FALSE(field->modified);
  }
  EXPECT_FALSE(form.startActual);
  EXPECT_FALSE(form.finishActual);
  EXPECT_TRUE(form.calculated);
  EXPECT_TRUE(form.type.items.empty());
  EXPECT_TRUE(form.constraint.items.empty());
  EXPECT_TRUE(form.calendar.items.empty());
  EXPECT_TRUE(form.notes.empty());
  // With no activity loaded, the working copy carries the ID -1 instead of one from the schedule.
  EXPECT_EQ(form.workingCopy().getId(), "-1");
  EXPECT_FALSE(form.hasChanges());
  EXPECT_FALSE(form.enterEnabled());
  EXPECT_FALSE(form.cancelEnabled());
  EXPECT_TRUE(markedRows(form.restyleLabels()).empty());
}

}  // namespace
