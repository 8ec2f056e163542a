/*
 * Checks how an edit of one duration, date or percent of an activity settles its other durations
 * and dates through a working calendar. Each test builds an activity, brings it to the wanted
 * progress, hands its address and a calendar to an ActivityDateEditor, and reads the results back
 * from the activity itself. What an edit may move depends on progress: an unstarted activity can
 * shift both dates, a started one keeps its start unless the start is what is edited, and a
 * finished one keeps the dates that are not edited. Refused edits return false, write to the log
 * and leave the activity as it was, which the tests prove by comparing snapshots.
 */
#include "activitydateeditor.h"

#include "activitymanager.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;

namespace {

// January 2024 on the 5-day calendar: Monday 1 to Friday 5, weekend 6-7,
// Monday 8 to Friday 12.
const Instant fri29Dec = at(2023, 12, 29);
const Instant mon1 = at(2024, 1, 1);
const Instant tue2 = at(2024, 1, 2);
const Instant wed3 = at(2024, 1, 3);
const Instant thu4 = at(2024, 1, 4);
const Instant fri5 = at(2024, 1, 5);
const Instant sat6 = at(2024, 1, 6);
const Instant mon8 = at(2024, 1, 8);
const Instant tue9 = at(2024, 1, 9);
const Instant wed10 = at(2024, 1, 10);
const Instant mon15 = at(2024, 1, 15);

// The expected dates in these tests hold only while the first default calendar is the one that
// works Monday to Friday.
std::shared_ptr<Calendar> fiveDayCalendar() { return makeDefaultCalendars().front(); }

// The end of Friday is the start of Saturday: finishes are exclusive.
Activity task(const Instant& start, const Instant& finish, int duration) {
  // The duration is passed separately from the dates and need not match them. Several tests use
  // that gap to tell which of the two a result was computed from.
  Activity a("A1000", BaseUnit::Days);
  a.setOriginalDuration(days(duration));  // the remaining duration follows
  a.setDurationAtCompletion(days(duration));
  a.setCurrentPeriod(Period(start, finish));
  return a;
}

// Three working days, Wednesday to Friday, its finish written as the Monday
// after the weekend.
Activity wedToFriTask() { return task(wed3, mon8, 3); }

enum class Progress { NotStarted, InProgress, Finished };

// The start is marked before the finish, and both take the current dates, so progress by itself
// moves nothing. A finished activity passes through the started state first.
void apply(Activity& a, Progress progress) {
  if (progress != Progress::NotStarted) a.markStarted(a.getCurrentStart());
  if (progress == Progress::Finished) a.markFinished(a.getCurrentFinish());
}

// Gathers the dates, durations and billing an edit could touch into one comparable value. A
// refusal test takes it before the edit and again after, so a partly applied change shows up as
// well.
auto snapshot(const Activity& a) {
  return std::make_tuple(a.getCurrentPeriod(), a.getActualPeriod(), a.getOriginalDuration(), a.getRemainingDuration(),
                         a.getDurationAtCompletion(), a.getActualDuration(), a.getBilled(), a.isBilledExplicit());
}

}  // namespace

// ---- Original duration ----

TEST(ActivityDateEditor, OriginalDurationMovesTheDateTheAnchorFrees) {
  struct Case {
    std::string name;
    Instant start, finish;
    int anchor;
    Instant expectedStart, expectedFinish;
  };
  // Finishes are exclusive. Five working days from Monday 1 end at Saturday 6; from Wednesday 3
  // they are Wednesday, Thursday, Friday, Monday and Tuesday, ending at Wednesday 10. Backwards
  // from Monday 8 they are Friday 5 to Monday 1. Replanning from the finish first finds that same
  // Monday 1 and then counts forward again, so the finish becomes Saturday 6 instead of staying at
  // Monday 8.
  const Case cases[] = {
      {"keep start from a Monday ends with Friday", mon1, tue2, ActivityDateEditor::KeepStart, mon1, sat6},
      {"keep start runs across the weekend", wed3, mon8, ActivityDateEditor::KeepStart, wed3, wed10},
      {"keep finish counts working days back across the weekend", wed3, mon8, ActivityDateEditor::KeepFinish, mon1,
       mon8},
      {"keep finish from a Thursday finish reaches the previous week", wed3, fri5, ActivityDateEditor::KeepFinish,
       fri29Dec, fri5},
      {"keep finish from a weekend counts from the next working day", wed3, sat6, ActivityDateEditor::KeepFinish, mon1,
       sat6},
      {"replan from finish places the finish again from the new start", wed3, mon8,
       ActivityDateEditor::ReplanFromFinish, mon1, sat6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = task(c.start, c.finish, 1);
    a.setRemainingDuration(days(3));  // no longer follows the original duration by itself
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setOriginalDuration(days(5), c.anchor));
    EXPECT_EQ(a.getCurrentStart(), c.expectedStart);
    EXPECT_EQ(a.getCurrentFinish(), c.expectedFinish);
    EXPECT_EQ(a.getOriginalDuration(), days(5));
    // The remaining duration was set to 3 beforehand, so reading 5 here means the edit itself
    // wrote it, as fits an activity on which no work has been done.
    EXPECT_EQ(a.getRemainingDuration(), days(5));
    EXPECT_EQ(a.getDurationAtCompletion(), days(5));
    EXPECT_TRUE(a.isNotStarted());
  }
}

TEST(ActivityDateEditor, OriginalDurationMovesOnlyDatesThatProgressLeavesOpen) {
  struct Case {
    std::string name;
    Progress progress;
    int anchor;
    Instant expectedStart, expectedFinish;
    BaseSpan expectedAtCompletion;
  };
  // Once started, the start is fixed whatever the anchor asks. Keeping the finish as well leaves
  // the span at Wednesday to Friday, 3 days, though the original duration is now 5. Replanning
  // counts 5 days from the kept start and reaches Wednesday 10, so the span becomes 5.
  const Case cases[] = {
      // The duration at completion of a started activity is its dates' span, not the new duration.
      {"started keeps its start", Progress::InProgress, ActivityDateEditor::KeepFinish, wed3, mon8, days(3)},
      {"started replans only its finish", Progress::InProgress, ActivityDateEditor::ReplanFromFinish, wed3, wed10,
       days(5)},
      {"finished keeps both dates", Progress::Finished, ActivityDateEditor::KeepStart, wed3, mon8, days(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    a.setRemainingDuration(days(2));
    apply(a, c.progress);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setOriginalDuration(days(5), c.anchor));
    EXPECT_EQ(a.getCurrentStart(), c.expectedStart);
    EXPECT_EQ(a.getCurrentFinish(), c.expectedFinish);
    EXPECT_EQ(a.getOriginalDuration(), days(5));
    EXPECT_EQ(a.getDurationAtCompletion(), c.expectedAtCompletion);
    // Work under way has its own remaining duration, so the 2 days set above must outlive the
    // change of the original duration to 5.
    if (c.progress == Progress::InProgress) {
      EXPECT_EQ(a.getRemainingDuration(), days(2));
    }
  }
}

TEST(ActivityDateEditor, OriginalDurationOfMilestoneStaysZero) {
  for (int anchor : {0, 1, 2}) {
    SCOPED_TRACE(anchor);
    Activity a = task(wed3, wed3, 1);
    a.setType(Activity::StartMilestone);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    // The edit is accepted, not refused, yet the 5 days are dropped for every one of the three
    // anchors and the milestone stays a single instant.
    ASSERT_TRUE(editor.setOriginalDuration(days(5), anchor));
    EXPECT_EQ(a.getCurrentPeriod(), Period(wed3, wed3));
    EXPECT_EQ(a.getRemainingDuration(), days(0));
    EXPECT_EQ(a.getDurationAtCompletion(), days(0));
    // The stored duration is zero: back as a task it gets the one unit a task needs.
    a.setType(Activity::Task);
    EXPECT_EQ(a.getOriginalDuration(), days(1));
  }
}

TEST(ActivityDateEditor, OriginalDurationRefusesNegativeDurationsAndUnknownAnchors) {
  Activity a = wedToFriTask();
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  EXPECT_FALSE(editor.setOriginalDuration(days(-2), ActivityDateEditor::KeepStart));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to set a negative original duration."));
  // The anchors run from 0 to 2, so 3 is the first value past them. The duration is a valid one
  // here, which leaves the anchor as the only reason to refuse.
  EXPECT_FALSE(editor.setOriginalDuration(days(2), 3));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "unknown anchor 3"));
  EXPECT_EQ(snapshot(a), before);
}

TEST(ActivityDateEditor, DatesBeyondTheDateLibraryAreRefusedWithoutChange) {
  // The date library ends with the year 9999. Ten working days from 27 December would run past it,
  // so no finish can be computed, and the duration must not be stored without its matching date.
  Activity a = task(at(9999, 12, 27), at(9999, 12, 28), 1);
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  EXPECT_FALSE(editor.setOriginalDuration(days(10), ActivityDateEditor::KeepStart));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Activity A1000: Original duration edit refused"));
  EXPECT_EQ(snapshot(a), before);
}

// ---- Current start ----

TEST(ActivityDateEditor, CurrentStartModes) {
  struct Case {
    std::string name;
    Progress progress;
    int mode;
    Instant expectedFinish;
    BaseSpan expectedOriginal, expectedAtCompletion;
  };
  // The start moves from Wednesday 3 to Tuesday 2. Measured to the old finish, that is Tuesday to
  // Friday, 4 days, and 4 days counted from Tuesday end at Saturday 6. Keeping the duration of 3
  // ends with Thursday, so the finish is Friday 5. A started activity never takes a new original
  // duration: it either replans the finish from 3 days or keeps Monday 8 and lets only the
  // duration at completion grow to 4.
  const Case cases[] = {
      {"unstarted, duration then finish", Progress::NotStarted, 0, sat6, days(4), days(4)},
      // Measuring the duration from a kept start places the finish already.
      {"unstarted, duration only", Progress::NotStarted, 1, sat6, days(4), days(4)},
      {"unstarted, keep duration", Progress::NotStarted, 2, fri5, days(3), days(3)},
      {"started, duration then finish keeps the duration", Progress::InProgress, 0, fri5, days(3), days(3)},
      {"started, duration only keeps the finish", Progress::InProgress, 1, mon8, days(3), days(4)},
      {"started, keep duration", Progress::InProgress, 2, fri5, days(3), days(3)},
      {"finished keeps its finish", Progress::Finished, 0, mon8, days(3), days(4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    apply(a, c.progress);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setCurrentStart(tue2, c.mode));
    EXPECT_EQ(a.getCurrentStart(), tue2);
    EXPECT_EQ(a.getCurrentFinish(), c.expectedFinish);
    EXPECT_EQ(a.getOriginalDuration(), c.expectedOriginal);
    EXPECT_EQ(a.getDurationAtCompletion(), c.expectedAtCompletion);
    if (c.progress == Progress::NotStarted) {
      EXPECT_TRUE(a.isNotStarted());
      EXPECT_EQ(a.getRemainingDuration(), c.expectedOriginal);
    } else {
      // With progress recorded, the current start stands for the actual one, so the edit has to
      // reach the actual date too.
      EXPECT_EQ(a.getActualStart(), tue2);
    }
  }
}

TEST(ActivityDateEditor, CurrentStartWithoutFinishKeepsTheDuration) {
  struct Case {
    std::string name;
    int mode;
    Instant expectedFinish;
  };
  // Without a finish there is nothing to measure, so the single day the activity has is kept.
  // Counted from Wednesday 3 it gives Thursday 4, but only in the mode that also places the other
  // date.
  const Case cases[] = {
      {"duration then finish places the finish", 0, thu4},
      {"duration only leaves the finish unset", 1, Instant()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a("A1000", BaseUnit::Days);  // one day, no dates
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setCurrentStart(wed3, c.mode));
    EXPECT_EQ(a.getCurrentFinish(), c.expectedFinish);
    EXPECT_EQ(a.getOriginalDuration(), days(1));
    EXPECT_EQ(a.getRemainingDuration(), days(1));
    EXPECT_TRUE(a.isNotStarted());
  }
}

// Both ends of the period follow the edited start, so no length ever appears between them. The
// second half repeats this once the milestone is marked started, which for a milestone means
// finished too, and there the actual period moves as a whole.
TEST(ActivityDateEditor, StartMilestoneMovesAsOneInstant) {
  Activity a = task(wed3, wed3, 1);
  a.setType(Activity::StartMilestone);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  ASSERT_TRUE(editor.setCurrentStart(thu4, ActivityDateEditor::DurationThenOtherDate));
  EXPECT_EQ(a.getCurrentPeriod(), Period(thu4, thu4));
  EXPECT_TRUE(a.isNotStarted());
  EXPECT_EQ(a.getDurationAtCompletion(), days(0));

  a.markStarted(thu4);
  ASSERT_TRUE(editor.setCurrentStart(wed10, ActivityDateEditor::DurationThenOtherDate));
  EXPECT_EQ(a.getActualPeriod(), Period(wed10, wed10));
  EXPECT_TRUE(a.isFinished());
}

// ---- Current finish ----

TEST(ActivityDateEditor, CurrentFinishModes) {
  struct Case {
    std::string name;
    Progress progress;
    int mode;
    Instant expectedStart;
    BaseSpan expectedOriginal, expectedRemaining, expectedAtCompletion;
  };
  // The new finish, Wednesday 10, makes the dates span 5 working days from Wednesday 3. Unstarted,
  // the original duration becomes 5, or keeps its 3 days and pulls the start back over Tuesday,
  // Monday and Friday to Friday 5. In progress, the original duration stays at 3 and the remaining
  // one becomes the 5 days less the 2 done, which is 3. Finished, nothing remains, and only the
  // finish and the duration at completion change.
  const Case cases[] = {
      {"unstarted, duration then start", Progress::NotStarted, 0, wed3, days(5), days(5), days(5)},
      {"unstarted, duration only", Progress::NotStarted, 1, wed3, days(5), days(5), days(5)},
      {"unstarted, keep duration moves the start", Progress::NotStarted, 2, fri5, days(3), days(3), days(3)},
      {"in progress gets what the dates leave beyond the work done", Progress::InProgress, 0, wed3, days(3), days(3),
       days(5)},
      {"in progress, duration only", Progress::InProgress, 1, wed3, days(3), days(3), days(5)},
      {"in progress, keep duration keeps the remaining", Progress::InProgress, 2, wed3, days(3), days(1), days(5)},
      {"finished", Progress::Finished, 0, wed3, days(3), days(0), days(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    apply(a, c.progress);
    // Two days done and one remaining make the modes distinguishable: measuring from the dates
    // gives 3 remaining, keeping the duration leaves 1.
    if (c.progress == Progress::InProgress) {
      a.setActualDuration(days(2));
      a.setRemainingDuration(days(1));
    }
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setCurrentFinish(wed10, c.mode));
    EXPECT_EQ(a.getCurrentStart(), c.expectedStart);
    EXPECT_EQ(a.getCurrentFinish(), wed10);
    EXPECT_EQ(a.getOriginalDuration(), c.expectedOriginal);
    EXPECT_EQ(a.getRemainingDuration(), c.expectedRemaining);
    EXPECT_EQ(a.getDurationAtCompletion(), c.expectedAtCompletion);
    if (c.progress == Progress::Finished) {
      EXPECT_EQ(a.getActualFinish(), wed10);
    }
  }
}

TEST(ActivityDateEditor, CurrentFinishLeavesAtLeastOneUnitToDo) {
  struct Case {
    std::string name;
    int actualDays;
  };
  // Friday 5 is two working days after Wednesday 3.
  const Case cases[] = {{"dates shorter than the work done", 3}, {"dates equal to the work done", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    a.markStarted(wed3);
    a.setActualDuration(days(c.actualDays));
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(editor.setCurrentFinish(fri5, ActivityDateEditor::DurationThenOtherDate));
    EXPECT_EQ(a.getRemainingDuration(), days(1));
    EXPECT_FALSE(a.isFinished());
    EXPECT_EQ(a.getDurationAtCompletion(), days(2));
  }
}

TEST(ActivityDateEditor, FinishBeforeStartIsRefusedUnlessTheStartFollows) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Activity a = wedToFriTask();
    const auto before = snapshot(a);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    LogCapture log;
    EXPECT_FALSE(editor.setCurrentFinish(tue2, mode));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "the current finish would come before the current start"));
    // The edit has to stop at the order of the dates. A message about a negative duration would
    // mean that the reversed dates had already been measured and passed on.
    EXPECT_EQ(log.count(google::GLOG_ERROR, "negative"), 0);
    EXPECT_EQ(snapshot(a), before);
  }

  Activity a = wedToFriTask();
  ActivityDateEditor editor(&a, fiveDayCalendar());
  // Keeping the duration makes the start follow, so the same finish is acceptable. Three working
  // days back from Tuesday 2 are Monday 1, Friday 29 and Thursday 28 December.
  ASSERT_TRUE(editor.setCurrentFinish(tue2, ActivityDateEditor::KeepDuration));
  EXPECT_EQ(a.getCurrentStart(), at(2023, 12, 28));
  EXPECT_EQ(a.getOriginalDuration(), days(3));

  Activity started = wedToFriTask();
  started.markStarted(wed3);
  ActivityDateEditor startedEditor(&started, fiveDayCalendar());
  // The same rule seen from the other side: this mode keeps the finish of a started activity at
  // Monday 8, and a start on Wednesday 10 would fall behind it.
  EXPECT_FALSE(startedEditor.setCurrentStart(wed10, ActivityDateEditor::DurationOnly));
  EXPECT_EQ(started.getActualStart(), wed3);
}

TEST(ActivityDateEditor, DateEditsRefuseInstantsThatAreNotDates) {
  // A default Instant is not a date, and the two infinities are special values as well. None of
  // them can be counted from on a calendar, and both date edits must turn them away, which gives
  // the two log entries expected per value.
  const Instant notDates[] = {Instant(), Instant(boost::posix_time::pos_infin), Instant(boost::posix_time::neg_infin)};
  for (const auto& t : notDates) {
    SCOPED_TRACE(boost::posix_time::to_simple_string(t));
    Activity a = wedToFriTask();
    a.markStarted(wed3);
    const auto before = snapshot(a);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    LogCapture log;
    EXPECT_FALSE(editor.setCurrentStart(t, ActivityDateEditor::DurationThenOtherDate));
    EXPECT_FALSE(editor.setCurrentFinish(t, ActivityDateEditor::DurationThenOtherDate));
    EXPECT_EQ(log.count(google::GLOG_ERROR, "is not a date"), 2);
    EXPECT_EQ(snapshot(a), before);
  }
}

TEST(ActivityDateEditor, DateEditsRefuseUnknownModes) {
  Activity a = wedToFriTask();
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  // The values lie just outside the modes 0 to 2, one on each side, and each is tried on a
  // different date edit. The dates themselves would be acceptable.
  EXPECT_FALSE(editor.setCurrentStart(tue2, 3));
  EXPECT_FALSE(editor.setCurrentFinish(wed10, -1));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "unknown mode"), 2);
  EXPECT_EQ(snapshot(a), before);
}

// ---- Remaining duration ----

TEST(ActivityDateEditor, RemainingDurationSettlesDurationAtCompletion) {
  Activity unstarted = wedToFriTask();
  // Seven matches neither the dates nor the original duration, so the 3 expected below can only
  // come from the edit resetting it. The new remaining duration of 2 does not feed into it.
  unstarted.setDurationAtCompletion(days(7));
  ActivityDateEditor unstartedEditor(&unstarted, fiveDayCalendar());
  ASSERT_TRUE(unstartedEditor.setRemainingDuration(days(2)));
  EXPECT_EQ(unstarted.getRemainingDuration(), days(2));
  EXPECT_EQ(unstarted.getDurationAtCompletion(), days(3));  // the original duration
  EXPECT_TRUE(unstarted.isNotStarted());

  // The original duration of 1 is deliberately unlike the span of Wednesday, Thursday, Friday and
  // Monday. The expected 4 therefore points to the dates as the source.
  Activity started = task(wed3, tue9, 1);  // four working days
  started.markStarted(wed3);
  ActivityDateEditor startedEditor(&started, fiveDayCalendar());
  ASSERT_TRUE(startedEditor.setRemainingDuration(days(2)));
  EXPECT_EQ(started.getRemainingDuration(), days(2));
  EXPECT_EQ(started.getDurationAtCompletion(), days(4));  // the dates' working span
}

TEST(ActivityDateEditor, ZeroRemainingFinishesTasksAndHammocks) {
  for (auto type : {Activity::Task, Activity::Hammock}) {
    SCOPED_TRACE(activityTypeToString(type));
    Activity a = wedToFriTask();
    a.setType(type);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    // The activity has not been started, so this one edit has to record both actual dates, and it
    // takes them from the current period. The remaining duration of zero is thus a change of
    // progress and not just a number.
    ASSERT_TRUE(editor.setRemainingDuration(days(0)));
    EXPECT_TRUE(a.isComplete());
    EXPECT_EQ(a.getActualPeriod(), Period(wed3, mon8));
    EXPECT_EQ(a.getDurationAtCompletion(), days(3));
  }
}

TEST(ActivityDateEditor, RemainingDurationBillsWithoutRoundingToCents) {
  Activity a = task(wed3, tue9, 4);
  a.markStarted(wed3);
  // Amounts count thousandths, so this is 100.005. With 3 of 4 days remaining a quarter is done,
  // 25001.25 thousandths, and the fraction is dropped to give 25001.
  a.setTotalCost(currency_t(100'005));
  ActivityDateEditor editor(&a, fiveDayCalendar());
  ASSERT_TRUE(editor.setRemainingDuration(days(3)));
  // A quarter of 100.005 is 25.00125: kept to the thousandth, where cents would give 25.000.
  EXPECT_EQ(a.getBilled(), currency_t(25'001));
  EXPECT_FALSE(a.isBilledExplicit());

  // A billed amount marked explicit was entered by hand and takes precedence: the next edit
  // changes the share of work done but must leave both the amount and its mark alone.
  a.setBilled(currency_t(777), true);
  ASSERT_TRUE(editor.setRemainingDuration(days(1)));
  EXPECT_EQ(a.getBilled(), currency_t(777));
  EXPECT_TRUE(a.isBilledExplicit());
}

TEST(ActivityDateEditor, NegativeRemainingIsRefusedAndLoggedTwice) {
  Activity a = wedToFriTask();
  a.markStarted(wed3);
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  EXPECT_FALSE(editor.setRemainingDuration(days(-1)));
  // A single call produces the message twice. The count is exact, so a change that logs it once,
  // or a third time, fails here.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Attempt to set a negative remaining duration."), 2);
  EXPECT_EQ(snapshot(a), before);
}

// ---- Percents ----

TEST(ActivityDateEditor, PercentCompleteSetsTheRemainingDuration) {
  struct Case {
    std::string name;
    bool againstOriginal;
    double p;
    BaseSpan expectedRemaining;
  };
  // Ten working days of dates, an original duration of 6 and a duration at
  // completion of 8: each percent form measures against its own total.
  const Case cases[] = {
      {"at completion: the dates' span times p off the duration at completion", false, 0.3, days(5)},
      {"at completion: the part done drops its fraction", false, 0.45, days(4)},
      {"at completion: nothing done", false, 0.0, days(8)},
      {"original: the original duration times p off itself", true, 0.5, days(3)},
      {"original: the part done drops its fraction", true, 0.25, days(5)},
      {"original: all done", true, 1.0, days(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = task(mon1, mon15, 6);
    a.setDurationAtCompletion(days(8));
    a.markStarted(mon1);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    ASSERT_TRUE(c.againstOriginal ? editor.setOriginalDurationPercentComplete(c.p)
                                  : editor.setAtCompletionPercentComplete(c.p));
    EXPECT_EQ(a.getRemainingDuration(), c.expectedRemaining);
    // Whichever total the percent was measured against, the duration at completion ends up as the
    // span of the dates, replacing the 8 set above.
    EXPECT_EQ(a.getDurationAtCompletion(), days(10));
    // Only the case with nothing remaining finishes the activity, so a percent of 1.0 acts like a
    // remaining duration of zero.
    EXPECT_EQ(a.isFinished(), c.expectedRemaining.count == 0);
  }
}

TEST(ActivityDateEditor, PercentOfWholeUnitsSurvivesFloatingPointNoise) {
  const auto calendar = fiveDayCalendar();
  // The finish is computed by the calendar, so the dates span exactly 100 working days, whatever
  // weekends lie between.
  Activity a = task(mon1, calendar->getFinishFromStart(mon1, days(100)), 100);
  ActivityDateEditor editor(&a, calendar);
  // Cutting the fraction off the raw product would give 28 days done and 72 remaining. The product
  // has to count as 29 for 71 to come out.
  ASSERT_TRUE(editor.setAtCompletionPercentComplete(0.29));  // 0.29 * 100 is 28.999999999999996
  EXPECT_EQ(a.getRemainingDuration(), days(71));
  EXPECT_EQ(a.getDurationAtCompletion(), days(100));
}

TEST(ActivityDateEditor, PercentOutOfRangeWarnsAndChangesNothing) {
  struct Case {
    std::string name;
    double p;
    std::string shown;
  };
  // Comparisons with a value that is not a number are false, so a check for less than 0 or more
  // than 1 would let it pass. Its text in the message is left open here by an empty expectation.
  const Case cases[] = {
      {"above one", 1.5, "150%"},
      {"below zero", -0.1, "-10%"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    a.markStarted(wed3);
    // Seven differs from the 3 days the dates span. An edit that settled the duration at
    // completion before refusing would therefore be caught by the snapshot.
    a.setDurationAtCompletion(days(7));
    const auto before = snapshot(a);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    LogCapture log;
    EXPECT_FALSE(editor.setAtCompletionPercentComplete(c.p));
    EXPECT_FALSE(editor.setOriginalDurationPercentComplete(c.p));
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Out of range At Completion Percent Complete: " + c.shown));
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Out of range Original Duration Percent Complete: " + c.shown));
    EXPECT_EQ(snapshot(a), before);
  }
}

TEST(ActivityDateEditor, PercentThatWouldLeaveNegativeRemainingIsRefused) {
  // The dates span ten working days but the duration at completion is only 8.
  Activity a = task(mon1, mon15, 8);
  a.markStarted(mon1);
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  // All 10 days of the dates count as done, and 8 - 10 leaves -2. The percent is within range, so
  // the refusal comes from the remaining duration instead of the range check.
  EXPECT_FALSE(editor.setAtCompletionPercentComplete(1.0));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to set a negative remaining duration."));
  EXPECT_EQ(snapshot(a), before);
}

TEST(ActivityDateEditor, AtCompletionPercentNeedsCurrentDates) {
  Activity a("A1000", BaseUnit::Days);
  const auto before = snapshot(a);
  ActivityDateEditor editor(&a, fiveDayCalendar());
  LogCapture log;
  // This percent is taken of the span between the current dates, so without them there is no total
  // to apply it to, even though the activity has a duration.
  EXPECT_FALSE(editor.setAtCompletionPercentComplete(0.5));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "the current dates are unset"));
  EXPECT_EQ(snapshot(a), before);
}

// ---- Finished activities ----

TEST(ActivityDateEditor, FinishedActivityOnlyZeroesItsStoredRemaining) {
  struct Case {
    std::string name;
    std::function<bool(ActivityDateEditor&)> edit;
  };
  // The list includes edits that other tests see refused, a negative duration and a percent of
  // 1.5. On a finished activity they succeed without a log entry, since the value given is not
  // used.
  const Case cases[] = {
      {"remaining duration", [](ActivityDateEditor& e) { return e.setRemainingDuration(days(2)); }},
      {"negative remaining duration", [](ActivityDateEditor& e) { return e.setRemainingDuration(days(-2)); }},
      {"at completion percent", [](ActivityDateEditor& e) { return e.setAtCompletionPercentComplete(0.5); }},
      {"original duration percent", [](ActivityDateEditor& e) { return e.setOriginalDurationPercentComplete(0.5); }},
      {"percent out of range", [](ActivityDateEditor& e) { return e.setAtCompletionPercentComplete(1.5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Activity a = wedToFriTask();
    a.setOriginalDuration(days(5));
    // The remaining 4 days are stored before the finish is marked. Without a nonzero value
    // underneath, the check after reopening could not tell whether the edit had cleared it.
    a.setRemainingDuration(days(4));
    a.markFinished(mon8);
    ActivityDateEditor editor(&a, fiveDayCalendar());
    LogCapture log;
    ASSERT_TRUE(c.edit(editor));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(a.getCurrentPeriod(), Period(wed3, mon8));
    EXPECT_EQ(a.getOriginalDuration(), days(5));
    // The 3 days are the span of the dates, not the original 5, so the duration at completion is
    // settled even when the given value is ignored.
    EXPECT_EQ(a.getDurationAtCompletion(), days(3));
    // Reopened, the activity shows what is stored: zero, not the 4 days it had.
    a.clearActualFinish();
    EXPECT_EQ(a.getRemainingDuration(), days(0));
  }
}

// ---- Missing activity or calendar ----

TEST(ActivityDateEditor, EditorWithoutActivityOrCalendarRefusesEverything) {
  // One call for each kind of edit, with arguments that are valid in themselves, so that the
  // missing activity or calendar is the only cause of a refusal.
  const std::function<bool(ActivityDateEditor&)> edits[] = {
      [](ActivityDateEditor& e) { return e.setOriginalDuration(days(2), ActivityDateEditor::KeepStart); },
      [](ActivityDateEditor& e) { return e.setRemainingDuration(days(2)); },
      [](ActivityDateEditor& e) { return e.setAtCompletionPercentComplete(0.5); },
      [](ActivityDateEditor& e) { return e.setOriginalDurationPercentComplete(0.5); },
      [](ActivityDateEditor& e) { return e.setCurrentStart(tue2, ActivityDateEditor::KeepDuration); },
      [](ActivityDateEditor& e) { return e.setCurrentFinish(wed10, ActivityDateEditor::KeepDuration); },
  };
  Activity a = wedToFriTask();
  const auto before = snapshot(a);
  ActivityDateEditor withoutActivity(nullptr, fiveDayCalendar());
  ActivityDateEditor withoutCalendar(&a, nullptr);
  LogCapture log;
  for (const auto& edit : edits) {
    EXPECT_FALSE(edit(withoutActivity));
    EXPECT_FALSE(edit(withoutCalendar));
  }
  // Six edits on each editor give six messages of each kind. An editor lacking its activity must
  // report only that, or the counts would be off.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "refused: no activity to edit."), 6);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "refused: no calendar."), 6);
  EXPECT_EQ(snapshot(a), before);
}
