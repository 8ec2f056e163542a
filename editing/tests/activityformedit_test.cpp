/*
 * Follows an edit from the form into the schedule: load an activity, change controls, run the
 * matching handler, build the edited copy and commit it as an ActivityManipCommand. The edited
 * copy takes over the rows that differ from what the load showed and keeps the stored values
 * elsewhere, so rounding in a control does not reach the schedule. Text is typed first and the
 * handler called afterwards, because the handler works from what the control holds. The last two
 * tests cover the On Schedule action, which fills in progress up to the proposed data date.
 */
#include "activityform.h"

#include "activityformtesting.h"
#include "activitymanipcommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using editing::ActivityManipCommand;
using namespace activityformtest;

namespace {

using boost::posix_time::hours;

// The change Enter submits for the loaded activity.
std::unique_ptr<ActivityManipCommand> changeFrom(FormProject& p, const ActivityForm& form) {
  // The activity is found by the working copy's ID and not by the ID field, whose text the planner
  // may have changed. It must still be in the schedule, since the result is dereferenced at once.
  auto command = std::make_unique<ActivityManipCommand>(*p.find(form.workingCopy().getId()), &p.messages);
  command->setNewValues(form.buildEditedActivity());
  // The calendar travels beside the activity because the assignment belongs to the schedule. The
  // first argument tells following the default from naming that same calendar.
  command->setCalendar(form.calendar.showsDefaultEntry(), form.calendar.selectedCalendar());
  return command;
}

TEST(ActivityFormEdit, TheTypedDurationCommitsAsOneUndoableChange) {
  FormProject p;
  const std::string before = p.canonical();
  ActivityForm form = p.loaded("A100");
  typeInto(form.originalDuration, "7");
  form.onOriginalDurationChanged();
  const std::unique_ptr<ActivityManipCommand> command = changeFrom(p, form);

  ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
  const Activity* a100 = p.find("A100");
  EXPECT_EQ(a100->getOriginalDuration(), BaseSpan(7, BaseUnit::Days));
  EXPECT_EQ(a100->getRemainingDuration(), BaseSpan(7, BaseUnit::Days));
  EXPECT_EQ(a100->getDurationAtCompletion(), BaseSpan(7, BaseUnit::Days));
  EXPECT_EQ(a100->getCurrentStart(), ptime(kMonday));
  // Seven working days from Monday 3 March are 3 to 7, 10 and 11 March, and the stored finish is
  // the midnight that ends the last of them, 12 March.
  EXPECT_EQ(a100->getCurrentFinish(), ptime(date(2025, 3, 12)));
  EXPECT_EQ(a100->getNotes(), "Check the piles");
  EXPECT_TRUE(p.schedule().usesDefaultCalendar(a100));

  ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
  EXPECT_EQ(p.find("A100")->getOriginalDuration(), BaseSpan(5, BaseUnit::Days));
  EXPECT_EQ(p.find("A100")->getCurrentFinish(), ptime(date(2025, 3, 8)));
  EXPECT_EQ(p.canonical(), before);
}

// Only what the planner changed reaches the edited copy: a control showing
// what the load put into it, or an edit of another row, leaves each stored
// value as it was, however the control rounded or repaired it.
TEST(ActivityFormEdit, OnlyTheRowsThatDifferChange) {
  struct Case {
    std::string change;
    std::function<void(FormProject&)> arrange;
    std::string id;
    std::function<void(ActivityForm&)> edit;
    std::function<void(const Activity& stored, const Activity& edited)> check;
  };
  const auto describe = [](ActivityForm& f) { typeInto(f.description, "Piled foundation"); };
  const Case cases[] = {
      {"hours activity, description typed",
       [](FormProject& p) {
         Activity hourly("H1", BaseUnit::Hours);
         hourly.setOriginalDuration(BaseSpan(18, BaseUnit::Hours));
         // At completion 30 hours stand against 18 planned, so a copy that set one from the other
         // would fail the checks below.
         hourly.setDurationAtCompletion(BaseSpan(30, BaseUnit::Hours));
         hourly.setCurrentPeriod(
             schedule::Period(ptime(kMonday, hours(8)), ptime(kMonday + boost::gregorian::days(1), hours(17))));
         ASSERT_NE(p.schedule().addActivity(hourly), nullptr);
       },
       "H1", describe,
       [](const Activity& stored, const Activity& edited) {
         EXPECT_EQ(edited.getDescription(), "Piled foundation");
         EXPECT_EQ(edited.getCurrentPeriod(), stored.getCurrentPeriod());
         EXPECT_EQ(edited.getDurationAtCompletion(), stored.getDurationAtCompletion());
         EXPECT_EQ(edited.getRemainingDuration(), stored.getRemainingDuration());
         EXPECT_EQ(edited.getActualDuration(), stored.getActualDuration());
       }},
      {"budget of a fraction of a cent, its field typed as shown",
       [](FormProject& p) {
         Activity budgeted(*p.find("A100"));
         // 12'345 thousandths is 12.345, which the field shows as 12.35. Typing 12.35 therefore
         // matches the loaded text and the row does not differ; writing it back would have turned
         // the amount into 12'350.
         budgeted.setTotalCost(12'345);
         p.schedule().setActivity(budgeted);
       },
       "A100",
       [&](ActivityForm& f) {
         describe(f);
         typeInto(f.budget, "12.35");
       },
       [](const Activity&, const Activity& edited) { EXPECT_EQ(edited.getTotalCost(), schedule::currency_t(12'345)); }},
      {"notes the field shows with LF only",
       [](FormProject& p) {
         Activity noted(*p.find("A100"));
         noted.setNotes("one\r\ntwo");
         p.schedule().setActivity(noted);
       },
       "A100",
       [&](ActivityForm& f) {
         f.notes = "one\ntwo";
         // Without this the LF text would count as an edit of the notes.
         f.rememberShownValues();
         describe(f);
       },
       [](const Activity&, const Activity& edited) { EXPECT_EQ(edited.getNotes(), "one\r\ntwo"); }},
      {"notes edited", [](FormProject&) {}, "A100", [](ActivityForm& f) { f.notes = "Check the piles twice"; },
       [](const Activity&, const Activity& edited) { EXPECT_EQ(edited.getNotes(), "Check the piles twice"); }},
      {"ID typed with a trailing blank", [](FormProject&) {}, "A100", [](ActivityForm& f) { typeInto(f.id, "A130 "); },
       [](const Activity&, const Activity& edited) { EXPECT_EQ(edited.getId(), "A130"); }},
      {"zero duration", [](FormProject&) {}, "A100",
       [](ActivityForm& f) {
         typeInto(f.originalDuration, "0");
         f.onOriginalDurationChanged();
       },
       [](const Activity&, const Activity& edited) { EXPECT_EQ(edited.getType(), Activity::StartMilestone); }},
      {"cost to date billed explicitly", [](FormProject&) {}, "A100",
       [](ActivityForm& f) {
         typeInto(f.costToDate, "4.00");
         f.onCostToDateChanged();
       },
       [](const Activity&, const Activity& edited) {
         EXPECT_TRUE(edited.isBilledExplicit());
         EXPECT_EQ(edited.getCostToDate(schedule::CostToDateMethod::AtCompletionPercentComplete),
                   schedule::currency_t(4'000));
       }},
      {"constraint chosen", [](FormProject&) {}, "A100",
       [](ActivityForm& f) {
         ASSERT_TRUE(f.constraint.select("Finish no later"));
         f.onConstraintChanged();
       },
       [](const Activity&, const Activity& edited) {
         // The constraint takes the date the finish control shows, 7 March, and not the stored
         // finish at midnight on 8 March.
         EXPECT_EQ(edited.getConstraint(),
                   (schedule::ActivityConstraint{schedule::ConstraintType::FinishNoLater, ptime(date(2025, 3, 7))}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    FormProject p;
    c.arrange(p);
    ActivityForm form = p.loaded(c.id);
    c.edit(form);
    // If the edit did not register as a change, a check that a stored value survived would prove
    // nothing.
    ASSERT_TRUE(form.enterEnabled());
    const Activity edited = form.buildEditedActivity();
    c.check(*p.find(c.id), edited);
  }
}

TEST(ActivityFormEdit, ACommitCarriesTheChosenCalendarAndBackToTheDefault) {
  FormProject p;
  const std::shared_ptr<schedule::Calendar> sevenDay = p.schedule().getCalendarByName("7 Day");
  ActivityForm form = p.loaded("A100");
  for (std::size_t i = 1; i < form.calendar.items.size(); ++i) {
    if (form.calendar.items[i].calendar == sevenDay) form.calendar.selected = i;
  }
  form.onCalendarChanged();
  ASSERT_TRUE(form.enterEnabled());
  // The command is destroyed at the end of this statement, so this test has nothing left to undo
  // it with.
  ASSERT_TRUE(p.edited.doCommand(*changeFrom(p, form)).succeeded);
  EXPECT_EQ(p.schedule().getCalendar(p.find("A100")), sevenDay);
  EXPECT_FALSE(p.schedule().usesDefaultCalendar(p.find("A100")));

  // The form still compares with the values from before the commit; reloading makes the seven-day
  // calendar the new baseline.
  form.fillControls(p.find("A100"));
  EXPECT_FALSE(form.hasChanges());
  form.calendar.selected = 0;
  form.onCalendarChanged();
  ASSERT_TRUE(p.edited.doCommand(*changeFrom(p, form)).succeeded);
  EXPECT_TRUE(p.schedule().usesDefaultCalendar(p.find("A100")));
}

TEST(ActivityFormEdit, OnScheduleProgressesTheActivityToTheUpdateDataDate) {
  struct Case {
    date updateDate;
    std::string remaining;
    bool startActual;
    bool finishActual;
    // After the commit and the reload.
    std::string percent;
    std::string costToDate;
    date finish;
    schedule::Instant actualFinish;
  };
  // By 17 March all five days lie in the past, so the activity is finished. By 5 March two of the
  // five days, 3 and 4 March, are done: 3 remain, progress is 2 / 5 = 40% and the cost is 40% of
  // 10.00 = 4.00. The actual finish is stored as midnight on 8 March and shown as 7 March.
  const Case cases[] = {
      {date(2025, 3, 17), "0", true, true, "100%", "10.00", date(2025, 3, 7), ptime(date(2025, 3, 8))},
      {date(2025, 3, 5), "3", true, false, "40%", "4.00", date(2025, 3, 7), schedule::Instant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(boost::gregorian::to_iso_extended_string(c.updateDate));
    FormProject p;
    p.edited.getProjectManager().setUpdateMode(true);
    p.edited.getProjectManager().getActiveStorepoint()->proposedDataDate = ptime(c.updateDate);
    ActivityForm form = p.loaded("A100");
    ASSERT_TRUE(form.onScheduleEnabled());
    ASSERT_TRUE(form.onOnSchedule());
    EXPECT_EQ(form.remainingDuration.text, c.remaining);
    EXPECT_TRUE(form.remainingDuration.modified);
    EXPECT_EQ(form.startActual, c.startActual);
    EXPECT_EQ(form.finishActual, c.finishActual);
    ASSERT_TRUE(form.enterEnabled());
    ASSERT_TRUE(p.edited.doCommand(*changeFrom(p, form)).succeeded);

    const Activity* a100 = p.find("A100");
    EXPECT_EQ(a100->getActualStart(), ptime(kMonday));
    EXPECT_EQ(a100->getActualFinish(), c.actualFinish);
    // Reloading from the schedule shows that the progress was stored and is not merely left over
    // in the form.
    form.fillControls(a100);
    EXPECT_EQ(form.remainingDuration.text, c.remaining);
    EXPECT_EQ(form.startActual, c.startActual);
    EXPECT_EQ(form.finishActual, c.finishActual);
    EXPECT_EQ(form.percentComplete.text, c.percent);
    EXPECT_EQ(form.costToDate.text, c.costToDate);
    EXPECT_EQ(form.finishDate, c.finish);
  }
}

TEST(ActivityFormEdit, OnScheduleNeedsACalendarAnUpdateDataDateAndAnOpenFinish) {
  const std::vector<std::pair<std::string, std::function<void(FormProject&, ActivityForm&)>>> cases = {
      {"no calendar",
       [](FormProject& p, ActivityForm& f) {
         p.schedule().clearCalendars();
         f.fillControls(p.find("A100"));
       }},
      {"no update data date",
       [](FormProject& p, ActivityForm&) {
         // The form is not refilled here, so the state of the action has to be read from the
         // storepoint when it is asked for.
         p.edited.getProjectManager().getActiveStorepoint()->proposedDataDate = schedule::Instant();
       }},
      {"finish actual", [](FormProject&, ActivityForm& f) { f.finishActual = true; }},
      {"several selected", [](FormProject&, ActivityForm& f) { f.fillControls(nullptr); }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    FormProject p;
    p.edited.getProjectManager().getActiveStorepoint()->proposedDataDate = ptime(date(2025, 3, 17));
    ActivityForm form = p.loaded("A100");
    // The action is available before arrange runs, so each refusal below comes from the one
    // condition that arrange takes away.
    ASSERT_TRUE(form.onScheduleEnabled());
    arrange(p, form);
    // Read after arrange, because emptying the form for several activities clears this field.
    const std::string remaining = form.remainingDuration.text;
    EXPECT_FALSE(form.onScheduleEnabled());
    EXPECT_FALSE(form.onOnSchedule());
    EXPECT_EQ(form.remainingDuration.text, remaining);
  }
}

}  // namespace
