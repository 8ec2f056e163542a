/*
 * Exercises the handlers that run after a control changes and recompute the dependent controls
 * before anything is committed. A test loads an activity, writes a control, calls that control's
 * handler and then reads the other fields and the label marks. A value the handler works out does
 * not count as typed, so its label turns italic while the edited row turns bold. The work stays in
 * the form, and the project is unchanged until a commit. Working out dates and durations needs a
 * calendar; without one the handlers leave the dependent values alone.
 */
#include "activityform.h"

#include "activityformtesting.h"
#include "layout/layout.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using editing::FormRow;
using namespace activityformtest;

namespace {

using boost::gregorian::days;

// Changes a copy of the activity and puts it back into the schedule. The ID must exist, and the
// call belongs before the load so that the form shows the activity as started from the outset.
void markStarted(FormProject& p, const std::string& id) {
  Activity started(*p.find(id));
  started.markStarted(ptime(kMonday));
  p.schedule().setActivity(started);
}

TEST(ActivityFormHandlers, TypedOriginalDurationMovesTheFinishAndRemainingLiveAndTypedBackClearsEveryMark) {
  FormProject p;
  const std::string before = p.canonical();
  ActivityForm form = p.loaded("A100");

  typeInto(form.originalDuration, "7");
  form.onOriginalDurationChanged();
  // Seven working days from 3 March end on 11 March, with the weekend of 8 and 9 March left out.
  EXPECT_EQ(form.finishDate, date(2025, 3, 11));
  EXPECT_EQ(form.startDate, kMonday);
  EXPECT_EQ(form.remainingDuration.text, "7");
  EXPECT_FALSE(form.remainingDuration.modified);
  EXPECT_FALSE(form.touched.finishDate);
  EXPECT_EQ(markedRows(form.restyleLabels()),
            (std::vector<std::string>{"Original Duration: bold", "Finish: italic", "Remaining Duration: italic"}));
  EXPECT_TRUE(form.enterEnabled());
  EXPECT_TRUE(form.cancelEnabled());
  // Live recalculation stays within the form: the schedule's canonical text is the same and no
  // update was recorded.
  EXPECT_EQ(p.canonical(), before);
  EXPECT_TRUE(p.updates.empty());

  typeInto(form.originalDuration, "5");
  form.onOriginalDurationChanged();
  EXPECT_EQ(form.finishDate, date(2025, 3, 7));
  EXPECT_EQ(form.remainingDuration.text, "5");
  EXPECT_TRUE(markedRows(form.restyleLabels()).empty());
  EXPECT_FALSE(form.enterEnabled());
  EXPECT_FALSE(form.cancelEnabled());
  EXPECT_EQ(p.canonical(), before);
}

// What the controls hold after a handler; a value left out is not checked.
struct Shown {
  std::optional<date> finish = std::nullopt;
  std::optional<std::string> originalDuration = std::nullopt;
  std::optional<std::string> remaining = std::nullopt;
  std::optional<std::string> percent = std::nullopt;
  std::optional<std::string> costToDate = std::nullopt;
  std::optional<bool> startActual = std::nullopt;
  std::optional<bool> finishActual = std::nullopt;
  std::optional<bool> calculated = std::nullopt;
  std::optional<std::string> type = std::nullopt;
  std::optional<date> constraintDate = std::nullopt;
  // Empty marks also mean not checked, so a case cannot use this field to demand that no label is
  // marked.
  std::vector<std::string> marks = {};
};

// Compares just the values that are set. The marks are left to the caller, because the form is
// const here and restyling can clear its modified flags.
void expectShown(const ActivityForm& form, const Shown& shown, const std::string& label) {
  if (shown.finish) {
    EXPECT_EQ(form.finishDate, *shown.finish) << label;
  }
  if (shown.originalDuration) {
    EXPECT_EQ(form.originalDuration.text, *shown.originalDuration) << label;
  }
  if (shown.remaining) {
    EXPECT_EQ(form.remainingDuration.text, *shown.remaining) << label;
  }
  if (shown.percent) {
    EXPECT_EQ(form.percentComplete.text, *shown.percent) << label;
  }
  if (shown.costToDate) {
    EXPECT_EQ(form.costToDate.text, *shown.costToDate) << label;
  }
  if (shown.startActual) {
    EXPECT_EQ(form.startActual, *shown.startActual) << label;
  }
  if (shown.finishActual) {
    EXPECT_EQ(form.finishActual, *shown.finishActual) << label;
  }
  if (shown.calculated) {
    EXPECT_EQ(form.calculated, *shown.calculated) << label;
  }
  if (shown.type) {
    EXPECT_EQ(form.type.text(), *shown.type) << label;
  }
  if (shown.constraintDate) {
    EXPECT_EQ(form.constraintDate, *shown.constraintDate) << label;
  }
}

TEST(ActivityFormHandlers, EachChangeShowsWhatTheCommitWouldMakeOfIt) {
  struct Case {
    std::string change;
    std::function<void(FormProject&)> arrange;
    std::function<void(ActivityForm&)> edit;
    Shown shown;
  };
  const auto asLoaded = [](FormProject&) {};
  const auto started = [](FormProject& p) { markStarted(p, "A100"); };
  const Case cases[] = {
      {"zero original duration",
       asLoaded,
       [](ActivityForm& f) {
         typeInto(f.originalDuration, "0");
         f.onOriginalDurationChanged();
       },
       {.remaining = "0",
        .type = "Start Milestone",
        .marks = {"Original Duration: bold", "Remaining Duration: italic", "Type: italic"}}},
      {"start moved a day later",
       asLoaded,
       [](ActivityForm& f) {
         // The finish stays and the duration gives way: 4 to 7 March is 4 days. The constraint
         // date follows the new start.
         f.startDate = date(2025, 3, 4);
         f.onStartDateChanged();
       },
       {.finish = date(2025, 3, 7), .originalDuration = "4", .remaining = "4", .constraintDate = date(2025, 3, 4)}},
      {"finish moved to the next Monday",
       asLoaded,
       [](ActivityForm& f) {
         // The days 3 to 7 and 10 March make 6, the weekend not counted.
         f.finishDate = date(2025, 3, 10);
         f.onFinishDateChanged();
       },
       {.originalDuration = "6",
        .remaining = "6",
        .marks = {"Original Duration: italic", "Finish: bold", "Remaining Duration: italic"}}},
      {"finished from unstarted",
       asLoaded,
       [](ActivityForm& f) {
         // A finish implies a start, so the handler also checks the start, brings the remaining
         // duration to 0 and the cost to the full 10.00.
         f.finishActual = true;
         f.onFinishActualChanged();
       },
       {.finish = date(2025, 3, 7),
        .remaining = "0",
        .costToDate = "10.00",
        .startActual = true,
        .finishActual = true,
        .marks = {"Start: italic", "Finish: bold", "Remaining Duration: italic", "Cost To Date: italic"}}},
      {"started",
       asLoaded,
       [](ActivityForm& f) {
         f.startActual = true;
         f.onStartActualChanged();
       },
       {.remaining = "5", .finishActual = false, .marks = {"Start: bold"}}},
      {"remaining of a started task, from its start",
       started,
       [](ActivityForm& f) {
         // Nothing is done yet, so 3 remaining days counted from the start on 3 March end on 5
         // March.
         typeInto(f.remainingDuration, "3");
         f.onRemainingDurationChanged();
       },
       {.finish = date(2025, 3, 5),
        .percent = "0%",
        .costToDate = "0.00",
        .marks = {"Finish: italic", "Remaining Duration: bold"}}},
      {"remaining of a started task, from a later data date",
       [](FormProject& p) {
         markStarted(p, "A100");
         // With the data date at 5 March, two days count as done. The 3 remaining days run from
         // there to 7 March, progress is 2 / (2 + 3) = 40% and the cost is 40% of 10.00.
         p.edited.getProjectManager().getActiveStorepoint()->dataDate = ptime(date(2025, 3, 5));
       },
       [](ActivityForm& f) {
         typeInto(f.remainingDuration, "3");
         f.onRemainingDurationChanged();
       },
       {.finish = date(2025, 3, 7), .percent = "40%", .costToDate = "4.00"}},
      {"percent of a started task",
       started,
       [](ActivityForm& f) {
         // 40% of 5 days is 2 done and 3 remaining, so the finish stays at 7 March and its label
         // is not marked.
         typeInto(f.percentComplete, "40%");
         f.onPercentCompleteChanged();
       },
       {.finish = date(2025, 3, 7),
        .remaining = "3",
        .costToDate = "4.00",
        .marks = {"Remaining Duration: italic", "Percent Complete: bold", "Cost To Date: italic"}}},
      {"budget raised",
       asLoaded,
       [](ActivityForm& f) {
         typeInto(f.budget, "20.00");
         f.onBudgetChanged();
       },
       {.costToDate = "0.00", .marks = {"Budget: bold"}}},
      {"cost to date typed away from the calculated one",
       asLoaded,
       [](ActivityForm& f) {
         typeInto(f.costToDate, "4.00");
         f.onCostToDateChanged();
       },
       {.calculated = false, .marks = {"Cost To Date: bold"}}},
      {"cost to date typed as calculated",
       asLoaded,
       [](ActivityForm& f) {
         // 0.001 differs from the calculated 0.00 by less than the field's two decimals can show,
         // so the cost still counts as calculated.
         typeInto(f.costToDate, "0.001");
         f.onCostToDateChanged();
       },
       {.calculated = true}},
      {"calculated checked again: budget times percent, truncated",
       asLoaded,
       [](ActivityForm& f) {
         // The handler runs once, after the last assignment, and sees the box checked. 10.00 times
         // 33.37% is 3.337, which shows as 3.34 and replaces the 1.00.
         f.calculated = false;
         f.costToDate = {"1.00", true};
         f.percentComplete.text = "33.37%";
         f.calculated = true;
         f.onCalculatedChanged();
       },
       {.costToDate = "3.34"}},
      {"calculated checked with an empty budget",
       asLoaded,
       [](ActivityForm& f) {
         // An empty budget gives nothing to multiply, so the earlier cost stays.
         f.budget.text.clear();
         f.costToDate.text = "1.00";
         f.onCalculatedChanged();
       },
       {.costToDate = "1.00"}},
      {"a finish constraint chosen",
       asLoaded,
       [](ActivityForm& f) {
         ASSERT_TRUE(f.constraint.select("Finish no later"));
         f.onConstraintChanged();
       },
       {.constraintDate = date(2025, 3, 7), .marks = {"Constraint: bold"}}},
      {"a start constraint chosen",
       asLoaded,
       [](ActivityForm& f) {
         ASSERT_TRUE(f.constraint.select("Start no earlier"));
         f.onConstraintChanged();
       },
       {.constraintDate = kMonday, .marks = {"Constraint: bold"}}},
  };
  for (const Case& c : cases) {
    FormProject p;
    c.arrange(p);
    ActivityForm form = p.loaded("A100");
    c.edit(form);
    expectShown(form, c.shown, c.change);
    if (!c.shown.marks.empty()) {
      EXPECT_EQ(markedRows(form.restyleLabels()), c.shown.marks) << c.change;
    }
  }
}

TEST(ActivityFormHandlers, APercentKindShowsItsOwnPercentAndKeepsTheFieldsModifiedState) {
  FormProject p;
  markStarted(p, "A100");
  Activity physical(*p.find("A100"));
  physical.setPhysicalPercentComplete(0.25);
  p.schedule().setActivity(physical);

  ActivityForm form = p.loaded("A100");
  ASSERT_TRUE(form.percentKind.select("Physical"));
  // Each kind has its own percent. Showing the physical 25% in place of the loaded percent is a
  // change of view and not an edit, so there is nothing to commit.
  form.onPercentKindChanged();
  EXPECT_EQ(form.percentComplete.text, "25%");
  EXPECT_FALSE(form.percentComplete.modified);
  EXPECT_FALSE(form.hasChanges());

  // A percent typed before the switch stays marked as typed afterwards, so changing the kind does
  // not hide a pending edit.
  typeInto(form.percentComplete, "60%");
  ASSERT_TRUE(form.percentKind.select("Original"));
  form.onPercentKindChanged();
  EXPECT_TRUE(form.percentComplete.modified);
}

TEST(ActivityFormHandlers, ATypeChangeKeepsTheConstraintItAllowsElseNone) {
  struct Case {
    std::string constraint;
    std::string newType;
    std::string shown;
    bool constraintTouched;
  };
  // A constraint survives when the new type offers it, and its touched flag then stays clear. Must
  // start on is not offered to a finish milestone, so the choice falls back to None and is flagged
  // as touched.
  const Case cases[] = {
      {"Must start on", "Finish Milestone", "None", true},
      {"Finish no later", "Finish Milestone", "Finish no later", false},
      {"Start no earlier", "Start Milestone", "Start no earlier", false},
      {"Must finish on", "Start Flag", "None", true},
  };
  for (const Case& c : cases) {
    FormProject p;
    Activity constrained(*p.find("A100"));
    constrained.setConstraint(*editing::constraintKindNamed(c.constraint), ptime(date(2025, 3, 5)));
    p.schedule().setActivity(constrained);
    ActivityForm form = p.loaded("A100");
    ASSERT_TRUE(form.type.select(c.newType));
    form.onTypeChanged();
    EXPECT_EQ(form.constraint.items, editing::constraintChoiceItems(true, *editing::activityTypeNamed(c.newType)))
        << c.constraint;
    EXPECT_EQ(form.constraint.text(), c.shown) << c.constraint;
    EXPECT_EQ(form.touched.constraint, c.constraintTouched) << c.constraint;
    EXPECT_EQ(form.originalDuration.text, "0") << c.constraint;
    EXPECT_EQ(form.remainingDuration.text, "0") << c.constraint;
    EXPECT_TRUE(form.touched.type) << c.constraint;
  }
}

TEST(ActivityFormHandlers, WithoutACalendarNothingIsWorkedOutFromTheDates) {
  FormProject p;
  p.schedule().clearCalendars();
  ActivityForm form = p.loaded("A100");
  // The capture starts after the load, since the load itself logs an error about the missing
  // calendar.
  LogCapture log;
  typeInto(form.originalDuration, "7");
  form.onOriginalDurationChanged();
  form.finishDate = date(2025, 3, 12);
  form.onFinishDateChanged();
  form.finishActual = true;
  form.onFinishActualChanged();
  // The finish keeps the date entered, the remaining duration stays at 5 despite the 7 typed, and
  // the actual finish does not check the start as it would with a calendar.
  EXPECT_EQ(form.finishDate, date(2025, 3, 12));
  EXPECT_EQ(form.remainingDuration.text, "5");
  EXPECT_FALSE(form.startActual);
  EXPECT_FALSE(form.enterEnabled());
  EXPECT_TRUE(log.texts(google::GLOG_ERROR).empty()) << testing::PrintToString(log.texts(google::GLOG_INFO));
}

}  // namespace
